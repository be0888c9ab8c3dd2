/*
 * Draws the correction entry screen's graph on a Surface and maps between layout units and point
 * fractions. DrawCorrectionGraph first checks that consecutive currents differ and recomputes the
 * slopes into the design. Only then does it clear the surface and draw, in a fixed order, the axis
 * texts, the instructions, the gridded square with its diagonal, the curve with its point numbers,
 * the strip and the markers, each after a Surface::Stage call. The strip reads the design after
 * that recompute. DrawUndrawableCorrection is what the screen draws instead when the check fails.
 * GraphPosition and GraphValueAt are the two directions of one mapping.
 */
#include "correction/core/correction_graph.h"

#include <string>
#include <string_view>
#include <vector>

#include "correction/core/correction_rules.h"
#include "render/correction.h"

namespace tavix {
namespace {

constexpr const char* kAxisFont = "Arial";

// A caption with its box: left and width give the box across, top its y. How the caption sits in
// the box (left, right or centred) is decided by the loop that prints that table.
struct AxisText {
    const char* caption;
    float left;
    float width;
    float top;
};

// The numbers of the current axis, left-aligned in their boxes.
constexpr AxisText kCurrentAxis[] = {
    {"0", 4960, 200, 6030},  {"20", 5920, 300, 6030}, {"40", 6920, 300, 6030},
    {"60", 7920, 300, 6030}, {"80", 8920, 300, 6030}, {"100", 9890, 300, 6030},
};
// The numbers of the deflection axis, right-aligned in their boxes.
constexpr AxisText kDeflectionAxis[] = {
    {"100", 4600, 300, 950}, {"80", 4600, 300, 1950}, {"60", 4600, 300, 2950},
    {"40", 4600, 300, 3950}, {"20", 4600, 300, 4950}, {"0", 4600, 300, 5950},
};
// The title of the current axis, centred under the square.
constexpr AxisText kCurrentTitle = {"Current", 5000, 5000, 6200};

// The point numbers stand just right of the square at the height of their
// point.
constexpr float kPointNumberLeft = 10200;
// Each point number is printed this many units above the y of its point's deflection.
constexpr float kPointNumberRaise = 60;

// Every graph text goes through here, so each print sets its own position rather than relying on
// where the last one ended.
void PrintAt(Surface& surface, float x, float y, std::string_view text) {
    surface.SetPrintPosition(x, y);
    surface.Print(text);
}

// Name and size are set again on every call because boldness changes between the axis numbers and
// the title, and between graph parts.
void UseFont(Surface& surface, bool bold) {
    surface.SetFontName(kAxisFont);
    surface.SetFontSize(kCorrectionTextPoints);
    surface.SetFontBold(bold);
}

// The words of a text in lines no wider than `width` (a word wider than
// that gets a line of its own).
std::vector<std::string> WrapWords(const Surface& surface, std::string_view text, float width) {
    // Greedy wrap: each word joins the current line only while the joined text stays within
    // `width`. For example, with room for "Point 0 (Start)", the next word "and" starts a new
    // line.
    std::vector<std::string> lines;
    std::string line;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        // find gives npos for the last word; the min turns that into the text's end so the last
        // word is taken whole.
        const std::size_t end = std::min(text.find(' ', i), text.size());
        // Only trailing blanks can leave the scan here with no word after them, so the loop ends.
        if (end == i) break;
        const std::string word(text.substr(i, end - i));
        i = end;
        const std::string joined = line.empty() ? word : line + " " + word;
        // The `!line.empty()` test lets an over-wide first word stay alone on its line instead of
        // pushing out an empty line.
        if (!line.empty() && surface.TextWidth(joined) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = joined;
        }
    }
    // The unfinished last line is kept; a text of blanks only gives no lines.
    if (!line.empty()) lines.push_back(line);
    return lines;
}

void DrawAxisTexts(Surface& surface) {
    surface.SetForeColor(kGraphTextColor);
    UseFont(surface, false);
    for (const AxisText& t : kCurrentAxis) PrintAt(surface, t.left, t.top, t.caption);
    for (const AxisText& t : kDeflectionAxis) {
        // Right-aligned: the box's right edge minus the caption width, so every deflection number
        // ends at x 4900.
        PrintAt(surface, t.left + t.width - surface.TextWidth(t.caption), t.top, t.caption);
    }
    UseFont(surface, true);
    const AxisText& title = kCurrentTitle;
    // Centred in a 5000-wide box from 5000, so the title's middle is at 7500, under the middle of
    // the square.
    PrintAt(surface, title.left + (title.width - surface.TextWidth(title.caption)) / 2, title.top,
            title.caption);
}

void DrawInstructions(Surface& surface) {
    UseFont(surface, true);
    // Lines are stacked downward from kInstructionsTop, each moved down by the height of the line
    // just printed.
    float y = kInstructionsTop;
    for (const std::string& line :
         WrapWords(surface, kCorrectionInstructions, kInstructionsWidth)) {
        PrintAt(surface, kInstructionsLeft, y, line);
        y += surface.TextHeight(line);
    }
}

void DrawSquare(Surface& surface) {
    // The frame is drawn two units wide; the width goes back to 1 for the grid, diagonal and
    // everything after.
    surface.SetLineWidth(2);
    surface.Box(kGraphLeft, kGraphTop, kGraphRight, kGraphBottom, kGraphFrameColor);
    surface.SetLineWidth(1);
    // Ten lines each way, at 0, 0.1, ..., 0.9 of the span as a single adds
    // them up; the right and top edges keep the frame alone.
    float f = 0;
    std::vector<float> steps;
    // The steps are summed in single precision, so they are the float sums of 0.1f and not exact
    // tenths. There are ten of them (0 to about 0.9), and no grid line at 1.
    for (int i = 0; i < 10; ++i, f += 0.1f) steps.push_back(f);
    for (float s : steps) {
        const float x = kGraphLeft + kGraphSpan * s;
        surface.Line(x, kGraphTop, x, kGraphBottom, kGraphGridColor);
    }
    for (float s : steps) {
        const float y = kGraphBottom - kGraphSpan * s;
        surface.Line(kGraphLeft, y, kGraphRight, y, kGraphGridColor);
    }
    // The diagonal runs from deflection 0 at current 0 to deflection 1 at current 1, which is
    // where a linear movement's points lie.
    surface.Line(kGraphLeft, kGraphBottom, kGraphRight, kGraphTop, kGraphDiagonalColor);
}

void DrawCurve(Surface& surface, const MovementCorrection& correction) {
    const auto& e = correction.CorrectionPairs;
    surface.SetLineWidth(2);
    // The first segment is drawn with both ends given; points 2 to 6 are then joined with LineTo.
    const LayoutPoint start = GraphPosition(e[CurrentElement(0)], e[DeflectionElement(0)]);
    const LayoutPoint first = GraphPosition(e[CurrentElement(1)], e[DeflectionElement(1)]);
    surface.Line(start.x, start.y, first.x, first.y, kGraphCurveColor);
    for (int k = 2; k < kCorrectionPoints; ++k) {
        const LayoutPoint p = GraphPosition(e[CurrentElement(k)], e[DeflectionElement(k)]);
        surface.LineTo(p.x, p.y, kGraphCurveColor);
    }
    surface.Stage("point numbers");
    surface.SetLineWidth(1);
    surface.SetForeColor(kGraphTextColor);
    UseFont(surface, true);
    for (int k = 0; k < kCorrectionPoints; ++k) {
        // GraphPosition is used only for its y here; every number stands at the fixed x of 10200,
        // right of the square.
        const float y = GraphPosition(0, e[DeflectionElement(k)]).y - kPointNumberRaise;
        PrintAt(surface, kPointNumberLeft, y, "< " + std::to_string(k));
    }
}

void DrawStrip(Surface& surface, MovementCorrection& correction) {
    surface.SetLineWidth(1);
    surface.Box(kGraphLeft, kStripTop, kGraphRight, kStripBottom, kStripFrameColor);
    // The loop runs i = 0..50 inclusive, giving 51 inputs: 0, .02, ..., 1.
    for (int i = 0; i <= kStripSteps; ++i) {
        const auto placed = ApplyMovementCorrection(
            correction, static_cast<double>(i) / kStripSteps, CorrectionSlopes::Recompute);
        // An input the correction cannot place gets no line; the other lines are still drawn.
        if (!placed) continue;
        // The corrected output is mapped across the square's span. For a linear curve, input .5
        // gives output .5 and x 7500.
        const float x = kGraphLeft + kGraphSpan * placed->output;
        surface.Line(x, kStripTop, x, kStripBottom, kStripLineColor);
    }
}

}  // namespace

