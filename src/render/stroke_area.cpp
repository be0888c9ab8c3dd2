#include "render/stroke_area.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tavix {
namespace {

struct Vec {
    double x = 0, y = 0;
};

Vec Minus(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y};
}

double Cross(Vec a, Vec b) {
    return a.x * b.y - a.y * b.x;
}

double Length2(Vec a) {
    return a.x * a.x + a.y * a.y;
}

int Sign(double v) {
    return (v > 0) - (v < 0);
}

// The square of the distance from p to the segment from a to b.
double Distance2ToSegment(Vec p, Vec a, Vec b) {
    const Vec ab = Minus(b, a), ap = Minus(p, a);
    const double length2 = Length2(ab);
    double t = length2 > 0 ? (ap.x * ab.x + ap.y * ab.y) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return Length2({ap.x - t * ab.x, ap.y - t * ab.y});
}

// The chain's points without repeats, thinned so that every point left out
// lies within `tolerance` of the chain that remains (Douglas and Peucker);
// the first and the last stay.
std::vector<Vec> Thinned(const std::vector<Vec>& points, double tolerance) {
    std::vector<Vec> chain;
    for (const Vec& p : points) {
        if (chain.empty() || p.x != chain.back().x || p.y != chain.back().y) chain.push_back(p);
    }
    if (chain.size() <= 2) return chain;
    std::vector<char> keep(chain.size(), 0);
    keep.front() = keep.back() = 1;
    const double tolerance2 = tolerance * tolerance;
    std::vector<std::pair<std::size_t, std::size_t>> spans{{0, chain.size() - 1}};
    while (!spans.empty()) {
        const auto [first, last] = spans.back();
        spans.pop_back();
        double farthest = 0;
        std::size_t at = first;
        for (std::size_t i = first + 1; i < last; ++i) {
            const double d = Distance2ToSegment(chain[i], chain[first], chain[last]);
            if (d > farthest) {
                farthest = d;
                at = i;
            }
        }
        if (farthest > tolerance2) {
            keep[at] = 1;
            spans.emplace_back(first, at);
            spans.emplace_back(at, last);
        }
    }
    std::vector<Vec> thinned;
    for (std::size_t i = 0; i < chain.size(); ++i) {
        if (keep[i]) thinned.push_back(chain[i]);
    }
    return thinned;
}

}  // namespace

std::optional<std::vector<LayoutPoint>> AreaOfStrokes(std::span<const StrokeLine> strokes,
                                                      double penWidth, double tolerance) {
    if (strokes.size() < 2 || !(penWidth > 0) || !(tolerance > 0) || !std::isfinite(penWidth) ||
        !std::isfinite(tolerance)) {
        return std::nullopt;
    }
    // Part of the tolerance goes to the round ends, part to the thinning.
    const double ends = 0.6 * tolerance;
    const double thinning = 0.4 * tolerance;
    // Where neighbouring strokes' ends lie d apart, the shape's edge, drawn
    // with the pen, reaches at most sqrt((d / 2)^2 + r^2) - r beyond their
    // round ends (and beyond 2r it fills the gap the strokes leave, whose
    // middle lies d / 2 - r from them, less than that); along the strokes,
    // neighbours lie no further apart than at one of their ends.
    const double r = penWidth / 2;
    const double farthest2 = 4 * ((ends + r) * (ends + r) - r * r);

    std::vector<Vec> first, second;
    first.reserve(strokes.size());
    second.reserve(strokes.size());
    for (const StrokeLine& s : strokes) {
        if (!std::isfinite(s.x1) || !std::isfinite(s.y1) || !std::isfinite(s.x2) ||
            !std::isfinite(s.y2)) {
            return std::nullopt;
        }
        first.push_back({s.x1, s.y1});
        second.push_back({s.x2, s.y2});
    }
    // Each stroke lies wholly on one side of its neighbour's line, the same
    // side all along the row (or on the line): the strokes follow one
    // another round without crossing, and the quadrilaterals between
    // neighbours tile the shape.
    int side = 0;
    for (std::size_t k = 0; k + 1 < strokes.size(); ++k) {
        const Vec a = first[k], b = second[k], c = first[k + 1], d = second[k + 1];
        if (Length2(Minus(c, a)) > farthest2 || Length2(Minus(d, b)) > farthest2) {
            return std::nullopt;
        }
        const Vec here = Minus(b, a), next = Minus(d, c);
        if (Length2(here) == 0 || Length2(next) == 0) return std::nullopt;
        const int signs[] = {Sign(Cross(here, Minus(c, a))), Sign(Cross(here, Minus(d, a))),
                             -Sign(Cross(next, Minus(a, c))), -Sign(Cross(next, Minus(b, c)))};
        for (const int s : signs) {
            if (s == 0) continue;
            if (side == 0) side = s;
            if (s != side) return std::nullopt;
        }
    }
    const std::vector<Vec> firstEnds = Thinned(first, thinning);
    const std::vector<Vec> secondEnds = Thinned(second, thinning);
    std::vector<LayoutPoint> outline;
    outline.reserve(firstEnds.size() + secondEnds.size());
    for (const Vec& p : firstEnds) {
        outline.push_back({static_cast<float>(p.x), static_cast<float>(p.y)});
    }
    for (auto p = secondEnds.rbegin(); p != secondEnds.rend(); ++p) {
        outline.push_back({static_cast<float>(p->x), static_cast<float>(p->y)});
    }
    return outline;
}

}  // namespace tavix
