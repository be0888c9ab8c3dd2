#include "render/clipping.h"

#include <algorithm>
#include <cmath>

namespace tavix {

bool ClipSegment(double& x1, double& y1, double& x2, double& y2, const ClipBox& box) {
    if (x1 >= box.left && x1 <= box.right && x2 >= box.left && x2 <= box.right && y1 >= box.top &&
        y1 <= box.bottom && y2 >= box.top && y2 <= box.bottom) {
        return true;  // inside (a NaN fails these tests)
    }
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) {
        return false;
    }
    const double dx = x2 - x1, dy = y2 - y1;
    double t0 = 0, t1 = 1;
    // One edge of the box: p the rate at which the segment leaves through
    // it, q how far inside the start lies.
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - box.left, box.right - x1, y1 - box.top, box.bottom - y1};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
        if (t0 > t1) return false;
    }
    const double ox = x1, oy = y1;
    if (t1 < 1) {
        x2 = ox + t1 * dx;
        y2 = oy + t1 * dy;
    }
    if (t0 > 0) {
        x1 = ox + t0 * dx;
        y1 = oy + t0 * dy;
    }
    return true;
}

namespace {

// Keeps the part of the polygon on the inner side of one edge of the box:
// `side` is the signed distance inside (at least 0 inside), `cross` the
// point where a polygon edge meets the box edge.
template <typename Side, typename Cross>
void ClipToEdge(const std::vector<ClipPoint>& in, std::vector<ClipPoint>& out, Side side,
                Cross cross) {
    out.clear();
    if (in.empty()) return;
    ClipPoint previous = in.back();
    bool previousInside = side(previous) >= 0;
    for (const ClipPoint& point : in) {
        const bool inside = side(point) >= 0;
        if (inside != previousInside) out.push_back(cross(previous, point));
        if (inside) out.push_back(point);
        previous = point;
        previousInside = inside;
    }
}

}  // namespace

std::vector<ClipPoint> ClipPolygon(const std::vector<ClipPoint>& polygon, const ClipBox& box) {
    const bool inside = std::all_of(polygon.begin(), polygon.end(), [&](const ClipPoint& p) {
        return p.x >= box.left && p.x <= box.right && p.y >= box.top && p.y <= box.bottom;
    });
    if (inside) return polygon;
    // The crossing with a vertical line x = at, or a horizontal one y = at.
    auto atX = [](double at) {
        return [at](const ClipPoint& a, const ClipPoint& b) {
            const double t = (at - a.x) / (b.x - a.x);
            return ClipPoint{at, a.y + t * (b.y - a.y)};
        };
    };
    auto atY = [](double at) {
        return [at](const ClipPoint& a, const ClipPoint& b) {
            const double t = (at - a.y) / (b.y - a.y);
            return ClipPoint{a.x + t * (b.x - a.x), at};
        };
    };
    std::vector<ClipPoint> a = polygon, b;
    ClipToEdge(
        a, b, [&](const ClipPoint& p) { return p.x - box.left; }, atX(box.left));
    ClipToEdge(
        b, a, [&](const ClipPoint& p) { return box.right - p.x; }, atX(box.right));
    ClipToEdge(
        a, b, [&](const ClipPoint& p) { return p.y - box.top; }, atY(box.top));
    ClipToEdge(
        b, a, [&](const ClipPoint& p) { return box.bottom - p.y; }, atY(box.bottom));
    return a;
}

}  // namespace tavix
