/*
 * Runs the text screen. The constructor lays out the strip of numbered text buttons, the boxes for
 * text, left distance, bottom distance and size, and the colour and font buttons, then wires each
 * control's handler. Choosing a text sets current_ and the face's CurrentText, and LoadTextFields
 * writes that text's working-copy values into the boxes; each write fires the box's change
 * handler, which stores the value back and redraws. Edits land in the face view's working copy,
 * except the font, which is written straight into the design. CommitTexts copies the working copy
 * into the design before any row action but Open and before the screen closes.
 */
#include "screens/decor/frm_text.h"

#include <string>

#include "model/design.h"
#include "model/numbers.h"
#include "platform/dialogs.h"
#include "platform/number_strip.h"
#include "platform/screen_palette.h"
#include "render/profiles.h"
#include "screens/decor/core/decor_rules.h"
#include "shell/app.h"
#include "shell/face_view.h"

namespace tavix {

namespace {

// The left floor matches UpDown1's lower bound of -100. The size ceiling has no matching step
// range, because UpDown3 runs only 1 to 20 on the hidden box.
constexpr float kLeftLimit = -100;
constexpr float kSizeLimit = 8;

}  // namespace

frmText::frmText(App& app)
    : DesignScreen(app, {.name = "frmText",
                         .title = "Text entry",
                         .font = ScreenFont::Sh(0.0008f, kArial, true),
                         .face = TextScreenProfile(),
                         .row = RowSettings{
                             .own = RowButton::kText,
                             .hidden = {RowButton::kPrint, RowButton::kWrite},
                             // Every button but Open takes the texts along;
                             // Open replaces them.
                             .beforeAction =
                                 [this](RowButton button) {
                                     if (button != RowButton::kOpen) CommitTexts();
                                 },
                             .openKeepsCurrentScale = true,
                             .close = CloseRule::kSaveLastSessionAndEnd,
                             .beforeClose = [this] { CommitTexts(); },
                         }}) {
    // The text choice.
    const NumberStrip strip = AddNumberStrip(
        *this,
        {.frameName = "fraTextNumber",
         .frame = {6600, 1655, 800, 5000},
         .heading = "Text #:",
         .headingPlace = {0, kLayoutHeight * 0.02f, kLayoutWidth * 0.066f, kLayoutHeight * 0.025f},
         .count = kUsedTexts,
         .tip = "Edit text #%1"},
        [this](int k) { TextButton_Click(k); });
    // The strip's button array is indexed by text number, so slot 0 stays empty and TextButton(k)
    // reads slot k directly.
    fraTextNumber = strip.frame;
    Label1 = strip.heading;
    textButtons_ = strip.buttons;
    OptionButton** named[] = {&Option1, &Option2, &Option3, &Option4, &Option5,
                              &Option6, &Option7, &Option8, &Option9, &Option10};
    // Option1 to Option10 point at the same buttons that TextButton(1..10) returns, so either name
    // reaches the same control.
    for (int k = 1; k <= kUsedTexts; ++k) *named[k - 1] = TextButton(k);

    lblText = Add<Label>("lblText", "Text:", {8000, 1870, 1200, 300});
    txtText = Add<TextBox>("txtText", "", {7700, 2145, 2500, 360},
                           {.align = Qt::AlignLeft | Qt::AlignVCenter});
    lblTextWidthmm = Add<Label>("lblTextWidthmm", "Text width (mm): ", {7700, 2670, 2000, 300});

    lblLeftToText = Add<Label>("lblLeftToText", "Left to text:", {7700, 3470, 1200, 300});
    txtLeftToText = Add<TextBox>("txtLeftToText", "", {7700, 3745, 495, 300});
    UpDown1 = Add<UpDown>("UpDown1", "", {8200, 3745, 300, 300});
    UpDown1->SetRange(-100, 270);
    UpDown1->SetIncrement(1);
    UpDown1->SetBuddy(txtLeftToText);

    lblBottomToText = Add<Label>("lblBottomToText", "Bottom to text:", {7700, 4270, 1200, 300});
    txtBottomToText = Add<TextBox>("txtBottomToText", "", {7700, 4545, 495, 300});
    UpDown2 = Add<UpDown>("UpDown2", "", {8200, 4545, 300, 300});
    UpDown2->SetRange(-50, 230);
    UpDown2->SetIncrement(1);
    UpDown2->SetBuddy(txtBottomToText);

    lblRelSize = Add<Label>("lblRelSize", "Relative size:", {7700, 5070, 1200, 300});
    txtRelSize = Add<TextBox>("txtRelSize", "", {7700, 5345, 495, 300});
    // UpDown3 steps this hidden box in whole units, each unit being a tenth of the relative size.
    // Its range of 1 to 20 covers sizes 0.1 to 2.0.
    txtRelSizeUpDown = Add<TextBox>("txtRelSizeUpDown", "", {9000, 5345, 495, 300});
    txtRelSizeUpDown->hide();
    UpDown3 = Add<UpDown>("UpDown3", "", {8200, 5345, 300, 300});
    UpDown3->SetRange(1, 20);
    UpDown3->SetIncrement(1);
    UpDown3->SetBuddy(txtRelSizeUpDown);
    UpDown3->hide();

    cmdGetColor =
        Add<CommandButton>("cmdGetColor", "Get color for text #1", {7700, 6000, 1600, 350},
                           {.tip = QStringLiteral("Select color for text #1")});
    cmdGetTextFont =
        Add<CommandButton>("cmdGetTextFont", "Get font style for text #1", {7700, 6600, 2000, 350});
    lblShowTextFont = Add<Label>("lblShowTextFont", "", {7700, 7000, 2000, 300});
    cmdCenterText =
        Add<CommandButton>("cmdCenterText", "Center horizontally", {8500, 3745, 2100, 300});
    cmdCenterText->hide();

    txtText->SetChangeHandler([this] { txtText_Change(); });
    txtLeftToText->SetChangeHandler([this] { txtLeftToText_Change(); });
    txtBottomToText->SetChangeHandler([this] { txtBottomToText_Change(); });
    txtRelSize->SetChangeHandler([this] { txtRelSize_Change(); });
    // Each getter returns a reference into the current text's slot. It is evaluated at every
    // Store, so the value always goes to whichever text current_ names at that moment.
    left_ =
        LimitedEntry(txtLeftToText, {.low = EntryLimit{kLeftLimit, "-100"}, .read = ReadPlainEntry},
                     [this]() -> float& { return Face().Texts().WorkLeftToText[current_]; });
    size_ = LimitedEntry(txtRelSize, {.high = EntryLimit{kSizeLimit, "8"}}, [this]() -> float& {
        return Face().Texts().WorkTextRelativeSize[current_];
    });
    txtRelSizeUpDown->SetChangeHandler([this] { txtRelSizeUpDown_Change(); });
    cmdGetColor->SetClickHandler([this] { cmdGetColor_Click(); });
    cmdGetTextFont->SetClickHandler([this] { cmdGetTextFont_Click(); });
}

frmText::~frmText() = default;

OptionButton* frmText::TextButton(int k) const {
    return textButtons_[static_cast<std::size_t>(k)];
}

// ---------------------------------------------------------------- opening

void frmText::Form_Load() {
    OpenFace();
    const Design& design = app_.design();

    // current_ must be 1 before Option1's click fills the boxes, because the limited entries store
    // through current_.
    current_ = 1;
    Face().RenderState().CurrentText = 1;
    for (int k = 1; k <= kUsedTexts; ++k) TextButton(k)->setEnabled(true);
    Option1->SetValue(true);  // runs its click: text 1 into the boxes
    lblShowTextFont->SetText(Trimmed(design.texts[1].TextStyle));
    DrawDesign();
}

// ---------------------------------------------------------------- drawing

void frmText::DrawDesign() {
    // Caption colours are matched to buttons by control name. For example, "Option3" colours
    // TextButton(3), and an entry naming any other control is ignored.
    const RenderResult result = Face().Redraw();
    for (const CaptionColour& colour : result.captionColours) {
        for (int k = 1; k <= kUsedTexts; ++k) {
            if (colour.control == "Option" + std::to_string(k)) {
                TextButton(k)->SetForeColor(colour.colour);
            }
        }
    }
}

// ---------------------------------------------------------------- text choice

void frmText::TextButton_Click(int k) {
    current_ = k;
    // The face keeps the current text as a 16-bit value, which is enough for 1 to 10.
    Face().RenderState().CurrentText = static_cast<std::int16_t>(k);
    LoadTextFields();
    DrawDesign();
    // LoadTextFields has already redrawn, but the width label still has to be worked out for the
    // newly chosen text.
    UpdateTextWidthLabel();
}

void frmText::LoadTextFields() {
    const TextWorkingCopy& texts = Face().Texts();
    const int k = current_;
    // Setting txtText fires txtText_Change, which stores the trimmed string. Loading a text
    // therefore also drops any leading or trailing spaces from its stored value.
    txtText->SetText(texts.WorkTextString[k]);
    txtLeftToText->SetText(NumberFieldText(texts.WorkLeftToText[k]));
    txtBottomToText->SetText(NumberFieldText(texts.WorkBottomToText[k]));
    txtRelSize->SetText(NumberFieldText(texts.WorkTextRelativeSize[k]));
    // The hidden box holds ten times the size. For example, 1.5 gives "15", and its handler turns
    // that back into 1.5 for txtRelSize.
    txtRelSizeUpDown->SetText(NumberFieldText(texts.WorkTextRelativeSize[k] * 10.0f));
    const std::string number = std::to_string(k);
    cmdGetColor->SetCaption("Get color for text #" + number);
    cmdGetTextFont->SetCaption("Get font style for text #" + number);
    // The font is read from the design rather than the working copy, because font choices are
    // written straight into the design.
    lblShowTextFont->SetText(Trimmed(app_.design().texts[k].TextStyle));
    DrawDesign();
}

void frmText::UpdateTextWidthLabel() {
    TextWorkingCopy& texts = Face().Texts();
    const int k = current_;
    // The width the text prints at: in its face, at the design's font size
    // times its relative size.
    const Design& design = app_.design();
    // The width is measured at the design's font size scaled by the relative size. For example, a
    // font size of 10 with a relative size of 1.5 is measured at 15. The result is also kept in
    // TextWidthMm[k].
    texts.TextWidthMm[k] =
        PrintedTextWidthMm(Face().surface(), texts.WorkTextString[k], design.texts[k].TextStyle,
                           design.style.FontSize * texts.WorkTextRelativeSize[k]);
    lblTextWidthmm->SetText(TextWidthCaption(texts.TextWidthMm[k]));
}

// ---------------------------------------------------------------- boxes

void frmText::txtText_Change() {
    // The width is recomputed before the redraw, so the label follows every keystroke.
    Face().Texts().WorkTextString[current_] = Trimmed(txtText->Text());
    UpdateTextWidthLabel();
    DrawDesign();
}

void frmText::txtLeftToText_Change() {
    left_.Store();
    DrawDesign();
}

void frmText::txtBottomToText_Change() {
    // Unlike the left distance, the bottom distance is stored without a limit. UpDown2's range of
    // -50 to 230 bounds only its arrows.
    Face().Texts().WorkBottomToText[current_] = ReadPlainDecimalFloat(txtBottomToText->Text());
    DrawDesign();
}

void frmText::txtRelSize_Change() {
    size_.Store();
    UpdateTextWidthLabel();
    DrawDesign();
}

void frmText::txtRelSizeUpDown_Change() {
    // For example, "15" becomes 1.5. Writing it into txtRelSize runs txtRelSize_Change, which
    // holds the value at 8 and updates the width label.
    relay_ = static_cast<float>(ReadPlainDecimal(txtRelSizeUpDown->Text()) * 0.1);
    txtRelSize->SetText(NumberFieldText(relay_));
}

// ---------------------------------------------------------------- dialogs

void frmText::cmdGetColor_Click() {
    std::int32_t& colour = Face().Texts().WorkTextColor[current_];
    const ColourAnswer answer = app_.dialogs().ChooseColour({"Get text color", colour, true});
    // Cancel changes nothing.
    if (answer.cancelled) return;
    // A chosen colour of 0 is stored as 1, so the working copy never holds 0 here.
    colour = answer.colour == 0 ? 1 : answer.colour;
    DrawDesign();
}

void frmText::cmdGetTextFont_Click() {
    // This is a reference into the design itself, so the new font takes effect there without
    // waiting for CommitTexts.
    std::string& style = app_.design().texts[current_].TextStyle;
    const FontAnswer answer = app_.dialogs().ChooseFont({"Get text font", style});
    if (answer.cancelled) return;
    style = answer.name;
    lblShowTextFont->SetText(Trimmed(style));
    DrawDesign();
    // The text prints as wide as its new face makes it.
    UpdateTextWidthLabel();
}

// ---------------------------------------------------------------- commit

void frmText::CommitTexts() {
    // The call is qualified because the unqualified name would resolve to this member function
    // itself instead of the free function that does the copying.
    tavix::CommitTexts(Face().Texts(), app_.design());
}

}  // namespace tavix
