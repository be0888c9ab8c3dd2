// Checking a dimension marker of the sample plate (the plate screen's and the
// wizard's) on the recording surface: its two extension lines, then the three
// lines of each of its two arrows.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "render/recording_surface.h"

namespace tavix::marker_lines {

inline constexpr float kNear = 0.02f;

inline ::testing::AssertionResult Near(const RecordedOp& op, float x1, float y1, float x2,
                                       float y2) {
    if (std::abs(op.x1 - x1) <= kNear && std::abs(op.y1 - y1) <= kNear &&
        std::abs(op.x2 - x2) <= kNear && std::abs(op.y2 - y2) <= kNear) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << op << " expected (" << x1 << ", " << y1 << ")-(" << x2 << ", " << y2 << ")";
}

struct ArrowAt {
    char kind;  // 'L', 'R', 'U', 'D'
    float x, y;
};

// The three lines of an arrow, as the arrow table gives them.
inline std::vector<std::array<float, 4>> ArrowLines(const ArrowAt& a) {
    const float x = a.x, y = a.y;
    switch (a.kind) {
        case 'L':
            return {
                {x, y, x + 1000, y}, {x + 75, y, x + 300, y - 75}, {x + 75, y, x + 300, y + 75}};
        case 'R':
            return {
                {x, y, x - 1000, y}, {x - 75, y, x - 300, y - 75}, {x - 75, y, x - 300, y + 75}};
        case 'U':
            return {
                {x, y, x, y + 1000}, {x, y + 75, x - 75, y + 300}, {x, y + 75, x + 75, y + 300}};
        default:
            return {
                {x, y, x, y - 1000}, {x, y - 75, x - 75, y - 300}, {x, y - 75, x + 75, y - 300}};
    }
}

struct MarkerCase {
    int topic;
    std::array<float, 4> first, second;
    ArrowAt one, two;
};

// The eight red lines of a marker, in order, each `lineWidth` wide.
inline void ExpectMarker(const std::vector<RecordedOp>& red, const MarkerCase& c, int lineWidth) {
    ASSERT_EQ(red.size(), 8u);
    EXPECT_TRUE(Near(red[0], c.first[0], c.first[1], c.first[2], c.first[3]));
    EXPECT_TRUE(Near(red[1], c.second[0], c.second[1], c.second[2], c.second[3]));
    const auto one = ArrowLines(c.one), two = ArrowLines(c.two);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Near(red[2 + i], one[i][0], one[i][1], one[i][2], one[i][3]));
        EXPECT_TRUE(Near(red[5 + i], two[i][0], two[i][1], two[i][2], two[i][3]));
    }
    for (const RecordedOp& op : red) EXPECT_EQ(op.lineWidth, lineWidth);
}

}  // namespace tavix::marker_lines
