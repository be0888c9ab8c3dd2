// The plate design screen: the plate's dimensions, the design-wide face
// style and the number of scales, each in a box with a spinner and an "H"
// button; the options for labels, arcs, label rotation and plate style; the
// label font and the plate colour; and the ways to the mirror, printer
// calibration and movement-correction screens and to the two picture pages.
//
// A small fixed sample plate in the top right corner (DrawSamplePlate) marks
// in red the dimension of the box being edited: every box is a limited entry
// (platform/limited_entry.h) whose change stores the value held in the box's
// range, tints the Quadrant warning boxes and redraws the sample with the
// box's topic. The box keeps what was typed, also when the entry is
// finished; the design holds the stored value.
//
// Filling the screen is editing it: the opening writes every box and selects
// the options, which runs the same handlers as the user's typing and
// clicking, so every value shown has passed its box's limits before the
// screen is shown.
#pragma once

#include <array>
#include <cstdint>

#include "model/design.h"
#include "platform/controls.h"
#include "platform/limited_entry.h"
#include "shell/design_screen.h"

namespace tavix {

class App;
class Surface;

// The fourteen entry boxes, in the order of the screen's two columns.
enum class PlateField {
    kPlateWidth,
    kPlateHeight,
    kBottomToBearing,
    kBottomToHoles,
    kHoleSeparation,
    kPointerDeflection,
    kActualVirtualOffset,
    kMinorTicLength,
    kMajorTicLength,
    kMinorTicWidth,
    kMajorTicWidth,
    kFontSize,
    kLabelSpacing,
    kArcWidth,
};
inline constexpr int kPlateFieldCount = 14;

// The background of the Quadrant warning boxes, and their usual white.
inline constexpr std::int32_t kPlateWarningTint = Rgb(255, 238, 238);
inline constexpr std::int32_t kPlateBoxWhite = kWhite;

// The colour swatch beside "Background", in layout units.
inline constexpr float kSwatchLeft = 10400;
inline constexpr float kSwatchTop = 6800;
inline constexpr float kSwatchRight = 10700;
inline constexpr float kSwatchBottom = 7085;

class frmPlate : public DesignScreen {
    Q_OBJECT
  public:
    explicit frmPlate(App& app);
    ~frmPlate() override;

    // The opening routine.
    void Form_Load() override;

    // Sets the illustration topic and draws the sample plate.
    void ShowTopic(int topic);
    // Draws the sample plate with the current topic.
    void DrawSamplePlate();

    // The change handler of a box: store the value held in range, tint,
    // topic, redraw.
    void Field_Change(PlateField field);
    // The "H" button of a box: its topic on the sample.
    void Help_Click(PlateField field);
    TextBox* Box(PlateField field) const;
    UpDown* Spinner(PlateField field) const;
    CommandButton* HelpButton(PlateField field) const;

    // Option buttons.
    void optArcsYes_Click();
    void optArcsNo_Click();
    void optPrintTextYes_Click();
    void optPrintTextNo_Click();
    void optLabelRotationHorizontal_Click();
    void optLabelRotationBearing_Click();
    void optNormal_Click();
    void optDINquad_Click();
    // The number-of-scales option showing k (1 to 10).
    void ScalesOption_Click(int k);
    OptionButton* ScalesOption(int k) const;

    // Side buttons.
    void cmdGetFont_Click();
    void cmdGetBackgroundColor_Click();
    void cmdMirror_Click();
    void cmdCalibrate_Click();
    void cmdLinearity_Click();
    void cmdRotateHelp_Click();
    void cmdStyleHelp_Click();

    // The command row: cmdOpen to cmdExit (RowButtonNames); the heading
    // lblHeading (DesignScreen).

    // Plate column.
    Label* lblPlateWidth = nullptr;
    TextBox* txtPlateWidth = nullptr;
    UpDown* UpDownPlateWidth = nullptr;
    CommandButton* cmdPlateWidth = nullptr;
    Label* lblPlateHeight = nullptr;
    TextBox* txtPlateHeight = nullptr;
    UpDown* UpDownPlateHeight = nullptr;
    CommandButton* cmdPlateHeight = nullptr;
    Label* lblBottomToBearing = nullptr;
    TextBox* txtBottomToBearing = nullptr;
    UpDown* UpDownBottomToBearing = nullptr;
    CommandButton* cmdBottomToBearing = nullptr;
    Label* lblBottomToHoles = nullptr;
    TextBox* txtBottomToHoles = nullptr;
    UpDown* UpDownBottomToHoles = nullptr;
    CommandButton* cmdBottomToHoles = nullptr;
    Label* lblHoleSeparation = nullptr;
    TextBox* txtHoleSeparation = nullptr;
    UpDown* UpDownHoleSeparation = nullptr;
    CommandButton* cmdHoleSeparation = nullptr;
    Label* lblPointerDeflection = nullptr;
    TextBox* txtPointerDeflection = nullptr;
    UpDown* UpDownPointerDeflection = nullptr;
    CommandButton* cmdPointerDeflection = nullptr;
    Label* lblActualVirtualOffset = nullptr;
    TextBox* txtActualVirtualOffset = nullptr;
    UpDown* UpDownActualVirtualOffset = nullptr;
    CommandButton* cmdActualVirtualOffset = nullptr;