LayoutPoint GraphPosition(float current, float deflection) {
    // For example, current .5 and deflection .3 give (7500, 4500).
    return {kGraphLeft + kGraphSpan * current, kGraphBottom - kGraphSpan * deflection};
}

GraphValue GraphValueAt(float x, float y) {
    // Worked out in double and rounded once, so that a position a whole
    // number of units away gives the single nearest its fraction (1 - 1.2 in
    // single precision would be -0.20000005, not -0.2).
    const double current = (static_cast<double>(x) - kGraphLeft) / kGraphSpan;
    // y 1000 gives deflection 1 and y 6000 gives 0. On the other axis, x 6000 gives current .2.
    const double deflection = 1.0 - (static_cast<double>(y) - kGraphTop) / kGraphSpan;
    return {static_cast<float>(current), static_cast<float>(deflection)};
}

LayoutPoint MarkerTopLeft(int point, float current, float deflection) {
    const LayoutPoint p = GraphPosition(current, deflection);
    // Any point number below 0 takes point 0's offsets, and any above 6 takes point 6's.
    if (point <= 0) return {p.x - 45, p.y - 15};
    if (point >= kCorrectionPoints - 1) return {p.x - 30, p.y - 30};
    return {p.x - 30, p.y - 15};
}

std::array<LayoutPoint, kCorrectionPoints> MarkerPlaces(const MovementCorrection& correction) {
    std::array<LayoutPoint, kCorrectionPoints> places{};
    const auto& e = correction.CorrectionPairs;
    for (int k = 0; k < kCorrectionPoints; ++k) {
        places[static_cast<std::size_t>(k)] =
            MarkerTopLeft(k, e[CurrentElement(k)], e[DeflectionElement(k)]);
    }
    return places;
}

