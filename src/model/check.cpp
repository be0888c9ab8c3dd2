#include "model/check.h"

#include <algorithm>
#include <string>

namespace tavix {

namespace {

// Replaces a value with a fixed one when a condition holds. The repairs are
// fixed replacements, not clamps: 0 or below may become a value well above 0.
template <typename T, typename Condition>
void RepairIf(T& field, Condition condition, T replacement) {
    if (condition(field)) field = replacement;
}

bool AtOrBelowZero(float v) {
    return v <= 0;
}

void CheckPlateAndStyle(Design& design, AppState& app) {
    PlateSpec& plate = design.plate;
    FaceStyle& style = design.style;
    GraphicSpec& graphic = design.graphic;

    RepairIf(
        plate.ActualVirtualOffset, [](float v) { return v >= 1000000.0f; }, 1000000.0f);
    RepairIf(
        style.ArcWidth, [](float v) { return v < 0.5f; }, 0.5f);
    RepairIf(
        plate.BottomToBearing, [](float v) { return v < -100000.0f; }, -100000.0f);
    RepairIf(
        plate.BottomToBearing, [](float v) { return v > 100000.0f; }, 100000.0f);
    if (style.DrawArcs.empty()) style.DrawArcs = kYes;
    // Older files named the label font by number.
    if (style.FontStyle == "0" || style.FontStyle == "1" || style.FontStyle == "2")
        style.FontStyle = "Arial";
    RepairIf(plate.PlateHeight, AtOrBelowZero, 50.0f);
    RepairIf(
        style.LabelSpacing, [](float v) { return v < -200.0f; }, -200.0f);
    RepairIf(
        style.MajorTicmarkLength, [](float v) { return v < -20.0f; }, -20.0f);
    RepairIf(
        style.MajorTicmarkLength, [](float v) { return v > 20.0f; }, 20.0f);
    RepairIf(style.MajorTicmarkWidth, AtOrBelowZero, 1.0f);
    RepairIf(
        style.MinorTicmarkLength, [](float v) { return v < -20.0f; }, -20.0f);
    RepairIf(
        style.MinorTicmarkLength, [](float v) { return v > 20.0f; }, 20.0f);
    RepairIf(style.MinorTicmarkWidth, AtOrBelowZero, 1.0f);
    RepairIf(plate.HoleSeparation, AtOrBelowZero, 40.0f);
    RepairIf(
        plate.HoleSeparation, [](float v) { return v > 180.0f; }, 180.0f);
    if (design.NumberOfScales <= 0) design.NumberOfScales = 1;
    RepairIf(plate.PlateWidth, AtOrBelowZero, 50.0f);
    RepairIf(
        plate.PlateWidth, [](float v) { return v > 250.0f; }, 250.0f);
    RepairIf(plate.PointerDeflection, AtOrBelowZero, 90.0f);
    if (style.PrintText.empty()) style.PrintText = kYes;
    if (style.LabelRotation.empty()) style.LabelRotation = "H";
    if (app.WorkingScale <= 0) app.WorkingScale = 1;
    RepairIf(style.FontSize, AtOrBelowZero, 4.0f);
    RepairIf(
        graphic.GraphicWidth, [](float v) { return v < 2.0f; }, 2.0f);
    RepairIf(
        graphic.GraphicWidth, [](float v) { return v > 180.0f; }, 180.0f);
    RepairIf(
        graphic.GraphicHeight, [](float v) { return v < 2.0f; }, 2.0f);
    RepairIf(
        graphic.GraphicHeight, [](float v) { return v > 180.0f; }, 180.0f);
    RepairIf(
        graphic.LeftToGraphic, [](float v) { return v < 0.0f; }, 0.0f);
    // The picture's top edge may not lie lower than its height above the
    // plate bottom; the height is the one just repaired.
    if (graphic.BottomToGraphic < graphic.GraphicHeight)
        graphic.BottomToGraphic = graphic.GraphicHeight;
}

void CheckScale(ScaleSpec& scale, int s) {
    RepairIf(
        scale.BottomToScaleCeiling, [](float v) { return v == 0.0f; }, 20.0f);
    RepairIf(
        scale.BottomToScaleCeiling, [](float v) { return v <= -200.0f; }, -200.0f);
    RepairIf(
        scale.BottomToScaleTitle, [](float v) { return v == 0.0f; }, 8.0f);
    RepairIf(
        scale.BottomToScaleTitle, [](float v) { return v <= -200.0f; }, -200.0f);
    if (scale.LinearityExponent <= 0.0f) {
        scale.LinearityExponent = 1.0f;
    } else if (scale.LinearityExponent < 0.1f) {
        scale.LinearityExponent = 0.1f;
    }
    RepairIf(scale.DeflectionStop, AtOrBelowZero, 1.0f);
    RepairIf(
        scale.DeflectionStop, [](float v) { return v > kHighestDeflectionStop; },
        kHighestDeflectionStop);
    RepairIf(
        scale.DeflectionStop, [](float v) { return v < kLowestDeflectionStop; },
        kLowestDeflectionStop);
    // The start last: it may not pass the end just repaired.
    scale.DeflectionStart = HeldDeflectionStart(scale.DeflectionStart, scale.DeflectionStop);
    if (scale.MajorTicmarksEvery <= 0) scale.MajorTicmarksEvery = 5;
    if (scale.LabelsEvery <= 0) scale.LabelsEvery = 5;
    // Tabulated scales get these too; their own last row index stays.
    if (scale.NumberOfTicmarks <= 0) scale.NumberOfTicmarks = 20;
    if (scale.NumberOfTicmarks > kLastRow) scale.NumberOfTicmarks = kLastRow;
    // A colour of 0 would lose the sign that marks a tabulated scale.
    if (scale.ScaleColor == 0) scale.ScaleColor = 1;
    RepairIf(
        scale.ScaleLength, [](float v) { return v == 0.0f; }, 20.0f);
    if (scale.ScaleTitle.empty()) scale.ScaleTitle = "Default " + std::to_string(s);
}

}  // namespace

float HeldDeflectionStart(float start, float stop) {
    if (start < kLowestDeflectionStart) start = kLowestDeflectionStart;
    if (start > kHighestDeflectionStart) start = kHighestDeflectionStart;
    if (start > stop) start = stop * 0.99f;
    return start;
}

float HeldMirrorThickness(float thickness) {
    if (thickness < kThinnestMirror) thickness = kThinnestMirror;
    if (thickness > kThickestMirror) thickness = kThickestMirror;
    return thickness;
}

MirrorCeilingRange MirrorCeilingLimits(const PlateSpec& plate) {
    const float top = plate.PlateHeight;
    return {std::min(plate.BottomToBearing, top), top};
}

float HeldMirrorCeiling(float ceiling, const PlateSpec& plate) {
    const MirrorCeilingRange range = MirrorCeilingLimits(plate);
    if (ceiling < range.lowest) ceiling = range.lowest;
    if (ceiling > range.highest) ceiling = range.highest;
    return ceiling;
}

void CheckDesign(Design& design, AppState& app) {
    CheckPlateAndStyle(design, app);
    // All ten scales, whatever the number in use: a scale added later on the
    // scale screen starts from repaired values.
    for (int s = 1; s <= kUsedScales; ++s) CheckScale(design.scales[s], s);
}

}  // namespace tavix
