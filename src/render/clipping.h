// Cutting lines and filled shapes to an upright box, so that nothing is
// handed to a surface far outside what it can show: the renderer cuts to a
// limit far beyond every surface, the Qt surface to its image. Plain C++.
#pragma once

#include <vector>

namespace tavix {

struct ClipBox {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

struct ClipPoint {
    double x = 0;
    double y = 0;

    bool operator==(const ClipPoint&) const = default;
};

// Cuts the segment from (x1, y1) to (x2, y2) to the box (Liang and Barsky),
// along its own direction; false when no part of it lies inside, or when a
// value is not a number. A segment inside keeps its exact ends.
bool ClipSegment(double& x1, double& y1, double& x2, double& y2, const ClipBox& box);

// Cuts a closed polygon (its last point joined back to its first) to the box
// (Sutherland and Hodgman). What lies outside is replaced by runs along the
// box's edges, which keeps the winding number of every point inside the box:
// filled by the non-zero or the even-odd rule, the cut polygon covers the
// same part of the box as the whole one, even when it winds round the box.
// The points must be finite. Empty when the whole polygon lies beyond one
// edge of the box; a polygon that winds round the box without entering it
// leaves runs along the box's edges alone, which enclose nothing.
std::vector<ClipPoint> ClipPolygon(const std::vector<ClipPoint>& polygon, const ClipBox& box);

}  // namespace tavix
