// The ticmark and label selection screen: the list, the edit row, choices
// stored at once, Accept, Return and the close box, and the choices kept in
// the design file.
#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/fonts.h"
#include "screens/scales/frm_scales.h"
#include "screens/scales/frm_select_tics.h"
#include "support/screen_test.h"

namespace tavix::screens_test {
namespace {

int Ticmarks(const std::vector<RecordedOp>& drawing) {
    return static_cast<int>(std::count_if(drawing.begin(), drawing.end(), [](const RecordedOp& op) {
        return op.kind == OpKind::Line && op.stage == "ticmarks";
    }));
}

class SelectTics : public ScreenTest {
  protected:
    // The selection screen, reached from the scale screen on a new design
    // (one scale of 50 ticmarks labelled every 10th, 0 to 100) after `change`.
    frmSelectTics* OpenSelection(const std::function<void(Design&)>& change = {}) {
        frmScales* scales = Open<frmScales>([&](Design& d) {
            SetDesignDefaults(d);
            d.scales[1].ScaleLength = 100;
            if (change) change(d);
        });
        if (scales == nullptr) return nullptr;
        Click(scales->cmdSelectTics);
        Settle();
        return app->Find<frmSelectTics>();
    }
    // Clicks a list row as the user would.
    static void ClickRow(frmSelectTics* screen, int index) {
        ListBox* list = screen->lstTicsData;
        list->scrollToItem(list->item(index));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(index)).center());
    }
    RecordingSurface& face = Face("frmSelectTics");
    RecordingSurface& scalesFace = Face("frmScales");
};

TEST_F(SelectTics, ListsEveryRowAndOpensWithoutTheEditRow) {
    frmSelectTics* screen = OpenSelection();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(app->Find<frmScales>(), nullptr);
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Tavix - Select tics"));
    ASSERT_EQ(screen->lstTicsData->Count(), 51);
    EXPECT_EQ(screen->lstTicsData->Item(10), "Scale 1     10       Y        Y        20");
    EXPECT_EQ(screen->lstTicsData->Item(11), "Scale 1     11       Y        Y        ");
    EXPECT_EQ(screen->lstTicsData->font().family(), FontFamilyFor("Courier New"));
    EXPECT_FALSE(screen->cmdAccept->isVisible());
    EXPECT_FALSE(screen->fraTics->isVisible());
    EXPECT_FALSE(screen->lblData1->isVisible());
    EXPECT_TRUE(screen->Label4->isVisible());
    EXPECT_FALSE(screen->Label4->isEnabled());
    EXPECT_EQ(Ticmarks(LastDrawing(face)), 51);
    EXPECT_TRUE(face.AllFinite());
    // The face stands where the scale screen put it.
    EXPECT_EQ(app->view().FaceCenterX, 3400);
}

TEST_F(SelectTics, ARowClickShowsTheEditRowForThatRow) {
    frmSelectTics* screen =
        OpenSelection([](Design& d) { d.ComputedTics[1][20].LabelShown = kNo; });
    ASSERT_NE(screen, nullptr);
    ClickRow(screen, 20);
    EXPECT_EQ(screen->EditedRow().row, 20);
    EXPECT_EQ(screen->lblData1->text(), QStringLiteral(" Scale #: 1"));
    EXPECT_EQ(screen->lblData2->text(), QStringLiteral(" Ticmark #: 20"));
    EXPECT_EQ(screen->lblData4->text(), QStringLiteral(" Label: 40"));
    EXPECT_TRUE(screen->optTicYes->Value());
    EXPECT_TRUE(screen->optLabelNo->Value());
    EXPECT_TRUE(screen->optLabelNo->isVisible());
    // Selecting "No" for the label counted as a choice, and stored what the
    // row holds.
    EXPECT_TRUE(screen->cmdAccept->isVisible());
    EXPECT_TRUE(screen->Label4->isEnabled());
    EXPECT_EQ(app->design().ComputedTics[1][20].LabelShown, kNo);

    // A row without a label: the label line stays hidden.
    ClickRow(screen, 21);
    EXPECT_FALSE(screen->lblData4->isVisible());
    EXPECT_FALSE(screen->optLabelYes->isVisible());
    EXPECT_TRUE(screen->fraTics->isVisible());
    EXPECT_EQ(app->design().ComputedTics[1][21].LabelShown, kYes);
}

