#include "render/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "render/correction.h"

namespace tavix {
namespace {

constexpr double kPi = 3.14159265358979323846;
double Degrees(double radians) {
    return radians * 180 / kPi;
}

// ---------------------------------------------------------------------------
// Drawing scale

TEST(DrawingScale, RatioRuleWithItsThresholds) {
    struct Case {
        float w, h;
        double threshold;
        float z;  // 3200 / the chosen dimension
        const char* why;
    };
    const Case cases[] = {
        {75, 50, kFrameThresholdNormal, 3200.0f / 75, "wide plate: by width"},
        {40, 60, kFrameThresholdNormal, 3200.0f / 60, "tall plate: by height"},
        {50, 50, kFrameThresholdNormal, 64, "square: by height"},
        {1.0001f, 1, kFrameThresholdNormal, 3200, "ratio equal to the threshold is not above it"},
        {1.0002f, 1, kFrameThresholdNormal, 3200 / 1.0002f, "1.0002 is above it"},
        // 100.01f / 100 = 1.00010002 in double, above 1.0001, but rounded to
        // a single it is 8389447 / 2^23, the very single that holds 1.0001:
        // the single ratio decides, so the height is used.
        {100.01f, 100, kFrameThresholdNormal, 32, "single ratio rounds onto the threshold"},
        {100.02f, 100, kFrameThresholdNormal, 3200 / 100.02f, "one step above it"},
        // A plate 1.0005 times as wide as high: by height on the set-up
        // preview screen (1.001), by width on the VSWR and S-meter screens.
        {50.025f, 50, kFrameThresholdSetupPreview, 64, "set-up preview"},
        {50.025f, 50, kFrameThresholdSetupScreens, 3200 / 50.025f, "VSWR and S-meter screens"},
        {50.025f, 50, kFrameThresholdNormal, 3200 / 50.025f, "normal"},
        {50, 50, kFrameThresholdSetupScreens, 64, "square at threshold 1.0"},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(DrawingScaleFor(c.w, c.h, c.threshold), c.z) << c.why;
    }
}

TEST(DrawingScale, DegeneratePlatesStayFinite) {
    struct Case {
        float w, h, z;
    };
    const Case cases[] = {
        {75, 0, 3200.0f / 75},   // no height: the width carries the frame
        {0, 50, 64},             // no width: by height as the rule says
        {75, -5, 3200.0f / 75},  // a negative height is not a dimension
        {-75, -5, 0},            // nothing to draw by
        {0, 0, 0},
        {1e-40f, 1e-40f, 1e30f},  // a vanishing plate gets the largest scale, not infinity
    };
    for (const Case& c : cases) {
        const float z = DrawingScaleFor(c.w, c.h);
        EXPECT_TRUE(std::isfinite(z));
        EXPECT_FLOAT_EQ(z, c.z) << c.w << " x " << c.h;
    }
}

// ---------------------------------------------------------------------------
// Arcsine

TEST(ArcSine, HoldsItsArgumentInsideTheLimit) {
    // arcsin(0.999999) = pi/2 - sqrt(2e-6) (1 + 1e-6 / 12) = 1.5693821131
    struct Case {
        double in, held, result;
    };
    const Case cases[] = {
        {1.5, 0.999999, 1.5693821131},
        {1.0, 0.999999, 1.5693821131},
        {-2.0, -0.999999, -1.5693821131},
        {0.5, 0.5, kPi / 6},
        {0.0, 0.0, 0.0},
        {std::numeric_limits<double>::infinity(), 0.999999, 1.5693821131},
        {std::numeric_limits<double>::quiet_NaN(), 0.0, 0.0},
    };
    for (const Case& c : cases) {
        double x = c.in;
        EXPECT_NEAR(ArcSin(x), c.result, 1e-9) << c.in;
        EXPECT_EQ(x, c.held) << c.in;
    }
}

// ---------------------------------------------------------------------------
// Ticmark tables

// A design with one computed scale in slot 1; the design is large, so it
// lives on the heap.
std::unique_ptr<Design> OneScale(int n, float exponent, int labelsEvery = 1, float left = 0,
                                 float length = 100) {
    auto d = std::make_unique<Design>();
    d->NumberOfScales = 1;
    ScaleSpec& s = d->scales[1];
    s.ScaleColor = 1;
    s.NumberOfTicmarks = static_cast<std::int16_t>(n);
    s.LinearityExponent = exponent;
    s.LabelsEvery = static_cast<std::int16_t>(labelsEvery);
    s.MajorTicmarksEvery = 5;
    s.ScaleLeftEnd = left;
    s.ScaleLength = length;
    for (auto& row : d->ComputedTics[1]) {
        row.TicDeflection = -7;  // sentinel: rows the computation must not touch
        row.TicLabel = "old";
    }
    return d;
}

TEST(TicPositions, FollowTheLinearityExponent) {
    struct Case {
        int n;
        float exponent;
        std::vector<float> positions;  // (t / N) ^ exponent
    };
    const Case cases[] = {
        {1, 1, {0, 1}},
        {1, 2, {0, 1}},
        {1, 0.3f, {0, 1}},
        {4, 2, {0, 0.0625f, 0.25f, 0.5625f, 1}},
        {4, 1, {0, 0.25f, 0.5f, 0.75f, 1}},
        {4, 0.5f, {0, 0.5f, 0.70710678f, 0.8660254f, 1}},  // square roots
        {4, 3, {0, 0.015625f, 0.125f, 0.421875f, 1}},
        // An exponent of 0 or less counts as 1 (no infinities, no flat scale).
        {4, 0, {0, 0.25f, 0.5f, 0.75f, 1}},
        {4, -2, {0, 0.25f, 0.5f, 0.75f, 1}},
        {0, 1, {0}},  // no intervals: the one row sits at 0
    };
    for (const Case& c : cases) {
        auto d = OneScale(c.n, c.exponent);
        ComputeTicPositions(*d);
        for (std::size_t t = 0; t < c.positions.size(); ++t) {
            EXPECT_NEAR(d->ComputedTics[1][t].TicDeflection, c.positions[t], 1e-7)
                << "N " << c.n << " exponent " << c.exponent << " row " << t;
        }
        // Rows above N keep what they held.
        EXPECT_EQ(d->ComputedTics[1][c.positions.size()].TicDeflection, -7);
    }
}

TEST(TicPositions, BoundedByTheStorage) {
    // A negative count visits no row.
    auto d = OneScale(-3, 1);
    ComputeTicPositions(*d);
    EXPECT_EQ(d->ComputedTics[1][0].TicDeflection, -7);

    // A count beyond the 361 rows fills the rows there are: t / 400.
    d = OneScale(400, 1);
    ComputeTicPositions(*d);
    EXPECT_FLOAT_EQ(d->ComputedTics[1][360].TicDeflection, 0.9f);
    EXPECT_FLOAT_EQ(d->ComputedTics[1][200].TicDeflection, 0.5f);

    // NumberOfScales from a file may exceed the slots: every slot up to 12.
    d = OneScale(4, 1);
    d->NumberOfScales = 40;
    d->scales[12] = d->scales[1];
    ComputeTicPositions(*d);
    ComputeTicLabels(*d);
    EXPECT_FLOAT_EQ(d->ComputedTics[12][4].TicDeflection, 1.0f);
    EXPECT_EQ(ScalesInStorage(*d), 12);
}

TEST(TicPositions, SkipTabulatedScalesAndScalesBeyondTheCount) {
    auto d = OneScale(4, 1);
    d->NumberOfScales = 2;
    d->scales[2] = d->scales[1];
    d->scales[2].ScaleColor = -1;  // tabulated
    d->scales[3] = d->scales[1];   // beyond NumberOfScales
    d->ComputedTics[2][1].TicDeflection = -7;
    d->ComputedTics[3][1].TicDeflection = -7;
    ComputeTicPositions(*d);
    EXPECT_FLOAT_EQ(d->ComputedTics[1][1].TicDeflection, 0.25f);
    EXPECT_EQ(d->ComputedTics[2][1].TicDeflection, -7);
    EXPECT_EQ(d->ComputedTics[3][1].TicDeflection, -7);
}

TEST(TicLabels, EveryNthRowCarriesItsValue) {
    struct Case {
        int n, every;
        float left, length, exponent;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        // Rows 0, 5, 10 of 12: value t / 12 x 12.
        {12, 5, 0, 12, 1, {"0", "", "", "", "", "5", "", "", "", "", "10", "", ""}},
        // Labels stay linear in t whatever the exponent.
        {4, 1, 0, 100, 2, {"0", "25", "50", "75", "100"}},
        {4, 2, 1, 1, 1, {"1", "", "1.5", "", "2"}},
        {4, 1, -10, 20, 1, {"-10", "-5", "0", "5", "10"}},
        {4, 1, 0, 1, 1, {"0", ".25", ".5", ".75", "1"}},
        {4, 1, 0, 4e6f, 1, {"0", "1M", "2M", "3M", "4M"}},
        {0, 1, 7, 100, 1, {"7"}},  // no intervals: the left end
    };
    for (const Case& c : cases) {
        auto d = OneScale(c.n, c.exponent, c.every, c.left, c.length);
        ComputeTicLabels(*d);
        for (std::size_t t = 0; t < c.labels.size(); ++t) {
            EXPECT_EQ(d->ComputedTics[1][t].TicLabel, c.labels[t])
                << "N " << c.n << " every " << c.every << " row " << t;
        }
        EXPECT_EQ(d->ComputedTics[1][c.labels.size()].TicLabel, "old");
    }
}

TEST(TicLabels, TheValueIsRoundedToASingleOnceFromTheDoubleProduct) {
    // Length 0.1 (the single 0.100000001490116) over 160 rows. Row 1: 1 / 160
    // (a double) x 0.100000001490116 = 0.00062500000931, whose nearest single
    // is 0.000624999986, printed to five decimals as .00062; rounding 1 / 160
    // to a single first would give 0.000625000044 and .00063. Row 9:
    // 0.005625000084, the single 0.00562500022, .00563 (not .00562).
    auto d = OneScale(160, 1, 1, 0, 0.1f);
    ComputeTicLabels(*d);
    EXPECT_EQ(d->ComputedTics[1][1].TicLabel, ".00062");
    EXPECT_EQ(d->ComputedTics[1][9].TicLabel, ".00563");
    EXPECT_EQ(d->ComputedTics[1][160].TicLabel, ".1");
}

TEST(TicLabels, FiftyRowsLabelledEveryTenth) {
    auto d = OneScale(50, 1, 10, 0, 100);
    ComputeTicLabels(*d);
    for (int t = 0; t <= 50; ++t) {
        const std::string expected = t % 10 == 0 ? std::to_string(t * 2) : "";
        EXPECT_EQ(d->ComputedTics[1][t].TicLabel, expected) << t;
    }
}

TEST(TicLabels, ACountOfZeroOrLessKeepsThePreviousTexts) {
    for (int every : {0, -5}) {
        auto d = OneScale(12, 1, every);
        ComputeTicLabels(*d);
        for (int t = 0; t <= 12; ++t) EXPECT_EQ(d->ComputedTics[1][t].TicLabel, "old");
    }
}

TEST(TicLabels, TabulatedScalesGetComputedLabelsToo) {
    auto d = OneScale(2, 1, 1, 0, 10);
    d->scales[1].ScaleColor = -5;
    ComputeTicPositions(*d);
    ComputeTicLabels(*d);
    EXPECT_EQ(d->ComputedTics[1][1].TicLabel, "5");
    EXPECT_EQ(d->ComputedTics[1][1].TicDeflection, -7);  // positions skipped
}

TEST(TicTables, AreDerivedDataAndLeaveTheShownFlags) {
    auto d = OneScale(20, 1.7f, 4, 3, 9);
    d->ComputedTics[1][3].TicShown = "N";
    d->ComputedTics[1][4].LabelShown = "N";
    ComputeTicPositions(*d);
    ComputeTicLabels(*d);
    const auto first = d->ComputedTics[1];
    // Another run, after the derived columns were disturbed, gives the same.
    for (int t = 0; t <= 20; ++t) {
        d->ComputedTics[1][t].TicDeflection = 0.123f;
        d->ComputedTics[1][t].TicLabel = "x";
    }
    ComputeTicPositions(*d);
    ComputeTicLabels(*d);
    EXPECT_EQ(d->ComputedTics[1], first);
    EXPECT_EQ(d->ComputedTics[1][3].TicShown, "N");
    EXPECT_EQ(d->ComputedTics[1][4].LabelShown, "N");
}

TEST(TicRows, MajorAndLabelledRows) {
    struct Case {
        int t, every;
        bool whole;
    };
    const Case cases[] = {{10, 5, true}, {12, 5, false},  {0, 5, true}, {5, 0, false},
                          {0, 0, false}, {10, -5, false}, {7, 1, true}};
    for (const Case& c : cases) EXPECT_EQ(IsWholeMultiple(c.t, c.every), c.whole) << c.t;

    ScaleSpec s;
    s.MajorTicmarksEvery = 5;
    s.LabelsEvery = 10;
    // N = 50: rows 0, 5, 10, ... 50 are major; 0, 10, ... 50 labelled.
    for (int t = 0; t <= 50; ++t) {
        EXPECT_EQ(IsComputedMajorRow(s, t), t % 5 == 0) << t;
        EXPECT_EQ(IsComputedLabelRow(s, t), t % 10 == 0) << t;
    }
    s.MajorTicmarksEvery = 0;  // no major rows by this count, labels still major
    EXPECT_FALSE(IsComputedMajorRow(s, 5));
    EXPECT_TRUE(IsComputedMajorRow(s, 10));
    s.LabelsEvery = 0;
    EXPECT_FALSE(IsComputedMajorRow(s, 10));
    EXPECT_FALSE(IsComputedLabelRow(s, 0));
}

TEST(TicRows, StorageBounds) {
    EXPECT_EQ(LastRowInStorage(50), 50);
    EXPECT_EQ(LastRowInStorage(360), 360);
    EXPECT_EQ(LastRowInStorage(32767), 360);
    EXPECT_EQ(LastRowInStorage(0), 0);
    EXPECT_EQ(LastRowInStorage(-1), -1);
    auto d = std::make_unique<Design>();
    for (int n : {-3, 0, 5, 12, 13, 200}) {
        d->NumberOfScales = static_cast<std::int16_t>(n);
        EXPECT_EQ(ScalesInStorage(*d), n < 0 ? 0 : (n > 12 ? 12 : n));
    }
}

// ---------------------------------------------------------------------------
// FaceFrame

PlateSpec Plate75x50(float offset = 30, std::int16_t style = 0) {
    PlateSpec p;
    p.PlateWidth = 75;
    p.PlateHeight = 50;
    p.BottomToBearing = 15;
    p.ActualVirtualOffset = offset;
    p.PointerDeflection = 90;
    p.PlateStyle = style;
    return p;
}

TEST(FaceFrame, ScreenPlateEdgesAndPoints) {
    // 75 x 50 plate on the scale screen: z = 3200 / 75 = 42.667; with a = 0.75
    // it spans 2 z a W = 4800 across and 2 z H = 4266.7 down about (3400, 4400).
    const float z = DrawingScaleFor(75, 50);
    const FaceFrame f = ScreenFrame(Plate75x50(), 3400, 4400, z, 0.75f);
    EXPECT_NEAR(f.PlateLeft(), 1000, 1e-3);
    EXPECT_NEAR(f.PlateRight(), 5800, 1e-3);
    EXPECT_NEAR(f.PlateTop(), 4400 - 2133.333, 1e-3);
    EXPECT_NEAR(f.PlateBottom(), 4400 + 2133.333, 1e-3);
    // 10 mm right of the left edge, 5 mm up: 1000 + 64 x 10, bottom - 85.333 x 5.
    EXPECT_NEAR(f.FromLeft(10, 5).x, 1640, 1e-3);
    EXPECT_NEAR(f.FromLeft(10, 5).y, 6533.333 - 426.667, 1e-3);
    // HoleSeparation / 2 = 20 mm either side of the centre line.
    EXPECT_NEAR(f.FromCentre(-20, 15).x, 3400 - 1280, 1e-3);
    // Bearing 15 mm up, virtual centre 30 mm below it (-15 mm).
    EXPECT_NEAR(f.Bearing().y, 6533.333 - 1280, 1e-3);
    EXPECT_NEAR(f.VirtualCentre().y, 6533.333 + 1280, 1e-3);
    EXPECT_NEAR(f.VirtualCentre().x, 3400, 1e-9);
}

TEST(FaceFrame, AspectRatioOfZeroOrLessCountsAsOne) {
    const float z = 40;
    for (float a : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        const FaceFrame f = ScreenFrame(Plate75x50(), 0, 0, z, a);
        EXPECT_DOUBLE_EQ(f.ux, 80);
        EXPECT_DOUBLE_EQ(f.uy, 80);
    }
}

TEST(FaceFrame, PrinterPageAtFactorOne) {
    // PrintScale = 28.289 units per half millimetre: 75 mm span 75 x 56.578 =
    // 4243.35 units; portrait reference point (6000, 28 x 50 + 1000 = 2400).
    const FaceFrame f = PageFrame(Plate75x50(), 6000, 2400, 28.289f, 28.289f);
    EXPECT_NEAR(f.PlateRight() - f.PlateLeft(), 4243.35, 1e-2);
    EXPECT_NEAR(f.PlateBottom(), 2400 + 28.289 * 50, 1e-2);
    // Bearing: (6000, plate bottom - 2 x 28.289 x 15).
    EXPECT_NEAR(f.Bearing().y, 2400 + 1414.45 - 848.67, 1e-2);
    // Factors 1.1 across, 0.9 down stretch each axis on its own.
    const FaceFrame g = PageFrame(Plate75x50(), 6000, 2400, 1.1f * 28.289f, 0.9f * 28.289f);
    EXPECT_NEAR(g.PlateRight() - g.PlateLeft(), 4243.35 * 1.1, 1e-2);
    EXPECT_NEAR(g.PlateBottom() - g.PlateTop(), 50 * 56.578 * 0.9, 1e-2);
}

TEST(FaceFrame, MillimetresFromThePlateCentre) {
    const FaceFrame f = MillimetreFrame(Plate75x50());
    EXPECT_DOUBLE_EQ(f.PlateLeft(), -37.5);
    EXPECT_DOUBLE_EQ(f.PlateBottom(), 25);
    EXPECT_DOUBLE_EQ(f.Bearing().y, 10);        // 25 - 15, y downward
    EXPECT_DOUBLE_EQ(f.VirtualCentre().y, 40);  // 30 mm below the bearing
}

// ---------------------------------------------------------------------------
// The deflection law

TEST(PointerAngle, StandardAndQuadrantStyles) {
    struct Case {
        std::int16_t style;
        float d;
        double f;
        double degrees;
    };
    const Case cases[] = {
        {0, 90, 0, 45},
        {0, 90, 0.5, 90},
        {0, 90, 1, 135},
        {0, 99, 0, 40.5},  // 90 - 99 / 2
        {0, 0, 0.7, 90},
        // Quadrant: minus 45 / 57.295 = 0.7854088 rad, while 45 / 57.29578 =
        // 0.7853982: f = 0 is -1.07e-5 rad (-0.000613 degrees), f = 1 is
        // 135 - 45 x 57.29578 / 57.295 = 89.99939 degrees.
        {1, 90, 0, -0.000613},
        {1, 90, 1, 89.999387},
        {2, 90, 0, 45},  // only style 1 shifts
    };
    for (const Case& c : cases) {
        PlateSpec p = Plate75x50(30, c.style);
        p.PointerDeflection = c.d;
        const FaceFrame f = ScreenFrame(p, 0, 0, 40, 1);
        EXPECT_NEAR(Degrees(PointerAngle(f, c.f)), c.degrees, 3e-6)
            << "style " << c.style << " D " << c.d << " f " << c.f;
    }
    const FaceFrame q = ScreenFrame(Plate75x50(30, 1), 0, 0, 40, 1);
    EXPECT_NEAR(PointerAngle(q, 0), -1.06947e-5, 1e-10);
}

TEST(PointerAngle, SinglePrecisionPathRoundsTheAngles) {
    const FaceFrame dbl = ScreenFrame(Plate75x50(), 6000, 4300, 42.666668f, 1);
    const FaceFrame sgl =
        ScreenFrame(Plate75x50(), 6000, 4300, 42.666668f, 1, AnglePrecision::Single);
    for (double f : {0.0, 0.1, 0.25, 0.3, 0.77, 1.0}) {
        const double a = PointerAngle(sgl, f);
        EXPECT_EQ(a, static_cast<double>(static_cast<float>(a))) << f;  // a single
        EXPECT_NEAR(a, PointerAngle(dbl, f), 1e-7) << f;
        const double a2 = CorrectedAngle(sgl, a, 50);
        EXPECT_EQ(a2, static_cast<double>(static_cast<float>(a2))) << f;
    }
    // 45 / 57.29578 = 0.785398154, held as the nearest single 0.7853981256484985
    // (the next one up, 0.78539818525, is 3.1e-8 away, this one 2.9e-8).
    EXPECT_EQ(PointerAngle(sgl, 0), 0.7853981256484985);
}

TEST(ArcRadius, HeightMinusBearingPlusOffset) {
    const FaceFrame f = ScreenFrame(Plate75x50(), 0, 0, 40, 1);
    EXPECT_FLOAT_EQ(ArcRadius(f, 35), 50);   // 35 - 15 + 30
    EXPECT_FLOAT_EQ(ArcRadius(f, -15), 0);   // at the virtual centre
    EXPECT_FLOAT_EQ(ArcRadius(f, -20), -5);  // below it
    EXPECT_FALSE(ArcRadiusUsable(0));
    EXPECT_FALSE(ArcRadiusUsable(-0.0f));
    EXPECT_FALSE(ArcRadiusUsable(std::numeric_limits<float>::infinity()));
    EXPECT_TRUE(ArcRadiusUsable(-5));
    EXPECT_TRUE(ArcRadiusUsable(1e-30f));
}

TEST(ArcRadius, ZeroIsReportedAndNeverReachesTheDrawing) {
    const FaceFrame f = ScreenFrame(Plate75x50(), 3400, 4400, 42.666668f, 1);
    EXPECT_FALSE(ArcMarkAt(f, -15, 0.3).has_value());
    // The lower-level rules stay finite too: no correction, the virtual centre.
    const double a = PointerAngle(f, 0.3);
    EXPECT_EQ(CorrectedAngle(f, a, 0), a);
    const FacePoint p = ArcPointAt(f, 0, a);
    EXPECT_NEAR(p.x, f.VirtualCentre().x, 1e-9);
    EXPECT_NEAR(p.y, f.VirtualCentre().y, 1e-9);
}

TEST(VirtualBearing, NoOffsetMeansNoCorrection) {
    const FaceFrame f = ScreenFrame(Plate75x50(0), 3400, 4400, 42.666668f, 1);
    for (double x : {0.0, 0.2, 0.5, 0.9, 1.0}) {
        const double a = PointerAngle(f, x);
        EXPECT_EQ(CorrectedAngle(f, a, 20), a);
    }
}

TEST(VirtualBearing, RayThatMissesTheArcTakesTheHeldArcsine) {
    // R = 1 mm with o = 30: at A = 45 degrees o cos A / R = 21.2, held at
    // 0.999999: A2 = A + 1.5693821 (as a single).
    const FaceFrame f = ScreenFrame(Plate75x50(), 3400, 4400, 42.666668f, 1);
    const auto mark = ArcMarkAt(f, -14, 0);
    ASSERT_TRUE(mark.has_value());
    EXPECT_FLOAT_EQ(mark->R, 1);
    EXPECT_NEAR(mark->A2 - mark->A, 1.5693821, 1e-7);
}

// The arc point is where the pointer ray from the real bearing at angle A
// crosses the circle of radius R about the virtual centre: check both
// properties in millimetres over a sweep of offsets, heights and fractions.
TEST(VirtualBearing, ArcPointLiesOnThePointerRayAndOnTheArc) {
    for (float o : {0.0f, 5.0f, 30.0f}) {
        for (std::int16_t style : {0, 1}) {
            const FaceFrame f = MillimetreFrame(Plate75x50(o, style));
            const FacePoint bearing = f.Bearing();
            const FacePoint centre = f.VirtualCentre();
            for (float h : {20.0f, 35.0f, 48.0f}) {
                for (int i = 0; i <= 20; ++i) {
                    const auto m = ArcMarkAt(f, h, i / 20.0);
                    ASSERT_TRUE(m.has_value());
                    const double dx = m->arc.x - centre.x;
                    const double dy = m->arc.y - centre.y;
                    EXPECT_NEAR(std::hypot(dx, dy), m->R, 1e-5);
                    // Direction from the bearing, y up: (-cos A, sin A).
                    const double rx = m->arc.x - bearing.x;
                    const double ry = -(m->arc.y - bearing.y);
                    const double cross = rx * std::sin(m->A) + ry * std::cos(m->A);
                    EXPECT_NEAR(cross, 0, 1e-5) << "o " << o << " h " << h << " i " << i;
                    EXPECT_GT(-rx * std::cos(m->A) + ry * std::sin(m->A), 0);  // ahead, not behind
                }
            }
        }
    }
}

TEST(MarkSide, OddScalesOutwardEvenScalesInward) {
    EXPECT_TRUE(MarksOutward(1));
    EXPECT_FALSE(MarksOutward(2));
    EXPECT_TRUE(MarksOutward(3));
    EXPECT_FALSE(MarksOutward(10));
    // At A = 90 degrees outward is straight up (y falls), inward down.
    const FaceFrame f = MillimetreFrame(Plate75x50());
    const double up = kPi / 2;
    EXPECT_NEAR(MoveForScale(f, {0, 0}, up, 2, 1).y, -2, 1e-12);
    EXPECT_NEAR(MoveForScale(f, {0, 0}, up, 2, 2).y, 2, 1e-12);
    // A negative length turns the mark to the other side.
    EXPECT_NEAR(MoveForScale(f, {0, 0}, up, -2, 1).y, 2, 1e-12);
    // At A = 0 outward is to the left.
    EXPECT_NEAR(MoveOutward(f, {0, 0}, 0, 3).x, -3, 1e-12);
    EXPECT_NEAR(MoveInward(f, {0, 0}, 0, 3).x, 3, 1e-12);
}

TEST(MarkFraction, StartStopThenCorrection) {
    MovementCorrection identity;
    SetIdentityCorrection(identity);
    ScaleSpec s;
    s.DeflectionStart = 0.1f;
    s.DeflectionStop = 0.9f;
    EXPECT_NEAR(MarkFraction(s, 0, identity), 0.1, 1e-7);
    EXPECT_NEAR(MarkFraction(s, 0.5f, identity), 0.5, 1e-7);
    EXPECT_NEAR(MarkFraction(s, 1, identity), 0.9, 1e-7);
    // A stop above 1 piles the marks up at full deflection.
    s.DeflectionStart = 0;
    s.DeflectionStop = 1.2f;
    EXPECT_EQ(MarkFraction(s, 0.9f, identity), 1.0f);
    EXPECT_EQ(MarkFraction(s, 1, identity), 1.0f);
}

// ---------------------------------------------------------------------------
// Worked examples: a scale of five rows (N = 4, exponent 1, left end 0, length
// 100, major every 2, labels every 2, minor length 2, major length 3, label
// spacing 5) on a 75 x 50 plate, b = 15, D = 90, at the scale screen's centre
// (3400, 4400) with z = 3200 / 75 = 42.666668.
//
// Hand computation, row by row:
//   f = t / 4; A = 45 + 90 f degrees (Quadrant: minus 45 x 57.29578 / 57.295
//   = 45.000613 degrees); R = c - b + o;
//   A2 = A + asin(o cos A / R);
//   arc = (X0 - 2za R cos A2, Y0 + zH - 2z (R sin A2 + b - o));
//   end = arc -+ (2za L cos A, 2z L sin A), minus outward (odd scale);
//   label = arc -+ (2za 5 cos A, 2z 5 sin A).
// E.g. standard, o = 30, c = 35, row 0: R = 50, o cos 45 / R = 0.424264,
// asin = 25.10409 degrees, A2 = 70.10409; arc x = 3400 - 85.333 x 50 x
// 0.340312 = 1948.00, y = 6533.333 - 85.333 x (47.0156 - 15) = 3801.33; a
// major end 3 mm outward: (1948.00 - 256 x 0.7071, 3801.33 - 256 x 0.7071)
// = (1766.98, 3620.31). (cos 70.10409 = 0.340312, sin = 0.940312.)

struct Row {
    double a, a2;           // degrees
    double arcX, arcY;      // arc point
    double endX, endY;      // ticmark end
    double labelX, labelY;  // label anchor
};

struct WorkedCase {
    const char* name;
    float offset;
    std::int16_t style;
    float aspect;
    float ceiling;
    int scaleNumber;
    std::vector<Row> rows;
};

const std::vector<WorkedCase>& WorkedCases() {
    static const std::vector<WorkedCase> cases = {
        {"standard, offset 30",
         30,
         0,
         1,
         35,
         1,
         {{45.00000, 70.10409, 1948.00, 3801.33, 1766.98, 3620.31, 1646.30, 3499.63},
          {67.50000, 80.77411, 2715.94, 3601.86, 2650.63, 3444.19, 2552.66, 3207.67},
          {90.00000, 90.00000, 3400.00, 3546.67, 3400.00, 3290.67, 3400.00, 3120.00},
          {112.50000, 99.22588, 4084.06, 3601.86, 4149.37, 3444.19, 4247.34, 3207.67},
          {135.00000, 109.89591, 4852.00, 3801.33, 5033.02, 3620.31, 5153.70, 3499.63}}},
        // Quadrant: the scale runs from a hair below horizontal (pointing
        // left) up to 89.99939 degrees.
        {"quadrant, offset 30",
         30,
         1,
         1,
         35,
         1,
         {{-0.00061, 36.86928, -13.36, 5253.37, -269.36, 5253.37, -440.03, 5253.37},
          {22.49939, 56.16398, 1024.24, 4269.29, 866.57, 4203.98, 630.05, 4106.02},
          {44.99939, 70.10376, 1947.98, 3801.34, 1766.96, 3620.32, 1646.28, 3499.65},
          {67.49939, 80.77385, 2715.92, 3601.86, 2650.61, 3444.19, 2552.64, 3207.68},
          {89.99939, 89.99975, 3399.98, 3546.67, 3399.98, 3290.67, 3399.98, 3120.00}}},
        // Style 2 (only from a file) has no Quadrant shift: as the standard.
        {"style 2, offset 30",
         30,
         2,
         1,
         35,
         1,
         {{45.00000, 70.10409, 1948.00, 3801.33, 1766.98, 3620.31, 1646.30, 3499.63},
          {67.50000, 80.77411, 2715.94, 3601.86, 2650.63, 3444.19, 2552.66, 3207.67},
          {90.00000, 90.00000, 3400.00, 3546.67, 3400.00, 3290.67, 3400.00, 3120.00},
          {112.50000, 99.22588, 4084.06, 3601.86, 4149.37, 3444.19, 4247.34, 3207.67},
          {135.00000, 109.89591, 4852.00, 3801.33, 5033.02, 3620.31, 5153.70, 3499.63}}},
        // No offset: A2 = A, R = 20, circles about the real bearing; row 0
        // arc x = 3400 - 85.333 x 20 x 0.7071 = 2193.20.
        {"standard, no offset",
         0,
         0,
         1,
         35,
         1,
         {{45.00000, 45.00000, 2193.20, 4046.54, 2012.19, 3865.52, 1891.51, 3744.84},
          {67.50000, 67.50000, 2746.89, 3676.58, 2681.58, 3518.90, 2583.61, 3282.39},
          {90.00000, 90.00000, 3400.00, 3546.67, 3400.00, 3290.67, 3400.00, 3120.00},
          {112.50000, 112.50000, 4053.11, 3676.58, 4118.42, 3518.90, 4216.39, 3282.39},
          {135.00000, 135.00000, 4606.80, 4046.54, 4787.81, 3865.52, 4908.49, 3744.84}}},
        // Aspect 0.75, scale 2 (inward), ceiling 40: R = 55, 2za = 64;
        // row 0: asin(21.2132 / 55) = 22.68687, arc x = 3400 - 64 x 55 x
        // cos 67.68687 = 2063.57, major end inward x = 2063.57 + 64 x 3 x
        // 0.7071 = 2199.33.
        {"aspect 0.75, scale 2 inward",
         30,
         0,
         0.75f,
         40,
         2,
         {{45.00000, 67.68687, 2063.57, 3471.42, 2199.33, 3652.44, 2289.84, 3773.12},
          {67.50000, 79.54831, 2761.45, 3197.87, 2810.43, 3355.55, 2883.91, 3592.06},
          {90.00000, 90.00000, 3400.00, 3120.00, 3400.00, 3376.00, 3400.00, 3546.67},
          {112.50000, 100.45169, 4038.55, 3197.87, 3989.57, 3355.55, 3916.09, 3592.06},
          {135.00000, 112.31313, 4736.43, 3471.42, 4600.67, 3652.44, 4510.16, 3773.12}}},
    };
    return cases;
}

TEST(WorkedExample, ComputedScaleOfFiveRows) {
    for (const WorkedCase& c : WorkedCases()) {
        auto d = OneScale(4, 1, 2, 0, 100);
        d->NumberOfScales = static_cast<std::int16_t>(c.scaleNumber);
        d->plate = Plate75x50(c.offset, c.style);
        ScaleSpec& scale = d->scales[c.scaleNumber];
        scale = d->scales[1];
        scale.MajorTicmarksEvery = 2;
        scale.BottomToScaleCeiling = c.ceiling;
        scale.DeflectionStart = 0;
        scale.DeflectionStop = 1;
        SetIdentityCorrection(d->correction);
        ComputeTicPositions(*d);
        ComputeTicLabels(*d);

        const float z = DrawingScaleFor(75, 50);
        const FaceFrame f = ScreenFrame(d->plate, 3400, 4400, z, c.aspect);
        const char* labels[] = {"0", "", "50", "", "100"};
        for (int t = 0; t <= 4; ++t) {
            SCOPED_TRACE(std::string(c.name) + ", row " + std::to_string(t));
            const auto& tic = d->ComputedTics[c.scaleNumber][t];
            EXPECT_EQ(tic.TicLabel, labels[t]);
            const float fraction = MarkFraction(scale, tic.TicDeflection, d->correction);
            EXPECT_NEAR(fraction, t / 4.0, 1e-7);
            const auto m = ArcMarkAt(f, scale.BottomToScaleCeiling, fraction);
            ASSERT_TRUE(m.has_value());
            const Row& e = c.rows[t];
            EXPECT_NEAR(Degrees(m->A), e.a, 1e-5);
            EXPECT_NEAR(Degrees(m->A2), e.a2, 1e-5);
            EXPECT_NEAR(m->arc.x, e.arcX, 0.01);
            EXPECT_NEAR(m->arc.y, e.arcY, 0.01);
            const double length = IsComputedMajorRow(scale, t) ? 3 : 2;
            const FacePoint end = TicEnd(f, *m, length, c.scaleNumber);
            EXPECT_NEAR(end.x, e.endX, 0.01);
            EXPECT_NEAR(end.y, e.endY, 0.01);
            const FacePoint anchor = LabelAnchor(f, *m, 5, c.scaleNumber);
            EXPECT_NEAR(anchor.x, e.labelX, 0.01);
            EXPECT_NEAR(anchor.y, e.labelY, 0.01);
        }
    }
}

// A tabulated scale 3 (outward) with rows at 0, 0.1, 0.4, 0.8, 1, deflection
// start 0.1 and stop 0.9, through a bent correction curve with points (0, 0),
// (0.15, 0.10), (0.3, 0.25), (0.5, 0.5), (0.7, 0.75), (0.85, 0.9), (1, 1).
// By hand: f = 0.1 + 0.8 p = 0.1, 0.18, 0.42, 0.74, 0.9; corrected
//   0.1 x 0.6667 = 0.06667; (0.18 - 0.15) x 1 + 0.10 = 0.13;
//   (0.42 - 0.3) x 1.25 + 0.25 = 0.40; (0.74 - 0.7) x 1 + 0.75 = 0.79;
//   (0.9 - 0.85) x 0.6667 + 0.9 = 0.93333;
// A = 45 + 90 f = 51.0, 56.7, 81.0, 116.1, 129.0 degrees. Rows 0, 2 and 4 are
// major (length 3), the others minor (length 2); c = 35, o = 30, R = 50.
TEST(WorkedExample, TabulatedScaleThroughABentCurve) {
    auto d = std::make_unique<Design>();
    d->NumberOfScales = 3;
    d->plate = Plate75x50();
    ScaleSpec& s = d->scales[3];
    s.ScaleColor = -Rgb(0, 0, 255);
    s.BottomToScaleCeiling = 35;
    s.DeflectionStart = 0.1f;
    s.DeflectionStop = 0.9f;
    s.TabulatedNumberOfTicmarks = 4;
    const float table[] = {0, 0.1f, 0.4f, 0.8f, 1};
    for (int t = 0; t <= 4; ++t) {
        d->TabulatedTics[3][t].TabulatedDeflection = table[t];
        d->TabulatedTics[3][t].TabulatedMajor = t % 2 == 0 ? "Y" : "N";
    }
    const std::pair<float, float> points[] = {
        {0, 0}, {0.15f, 0.10f}, {0.3f, 0.25f}, {0.5f, 0.5f}, {0.7f, 0.75f}, {0.85f, 0.9f}, {1, 1}};
    for (int k = 0; k < 7; ++k) {
        d->correction.CorrectionPairs[2 * k + 1] = points[k].first;
        d->correction.CorrectionPairs[2 * k + 2] = points[k].second;
    }
    ASSERT_TRUE(RecomputeCorrectionSlopes(d->correction));
    ComputeTicPositions(*d);  // must leave the tabulated rows alone
    EXPECT_EQ(d->TabulatedTics[3][2].TabulatedDeflection, 0.4f);

    const double fractions[] = {0.066667, 0.13, 0.40, 0.79, 0.933333};
    const Row rows[] = {
        {51.00000, 73.18462, 2165.70, 3729.10, 2004.60, 3530.15, 1897.19, 3397.52},
        {56.70000, 75.93319, 2362.97, 3674.61, 2269.27, 3531.97, 2128.72, 3318.00},
        {81.00000, 86.38575, 3131.03, 3555.15, 3090.99, 3302.30, 3064.29, 3133.74},
        {116.10000, 100.79463, 4199.10, 3622.17, 4274.18, 3468.90, 4386.81, 3239.01},
        {128.99999, 106.81538, 4634.30, 3729.10, 4795.40, 3530.15, 4902.81, 3397.52},
    };
    const FaceFrame f = ScreenFrame(d->plate, 3400, 4400, DrawingScaleFor(75, 50), 1);
    for (int t = 0; t <= 4; ++t) {
        SCOPED_TRACE("row " + std::to_string(t));
        const auto& row = d->TabulatedTics[3][t];
        const float fraction = MarkFraction(s, row.TabulatedDeflection, d->correction);
        EXPECT_NEAR(fraction, fractions[t], 1e-6);
        const auto m = ArcMarkAt(f, s.BottomToScaleCeiling, fraction);
        ASSERT_TRUE(m.has_value());
        EXPECT_NEAR(Degrees(m->A), rows[t].a, 1e-4);
        EXPECT_NEAR(Degrees(m->A2), rows[t].a2, 1e-4);
        EXPECT_NEAR(m->arc.x, rows[t].arcX, 0.01);
        EXPECT_NEAR(m->arc.y, rows[t].arcY, 0.01);
        const FacePoint end = TicEnd(f, *m, row.TabulatedMajor == "Y" ? 3 : 2, 3);
        EXPECT_NEAR(end.x, rows[t].endX, 0.01);
        EXPECT_NEAR(end.y, rows[t].endY, 0.01);
        const FacePoint anchor = LabelAnchor(f, *m, 5, 3);
        EXPECT_NEAR(anchor.x, rows[t].labelX, 0.01);
        EXPECT_NEAR(anchor.y, rows[t].labelY, 0.01);
    }
}

// The same marks in millimetres and on the printer page: the page frame only
// changes the units, so page point = centre + units x millimetre point.
TEST(WorkedExample, PrinterPageAndMillimetresAgree) {
    const PlateSpec plate = Plate75x50();
    const FaceFrame mm = MillimetreFrame(plate);
    const FaceFrame page = PageFrame(plate, 6000, 2400, 28.289f * 1.1f, 28.289f * 0.9f);
    // Row 0 of the standard case in mm: R = 50, A2 = 70.10409 degrees:
    // x = -50 cos A2 = -50 x 0.340312 = -17.0156, y = 25 - (50 x 0.940312 - 15)
    // = -7.0156: 17.0156 mm left of and above the bearing (y 10), on its 45
    // degree ray.
    const auto m = ArcMarkAt(mm, 35, 0);
    ASSERT_TRUE(m.has_value());
    EXPECT_NEAR(m->arc.x, -17.0156, 1e-4);
    EXPECT_NEAR(m->arc.y, -7.0156, 1e-4);
    const auto p = ArcMarkAt(page, 35, 0);
    ASSERT_TRUE(p.has_value());
    EXPECT_NEAR(p->arc.x, 6000 + 2 * 28.289 * 1.1 * -17.0156, 0.01);
    EXPECT_NEAR(p->arc.y, 2400 + 2 * 28.289 * 0.9 * -7.0156, 0.01);
}

// The preview's single-precision angles move the points by far less than a
// layout unit; both land on the hand-computed points at its centre (6000,
// 4300), which are the standard case's shifted by (2600, -100).
TEST(WorkedExample, SinglePrecisionPreviewPoints) {
    const FaceFrame f =
        ScreenFrame(Plate75x50(), 6000, 4300, DrawingScaleFor(75, 50), 1, AnglePrecision::Single);
    const auto& rows = WorkedCases()[0].rows;
    for (int t = 0; t <= 4; ++t) {
        const auto m = ArcMarkAt(f, 35, t / 4.0);
        ASSERT_TRUE(m.has_value());
        EXPECT_NEAR(m->arc.x, rows[t].arcX + 2600, 0.01) << t;
        EXPECT_NEAR(m->arc.y, rows[t].arcY - 100, 0.01) << t;
    }
}

// ---------------------------------------------------------------------------
// No NaN or infinity for any finite input.

TEST(FiniteResults, ExtremeDesignValues) {
    constexpr float big = std::numeric_limits<float>::max();
    const float values[] = {0, -0.0f, 1e-40f, -1e-40f, 1, -1, 1e10f, -1e10f, big, -big};
    for (float v : values) {
        PlateSpec p = Plate75x50();
        p.PointerDeflection = v;
        p.ActualVirtualOffset = v;
        p.BottomToBearing = -v;
        p.PlateHeight = v;
        for (std::int16_t style : {0, 1}) {
            p.PlateStyle = style;
            for (AnglePrecision pr : {AnglePrecision::Double, AnglePrecision::Single}) {
                const FaceFrame f = ScreenFrame(p, 3400, 4400, DrawingScaleFor(75, v), v, pr);
                for (float h : {0.0f, 35.0f, v, -v}) {
                    for (double x : {0.0, 0.5, 1.0, 1e30, -1e30}) {
                        const double a = PointerAngle(f, x);
                        const float r = ArcRadius(f, h);
                        const double a2 = CorrectedAngle(f, a, r);
                        const FacePoint q = ArcPointAt(f, r, a2);
                        const FacePoint e = MoveForScale(f, q, a, v, 1);
                        for (double value : {a, a2, q.x, q.y, e.x, e.y, static_cast<double>(r)}) {
                            ASSERT_TRUE(std::isfinite(value)) << "v " << v << " h " << h;
                        }
                        EXPECT_LE(std::abs(e.x), kCoordinateLimit);
                    }
                }
            }
        }
    }
}

TEST(FiniteResults, ExtremeScaleValues) {
    constexpr float big = std::numeric_limits<float>::max();
    for (float v : {big, -big, 1e10f, -1e10f}) {
        auto d = OneScale(360, v, 1, v, v);
        ComputeTicPositions(*d);
        ComputeTicLabels(*d);
        for (int t = 0; t <= 360; ++t) {
            const float p = d->ComputedTics[1][t].TicDeflection;
            ASSERT_TRUE(std::isfinite(p));
            EXPECT_GE(p, 0);
            EXPECT_LE(p, 1);
            EXPECT_FALSE(d->ComputedTics[1][t].TicLabel.empty()) << t;
        }
    }
}

}  // namespace
}  // namespace tavix
