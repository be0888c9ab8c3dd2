/*
 * Tests for CheckDesign, which repairs out-of-range fields of a Design and the working scale
 * number in an AppState, and leaves other fields alone. Each test builds a Checked pair, usually
 * through NewDesign, changes some fields, runs the check, and inspects the result. The Repairs
 * suite runs one case per field, each as a named change plus a predicate. A seeded random test
 * checks that a second run changes nothing and that the promised ranges hold.
 */
#include "model/check.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>

#include "model/design.h"
#include "support/case_names.h"

namespace tavix {
namespace {

// A design is large (its tic tables alone run to a megabyte): keep it on the heap.
struct Checked {
    // Because of the unique_ptr, Checked can be moved but not copied, so NewDesign hands it back
    // by move.
    std::unique_ptr<Design> design = std::make_unique<Design>();
    // CheckDesign repairs WorkingScale in this state as well as the design.
    AppState app;
};

// Starts from SetDesignDefaults so that each case departs from a known, mostly valid design.
Checked NewDesign() {
    Checked c;
    SetDesignDefaults(*c.design);
    return c;
}

// SetStartupValues leaves many scale fields empty or zero; after the check every scale from 1 to
// 10 holds the repaired defaults listed below.
TEST(CheckDesign, RepairsTheStartupDesign) {
    Checked c;
    ViewState view;
    SetStartupValues(*c.design, view);
    CheckDesign(*c.design, c.app);
    const Design& d = *c.design;
    // Only scales 1 to 10 are checked; scale 11 is inspected below to show it is untouched.
    for (int s = 1; s <= 10; ++s) {
        SCOPED_TRACE("scale " + std::to_string(s));
        const ScaleSpec& scale = d.scales[s];
        EXPECT_EQ(scale.NumberOfTicmarks, 20);
        EXPECT_EQ(scale.MajorTicmarksEvery, 5);
        EXPECT_EQ(scale.LabelsEvery, 5);
        EXPECT_EQ(scale.LinearityExponent, 1.0f);
        EXPECT_EQ(scale.ScaleLength, 20.0f);
        // An empty title becomes "Default " plus the scale number, so scale 3 gets "Default 3".
        EXPECT_EQ(scale.ScaleTitle, "Default " + std::to_string(s));
        EXPECT_EQ(scale.ScaleColor, 1);
        EXPECT_EQ(scale.DeflectionStart, 0.0f);
        EXPECT_EQ(scale.DeflectionStop, 1.0f);
        // Scales 1 to 6 keep their start-up heights; 7 to 10 had none.
        EXPECT_EQ(scale.BottomToScaleCeiling, s <= 6 ? 35.0f : 20.0f);
        EXPECT_EQ(scale.BottomToScaleTitle, s <= 6 ? 30.0f : 8.0f);
    }
    // Scales beyond ten are storage only and stay as they were.
    EXPECT_EQ(d.scales[11].NumberOfTicmarks, 0);
    EXPECT_EQ(d.scales[11].ScaleTitle, "");
    // The plate and style values of the start-up design are all in range.
    EXPECT_EQ(d.plate.PlateWidth, 75.0f);
    EXPECT_EQ(d.plate.PointerDeflection, 90.0f);
    EXPECT_EQ(d.style.FontSize, 6.0f);
    EXPECT_EQ(d.style.ArcWidth, 1.0f);
    // The picture fields the start-up values leave at 0.
    EXPECT_EQ(d.graphic.GraphicWidth, 2.0f);
    EXPECT_EQ(d.graphic.GraphicHeight, 2.0f);
    // GraphicHeight was repaired from 0 up to 2, and the top is then raised to that repaired
    // height, giving 2.
    EXPECT_EQ(d.graphic.BottomToGraphic, 2.0f);
    // Zero is the lower limit for the left edge, so 0 stays.
    EXPECT_EQ(d.graphic.LeftToGraphic, 0.0f);
    // The check sets a working scale of 0 or below to 1, as RepairsTheWorkingScaleNumber shows.
    EXPECT_EQ(c.app.WorkingScale, 1);
}

// A default design is already valid except for the picture top, so the whole design must equal the
// defaults apart from BottomToGraphic.
TEST(CheckDesign, LeavesANewDesignAsItIsButForThePictureTop) {
    Checked c = NewDesign();
    // The expected design is a heap copy taken before the check, so the comparison covers every
    // field.
    auto expected = std::make_unique<Design>(*c.design);
    // The new-design picture (10 mm high, top 1 mm above the bottom) hangs
    // below the plate: its top is moved up to its height.
    expected->graphic.BottomToGraphic = 10;
    // A valid working scale of 2 must come through unchanged.
    c.app.WorkingScale = 2;
    CheckDesign(*c.design, c.app);
    EXPECT_TRUE(*c.design == *expected);
    EXPECT_EQ(c.app.WorkingScale, 2);
}

// One repair: a change to a new design, and what the field must be afterwards.
struct Repair {
    // Used both as the gtest case name and as the failure message.
    const char* name;
    // Puts one field out of range on a fresh default design.
    std::function<void(Design&)> change;
    // True when the field holds the value the check should give it.
    std::function<bool(const Design&)> holds;
};

// gtest prints parameters in failure output through this overload; only the name is printed, not
// the bytes of the std::function members.
void PrintTo(const Repair& r, std::ostream* os) {
    *os << r.name;
}

class Repairs : public ::testing::TestWithParam<Repair> {};

// Each case starts from a fresh NewDesign, so only the one changed field is out of range when
// CheckDesign runs.
TEST_P(Repairs, GiveTheFixedValue) {
    Checked c = NewDesign();
    GetParam().change(*c.design);
    CheckDesign(*c.design, c.app);
    EXPECT_TRUE(GetParam().holds(*c.design)) << GetParam().name;
}

// Moves the two callables into the aggregate so that the case lists stay short.
Repair R(const char* name, std::function<void(Design&)> change,
         std::function<bool(const Design&)> holds) {
    return Repair{name, std::move(change), std::move(holds)};
}

// Design-wide limits: some values are clamped to the nearest bound (offset 5e6 goes to 1e6,
// bearing ±200000 goes to ±100000). Others are reset to a fixed value (plate height 0 goes to 50,
// deflection 0 to 90, font size 0 to 4, hole separation 0 to 40). Font style "0" and "2" become
// "Arial" while "12" stays, and empty flags get "Y" or "H".
INSTANTIATE_TEST_SUITE_P(
    DesignWide, Repairs,
    ::testing::Values(
        R(
            "offset at the limit", [](Design& d) { d.plate.ActualVirtualOffset = 1000000; },
            [](const Design& d) { return d.plate.ActualVirtualOffset == 1000000; }),
        R(
            "offset above", [](Design& d) { d.plate.ActualVirtualOffset = 5e6f; },
            [](const Design& d) { return d.plate.ActualVirtualOffset == 1000000; }),
        R(
            "offset has no lower limit", [](Design& d) { d.plate.ActualVirtualOffset = -5e6f; },
            [](const Design& d) { return d.plate.ActualVirtualOffset == -5e6f; }),
        R(
            "thin arcs", [](Design& d) { d.style.ArcWidth = 0.4f; },
            [](const Design& d) { return d.style.ArcWidth == 0.5f; }),
        R(
            "bearing far below", [](Design& d) { d.plate.BottomToBearing = -200000; },
            [](const Design& d) { return d.plate.BottomToBearing == -100000; }),
        R(
            "bearing far above", [](Design& d) { d.plate.BottomToBearing = 200000; },
            [](const Design& d) { return d.plate.BottomToBearing == 100000; }),
        R(
            "empty arcs flag", [](Design& d) { d.style.DrawArcs.clear(); },
            [](const Design& d) { return d.style.DrawArcs == "Y"; }),
        R(
            "arcs off stays", [](Design& d) { d.style.DrawArcs = "N"; },
            [](const Design& d) { return d.style.DrawArcs == "N"; }),
        R(
            "font number 0", [](Design& d) { d.style.FontStyle = "0"; },
            [](const Design& d) { return d.style.FontStyle == "Arial"; }),
        R(
            "font number 2", [](Design& d) { d.style.FontStyle = "2"; },
            [](const Design& d) { return d.style.FontStyle == "Arial"; }),
        R(
            "font named 12 stays", [](Design& d) { d.style.FontStyle = "12"; },
            [](const Design& d) { return d.style.FontStyle == "12"; }),
        R(
            "flat plate", [](Design& d) { d.plate.PlateHeight = 0; },
            [](const Design& d) { return d.plate.PlateHeight == 50; }),
        R(
            "label spacing far in", [](Design& d) { d.style.LabelSpacing = -250; },
            [](const Design& d) { return d.style.LabelSpacing == -200; }),
        R(
            "long major tics", [](Design& d) { d.style.MajorTicmarkLength = 25; },
            [](const Design& d) { return d.style.MajorTicmarkLength == 20; }),
        R(
            "long inward major tics", [](Design& d) { d.style.MajorTicmarkLength = -25; },
            [](const Design& d) { return d.style.MajorTicmarkLength == -20; }),
        R(
            "no major width", [](Design& d) { d.style.MajorTicmarkWidth = 0; },
            [](const Design& d) { return d.style.MajorTicmarkWidth == 1; }),
        R(
            "long minor tics", [](Design& d) { d.style.MinorTicmarkLength = 21; },
            [](const Design& d) { return d.style.MinorTicmarkLength == 20; }),
        R(
            "long inward minor tics", [](Design& d) { d.style.MinorTicmarkLength = -21; },
            [](const Design& d) { return d.style.MinorTicmarkLength == -20; }),
        R(
            "negative minor width", [](Design& d) { d.style.MinorTicmarkWidth = -1; },
            [](const Design& d) { return d.style.MinorTicmarkWidth == 1; }),
        // A fixed value, not the nearest allowed one.
        R(
            "no hole separation", [](Design& d) { d.plate.HoleSeparation = 0; },
            [](const Design& d) { return d.plate.HoleSeparation == 40; }),
        R(
            "wide hole separation", [](Design& d) { d.plate.HoleSeparation = 200; },
            [](const Design& d) { return d.plate.HoleSeparation == 180; }),
        R(
            "no scales", [](Design& d) { d.NumberOfScales = 0; },
            [](const Design& d) { return d.NumberOfScales == 1; }),
        R(
            "twelve scales stay", [](Design& d) { d.NumberOfScales = 12; },
            [](const Design& d) { return d.NumberOfScales == 12; }),
        R(
            "narrow plate", [](Design& d) { d.plate.PlateWidth = -3; },
            [](const Design& d) { return d.plate.PlateWidth == 50; }),
        R(
            "wide plate", [](Design& d) { d.plate.PlateWidth = 300; },
            [](const Design& d) { return d.plate.PlateWidth == 250; }),
        R(
            "no deflection", [](Design& d) { d.plate.PointerDeflection = 0; },
            [](const Design& d) { return d.plate.PointerDeflection == 90; }),
        R(
            "empty text flag", [](Design& d) { d.style.PrintText.clear(); },
            [](const Design& d) { return d.style.PrintText == "Y"; }),
        R(
            "empty rotation", [](Design& d) { d.style.LabelRotation.clear(); },
            [](const Design& d) { return d.style.LabelRotation == "H"; }),
        R(
            "rotation V stays", [](Design& d) { d.style.LabelRotation = "V"; },
            [](const Design& d) { return d.style.LabelRotation == "V"; }),
        R(
            "no font size", [](Design& d) { d.style.FontSize = 0; },
            [](const Design& d) { return d.style.FontSize == 4; }),
        R(
            "tiny picture", [](Design& d) { d.graphic.GraphicWidth = 1; },
            [](const Design& d) { return d.graphic.GraphicWidth == 2; }),
        R(
            "wide picture", [](Design& d) { d.graphic.GraphicWidth = 200; },
            [](const Design& d) { return d.graphic.GraphicWidth == 180; }),
        R(
            "picture left of the plate", [](Design& d) { d.graphic.LeftToGraphic = -5; },
            [](const Design& d) { return d.graphic.LeftToGraphic == 0; }),
        R(
            "picture top below its height",
            [](Design& d) {
                // A height of 30 is in range; a top of 10 lies below it, so the top is raised to
                // 30.
                d.graphic.GraphicHeight = 30;
                d.graphic.BottomToGraphic = 10;
            },
            [](const Design& d) { return d.graphic.BottomToGraphic == 30; }),
        // The top edge is compared with the height as already repaired.
        R(
            "picture top below its repaired height",
            [](Design& d) {
                d.graphic.GraphicHeight = 250;
                d.graphic.BottomToGraphic = 100;
            },
            [](const Design& d) {
                // The height of 250 is clamped to 180 first, so the top of 100 is raised to 180,
                // not to 250.
                return d.graphic.GraphicHeight == 180 && d.graphic.BottomToGraphic == 180;
            })),
    test_support::NamedBy<&Repair::name>());

// Per-scale limits, with each case on one scale from 1 to 10. Zero is reset to a default (ceiling
// 0 goes to 20, title 0 to 8), while values past a bound go to that bound (-250 goes to -200).
// Values just inside a bound, such as -199 or 0.001, stay.
INSTANTIATE_TEST_SUITE_P(
    PerScale, Repairs,
    ::testing::Values(
        R(
            "ceiling far below", [](Design& d) { d.scales[3].BottomToScaleCeiling = -250; },
            [](const Design& d) { return d.scales[3].BottomToScaleCeiling == -200; }),
        R(
            "ceiling at -199 stays", [](Design& d) { d.scales[3].BottomToScaleCeiling = -199; },
            [](const Design& d) { return d.scales[3].BottomToScaleCeiling == -199; }),
        R(
            "ceiling near 0 stays", [](Design& d) { d.scales[3].BottomToScaleCeiling = 0.001f; },
            [](const Design& d) { return d.scales[3].BottomToScaleCeiling == 0.001f; }),
        R(
            "ceiling 0", [](Design& d) { d.scales[3].BottomToScaleCeiling = 0; },
            [](const Design& d) { return d.scales[3].BottomToScaleCeiling == 20; }),
        R(
            "title 0", [](Design& d) { d.scales[10].BottomToScaleTitle = 0; },
            [](const Design& d) { return d.scales[10].BottomToScaleTitle == 8; }),
        R(
            "title at -200", [](Design& d) { d.scales[10].BottomToScaleTitle = -300; },
            [](const Design& d) { return d.scales[10].BottomToScaleTitle == -200; }),
        R(
            "small exponent", [](Design& d) { d.scales[1].LinearityExponent = 0.05f; },
            [](const Design& d) { return d.scales[1].LinearityExponent == 0.1f; }),
        R(
            "negative exponent", [](Design& d) { d.scales[1].LinearityExponent = -2; },
            [](const Design& d) { return d.scales[1].LinearityExponent == 1; }),
        R(
            "exponent 0.1 stays", [](Design& d) { d.scales[1].LinearityExponent = 0.1f; },
            [](const Design& d) { return d.scales[1].LinearityExponent == 0.1f; }),
        R(
            "late stop", [](Design& d) { d.scales[2].DeflectionStop = 1.3f; },
            [](const Design& d) { return d.scales[2].DeflectionStop == 1.2f; }),
        R(
            "stop 1.2 stays", [](Design& d) { d.scales[2].DeflectionStop = 1.2f; },
            [](const Design& d) { return d.scales[2].DeflectionStop == 1.2f; }),
        R(
            "stop 0", [](Design& d) { d.scales[2].DeflectionStop = 0; },
            [](const Design& d) { return d.scales[2].DeflectionStop == 1; }),
        R(
            "early start", [](Design& d) { d.scales[2].DeflectionStart = -0.1f; },
            [](const Design& d) { return d.scales[2].DeflectionStart == 0; }),
        R(
            "late start", [](Design& d) { d.scales[2].DeflectionStart = 0.85f; },
            [](const Design& d) { return d.scales[2].DeflectionStart == 0.8f; }),
        R(
            "start above stop is held below it",
            [](Design& d) {
                // A start above the stop is set to 0.99 times the stop: 0.5 * 0.99 = 0.495, which
                // stays strictly below 0.5.
                d.scales[2].DeflectionStart = 0.7f;
                d.scales[2].DeflectionStop = 0.5f;
            },
            [](const Design& d) {
                return d.scales[2].DeflectionStart == 0.5f * 0.99f &&
                       d.scales[2].DeflectionStop == 0.5f;
            }),
        R(
            "start equal to stop stays",
            [](Design& d) {
                // Equal values are kept, so the start is moved only when it is strictly greater
                // than the stop.
                d.scales[2].DeflectionStart = 0.5f;
                d.scales[2].DeflectionStop = 0.5f;
            },
            [](const Design& d) {
                return d.scales[2].DeflectionStart == 0.5f && d.scales[2].DeflectionStop == 0.5f;
            }),
        R(
            "start held below the repaired stop",
            [](Design& d) {
                // A stop of 0 or below is reset to 1, while a small positive stop such as 0.1 is
                // raised to 0.2. Here -0.5 becomes 1, and the start of 0.3 is compared with that
                // repaired 1, so it stays.
                d.scales[2].DeflectionStart = 0.3f;
                d.scales[2].DeflectionStop = -0.5f;
            },
            [](const Design& d) {
                return d.scales[2].DeflectionStart == 0.3f && d.scales[2].DeflectionStop == 1;
            }),
        R(
            "early stop", [](Design& d) { d.scales[2].DeflectionStop = 0.1f; },
            [](const Design& d) { return d.scales[2].DeflectionStop == 0.2f; }),
        R(
            "no major spacing", [](Design& d) { d.scales[4].MajorTicmarksEvery = 0; },
            [](const Design& d) { return d.scales[4].MajorTicmarksEvery == 5; }),
        R(
            "negative label spacing", [](Design& d) { d.scales[4].LabelsEvery = -3; },
            [](const Design& d) { return d.scales[4].LabelsEvery == 5; }),
        R(
            "no ticmarks", [](Design& d) { d.scales[5].NumberOfTicmarks = -1; },
            [](const Design& d) { return d.scales[5].NumberOfTicmarks == 20; }),
        R(
            "too many ticmarks", [](Design& d) { d.scales[5].NumberOfTicmarks = 400; },
            [](const Design& d) { return d.scales[5].NumberOfTicmarks == 360; }),
        R(
            "tabulated scale keeps its own row count",
            [](Design& d) {
                // With ScaleColor -255 the color is kept and NumberOfTicmarks 0 is still repaired
                // to 20, but TabulatedNumberOfTicmarks 0 is left as it is.
                d.scales[6].ScaleColor = -255;
                d.scales[6].NumberOfTicmarks = 0;
                d.scales[6].TabulatedNumberOfTicmarks = 0;
            },
            [](const Design& d) {
                return d.scales[6].ScaleColor == -255 && d.scales[6].NumberOfTicmarks == 20 &&
                       d.scales[6].TabulatedNumberOfTicmarks == 0;
            }),
        R(
            "black scale", [](Design& d) { d.scales[7].ScaleColor = 0; },
            [](const Design& d) { return d.scales[7].ScaleColor == 1; }),
        R(
            "no length", [](Design& d) { d.scales[8].ScaleLength = 0; },
            [](const Design& d) { return d.scales[8].ScaleLength == 20; }),
        R(
            "negative length stays", [](Design& d) { d.scales[8].ScaleLength = -5; },
            [](const Design& d) { return d.scales[8].ScaleLength == -5; }),
        R(
            "no title", [](Design& d) { d.scales[3].ScaleTitle.clear(); },
            [](const Design& d) { return d.scales[3].ScaleTitle == "Default 3"; }),
        R(
            "scales beyond ten are left",
            [](Design& d) {
                // Even with NumberOfScales at 12, scales 11 and 12 are not repaired: the check
                // covers only scales 1 to 10.
                d.NumberOfScales = 12;
                d.scales[11].ScaleColor = 0;
                d.scales[12].NumberOfTicmarks = 0;
            },
            [](const Design& d) {
                return d.scales[11].ScaleColor == 0 && d.scales[12].NumberOfTicmarks == 0;
            })),
    test_support::NamedBy<&Repair::name>());

// Values of 0 or below become 1, and valid numbers such as 1 and 7 stay; no upper bound is
// exercised here.
TEST(CheckDesign, RepairsTheWorkingScaleNumber) {
    for (auto [before, after] : {std::pair{0, 1}, {-4, 1}, {1, 1}, {7, 7}}) {
        Checked c = NewDesign();
        // WorkingScale is a 16-bit integer, so the loop's int is narrowed.
        c.app.WorkingScale = static_cast<std::int16_t>(before);
        CheckDesign(*c.design, c.app);
        EXPECT_EQ(c.app.WorkingScale, after) << "from " << before;
    }
}

// Fields outside the check's reach keep even absurd values, such as a zero aspect ratio or a
// negative correction pair.
TEST(CheckDesign, LeavesWhatItDoesNotCheck) {
    Checked c = NewDesign();
    Design& d = *c.design;
    d.plate.PlateStyle = 7;
    d.scales[1].ScaleLeftEnd = -1e9f;
    d.scales[1].RelativeFontSize = -3;
    d.texts[1].TextRelativeSize = 0;
    d.texts[2].LeftToText = -1000;
    d.highlights[1] = {-5, 500, -10, -1, 0};
    d.mirror = {"Y", -10, 500, -300, 0, 0};
    d.correction.CorrectionPairs[3] = -2;
    d.AspectRatio = 0;
    // A heap snapshot, so that whole arrays and structs can be compared after the check.
    const auto before = std::make_unique<Design>(d);
    CheckDesign(d, c.app);
    EXPECT_EQ(d.plate.PlateStyle, 7);
    EXPECT_EQ(d.scales[1].ScaleLeftEnd, -1e9f);
    EXPECT_EQ(d.scales[1].RelativeFontSize, -3);
    EXPECT_TRUE(d.texts == before->texts);
    EXPECT_TRUE(d.highlights == before->highlights);
    EXPECT_TRUE(d.mirror == before->mirror);
    EXPECT_TRUE(d.correction == before->correction);
    EXPECT_EQ(d.AspectRatio, 0);
}

// Running the check on its own result changes nothing: designs with every
// checked field drawn from values around its limits.
TEST(CheckDesign, ASecondRunChangesNothing) {
    // A fixed seed makes every round, and any failure, reproducible.
    std::mt19937 random(1105);
    // The values sit on and just around the limits in the repair cases: -200.5, -200 and -199
    // around -200; 0.0999 and 0.1 around the exponent floor; 180 and 181, 250 and 251; 1e6 and 2e6
    // around the offset cap.
    const float edges[] = {-1e7f, -250000, -100000.5f, -300, -200.5f, -200,  -199,    -25,
                           -20,   -1,      -0.1f,      0,    0.001f,  0.05f, 0.0999f, 0.1f,
                           0.4f,  0.5f,    1,          1.2f, 1.3f,    2,     20,      21,
                           180,   181,     250,        251,  1e6f,    2e6f};
    // Counts around the ticmark range 1 to 360, plus the 16-bit maximum.
    const std::int16_t counts[] = {-5, -1, 0, 1, 5, 12, 360, 361, 32767};
    // Flags include the font numbers that are replaced, a font named "12", the rotation letters
    // and the empty string.
    const char* flags[] = {"", "Y", "N", "0", "1", "2", "12", "H", "V"};
    std::uniform_int_distribution<std::size_t> pickEdge(0, std::size(edges) - 1);
    std::uniform_int_distribution<std::size_t> pickCount(0, std::size(counts) - 1);
    std::uniform_int_distribution<std::size_t> pickFlag(0, std::size(flags) - 1);
    auto edge = [&] { return edges[pickEdge(random)]; };
    auto count = [&] { return counts[pickCount(random)]; };
    auto flag = [&] { return std::string(flags[pickFlag(random)]); };

    for (int round = 0; round < 200; ++round) {
        Checked c = NewDesign();
        Design& d = *c.design;
        // Seven random values, then two zeros, in the plate's declaration order.
        d.plate = {edge(), edge(), edge(), edge(), edge(), edge(), edge(), 0, 0};
        d.style.MinorTicmarkLength = edge();
        d.style.MinorTicmarkWidth = edge();
        d.style.MajorTicmarkLength = edge();
        d.style.MajorTicmarkWidth = edge();
        d.style.ArcWidth = edge();
        d.style.DrawArcs = flag();
        d.style.LabelRotation = flag();
        d.style.PrintText = flag();
        d.style.LabelSpacing = edge();
        d.style.FontSize = edge();
        d.style.FontStyle = flag();
        d.NumberOfScales = count();
        // Four random picture values follow the two fixed strings, so the width, height and top
        // repairs interact.
        d.graphic = {"Y", "", edge(), edge(), edge(), edge()};
        c.app.WorkingScale = count();
        // Scales 11 and 12 are filled too; the check leaves them, so they must also match after
        // the second run.
        for (int s = 1; s <= 12; ++s) {
            ScaleSpec& scale = d.scales[s];
            // The count is widened to the 32-bit color type, which gives colors such as 0 and
            // 32767.
            scale.ScaleColor = static_cast<std::int32_t>(count());
            scale.ScaleTitle = flag();
            scale.BottomToScaleTitle = edge();
            scale.BottomToScaleCeiling = edge();
            scale.ScaleLength = edge();
            scale.NumberOfTicmarks = count();
            scale.MajorTicmarksEvery = count();
            scale.LabelsEvery = count();
            scale.LinearityExponent = edge();
            scale.DeflectionStart = edge();
            scale.DeflectionStop = edge();
        }
        // The first run repairs the design; its result is copied so that the second run can be
        // compared against it.
        CheckDesign(d, c.app);
        const auto once = std::make_unique<Design>(d);
        const AppState appOnce = c.app;
        CheckDesign(d, c.app);
        // ASSERT stops at the first round that is not a fixed point, and the failure names that
        // round.
        ASSERT_TRUE(d == *once) << "round " << round;
        ASSERT_TRUE(c.app == appOnce) << "round " << round;
        // And what it promises holds for every scale in use.
        for (int s = 1; s <= 10; ++s) {
            EXPECT_GT(d.scales[s].LinearityExponent, 0.0f);
            EXPECT_GE(d.scales[s].NumberOfTicmarks, 1);
            EXPECT_LE(d.scales[s].NumberOfTicmarks, 360);
            EXPECT_GE(d.scales[s].DeflectionStop, 0.2f);
            EXPECT_LE(d.scales[s].DeflectionStop, 1.2f);
            EXPECT_GE(d.scales[s].DeflectionStart, 0.0f);
            EXPECT_LE(d.scales[s].DeflectionStart, 0.8f);
            // Holds because of the 0.99 rule and because the start is compared with the already
            // repaired stop.
            EXPECT_LE(d.scales[s].DeflectionStart, d.scales[s].DeflectionStop);
            EXPECT_NE(d.scales[s].ScaleColor, 0);
        }
        // The picture top ends at or above the picture's repaired height in every round.
        EXPECT_GE(d.graphic.BottomToGraphic, d.graphic.GraphicHeight);
    }
}

}  // namespace
}  // namespace tavix
