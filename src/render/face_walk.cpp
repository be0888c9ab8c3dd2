/*
 * Gathers the per-drawing walk decisions: how many scale slots and table rows a loop visits, what
 * one row contributes as a ticmark or a label, which highlight bands count, where the mirror
 * band's edges stand, and how far the free texts run. Scales and rows are read straight from the
 * Design's tables, and the row limits come from the clamps in geometry. Only RepairedRelativeSize
 * writes back into the design. Every other function only reads, so callers may use them in any
 * order.
 */
#include "render/face_walk.h"

#include <algorithm>
#include <cmath>

#include "model/numbers.h"
#include "render/geometry.h"

namespace tavix {

ScaleWalk ScalesToWalk(const Design& design) {
    // last comes from ScalesInStorage, which clamps NumberOfScales into 0..kLastScaleSlot, so a
    // loop over 1..last never indexes past the tables; the flag keeps the unclamped overrun
    // visible.
    return {ScalesInStorage(design), design.NumberOfScales > kLastScaleSlot};
}

bool ScaleMarksDrawn(const ScaleSpec& scale) {
    return scale.PrintTicmarksAndArcs == 0;
}

bool ArcsDrawn(const FaceStyle& style) {
    return style.DrawArcs == kYes;
}

bool ScaleTextsDrawn(const FaceStyle& style) {
    return style.PrintText == kYes;
}

float RepairedRelativeSize(ScaleSpec& scale) {
    // The negated test also catches NaN, and isfinite catches +infinity. The repaired 1 is written
    // into the scale, so later reads see it too.
    if (!(scale.RelativeFontSize > 0) || !std::isfinite(scale.RelativeFontSize)) {
        scale.RelativeFontSize = 1;
    }
    return scale.RelativeFontSize;
}

RowWalk RowsToWalk(const ScaleSpec& scale) {
    return RowsToWalk(scale, scale.IsTabulated());
}

RowWalk RowsToWalk(const ScaleSpec& scale, bool tabulated) {
    RowWalk rows;
    rows.tabulated = tabulated;
    rows.named = tabulated ? scale.TabulatedNumberOfTicmarks : scale.NumberOfTicmarks;
    // A negative count gives last = -1, so a loop over 0..last visits no row.
    rows.last = LastRowInStorage(rows.named);
    return rows;
}

TicRow TicRowAt(const Design& design, int s, const RowWalk& rows, int t) {
    TicRow tic;
    if (rows.tabulated) {
        const TabulatedTic& row = design.TabulatedTics[s][t];
        tic.position = row.TabulatedDeflection;
        tic.shown = row.TabulatedTicShown == kYes;
        tic.major = row.TabulatedMajor == kYes;
    } else {
        const ScaleSpec& scale = design.scales[s];
        const ComputedTic& row = design.ComputedTics[s][t];
        tic.position = row.TicDeflection;
        // A computed row is shown unless its flag is exactly "N", while a tabulated row needs
        // exactly "Y".
        tic.shown = row.TicShown != kNo;
        tic.major = IsComputedMajorRow(scale, t);
        // major is still worked out through IsWholeMultiple, which gives false for a zero count. A
        // row can therefore be major through the other, non-zero count while countless is set.
        tic.countless = scale.MajorTicmarksEvery == 0 || scale.LabelsEvery == 0;
    }
    return tic;
}

LabelRow LabelRowAt(const Design& design, int s, const RowWalk& rows, int t) {
    LabelRow label;
    if (rows.tabulated) {
        const TabulatedTic& row = design.TabulatedTics[s][t];
        label.position = row.TabulatedDeflection;
        label.text = row.TabulatedLabel;
        label.shown = row.TabulatedLabelShown == kYes;
        label.labelRow = true;
    } else {
        const ScaleSpec& scale = design.scales[s];
        const ComputedTic& row = design.ComputedTics[s][t];
        label.position = row.TicDeflection;
        label.text = row.TicLabel;
        label.shown = row.LabelShown != kNo;
        label.labelRow = IsComputedLabelRow(scale, t);
        label.countless = scale.LabelsEvery == 0;
    }
    return label;
}

bool MarkClearOfEnds(int t, int last, float position) {
    // For example, with last = 10, a row 5 at position 1.0 is dropped, while row 10 at 1.0 and row
    // 0 at 0.0 are kept.
    return t == 0 || t == last || (position > 0.001f && position < 0.999f);
}

std::string CleanLabel(std::string_view text) {
    std::string label(text);
    // For example, "1,5 " becomes "1.5".
    std::replace(label.begin(), label.end(), ',', '.');
    return Trimmed(label);
}

bool IsSlashLabel(std::string_view text) {
    // " / " is true; "1/2", "" and "   " are false, because no non-blank character or a second one
    // is found.
    const std::size_t first = text.find_first_not_of(' ');
    return first != std::string_view::npos && text[first] == '/' &&
           text.find_first_not_of(' ', first + 1) == std::string_view::npos;
}

float HeldPercent(float percent) {
    // std::clamp passes NaN through unchanged; WalkCounter then visits nothing, since NaN fails
    // start <= stop.
    return std::clamp(percent, kLowestPercent, kHighestPercent);
}

bool BandDrawn(const HighlightBand& band) {
    return band.InUse();
}

int BandsInUse(const Design& design) {
    int count = 0;
    // Entry 0 is never counted; the bands start at index 1.
    for (int k = 1; k <= kUsedHighlights; ++k) {
        if (BandDrawn(design.highlights[k])) ++count;
    }
    return count;
}

bool MirrorDrawn(const MirrorBand& mirror) {
    return mirror.Mirror == kYes;
}

std::array<float, 2> MirrorEdgeHeights(const MirrorBand& mirror) {
    const float half = 0.5f * mirror.MirrorThickness;
    // For example, ceiling 20 and thickness 2 give the outer edge at 21 and the inner edge at 19.
    return {mirror.MirrorCeiling + half, mirror.MirrorCeiling - half};
}

int LastTextWalked(const Design& design) {
    return LastTextInUse(design);
}

int LastTextWalked(const TextWorkingCopy& texts) {
    return LastTextInUse(texts);
}

}  // namespace tavix
