#include "wizard/core/wizard_completion.h"

#include <algorithm>
#include <cmath>

#include "model/numbers.h"

namespace tavix {
namespace {

// v held to [low, high]; a bound the range excludes holds to the nearest
// whole number inside it.
float Held(float v, const WizardBound& lowBound, float low, const WizardBound& highBound,
           float high) {
    const float lowest = lowBound.inclusive ? low : std::floor(low) + 1;
    const float highest = highBound.inclusive ? high : std::ceil(high) - 1;
    if (v < lowest) v = lowest;
    if (v > highest) v = highest;
    return v;
}

// Every value re-read from a box, held to its row's range, in row order so
// that the rows whose range depends on an earlier row see its held value.
void HoldToRowRanges(Design& design) {
    ScaleSpec& scale = design.scales[1];
    for (const WizardRow& row : WizardRows()) {
        const float low = WizardBoundValue(row.low, design);
        const float high = WizardBoundValue(row.high, design);
        switch (row.target) {
            case WizardTarget::kFloat: {
                float& value = row.value(design);
                value = Held(value, row.low, low, row.high, high);
                break;
            }
            // The whole-number rows test the entry before rounding it, so
            // they store up to the excluded upper bound itself (100.6 is
            // accepted and stored as 101).
            case WizardTarget::kTicmarks:
                scale.NumberOfTicmarks = static_cast<std::int16_t>(
                    std::clamp<int>(scale.NumberOfTicmarks, 1, static_cast<int>(high)));
                break;
            case WizardTarget::kMajorEvery:
                scale.MajorTicmarksEvery = static_cast<std::int16_t>(
                    std::clamp<int>(scale.MajorTicmarksEvery, 1, static_cast<int>(high)));
                break;
        }
    }
}

}  // namespace

void ApplyWizardDefaults(Design& design, const WizardBoxTexts& boxes) {
    PlateSpec& plate = design.plate;
    FaceStyle& style = design.style;
    ScaleSpec& scale = design.scales[1];

    // 1. The boxes, each straight into its design variable.
    for (const WizardRow& row : WizardRows()) {
        std::string text = boxes[row.number - 1];
        switch (row.target) {
            case WizardTarget::kFloat:
                ParseNumber(text, row.value(design));
                break;
            case WizardTarget::kTicmarks:
                ParseNumber(text, scale.NumberOfTicmarks);
                break;
            case WizardTarget::kMajorEvery:
                ParseNumber(text, scale.MajorTicmarksEvery);
                break;
        }
    }

    // 2. Defaults and the fixed look. "is 0" tests for exactly zero, so a
    // negative value stays; "0 or less" replaces negatives too.
    if (style.ArcWidth <= 0) style.ArcWidth = 1;                             // 1
    if (design.AspectRatio == 0) design.AspectRatio = 0.75f;                 // 2
    if (plate.BottomToBearing == 0) plate.BottomToBearing = 5;               // 3
    if (scale.BottomToScaleCeiling == 0) scale.BottomToScaleCeiling = 35;    // 4
    if (plate.BottomToMountingHoles == 0) plate.BottomToMountingHoles = 10;  // 5
    if (scale.BottomToScaleTitle == 0) scale.BottomToScaleTitle = 25;        // 6
    style.DrawArcs = kYes;                                                   // 7
    if (scale.MajorTicmarksEvery == 0) scale.MajorTicmarksEvery = 5;         // 8
    if (style.LabelSpacing == 0) style.LabelSpacing = 6;                     // 9
    if (style.MajorTicmarkLength == 0) style.MajorTicmarkLength = 3;         // 10
    if (style.MajorTicmarkWidth == 0) style.MajorTicmarkWidth = 4;           // 11
    if (style.MinorTicmarkLength == 0) style.MinorTicmarkLength = 2;         // 12
    if (style.MinorTicmarkLength > style.MajorTicmarkLength) {
        style.MinorTicmarkLength = style.MajorTicmarkLength;
    }
    if (style.MinorTicmarkWidth == 0) style.MinorTicmarkWidth = 2;  // 13
    if (style.MinorTicmarkWidth > style.MajorTicmarkWidth) {
        style.MinorTicmarkWidth = style.MajorTicmarkWidth;
    }
    if (plate.HoleSeparation == 0) plate.HoleSeparation = 20;          // 14
    if (scale.NumberOfTicmarks <= 0) scale.NumberOfTicmarks = 50;      // 15
    if (design.NumberOfScales <= 0) design.NumberOfScales = 1;         // 16
    plate.PlateBackground = kWhite;                                    // 17
    if (plate.PlateHeight <= 0) plate.PlateHeight = 50;                // 18
    plate.PlateStyle = 0;                                              // 19
    if (plate.PlateWidth <= 0) plate.PlateWidth = 75;                  // 20
    if (plate.PointerDeflection < 0.1f) plate.PointerDeflection = 90;  // 21
    style.PrintText = kYes;                                            // 22
    style.LabelRotation = "H";                                         // 23
    // 24, the scale's length, follows the held number of ticmarks below.
    scale.ScaleTitle = "Wizard Title";            // 25
    if (style.FontSize <= 0) style.FontSize = 8;  // 26

    // 3. The ranges the rows accept: an overtyped box can hold anything.
    HoldToRowRanges(design);

    // 4. The scale runs from its left end one unit per ticmark; its labels
    // need a spacing of at least one ticmark.
    scale.ScaleLength = scale.NumberOfTicmarks;  // 24
    if (scale.LabelsEvery <= 0) scale.LabelsEvery = scale.MajorTicmarksEvery;
}

}  // namespace tavix