// A flag never set is drawn on a computed scale: the edit row offers it as
// "Yes", so that clicking the row keeps the ticmark.
TEST_F(SelectTics, AFlagNeverSetIsOfferedAsDrawn) {
    frmSelectTics* screen = OpenSelection([](Design& d) {
        d.ComputedTics[1][7].TicShown.clear();
        d.ComputedTics[1][7].LabelShown.clear();
        d.ComputedTics[1][8].TicShown = kNo;
    });
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->lstTicsData->Item(7), "Scale 1     7" + std::string(26, ' '));
    ClickRow(screen, 8);  // "No" selected
    ClickRow(screen, 7);
    EXPECT_TRUE(screen->optTicYes->Value());
    EXPECT_EQ(app->design().ComputedTics[1][7].TicShown, kYes);
    Click(screen->cmdAccept);
    EXPECT_EQ(Ticmarks(LastDrawing(face)), 50);  // all but row 8
}

// A choice is in the design at once; the list and the face show it after
// Accept, whatever row was clicked meanwhile; clicking its row again shows
// the choice, not the list's older state.
TEST_F(SelectTics, AChoiceIsStoredAtOnceAndShownAfterAccept) {
    frmSelectTics* screen = OpenSelection();
    ASSERT_NE(screen, nullptr);
    ClickRow(screen, 3);
    EXPECT_FALSE(screen->cmdAccept->isVisible());  // "Yes" was selected already
    Click(screen->optTicNo);
    EXPECT_EQ(app->design().ComputedTics[1][3].TicShown, kNo);
    EXPECT_TRUE(screen->cmdAccept->isVisible());
    EXPECT_EQ(screen->lstTicsData->Item(3).substr(21, 1), "Y");
    EXPECT_EQ(Ticmarks(LastDrawing(face)), 51);

    ClickRow(screen, 4);
    ClickRow(screen, 3);
    EXPECT_TRUE(screen->optTicNo->Value());
    EXPECT_EQ(app->design().ComputedTics[1][3].TicShown, kNo);

    Click(screen->cmdAccept);
    EXPECT_EQ(screen->lstTicsData->Item(3).substr(21, 1), "N");
    EXPECT_EQ(screen->lstTicsData->ListIndex(), -1);
    EXPECT_FALSE(screen->cmdAccept->isVisible());
    EXPECT_FALSE(screen->fraTics->isVisible());
    EXPECT_FALSE(screen->Label4->isEnabled());
    EXPECT_EQ(Ticmarks(LastDrawing(face)), 50);
}

// Return without Accept: the scale screen draws without the ticmark, and
// the deleted lists are up to date. The close box does the same.
TEST_F(SelectTics, ReturnAndTheCloseBoxGoBackToTheScaleScreen) {
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Return");
        QPointer<frmSelectTics> screen = OpenSelection();
        ASSERT_FALSE(screen.isNull());
        ClickRow(screen, 30);
        Click(screen->optTicNo);
        Click(screen->optLabelNo);
        if (closeBox) {
            EXPECT_TRUE(screen->close());
        } else {
            Click(screen->cmdExit);
        }
        Settle();
        EXPECT_TRUE(screen.isNull());
        frmScales* scales = app->Find<frmScales>();
        ASSERT_NE(scales, nullptr);
        EXPECT_FALSE(app->Ended());
        EXPECT_EQ(app->design().deleted.DeletedTicCount[1], 1);
        EXPECT_EQ(app->design().deleted.DeletedTics[1][1], 30);
        EXPECT_EQ(app->design().deleted.DeletedLabels[1][1], 30);
        const std::vector<RecordedOp> drawing = LastDrawing(scalesFace);
        EXPECT_EQ(Ticmarks(drawing), 50);
        const std::vector<std::string> printed = PrintedIn(drawing);
        EXPECT_EQ(std::find(printed.begin(), printed.end(), "60"), printed.end());
        EXPECT_NE(std::find(printed.begin(), printed.end(), "80"), printed.end());
        scales->Unload();
        Settle();
    }
}

