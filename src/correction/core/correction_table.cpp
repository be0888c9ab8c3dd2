/*
 * Builds and draws the correction table screen. The points list gives kTableRows evenly spaced
 * currents with the deflection the correction gives each, and the segment list gives one line per
 * segment with its start and stop currents and slope. BuildCorrectionTable works out every text
 * and its position in advance, recomputing the slopes through ApplyMovementCorrection on each row.
 * DrawCorrectionTable only prints what a built table holds, so it must be given one from
 * BuildCorrectionTable and can redraw it without touching the design.
 */
#include "correction/core/correction_table.h"

#include <limits>

#include "correction/core/correction_graph.h"
#include "correction/core/correction_rules.h"
#include "render/correction.h"

namespace tavix {
namespace {

constexpr float kLeftColumnX = 3700;
constexpr float kRightColumnX = 6900;
constexpr int kLastLeftRow = 25;
constexpr float kRowsTop = 1000;
constexpr float kRowHeight = 200;
constexpr float kCurrentOffset = 600;
constexpr float kDeflectionOffset = 1200;
constexpr LayoutPoint kPointHeadings[] = {{3650, 750}, {6850, 750}};
constexpr LayoutPoint kSegmentHeading = {750, 2250};
constexpr float kSegmentsTop = 2500;
constexpr float kSegmentNumberX = 1000;
constexpr float kSegmentStartX = 1700;
constexpr float kSegmentStopX = 2200;
constexpr float kSegmentSlopeX = 2900;
constexpr float kFrameLeft = 600;
constexpr float kFrameTop = 2000;
constexpr float kFrameRight = 3500;
constexpr float kFrameBottom = 4200;

// A whole number printed by itself: a blank for its sign, the digits, a blank.
std::string PrintForm(int value) {
    // The sign slot is a blank for non-negative values: 5 gives " 5 " and -3 gives "-3 ".
    return value < 0 ? "-" + std::to_string(-value) + " " : " " + std::to_string(value) + " ";
}

// The slope of a segment as the correction function computes it; where the
// two points share their current, an infinity of the rise's sign, or NaN
// when the segment is flat as well.
float SegmentSlope(const MovementCorrection& correction, int segment) {
    const auto& e = correction.CorrectionPairs;
    // Segment s runs from point s-1 to point s.
    const float rise = e[DeflectionElement(segment)] - e[DeflectionElement(segment - 1)];
    const float run = e[CurrentElement(segment)] - e[CurrentElement(segment - 1)];
    // Equal currents give no quotient. The sign of the rise picks plus or minus infinity, and a
    // flat, zero-length segment gives NaN.
    if (run == 0) {
        if (rise > 0) return std::numeric_limits<float>::infinity();
        if (rise < 0) return -std::numeric_limits<float>::infinity();
        return std::numeric_limits<float>::quiet_NaN();
    }
    return rise / run;
}

void PrintText(Surface& surface, const TableText& text) {
    surface.SetPrintPosition(text.at.x, text.at.y);
    surface.Print(text.text);
}

}  // namespace

CorrectionTable BuildCorrectionTable(MovementCorrection& correction, char separator) {
    CorrectionTable table;
    bool failed = false;
    for (int i = 0; i < kTableRows; ++i) {
        // The current is worked out in double and rounded once, spanning 0 to 1 over the rows.
        const float current = static_cast<float>(static_cast<double>(i) / (kTableRows - 1));
        // A row the correction cannot place shows its own current as the deflection, and the table
        // gets the failure message.
        float deflection = current;
        const auto corrected =
            ApplyMovementCorrection(correction, current, CorrectionSlopes::Recompute);
        if (corrected) {
            deflection = corrected->output;
        } else {
            failed = true;
        }
        // Rows 0 to 25 fill the left column; later rows start again at the top of the right
        // column.
        const bool left = i <= kLastLeftRow;
        const float x = left ? kLeftColumnX : kRightColumnX;
        // For example, row 27 goes in the right column at y 1000 + 200 × 1 = 1200.
        const float y = kRowsTop + kRowHeight * static_cast<float>(left ? i : i - kLastLeftRow - 1);
        CorrectionTableRow& row = table.rows[static_cast<std::size_t>(i)];
        row.number = {{x, y}, PrintForm(i)};
        row.current = {{x + kCurrentOffset, y}, FormatTablePercent(100.0f * current, separator)};
        row.deflection = {{x + kDeflectionOffset, y},
                          FormatTablePercent(100.0f * deflection, separator)};
    }
    // The message is set once, however many rows failed.
    if (failed) table.message = kCorrectionTableFailure;

    const auto& e = correction.CorrectionPairs;
    for (int s = 1; s <= kTableSegments; ++s) {
        // Segment 1 is at y 2700, below the heading at 2250, inside the frame that spans y 2000 to
        // 4200.
        const float y = kSegmentsTop + kRowHeight * static_cast<float>(s);
        CorrectionTableSegment& segment = table.segments[static_cast<std::size_t>(s - 1)];
        segment.number = {{kSegmentNumberX, y}, PrintForm(s)};
        segment.start = {{kSegmentStartX, y},
                         FormatTablePercent(100.0f * e[CurrentElement(s - 1)], separator)};
        segment.stop = {{kSegmentStopX, y},
                        FormatTablePercent(100.0f * e[CurrentElement(s)], separator)};
        // The slope is not multiplied by 100. Plus infinity shows as "100.", minus infinity as
        // "0." and NaN as "--".
        segment.slope = {{kSegmentSlopeX, y},
                         FormatTablePercent(SegmentSlope(correction, s), separator)};
    }
    return table;
}

void DrawCorrectionTable(Surface& surface, const CorrectionTable& table) {
    // The font, colour and line width are set once; every text below uses them.
    surface.Clear();
    surface.SetFontName("Arial");
    surface.SetFontSize(kCorrectionTextPoints);
    surface.SetFontBold(true);
    surface.SetForeColor(kTableTextColor);
    surface.SetLineWidth(1);
    surface.Stage("frame");
    // The fill is drawn before the outline, so the frame line lies over the fill.
    surface.FilledBox(kFrameLeft, kFrameTop, kFrameRight, kFrameBottom, kSegmentFrameFill);
    surface.Box(kFrameLeft, kFrameTop, kFrameRight, kFrameBottom, kSegmentFrameLine);
    surface.Stage("points");
    // The same heading is printed over both point columns.
    for (const LayoutPoint& at : kPointHeadings) PrintText(surface, {at, kPointTableHeading});
    for (const CorrectionTableRow& row : table.rows) {
        PrintText(surface, row.number);
        PrintText(surface, row.current);
        PrintText(surface, row.deflection);
    }
    surface.Stage("segments");
    PrintText(surface, {kSegmentHeading, kSegmentTableHeading});
    for (const CorrectionTableSegment& segment : table.segments) {
        PrintText(surface, segment.number);
        PrintText(surface, segment.start);
        PrintText(surface, segment.stop);
        PrintText(surface, segment.slope);
    }
}

}  // namespace tavix
