// The row table of the set-up screens: the controls of each row named with
// the row's index and placed a pitch lower per row, the columns a screen
// does not name left out, rows put out of view but the columns that stay,
// and each row's choices shown and read back as they were.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "special/core/arbitrary.h"
#include "special/core/decibel.h"
#include "special/setup_table.h"

namespace tavix {
namespace {

class TestTable : public Screen, public SetupRows<3> {};

TEST(SetupRows, NamesAndPlacesEachRowsControls) {
    TestTable table;
    table.BuildRows(table,
                    {{.column = SetupColumn::kTic, .place = {100, 500, 800, 240}},
                     {SetupColumn::kMajorMinor,
                      {1000, 500, 1400, 240},
                      {40, 20, 640, 200},
                      {720, 20, 640, 200}},
                     {.column = SetupColumn::kDeflection,
                      .place = {2500, 500, 900, 240},
                      .name = "lblDeflection"}},
                    300, {});
    for (int t = 0; t < 3; ++t) {
        SCOPED_TRACE(t);
        const auto i = static_cast<std::size_t>(t);
        const double down = 300.0 * t;
        EXPECT_EQ(table.Tic[i]->objectName(), Indexed("Tic", t));
        EXPECT_EQ(table.PlaceOf(table.Tic[i]), QRectF(100, 500 + down, 800, 240));
        EXPECT_EQ(table.fraMajorMinor[i]->objectName(), Indexed("fraMajorMinor", t));
        EXPECT_EQ(table.PlaceOf(table.fraMajorMinor[i]), QRectF(1000, 500 + down, 1400, 240));
        EXPECT_EQ(table.Major[i]->objectName(), Indexed("Major", t));
        EXPECT_EQ(table.Major[i]->text(), "Maj");
        EXPECT_EQ(table.Minor[i]->text(), "Min");
        EXPECT_EQ(table.Major[i]->parentWidget(), table.fraMajorMinor[i]);
        // Another name than the column's own.
        EXPECT_EQ(table.DeflectLabel[i]->objectName(), Indexed("lblDeflection", t));
        // The columns not named are not made.
        EXPECT_EQ(table.Value[i], nullptr);
        EXPECT_EQ(table.fraPrintLabel[i], nullptr);
        EXPECT_EQ(table.txtLabel[i], nullptr);
        EXPECT_EQ(table.txtDeflection[i], nullptr);
    }
}

TEST(SetupRows, HidesARowButTheColumnsThatStayInView) {
    TestTable table;
    table.BuildRows(table,
                    {{.column = SetupColumn::kTic, .alwaysInView = true},
                     {SetupColumn::kValue},
                     {SetupColumn::kPrintTic},
                     {SetupColumn::kLabel}},
                    0, {});
    table.show();
    table.ShowRow(1, false);
    EXPECT_TRUE(table.Tic[1]->isVisible());
    EXPECT_FALSE(table.Value[1]->isVisible());
    EXPECT_FALSE(table.fraTics[1]->isVisible());
    EXPECT_FALSE(table.txtLabel[1]->isVisible());
    // The other rows are left as they were.
    EXPECT_TRUE(table.Value[0]->isVisible());
    EXPECT_TRUE(table.txtLabel[2]->isVisible());
    table.ShowRow(1, true);
    EXPECT_TRUE(table.Value[1]->isVisible());
    EXPECT_TRUE(table.fraTics[1]->isVisible());
}

TEST(SetupRows, ChoicesReadBackAsShown) {
    TestTable table;
    table.BuildRows(
        table, {{SetupColumn::kPrintLabel}, {SetupColumn::kPrintTic}, {SetupColumn::kMajorMinor}},
        0, {});
    // Every combination of the three choices, each row at once.
    for (int bits = 0; bits < 8; ++bits) {
        SCOPED_TRACE(bits);
        for (int t = 0; t < 3; ++t) {
            const int b = (bits + t) % 8;
            const DecibelRowChoice shown{(b & 1) != 0, (b & 2) != 0, (b & 4) != 0};
            table.ShowChoices(t, shown);
        }
        for (int t = 0; t < 3; ++t) {
            const int b = (bits + t) % 8;
            const auto i = static_cast<std::size_t>(t);
            DecibelRowChoice read{!(b & 1), !(b & 2), !(b & 4)};
            table.ReadChoices(t, read);
            EXPECT_EQ(read, (DecibelRowChoice{(b & 1) != 0, (b & 2) != 0, (b & 4) != 0})) << t;
            // The second button of each pair holds the other answer.
            EXPECT_EQ(table.PrintLabelNo[i]->Value(), !read.printLabel);
            EXPECT_EQ(table.PrintTicNo[i]->Value(), !read.printTic);
            EXPECT_EQ(table.Minor[i]->Value(), !read.major);
        }
    }
    // A row that has only the major choice (the typed table) reads only it.
    ArbitraryRow row{.major = true, .label = "5", .deflection = {}};
    table.ShowChoices(0, ArbitraryRow{.major = false, .label = {}, .deflection = {}});
    table.ReadChoices(0, row);
    EXPECT_FALSE(row.major);
    EXPECT_EQ(row.label, "5");
}

}  // namespace
}  // namespace tavix
