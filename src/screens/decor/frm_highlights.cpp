#include "screens/decor/frm_highlights.h"

#include <QFontMetrics>

#include <algorithm>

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

const QString kCourier = QStringLiteral("Courier New");

}  // namespace

frmHighlights::frmHighlights(App& app)
    : DesignScreen(app, {.name = "frmHighlights",
                         .title = "Highlight entry",
                         .face = HighlightScreenProfile(),
                         .row = RowSettings{.own = RowButton::kHighlights,
                                            .hidden = {RowButton::kPrint, RowButton::kWrite},
                                            .close = CloseRule::kSaveLastSessionAndEnd},
                         .looks = {.textBox = {.font = ScreenFont::Sh(0.0008f, kArial),
                                               .back = kWhite,
                                               .align = Qt::AlignCenter}}}) {
    // The band choice.
    // Wide enough for the whole of "Highlight #:" (the buttons keep their
    // place); the fields start at 8000.
    const NumberStrip strip = AddNumberStrip(
        *this,
        {.frameName = "fraTextNumber",
         .frame = {6600, 1655, 1300, 5200},
         .heading = "Highlight #:",
         .headingPlace = {120, kLayoutHeight * 0.02f, kLayoutWidth * 0.085f,
                          kLayoutHeight * 0.025f},
         .count = kUsedHighlights,
         .tip = "Edit highlight #%1",
         .buttonTop = [](int k) { return kLayoutHeight * 0.05f * static_cast<float>(k); }},
        [this](int k) { BandButton_Click(k); });
    fraTextNumber = strip.frame;
    Label1 = strip.heading;
    Label1->setWordWrap(false);
    bandButtons_ = strip.buttons;
    OptionButton** named[] = {&Option1, &Option2, &Option3, &Option4, &Option5,
                              &Option6, &Option7, &Option8, &Option9, &Option10};
    for (int k = 1; k <= kUsedHighlights; ++k) *named[k - 1] = BandButton(k);

    auto spinner = [&](const char* name, float top, TextControl* buddy, int low, int high) {
        auto* updown = Add<UpDown>(name, "", {8500, top, 300, 300});
        updown->SetRange(low, high);
        updown->SetIncrement(1);
        updown->SetBuddy(buddy);
        return updown;
    };
    lblStart = Add<Label>("lblStart", "Start %:", {8000, 1870, 800, 300});
    txtStart1 = Add<TextBox>("txtStart1", "", {8000, 2145, 495, 300});
    UpDown1 = spinner("UpDown1", 2145, txtStart1, -100, 200);
    lblStop = Add<Label>("lblStop", "Stop %:", {8000, 2670, 800, 300});
    txtStop1 = Add<TextBox>("txtStop1", "", {8000, 2945, 495, 300});
    UpDown2 = spinner("UpDown2", 2945, txtStop1, -100, 200);
    lblBottom = Add<Label>("lblBottom", "Bottom mm:", {8000, 3470, 1000, 300});
    txtCeiling1 = Add<TextBox>("txtCeiling1", "", {8000, 3745, 495, 300});
    UpDown3 = spinner("UpDown3", 3745, txtCeiling1, -100, 230);
    lblHeight = Add<Label>("lblHeight", "Thickness mm:", {8000, 4270, 1500, 300});
    txtLength1 = Add<TextBox>("txtLength1", "", {8000, 4545, 495, 300});
    txtLength10 = Add<TextBox>("txtLength10", "", {8000, 5000, 495, 300},
                               {.fore = kWhite, .back = kPaleGreen, .border = false});
    txtLength10->hide();
    UpDown4 = spinner("UpDown4", 4545, txtLength10, 0, 180);
    cmdGetColor = Add<CommandButton>("cmdGetColor", "Color", {8000, 5700, 900, 300});

    // The list's column titles, a word each, from one left edge 200 left of
    // the list; PlaceListTitles puts each word over its column.
    const char* const titles[] = {"Scale:", "Tic:", "Percent:", "Label:"};
    for (std::size_t k = 0; k < lblListBox.size(); ++k) {
        lblListBox[k] = Add<Label>(Indexed(QStringLiteral("lblListBox"), static_cast<int>(k)),
                                   titles[k], {9100, 1900, 2900, 300});
        lblListBox[k]->setWordWrap(false);
    }
    lstTicsData = Add<ListBox>("lstTicsData", "", {9300, 2200, 2650, 4900},
                               {.font = ScreenFont::Sh(0.0008f, kCourier)});
    PlaceListTitles();
    lblNote = Add<Label>("lblNote", "\"Percent\" is deflection", {9300, 7400, 2000, 600});
    lblRemove = Add<Label>("lblRemove", "To remove a highlight set its Stop% to zero.",
                           {6600, 7400, 2400, 600});

    // Nothing to edit until a band is chosen: the labels are greyed.
    for (Label* label : {lblStart, lblStop, lblBottom, lblHeight}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(128, 128, 128));
        label->setPalette(palette);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{
             lblStart, lblStop, lblBottom, lblHeight, txtStart1, txtStop1, txtCeiling1, txtLength1,
             cmdGetColor, UpDown1, UpDown2, UpDown3, UpDown4}) {
        w->setEnabled(false);
    }

    txtStart1->SetChangeHandler([this] { txtStart1_Change(); });
    txtStop1->SetChangeHandler([this] { txtStop1_Change(); });
    txtCeiling1->SetChangeHandler([this] { txtCeiling1_Change(); });
    txtLength1->SetChangeHandler([this] { txtLength1_Change(); });
    txtLength10->SetChangeHandler([this] { txtLength10_Change(); });
    start_ = LimitedEntry(txtStart1, {.low = EntryLimit{-100, "-100"}, .read = ReadPlainEntry},
                          [this]() -> float& { return Band().HighlightStart; });
    stop_ = LimitedEntry(txtStop1, {.high = EntryLimit{200, "200"}, .read = ReadPlainEntry},
                         [this]() -> float& { return Band().HighlightStop; });
    ceiling_ = LimitedEntry(txtCeiling1, {.low = EntryLimit{-100, "-100"}, .read = ReadPlainEntry},
                            [this]() -> float& { return Band().HighlightCeiling; });
    // A finished thickness shows the value stored, in the short form.
    thickness_ = LimitedEntry(txtLength1,
                              {.low = EntryLimit{1, "1"},
                               .high = EntryLimit{18, "18"},
                               .read = ReadPlainEntry,
                               .finished = FinishedShows::kStoredValue},
                              [this]() -> float& { return Band().HighlightThickness; });
    cmdGetColor->SetClickHandler([this] { cmdGetColor_Click(); });
}

