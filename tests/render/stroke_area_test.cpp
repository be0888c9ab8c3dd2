#include "render/stroke_area.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

namespace tavix {
namespace {

// A band's strokes as the printout makes them: from a point on a circle of
// radius `radius` about the origin to a point `thickness` further out along
// the same ray, both taken down to whole units, at `count` angles `step`
// radians apart.
std::vector<StrokeLine> Band(double radius, double thickness, int count, double step,
                             double start = 1.2) {
    std::vector<StrokeLine> strokes;
    for (int k = 0; k < count; ++k) {
        const double a = start + k * step;
        const double c = std::cos(a), s = std::sin(a);
        const float x2 = static_cast<float>(std::floor(radius * c));
        const float y2 = static_cast<float>(std::floor(-radius * s));
        strokes.push_back({static_cast<float>(std::floor(x2 + thickness * c)),
                           static_cast<float>(std::floor(y2 - thickness * s)), x2, y2});
    }
    return strokes;
}

double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - ax - t * dx, py - ay - t * dy);
}

// How far a point lies outside what the strokes cover (0 inside).
double OutsideStrokes(double x, double y, const std::vector<StrokeLine>& strokes, double r) {
    double d = std::numeric_limits<double>::infinity();
    for (const StrokeLine& s : strokes) {
        d = std::min(d, SegmentDistance(x, y, s.x1, s.y1, s.x2, s.y2));
    }
    return std::max(0.0, d - r);
}

// How far a point lies outside the shape filled and outlined with the pen
// (0 inside).
double OutsideShape(double x, double y, const std::vector<LayoutPoint>& shape, double r) {
    bool inside = false;
    double d = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0, j = shape.size() - 1; i < shape.size(); j = i++) {
        const LayoutPoint a = shape[i], b = shape[j];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
        d = std::min(d, SegmentDistance(x, y, a.x, a.y, b.x, b.y));
    }
    return inside ? 0.0 : std::max(0.0, d - r);
}

TEST(AreaOfStrokes, TheShapeCoversWhatTheStrokesCoverWithinTheTolerance) {
    // Bands of a one-dot pen (about 2.4 units) at several radii, spacings
    // and thicknesses, outward and inward; every point one covers lies
    // within the tolerance of the other.
    struct Case {
        double radius, thickness, step;
        int count;
    };
    const Case cases[] = {{2500, 85, 0.00031, 700},
                          {5000, 85, 0.00031, 500},
                          {1200, -40, 0.0005, 900},
                          {3000, 6, 0.0002, 800}};
    const double pen = 2.357, tolerance = 2.26;
    std::mt19937 random(7);
    for (const Case& c : cases) {
        const std::vector<StrokeLine> strokes = Band(c.radius, c.thickness, c.count, c.step);
        const auto shape = AreaOfStrokes(strokes, pen, tolerance);
        ASSERT_TRUE(shape.has_value()) << c.radius;
        EXPECT_LT(shape->size(), strokes.size() / 2) << c.radius;
        float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
        for (const StrokeLine& s : strokes) {
            left = std::min({left, s.x1, s.x2});
            right = std::max({right, s.x1, s.x2});
            top = std::min({top, s.y1, s.y2});
            bottom = std::max({bottom, s.y1, s.y2});
        }
        std::uniform_real_distribution<double> across(left - 4, right + 4),
            down(top - 4, bottom + 4);
        int covered = 0;
        for (int i = 0; i < 4000; ++i) {
            const double x = across(random), y = down(random);
            const double byStrokes = OutsideStrokes(x, y, strokes, pen / 2);
            const double byShape = OutsideShape(x, y, *shape, pen / 2);
            if (byStrokes == 0) {
                ++covered;
                EXPECT_LE(byShape, tolerance) << c.radius << " at " << x << ", " << y;
            }
            if (byShape == 0) {
                EXPECT_LE(byStrokes, tolerance) << c.radius << " at " << x << ", " << y;
            }
        }
        EXPECT_GT(covered, 100) << c.radius;
    }
}

TEST(AreaOfStrokes, StrokesThatDoNotMakeOneAreaAreLeftAsTheyAre) {
    const double pen = 2.357, tolerance = 2.26;
    const std::vector<StrokeLine> band = Band(2500, 85, 300, 0.00031);
    ASSERT_TRUE(AreaOfStrokes(band, pen, tolerance).has_value());

    // Too far apart: the strokes leave gaps wider than the tolerance.
    EXPECT_FALSE(AreaOfStrokes(Band(2500, 85, 50, 0.003), pen, tolerance).has_value());
    // A thinner pen leaves gaps between the same strokes, which a tighter
    // tolerance does not allow.
    EXPECT_TRUE(AreaOfStrokes(band, 0.2, tolerance).has_value());
    EXPECT_FALSE(AreaOfStrokes(band, 0.2, 0.2).has_value());
    EXPECT_FALSE(AreaOfStrokes(band, 0, tolerance).has_value());
    // The row turns back on itself.
    std::vector<StrokeLine> back = band;
    std::reverse(back.begin() + 150, back.end());
    EXPECT_FALSE(AreaOfStrokes(back, pen, tolerance).has_value());
    // Strokes crossing their neighbours: a fan turning about its middle.
    std::vector<StrokeLine> fan;
    for (int k = 0; k < 40; ++k) {
        const double a = k * 0.01;
        fan.push_back({static_cast<float>(-50 * std::cos(a)), static_cast<float>(-50 * std::sin(a)),
                       static_cast<float>(50 * std::cos(a)), static_cast<float>(50 * std::sin(a))});
    }
    EXPECT_FALSE(AreaOfStrokes(fan, pen, tolerance).has_value());
    // Dots rather than strokes, one stroke, a value not a number.
    std::vector<StrokeLine> dots = band;
    dots[10].x1 = dots[10].x2;
    dots[10].y1 = dots[10].y2;
    EXPECT_FALSE(AreaOfStrokes(dots, pen, tolerance).has_value());
    EXPECT_FALSE(AreaOfStrokes(std::span(band).first(1), pen, tolerance).has_value());
    std::vector<StrokeLine> broken = band;
    broken[5].y2 = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(AreaOfStrokes(broken, pen, tolerance).has_value());
}

TEST(AreaOfStrokes, TheShapeRunsAlongTheStrokesEndsInOrder) {
    // First ends from the first stroke to the last, then second ends back.
    const std::vector<StrokeLine> strokes = {
        {0, 0, 0, 10}, {1, 0, 1, 10}, {2, 0, 2, 10}, {3, 0, 3, 10}};
    const auto shape = AreaOfStrokes(strokes, 2, 1);
    ASSERT_TRUE(shape.has_value());
    const std::vector<LayoutPoint> expected = {{0, 0}, {3, 0}, {3, 10}, {0, 10}};
    EXPECT_EQ(*shape, expected);
}

}  // namespace
}  // namespace tavix
