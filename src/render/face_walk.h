// What a drawing of the face visits, decided once for every drawing: the
// scales, the rows of each scale's table that get a ticmark (major or minor)
// or a label (and the label's text), the highlight bands in use and the
// fractions their strokes stand at, the mirror band's edges and dots, and the
// free texts. The face renderer (every screen's drawing) and the true-size
// printout both take their walk from here, so that the paper gets the marks
// the preview shows; each keeps its own units, precision, pens and handling
// of a value it cannot draw (the screens hold such values to the tables and
// go on, the printout ends in its numbered step). Plain C++: no Qt.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "model/design.h"

namespace tavix {

// ---------------------------------------------------------------------------
// Scales

// The scales a drawing's loops visit: 1 to NumberOfScales.
struct ScaleWalk {
    int last = 0;                // scales 1..last: NumberOfScales held to the storage, 0 when none
    bool beyondStorage = false;  // NumberOfScales names more scales than the tables hold
};
ScaleWalk ScalesToWalk(const Design& design);

// A scale gets its ticmarks and its arc only when its PrintTicmarksAndArcs is
// 0; its labels and title are drawn either way.
bool ScaleMarksDrawn(const ScaleSpec& scale);

// The scales' arcs are drawn when DrawArcs is "Y".
bool ArcsDrawn(const FaceStyle& style);

// The scales' labels and titles are drawn when PrintText is "Y" (the free
// texts whatever it holds).
bool ScaleTextsDrawn(const FaceStyle& style);

// The scale's RelativeFontSize, which scales its ticmark lengths, label
// spacing and fonts. A value of 0 or less (or not a number) is first
// repaired to 1 in the design, as every drawing does when it meets it.
float RepairedRelativeSize(ScaleSpec& scale);

// ---------------------------------------------------------------------------
// Rows

// The table a scale's rows come from and how far they run.
struct RowWalk {
    bool tabulated = false;  // TabulatedTics; otherwise ComputedTics
    int named = 0;           // the last row index the scale names
    int last = -1;           // rows 0..last are visited: `named` held to the table
    bool BeyondTable() const { return named > kLastRow; }
};
// Tabulated scales (a negative colour) their tabulated table, others the
// computed one; or the table asked for.
RowWalk RowsToWalk(const ScaleSpec& scale);
RowWalk RowsToWalk(const ScaleSpec& scale, bool tabulated);

// Row t (0..rows.last) of scale slot s as the ticmark steps see it.
struct TicRow {
    float position = 0;  // TabulatedDeflection or TicDeflection
    // Its flag gives it a ticmark: a tabulated row's "Y", a computed row's
    // anything but "N" (an empty flag hides a tabulated row and shows a
    // computed one).
    bool shown = false;
    // Tabulated: TabulatedMajor "Y"; computed: t a whole multiple of
    // MajorTicmarksEvery or of LabelsEvery.
    bool major = false;
    // Computed: MajorTicmarksEvery or LabelsEvery is 0, so the major test
    // divides by zero (it counts as minor here).
    bool countless = false;
};
TicRow TicRowAt(const Design& design, int s, const RowWalk& rows, int t);

// Row t (0..rows.last) of scale slot s as the label steps see it.
struct LabelRow {
    float position = 0;     // TabulatedDeflection or TicDeflection
    std::string_view text;  // the label as stored (TabulatedLabel or TicLabel)
    // Its flag gives it a label: a tabulated row's "Y", a computed row's
    // anything but "N".
    bool shown = false;
    // A tabulated row always; a computed row when t is a whole multiple of
    // LabelsEvery.
    bool labelRow = false;
    // Computed: LabelsEvery is 0, so the label test divides by zero (no row
    // is a label row here).
    bool countless = false;

    bool Labelled() const { return shown && labelRow; }
};
LabelRow LabelRowAt(const Design& design, int s, const RowWalk& rows, int t);

// Whether the ticmark of row t of rows 0..last, at table position p, stands
// clear of the scale's ends: the first and the last row always, an inner row
// only when p lies strictly between 0.001 and 0.999 (a repeated end row of a
// table then adds no second mark at the end). The printout draws only these.
bool MarkClearOfEnds(int t, int last, float position);

// A label as it is drawn: every "," a ".", blanks trimmed.
std::string CleanLabel(std::string_view text);

// A label "/" (blanks aside) marks a row that carries no label text.
bool IsSlashLabel(std::string_view text);

// ---------------------------------------------------------------------------
// Dense walks: highlight bands and the mirror band

// A band or the mirror is walked at most over this range of percent of the
// deflection (the widest any screen accepts, highlights from -100 to 200);
// beyond it nothing of the band could be on the plate, and a band of 500000
// percent would wind round the bearing thousands of times.
inline constexpr float kLowestPercent = -100.0f;
inline constexpr float kHighestPercent = 200.0f;
// A percent held to that range.
float HeldPercent(float percent);

// The counter of a dense walk: from `start` while not past `stop`, adding
// `step` on singles, as a counting loop does (so its values drift as the
// sums round); no value when start lies above stop. Never more values than
// the range holds steps and two.
template <typename Visit>
void WalkCounter(float start, float stop, float step, Visit visit) {
    if (!(start <= stop)) return;
    const long limit = static_cast<long>((stop - start) / step) + 2;
    long n = 0;
    for (float v = start; v <= stop && n < limit; v += step, ++n) visit(v);
}

// Highlight bands: entries 1..kUsedHighlights by position, those in use
// (a stop other than 0; the others draw nothing) ...
bool BandDrawn(const HighlightBand& band);
// ... whose number NumberOfHighlights holds.
int BandsInUse(const Design& design);
// A band's strokes stand every 0.0002 of the full deflection, from its start
// fraction to its stop fraction (see WalkCounter).
inline constexpr float kBandStep = 0.0002f;
template <typename Visit>
void WalkBandStrokes(float startFraction, float stopFraction, Visit visit) {
    WalkCounter(startFraction, stopFraction, kBandStep, visit);
}

// The mirror band is drawn when Mirror is "Y": two dotted edges, the outer
// one (MirrorCeiling + MirrorThickness / 2 above the plate bottom) first,
// then the inner one ...
bool MirrorDrawn(const MirrorBand& mirror);
std::array<float, 2> MirrorEdgeHeights(const MirrorBand& mirror);
// ... each with a dot every 0.1 percent of the deflection, from MirrorStart
// to MirrorStop held to the walked range. Visit gets the percent.
inline constexpr float kMirrorStepPercent = 0.1f;
template <typename Visit>
void WalkMirrorDots(const MirrorBand& mirror, Visit visit) {
    WalkCounter(HeldPercent(mirror.MirrorStart), HeldPercent(mirror.MirrorStop), kMirrorStepPercent,
                visit);
}

// ---------------------------------------------------------------------------
// Free texts

// Texts 1..the last one in use (LastTextInUse) are walked by position,
// whatever NumberOfTexts says: an empty entry draws nothing, and a text after
// it is drawn.
int LastTextWalked(const Design& design);
int LastTextWalked(const TextWorkingCopy& texts);

}  // namespace tavix
