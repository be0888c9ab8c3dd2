/*
 * Builds the design's start-up and new-design values, a plain one-scale face, the identity
 * correction curve, the tabulated-scale mark and the text position helpers. MakePlainFace calls
 * SetStartupValues and then SetDesignDefaults, so where both set a field the new-design value
 * wins, and only then does it lay the face's measurements over both. The text helpers walk
 * positions 1 to kUsedTexts, and LoadWorkingCopy copies those positions into a working copy it has
 * just reset.
 */
#include "model/design.h"

namespace tavix {

namespace {

// Every loop to kUsedTexts indexes both the design's texts and the working copy's arrays, so this
// bound keeps those loops inside both.
static_assert(kUsedTexts <= kLastTextSlot && kUsedTexts <= kLastWorkTextSlot);

// The last position 1 to kUsedTexts whose text, as `text` gives it, is not empty.
template <typename TextAt>
int LastNonEmpty(TextAt text) {
    // Counting down makes the first non-empty text the last one in use; with texts 1 and 3 filled,
    // positions 10 to 4 are empty and 3 is returned.
    for (int k = kUsedTexts; k >= 1; --k) {
        if (!text(k).empty()) return k;
    }
    return 0;
}
}  // namespace

std::unique_ptr<ProgramState> MakePlainFace(const PlainFace& face) {
    auto state = std::make_unique<ProgramState>();
    // Start-up values go first so that fields only they set survive the new-design values, such as
    // FontStyle "Arial" and view.LabelFaceName.
    SetStartupValues(state->design, state->view);
    SetDesignDefaults(state->design);
    Design& d = state->design;
    d.plate.PlateWidth = face.width;
    d.plate.PlateHeight = face.height;
    d.plate.BottomToBearing = face.bottomToBearing;
    d.plate.BottomToMountingHoles = face.bottomToHoles;
    d.plate.HoleSeparation = face.holeSeparation;
    d.plate.ActualVirtualOffset = face.offset;
    d.plate.PointerDeflection = face.deflection;
    d.plate.PlateBackground = face.background;
    d.style.FontSize = face.fontSize;
    d.style.LabelSpacing = face.labelSpacing;
    d.style.MinorTicmarkLength = face.minorLength;
    d.style.MajorTicmarkLength = face.majorLength;
    d.style.MinorTicmarkWidth = face.minorWidth;
    d.style.MajorTicmarkWidth = face.majorWidth;
    d.style.ArcWidth = face.arcWidth;
    d.style.DrawArcs = kYes;
    d.style.PrintText = kYes;
    d.style.LabelRotation = "H";
    d.graphic.DrawGraphic = kNo;
    d.mirror.Mirror = kNo;
    d.NumberOfTexts = 0;
    d.NumberOfHighlights = 0;
    // This overrides both earlier aspect ratios (0.8, then 0.75).
    d.AspectRatio = 1;
    d.NumberOfScales = 1;
    // All ten used titles become a single blank, replacing "Default Scale", though only scale 1 is
    // counted.
    for (int s = 1; s <= kUsedScales; ++s) d.scales[s].ScaleTitle = " ";
    return state;
}

void SetIdentityCorrection(MovementCorrection& correction) {
    static constexpr float kPoints[kCorrectionPoints] = {0.0f, 0.15f, 0.3f, 0.5f,
                                                         0.7f, 0.85f, 1.0f};
    correction.NumberOfCorrectionPoints = kCorrectionPoints;
    for (int p = 0; p < kCorrectionPoints; ++p) {
        // Nominal and actual get the same value, so each point maps onto itself; for p = 2,
        // elements 5 and 6 both hold 0.3. Element 0 stays unused.
        correction.CorrectionPairs[2 * p + 1] = kPoints[p];
        correction.CorrectionPairs[2 * p + 2] = kPoints[p];
    }
    // Segment k runs from point k - 1 to point k; equal rise and run give a slope of 1. Slot 0 is
    // not set here.
    for (int k = 1; k < kCorrectionPoints; ++k) correction.CorrectionSlopes[k] = 1.0f;
}

void SetStartupValues(Design& design, ViewState& view) {
    PlateSpec& plate = design.plate;
    plate.PlateWidth = 75;
    plate.PlateHeight = 50;
    plate.BottomToBearing = 15;
    plate.BottomToMountingHoles = 15;
    plate.HoleSeparation = 40;
    plate.PointerDeflection = 90;
    plate.ActualVirtualOffset = 30;
    plate.PlateBackground = kWhite;

    FaceStyle& style = design.style;
    style.MinorTicmarkLength = 2;
    style.MinorTicmarkWidth = 1;
    style.MajorTicmarkLength = 3;
    style.MajorTicmarkWidth = 3;
    style.ArcWidth = 1;
    style.DrawArcs = kYes;
    style.LabelRotation = "H";
    style.PrintText = kYes;
    style.LabelSpacing = 5;
    style.FontSize = 6;
    style.FontStyle = "Arial";

    design.NumberOfScales = 1;
    design.NumberOfTexts = 0;
    design.NumberOfHighlights = 0;
    design.AspectRatio = 0.8f;
    design.Messages = 0;

    // Only scales 1 to 6 and texts 1 to 8 get start-up values; the other slots keep what they
    // held.
    for (int s = 1; s <= 6; ++s) {
        ScaleSpec& scale = design.scales[s];
        scale.ScaleColor = 1;
        scale.BottomToScaleTitle = 30;
        scale.BottomToScaleCeiling = 35;
        scale.RelativeFontSize = 1;
        scale.PrintTicmarksAndArcs = 0;
        scale.DeflectionStop = 1;
    }
    for (int k = 1; k <= 8; ++k) {
        TextItem& text = design.texts[k];
        text.TextString.clear();
        text.LeftToText = 10;
        text.BottomToText = 10;
        text.TextRelativeSize = 1;
        text.TextColor = 0;
    }
    // Without a curve every ticmark of the start-up design would land at full
    // deflection, and a saved start-up design would not read back.
    SetIdentityCorrection(design.correction);

    view.LabelFaceName = "Arial";
}

void SetDesignDefaults(Design& design) {
    PlateSpec& plate = design.plate;
    plate.PlateWidth = 75;
    plate.PlateHeight = 50;
    plate.BottomToBearing = 10;
    plate.BottomToMountingHoles = 15;
    plate.HoleSeparation = 50;
    plate.PointerDeflection = 99;
    plate.ActualVirtualOffset = 30;
    // The start-up values leave PlateStyle alone, so only this call resets it to 0, Standard.
    plate.PlateStyle = 0;
    plate.PlateBackground = kWhite;

    FaceStyle& style = design.style;
    style.MinorTicmarkLength = 2;
    style.MinorTicmarkWidth = 2;
    style.MajorTicmarkLength = 3;
    style.MajorTicmarkWidth = 4;
    style.ArcWidth = 1;
    style.DrawArcs = kYes;
    style.LabelRotation = "H";
    style.PrintText = kYes;
    style.LabelSpacing = 6;
    style.FontSize = 8;

    design.NumberOfScales = 1;
    design.NumberOfTexts = 0;
    design.NumberOfHighlights = 0;
    design.AspectRatio = 0.75f;
    design.Messages = 0;

    for (int s = 1; s <= kUsedScales; ++s) {
        ScaleSpec& scale = design.scales[s];
        scale.ScaleColor = 1;
        scale.ScaleTitle = "Default Scale";
        // Scales are stacked 5 mm apart: scale 1 gets title 30 and ceiling 35, scale 10 gets 75
        // and 80.
        scale.BottomToScaleTitle = static_cast<float>(5 * s + 25);
        scale.BottomToScaleCeiling = static_cast<float>(5 * s + 30);
        scale.ScaleLeftEnd = 0;
        scale.ScaleLength = 50;
        scale.NumberOfTicmarks = 50;
        scale.MajorTicmarksEvery = 5;
        scale.LabelsEvery = 10;
        scale.LinearityExponent = 1;
        scale.FullscaleMultiplier = 1;
        scale.RelativeFontSize = 1;
        scale.PrintTicmarksAndArcs = 0;
        scale.DeflectionStart = 0;
        scale.DeflectionStop = 1;
        scale.UnlabelledBottomTicmark = kYes;
        scale.TabulatedNumberOfTicmarks = 0;
        // Every row of both tables is reset, so no left-out ticmark or label from an earlier
        // design carries into the next file read.
        for (int t = 0; t <= kLastRow; ++t) {
            ComputedTic& c = design.ComputedTics[s][t];
            c.TicDeflection = 0;
            c.TicLabel.clear();
            c.TicShown = kYes;
            c.LabelShown = kYes;
            TabulatedTic& r = design.TabulatedTics[s][t];
            r.TabulatedDeflection = 0;
            r.TabulatedLabel.clear();
            r.TabulatedLabelShown = kYes;
            r.TabulatedTicShown = kYes;
            r.TabulatedMajor = kNo;
        }
    }
    // Only the deleted lists of scales 1 to 4 are cleared here, although the storage holds lists
    // up to scale 6.
    for (int s = 1; s <= 4; ++s) {
        design.deleted.DeletedTicCount[s] = 0;
        design.deleted.DeletedLabelCount[s] = 0;
        for (int e = 1; e <= kLastDeletedEntry; ++e) {
            design.deleted.DeletedTics[s][e] = 0;
            design.deleted.DeletedLabels[s][e] = 0;
        }
    }
    for (int k = 1; k <= kUsedTexts; ++k) {
        TextItem& text = design.texts[k];
        text.TextString.clear();
        text.LeftToText = 0;
        text.BottomToText = 0;
        text.TextRelativeSize = 1;
        text.TextColor = 0;
        text.TextStyle = "Arial";
    }
    GraphicSpec& graphic = design.graphic;
    graphic.DrawGraphic = kNo;
    graphic.LeftToGraphic = 10;
    graphic.BottomToGraphic = 1;
    graphic.GraphicWidth = 10;
    graphic.GraphicHeight = 10;

    for (int k = 1; k <= kUsedHighlights; ++k) {
        HighlightBand& band = design.highlights[k];
        band.HighlightStart = 0;
        // A stop of 0 marks a band as not in use, so every band starts unused.
        band.HighlightStop = 0;
        band.HighlightCeiling = 10;
        band.HighlightThickness = 0;
        band.HighlightColor = 1;
    }
    design.mirror.Mirror = kNo;
    SetIdentityCorrection(design.correction);
}

void MarkSpecialScale(ScaleSpec& scale) {
    if (scale.ScaleColor == 0) scale.ScaleColor = 1;
    // A positive colour always has a negative counterpart; a negative one
    // (the lowest included) is already marked.
    if (scale.ScaleColor > 0) scale.ScaleColor = -scale.ScaleColor;
}

void MarkSpecialScale(Design& design, int scale) {
    // The guard keeps the index inside the scales array, slots 0 to 12.
    if (!ValidScaleSlot(scale)) return;
    MarkSpecialScale(design.scales[scale]);
}

int LastTextInUse(const Design& design) {
    return LastNonEmpty([&](int k) -> const std::string& { return design.texts[k].TextString; });
}

std::int16_t CountTexts(const Design& design) {
    std::int16_t count = 0;
    // Empty entries are skipped rather than ending the count, so with texts 1 and 3 filled this
    // gives 2, while LastTextInUse gives 3.
    for (int k = 1; k <= kUsedTexts; ++k) {
        if (!design.texts[k].TextString.empty()) ++count;
    }
    return count;
}

int LastTextInUse(const TextWorkingCopy& copy) {
    return LastNonEmpty([&](int k) -> const std::string& { return copy.WorkTextString[k]; });
}

void LoadWorkingCopy(const Design& design, TextWorkingCopy& copy) {
    // Resetting first clears slot 0 and every measured width left from an earlier load.
    copy = TextWorkingCopy{};
    for (int k = 1; k <= kUsedTexts; ++k) {
        const TextItem& text = design.texts[k];
        copy.WorkTextString[k] = text.TextString;
        copy.WorkLeftToText[k] = text.LeftToText;
        copy.WorkBottomToText[k] = text.BottomToText;
        copy.WorkTextRelativeSize[k] = text.TextRelativeSize;
        copy.WorkTextColor[k] = text.TextColor;
    }
    // The count is taken from the design's texts, which match the strings just copied.
    copy.WorkTextCount = CountTexts(design);
}

}  // namespace tavix
