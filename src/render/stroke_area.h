// The area a row of strokes covers, as one shape. A highlight band is drawn
// as thousands of short strokes side by side, each from the band's inner
// line to its outer one, so close together that they overlap; on paper they
// make one area. A page that describes shapes (a PDF) can draw that area as
// one outlined shape instead of thousands of strokes, when the shape covers
// what the strokes cover to within a tolerance far below what a printer can
// print. Plain C++.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "render/surface.h"

namespace tavix {

// A line from (x1, y1) to (x2, y2).
struct StrokeLine {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;

    bool operator==(const StrokeLine&) const = default;
};

// The outline of the area the strokes cover, each stroke drawn with round
// ends at the pen width: the shape whose fill and whose edge, drawn at the
// same pen width with round joins, cover the strokes' area to within
// `tolerance` (the same units) everywhere. Its corners are the strokes'
// first ends in order, then their second ends back, thinned where the edge
// runs straight.
//
// Empty when the strokes do not make one such area: fewer than two, a value
// not a number, neighbouring strokes further apart (or the pen narrower)
// than the tolerance allows (the strokes would leave gaps, or their round
// ends a scalloped edge), or strokes that do not follow one another round
// in one direction (a stroke crossing its neighbour, a row that turns back).
std::optional<std::vector<LayoutPoint>> AreaOfStrokes(std::span<const StrokeLine> strokes,
                                                      double penWidth, double tolerance);

}  // namespace tavix
