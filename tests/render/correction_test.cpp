#include "render/correction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace tavix {
namespace {

// Puts seven points (x, y) in place and the slopes that fit them.
MovementCorrection Curve(const std::vector<std::pair<float, float>>& points) {
    MovementCorrection c;
    c.NumberOfCorrectionPoints = 7;
    for (int k = 0; k < 7; ++k) {
        c.CorrectionPairs[2 * k + 1] = points[k].first;
        c.CorrectionPairs[2 * k + 2] = points[k].second;
    }
    for (int k = 1; k <= 6; ++k) {
        c.CorrectionSlopes[k] =
            (points[k].second - points[k - 1].second) / (points[k].first - points[k - 1].first);
    }
    return c;
}

MovementCorrection Identity() {
    return Curve(
        {{0, 0}, {0.15f, 0.15f}, {0.3f, 0.3f}, {0.5f, 0.5f}, {0.7f, 0.7f}, {0.85f, 0.85f}, {1, 1}});
}

// A movement that lags at the bottom and catches up in the middle.
// Slopes by hand: B1 = 0.10/0.15 = 0.6667, B2 = 0.15/0.15 = 1, B3 = 0.25/0.2
// = 1.25, B4 = 0.25/0.2 = 1.25, B5 = 0.15/0.15 = 1, B6 = 0.10/0.15 = 0.6667.
MovementCorrection Bent() {
    return Curve({{0, 0},
                  {0.15f, 0.10f},
                  {0.3f, 0.25f},
                  {0.5f, 0.5f},
                  {0.7f, 0.75f},
                  {0.85f, 0.9f},
                  {1, 1}});
}

TEST(MovementCorrection, IdentityCurveReturnsItsInput) {
    const MovementCorrection c = Identity();
    for (float x : {0.0f, 0.001f, 0.1f, 0.15f, 0.29f, 0.3f, 0.5f, 0.75f, 0.85f, 0.9999f}) {
        EXPECT_NEAR(ApplyMovementCorrection(c, x), x, 1e-6) << x;
    }
    EXPECT_EQ(ApplyMovementCorrection(c, 1.0), 1.0f);
}

TEST(MovementCorrection, InputsOutsideTheRangeAreHeld) {
    const MovementCorrection c = Identity();
    struct Case {
        double in;
        CorrectionResult expected;  // held input, output
    };
    const Case cases[] = {
        {-0.2, {0, 0}},
        {1.2, {1, 1}},
        {1.0, {1, 1}},
        {1e300, {1, 1}},
        {-std::numeric_limits<double>::infinity(), {0, 0}},
        {std::numeric_limits<double>::infinity(), {1, 1}},
        {std::numeric_limits<double>::quiet_NaN(), {0, 0}},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(EvaluateMovementCorrection(c, k.in), k.expected) << k.in;
    }
}

TEST(MovementCorrection, BentCurveFollowsItsSegments) {
    const MovementCorrection c = Bent();
    struct Case {
        double in;
        double out;  // worked by hand from the segment formulas
    };
    const Case cases[] = {
        {0.075, 0.05},         // 0.075 x 0.6667
        {0.15, 0.10},          // at x1: second segment at its start, y1
        {0.2, 0.15},           // (0.2 - 0.15) x 1 + 0.10
        {0.3, 0.25},           // y2
        {0.4, 0.375},          // (0.4 - 0.3) x 1.25 + 0.25
        {0.6, 0.625},          // (0.6 - 0.5) x 1.25 + 0.5
        {0.8, 0.85},           // (0.8 - 0.7) x 1 + 0.75
        {0.925, 0.95},         // (0.925 - 0.85) x 0.6667 + 0.9
        {0.99999, 0.9999933},  // (0.99999 - 0.85) x 0.6667 + 0.9, just below x6
        {1.0, 1.0},
    };
    for (const Case& k : cases) {
        EXPECT_NEAR(ApplyMovementCorrection(c, k.in), k.out, 2e-6) << k.in;
    }
}

TEST(MovementCorrection, CurveIsContinuousAtEveryPoint) {
    const MovementCorrection c = Bent();
    for (int k = 1; k <= 5; ++k) {
        const float xk = c.CorrectionPairs[2 * k + 1];
        const float yk = c.CorrectionPairs[2 * k + 2];
        const float below = std::nextafter(xk, 0.0f);
        EXPECT_NEAR(ApplyMovementCorrection(c, xk), yk, 1e-6) << k;
        EXPECT_NEAR(ApplyMovementCorrection(c, below), yk, 1e-6) << k;
    }
}

TEST(MovementCorrection, EndPointsOwnValuesAreNotUsed) {
    MovementCorrection c = Identity();
    // Point 0 is taken as (0, 0) and anything at or beyond point 6 is full
    // deflection, whatever the two points hold.
    c.CorrectionPairs[1] = 0.05f;
    c.CorrectionPairs[2] = 0.09f;
    c.CorrectionPairs[14] = 0.5f;
    EXPECT_NEAR(ApplyMovementCorrection(c, 0.1), 0.1, 1e-6);
    EXPECT_EQ(ApplyMovementCorrection(c, 1.0), 1.0f);
    c.CorrectionPairs[13] = 0.9f;  // point 6 moved in: 0.95 is beyond it
    EXPECT_EQ(EvaluateMovementCorrection(c, 0.95), (CorrectionResult{0.95f, 1.0f}));
}

TEST(MovementCorrection, StoredSlopesAreUsedAsTheyStand) {
    MovementCorrection c = Identity();
    c.CorrectionSlopes[1] = 2;  // the points changed without recomputing
    EXPECT_NEAR(ApplyMovementCorrection(c, 0.1), 0.2, 1e-6);
    auto stored = ApplyMovementCorrection(c, 0.1, CorrectionSlopes::Stored);
    ASSERT_TRUE(stored.has_value());
    EXPECT_NEAR(stored->output, 0.2, 1e-6);
    EXPECT_EQ(c.CorrectionSlopes[1], 2.0f);
}

TEST(MovementCorrection, RecomputeFitsTheSlopesToThePointsFirst) {
    MovementCorrection c = Bent();
    c.CorrectionSlopes.fill(1);  // left from an earlier curve
    auto r = ApplyMovementCorrection(c, 0.4, CorrectionSlopes::Recompute);
    ASSERT_TRUE(r.has_value());
    EXPECT_NEAR(r->output, 0.375, 1e-6);
    EXPECT_FLOAT_EQ(r->input, 0.4f);
    // The recomputed slopes stay for every later call.
    const float expected[] = {0, 0.10f / 0.15f, 1, 1.25f, 1.25f, 1, 0.10f / 0.15f};
    for (int k = 1; k <= 6; ++k) EXPECT_NEAR(c.CorrectionSlopes[k], expected[k], 1e-5) << k;
    EXPECT_NEAR(ApplyMovementCorrection(c, 0.075), 0.05, 1e-6);
}

TEST(MovementCorrection, RecomputeReportsEqualNeighboursWithoutDividing) {
    MovementCorrection c = Bent();
    const auto before = c.CorrectionSlopes;
    c.CorrectionPairs[7] = c.CorrectionPairs[5];  // x3 = x2
    EXPECT_FALSE(ApplyMovementCorrection(c, 0.4, CorrectionSlopes::Recompute).has_value());
    EXPECT_FALSE(RecomputeCorrectionSlopes(c));
    // Nothing is stored: no slope becomes infinite, none is half updated.
    EXPECT_EQ(c.CorrectionSlopes, before);
    for (int k = 1; k <= 6; ++k) EXPECT_TRUE(std::isfinite(c.CorrectionSlopes[k]));
}

TEST(MovementCorrection, RecomputeRefusesASlopeBeyondTheFloatRange) {
    MovementCorrection c = Identity();
    c.CorrectionPairs[3] = 1e-38f;  // x1 tiny: y1 / x1 overflows a single
    c.CorrectionPairs[4] = 1e10f;
    EXPECT_FALSE(RecomputeCorrectionSlopes(c));
}

TEST(MovementCorrection, ResultStaysFiniteWithWildSlopes) {
    MovementCorrection c = Identity();
    c.CorrectionSlopes[4] = std::numeric_limits<float>::max();
    c.CorrectionPairs[7] = -1e10f;  // x3 far below: (x - x3) x B4 overflows
    const float out = ApplyMovementCorrection(c, 0.4);
    EXPECT_TRUE(std::isfinite(out));
}

}  // namespace
}  // namespace tavix
