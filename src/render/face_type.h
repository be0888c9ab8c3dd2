// Type on a face as it prints: where a scale's title starts, the size the
// screens measure labels in, and a rotated label's place and size in plate
// millimetres. The screens and the true-size printout both take them from
// here, so that the preview shows titles and labels where, and as large as,
// they print.
#pragma once

#include <cstdint>

#include "render/printer_page.h"
#include "render/renderer.h"

namespace tavix {

// A title stands on the plate's centre line, started left of it by this
// share of its printed width: on paper a title starts 0.018 PrintScaleX
// times its width in page units left of the centre, which is 0.509 of its
// width in millimetres whatever the calibration.
inline constexpr double kTitleCentringShare = 0.009 * kPageUnitsPerMm;

// Where the title of scale `scale` starts, in millimetres right of the
// plate's centre line (negative: left of it), from its printed width in
// millimetres. On a Quadrant plate (plateStyle 1) the titles of scales 1 to 4
// start at fixed places instead: 0.4, 0.2, 0.2 and 0.1 plate widths left of
// the centre line.
double TitleStartMm(int scale, double printedWidthMm, double plateWidth, int plateStyle);

// The size, in points of a screen, that the screens measure a scale's labels
// in, and from which the rotated labels' shifts are worked out:
// z 0.0285 RelativeFontSize FS sh.
double LabelMeasurePoints(double z, double relativeSize, double fontSize,
                          double screenHeightFactor);

// Millimetres per dot of the printer page's label fonts (1/600 inch).
inline constexpr double kMmPerLabelDot = 25.4 / kPenDotsPerInch;

// A rotated label as the preview shows it, in plate millimetres: its
// corner's offset from its anchor (right and down), the cell height and the
// average character width of its font, and its escapement (tenths of a
// degree, counter-clockwise).
struct RotatedLabelMm {
    double right = 0;
    double down = 0;
    double cellHeight = 0;
    double charWidth = 0;
    std::int32_t escapement = 0;
};

// The preview's rotated label (ReferenceLabelRule) of the input: `in` as the
// preview gives it (its drawing scale z, FS, the relative size, the angles
// and the text measured at LabelMeasurePoints in layout units); the anchor,
// the aspect ratio and the screen factors are not read (a millimetre is
// the same across and down on paper).
RotatedLabelMm PreviewRotatedLabelMm(LabelRuleInput in);

}  // namespace tavix
