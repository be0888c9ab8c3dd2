// The log set-up screen: "See data" with the list it shows, the range that
// needs too many rows, each box's own value, and the rows' choices copied
// into the table by Preview and Accept.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "special/frm_setup_log.h"
#include "table_screens_fixture.h"

namespace tavix::screens_test {
namespace {

class LogScreen : public TableScreenTest {
  protected:
    static int ListedRows(frmSetupLog* s) {
        int shown = 0;
        for (int i = 0; i < frmSetupLog::kRows; ++i) {
            const bool visible = s->Tic[i]->isVisible();
            EXPECT_EQ(s->fraMajorMinor[i]->isVisible(), visible) << i;
            EXPECT_EQ(s->fraPrintLabel[i]->isVisible(), visible) << i;
            if (visible) ++shown;
        }
        return shown;
    }
    void SeeData(frmSetupLog* s, const char* begin, const char* end) {
        Type(s->txtBegin, begin);
        Type(s->txtEnd, end);
        Click(s->cmdSeeData);
    }
    std::vector<std::string> Values(frmSetupLog* s, int rows) {
        std::vector<std::string> values;
        for (int i = 0; i < rows; ++i) values.push_back(s->Value[i]->Text());
        return values;
    }
};

TEST_F(LogScreen, OpensWithOneDecadeReadyAndTheListHidden) {
    frmSetupLog* s = OpenSetup<frmSetupLog>([](Design& d) {
        d.scales[kScale].LinearityExponent = 2;
        d.scales[kScale].ScaleColor = 0;
    });
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Tavix - Log scale setup"));
    EXPECT_EQ(s->txtBegin->Text(), "1");
    EXPECT_EQ(s->txtEnd->Text(), "10");
    EXPECT_EQ(ListedRows(s), 0);
    // Opening changes nothing of the design.
    EXPECT_TRUE(app->design() == Before());

    Click(s->cmdSeeData);
    EXPECT_EQ(ListedRows(s), 11);
    EXPECT_EQ(Values(s, 11),
              (std::vector<std::string>{"1", "1.5", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    EXPECT_EQ(s->Tic[0]->Text(), " 0");
    EXPECT_EQ(s->DeflectLabel[1]->Text(), ".17609");
    EXPECT_EQ(s->DeflectLabel[10]->Text(), "1");
    for (int i = 0; i <= 10; ++i) EXPECT_EQ(s->Major[i]->Value(), i == 0 || i == 10) << i;
    // "See data" writes the table and marks the scale at once.
    EXPECT_EQ(Scale().ScaleColor, -1);
    EXPECT_EQ(Scale().TabulatedNumberOfTicmarks, 10);
    EXPECT_EQ(Row(3).TabulatedLabel, "3");
    EXPECT_FLOAT_EQ(Row(3).TabulatedDeflection, 0.47712125f);
    EXPECT_FLOAT_EQ(Scale().LinearityExponent, 2.0f);
}

TEST_F(LogScreen, OnlyTheRowsOfTheNewTableAreShownAndEarlierChoicesStay) {
    frmSetupLog* s = OpenSetup<frmSetupLog>();
    SeeData(s, "0.8", "1000");  // 33 rows, the most a table takes
    EXPECT_EQ(ListedRows(s), 33);
    EXPECT_EQ(s->Value[0]->Text(), ".8");
    EXPECT_EQ(s->Value[32]->Text(), "1000");
    EXPECT_TRUE(s->Major[32]->Value());
    SeeData(s, "2", "5");  // the range 2 to 20
    EXPECT_EQ(ListedRows(s), 11);
    EXPECT_EQ(Values(s, 11),
              (std::vector<std::string>{"2", "3", "4", "5", "6", "7", "8", "9", "10", "15", "20"}));
    EXPECT_TRUE(s->Major[10]->Value());
    EXPECT_TRUE(s->Major[32]->Value());  // hidden, and still major
    SeeData(s, "0.8", "1000");
    EXPECT_EQ(ListedRows(s), 33);
    EXPECT_TRUE(s->Major[10]->Value());
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(LogScreen, ARangeNeedingTooManyRowsChangesNothing) {
    struct Case {
        const char* name;
        std::function<void(Design&)> prepare;
        bool seeDataFirst;
    };
    const std::vector<Case> cases = {
        {"computed scale", [](Design& d) { d.scales[kScale].ScaleColor = Rgb(10, 20, 30); }, false},
        {"tabulated scale",
         [](Design& d) {
             Tabulate(d, 5, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f});
         },
         false},
        {"after a first table", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.messages.clear();
        frmSetupLog* s = OpenSetup<frmSetupLog>(c.prepare);
        if (c.seeDataFirst) SeeData(s, "1", "100");
        const int listed = ListedRows(s);
        auto design = std::make_unique<Design>(app->design());
        SeeData(s, "0.7", "1000");
        EXPECT_EQ(dialogs.messages, std::vector<std::string>{kLogTooManyMessage});
        EXPECT_TRUE(app->design() == *design);
        EXPECT_EQ(ListedRows(s), listed);
        s->Unload();
        Settle();
    }
}

TEST_F(LogScreen, EachBoxKeepsItsOwnValueWhenItsTextCannotBeRead) {
    frmSetupLog* s = OpenSetup<frmSetupLog>();
    SeeData(s, "2", "5");
    // Eleven characters are not read: the starting number stays 2 (not the
    // 5 read last from the other box).
    SeeData(s, "2.000000001", "5");
    EXPECT_EQ(s->Value[0]->Text(), "2");
    EXPECT_EQ(Scale().TabulatedNumberOfTicmarks, 10);
    EXPECT_EQ(s->txtBegin->Text(), "2.000000001");
    // Before any reading a box's own value is 0, limited to the smallest.
    frmSetupLog* fresh = OpenSetup<frmSetupLog>();
    SeeData(fresh, "1", "123456789012");
    // The ending number 0 is raised to ten times the start: 1 to 10.
    EXPECT_EQ(Scale().TabulatedNumberOfTicmarks, 10);
    EXPECT_EQ(fresh->Value[10]->Text(), "10");
}

TEST_F(LogScreen, PreviewAndAcceptCopyTheRowChoicesIntoTheTable) {
    frmSetupLog* s = OpenSetup<frmSetupLog>();
    Click(s->cmdSeeData);
    Click(s->PrintLabelNo[3]);
    Click(s->PrintTicNo[4]);
    Click(s->Major[5]);
    Click(s->cmdPreview);
    ASSERT_NE(SetupPreview(), nullptr);
    ReturnFromPreview();
    auto flags = [&](int t) {
        return Row(t).TabulatedLabelShown + Row(t).TabulatedTicShown + Row(t).TabulatedMajor;
    };
    EXPECT_EQ(flags(0), "YYY");
    EXPECT_EQ(flags(3), "NYN");
    EXPECT_EQ(flags(4), "YNN");
    EXPECT_EQ(flags(5), "YYY");
    EXPECT_EQ(flags(6), "YYN");
    EXPECT_EQ(flags(10), "YYY");
    Click(s->Minor[5]);
    Click(s->cmdAccept);
    Settle();
    EXPECT_EQ(flags(5), "YYN");
    EXPECT_TRUE(Scale().IsTabulated());
}

// A log scale 1 to 100 with its labels 1.5 and 15 left out and row 10 made
// major, accepted and reopened: the list shows it with those choices, and
// Preview and Accept keep the table as it was accepted.
TEST_F(LogScreen, ReopenedOnItsScaleListsItsTableAndChoices) {
    frmSetupLog* s = OpenSetup<frmSetupLog>();
    SeeData(s, "1", "100");
    ASSERT_EQ(ListedRows(s), 21);
    ASSERT_EQ(s->Value[1]->Text(), "1.5");
    ASSERT_EQ(s->Value[11]->Text(), "15");
    Click(s->PrintLabelNo[1]);
    Click(s->PrintLabelNo[11]);
    Click(s->Major[10]);
    Click(s->cmdAccept);
    Settle();
    const auto accepted = Snapshot();
    ASSERT_EQ(Row(1).TabulatedLabelShown, kNo);

    frmSetupMenu* menu = MenuAgain();
    ASSERT_NE(menu, nullptr);
    s = SpecialScreenTest::OpenSetup<frmSetupLog>(menu, menu->cmdLog);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(ListedRows(s), 21);
    EXPECT_EQ(Values(s, 3), (std::vector<std::string>{"1", "1.5", "2"}));
    EXPECT_EQ(s->Value[20]->Text(), "100");
    EXPECT_EQ(s->Tic[20]->Text(), " 20");
    EXPECT_EQ(s->DeflectLabel[20]->Text(), "1");
    EXPECT_EQ(s->txtBegin->Text(), "1");
    EXPECT_EQ(s->txtEnd->Text(), "100");
    for (int i = 0; i <= 20; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s->PrintLabelYes[i]->Value(), i != 1 && i != 11);
        EXPECT_EQ(s->Major[i]->Value(), i == 0 || i == 10 || i == 20);
        EXPECT_TRUE(s->PrintTicYes[i]->Value());
    }
    auto same = [&] {
        EXPECT_EQ(app->design().TabulatedTics[kScale], accepted->TabulatedTics[kScale]);
        EXPECT_EQ(Scale(), accepted->scales[kScale]);
    };
    Click(s->cmdPreview);
    ReturnFromPreview();
    same();
    // "See data" on the boxes as they opened makes the same table again.
    Click(s->cmdSeeData);
    same();
    Click(s->cmdAccept);
    Settle();
    same();
}

TEST_F(LogScreen, PreviewBeforeSeeDataMarksTheStoredTable) {
    frmSetupLog* s = OpenSetup<frmSetupLog>([](Design& d) {
        Tabulate(d, 4, {0.0f, 0.3f, 0.6f, 1.0f});
        d.scales[kScale].ScaleColor = Rgb(0, 0, 200);  // reverted to computed
        d.TabulatedTics[kScale][1].TabulatedLabelShown = kNo;
    });
    Click(s->cmdPreview);
    ReturnFromPreview();
    EXPECT_EQ(Scale().ScaleColor, -Rgb(0, 0, 200));
    EXPECT_EQ(Scale().TabulatedNumberOfTicmarks, 3);
    for (int t = 0; t <= 3; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(Row(t).TabulatedLabel, Before().TabulatedTics[kScale][t].TabulatedLabel);
        EXPECT_FLOAT_EQ(Row(t).TabulatedDeflection,
                        Before().TabulatedTics[kScale][t].TabulatedDeflection);
        // The choices the rows had when the screen opened.
        EXPECT_EQ(Row(t).TabulatedLabelShown, kYes);
        EXPECT_EQ(Row(t).TabulatedMajor, t == 0 ? kYes : kNo);
    }
}

}  // namespace
}  // namespace tavix::screens_test
