// The ticmark list of the selection screen: its fixed columns, the rows of
// every scale, and the print choices of a row by the scale's kind.
#include "screens/scales/core/tic_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "render/geometry.h"

namespace tavix {
namespace {

std::unique_ptr<Design> NewDesign() {
    auto design = std::make_unique<Design>();
    SetDesignDefaults(*design);
    return design;
}

TEST(TicListRow, FieldsStandInTheirColumns) {
    struct Case {
        int scale, row;
        const char* tic;
        const char* label;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        // Scale 2, row 10: 41 characters, the label in columns 40 and 41.
        {2, 10, "Y", "N", "20", "Scale 2     10       Y        N        20"},
        // No label: the row ends after the blanks that follow the label flag.
        {1, 0, "Y", "Y", "", "Scale 1     0        Y        Y        "},
        // Flags never set leave their columns blank; the label is trimmed.
        {10, 360, "", "", " 1.5:1 ", "Scale 10    360                        1.5:1"},
        {3, 7, "N", " Y ", "\u221e", "Scale 3     7        N        Y        \u221e"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TicListRow(c.scale, c.row, c.tic, c.label, c.text), c.expected);
    }
    EXPECT_EQ(TicListRow(2, 10, "Y", "N", "20").size(), 41u);
}

TEST(TicList, OneComputedScaleListsItsRowsWithTheirLabels) {
    auto design = NewDesign();
    design->NumberOfScales = 1;
    design->scales[1].NumberOfTicmarks = 50;
    design->scales[1].LabelsEvery = 10;
    design->scales[1].ScaleLength = 100;
    ComputeTicLabels(*design);
    const TicList list = BuildTicList(*design);
    ASSERT_EQ(list.rows.size(), 51u);
    ASSERT_EQ(list.refs.size(), 51u);
    for (int t = 0; t <= 50; ++t) {
        const std::string& row = list.rows[static_cast<std::size_t>(t)];
        if (t % 10 == 0) {
            EXPECT_EQ(row.substr(39), std::to_string(t * 2)) << t;
        } else {
            EXPECT_EQ(row.size(), 39u) << t;
        }
    }
    EXPECT_EQ(list.refs[50].scale, 1);
    EXPECT_EQ(list.refs[50].row, 50);
}

// Every row of every scale is listed, ten scales of 361 rows included; a
// tabulated scale lists its own table.
TEST(TicList, HoldsEveryRowOfEveryScale) {
    auto design = NewDesign();
    design->NumberOfScales = 10;
    for (int s = 1; s <= 10; ++s) design->scales[s].NumberOfTicmarks = 360;
    TicList list = BuildTicList(*design);
    ASSERT_EQ(list.rows.size(), 3610u);
    EXPECT_EQ(list.refs.back().scale, 10);
    EXPECT_EQ(list.refs.back().row, 360);
    EXPECT_EQ(list.rows[361].substr(0, 12), "Scale 2     ");

    design->NumberOfScales = 2;
    design->scales[2].ScaleColor = -5;
    design->scales[2].TabulatedNumberOfTicmarks = 0;
    design->TabulatedTics[2][0].TabulatedLabel = "S9";
    design->TabulatedTics[2][0].TabulatedTicShown = "N";
    list = BuildTicList(*design);
    ASSERT_EQ(list.rows.size(), 362u);
    EXPECT_EQ(list.rows.back(), "Scale 2     0        N        Y        S9");
}

// A scale lists the rows the drawings visit: a table emptied of every row
// (the ohmmeter's empty list stores the last row index -1) lists none.
TEST(TicList, ListsTheRowsTheDrawingsVisit) {
    const struct {
        bool tabulated;
        int last;
        std::size_t rows;
    } cases[] = {
        {true, -1, 0}, {true, 0, 1}, {true, 3, 4}, {false, -1, 0}, {false, 0, 1}, {false, 5, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tabulated ? "tabulated " : "computed ") +
                     std::to_string(c.last));
        auto design = NewDesign();
        design->NumberOfScales = 1;
        ScaleSpec& scale = design->scales[1];
        scale.ScaleColor = c.tabulated ? -1 : 1;
        (c.tabulated ? scale.TabulatedNumberOfTicmarks : scale.NumberOfTicmarks) =
            static_cast<std::int16_t>(c.last);
        EXPECT_EQ(LastListedRow(scale), c.last);
        const TicList list = BuildTicList(*design);
        EXPECT_EQ(list.rows.size(), c.rows);
        EXPECT_EQ(list.refs.size(), c.rows);
    }
}

// A computed scale draws a ticmark or label unless it is flagged "N"; a
// tabulated scale only when it is flagged "Y". The edit row offers what is
// drawn, so that choosing it again keeps the drawing as it is.
TEST(TicList, ChoicesFollowWhatTheDrawingShowsByKind) {
    auto design = NewDesign();
    Design& d = *design;
    d.ComputedTics[1][4] = {0, "8", "", ""};
    d.ComputedTics[1][5] = {0, "", "N", "N"};
    d.scales[2].ScaleColor = -1;
    d.TabulatedTics[2][4] = {0, " ", "", "", "N"};
    d.TabulatedTics[2][5] = {0, " 10 ", "Y", "Y", "N"};

    TicRowChoice c = ChoiceOf(d, {1, 4});
    EXPECT_TRUE(c.ticShown);
    EXPECT_TRUE(c.labelShown);
    EXPECT_EQ(c.label, "8");
    c = ChoiceOf(d, {1, 5});
    EXPECT_FALSE(c.ticShown);
    EXPECT_FALSE(c.labelShown);
    c = ChoiceOf(d, {2, 4});
    EXPECT_FALSE(c.ticShown);
    EXPECT_FALSE(c.labelShown);
    EXPECT_EQ(c.label, "");
    c = ChoiceOf(d, {2, 5});
    EXPECT_TRUE(c.ticShown);
    EXPECT_EQ(c.label, "10");

    SetTicShown(d, {1, 4}, false);
    SetLabelShown(d, {2, 5}, false);
    SetTicShown(d, {2, 4}, true);
    EXPECT_EQ(d.ComputedTics[1][4].TicShown, "N");
    EXPECT_EQ(d.TabulatedTics[2][5].TabulatedLabelShown, "N");
    EXPECT_EQ(d.TabulatedTics[2][4].TabulatedTicShown, "Y");
    // The computed table of the tabulated scale is not touched.
    EXPECT_EQ(d.ComputedTics[2][4].TicShown, "Y");
    // Rows outside the tables change nothing.
    SetTicShown(d, {11, 0}, false);
    SetTicShown(d, {1, 361}, false);
    EXPECT_EQ(d.ComputedTics[11][0].TicShown, "");
}

}  // namespace
}  // namespace tavix
