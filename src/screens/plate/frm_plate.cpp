/*
 * The plate design screen: it builds one caption, entry box, spinner and "H" button per row of
 * kFields, plus option frames for the number of scales, label rotation, style, labels and arcs,
 * and a column of side buttons. Typing, spinning or writing a box runs Field_Change, which stores
 * the held-in-range value through the field's LimitedEntry into the design and redraws the sample
 * with that field's marker. Form_Load decides the warning tints on the raw values, runs
 * CheckDesign, writes every box in kOpeningOrder so each store and redraw runs, then selects the
 * options. The app-wide IllustrationTopic set by ShowTopic is what DrawScreen passes to the
 * sample, so the last topic shown stays on screen until the next ShowTopic.
 */
#include "screens/plate/frm_plate.h"

#include <cstddef>
#include <limits>
#include <string>

#include "model/check.h"
#include "model/design.h"
#include "model/numbers.h"
#include "platform/dialogs.h"
#include "platform/screen_palette.h"
#include "render/surface.h"
#include "screens/plate/core/sample_plate.h"
#include "screens/plate/frm_rotate_illustration.h"
#include "screens/plate/frm_style_help.h"
#include "shell/app.h"
#include "shell/drawing_view.h"
#include "shell/screen_targets.h"

namespace tavix {

namespace {

// The same colour the sample erases its illustration area with, so that area blends into the rest
// of the screen.
constexpr std::int32_t kBackground = kPlateScreenBackground;  // &HFFFFF0

// The screen's own font size: the display height in twips times 0.0008, the
// size the sample's title and labels are written in.
constexpr float kScreenFontFactor = 0.0008f;
// With the reference display's 9000 twips this is 9000 x 0.0008 = 7.2 points.
constexpr float kScreenFontPoints = kReferenceScreenTwips * kScreenFontFactor;

// The lowest finite float, used as the offset box's lower limit, so that box is in effect bounded
// only from above.
constexpr float kNoLowerBound = -std::numeric_limits<float>::max();

// One entry box: where it stands, what it edits, its limits, its sample
// topic and its spinner.
struct FieldSpec {
    // Control names and caption text; the constructor creates the controls under these names.
    const char* label;
    const char* caption;
    const char* box;
    const char* spinner;
    const char* help;
    const char* tip;
    // Returns a reference into the design, so one table row both reads the value at opening and is
    // written by the box's LimitedEntry.
    float& (*value)(Design&);
    // The limits the stored value is held within; independent of the spinner's range.
    float low;
    float high;
    // The illustration topic that ShowTopic gets when the box changes or its "H" button is
    // clicked.
    int topic;
    // Spinner range and start value, which can differ from low and high: bottom-to-mounting
    // accepts -11000..11000 while its spinner spans only -1000..150.
    int spinLow;
    int spinHigh;
    int spinStart;
};

// clang-format off
const FieldSpec kFields[kPlateFieldCount] = {
    {"lblPlateWidth", "Plate width, mm", "txtPlateWidth", "UpDownPlateWidth", "cmdPlateWidth",
     "Illustrate plate width",
     [](Design& d) -> float& { return d.plate.PlateWidth; }, 20, 250, 1, 20, 180, 20},
    {"lblPlateHeight", "Plate height, mm", "txtPlateHeight", "UpDownPlateHeight", "cmdPlateHeight",
     "Illustrate plate height",
     [](Design& d) -> float& { return d.plate.PlateHeight; }, 10, 180, 2, 10, 180, 10},
    {"lblBottomToBearing", "Bottom to bearing, mm", "txtBottomToBearing", "UpDownBottomToBearing",
     "cmdBottomToBearing", "Illustrate bottom-to-bearing",
     [](Design& d) -> float& { return d.plate.BottomToBearing; }, -100000, 100000, 3,
     -100000, 100000, 0},
    {"lblBottomToHoles", "Bottom to mounting, mm", "txtBottomToHoles", "UpDownBottomToHoles",
     "cmdBottomToHoles", "Illustrate bottom-to-mounting-holes",
     [](Design& d) -> float& { return d.plate.BottomToMountingHoles; }, -11000, 11000, 4,
     -1000, 150, 0},
    {"lblHoleSeparation", "Hole separation, mm", "txtHoleSeparation", "UpDownHoleSeparation",
     "cmdHoleSeparation", "Illustrate mounting hole separation",
     [](Design& d) -> float& { return d.plate.HoleSeparation; }, 0.2f, 180, 5, 5, 180, 5},
    {"lblPointerDeflection", "Pointer deflection, deg ", "txtPointerDeflection",
     "UpDownPointerDeflection", "cmdPointerDeflection", "Illustrate pointer deflection",
     [](Design& d) -> float& { return d.plate.PointerDeflection; }, 0.1f, 360, 6, 1, 360, 1},
    {"lblActualVirtualOffset", "Actual/virtual offset, mm", "txtActualVirtualOffset",
     "UpDownActualVirtualOffset", "cmdActualVirtualOffset",
     "Illustrate actual bearing versus virtual bearing",
     [](Design& d) -> float& { return d.plate.ActualVirtualOffset; }, kNoLowerBound, 1000000, 7,
     0, 100000, 0},
    {"lblMinorTicLength", "Minor tic length, mm", "txtMinorTicLength", "UpDownMinorTicLength",
     "cmdMinorTicLength", "Illustrate minor tic length",
     [](Design& d) -> float& { return d.style.MinorTicmarkLength; }, -20, 20, 9, -20, 20, 1},
    {"lblMajorTicLength", "Major tic length, mm", "txtMajorTicLength", "UpDownMajorTicLength",
     "cmdMajorTicLength", "Illustrate major tic length",
     [](Design& d) -> float& { return d.style.MajorTicmarkLength; }, -20, 20, 10, -20, 20, 1},
    {"lblMinorTicWidth", "Minor tic width, x .1 mm", "txtMinorTicWidth", "UpDownMinorTicWidth",
     "cmdMinorTicWidth", "Illustrate minor tic width",
     [](Design& d) -> float& { return d.style.MinorTicmarkWidth; }, 1, 30, 11, 0, 30, 1},
    {"lblMajorTicWidth", "Major tic width, x  .1 mm", "txtMajorTicWidth", "UpDownMajorTicWidth",
     "cmdMajorTicWidth", "Illustrate major tic width",
     [](Design& d) -> float& { return d.style.MajorTicmarkWidth; }, 1, 30, 12, 0, 30, 0},
    {"lblFontSize", "Font size", "txtFontSize", "UpDownFont", "cmdFontSize",
     "Illustrate font size",
     [](Design& d) -> float& { return d.style.FontSize; }, 2, 20, 13, 2, 20, 2},
    {"lblLabelSpacing", "Label-arc spacing, mm", "txtLabelSpacing", "UpDownLabelSpacing",
     "cmdLabelSpacing", "Illustrate label-to-arc spacing",
     [](Design& d) -> float& { return d.style.LabelSpacing; }, -200, 200, 14, -200, 200, 0},
    {"lblArcWidth", "Arc thickness, x  .1 mm", "txtArcWidth", "UpDownArcWidth", "cmdArcWidth",
     "Illustrate arc-width (thicness)",
     [](Design& d) -> float& { return d.style.ArcWidth; }, 0.5f, 20, 25, 1, 20, 1},
};
// clang-format on

// The order in which the opening writes the boxes.
constexpr PlateField kOpeningOrder[kPlateFieldCount] = {
    PlateField::kActualVirtualOffset, PlateField::kArcWidth,       PlateField::kBottomToBearing,
    PlateField::kBottomToHoles,       PlateField::kFontSize,       PlateField::kHoleSeparation,
    PlateField::kMinorTicLength,      PlateField::kMajorTicLength, PlateField::kMinorTicWidth,
    PlateField::kMajorTicWidth,       PlateField::kPlateHeight,    PlateField::kPlateWidth,
    PlateField::kPointerDeflection,   PlateField::kLabelSpacing,
};

// Entry i of kFields is bound to PlateField i in the constructor, so the table must stay in
// PlateField order for this index to find the right row.
std::size_t Index(PlateField field) {
    return static_cast<std::size_t>(field);
}

// The kFields row of a field.
const FieldSpec& SpecOf(PlateField field) {
    return kFields[Index(field)];
}

}  // namespace

// Builds every control, ties each one's handler and makes the starting option selections; the
// values come in later, from Form_Load.
frmPlate::frmPlate(App& app)
    // Under the controls the screen draws its own picture: the sample plate
    // and the colour swatch.
    : DesignScreen(app,
                   {.name = "frmPlate",
                    .title = "Plate design",
                    .background = kBackground,
                    .font = ScreenFont::Sh(kScreenFontFactor, kArial),
                    .row = RowSettings{.own = RowButton::kPlate,
                                       .hidden = {RowButton::kPrint, RowButton::kWrite}},
                    // Captions and titles: bold on a transparent background.
                    .looks = {.screen = {.font = ScreenFont::Sh(kScreenFontFactor, kArial)},
                              .label = {.font = ScreenFont::Sh(kScreenFontFactor, kArial, true),
                                        .fore = kBlack,
                                        .align = Qt::AlignLeft | Qt::AlignTop},
                              .textBox = {.back = kWhite, .align = Qt::AlignCenter}}}) {
    // The view calls DrawScreen whenever it repaints; every other redraw on this screen only asks
    // for that repaint.
    Drawing().SetDrawing([this](Surface& surface) { DrawScreen(surface); });
    Restyle(cmdSave, {.font = ScreenFont::Points(12, kArial, true)});
    // Frames take the screen background and lose their border, so the option groups sit on the
    // page without a box round them.
    SetLook<Frame>({.back = kBackground, .border = false});
    // Used only by lblShowFont.
    const ScreenFont regular = ScreenFont::Sh(kScreenFontFactor, kArial);

    // The two columns of boxes: a row every 900 from y 1800; the caption on
    // top, the box 250 lower with its spinner right against it and its "H"
    // button level with it.
    TextBox** boxNames[kPlateFieldCount] = {
        &txtPlateWidth,     &txtPlateHeight,       &txtBottomToBearing,     &txtBottomToHoles,
        &txtHoleSeparation, &txtPointerDeflection, &txtActualVirtualOffset, &txtMinorTicLength,
        &txtMajorTicLength, &txtMinorTicWidth,     &txtMajorTicWidth,       &txtFontSize,
        &txtLabelSpacing,   &txtArcWidth};
    // Like boxNames, in kFields order: entry i receives the control built for row i.
    Label** labelNames[kPlateFieldCount] = {
        &lblPlateWidth,     &lblPlateHeight,       &lblBottomToBearing,     &lblBottomToHoles,
        &lblHoleSeparation, &lblPointerDeflection, &lblActualVirtualOffset, &lblMinorTicLength,
        &lblMajorTicLength, &lblMinorTicWidth,     &lblMajorTicWidth,       &lblFontSize,
        &lblLabelSpacing,   &lblArcWidth};
    UpDown** spinnerNames[kPlateFieldCount] = {
        &UpDownPlateWidth,          &UpDownPlateHeight,    &UpDownBottomToBearing,
        &UpDownBottomToHoles,       &UpDownHoleSeparation, &UpDownPointerDeflection,
        &UpDownActualVirtualOffset, &UpDownMinorTicLength, &UpDownMajorTicLength,
        &UpDownMinorTicWidth,       &UpDownMajorTicWidth,  &UpDownFont,
        &UpDownLabelSpacing,        &UpDownArcWidth};
    CommandButton** helpNames[kPlateFieldCount] = {
        &cmdPlateWidth,     &cmdPlateHeight,       &cmdBottomToBearing,     &cmdBottomToHoles,
        &cmdHoleSeparation, &cmdPointerDeflection, &cmdActualVirtualOffset, &cmdMinorTicLength,
        &cmdMajorTicLength, &cmdMinorTicWidth,     &cmdMajorTicWidth,       &cmdFontSize,
        &cmdLabelSpacing,   &cmdArcWidth};
    for (int i = 0; i < kPlateFieldCount; ++i) {
        const FieldSpec& f = kFields[i];
        const auto field = static_cast<PlateField>(i);
        // The first seven rows (plate width to actual/virtual offset) form the left column; the
        // rest start again at row 0 on the right. Example: i = 9, minor tic width, is right-column
        // row 2 at x 4600, y 1800 + 2 x 900 = 3600.
        const bool plateColumn = i < 7;
        const int row = plateColumn ? i : i - 7;
        const float x = plateColumn ? 1760.0f : 4600.0f;
        const float y = 1800.0f + 900.0f * static_cast<float>(row);
        // Only the hole separation spinner sits 10 units further right.
        const float spinnerX =
            plateColumn ? (field == PlateField::kHoleSeparation ? 2370.0f : 2360.0f) : 5200.0f;
        const float helpX = plateColumn ? 2800.0f : 5650.0f;
        // The last two help buttons of the right column stand 50 units lower than their boxes.
        const float helpDrop =
            field == PlateField::kLabelSpacing || field == PlateField::kArcWidth ? 50.0f : 0.0f;

        auto* label = Add<Label>(f.label, f.caption, {x, y, 2000, 600});
        auto* box = Add<TextBox>(f.box, "", {x, y + 250, 600, 300});
        auto* spinner = Add<UpDown>(f.spinner, "", {spinnerX, y + 250, 300, 300});
        // The spinner gets its range, step and start before it is tied to its box.
        spinner->SetRange(f.spinLow, f.spinHigh);
        spinner->SetIncrement(1);
        spinner->SetValue(f.spinStart);
        spinner->SetBuddy(box);
        auto* help = Add<CommandButton>(f.help, "H", {helpX, y + 250 + helpDrop, 300, 300},
                                        {.tip = QString::fromUtf8(f.tip)});
        *labelNames[i] = label;
        *boxNames[i] = box;
        *spinnerNames[i] = spinner;
        *helpNames[i] = help;
        // Per-field lookups, indexed by PlateField, behind Box, Spinner and HelpButton.
        boxes_[Index(field)] = box;
        // Held in the box's range; the box is never written back.
        entries_[Index(field)] =
            LimitedEntry(box, {.low = EntryLimit{f.low}, .high = EntryLimit{f.high}},
                         [this, value = f.value]() -> float& { return value(app_.design()); });
        spinners_[Index(field)] = spinner;
        helps_[Index(field)] = help;
        // Every text change, whether typed, spun or written by Form_Load or optNormal_Click, goes
        // through Field_Change and so stores and redraws.
        box->SetChangeHandler([this, field] { Field_Change(field); });
        help->SetClickHandler([this, field] { Help_Click(field); });
    }

    // Option column. Inside a frame the places count from its corner.
    Label5 = Add<Label>("Label5", "Number of scales", {7200, 1800, 1500, 200});
    // Options placed in this frame use positions counted from its corner.
    fraScales = Add<Frame>("fraScales", "", {7200, 2000, 1500, 3000});
    OptionButton** scaleNames[] = {&Option1, &Option2,  &Option3,  &Option4,  &Option5,
                                   &Option6, &Option11, &Option12, &Option13, &Option14};
    // Options 1..6 keep their number and 7..10 are named k + 4, so k = 7 becomes "Option11";
    // scaleNames holds ten pointers, so this loop needs kUsedScales to be at most ten. Each option
    // stands 300 lower than the last, k = 10 at 2700 inside the 3000-high frame.
    for (int k = 1; k <= kUsedScales; ++k) {
        const int number = k <= 6 ? k : k + 4;
        auto* option =
            Add<OptionButton>(fraScales, QStringLiteral("Option%1").arg(number), QString::number(k),
                              {100, 300.0f * static_cast<float>(k - 1), 800, 280});
        *scaleNames[k - 1] = option;
        // Indexed by the scale count itself, from 1; slot 0 stays unused.
        scaleOptions_[static_cast<std::size_t>(k)] = option;
    }

    Label3 = Add<Label>("Label3", "Label rotate", {7200, 5200, 1500, 200});
    fraRotation = Add<Frame>("fraRotation", "", {7200, 5400, 1500, 1100});
    optLabelRotationHorizontal = Add<OptionButton>(fraRotation, "optLabelRotationHorizontal",
                                                   "Horizontal", {100, 0, 1100, 280});
    optLabelRotationBearing =
        Add<OptionButton>(fraRotation, "optLabelRotationBearing", "Bearing", {100, 300, 1100, 280});
    // The rotation help opens an illustration only; it changes nothing in the design.
    cmdRotateHelp = Add<CommandButton>(fraRotation, "cmdRotateHelp", "H", {100, 650, 400, 400},
                                       {.tip = "Show the label rotation illustration"});

    Label4 = Add<Label>("Label4", "Style", {7200, 6600, 1500, 200});
    fraStyle = Add<Frame>("fraStyle", "", {7200, 6800, 1500, 1100});
    optNormal = Add<OptionButton>(fraStyle, "optNormal", "Standard", {100, 0, 1100, 280});
    optDINquad = Add<OptionButton>(fraStyle, "optDINquad", "Quadrant", {100, 300, 1100, 280});
    cmdStyleHelp = Add<CommandButton>(fraStyle, "cmdStyleHelp", "H", {100, 650, 400, 400},
                                      {.tip = "Show the plate styles"});

    // Right column.
    Label1 = Add<Label>("Label1", "Labels", {9100, 3800, 1600, 200});
    fraPrintText = Add<Frame>("fraPrintText", "", {9100, 4000, 1600, 800});
    optPrintTextYes =
        Add<OptionButton>(fraPrintText, "optPrintTextYes", "Yes", {100, 50, 700, 280});
    optPrintTextNo = Add<OptionButton>(fraPrintText, "optPrintTextNo", "No", {100, 380, 700, 280});
    Label2 = Add<Label>("Label2", "Arcs", {9100, 4800, 1600, 200});
    fraArcs = Add<Frame>("fraArcs", "", {9100, 5000, 1600, 800});
    optArcsYes = Add<OptionButton>(fraArcs, "optArcsYes", "Yes", {100, 50, 700, 280});
    optArcsNo = Add<OptionButton>(fraArcs, "optArcsNo", "No", {100, 380, 700, 280});

    // The mirror, linearity and calibration buttons open other screens through ShowTarget.
    cmdMirror = Add<CommandButton>("cmdMirror", "Show / edit mirror", {9100, 6000, 1600, 300});
    cmdLinearity =
        Add<CommandButton>("cmdLinearity", "Movement linearity", {9100, 6400, 1600, 300});
    cmdGetBackgroundColor =
        Add<CommandButton>("cmdGetBackgroundColor", "Background", {9100, 6800, 1200, 300});
    cmdCalibrate =
        Add<CommandButton>("cmdCalibrate", "Printer calibration", {9100, 7200, 1600, 300},
                           {.tip = "Go to printer calibration routine"});
    cmdGetFont = Add<CommandButton>("cmdGetFont", "Get font", {9100, 7600, 1600, 300});
    // Shows the label font's name on the plate colour; ShowFontLabel and the colour button keep it
    // current.
    lblShowFont = Add<Label>("lblShowFont", "", {9100, 8000, 1600, 300},
                             {.font = regular, .align = Qt::AlignCenter});

    // Selected at start, before the opening (and before their handlers).
    Option1->SetValue(true);
    optLabelRotationHorizontal->SetValue(true);
    optPrintTextYes->SetValue(true);
    optArcsYes->SetValue(true);

    // Each scale option passes its own count k to the shared handler.
    for (int k = 1; k <= kUsedScales; ++k) {
        ScalesOption(k)->SetClickHandler([this, k] { ScalesOption_Click(k); });
    }
    optLabelRotationHorizontal->SetClickHandler([this] { optLabelRotationHorizontal_Click(); });
    optLabelRotationBearing->SetClickHandler([this] { optLabelRotationBearing_Click(); });
    optNormal->SetClickHandler([this] { optNormal_Click(); });
    optDINquad->SetClickHandler([this] { optDINquad_Click(); });
    optPrintTextYes->SetClickHandler([this] { optPrintTextYes_Click(); });
    optPrintTextNo->SetClickHandler([this] { optPrintTextNo_Click(); });
    optArcsYes->SetClickHandler([this] { optArcsYes_Click(); });
    optArcsNo->SetClickHandler([this] { optArcsNo_Click(); });
    cmdRotateHelp->SetClickHandler([this] { cmdRotateHelp_Click(); });
    cmdStyleHelp->SetClickHandler([this] { cmdStyleHelp_Click(); });
    cmdMirror->SetClickHandler([this] { cmdMirror_Click(); });
    cmdLinearity->SetClickHandler([this] { cmdLinearity_Click(); });
    cmdGetBackgroundColor->SetClickHandler([this] { cmdGetBackgroundColor_Click(); });
    cmdCalibrate->SetClickHandler([this] { cmdCalibrate_Click(); });
    cmdGetFont->SetClickHandler([this] { cmdGetFont_Click(); });
}

frmPlate::~frmPlate() = default;

// The box, spinner and help button the constructor stored for a field.
TextBox* frmPlate::Box(PlateField field) const {
    return boxes_[Index(field)];
}

UpDown* frmPlate::Spinner(PlateField field) const {
    return spinners_[Index(field)];
}

CommandButton* frmPlate::HelpButton(PlateField field) const {
    return helps_[Index(field)];
}

// Returns nullptr outside 1..kUsedScales; Form_Load relies on this to leave an out-of-range scale
// count unselected.
OptionButton* frmPlate::ScalesOption(int k) const {
    if (k < 1 || k > kUsedScales) return nullptr;
    return scaleOptions_[static_cast<std::size_t>(k)];
}

// ---------------------------------------------------------------- drawing

void frmPlate::DrawSwatch(Surface& surface) {
    // Filled with the plate colour, then framed by a 4-wide white box and a 1-wide black one on
    // the same rectangle; line width is left at 1.
    const std::int32_t colour = app_.design().plate.PlateBackground;
    surface.FilledBox(kSwatchLeft, kSwatchTop, kSwatchRight, kSwatchBottom, colour);
    surface.SetLineWidth(4);
    surface.Box(kSwatchLeft, kSwatchTop, kSwatchRight, kSwatchBottom, kWhite);
    surface.SetLineWidth(1);
    surface.Box(kSwatchLeft, kSwatchTop, kSwatchRight, kSwatchBottom, kBlack);
}

void frmPlate::DrawScreen(Surface& surface) {
    // The whole picture is rebuilt on each repaint: swatch first, then the sample.
    surface.Clear();
    // The sample's title and labels are written in the screen's font size.
    surface.SetFontSize(kScreenFontPoints);
    surface.SetFontName("Arial");
    // The sample gets the app-wide topic, so its marker is the one ShowTopic last stored.
    DrawSwatch(surface);
    tavix::DrawSamplePlate(surface, app_.design(), SampleVariant::kPlateScreen,
                           app_.app().IllustrationTopic);
}

// Only requests a repaint; the drawing itself happens in DrawScreen.
void frmPlate::DrawSamplePlate() {
    Drawing().Redraw();
}

// Topic 0 has no marker, so ShowTopic(0) redraws the plain sample; any other topic without a
// marker does the same.
void frmPlate::ShowTopic(int topic) {
    app_.app().IllustrationTopic = static_cast<std::int16_t>(topic);
    DrawSamplePlate();
}

// The label's background follows the plate colour and its text is the trimmed FontStyle.
void frmPlate::ShowFontLabel() {
    Restyle(lblShowFont, {.back = app_.design().plate.PlateBackground});
    lblShowFont->SetText(Trimmed(app_.design().style.FontStyle));
}

// Only the box's background changes; its text and value are untouched.
void frmPlate::Tint(TextBox* box, std::int32_t colour) {
    Restyle(box, {.back = colour});
}

// Quadrant style (PlateStyle 1) expects a 90-degree deflection: 120 in quadrant style tints the
// box, while any value in standard style does not. This only ever adds the tint.
void frmPlate::TintDeflectionIfDue() {
    const PlateSpec& plate = app_.design().plate;
    if (plate.PlateStyle == 1 && plate.PointerDeflection != 90) {
        Tint(txtPointerDeflection, kPlateWarningTint);
    }
}

// Same rule for the offset: quadrant style with any offset other than 0 tints the box.
void frmPlate::TintOffsetIfDue() {
    const PlateSpec& plate = app_.design().plate;
    if (plate.PlateStyle == 1 && plate.ActualVirtualOffset != 0) {
        Tint(txtActualVirtualOffset, kPlateWarningTint);
    }
}

// ---------------------------------------------------------------- opening

void frmPlate::Form_Load() {
    // Runs each time the screen opens on the current design; the order of its steps matters, as
    // the comments below show.
    Design& design = app_.design();
    CaptionFromPath();
    ShowFontLabel();

    // The warning tints are decided on the values as they come, before the
    // check repairs them.
    const PlateSpec& plate = design.plate;
    // Both boxes are set either way, so a tint left from an earlier opening is cleared when no
    // longer due.
    Tint(txtPointerDeflection, plate.PlateStyle == 1 && plate.PointerDeflection != 90
                                   ? kPlateWarningTint
                                   : kPlateBoxWhite);
    Tint(txtActualVirtualOffset, plate.PlateStyle == 1 && plate.ActualVirtualOffset != 0
                                     ? kPlateWarningTint
                                     : kPlateBoxWhite);
    // Repairs the design before the boxes show it, so the boxes show repaired values while the
    // tints reflect the original ones.
    CheckDesign(design, app_.app());

    // Each write runs the box's handler: parsed back, held in range, stored.
    for (const PlateField field : kOpeningOrder) {
        // Each write also runs ShowTopic with that field's topic; the ShowTopic(0) at the end
        // removes the last of those markers.
        Box(field)->SetText(NumberFieldText(SpecOf(field).value(design)));
    }

    FaceStyle& style = design.style;
    // An empty switch becomes yes; any value other than yes selects No without changing the
    // design.
    if (style.DrawArcs.empty()) style.DrawArcs = kYes;
    if (style.DrawArcs == kYes) {
        optArcsYes->SetValue(true);
    } else {
        optArcsNo->SetValue(true);
    }

    // Empty becomes "H"; a value other than "H" or "B" selects neither option here and leaves the
    // design as it is.
    if (style.LabelRotation.empty()) style.LabelRotation = "H";
    if (style.LabelRotation == "H") {
        optLabelRotationHorizontal->SetValue(true);
    } else if (style.LabelRotation == "B") {
        optLabelRotationBearing->SetValue(true);
    }

    // A style other than 0 or 1 selects neither option.
    if (design.plate.PlateStyle == 0) {
        optNormal->SetValue(true);
    } else if (design.plate.PlateStyle == 1) {
        optDINquad->SetValue(true);
    }

    // Unlike the arcs switch, a value other than yes or no selects neither option.
    if (style.PrintText.empty()) style.PrintText = kYes;
    if (style.PrintText == kYes) {
        optPrintTextYes->SetValue(true);
    } else if (style.PrintText == kNo) {
        optPrintTextNo->SetValue(true);
    }

    // A zero count is stored as 1 before its option is picked.
    if (design.NumberOfScales == 0) design.NumberOfScales = 1;
    if (OptionButton* option = ScalesOption(design.NumberOfScales)) {
        option->SetValue(true);
        // Also when the option was selected already and ran nothing: the
        // scale screen opens on the last scale.
        app_.app().CurrentScale = design.NumberOfScales;
    }

    // Leaves the plain sample, with no dimension marker.
    ShowTopic(0);
}

// ---------------------------------------------------------------- boxes

void frmPlate::Field_Change(PlateField field) {
    // The value is stored first, so the tint checks and the redraw below see the new value.
    entries_[Index(field)].Store();
    if (field == PlateField::kActualVirtualOffset) TintOffsetIfDue();
    if (field == PlateField::kPointerDeflection) TintDeflectionIfDue();
    // Redraws with this field's marker, also while Form_Load is writing the boxes.
    ShowTopic(SpecOf(field).topic);
}

// Shows the marker only; nothing is read or stored.
void frmPlate::Help_Click(PlateField field) {
    ShowTopic(SpecOf(field).topic);
}

// ---------------------------------------------------------------- options

void frmPlate::optArcsYes_Click() {
    // The arcs switch is one of the few design values the sample draws with, so the picture is
    // redrawn; the same holds for the labels switch below.
    app_.design().style.DrawArcs = kYes;
    ShowTopic(0);
}

void frmPlate::optArcsNo_Click() {
    app_.design().style.DrawArcs = kNo;
    ShowTopic(0);
}

void frmPlate::optPrintTextYes_Click() {
    app_.design().style.PrintText = kYes;
    ShowTopic(0);
}

void frmPlate::optPrintTextNo_Click() {
    app_.design().style.PrintText = kNo;
    ShowTopic(0);
}

// The sample does not use the rotation, so neither rotation option redraws.
void frmPlate::optLabelRotationHorizontal_Click() {
    app_.design().style.LabelRotation = "H";
}

void frmPlate::optLabelRotationBearing_Click() {
    app_.design().style.LabelRotation = "B";
}

// Rewriting the two boxes runs their Field_Change, storing and redrawing with topics 3 and then 6;
// the tints are then cleared, since warnings apply only to quadrant style.
void frmPlate::optNormal_Click() {
    Design& design = app_.design();
    design.plate.PlateStyle = 0;
    // The boxes show the stored values now: a clamped one as clamped.
    txtBottomToBearing->SetText(NumberFieldText(design.plate.BottomToBearing));
    txtPointerDeflection->SetText(NumberFieldText(design.plate.PointerDeflection));
    Tint(txtPointerDeflection, kPlateBoxWhite);
    Tint(txtActualVirtualOffset, kPlateBoxWhite);
}

// Only adds tints that are due; it removes none.
void frmPlate::optDINquad_Click() {
    app_.design().plate.PlateStyle = 1;
    TintDeflectionIfDue();
    TintOffsetIfDue();
}

// Both counts follow the choice, so the scale screen opens on the last scale.
void frmPlate::ScalesOption_Click(int k) {
    app_.design().NumberOfScales = static_cast<std::int16_t>(k);
    app_.app().CurrentScale = static_cast<std::int16_t>(k);
}

// ---------------------------------------------------------------- side buttons

void frmPlate::cmdGetFont_Click() {
    // The dialog opens on the current font name.
    FaceStyle& style = app_.design().style;
    const FontAnswer answer = app_.dialogs().ChooseFont({"Get font", style.FontStyle});
    // Cancel keeps the font as it is.
    if (answer.cancelled) return;
    style.FontStyle = Trimmed(answer.name);
    // A name that is empty after trimming falls back to Arial, with a message.
    if (style.FontStyle.empty()) {
        style.FontStyle = "Arial";
        app_.dialogs().Message("No font was selected; Arial is being used");
    }
    // The font name is drawn into the sample's labels, so the label and the picture are both
    // refreshed.
    ShowFontLabel();
    ShowTopic(0);
}

void frmPlate::cmdGetBackgroundColor_Click() {
    std::int32_t& background = app_.design().plate.PlateBackground;
    // The dialog opens on the plate's colour; Cancel keeps it.
    const ColourAnswer answer =
        app_.dialogs().ChooseColour({"Get plate background color", background, true});
    if (answer.cancelled) return;
    // A chosen colour of 0 is stored as 1; any other is stored as chosen.
    background = answer.colour == 0 ? 1 : answer.colour;
    // The font label's background follows at once; the swatch and sample pick up the new colour
    // through the redraw.
    Restyle(lblShowFont, {.back = background});
    ShowTopic(0);
}

void frmPlate::cmdMirror_Click() {
    // Nothing here is refreshed or redrawn when it returns.
    ShowTarget(app_, ScreenTarget::kMirrorSetup, this, [] {});
}

// No continuation is passed, unlike the mirror button.
void frmPlate::cmdCalibrate_Click() {
    ShowTarget(app_, ScreenTarget::kCalibrate, this);
}

void frmPlate::cmdLinearity_Click() {
    ShowTarget(app_, ScreenTarget::kCorrectionEntry, this);
}

// Opens the label-rotation illustration modally; nothing runs when it closes.
void frmPlate::cmdRotateHelp_Click() {
    app_.ShowModal<frmRotateIllustration>(this, [] {});
}

// Opens the plate style help modally; nothing is refreshed after it.
void frmPlate::cmdStyleHelp_Click() {
    app_.ShowModal<frmStyleHelp>(this, [] {});
}

}  // namespace tavix
