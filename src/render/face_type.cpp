#include "render/face_type.h"

namespace tavix {

double TitleStartMm(int scale, double printedWidthMm, double plateWidth, int plateStyle) {
    if (plateStyle == 1) {
        // Quadrant plates start the first titles left of the centre line.
        if (scale == 1) return -0.4 * plateWidth;
        if (scale == 2 || scale == 3) return -0.2 * plateWidth;
        if (scale == 4) return -0.1 * plateWidth;
    }
    return -kTitleCentringShare * printedWidthMm;
}

double LabelMeasurePoints(double z, double relativeSize, double fontSize,
                          double screenHeightFactor) {
    return z * 0.0285 * relativeSize * fontSize * screenHeightFactor;
}

RotatedLabelMm PreviewRotatedLabelMm(LabelRuleInput in) {
    // A plate of no size has no labels to place.
    if (!(in.z > 0)) return {};
    in.anchorX = 0;
    in.anchorY = 0;
    in.aspect = 1;
    in.screenWidthFactor = 1;
    in.screenHeightFactor = 1;
    const LabelRuleResult placed = ReferenceLabelRule(in);
    // A millimetre spans 2z layout units; a reference pixel is 15 of them.
    const double unitsPerMm = 2.0 * static_cast<double>(in.z);
    const double pixelMm = kLayoutUnitsPerPixel / unitsPerMm;
    RotatedLabelMm label;
    label.right = placed.x / unitsPerMm;
    label.down = placed.y / unitsPerMm;
    label.cellHeight = placed.height.value_or(0) * pixelMm;
    label.charWidth = placed.width.value_or(0) * pixelMm;
    label.escapement = placed.escapement.value_or(0);
    return label;
}

}  // namespace tavix
