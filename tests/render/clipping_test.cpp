// Cutting lines and filled shapes to a box: what is inside stays exactly,
// lines keep their direction, and a filled shape covers the same part of the
// box as before, whatever it does outside.
#include "render/clipping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string_view>
#include <vector>

namespace tavix {
namespace {

// Every case below reads the box as x from 0 to 100 and y from 0 to 50, with top the smaller y.
constexpr ClipBox kBox{0, 0, 100, 50};

// ClipSegment rewrites the endpoints it is given and returns whether any part is left. For "from
// inside out", (50, 25) to (150, 25) leaves the box at x = 100, so only the far end moves, to
// (100, 25).
TEST(ClipSegment, KeepsTheInsideAndCutsAlongTheDirection) {
    struct Case {
        const char* what;
        double x1, y1, x2, y2;
        bool kept;
        double ex1, ey1, ex2, ey2;
    };
    // A coordinate that is not a number must drop the segment rather than pass it through.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"inside", 10.25, 5.5, 90.125, 45, true, 10.25, 5.5, 90.125, 45},
        {"on the edges", 0, 0, 100, 50, true, 0, 0, 100, 50},
        // y = x / 2 from (-100, -50) to (300, 150): the box's diagonal.
        {"through the box", -100, -50, 300, 150, true, 0, 0, 100, 50},
        {"from inside out", 50, 25, 150, 25, true, 50, 25, 100, 25},
        {"beside it", -10, -5, -10, 60, false, 0, 0, 0, 0},
        {"past a corner", 90, -20, 120, 10, false, 0, 0, 0, 0},
        {"not a number", nan, 0, 10, 10, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        double x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
        // ASSERT stops at a wrong verdict, since the endpoints checked next only mean something
        // for a kept segment.
        ASSERT_EQ(ClipSegment(x1, y1, x2, y2, kBox), c.kept) << c.what;
        // A dropped segment's endpoints are never checked, so its zeros are placeholders.
        if (!c.kept) continue;
        EXPECT_NEAR(x1, c.ex1, 1e-9) << c.what;
        EXPECT_NEAR(y1, c.ey1, 1e-9) << c.what;
        EXPECT_NEAR(x2, c.ex2, 1e-9) << c.what;
        EXPECT_NEAR(y2, c.ey2, 1e-9) << c.what;
    }
}

// How often the closed polygon winds round the point (counter-clockwise in
// x right, y down counts as negative; only its size and sign matter here).
int Winding(const std::vector<ClipPoint>& polygon, double x, double y) {
    int winding = 0;
    // An edge counts when it crosses the horizontal line through the point. The half-open test
    // (a.y <= y < b.y) counts a vertex lying on that line once, not twice. For the square over a
    // corner at (0.5, 0.5), only its right edge (30, -20) to (30, 30) scores, with side 1475, so
    // the winding is 1.
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        // The modulo joins the last vertex back to the first, closing the polygon.
        const ClipPoint a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        const double side = (b.x - a.x) * (y - a.y) - (x - a.x) * (b.y - a.y);
        if (a.y <= y && b.y > y && side > 0) ++winding;
        if (a.y > y && b.y <= y && side < 0) --winding;
    }
    return winding;
}

std::vector<ClipPoint> Circle(double cx, double cy, double r, double turns, int points,
                              bool backwards = false) {
    std::vector<ClipPoint> loop;
    for (int k = 0; k < points; ++k) {
        // Negating the angle reverses the loop's direction. With turns = 2, the 128 points lap the
        // circle twice, so each point inside is wound twice.
        const double t = 2 * std::numbers::pi * turns * k / points * (backwards ? -1 : 1);
        loop.push_back({cx + r * std::cos(t), cy + r * std::sin(t)});
    }
    return loop;
}

// A band as the renderer draws it: the inner arc from its start to its end,
// then the outer arc back.
std::vector<ClipPoint> Ring(double cx, double cy, double inner, double outer, double turns) {
    std::vector<ClipPoint> ring;
    const int n = 200;
    // The inner arc runs forward and the outer arc back. With turns = 1, the hole is wound once
    // each way and nets 0. With 1.5 turns, part of the band is wound twice, and the clip must keep
    // that.
    for (int k = 0; k <= n; ++k) {
        const double t = 2 * std::numbers::pi * turns * k / n;
        ring.push_back({cx + inner * std::cos(t), cy + inner * std::sin(t)});
    }
    for (int k = n; k >= 0; --k) {
        const double t = 2 * std::numbers::pi * turns * k / n;
        ring.push_back({cx + outer * std::cos(t), cy + outer * std::sin(t)});
    }
    return ring;
}

TEST(ClipPolygon, EveryPointOfTheBoxIsCoveredAsBefore) {
    struct Case {
        const char* what;
        std::vector<ClipPoint> polygon;
    };
    const std::vector<Case> cases = {
        {"a square over a corner", {{-20, -20}, {30, -20}, {30, 30}, {-20, 30}}},
        {"a disc round the box", Circle(50, 25, 500, 1, 64)},
        {"a disc wound twice", Circle(50, 25, 300, 2, 128)},
        {"turned the other way", Circle(50, 25, 300, 1, 64, true)},
        {"a ring with the box in its hole", Ring(50, 25, 200, 260, 1)},
        {"a ring across the box", Ring(50, 25, 30, 45, 0.8)},
        {"a ring wound one and a half times", Ring(0, 50, 40, 70, 1.5)},
        {"a star", {{50, -60}, {80, 110}, {-40, 0}, {140, 0}, {20, 110}}},
    };
    for (const Case& c : cases) {
        const std::vector<ClipPoint> kept = ClipPolygon(c.polygon, kBox);
        // Each output vertex must lie in the box, its edges included.
        for (const ClipPoint& p : kept) {
            EXPECT_TRUE(p.x >= kBox.left && p.x <= kBox.right && p.y >= kBox.top &&
                        p.y <= kBox.bottom)
                << c.what << ": (" << p.x << ", " << p.y << ")";
        }
        int covered = 0;
        // The sampling grid stays strictly inside the box. Matching windings there give the same
        // fill under both the even-odd rule and the nonzero rule.
        for (double y = 0.5; y < 50; y += 1.37) {
            for (double x = 0.5; x < 100; x += 1.91) {
                const int before = Winding(c.polygon, x, y);
                covered += before != 0;
                EXPECT_EQ(kept.empty() ? 0 : Winding(kept, x, y), before)
                    << c.what << " at (" << x << ", " << y << ")";
            }
        }
        // Only the ring around the box covers none of it. Every other case must cover at least one
        // sample, so it cannot pass by missing the box.
        if (std::string_view(c.what) != "a ring with the box in its hole") {
            EXPECT_GT(covered, 0) << c.what;
        }
    }
}

TEST(ClipPolygon, InsideStaysExactlyAndBeyondOneEdgeIsNothing) {
    // A polygon wholly inside comes back point for point. One wholly beyond the left or bottom
    // edge comes back empty, as does an empty input.
    const std::vector<ClipPoint> inside = {{10.125, 5}, {90, 5.5}, {50, 45.25}};
    EXPECT_EQ(ClipPolygon(inside, kBox), inside);
    EXPECT_TRUE(ClipPolygon({{-30, 10}, {-5, 10}, {-5, 40}}, kBox).empty());
    EXPECT_TRUE(ClipPolygon({{10, 60}, {90, 70}, {50, 80}}, kBox).empty());
    EXPECT_TRUE(ClipPolygon({}, kBox).empty());
}

}  // namespace
}  // namespace tavix