void DrawCorrectionMarker(Surface& surface, float left, float top) {
    // Six pixels of 15 units, boxes taken with both corners included: the
    // arms are pixels 2 and 3 of each row and column, the centre the four
    // pixels where they cross.
    constexpr float px = kMarkerSize / 6;
    // With px 15, the sixth pixel starts 75 units in, so a marker at left 100 spans x 100 to 175.
    // Its horizontal arm covers rows 130 to 145.
    const float last = left + 5 * px;
    const float bottom = top + 5 * px;
    // The white ground is drawn first, then both arms, then the centre over their crossing, so
    // later boxes paint over earlier ones.
    surface.FilledBox(left, top, last, bottom, kMarkerBackColor);
    surface.FilledBox(left, top + 2 * px, last, top + 3 * px, kMarkerCrossColor);
    surface.FilledBox(left + 2 * px, top, left + 3 * px, bottom, kMarkerCrossColor);
    surface.FilledBox(left + 2 * px, top + 2 * px, left + 3 * px, top + 3 * px, kMarkerCentreColor);
}

bool DrawCorrectionGraph(Surface& surface, MovementCorrection& correction) {
    // The slopes are recomputed only when the currents differ. If either test fails, the surface
    // is not cleared or touched at all, and the caller is left to draw the fallback.
    if (!ConsecutiveCurrentsDiffer(correction) || !RecomputeCorrectionSlopes(correction)) {
        return false;
    }
    surface.Clear();
    surface.Stage("axis texts");
    DrawAxisTexts(surface);
    surface.Stage("instructions");
    DrawInstructions(surface);
    surface.Stage("square");
    DrawSquare(surface);
    surface.Stage("curve");
    DrawCurve(surface, correction);
    surface.Stage("strip");
    DrawStrip(surface, correction);
    // The markers are drawn last, after every other part. Their corners come from the same points
    // the curve used.
    const auto places = MarkerPlaces(correction);
    for (int k = 0; k < kCorrectionPoints; ++k) {
        surface.Stage("marker", k);
        const LayoutPoint& corner = places[static_cast<std::size_t>(k)];
        DrawCorrectionMarker(surface, corner.x, corner.y);
    }
    return true;
}

void DrawUndrawableCorrection(Surface& surface) {
    surface.Clear();
    surface.Stage("instructions");
    DrawInstructions(surface);
    surface.Stage("note");
    surface.SetForeColor(kGraphTextColor);
    UseFont(surface, true);
    // With 250 units of margin on each side, the note wraps within 4500 units.
    constexpr float kMargin = 250;
    // The note starts at the square's vertical middle (3500) and flows down. The second paragraph
    // follows the first with no gap.
    float y = (kGraphTop + kGraphBottom) / 2;
    for (const char* paragraph : kUndrawableCurveNote) {
        for (const std::string& line : WrapWords(surface, paragraph, kGraphSpan - 2 * kMargin)) {
            const float width = surface.TextWidth(line);
            PrintAt(surface, kGraphLeft + (kGraphSpan - width) / 2, y, line);
            y += surface.TextHeight(line);
        }
    }
}

}  // namespace tavix
