/*
 * Exercises the generator of decibel ticmark tables for scale 2. LoadDecibelFields fills the boxes
 * from the design, with defaults for a scale that is not yet tabulated. GenerateDecibelTable reads
 * the boxes, clamps them with the rule functions tested on their own here, and rewrites the boxes.
 * It then fills TabulatedTics with count labelled rows followed by row count, which is either the
 * bottom ticmark or cleared, and returns the view. Generation never marks the scale;
 * MarkSpecialScale does that, after which reopening loads the same settings back.
 */
#include "special/core/decibel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/numbers.h"
#include "special/core/design_fixture.h"
#include "special/core/vswr.h"

namespace tavix {
namespace {

// Every test works on scale 2 of a fresh design from NewDesign.
constexpr int kScale = 2;

// The defaults give full scale 0, exponent 1 and multiplier 1, so row t is labelled -t with
// deflection 10^(-t/20). For example, row 1 is 0.8912509 and row 10 is 0.3162278. With the bottom
// ticmark added, the stored count and the last row are both 11.
TEST(DecibelTable, DefaultsGiveTheWorkedExample) {
    auto design = NewDesign();
    DecibelFields fields = LoadDecibelFields(*design, kScale);  // a computed scale: defaults
    const DecibelView view = GenerateDecibelTable(*design, kScale, fields);

    const char* deflections[] = {" 1",        " .8912509", " .7943282", " .7079458",
                                 " .6309574", " .5623413", " .5011872", " .4466836",
                                 " .3981072", " .3548134", " .3162278"};
    const auto& table = design->TabulatedTics[kScale];
    EXPECT_EQ(design->scales[kScale].TabulatedNumberOfTicmarks, 11);
    EXPECT_EQ(view.lastRow, 11);
    for (int t = 0; t <= 10; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(table[t].TabulatedLabel, t == 0 ? "0" : "-" + std::to_string(t));
        EXPECT_EQ(NumberFieldText(table[t].TabulatedDeflection), deflections[t]);
        EXPECT_EQ(table[t].TabulatedTicShown, "Y");
        EXPECT_EQ(table[t].TabulatedLabelShown, "Y");
        EXPECT_EQ(table[t].TabulatedMajor, t == 0 ? "Y" : "N");
        EXPECT_EQ(view.rows[t].value, table[t].TabulatedLabel);
        EXPECT_EQ(view.rows[t].deflection, deflections[t]);
        EXPECT_TRUE(view.rows[t].shown);
    }
    // Each step rounded to single precision, in the order named.
    EXPECT_EQ(table[7].TabulatedDeflection,
              static_cast<float>(std::pow(10.0, static_cast<double>(-7.0f / 20.0f))));
    EXPECT_EQ(view.rows[0].tic, " 0 (top)");
    EXPECT_EQ(view.rows[3].tic, " 3");
    // Row 11: the unlabelled minor ticmark at the bottom.
    EXPECT_EQ(table[11].TabulatedDeflection, 0);
    EXPECT_EQ(table[11].TabulatedTicShown, "Y");
    EXPECT_EQ(table[11].TabulatedLabelShown, "N");
    EXPECT_EQ(table[11].TabulatedMajor, "N");
    EXPECT_EQ(view.rows[11].tic, "(bottom)");
    EXPECT_EQ(view.rows[11].value, "");
    EXPECT_EQ(view.rows[11].deflection, "0");
    EXPECT_TRUE(view.rows[11].shown);
    EXPECT_FALSE(view.rows[12].shown);
    EXPECT_EQ(view.rows[12].tic, "");
    EXPECT_EQ(design->scales[kScale].UnlabelledBottomTicmark, "Y");
    EXPECT_EQ(design->scales[kScale].LinearityExponent, 1);
    EXPECT_EQ(design->scales[kScale].FullscaleMultiplier, 1);
    // The boxes the generator rewrites; the exponent box keeps its text.
    EXPECT_EQ(fields.fullScale.text, "0");
    EXPECT_EQ(fields.count.text, "11");
    EXPECT_EQ(fields.multiplier.text, " 1");
    EXPECT_EQ(fields.exponent.text, "1");
    // The rest of the table is cleared; the colour mark is not touched.
    for (int t = 12; t <= kLastRow; ++t) {
        EXPECT_EQ(table[t].TabulatedDeflection, 0);
        EXPECT_EQ(table[t].TabulatedTicShown, "N");
        EXPECT_EQ(table[t].TabulatedLabelShown, "N");
    }
    EXPECT_EQ(design->scales[kScale].ScaleColor, 1);
}

// Full scale is floored, then held to -200..200: 3.7 gives 3, -0.2 gives -1, and -200.5 gives
// -200, not -201. Count takes the absolute value, truncates it and caps it at 24: -7 gives 7. The
// exponent is held to -4..4, and the multiplier to 0.7..1.1, so 0 gives 0.7.
TEST(DecibelTable, FieldRules) {
    const struct {
        float parsed, expected;
    } fullScale[] = {{3.7f, 3}, {-3.5f, -4}, {-200.5f, -200}, {250, 200}, {0, 0}, {-0.2f, -1}};
    for (const auto& c : fullScale)
        EXPECT_EQ(DecibelFullScaleRule(c.parsed), c.expected) << c.parsed;
    const struct {
        float parsed;
        int expected;
    } count[] = {{-7, 7}, {7.9f, 7}, {30, 24}, {24.5f, 24}, {0, 0}, {-0.5f, 0}};
    for (const auto& c : count) EXPECT_EQ(DecibelCountRule(c.parsed), c.expected) << c.parsed;
    const struct {
        float parsed, expected;
    } exponent[] = {{7, 4}, {-9, -4}, {0.5f, 0.5f}, {-4, -4}};
    for (const auto& c : exponent) EXPECT_EQ(SpecialExponentRule(c.parsed), c.expected);
    const struct {
        float parsed, expected;
    } multiplier[] = {{0.5f, 0.7f}, {1.5f, 1.1f}, {0.9f, 0.9f}, {0, 0.7f}};
    for (const auto& c : multiplier) EXPECT_EQ(DecibelMultiplierRule(c.parsed), c.expected);
}

// The exponent 9 is stored as 4 while its box still reads "9". The other boxes show the clamped
// values: 3.7 becomes 3, -7 becomes 7 and 0.5 becomes " .7". Full scale 3 with the "+" prefix
// labels seven rows from "+3" down to "-3".
TEST(DecibelTable, TypedValuesAreClampedAndTheBoxesShowTheClampedValues) {
    auto design = NewDesign();
    DecibelFields fields;
    fields.fullScale.text = "3.7";
    fields.count.text = "-7";
    fields.exponent.text = "9";
    fields.multiplier.text = "0.5";
    const DecibelView view = GenerateDecibelTable(*design, kScale, fields);
    EXPECT_EQ(fields.fullScale.text, "3");
    EXPECT_EQ(fields.count.text, "7");
    EXPECT_EQ(fields.exponent.text, "9");
    EXPECT_EQ(fields.multiplier.text, " .7");
    EXPECT_EQ(design->scales[kScale].LinearityExponent, 4);
    EXPECT_EQ(design->scales[kScale].FullscaleMultiplier, 0.7f);
    const char* labels[] = {"+3", "+2", "+1", "0", "-1", "-2", "-3"};
    for (int t = 0; t < 7; ++t)
        EXPECT_EQ(design->TabulatedTics[kScale][t].TabulatedLabel, labels[t]);
    EXPECT_EQ(view.lastRow, 7);

    // Without the prefix, positive labels carry no "+", and -3.5 floors to -4.
    fields.plusPrefix = false;
    fields.fullScale.text = "-3.5";
    GenerateDecibelTable(*design, kScale, fields);
    EXPECT_EQ(fields.fullScale.text, "-4");
    EXPECT_EQ(design->TabulatedTics[kScale][0].TabulatedLabel, "-4");
    fields.fullScale.text = "2";
    GenerateDecibelTable(*design, kScale, fields);
    EXPECT_EQ(design->TabulatedTics[kScale][0].TabulatedLabel, "2");
}

// Count 0 stores no labelled row, so the bottom ticmark falls on row 0 and keeps that row's major
// flag "Y".
TEST(DecibelTable, CountZeroLeavesOnlyTheBottomTicmark) {
    auto design = NewDesign();
    DecibelFields fields;
    fields.count.text = "0";
    const DecibelView view = GenerateDecibelTable(*design, kScale, fields);
    const TabulatedTic& row = design->TabulatedTics[kScale][0];
    EXPECT_EQ(design->scales[kScale].TabulatedNumberOfTicmarks, 0);
    EXPECT_EQ(row.TabulatedDeflection, 0);
    EXPECT_EQ(row.TabulatedTicShown, "Y");
    EXPECT_EQ(row.TabulatedLabelShown, "N");
    EXPECT_EQ(row.TabulatedMajor, "Y");  // row 0 opens on "Maj"
    EXPECT_EQ(view.rows[0].tic, "(bottom)");
}

// Without the bottom ticmark, row N loses its deflection and shown flags but keeps its label and
// major flag. Rows far beyond it keep their labels, and row N stays in the view with an empty
// caption.
TEST(DecibelTable, WithoutTheBottomTicmarkRowNStaysClearedAndUncaptioned) {
    auto design = NewDesign();
    DecibelFields fields;
    fields.bottomTicmark = false;
    fields.count.text = "5";
    design->TabulatedTics[kScale][5].TabulatedLabel = "old";
    design->TabulatedTics[kScale][5].TabulatedMajor = "Y";
    design->TabulatedTics[kScale][30].TabulatedLabel = "beyond";
    const DecibelView view = GenerateDecibelTable(*design, kScale, fields);
    const TabulatedTic& row = design->TabulatedTics[kScale][5];
    EXPECT_EQ(design->scales[kScale].TabulatedNumberOfTicmarks, 5);
    EXPECT_EQ(design->scales[kScale].UnlabelledBottomTicmark, "N");
    EXPECT_EQ(row.TabulatedDeflection, 0);
    EXPECT_EQ(row.TabulatedTicShown, "N");
    EXPECT_EQ(row.TabulatedLabelShown, "N");
    // Labels and major flags are not cleared.
    EXPECT_EQ(row.TabulatedLabel, "old");
    EXPECT_EQ(row.TabulatedMajor, "Y");
    EXPECT_EQ(design->TabulatedTics[kScale][30].TabulatedLabel, "beyond");
    EXPECT_EQ(view.rows[5].tic, "");
    EXPECT_TRUE(view.rows[5].shown);
}

// Exponent 0 gives every row exactly the multiplier, 1.1. Exponent 2 with multiplier 1 gives each
// row its ratio squared.
TEST(DecibelTable, ExponentAndMultiplierShapeEveryRow) {
    auto design = NewDesign();
    DecibelFields fields;
    const auto& table = design->TabulatedTics[kScale];

    fields.exponent.text = "0";
    fields.multiplier.text = "1.1";
    GenerateDecibelTable(*design, kScale, fields);
    for (int t = 0; t < 11; ++t) EXPECT_EQ(table[t].TabulatedDeflection, 1.1f) << t;

    fields.exponent.text = "2";
    fields.multiplier.text = "1";
    GenerateDecibelTable(*design, kScale, fields);
    for (int t = 0; t < 11; ++t) {
        const float ratio = static_cast<float>(std::pow(10.0, static_cast<double>(-t / 20.0f)));
        EXPECT_EQ(table[t].TabulatedDeflection, static_cast<float>(std::pow(ratio, 2.0))) << t;
    }

    // A negative exponent: the lower decibels lie further out, and stay finite.
    fields.exponent.text = "-4";
    fields.count.text = "24";
    GenerateDecibelTable(*design, kScale, fields);
    for (int t = 1; t < 24; ++t) {
        EXPECT_GT(table[t].TabulatedDeflection, table[t - 1].TabulatedDeflection);
        EXPECT_TRUE(std::isfinite(table[t].TabulatedDeflection));
    }
}

// Each unreadable box keeps the value it had from the run before, and its text is rewritten from
// that value ("5", " .9").
TEST(DecibelTable, EachBoxKeepsItsOwnValueWhenItsTextCannotBeRead) {
    auto design = NewDesign();
    DecibelFields fields;
    fields.count.text = "5";
    fields.exponent.text = "2";
    fields.multiplier.text = ".9";
    fields.fullScale.text = "3";
    GenerateDecibelTable(*design, kScale, fields);
    // Eleven characters: ParseNumber reads none of them.
    for (NumberEntry* entry :
         {&fields.count, &fields.exponent, &fields.multiplier, &fields.fullScale})
        entry->text = "12345678901";
    GenerateDecibelTable(*design, kScale, fields);
    EXPECT_EQ(design->scales[kScale].TabulatedNumberOfTicmarks, 5);
    EXPECT_EQ(design->scales[kScale].LinearityExponent, 2);
    EXPECT_EQ(design->scales[kScale].FullscaleMultiplier, 0.9f);
    EXPECT_EQ(design->TabulatedTics[kScale][0].TabulatedLabel, "+3");
    EXPECT_EQ(fields.count.text, "5");
    EXPECT_EQ(fields.multiplier.text, " .9");
}

// Once marked, the scale reloads every setting, per-row flags included, and generating from the
// reloaded boxes reproduces the design exactly.
TEST(DecibelTable, ReopeningAStoredScaleRegeneratesTheSameTable) {
    auto design = NewDesign();
    DecibelFields fields;
    fields.fullScale.text = "3";
    fields.count.text = "8";
    fields.exponent.text = "0.3";
    fields.multiplier.text = "0.95";
    fields.bottomTicmark = false;
    fields.plusPrefix = false;
    fields.rows[2].printLabel = false;
    fields.rows[3].printTic = false;
    fields.rows[4].major = true;
    GenerateDecibelTable(*design, kScale, fields);
    MarkSpecialScale(*design, kScale);
    const Design before = *design;

    DecibelFields reopened = LoadDecibelFields(*design, kScale);
    EXPECT_FALSE(reopened.bottomTicmark);
    EXPECT_FALSE(reopened.plusPrefix);
    EXPECT_EQ(reopened.count.text, "8");
    EXPECT_EQ(reopened.fullScale.text, "3");
    EXPECT_EQ(reopened.exponent.text, "0.3");
    EXPECT_EQ(reopened.multiplier.text, "0.95");
    EXPECT_FALSE(reopened.rows[2].printLabel);
    EXPECT_FALSE(reopened.rows[3].printTic);
    EXPECT_TRUE(reopened.rows[4].major);
    GenerateDecibelTable(*design, kScale, reopened);
    EXPECT_EQ(*design, before);

    // With "+" labels and the bottom ticmark both choices read back as Yes.
    fields.plusPrefix = true;
    fields.bottomTicmark = true;
    GenerateDecibelTable(*design, kScale, fields);
    reopened = LoadDecibelFields(*design, kScale);
    EXPECT_TRUE(reopened.plusPrefix);
    EXPECT_TRUE(reopened.bottomTicmark);
}

// A VSWR table with step k02 stores 46 rows. Loaded as decibel fields, it gives count 46 and takes
// its full scale from row 0's label. Generating then caps the count at 24.
TEST(DecibelTable, ReopeningALongTableOfAnotherKindGivesTwentyFourRows) {
    auto design = NewDesign();
    VswrFields vswr;
    GenerateVswrTable(*design, kScale, VswrStep::k02, vswr);
    MarkSpecialScale(*design, kScale);
    DecibelFields fields = LoadDecibelFields(*design, kScale);
    EXPECT_EQ(fields.count.text, "46");
    EXPECT_EQ(fields.fullScale.text, "1");  // row 0's label "1"
    GenerateDecibelTable(*design, kScale, fields);
    EXPECT_EQ(design->scales[kScale].TabulatedNumberOfTicmarks, 24);
    EXPECT_EQ(fields.count.text, "24");
}

}  // namespace
}  // namespace tavix
