/*
 * Edits one scale of the design at a time beside a live drawing of the face. A strip of scale
 * buttons picks the scale. The boxes and options write that scale's fields, the design-wide arc
 * option and the plate's actual/virtual offset. Most boxes are limited entries bound through
 * Scale(), so each one stores into whichever scale CurrentScale names at that moment, and its
 * change handler then redraws through DrawDesign. Form_Load repairs the stored values and clicks
 * the current scale's button, which fills the boxes. The exponent and the relative size each have
 * a hidden buddy box stepped by a spinner, kept in step by FollowInBuddy without looping back.
 */
#include "screens/scales/frm_scales.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "model/check.h"
#include "model/design.h"
#include "model/numbers.h"
#include "platform/dialogs.h"
#include "platform/number_strip.h"
#include "platform/screen_palette.h"
#include "render/profiles.h"
#include "screens/scales/frm_exponent.h"
#include "screens/scales/frm_select_tics.h"
#include "screens/scales/frm_tics_help.h"
#include "shell/app.h"
#include "shell/face_view.h"
#include "shell/screen_targets.h"

namespace tavix {

namespace {

// A longer title is stored cut by FirstCharacters, counted in UTF-16 units. The box itself keeps
// what was typed.
constexpr int kTitleLength = 60;

// The scale exponent's limits, and the same in hundredths, as the exponent's
// spinner steps them through its hidden box.
constexpr float kLowestExponent = 0.1f;
constexpr float kHighestExponent = 4;
// This is the rule txtLinearityTimes10_Change holds the hidden box's text to. For example, a
// spinner value of 250 becomes an exponent of 2.5.
const EntryRule kExponentHundredths{.low = EntryLimit{10}, .high = EntryLimit{400}};

// The first `count` characters of a text, as typed.
std::string FirstCharacters(const QString& text, int count) {
    // A text no longer than the count is returned whole, surrogate pairs included.
    if (text.size() <= count) return FromQString(text);
    qsizetype cut = count;
    // A character outside the basic plane is two units: keep it whole or not at all.
    if (text.at(cut - 1).isHighSurrogate()) --cut;
    return FromQString(text.left(cut));
}

}  // namespace

// The row hides Print and Write. The Preview handler captures this but runs only on a click, after
// construction has finished.
frmScales::frmScales(App& app)
    // The face is drawn on the whole client area, left of the fields.
    : DesignScreen(app,
                   {.name = "frmScales",
                    .title = "Scale design",
                    .font = ScreenFont::Sh(0.0008f, kArial, true),
                    .face = ScaleScreenProfile(),
                    .row = RowSettings{
                        .own = RowButton::kScales,
                        .hidden = {RowButton::kPrint, RowButton::kWrite},
                        .handlers = {{RowButton::kPreview,
                                      [this] { Row().MoveBehindBlank(ScreenTarget::kPreview); }}},
                    }}) {
    const ScreenFont regular = ScreenFont::Sh(0.0008f, kArial);
    const ScreenFont note = ScreenFont::Sh(0.0006f, kArial, true);
    SetLook<OptionButton>({.font = regular});

    // The scale selector.
    const NumberStrip strip = AddNumberStrip(
        *this,
        {.frameName = "fraScaleNumber",
         .frame = {6600, 1655, 800, 5000},
         .frameTip = "Select the scale to edit",
         .heading = "Scale #:",
         .headingPlace = {0, kLayoutHeight * 0.025f, kLayoutWidth * 0.066f, kLayoutHeight * 0.025f},
         .count = kUsedScales,
         .tip = "Edit scale #%1",
         // Scales 7 to 10 are Option11 to Option14.
         .buttonName = [](int k) { return QStringLiteral("Option%1").arg(k <= 6 ? k : k + 4); }},
        [this](int k) { ScaleButton_Click(k); });
    fraScaleNumber = strip.frame;
    Label1 = strip.heading;
    // ScaleButton indexes this array by scale number, 1 to kUsedScales.
    scaleButtons_ = strip.buttons;
    // Entry k-1 names the member for scale k, so scales 7 to 10 land in Option11 to Option14.
    OptionButton** named[] = {&Option1, &Option2,  &Option3,  &Option4,  &Option5,
                              &Option6, &Option11, &Option12, &Option13, &Option14};
    for (int k = 1; k <= kUsedScales; ++k) {
        OptionButton* button = ScaleButton(k);
        *named[k - 1] = button;
        if (k > 6) button->setToolTip(QString());
        // As laid out: "1" and "7" to "10" enabled, "2" to "6" not.
        button->setEnabled(k == 1 || k > 6);
    }

    // Field column A: a field every 600 from y 1500, the box 200 below its label.
    auto labelA = [&](const char* name, const char* caption, float y) {
        return Add<Label>(name, caption, {7500, y, 1850, 200});
    };
    auto labelB = [&](const char* name, const char* caption, float y) {
        return Add<Label>(name, caption, {9400, y, 2500, 200});
    };
    // Every spinner steps by 1 and writes its position into its buddy, whose change handler then
    // does the storing.
    auto spinner = [&](const char* name, float x, float y, TextControl* buddy, int low, int high) {
        auto* updown = Add<UpDown>(name, "", {x, y, 300, 300});
        updown->SetRange(low, high);
        updown->SetIncrement(1);
        updown->SetBuddy(buddy);
        return updown;
    };
    // The spinners' hidden buddies: never shown, only their spinners write them.
    auto hiddenBuddy = [&](const char* name, const char* text, QRectF place) {
        // The box is drawn white on white, read-only, without focus and hidden. Only its spinner
        // changes it.
        auto* box =
            Add<TextBox>(name, text, place, {.fore = kWhite, .back = kWhite, .border = false});
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        box->hide();
        return box;
    };

    lblScaleTitle = labelA("lblScaleTitle", "Scale title:", 1500);
    txtScaleTitle = Add<TextBox>("txtScaleTitle", "", {7500, 1700, 3250, 300},
                                 {.align = Qt::AlignLeft | Qt::AlignVCenter});
    lblScaleLeftEnd = labelA("lblScaleLeftEnd", "Scale left end (units):", 2100);
    txtScaleLeftEnd = Add<TextBox>("txtScaleLeftEnd", "0", {7500, 2300, 900, 300});
    lblScaleLength = labelA("lblScaleLength", "Scale length (units):", 2700);
    txtScaleLength = Add<TextBox>("txtScaleLength", "100", {7500, 2900, 900, 300});
    lblBottomToTitle = labelA("lblBottomToTitle", "Bottom to title:", 3300);
    txtBottomToTitle = Add<TextBox>("txtBottomToTitle", "25", {7500, 3500, 495, 300});
    // The range matches the heights rule given to bottomToTitle_ below.
    UpDown1 = spinner("UpDown1", 8000, 3500, txtBottomToTitle, -200, 200);
    lblBottomToScaleCeiling = labelA("lblBottomToScaleCeiling", "Bottom to scale ceiling:", 3900);
    txtBottomToScaleCeiling = Add<TextBox>("txtBottomToScaleCeiling", "50", {7500, 4100, 495, 300});
    UpDown2 = spinner("UpDown2", 8000, 4100, txtBottomToScaleCeiling, -200, 200);
    lblRelFontsize = labelA("lblRelFontsize", "Relative fontsize:", 4500);
    txtRelFontsize = Add<TextBox>("txtRelFontsize", "1", {7500, 4700, 495, 300});
    // This box holds the relative size in tenths: the spinner's 5 to 15 stand for 0.5 to 1.5, the
    // limits of relativeSize_.
    txtRelFontSizeUpDown = hiddenBuddy("txtRelFontSizeUpDown", "", {8500, 4700, 495, 300});
    UpDown6 = spinner("UpDown6", 8000, 4700, txtRelFontSizeUpDown, 5, 15);
    lblTicmarksStart = labelA("lblTicmarksStart", "Ticmarks start:", 5100);
    txtTicmarksStart = Add<TextBox>("txtTicmarksStart", "0", {7500, 5300, 495, 300});
    lblStartNote = Add<Label>("lblStartNote", "0 min, 0.5 max, normal=0", {8100, 5300, 1250, 300},
                              {.font = note});
    lblTicmarksStop = labelA("lblTicmarksStop", "Ticmarks end:", 5700);
    txtTicmarksStop = Add<TextBox>("txtTicmarksStop", "1", {7500, 5900, 495, 300});
    lblStopNote = Add<Label>("lblStopNote", "0.5 min 1 max, normal=1", {8100, 5900, 1250, 300},
                             {.font = note});

    // Field column B: a field every 700 from y 2100.
    lblNumberOfTics = labelB("lblNumberOfTics", "Number of tics", 2100);
    txtNumberOfTics = Add<TextBox>("txtNumberOfTics", "50", {9400, 2300, 495, 300});
    // The spinner can reach 0, but ticmarks_ still holds what it stores to the count rule of 1 to
    // kLastRow.
    UpDown3 = spinner("UpDown3", 10000, 2300, txtNumberOfTics, 0, 360);
    lblMajorTicsEveryHowMany =
        labelB("lblMajorTicsEveryHowMany", "Major tics every how many", 2800);
    txtMajorTicsEveryHowMany =
        Add<TextBox>("txtMajorTicsEveryHowMany", "5", {9400, 3000, 495, 300});
    UpDown4 = spinner("UpDown4", 9900, 3000, txtMajorTicsEveryHowMany, 1, 50);
    lblLabelsEveryHowMany = labelB("lblLabelsEveryHowMany", "Labels every how many", 3500);
    txtLabelsEveryHowMany = Add<TextBox>("txtLabelsEveryHowMany", "10", {9400, 3700, 495, 300});
    UpDown5 = spinner("UpDown5", 9900, 3700, txtLabelsEveryHowMany, 1, 50);
    lblLinearityExponent = labelB("lblLinearityExponent", "Scale exponent", 4200);
    txtLinearityExponent = Add<TextBox>("txtLinearityExponent", "1", {9400, 4400, 495, 300});
    // This box holds the exponent in hundredths: the spinner's 10 to 400 stand for 0.1 to 4.
    // Form_Load writes 100 here for an exponent of 1.
    txtLinearityTimes10 = hiddenBuddy("txtLinearityTimes10", "10", {10900, 4000, 495, 300});
    UpDown8 = spinner("UpDown8", 9895, 4400, txtLinearityTimes10, 10, 400);
    cmdLinearityExponent = Add<CommandButton>("cmdLinearityExponent", "H", {10200, 4400, 300, 300},
                                              {.tip = "Show linearity graphic"});
    lblLinearityNote = Add<Label>("lblLinearityNote", ".1 min, 4 max, nominally 1",
                                  {10800, 4400, 1200, 300}, {.font = note});
    lblOffset = labelB("lblOffset", "Actual/virtual offset:", 4900);
    txtOffset = Add<TextBox>("txtOffset", "", {9400, 5100, 595, 300});
    UpDown7 = spinner("UpDown7", 9995, 5100, txtOffset, 0, 100000);

    // Option frames and tools.
    fraPrintArcs = Add<Frame>("fraPrintArcs", "Allow arcs:", {9400, 5600, 1800, 600});
    Option9 = Add<OptionButton>(fraPrintArcs, "Option9", "Yes",
                                {kLayoutWidth * 0.01f, kLayoutHeight * 0.03f, kLayoutWidth * 0.05f,
                                 kLayoutHeight * 0.025f});
    Option10 = Add<OptionButton>(fraPrintArcs, "Option10", "No",
                                 {kLayoutHeight * 0.08f, kLayoutHeight * 0.03f,
                                  kLayoutWidth * 0.05f, kLayoutHeight * 0.025f});
    fraPrintTics = Add<Frame>("fraPrintTics", "Print tics and arcs:", {9400, 6300, 1950, 600});
    Option7 = Add<OptionButton>(fraPrintTics, "Option7", "Yes",
                                {kLayoutWidth * 0.01f, kLayoutHeight * 0.03f, kLayoutWidth * 0.05f,
                                 kLayoutHeight * 0.025f});
    Option8 = Add<OptionButton>(fraPrintTics, "Option8", "No",
                                {kLayoutHeight * 0.08f, kLayoutHeight * 0.03f, kLayoutWidth * 0.05f,
                                 kLayoutHeight * 0.025f});
    // Set before the click handlers are attached further down, so these defaults write nothing
    // into the design.
    Option9->SetValue(true);
    Option7->SetValue(true);

    cmdGetColor = Add<CommandButton>("cmdGetColor", "Foreground color", {6600, 6700, 2000, 300},
                                     {.tip = "Select the color for this scale and its label"});
    cmddBsetup = Add<CommandButton>("cmddBsetup", "Create  special scale", {6600, 7100, 2000, 300});
    cmdSelectTics =
        Add<CommandButton>("cmdSelectTics", "Select tics and labels", {6600, 7500, 1600, 300});
    cmdSelectTicsHelp = Add<CommandButton>("cmdSelectTicsHelp", "H", {8300, 7500, 300, 300});
    cmdMirror = Add<CommandButton>("cmdMirror", "Show / edit mirror", {9400, 7100, 1800, 300});

    txtScaleTitle->SetChangeHandler([this] { txtScaleTitle_Change(); });
    txtScaleTitle->SetEntryFinishedHandler([this] { txtScaleTitle_EntryFinished(); });
    txtScaleLeftEnd->SetChangeHandler([this] { txtScaleLeftEnd_Change(); });
    txtScaleLength->SetChangeHandler([this] { txtScaleLength_Change(); });
    txtBottomToTitle->SetChangeHandler([this] { txtBottomToTitle_Change(); });
    txtBottomToScaleCeiling->SetChangeHandler([this] { txtBottomToScaleCeiling_Change(); });
    txtNumberOfTics->SetChangeHandler([this] { txtNumberOfTics_Change(); });
    txtMajorTicsEveryHowMany->SetChangeHandler([this] { txtMajorTicsEveryHowMany_Change(); });
    txtLabelsEveryHowMany->SetChangeHandler([this] { txtLabelsEveryHowMany_Change(); });
    txtLinearityExponent->SetChangeHandler([this] { txtLinearityExponent_Change(); });
    txtLinearityTimes10->SetChangeHandler([this] { txtLinearityTimes10_Change(); });
    txtRelFontsize->SetChangeHandler([this] { txtRelFontsize_Change(); });
    // The boxes' limited entries, of the current scale's fields. The relative
    // size is written back to its limit; the others keep what they were given.
    auto scaleField = [this](float ScaleSpec::*field) {
        return [this, field]() -> float& { return Scale().*field; };
    };
    auto countField = [this](std::int16_t ScaleSpec::*field) {
        return [this, field]() -> std::int16_t& { return Scale().*field; };
    };
    const EntryRule heights{.low = EntryLimit{-200}, .high = EntryLimit{200}};
    // Counts are read by ReadEntryCount and held to 1 to kLastRow.
    const EntryRule count{
        .low = EntryLimit{1}, .high = EntryLimit{kLastRow}, .read = ReadEntryCount};
    // An empty rule sets no limits: the left end and the length store any number that can be read.
    leftEnd_ = LimitedEntry(txtScaleLeftEnd, EntryRule{}, scaleField(&ScaleSpec::ScaleLeftEnd));
    length_ = LimitedEntry(txtScaleLength, EntryRule{}, scaleField(&ScaleSpec::ScaleLength));
    bottomToTitle_ =
        LimitedEntry(txtBottomToTitle, heights, scaleField(&ScaleSpec::BottomToScaleTitle));
    bottomToCeiling_ = LimitedEntry(txtBottomToScaleCeiling, heights,
                                    scaleField(&ScaleSpec::BottomToScaleCeiling));
    ticmarks_ = LimitedCount(txtNumberOfTics, count, countField(&ScaleSpec::NumberOfTicmarks));
    majorEvery_ =
        LimitedCount(txtMajorTicsEveryHowMany, count, countField(&ScaleSpec::MajorTicmarksEvery));
    labelsEvery_ = LimitedCount(txtLabelsEveryHowMany, count, countField(&ScaleSpec::LabelsEvery));
    exponent_ =
        LimitedEntry(txtLinearityExponent,
                     {.low = EntryLimit{kLowestExponent}, .high = EntryLimit{kHighestExponent}},
                     scaleField(&ScaleSpec::LinearityExponent));
    relativeSize_ = LimitedEntry(txtRelFontsize,
                                 {.low = EntryLimit{0.5f, ".5"}, .high = EntryLimit{1.5f, "1.5"}},
                                 scaleField(&ScaleSpec::RelativeFontSize));
    // The start is read held to its limits and below the scale's end; the end
    // is held at or above the start, which stays as it was set whatever the
    // end's box shows on the way to the end typed.
    ticmarksStart_ = LimitedEntry(
        txtTicmarksStart,
        [this] {
            // The rule is rebuilt on every store from the stop stored at that moment. For example,
            // with a stop of 0.8, a typed 0.9 is held below 0.8.
            const float stop = Scale().DeflectionStop;
            return EntryRule{.read = [stop](const std::string& text, float current) {
                return HeldDeflectionStart(ReadEntryNumber(text, current), stop);
            }};
        },
        scaleField(&ScaleSpec::DeflectionStart));
    ticmarksStop_ = LimitedEntry(
        txtTicmarksStop,
        [this] {
            // The low limit is the larger of kLowestDeflectionStop and the start. A start of 0.6
            // therefore holds a typed 0.55 up to 0.6.
            return EntryRule{
                .low = EntryLimit{std::max(kLowestDeflectionStop, Scale().DeflectionStart)},
                .high = EntryLimit{kHighestDeflectionStop}};
        },
        scaleField(&ScaleSpec::DeflectionStop));
    // The offset belongs to the plate, not to a scale, so it is the same whichever scale is
    // chosen.
    offset_ = LimitedEntry(txtOffset, {.low = EntryLimit{0}, .high = EntryLimit{1000000}},
                           [this]() -> float& { return app_.design().plate.ActualVirtualOffset; });
    txtRelFontSizeUpDown->SetChangeHandler([this] { txtRelFontSizeUpDown_Change(); });
    txtTicmarksStart->SetChangeHandler([this] { txtTicmarksStart_Change(); });
    txtTicmarksStop->SetChangeHandler([this] { txtTicmarksStop_Change(); });
    txtOffset->SetChangeHandler([this] { txtOffset_Change(); });
    Option7->SetClickHandler([this] { Option7_Click(); });
    Option8->SetClickHandler([this] { Option8_Click(); });
    Option9->SetClickHandler([this] { Option9_Click(); });
    Option10->SetClickHandler([this] { Option10_Click(); });
    cmdGetColor->SetClickHandler([this] { cmdGetColor_Click(); });
    cmddBsetup->SetClickHandler([this] { cmddBsetup_Click(); });
    cmdSelectTics->SetClickHandler([this] { cmdSelectTics_Click(); });
    cmdSelectTicsHelp->SetClickHandler([this] { cmdSelectTicsHelp_Click(); });
    cmdLinearityExponent->SetClickHandler([this] { cmdLinearityExponent_Click(); });
    cmdMirror->SetClickHandler([this] { cmdMirror_Click(); });
}

frmScales::~frmScales() = default;

OptionButton* frmScales::ScaleButton(int k) const {
    // Out of range gives null. Every caller in this file passes 1 to kUsedScales.
    if (k < 1 || k > kUsedScales) return nullptr;
    return scaleButtons_[static_cast<std::size_t>(k)];
}

int frmScales::Current() const {
    // The clamp keeps Scale() indexing a real scale even when CurrentScale is 0 or past
    // kUsedScales.
    return std::clamp<int>(app_.app().CurrentScale, 1, kUsedScales);
}

ScaleSpec& frmScales::Scale() const {
    return app_.design().scales[Current()];
}

// For scale 3 the captions become "Print arcs and tics on #3:" and "Foreground color #3".
void frmScales::ShowScaleCaptions() {
    const std::string s = std::to_string(Current());
    fraPrintTics->SetCaption("Print arcs and tics on #" + s + ":");
    cmdGetColor->SetCaption("Foreground color #" + s);
}

void frmScales::DrawDesign() {
    // The redraw may hand back captions for named controls. Only those for these two controls are
    // applied here.
    const RenderResult result = Face().Redraw();
    for (const Caption& caption : result.captions) {
        if (caption.control == "fraPrintTics") fraPrintTics->SetCaption(caption.text);
        if (caption.control == "cmdGetColor") cmdGetColor->SetCaption(caption.text);
    }
}

// ---------------------------------------------------------------- opening

void frmScales::Form_Load() {
    // The face shows the design's texts (its working copy).
    OpenFace();
    Design& design = app_.design();
    AppState& state = app_.app();

    // A design with no scales is given one before any button or box is filled.
    if (design.NumberOfScales == 0) design.NumberOfScales = 1;
    // The buttons of scales 1 to NumberOfScales (at most ten) are there to
    // choose; a current scale without a button starts on scale 1.
    const int scales = std::clamp<int>(design.NumberOfScales, 1, kUsedScales);
    // Example: NumberOfScales 3 and CurrentScale 5 start on scale 1.
    if (state.CurrentScale <= 0 || state.CurrentScale > scales) state.CurrentScale = 1;

    const std::int32_t background = design.plate.PlateBackground;
    // Buttons past the scale count are hidden and disabled. Every button still gets its scale's
    // colour.
    for (int k = 1; k <= kUsedScales; ++k) {
        OptionButton* button = ScaleButton(k);
        if (k <= scales) {
            button->show();
            button->SetBackColor(background);
        } else {
            button->hide();
        }
        // A scale's colour may carry a sign, which cmdGetColor keeps for tabulated scales. The
        // button shows the colour without it.
        button->SetForeColor(ColorWithoutSign(design.scales[k].ScaleColor));
        button->setEnabled(k <= scales);
    }

    // Every scale's ticmark end is held to 0.5..1 and its start below it,
    // before the scale button's click writes the current scale's start into
    // its box, whose handler holds the start below the end it finds.
    for (int k = 1; k <= kUsedScales; ++k) {
        ScaleSpec& each = design.scales[k];
        float& stop = each.DeflectionStop;
        // Examples: a stop of 0 or below becomes 1, 0.3 becomes 0.5, and 1.2 becomes 1. The start
        // is then held below the result.
        if (stop <= 0) stop = 1;
        if (stop < 0.5f) stop = 0.5f;
        if (stop > 1) stop = 1;
        each.DeflectionStart = HeldDeflectionStart(each.DeflectionStart, stop);
    }

    const int s = state.CurrentScale;
    OptionButton* current = ScaleButton(s);
    // SetColors comes after the click, because the click's own SetColors is overwritten here by
    // the same values.
    current->SetValue(true);  // runs its click: the scale's values into the boxes
    current->SetColors(ColorWithoutSign(design.scales[s].ScaleColor), background);

    ScaleSpec& scale = design.scales[s];
    // The boxes are written again after the click. Each write whose text differs runs its change
    // handler, so every value is stored through its box's limits before the screen shows.
    txtScaleTitle->SetText(scale.ScaleTitle);
    txtScaleLeftEnd->SetText(NumberFieldText(scale.ScaleLeftEnd));
    txtScaleLength->SetText(NumberFieldText(scale.ScaleLength));
    txtBottomToTitle->SetText(NumberFieldText(scale.BottomToScaleTitle));
    txtBottomToScaleCeiling->SetText(NumberFieldText(scale.BottomToScaleCeiling));
    // A relative size of 0 or below becomes 1 before its box shows it.
    if (scale.RelativeFontSize <= 0) scale.RelativeFontSize = 1;
    txtRelFontsize->SetText(NumberFieldText(scale.RelativeFontSize));
    lblRelFontsize->show();
    txtRelFontsize->show();
    txtNumberOfTics->SetText(NumberFieldText(static_cast<float>(scale.NumberOfTicmarks)));
    txtMajorTicsEveryHowMany->SetText(
        NumberFieldText(static_cast<float>(scale.MajorTicmarksEvery)));
    txtLabelsEveryHowMany->SetText(NumberFieldText(static_cast<float>(scale.LabelsEvery)));
    txtLinearityExponent->SetText(NumberFieldText(scale.LinearityExponent));
    // Example: an exponent of 1.5 shows as 150 in the hidden box.
    txtLinearityTimes10->SetText(NumberFieldText(scale.LinearityExponent * 100.0f));
    txtOffset->SetText(NumberFieldText(design.plate.ActualVirtualOffset));

    // The start is not rewritten here, because the click already wrote it against this stop.
    txtTicmarksStop->SetText(NumberFieldText(scale.DeflectionStop));

    // Any other stored value leaves both options as they were.
    if (scale.PrintTicmarksAndArcs == 0) {
        Option7->SetValue(true);
        Option8->SetValue(false);
    } else if (scale.PrintTicmarksAndArcs == 1) {
        Option7->SetValue(false);
        Option8->SetValue(true);
    }
    // A DrawArcs that is neither kYes nor kNo leaves the defaults set in the constructor.
    if (design.style.DrawArcs == kYes) {
        Option9->SetValue(true);
        Option10->SetValue(false);
    } else if (design.style.DrawArcs == kNo) {
        Option9->SetValue(false);
        Option10->SetValue(true);
    }
    // Runs after the boxes are filled, so the enabled state matches the current scale's kind.
    UpdateScaleFieldState();
}

// ---------------------------------------------------------------- scale choice

void frmScales::ScaleButton_Click(int k) {
    Design& design = app_.design();
    // CurrentScale is set first, so each box write below stores into scale k through the limited
    // entries.
    app_.app().CurrentScale = static_cast<std::int16_t>(k);
    ScaleSpec& scale = design.scales[k];

    if (k == 1) {
        // Scale 1 is the reference size of the labels: 1, also when the box
        // shows "1" already and its handler does not run.
        scale.RelativeFontSize = 1;
        // For scale 1 the hidden buddy is not written, so its spinner keeps whatever position it
        // last had.
        lblRelFontsize->setEnabled(false);
        txtRelFontsize->setEnabled(false);
        UpDown6->setEnabled(false);
        txtRelFontSizeUpDown->setEnabled(false);
        txtRelFontsize->SetText("1");
    } else {
        lblRelFontsize->setEnabled(true);
        txtRelFontsize->setEnabled(true);
        txtRelFontsize->SetText(NumberFieldText(scale.RelativeFontSize));
        // Example: a relative size of 0.8 shows as 8 in the hidden box.
        txtRelFontSizeUpDown->SetText(NumberFieldText(scale.RelativeFontSize * 10.0f));
        UpDown6->setEnabled(true);
        txtRelFontSizeUpDown->setEnabled(true);
    }
    UpdateScaleFieldState();
    ScaleButton(k)->SetColors(ColorWithoutSign(scale.ScaleColor), design.plate.PlateBackground);

    // Each write runs its change handler, which stores and redraws, unless the box already shows
    // the same text.
    txtScaleLeftEnd->SetText(NumberFieldText(scale.ScaleLeftEnd));
    txtScaleLength->SetText(NumberFieldText(scale.ScaleLength));
    txtBottomToTitle->SetText(NumberFieldText(scale.BottomToScaleTitle));
    txtBottomToScaleCeiling->SetText(NumberFieldText(scale.BottomToScaleCeiling));
    txtScaleTitle->SetText(scale.ScaleTitle);
    txtLabelsEveryHowMany->SetText(NumberFieldText(static_cast<float>(scale.LabelsEvery)));
    txtNumberOfTics->SetText(NumberFieldText(static_cast<float>(scale.NumberOfTicmarks)));
    txtMajorTicsEveryHowMany->SetText(
        NumberFieldText(static_cast<float>(scale.MajorTicmarksEvery)));
    // Again, as the first write kept it: a stored 0 shows as " 1".
    txtLabelsEveryHowMany->SetText(NumberFieldText(static_cast<float>(scale.LabelsEvery)));
    txtLinearityExponent->SetText(NumberFieldText(scale.LinearityExponent));
    txtLinearityTimes10->SetText(NumberFieldText(scale.LinearityExponent * 100.0f));
    // The start is written before the stop, so ticmarksStart_ is read against the stop already
    // stored.
    txtTicmarksStart->SetText(NumberFieldText(scale.DeflectionStart));
    txtTicmarksStop->SetText(NumberFieldText(scale.DeflectionStop));

    if (scale.PrintTicmarksAndArcs == 0) {
        Option7->SetValue(true);
        Option8->SetValue(false);
    } else if (scale.PrintTicmarksAndArcs == 1) {
        Option7->SetValue(false);
        Option8->SetValue(true);
    }
    // Scale 1 always redraws here. For other scales the face is redrawn only by those box writes
    // whose text changed.
    if (k == 1) DrawDesign();
    // The captions name the scale chosen, redrawn or not.
    ShowScaleCaptions();
}

void frmScales::UpdateScaleFieldState() {
    // A computed scale enables all the listed controls. A tabulated scale disables only the three
    // exponent controls and leaves the others as they were.
    const bool computed = !app_.design().scales[Current()].IsTabulated();
    if (computed) {
        for (QWidget* w : std::initializer_list<QWidget*>{
                 lblScaleLeftEnd, txtScaleLeftEnd, lblScaleLength, txtScaleLength, lblNumberOfTics,
                 txtNumberOfTics, lblMajorTicsEveryHowMany, txtMajorTicsEveryHowMany,
                 lblLabelsEveryHowMany, txtLabelsEveryHowMany, lblLinearityExponent,
                 txtLinearityExponent, cmdLinearityExponent, UpDown8, UpDown3, UpDown4, UpDown5}) {
            w->setEnabled(true);
        }
    } else {
        // A tabulated scale's table was made with its own exponent.
        UpDown8->setEnabled(false);
        txtLinearityExponent->setEnabled(false);
        cmdLinearityExponent->setEnabled(false);
    }
}

// ---------------------------------------------------------------- fields

void frmScales::txtScaleTitle_Change() {
    // Example: a 70-unit title is stored as its first 60 units.
    std::string title = FirstCharacters(txtScaleTitle->QText(), kTitleLength);
    const bool empty = title.empty();
    // An emptied title is stored as one blank.
    app_.design().scales[Current()].ScaleTitle = empty ? std::string(1, ' ') : std::move(title);
    // An emptied title shows as one blank; while the user types, the box is
    // left as typed until the entry is finished.
    if (empty && txtScaleTitle->ChangedByProgram()) txtScaleTitle->SetText(" ");
    DrawDesign();
}

void frmScales::txtScaleTitle_EntryFinished() {
    // Finishing an empty entry writes one blank, which the change handler then stores.
    if (txtScaleTitle->QText().isEmpty()) txtScaleTitle->SetText(" ");
}

void frmScales::txtScaleLeftEnd_Change() {
    // Store reads the box, holds the value to the entry's rule and writes it into the current
    // scale's field. The same pattern is followed by the handlers below.
    leftEnd_.Store();
    DrawDesign();
}

void frmScales::txtScaleLength_Change() {
    length_.Store();
    DrawDesign();
}

void frmScales::txtBottomToTitle_Change() {
    bottomToTitle_.Store();
    DrawDesign();
}

void frmScales::txtBottomToScaleCeiling_Change() {
    bottomToCeiling_.Store();
    DrawDesign();
}

void frmScales::txtNumberOfTics_Change() {
    ticmarks_.Store();
    DrawDesign();
}

void frmScales::txtMajorTicsEveryHowMany_Change() {
    majorEvery_.Store();
    DrawDesign();
}

void frmScales::txtLabelsEveryHowMany_Change() {
    labelsEvery_.Store();
    DrawDesign();
}

void frmScales::txtLinearityExponent_Change() {
    // Only a typed change is copied to the hidden box. A write by program, such as the one from
    // txtLinearityTimes10_Change, does not echo back.
    const float exponent = exponent_.Store();
    if (!txtLinearityExponent->ChangedByProgram()) {
        FollowInBuddy(txtLinearityTimes10, exponent * 100.0f);
    }
    DrawDesign();
}

void frmScales::FollowInBuddy(TextBox* buddy, float value) {
    // The hidden box follows a value typed into the visible one, so that its
    // spinner steps from what the visible box shows; it does not write back.
    const bool was = followingInBuddy_;
    followingInBuddy_ = true;
    buddy->SetText(NumberFieldText(value));
    followingInBuddy_ = was;
}

void frmScales::txtLinearityTimes10_Change() {
    // Ignores the write FollowInBuddy makes, so a typed exponent is not rewritten from its own
    // rounded copy.
    if (followingInBuddy_) return;
    // A text the reading leaves unread keeps the exponent stored.
    const float entered =
        kExponentHundredths.Hold(txtLinearityTimes10->Text(), Scale().LinearityExponent * 100.0f)
            .value;
    // Example: a spinner value of 250 writes "2.5" into the visible box, whose handler stores 2.5
    // and does not follow back, since that write is by program.
    txtLinearityExponent->SetText(NumberFieldText(static_cast<double>(entered) * 0.01));
}

void frmScales::txtRelFontsize_Change() {
    const float size = relativeSize_.Store();
    if (!txtRelFontsize->ChangedByProgram()) FollowInBuddy(txtRelFontSizeUpDown, size * 10.0f);
    DrawDesign();
}

void frmScales::txtRelFontSizeUpDown_Change() {
    if (followingInBuddy_) return;
    // LeadingDecimal reads the number at the start of the text, so 8 gives 0.8. The visible box's
    // handler then holds that to 0.5 to 1.5.
    const float entered = static_cast<float>(LeadingDecimal(txtRelFontSizeUpDown->Text()) * 0.1);
    txtRelFontsize->SetText(NumberFieldText(entered));
}

void frmScales::txtTicmarksStart_Change() {
    // Redraws only when the stored start lies in [0, stop).
    const float start = ticmarksStart_.Store();
    if (start >= 0 && start < Scale().DeflectionStop) DrawDesign();
}

void frmScales::txtTicmarksStop_Change() {
    ticmarksStop_.Store();
    DrawDesign();
}

void frmScales::txtOffset_Change() {
    // The offset is the plate's value, so a change here redraws every scale.
    offset_.Store();
    DrawDesign();
}

// ---------------------------------------------------------------- options and tools

void frmScales::Option7_Click() {
    // Option7 is "Yes", and 0 means the tics and arcs are printed.
    app_.design().scales[Current()].PrintTicmarksAndArcs = 0;
    DrawDesign();
}

void frmScales::Option8_Click() {
    // Option8 is "No", stored as 1.
    app_.design().scales[Current()].PrintTicmarksAndArcs = 1;
    DrawDesign();
}

void frmScales::Option9_Click() {
    // This is the design-wide arc choice, not one per scale.
    app_.design().style.DrawArcs = kYes;
    DrawDesign();
}

void frmScales::Option10_Click() {
    app_.design().style.DrawArcs = kNo;
    DrawDesign();
}

void frmScales::cmdGetColor_Click() {
    const int s = Current();
    std::int32_t& colour = app_.design().scales[s].ScaleColor;
    // A tabulated scale keeps its sign.
    const int sign = colour < 0 ? -1 : 1;
    const ColourAnswer answer =
        app_.dialogs().ChooseColour({"Get scale color", ColorWithoutSign(colour), true});
    std::int32_t chosen = answer.colour;
    // A chosen 0 would lose the sign when negated, so it is stored as 1 instead.
    if (chosen == 0) chosen = 1;
    colour = chosen * sign;
    ScaleButton(s)->SetForeColor(ColorWithoutSign(colour));
    DrawDesign();
}

void frmScales::cmddBsetup_Click() {
    AppState& state = app_.app();
    // A CurrentScale of 0 hands scale 1 to the special scale screens.
    state.WorkingScale = state.CurrentScale == 0 ? 1 : state.CurrentScale;
    // This screen unloads only when the special scale menu was actually shown.
    if (ShowTarget(app_, ScreenTarget::kSpecialScaleMenu) != nullptr) Unload();
}

void frmScales::cmdSelectTics_Click() {
    // The selection screen replaces this one instead of opening over it.
    app_.Show<frmSelectTics>();
    Unload();
}

void frmScales::cmdSelectTicsHelp_Click() {
    // The help page is modal, and its empty callback means nothing is refreshed on return.
    app_.ShowModal<frmTicsHelp>(this, [] {});
}

void frmScales::cmdLinearityExponent_Click() {
    app_.ShowModal<frmExponent>(this, [] {});
}

void frmScales::cmdMirror_Click() {
    // The mirror screen's callback redraws the face when it closes, so mirror changes show here.
    ShowTarget(app_, ScreenTarget::kMirrorSetup, this, [this] { DrawDesign(); });
}

}  // namespace tavix