frmHighlights::~frmHighlights() = default;

OptionButton* frmHighlights::BandButton(int k) const {
    return bandButtons_[static_cast<std::size_t>(k)];
}

HighlightBand& frmHighlights::Band() {
    const int k = std::clamp<int>(app_.app().CurrentHighlight, 0, kUsedHighlights);
    return app_.design().highlights[static_cast<std::size_t>(k)];
}

void frmHighlights::ColourButtons() {
    for (int k = 1; k <= kUsedHighlights; ++k) {
        BandButton(k)->SetForeColor(
            app_.design().highlights[static_cast<std::size_t>(k)].HighlightColor);
    }
}

// ---------------------------------------------------------------- opening

void frmHighlights::Form_Load() {
    OpenFace();
    Design& design = app_.design();
    design.NumberOfTexts = CountTexts(design);
    CompactHighlights(design);
    ColourButtons();
    FillTicReferenceList();
    DrawDesign();
}

void frmHighlights::resizeEvent(QResizeEvent* event) {
    DesignScreen::resizeEvent(event);
    PlaceListTitles();
}

void frmHighlights::PlaceListTitles() {
    // The rows are fixed-pitch: scale, row, percent and label from the 1st,
    // 4th, 9th and 18th character. "Tic:", "Percent:" and "Label:" begin
    // where their column's text begins; "Scale:", wider than the scale
    // numbers' column, ends a blank before the next one begins. The rows'
    // characters and the titles grow with the window's height but the
    // list's place with its width, so the titles are placed anew at every
    // size, each by a left margin from their common left edge (an indent
    // would push a top-aligned caption down as well).
    constexpr int kColumns[] = {0, 3, 8, 17};
    const QFontMetrics rows(lstTicsData->font());
    const int textLeft = lstTicsData->x() + lstTicsData->TextLeft();
    const auto columnLeft = [&](int k) {
        return textLeft + rows.horizontalAdvance(QString(kColumns[k], QLatin1Char(' ')));
    };
    for (std::size_t k = 0; k < lblListBox.size(); ++k) {
        Label* title = lblListBox[k];
        const QFontMetrics own(title->font());
        const int left = k == 0 ? columnLeft(1) - own.horizontalAdvance(title->text() + ' ')
                                : columnLeft(static_cast<int>(k));
        title->setContentsMargins(std::max(0, left - title->x()), 0, 0, 0);
    }
}

