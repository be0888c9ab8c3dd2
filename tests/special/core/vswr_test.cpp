/*
 * Checks GenerateVswrTable, which fills scale kScale's tabulated rows for VSWR 1 to 10 at a chosen
 * step, and FormatStepLabel. ExpectRows compares a whole table against an expected row list whose
 * deflections come from Coefficient. After the row for 10, each table ends with one unlabelled row
 * at 1. Other tests reuse one design to check exponent parsing and clamping, rows kept beyond a
 * shorter table, and labels under another numeric locale.
 */
#include "special/core/vswr.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>
#include <vector>

#include "special/core/design_fixture.h"
#include "support/comma_locale.h"

namespace tavix {
namespace {

constexpr int kScale = 1;

// One expected table row; the flags are compared as the "Y" or "N" strings the table stores.
struct Row {
    const char* label;
    float deflection;  // with exponent 1
    const char* tic;
    const char* labelShown;
    const char* major;
};

// The ASSERT stops the test before any row is read when the last row index differs from
// rows.size() - 1. Deflections are compared within four float ULPs rather than exactly.
void ExpectRows(const Design& design, const std::vector<Row>& rows) {
    const auto& table = design.TabulatedTics[kScale];
    ASSERT_EQ(design.scales[kScale].TabulatedNumberOfTicmarks, static_cast<int>(rows.size()) - 1);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(table[r].TabulatedLabel, rows[r].label);
        EXPECT_FLOAT_EQ(table[r].TabulatedDeflection, rows[r].deflection);
        EXPECT_EQ(table[r].TabulatedTicShown, rows[r].tic);
        EXPECT_EQ(table[r].TabulatedLabelShown, rows[r].labelShown);
        EXPECT_EQ(table[r].TabulatedMajor, rows[r].major);
    }
}

// Reflection coefficient magnitude for VSWR v: v = 2 gives 1/3, and v = 10 gives 9/11, about
// 0.818.
float Coefficient(double v) {
    return static_cast<float>((v - 1) / (v + 1));
}

// Step 1 gives eleven rows, last index 10. VSWR 1 to 5 are labelled and major, 6 to 9 ticked only,
// and 10 labelled, followed by the unlabelled major row at 1.
TEST(VswrTable, StepOne) {
    auto design = NewDesign();
    VswrFields fields;
    GenerateVswrTable(*design, kScale, VswrStep::k10, fields);
    std::vector<Row> rows = {{"1", 0, "Y", "Y", "Y"}};
    for (int v = 2; v <= 5; ++v) rows.push_back({"", Coefficient(v), "Y", "Y", "Y"});
    for (int v = 6; v <= 9; ++v) rows.push_back({"", Coefficient(v), "Y", "N", "N"});
    rows.push_back({"10", Coefficient(10), "Y", "Y", "Y"});
    rows.push_back({"", 1, "Y", "N", "Y"});
    // Row holds a const char*, so the label texts live in this vector, which must outlive
    // ExpectRows. Rows 6 to 9 store a label even though it is not shown.
    const std::vector<std::string> labels = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", ""};
    for (std::size_t r = 0; r < rows.size(); ++r) rows[r].label = labels[r].c_str();
    ExpectRows(*design, rows);
    EXPECT_EQ(design->scales[kScale].LinearityExponent, 1);
}

// Step 0.5 gives 19 rows for VSWR 1 to 10 plus the end row. Whole values up to 5, and 10, are
// labelled; 6 to 9 are major but unlabelled; halves above 5 get no ticmark.
TEST(VswrTable, StepHalf) {
    auto design = NewDesign();
    VswrFields fields;
    GenerateVswrTable(*design, kScale, VswrStep::k05, fields);
    std::vector<std::string> labels;
    std::vector<Row> rows;
    for (int half = 2; half <= 20; ++half) {
        const double v = half / 2.0;
        const bool whole = half % 2 == 0;
        const std::string text = std::to_string(half / 2) + (whole ? "" : ".5");
        labels.push_back(text);
        Row row{"", Coefficient(v), "Y", "N", "N"};
        if (v == 1 || (whole && v <= 5) || v == 10) row = {"", Coefficient(v), "Y", "Y", "Y"};
        if (whole && v >= 6 && v <= 9) row.major = "Y";
        if (!whole && v > 5) row.tic = "N";
        rows.push_back(row);
    }
    labels.push_back("");
    rows.push_back({"", 1, "Y", "N", "Y"});
    for (std::size_t r = 0; r < rows.size(); ++r) rows[r].label = labels[r].c_str();
    ExpectRows(*design, rows);
    EXPECT_EQ(design->TabulatedTics[kScale][9].TabulatedLabel, "5.5");
}

// Step 0.2 gives rows 0 to 45 for VSWR 1.0 to 10.0, plus the end row at 46. Labels follow exact
// tenths (tenths = 10 + 2r, so row 45 reads 10), while deflections keep the drift of repeated
// float addition.
TEST(VswrTable, StepFifthDriftsInSinglePrecision) {
    auto design = NewDesign();
    VswrFields fields;
    GenerateVswrTable(*design, kScale, VswrStep::k02, fields);
    const auto& table = design->TabulatedTics[kScale];
    ASSERT_EQ(design->scales[kScale].TabulatedNumberOfTicmarks, 46);
    // The labels run 1, 1.2, ... 10; the flags go by groups of labels.
    for (int r = 0; r <= 45; ++r) {
        SCOPED_TRACE(r);
        const int tenths = 10 + 2 * r;
        std::string expected = std::to_string(tenths / 10);
        if (tenths % 10 != 0) expected += "." + std::to_string(tenths % 10);
        EXPECT_EQ(table[r].TabulatedLabel, expected);
        const bool whole = tenths % 10 == 0;
        const int unit = tenths / 10;
        // Rows 0 to 4 are 1.0 to 1.8. Because unit is the integer part, 4.8 still gets a ticmark
        // while 5.2 to 9.8 get none.
        const bool labelShown = r <= 4 || (whole && unit <= 5) || unit == 10;
        const bool major = r == 0 || (whole && unit >= 2);
        const bool tic = unit < 5 || whole;
        EXPECT_EQ(table[r].TabulatedLabelShown, labelShown ? "Y" : "N");
        EXPECT_EQ(table[r].TabulatedMajor, major ? "Y" : "N");
        EXPECT_EQ(table[r].TabulatedTicShown, tic ? "Y" : "N");
    }
    // The deflections use the drifted ratio: the row labelled 10 is at 9.999995.
    float v = 1.0f;
    for (int r = 0; r < 45; ++r) v = v + 0.2f;
    EXPECT_EQ(v, 9.999995f);
    EXPECT_EQ(table[45].TabulatedDeflection, (v - 1.0f) / (v + 1.0f));
    // The row is placed by the drifted value, not by the exact 9/11 of VSWR 10.
    EXPECT_NE(table[45].TabulatedDeflection, 9.0f / 11.0f);
    EXPECT_EQ(table[46].TabulatedDeflection, 1.0f);
    EXPECT_EQ(table[46].TabulatedLabel, "");
    EXPECT_EQ(table[46].TabulatedLabelShown, "N");
    EXPECT_EQ(table[46].TabulatedMajor, "Y");
}

TEST(VswrTable, Exponents) {
    auto design = NewDesign();
    const auto& table = design->TabulatedTics[kScale];
    VswrFields fields;
    fields.exponent.text = "2";
    GenerateVswrTable(*design, kScale, VswrStep::k10, fields);
    // Row 1 (VSWR 2, coefficient 1/3) squared lies at 1/9, while row 0 stays at 0.
    EXPECT_FLOAT_EQ(table[1].TabulatedDeflection, 1.0f / 9);
    EXPECT_EQ(table[0].TabulatedDeflection, 0);

    fields.exponent.text = "0";
    GenerateVswrTable(*design, kScale, VswrStep::k10, fields);
    for (int r = 0; r <= 10; ++r) EXPECT_EQ(table[r].TabulatedDeflection, 1) << r;

    // A negative exponent: the first row, whose coefficient 0 has no power,
    // lies at 0; every other row follows the rule.
    fields.exponent.text = "-1";
    GenerateVswrTable(*design, kScale, VswrStep::k02, fields);
    EXPECT_EQ(table[0].TabulatedDeflection, 0);
    EXPECT_FLOAT_EQ(table[5].TabulatedDeflection, 3.0f);  // v = 2: (1/3) to the -1
    for (int r = 0; r <= 46; ++r) EXPECT_TRUE(std::isfinite(table[r].TabulatedDeflection)) << r;

    // Clamped silently, the box keeps its text.
    fields.exponent.text = "7";
    GenerateVswrTable(*design, kScale, VswrStep::k10, fields);
    EXPECT_EQ(design->scales[kScale].LinearityExponent, 4);
    EXPECT_EQ(fields.exponent.text, "7");
    // A text the parser leaves unread keeps the exponent last read.
    fields.exponent.text = "12345678901";
    GenerateVswrTable(*design, kScale, VswrStep::k10, fields);
    EXPECT_EQ(design->scales[kScale].LinearityExponent, 4);
}

// With no readable exponent text on the first call, the exponent is 0 and every row lies at 1. Row
// 3 shows this: VSWR 4 with coefficient 0.6.
TEST(VswrTable, ExponentBeforeAnyReadingIsZero) {
    auto design = NewDesign();
    VswrFields fields;
    fields.exponent.text = "12345678901";
    GenerateVswrTable(*design, kScale, VswrStep::k10, fields);
    EXPECT_EQ(design->scales[kScale].LinearityExponent, 0);
    EXPECT_EQ(design->TabulatedTics[kScale][3].TabulatedDeflection, 1);
}

// Unlike the S-meter table, a step 1 table after a step 0.2 table rewrites only rows 0 to 10. Rows
// 11 to 46 keep what the longer table wrote.
TEST(VswrTable, AShorterTableLeavesTheRowsBeyondIt) {
    auto design = NewDesign();
    VswrFields fields;
    GenerateVswrTable(*design, kScale, VswrStep::k02, fields);
    const auto before = design->TabulatedTics[kScale];
    GenerateVswrTable(*design, kScale, VswrStep::k10, fields);
    EXPECT_EQ(design->scales[kScale].TabulatedNumberOfTicmarks, 10);
    for (int r = 11; r <= 46; ++r) EXPECT_EQ(design->TabulatedTics[kScale][r], before[r]) << r;
    // Nothing else of the design changes but this scale's table and exponent.
    EXPECT_EQ(design->scales[kScale].ScaleColor, 1);
    EXPECT_EQ(design->scales[kScale].FullscaleMultiplier, 1);
}

TEST(VswrTable, LabelsKeepThePointInAnyLocale) {
    // The name is copied because the pointer setlocale returns may be overwritten by a later call.
    // It is restored before any check, so the following tests run under it again.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    TAVIX_USE_COMMA_LOCALE();
    auto design = NewDesign();
    VswrFields fields;
    GenerateVswrTable(*design, kScale, VswrStep::k05, fields);
    const std::string label = design->TabulatedTics[kScale][1].TabulatedLabel;
    const std::string unshown = design->TabulatedTics[kScale][1].TabulatedLabelShown;
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(label, "1.5");
    EXPECT_EQ(unshown, "N");
}

// Zero prints nothing, and other values keep at most one rounded decimal. 9.999995 rounds up to
// "10." with a trailing point, and values under 1 lose the leading zero.
TEST(FormatStepLabel, Patterns) {
    const struct {
        double value;
        const char* expected;
    } cases[] = {{1, "1"},
                 {10, "10"},
                 {0, ""},
                 {1.2000000476837158, "1.2"},
                 {9.99999523162841797, "10."},
                 {0.5, ".5"},
                 {0.04, "."},
                 {-1.5, "-1.5"},
                 {5.1999993, "5.2"},
                 {2.25, "2.3"}};
    for (const auto& c : cases) EXPECT_EQ(FormatStepLabel(c.value), c.expected) << c.value;
}

}  // namespace
}  // namespace tavix
