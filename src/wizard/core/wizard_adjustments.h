// The second wizard screen's eleven adjustments: one table row per value
// label and spinner, the opening that prepares the design for the live
// drawing, and the rule that each spinner click applies. Plain C++: the
// screen shows the rows, wires each spinner's change to AdjustWizardValue and
// redraws with DrawPlateAndFirstScale when told to.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/design.h"

namespace tavix {

inline constexpr int kWizardAdjustments = 11;

struct WizardAdjustment {
    std::string_view spinner;       // "UpDown2"
    std::string_view valueLabel;    // "lblTitle": shows the value, the spinner's buddy
    std::string_view captionLabel;  // "lblBottomToTitle"
    std::string_view caption;       // "Bottom to title, mm: "
    std::string_view tooltip;       // the spinner's tool tip
    std::string_view variable;      // the design variable, as named in the design
    int spinnerMin = 0;
    int spinnerMax = 0;
    bool whole = false;  // a whole number (the major and label spacing)
};

// The rows top to bottom (row r at y 2300 + 400 r): title height, ceiling,
// offset, label spacing, font size, major and minor tic length, major and
// minor tic width, major tics every, labels every.
const std::array<WizardAdjustment, kWizardAdjustments>& WizardAdjustments();

// The value of row r as its label shows it: the short decimal form.
std::string WizardAdjustmentText(const Design& design, int row);

struct WizardAdjustmentOpening {
    std::array<std::string, kWizardAdjustments> labels;  // the value labels' captions
    std::int32_t foreColor = 0;  // the surface's foreground colour before the first drawing
};

// The second screen's opening, before its first drawing: a font size of 0 or
// less (or not finite) becomes 8, WorkingScale 1, the linearity exponent and
// relative font size of scale 1 become 1 and the plate style Standard. Returns
// the value labels' captions (of the values as the design now holds them) and
// the foreground colour (scale 1's colour without its sign).
WizardAdjustmentOpening OpenWizardAdjustments(Design& design, ViewState& view, AppState& app);

struct WizardAdjustmentResult {
    // The value label's caption was rewritten (the value was held to a
    // limit of the rule): show labelText.
    bool labelRewritten = false;
    std::string labelText;
    // Redraw the face (DrawPlateAndFirstScale): the rule accepted the value,
    // or the value the design holds changed.
    bool redraw = false;
};

// A spinner change of row r (0..10) whose value label now shows `caption`:
// the caption is read into the row's design variable with ParseNumber (the
// whole-number rows rounded half to even), then the row's rule holds it:
//  - title height: -10 to plate height + 10 (held at -10 from -10 down);
//  - ceiling: above bearing + 1 (held at bearing + 1 from there down) to
//    1.5 x plate height;
//  - offset: 0 and more; label spacing: -50 to 50; font size: 2 to 20;
//  - tic lengths: any value;
//  - major tic width: the minor width (at least 1) to 20; minor tic width:
//    1 to the major width (at most 20);
//  - major tics every, labels every: 2 to the number of ticmarks of scale 1.
// A value beyond a limit is held at it and the label rewritten; the face is
// redrawn whenever the design's value changed, so it always shows what the
// design holds. A row number outside 0..10 does nothing.
WizardAdjustmentResult AdjustWizardValue(Design& design, int row, std::string caption);

}  // namespace tavix