void frmHighlights::FillTicReferenceList() {
    app_.app().CurrentHighlight = 0;
    lstTicsData->Clear();
    // From the ticmark tables as they stand now, computed afresh.
    lstTicsData->AddItems(ComputeTicReferenceRows(app_.design()));
}

void frmHighlights::DrawDesign() {
    Face().Redraw();
}

// ---------------------------------------------------------------- band choice

void frmHighlights::BandButton_Click(int k) {
    app_.app().CurrentHighlight = static_cast<std::int16_t>(k);
    LoadHighlightFields();
}

void frmHighlights::LoadHighlightFields() {
    for (QWidget* w : std::initializer_list<QWidget*>{
             lblStart, lblStop, lblBottom, lblHeight, txtStart1, txtStop1, txtCeiling1, txtLength1,
             cmdGetColor, UpDown1, UpDown2, UpDown3, UpDown4}) {
        w->setEnabled(true);
    }
    // Each value is read as the box before it left it: the boxes store into
    // the band as they are written.
    const HighlightBand& band = Band();
    txtStart1->SetText(NumberFieldText(band.HighlightStart));
    txtStop1->SetText(NumberFieldText(band.HighlightStop));
    const float ceiling = band.HighlightCeiling == 0 ? app_.design().plate.BottomToBearing + 25.0f
                                                     : band.HighlightCeiling;
    txtCeiling1->SetText(NumberFieldText(ceiling));
    txtLength1->SetText(NumberFieldText(band.HighlightThickness));
    txtLength10->SetText(NumberFieldText(Band().HighlightThickness * 10.0f));
    DrawDesign();
}

// ---------------------------------------------------------------- boxes

void frmHighlights::txtStart1_Change() {
    start_.Store();
    DrawDesign();
}

void frmHighlights::txtStop1_Change() {
    stop_.Store();
    DrawDesign();
}

void frmHighlights::txtCeiling1_Change() {
    ceiling_.Store();
    DrawDesign();
}

void frmHighlights::txtLength1_Change() {
    const std::string tenths = NumberFieldText(thickness_.Store() * 10.0f);
    if (txtLength1->ChangedByProgram()) {
        txtLength10->SetText(tenths);
    } else {
        // The tenths follow what is typed, so that the spinner steps from
        // it, without writing into the box being typed in.
        const bool was = following_;
        following_ = true;
        txtLength10->SetText(tenths);
        following_ = was;
    }
    DrawDesign();
}

void frmHighlights::txtLength10_Change() {
    if (following_) return;
    const float thickness = static_cast<float>(ReadPlainDecimal(txtLength10->Text()) * 0.1);
    txtLength1->SetText(NumberFieldText(thickness));
}

void frmHighlights::cmdGetColor_Click() {
    std::int32_t& colour = Band().HighlightColor;
    const ColourAnswer answer = app_.dialogs().ChooseColour({"Get Highlight color", colour, true});
    if (answer.cancelled) return;
    colour = answer.colour;
    ColourButtons();
    DrawDesign();
}

}  // namespace tavix