// A tabulated scale's choices go to its own table.
TEST_F(SelectTics, TabulatedRowsAreChosenInTheirTable) {
    frmSelectTics* screen = OpenSelection([](Design& d) {
        d.NumberOfScales = 2;
        d.scales[2].ScaleColor = -1;
        d.scales[2].TabulatedNumberOfTicmarks = 0;
        d.TabulatedTics[2][0] = {0.5f, "S9", "Y", "Y", "Y"};
    });
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->lstTicsData->Count(), 52);
    EXPECT_EQ(screen->lstTicsData->Item(51), "Scale 2     0        Y        Y        S9");
    ClickRow(screen, 51);
    EXPECT_EQ(screen->lblData4->text(), QStringLiteral(" Label: S9"));
    Click(screen->optLabelNo);
    EXPECT_EQ(app->design().TabulatedTics[2][0].TabulatedLabelShown, kNo);
    EXPECT_EQ(app->design().ComputedTics[2][0].LabelShown, kYes);
    Click(screen->cmdAccept);
    const std::vector<std::string> printed = PrintedIn(LastDrawing(face));
    EXPECT_EQ(std::find(printed.begin(), printed.end(), "S9"), printed.end());
}

// A table emptied of every row (what deleting every ohmmeter row stores)
// lists no row, so none of its flags can be chosen.
TEST_F(SelectTics, AnEmptiedTableListsNoRow) {
    frmSelectTics* screen = OpenSelection([](Design& d) {
        d.NumberOfScales = 3;
        d.scales[2].ScaleColor = -1;
        d.scales[2].TabulatedNumberOfTicmarks = -1;
        d.TabulatedTics[2][0] = {0, "0", kNo, kNo, kNo};
        d.scales[3].NumberOfTicmarks = 2;
    });
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->lstTicsData->Count(), 51 + 3);
    for (int i = 0; i < screen->lstTicsData->Count(); ++i) {
        EXPECT_EQ(screen->lstTicsData->Item(i).rfind("Scale 2 ", 0), std::string::npos) << i;
    }
    EXPECT_EQ(screen->lstTicsData->Item(51), "Scale 3     0        Y        Y        0");
}

// Ten scales of 361 rows are all listed, and every row of one can be left
// out; the choices of scales beyond 4 are saved and read back.
TEST_F(SelectTics, EveryRowOfTenScalesCanBeChosenAndIsSaved) {
    frmSelectTics* screen = OpenSelection([](Design& d) {
        d.NumberOfScales = 10;
        for (int s = 1; s <= 10; ++s) d.scales[s].NumberOfTicmarks = 360;
    });
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->lstTicsData->Count(), 3610);
    EXPECT_EQ(screen->lstTicsData->Item(3609).substr(0, 15), "Scale 10    360");
    const int first = 6 * 361;  // scale 7
    for (int t = 0; t <= 360; ++t) {
        screen->lstTicsData->ClickRow(first + t);
        screen->optTicNo->SetValue(true);
    }
    ClickRow(screen, 3609);
    Click(screen->optLabelNo);
    Click(screen->cmdAccept);
    for (int t = 0; t <= 360; ++t) ASSERT_EQ(app->design().ComputedTics[7][t].TicShown, kNo) << t;
    EXPECT_EQ(screen->lstTicsData->Item(first + 360).substr(21, 1), "N");
    Click(screen->cmdExit);
    Settle();
    frmScales* scales = app->Find<frmScales>();
    ASSERT_NE(scales, nullptr);

    const std::string path = work + "/Ten.TVX";
    dialogs.saveAnswers.push_back(path);
    Click(scales->cmdSave);
    auto back = std::make_unique<Design>();
    ASSERT_TRUE(ReadDesign(*back, path).ok);
    for (int t = 0; t <= 360; ++t) ASSERT_EQ(back->ComputedTics[7][t].TicShown, kNo) << t;
    EXPECT_EQ(back->ComputedTics[7][0].LabelShown, kYes);
    EXPECT_EQ(back->ComputedTics[10][360].LabelShown, kNo);
    EXPECT_EQ(back->ComputedTics[8][5].TicShown, kYes);
}

}  // namespace
}  // namespace tavix::screens_test