    // Face-style column.
    Label* lblMinorTicLength = nullptr;
    TextBox* txtMinorTicLength = nullptr;
    UpDown* UpDownMinorTicLength = nullptr;
    CommandButton* cmdMinorTicLength = nullptr;
    Label* lblMajorTicLength = nullptr;
    TextBox* txtMajorTicLength = nullptr;
    UpDown* UpDownMajorTicLength = nullptr;
    CommandButton* cmdMajorTicLength = nullptr;
    Label* lblMinorTicWidth = nullptr;
    TextBox* txtMinorTicWidth = nullptr;
    UpDown* UpDownMinorTicWidth = nullptr;
    CommandButton* cmdMinorTicWidth = nullptr;
    Label* lblMajorTicWidth = nullptr;
    TextBox* txtMajorTicWidth = nullptr;
    UpDown* UpDownMajorTicWidth = nullptr;
    CommandButton* cmdMajorTicWidth = nullptr;
    Label* lblFontSize = nullptr;
    TextBox* txtFontSize = nullptr;
    UpDown* UpDownFont = nullptr;
    CommandButton* cmdFontSize = nullptr;
    Label* lblLabelSpacing = nullptr;
    TextBox* txtLabelSpacing = nullptr;
    UpDown* UpDownLabelSpacing = nullptr;
    CommandButton* cmdLabelSpacing = nullptr;
    Label* lblArcWidth = nullptr;
    TextBox* txtArcWidth = nullptr;
    UpDown* UpDownArcWidth = nullptr;
    CommandButton* cmdArcWidth = nullptr;

    // Option column.
    Label* Label5 = nullptr;  // "Number of scales"
    Frame* fraScales = nullptr;
    OptionButton* Option1 = nullptr;
    OptionButton* Option2 = nullptr;
    OptionButton* Option3 = nullptr;
    OptionButton* Option4 = nullptr;
    OptionButton* Option5 = nullptr;
    OptionButton* Option6 = nullptr;
    OptionButton* Option11 = nullptr;
    OptionButton* Option12 = nullptr;
    OptionButton* Option13 = nullptr;
    OptionButton* Option14 = nullptr;
    Label* Label3 = nullptr;  // "Label rotate"
    Frame* fraRotation = nullptr;
    OptionButton* optLabelRotationHorizontal = nullptr;
    OptionButton* optLabelRotationBearing = nullptr;
    CommandButton* cmdRotateHelp = nullptr;
    Label* Label4 = nullptr;  // "Style"
    Frame* fraStyle = nullptr;
    OptionButton* optNormal = nullptr;
    OptionButton* optDINquad = nullptr;
    CommandButton* cmdStyleHelp = nullptr;

    // Right column.
    Label* Label1 = nullptr;  // "Labels"
    Frame* fraPrintText = nullptr;
    OptionButton* optPrintTextYes = nullptr;
    OptionButton* optPrintTextNo = nullptr;
    Label* Label2 = nullptr;  // "Arcs"
    Frame* fraArcs = nullptr;
    OptionButton* optArcsYes = nullptr;
    OptionButton* optArcsNo = nullptr;
    CommandButton* cmdMirror = nullptr;
    CommandButton* cmdLinearity = nullptr;
    CommandButton* cmdGetBackgroundColor = nullptr;
    CommandButton* cmdCalibrate = nullptr;
    CommandButton* cmdGetFont = nullptr;
    Label* lblShowFont = nullptr;

  private:
    // The whole picture of the screen's drawing surface: the colour swatch
    // and the sample plate.
    void DrawScreen(Surface& surface);
    void DrawSwatch(Surface& surface);
    void ShowFontLabel();
    void Tint(TextBox* box, std::int32_t colour);
    // The Quadrant warning tints where due; never back to white.
    void TintDeflectionIfDue();
    void TintOffsetIfDue();

    std::array<TextBox*, kPlateFieldCount> boxes_{};
    std::array<LimitedEntry, kPlateFieldCount> entries_{};
    std::array<UpDown*, kPlateFieldCount> spinners_{};
    std::array<CommandButton*, kPlateFieldCount> helps_{};
    std::array<OptionButton*, 11> scaleOptions_{};  // 1 to 10
};

}  // namespace tavix
