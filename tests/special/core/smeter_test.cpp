/*
 * Checks GenerateSmeterTable, which fills one scale's tabulated rows for a chosen S-meter type,
 * and FormatSUnitLabel. Each test passes a design from NewDesign and a SmeterFields whose exponent
 * text becomes the scale's LinearityExponent, then inspects the row count, labels, flags and
 * deflections. Some tests reuse one design and one fields object across calls, to check what a
 * later call keeps or clears.
 */
#include "special/core/smeter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "special/core/design_fixture.h"

namespace tavix {
namespace {

constexpr int kScale = 3;

// Counts shown ticmarks over rows 0 to TabulatedNumberOfTicmarks inclusive, and fails the test on
// any shown row that is not also major and labelled.
int DrawnMarks(const Design& design) {
    int marks = 0;
    for (int n = 0; n <= design.scales[kScale].TabulatedNumberOfTicmarks; ++n) {
        const TabulatedTic& row = design.TabulatedTics[kScale][n];
        if (row.TabulatedTicShown == "Y") {
            ++marks;
            EXPECT_EQ(row.TabulatedMajor, "Y") << n;
            EXPECT_EQ(row.TabulatedLabelShown, "Y") << n;
        }
    }
    return marks;
}

TEST(SmeterTable, TypeOneLabelsEveryRow) {
    auto design = NewDesign();
    SmeterFields fields;
    GenerateSmeterTable(*design, kScale, SmeterType::kS0to9, fields);
    // kS0to9 ends at row 9, so there are ten rows labelled 0 to 9. Each lies exactly at n / 9.0
    // narrowed to float, so row 3 is about 0.333.
    EXPECT_EQ(design->scales[kScale].TabulatedNumberOfTicmarks, 9);
    for (int n = 0; n <= 9; ++n) {
        const TabulatedTic& row = design->TabulatedTics[kScale][n];
        EXPECT_EQ(row.TabulatedLabel, std::to_string(n));
        EXPECT_EQ(row.TabulatedDeflection, static_cast<float>(n / 9.0)) << n;
    }
    EXPECT_EQ(DrawnMarks(*design), 10);
}

TEST(SmeterTable, DecibelTypes) {
    // S9 sits at row 54 and each further 10 dB adds ten rows. So +40 ends at row 94 and draws the
    // ten S-units plus four dB marks, 14 in all.
    const struct {
        SmeterType type;
        int last;
        int marks;
        const char* top;
    } cases[] = {{SmeterType::kPlus40, 94, 14, "+40"},
                 {SmeterType::kPlus50, 104, 15, "+50"},
                 {SmeterType::kPlus60, 114, 16, "+60"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.last);
        auto design = NewDesign();
        SmeterFields fields;
        GenerateSmeterTable(*design, kScale, c.type, fields);
        const auto& table = design->TabulatedTics[kScale];
        EXPECT_EQ(design->scales[kScale].TabulatedNumberOfTicmarks, c.last);
        EXPECT_EQ(SmeterLastRow(c.type), c.last);
        EXPECT_EQ(DrawnMarks(*design), c.marks);
        // S-units with the entry form's blank; the dB marks without.
        for (int s = 0; s <= 9; ++s)
            EXPECT_EQ(table[6 * s].TabulatedLabel, " " + std::to_string(s));
        EXPECT_EQ(table[64].TabulatedLabel, "+10");
        EXPECT_EQ(table[c.last].TabulatedLabel, c.top);
        EXPECT_EQ(table[54].TabulatedDeflection, static_cast<float>(54.0 / c.last));
        EXPECT_EQ(table[c.last].TabulatedDeflection, 1);
        // Rows 1 to 5, between S0 and S1, are neither drawn nor labelled, yet they keep the linear
        // deflection.
        for (int n = 1; n <= 5; ++n) {
            EXPECT_EQ(table[n].TabulatedTicShown, "N");
            EXPECT_EQ(table[n].TabulatedLabelShown, "N");
            EXPECT_EQ(table[n].TabulatedLabel, "");
            EXPECT_EQ(table[n].TabulatedDeflection, static_cast<float>(n / double(c.last)));
        }
    }
}

TEST(SmeterTable, ExponentShapesTheFraction) {
    auto design = NewDesign();
    SmeterFields fields;
    fields.exponent.text = "2";
    GenerateSmeterTable(*design, kScale, SmeterType::kPlus60, fields);
    // Exponent 2 squares the float fraction: 54/114, about 0.474, becomes about 0.224, while the
    // top row stays at 1.
    const float fraction = static_cast<float>(54.0 / 114);
    EXPECT_EQ(design->TabulatedTics[kScale][54].TabulatedDeflection,
              static_cast<float>(std::pow(static_cast<double>(fraction), 2.0)));
    EXPECT_EQ(design->TabulatedTics[kScale][114].TabulatedDeflection, 1);

    // Exponent 0 puts every row at 1, row 0 included, since pow(0, 0) is 1.
    fields.exponent.text = "0";
    GenerateSmeterTable(*design, kScale, SmeterType::kS0to9, fields);
    for (int n = 0; n <= 9; ++n) EXPECT_EQ(design->TabulatedTics[kScale][n].TabulatedDeflection, 1);

    // Row 0 has no negative power: it lies at 0, the others follow the rule.
    fields.exponent.text = "-2";
    GenerateSmeterTable(*design, kScale, SmeterType::kPlus40, fields);
    EXPECT_EQ(design->TabulatedTics[kScale][0].TabulatedDeflection, 0);
    // Row 47 of 94 lies at fraction 0.5, and 0.5 to the power -2 is 4.
    EXPECT_FLOAT_EQ(design->TabulatedTics[kScale][47].TabulatedDeflection, 4.0f);
    for (int n = 0; n <= 94; ++n)
        EXPECT_TRUE(std::isfinite(design->TabulatedTics[kScale][n].TabulatedDeflection));

    // Values above 4 are clamped while the box text is kept. An eleven-character text is left
    // unread, so the 4 from the call before remains.
    fields.exponent.text = "7";
    GenerateSmeterTable(*design, kScale, SmeterType::kS0to9, fields);
    EXPECT_EQ(design->scales[kScale].LinearityExponent, 4);
    EXPECT_EQ(fields.exponent.text, "7");
    fields.exponent.text = "12345678901";
    GenerateSmeterTable(*design, kScale, SmeterType::kS0to9, fields);
    EXPECT_EQ(design->scales[kScale].LinearityExponent, 4);
}

// Regenerating a +60 table as kS0to9 on the same design must reset rows 10 to kLastRow to the
// empty default. The marked table of scale kScale + 1 must stay as it was copied.
TEST(SmeterTable, ATypeChangeClearsTheWholeTableAndNoOtherScale) {
    auto design = NewDesign();
    design->TabulatedTics[kScale + 1][7].TabulatedLabel = "other";
    const auto otherScale = design->TabulatedTics[kScale + 1];
    SmeterFields fields;
    GenerateSmeterTable(*design, kScale, SmeterType::kPlus60, fields);
    GenerateSmeterTable(*design, kScale, SmeterType::kS0to9, fields);
    EXPECT_EQ(design->scales[kScale].TabulatedNumberOfTicmarks, 9);
    for (int n = 10; n <= kLastRow; ++n) {
        EXPECT_EQ(design->TabulatedTics[kScale][n], (TabulatedTic{0, "", "N", "N", "N"})) << n;
    }
    EXPECT_EQ(design->TabulatedTics[kScale + 1], otherScale);
}

// Whole values print without a point, 2.96 rounds to 3 with a trailing point, and 0.5 loses its
// leading zero.
TEST(FormatSUnitLabel, Patterns) {
    EXPECT_EQ(FormatSUnitLabel(0), "0");
    EXPECT_EQ(FormatSUnitLabel(5), "5");
    EXPECT_EQ(FormatSUnitLabel(2.5), "2.5");
    EXPECT_EQ(FormatSUnitLabel(2.96), "3.");
    EXPECT_EQ(FormatSUnitLabel(0.5), ".5");
}

}  // namespace
}  // namespace tavix
