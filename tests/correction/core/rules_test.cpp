/*
 * Tests the stateless rules behind correction entry: turning fractions and percentages into label
 * and table-cell text, reading the number at the start of a text, filling the linear points and
 * building window captions. Each test runs a table of inputs, including clamped, infinite and NaN
 * values, and compares exact strings. A change of rounding, clamping or padding then fails with
 * its input printed beside it.
 */
#include "correction/core/correction_rules.h"
#include "model/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace tavix {
namespace {

TEST(FormatPointPercent, WritesTwoDecimalsBetweenItsLimits) {
    struct Case {
        float fraction;
        const char* text;
    };
    const Case cases[] = {
        {0.15f, "15. "},
        {0.2468f, "24.68 "},
        {0.005f, ".5 "},
        {0.12346f, "12.35 "},
        {0.151f, "15.1 "},
        {0.5f, "50. "},
        // The limits compare the single itself: 0.001 is not below them and
        // 0.999 already lies above.
        {0.0005f, "0.0"},
        {0.001f, ".1 "},
        {0.998f, "99.8 "},
        {0.999f, "100.0"},
        {0.9995f, "100.0"},
        {-0.2f, "0.0"},
        {1.4f, "100.0"},
        {std::numeric_limits<float>::quiet_NaN(), "0.0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatPointPercent(c.fraction, '.'), c.text) << c.fraction;
    }
    // The separator replaces only the decimal point, in the clamped form too.
    EXPECT_EQ(FormatPointPercent(0.2468f, ','), "24,68 ");
    EXPECT_EQ(FormatPointPercent(0.0005f, ','), "0,0");
}

// The value is already a percentage. 0.004 rounds to no digits at all and gives ". ", while values
// under 0.001 clamp to "0.".
TEST(FormatTablePercent, WritesTheCellPattern) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {15, "15. "},
        {15.5, "15.5 "},
        {33.333, "33.33 "},
        {0.5, ".5 "},
        {0.004, ". "},
        {2, "2. "},
        {99.99, "99.99 "},
        {0.0009, "0."},
        {-3, "0."},
        {99.991, "100."},
        {250, "100."},
        // Slopes of segments whose points share their current.
        {std::numeric_limits<double>::infinity(), "100."},
        {-std::numeric_limits<double>::infinity(), "0."},
        {std::numeric_limits<double>::quiet_NaN(), kUndefinedTableText},
    };
    // Streaming the value prints the failing case.
    for (const Case& c : cases) EXPECT_EQ(FormatTablePercent(c.value, '.'), c.text) << c.value;
    EXPECT_EQ(FormatTablePercent(15.5, ','), "15,5 ");
    EXPECT_EQ(FormatTablePercent(0, ','), "0,");
}

// Blanks are trimmed only at the ends, and an empty text stays empty.
TEST(ReplaceCommaWithDot, ReplacesEveryCommaAndTrims) {
    EXPECT_EQ(ReplaceCommaWithDot("12,5"), "12.5");
    EXPECT_EQ(ReplaceCommaWithDot(" 1,2,3 "), "1.2.3");
    EXPECT_EQ(ReplaceCommaWithDot("15."), "15.");
    EXPECT_EQ(ReplaceCommaWithDot(""), "");
}

// Only the leading number is read: a second dot ends it, a bare "e" is ignored, and "inf", "nan"
// or no digits give 0.
TEST(LeadingDecimal, ReadsTheNumberAtTheStart) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"15.", 15}, {"15.1", 15.1},    {".5", 0.5}, {"-19.9", -19.9}, {"100.0", 100}, {"0.0", 0},
        {"30", 30},  {"12.5abc", 12.5}, {"  7", 7},  {"1E2", 100},     {"2e", 2},      {"", 0},
        {"abc", 0},  {".", 0},          {"-", 0},    {"1.2.3", 1.2},   {"inf", 0},     {"nan", 0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(LeadingDecimal(c.text), c.value) << c.text;
}

TEST(LabelTexts, FollowEachWriterOfTheLabels) {
    // After a redraw: the two-decimal form without its blank.
    EXPECT_EQ(PointLabelText(0.15f), "15.");
    EXPECT_EQ(PointLabelText(0.0f), "0.0");
    EXPECT_EQ(PointLabelText(1.0f), "100.0");
    EXPECT_EQ(PointLabelText(0.005f), ".5");
    // After a step or a file: the engineering form of the percentage.
    EXPECT_EQ(SteppedLabelText(0.151f), "15.1");
    EXPECT_EQ(SteppedLabelText(0.15f), "15");
    EXPECT_EQ(SteppedLabelText(0.2468135f), "24.681");
    EXPECT_EQ(SteppedLabelText(-0.2f), "-20");
    EXPECT_EQ(SteppedLabelText(0.0f), "0");
    // At opening: the shortest decimal of the seven-digit fraction times 100.
    struct Case {
        float fraction;
        const char* text;
    };
    // Seven significant digits of the fraction survive the scaling, so 1/3 gives "33.33333".
    const Case opening[] = {
        {0.0f, "0"},
        {0.15f, "15"},
        {0.005f, ".5"},
        {1.0f, "100"},
        {0.123456f, "12.3456"},
        {0.3f, "30"},
        {-0.2f, "-20"},
        {0.2468135f, "24.68135"},
        {1.0f / 3.0f, "33.33333"},
        {-0.004f, "-.4"},
    };
    for (const Case& c : opening) EXPECT_EQ(OpeningLabelText(c.fraction), c.text) << c.fraction;
}

TEST(LinearPoints, FillTheFourteenElementsAndLeaveTheRest) {
    MovementCorrection c;
    c.CorrectionPairs.fill(9.0f);
    c.CorrectionSlopes.fill(3.0f);
    // Only elements 1 to 14, the current and deflection of the seven points, are written. Element
    // 0, elements 15 to 20 and the slopes keep their 9 and 3.
    SetLinearPoints(c);
    const float expected[] = {0, 0, .15f, .15f, .3f, .3f, .5f, .5f, .7f, .7f, .85f, .85f, 1, 1};
    for (int i = 1; i <= 14; ++i) EXPECT_EQ(c.CorrectionPairs[i], expected[i - 1]) << i;
    for (int i = 15; i <= 20; ++i) EXPECT_EQ(c.CorrectionPairs[i], 9.0f) << i;
    EXPECT_EQ(c.CorrectionPairs[0], 9.0f);
    EXPECT_EQ(c.CorrectionSlopes[1], 3.0f);
    EXPECT_TRUE(ConsecutiveCurrentsDiffer(c));
    // Giving point 4 the current of point 5 is enough to make the check fail.
    c.CorrectionPairs[CurrentElement(4)] = c.CorrectionPairs[CurrentElement(5)];
    EXPECT_FALSE(ConsecutiveCurrentsDiffer(c));
}

TEST(Captions, NameTheDesignWhenThereIsOne) {
    // An empty path leaves the bare caption, and any other path is appended after " - ".
    EXPECT_EQ(CorrectionEntryCaption(""), "Tavix - Correction Entry");
    EXPECT_EQ(CorrectionEntryCaption("/home/a/volt.TVX"),
              "Tavix - Correction Entry - /home/a/volt.TVX");
    EXPECT_EQ(CorrectionTableCaption(""), "Tavix - Correction table");
    EXPECT_EQ(CorrectionTableCaption("m.TVX"), "Tavix - Correction table - m.TVX");
}

}  // namespace
}  // namespace tavix
