/*
 * Tests the logarithmic table for one scale. GenerateLogTable fills the design's tabulated tics
 * from a start box and an end box and returns the rows the list shows. SeeLogData does the same
 * and also marks the scale as tabulated, unless the range needs too many rows. StoreLogChoices
 * writes each row's label, tic and major choices back into the design. OpenLogScale rebuilds the
 * boxes and choices from a stored table. The checks pin the series of values, each row's
 * deflection (ln v − ln start)/(ln end − ln start), the limits on start and end, the row limit and
 * the list layout.
 */
#include "special/core/log_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "special/core/design_fixture.h"

namespace tavix {
namespace {

// Scale index used by every test here.
constexpr int kScale = 6;

// Collects the label of each row from 0 up to and including the scale's last-row number, so a
// table whose last row is 10 gives 11 labels.
std::vector<std::string> Labels(const Design& design) {
    std::vector<std::string> labels;
    for (int t = 0; t <= design.scales[kScale].TabulatedNumberOfTicmarks; ++t)
        labels.push_back(design.TabulatedTics[kScale][t].TabulatedLabel);
    return labels;
}

// Runs the generator on a new LogFields holding only the two typed texts, so the row choices start
// as a fresh LogFields gives them.
LogGeneration Generate(Design& design, const char* start, const char* end) {
    LogFields fields;
    fields.start.text = start;
    fields.end.text = end;
    return GenerateLogTable(design, kScale, fields);
}

// Untouched boxes hold "1" and "10", which gives the eleven-value decade with 1.5 between 1 and 2.
TEST(LogTable, OpeningTextsGiveOneDecade) {
    auto design = NewDesign();
    LogFields fields;
    const LogGeneration result = GenerateLogTable(*design, kScale, fields);
    ASSERT_TRUE(result.generated);
    // lastRow is the index of the last row, not a count of rows.
    EXPECT_EQ(result.lastRow, 10);
    EXPECT_EQ(Labels(*design),
              (std::vector<std::string>{"1", "1.5", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    // Shown deflections keep five significant digits and drop the leading zero and trailing zeros:
    // log10 1.5 = 0.176091 shows as .17609, and 0.845098 shows as .8451.
    const char* shown[] = {"0",      ".17609", ".30103", ".47712", ".60206", ".69897",
                           ".77815", ".8451",  ".90309", ".95424", "1"};
    for (int t = 0; t <= 10; ++t) {
        EXPECT_EQ(result.rows[t].deflection, shown[t]) << t;
        // The tic column text is the row number after a leading space, such as " 3".
        EXPECT_EQ(result.rows[t].tic, " " + std::to_string(t));
        EXPECT_EQ(result.rows[t].value, design->TabulatedTics[kScale][t].TabulatedLabel);
    }
    // Each logarithm held in single precision before the subtraction.
    const float ln15 = static_cast<float>(std::log(1.5));
    const float ln10 = static_cast<float>(std::log(10.0));
    // The stored float must match bit for bit, so the order of the steps is part of what is
    // checked; with start 1 both subtracted logarithms are 0.
    EXPECT_EQ(design->TabulatedTics[kScale][1].TabulatedDeflection, (ln15 - 0.0f) / (ln10 - 0.0f));
    EXPECT_EQ(design->scales[kScale].TabulatedNumberOfTicmarks, 10);
    // The two end rows, 0 and 10, come back flagged major; an inner row such as 5 does not.
    EXPECT_TRUE(fields.rows[0].major);
    EXPECT_TRUE(fields.rows[10].major);
    EXPECT_FALSE(fields.rows[5].major);
    // Generating alone does not mark the scale, nor touch the flags.
    EXPECT_EQ(design->scales[kScale].ScaleColor, 1);
    EXPECT_EQ(design->TabulatedTics[kScale][3].TabulatedMajor, "N");
    // The boxes keep their texts.
    EXPECT_EQ(fields.start.text, "1");
    EXPECT_EQ(fields.end.text, "10");
}

// Worked cases. For 2 to 5 the end used is 20. For 1.2 to 100 the series starts at the first value
// above 1.2, which is 1.5, at ln(1.5/1.2)/ln(100/1.2) = .05045. 100M and 2G are read with their
// suffixes, and the end is capped at 1e9, labelled 1G. For 0.0001 to 0.01 the first row is .001,
// at ln 10 / ln 100 = .5.
TEST(LogTable, WorkedExamples) {
    const struct {
        const char* start;
        const char* end;
        float endUsed;
        int last;
        const char* first;
        const char* lastLabel;
        const char* firstDeflection;
        const char* lastDeflection;
    } cases[] = {
        {"2", "5", 20, 10, "2", "20", "0", "1"},
        {"1.2", "100", 100, 19, "1.5", "100", ".05045", "1"},
        {"1e8", "1e9", 1e9f, 10, "100M", "1G", "0", "1"},
        {"100M", "2G", 1e9f, 10, "100M", "1G", "0", "1"},
        {"0.8", "1000", 1000, 32, ".8", "1000", "0", "1"},
        {"0.5", "9.9995", 9.9995f, 15, ".5", "10", "0", "1"},
        {"0.0001", "0.01", 0.01f, 10, ".001", ".01", ".5", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " to " + c.end);
        auto design = NewDesign();
        const LogGeneration result = Generate(*design, c.start, c.end);
        ASSERT_TRUE(result.generated);
        // result.end is the end after the rules, compared exactly as a float.
        EXPECT_EQ(result.end, c.endUsed);
        EXPECT_EQ(result.lastRow, c.last);
        const std::vector<std::string> labels = Labels(*design);
        // The size is asserted first so the front and back reads below stay in range.
        ASSERT_EQ(static_cast<int>(labels.size()), c.last + 1);
        EXPECT_EQ(labels.front(), c.first);
        EXPECT_EQ(labels.back(), c.lastLabel);
        EXPECT_EQ(result.rows[0].deflection, c.firstDeflection);
        EXPECT_EQ(result.rows[c.last].deflection, c.lastDeflection);
    }
    // 2 to 20: the row of 10 at ln 5 / ln 10.
    auto design = NewDesign();
    const LogGeneration twoToTwenty = Generate(*design, "2", "5");
    EXPECT_EQ(Labels(*design)[8], "10");
    EXPECT_EQ(twoToTwenty.rows[8].deflection, ".69897");
    // An ending number just below a series value still gets it, a little above 1.
    Generate(*design, "0.5", "9.9995");
    // Row 15 holds value 10, and ln(10/0.5)/ln(9.9995/0.5) is just over 1, yet the row's shown
    // text in the cases above rounds to "1".
    EXPECT_GT(design->TabulatedTics[kScale][15].TabulatedDeflection, 1.0f);
}

// LogStartRule keeps the start within 0.0001 to 1e8, and negatives are included: 2e8 becomes 1e8,
// 0.00001 becomes 0.0001 and 3 stays 3. LogEndRule caps the end at 1e9 and raises an end that is
// too small. An end of 5 with start 2 becomes 20, an end of 20 with start 2 stays, and 0.001 with
// start 0.0001 becomes 0.01.
TEST(LogTable, NumberRules) {
    EXPECT_EQ(LogStartRule(2e8f), 1e8f);
    EXPECT_EQ(LogStartRule(0.00001f), 0.0001f);
    EXPECT_EQ(LogStartRule(-3), 0.0001f);
    EXPECT_EQ(LogStartRule(3), 3);
    EXPECT_EQ(LogEndRule(2e9f, 1), 1e9f);
    EXPECT_EQ(LogEndRule(0.001f, 0.0001f), 0.01f);
    EXPECT_EQ(LogEndRule(5, 2), 20);
    EXPECT_EQ(LogEndRule(20, 2), 20);
    EXPECT_EQ(LogEndRule(1e9f, 1e8f), 1e9f);
}

// 0.8 to 1000 reaches exactly row 32, so 0.7 to 1000 needs one row too many. The refused call must
// leave the table, its count and a ScaleColor changed between the two calls as they were. The
// first run's choices also stay: row 10 is still major, and row 32 is not flagged.
TEST(LogTable, TooManyRowsLeaveTheTableCountAndMarkAsTheyWere) {
    auto design = NewDesign();
    LogFields fields;
    fields.start.text = "2";
    fields.end.text = "5";
    SeeLogData(*design, kScale, fields);
    design->scales[kScale].ScaleColor = 7;  // reverted meanwhile
    const Design before = *design;
    fields.start.text = "0.7";
    fields.end.text = "1000";
    const LogGeneration result = SeeLogData(*design, kScale, fields);
    EXPECT_FALSE(result.generated);
    EXPECT_EQ(
        result.message,
        "Only 32 ticmarks are allowed in this routine.\r\n\r\nThe current starting and ending "
        "values would need more than that.\r\n\r\nIncrease the starting value or decrease the "
        "ending value\r\nto reduce the number of ticmarks.");
    EXPECT_EQ(*design, before);
    EXPECT_FALSE(fields.rows[32].major);
    EXPECT_TRUE(fields.rows[10].major);
}

// SeeLogData negates the scale's color, here from 1 to -1. Each run flags its own last row major
// and leaves every other row's choice alone, including rows past the new end.
TEST(LogTable, SeeDataMarksTheScaleAndRowsKeepTheirChoices) {
    auto design = NewDesign();
    LogFields fields;
    fields.end.text = "1000";
    SeeLogData(*design, kScale, fields);
    EXPECT_EQ(design->scales[kScale].ScaleColor, -1);
    // 1 to 1000 spans three decades of ten steps each, so the last row is 30.
    EXPECT_EQ(design->scales[kScale].TabulatedNumberOfTicmarks, 30);
    EXPECT_TRUE(fields.rows[30].major);
    // A smaller range: the earlier last row keeps its "Maj".
    fields.end.text = "10";
    SeeLogData(*design, kScale, fields);
    EXPECT_TRUE(fields.rows[10].major);
    EXPECT_TRUE(fields.rows[30].major);
    EXPECT_FALSE(fields.rows[11].major);
}

// The eleven-character start text cannot be read, so the start keeps the 2 read by the previous
// call, while the end box reads 50 again; each box keeps its own last value.
TEST(LogTable, EachBoxKeepsItsOwnValueWhenItsTextCannotBeRead) {
    auto design = NewDesign();
    LogFields fields;
    fields.start.text = "2";
    fields.end.text = "50";
    GenerateLogTable(*design, kScale, fields);
    fields.start.text = "12345678901";
    const LogGeneration result = GenerateLogTable(*design, kScale, fields);
    EXPECT_EQ(result.start, 2);
    EXPECT_EQ(result.end, 50);

    // Before anything was read both are 0, which the limits raise.
    LogFields fresh;
    fresh.start.text = "12345678901";
    fresh.end.text = "12345678901";
    // Both unreadable boxes hold 0, so the start is lifted to 0.0001 and the end then comes out
    // 0.01.
    const LogGeneration lowest = GenerateLogTable(*design, kScale, fresh);
    EXPECT_EQ(lowest.start, 0.0001f);
    EXPECT_EQ(lowest.end, 0.01f);
}

TEST(LogTable, PreviewAndAcceptCopyTheRowChoices) {
    auto design = NewDesign();
    LogFields fields;
    SeeLogData(*design, kScale, fields);
    // LogRowChoice is given in the order label shown, tic shown, major, as the assertions on rows
    // 3 and 4 show.
    fields.rows[3] = {false, true, true};
    fields.rows[4] = {true, false, false};
    design->TabulatedTics[kScale][11].TabulatedMajor = "keep";
    design->scales[kScale].ScaleColor = 9;
    // StoreLogChoices turns the positive color 9 into -9 and writes Y/N flags only for rows 0
    // through the last row. Row 10, the last row, is major, and row 11, past the 10-row table,
    // keeps its text.
    StoreLogChoices(*design, kScale, fields);
    const auto& table = design->TabulatedTics[kScale];
    EXPECT_EQ(design->scales[kScale].ScaleColor, -9);
    EXPECT_EQ(table[3].TabulatedLabelShown, "N");
    EXPECT_EQ(table[3].TabulatedTicShown, "Y");
    EXPECT_EQ(table[3].TabulatedMajor, "Y");
    EXPECT_EQ(table[4].TabulatedTicShown, "N");
    EXPECT_EQ(table[10].TabulatedMajor, "Y");
    EXPECT_EQ(table[11].TabulatedMajor, "keep");

    // Before any "See data": the stored table with the choices as opened.
    auto stored = NewDesign();
    // The count is set by hand with no SeeLogData run, so rows are written from the default
    // choices: row 0 is major, and row 33 is minor but drawn.
    stored->scales[kScale].TabulatedNumberOfTicmarks = 33;
    StoreLogChoices(*stored, kScale, LogFields{});
    EXPECT_EQ(stored->TabulatedTics[kScale][0].TabulatedMajor, "Y");
    EXPECT_EQ(stored->TabulatedTics[kScale][33].TabulatedMajor, "N");
    EXPECT_EQ(stored->TabulatedTics[kScale][33].TabulatedTicShown, "Y");
}

// Before any "See data" a computed scale holding the rows of a longer table
// of another kind (a reverted S-meter scale) has no table of this screen:
// Preview and Accept leave it as it is.
TEST(LogTable, AComputedScalesRowsTheListCannotHoldAreLeftAlone) {
    auto design = NewDesign();
    design->scales[kScale].ScaleColor = 9;
    design->scales[kScale].TabulatedNumberOfTicmarks = 114;
    for (int t = 0; t <= 114; ++t) design->TabulatedTics[kScale][t] = {0.5f, "S", "N", "N", "N"};
    const auto before = std::make_unique<Design>(*design);
    // The call also reports the refusal by returning false, and the full copy compares equal
    // afterwards.
    EXPECT_FALSE(StoreLogChoices(*design, kScale, LogFields{}));
    EXPECT_TRUE(*design == *before);
    // A table made by "See data" is this screen's.
    LogFields fields;
    SeeLogData(*design, kScale, fields);
    EXPECT_TRUE(StoreLogChoices(*design, kScale, fields));
    // SeeLogData makes the default 1-to-10 decade, so the count drops from 114 to 10 and storing
    // succeeds.
    EXPECT_EQ(design->scales[kScale].TabulatedNumberOfTicmarks, 10);
}

// Reopened on a tabulated scale, the screen lists its table with the choices
// the drawings show, and the boxes name the series it was made from; storing
// the choices back changes nothing.
TEST(LogTable, OpeningOnATabulatedScaleListsItsTable) {
    auto design = NewDesign();
    // A fresh design's opening supplies the starting fields; the boxes are then retyped as 1 to
    // 100 before generating.
    LogFields made = OpenLogScale(*design, kScale).fields;
    made.start.text = "1";
    made.end.text = "100";
    SeeLogData(*design, kScale, made);
    made.rows[1] = {false, true, false};   // 1.5 unlabelled
    made.rows[10] = {true, true, true};    // 10 major
    made.rows[11] = {false, true, false};  // 15 unlabelled
    made.rows[12] = {true, true, false};
    StoreLogChoices(*design, kScale, made);
    // An empty TicShown, neither "Y" nor "N", must open with the tic off.
    design->TabulatedTics[kScale][12].TabulatedTicShown = "";  // never set: not drawn
    const auto accepted = std::make_unique<Design>(*design);

    // Opening must not change the design. The boxes get the first and last labels, and deflections
    // are shown from the stored floats: 1.5 in 1 to 100 is log10 1.5 / 2 = .08805.
    const LogOpening opening = OpenLogScale(*design, kScale);
    EXPECT_TRUE(*design == *accepted);
    ASSERT_EQ(opening.lastRow, 20);
    EXPECT_EQ(opening.fields.start.text, "1");
    EXPECT_EQ(opening.fields.end.text, "100");
    EXPECT_EQ(opening.rows[1], (LogRowView{" 1", ".08805", "1.5"}));
    EXPECT_EQ(opening.rows[20].value, "100");
    // The end rows, 0 and 20, open with label, tic and major all set.
    EXPECT_EQ(opening.fields.rows[0], (LogRowChoice{true, true, true}));
    EXPECT_EQ(opening.fields.rows[1], (LogRowChoice{false, true, false}));
    EXPECT_EQ(opening.fields.rows[10], (LogRowChoice{true, true, true}));
    EXPECT_EQ(opening.fields.rows[11], (LogRowChoice{false, true, false}));
    EXPECT_EQ(opening.fields.rows[12], (LogRowChoice{true, false, false}));
    EXPECT_EQ(opening.fields.rows[20], (LogRowChoice{true, true, true}));

    StoreLogChoices(*design, kScale, opening.fields);
    // The only change storing makes is writing row 12's empty TicShown as "N".
    accepted->TabulatedTics[kScale][12].TabulatedTicShown = "N";
    EXPECT_TRUE(*design == *accepted);
    // "See data" on the boxes as opened makes the same table again.
    LogFields again = opening.fields;
    // Regenerating from the opened boxes gives the same floats and keeps the opened choices.
    SeeLogData(*design, kScale, again);
    EXPECT_TRUE(*design == *accepted);

    // Labels that are not this screen's numbers leave the boxes as they open.
    design->TabulatedTics[kScale][0].TabulatedLabel = "S9";
    EXPECT_EQ(OpenLogScale(*design, kScale).fields.start.text, "1");
    EXPECT_EQ(OpenLogScale(*design, kScale).fields.end.text, "10");
    // A computed scale opens with no list.
    design->scales[kScale].ScaleColor = 5;
    EXPECT_EQ(OpenLogScale(*design, kScale).lastRow, -1);
    EXPECT_EQ(OpenLogScale(*design, kScale).fields.rows[1], LogRowChoice{});
}

TEST(LogTable, LayoutShowsTheRowsOfTheTable) {
    // LayoutLogRows(n) shows exactly rows 0 to n of the fixed set of places, and -1 shows none.
    // Row 2 sits at top 1160, with its tic at left 2800 and its major/minor frame at left 8900.
    const LogLayout layout = LayoutLogRows(10);
    for (int i = 0; i <= kLogLastListRow; ++i) EXPECT_EQ(layout.rows[i].shown, i <= 10) << i;
    EXPECT_EQ(layout.rows[2].tic, (LayoutPlace{2800, 1160, 400, 180}));
    EXPECT_EQ(layout.rows[2].majorMinor, (LayoutPlace{8900, 1160, 1900, 180}));
    EXPECT_FALSE(LayoutLogRows(-1).rows[0].shown);
    EXPECT_TRUE(LayoutLogRows(33).rows[33].shown);
}

}  // namespace
}  // namespace tavix
