// The wizard's first screen: the way in from the opening screen, the rows
// entered through their boxes (accepted, refused, overtyped), the prompt and
// its marks on the illustration, the completion into the second screen, the
// restart and the close box; and the whole road on to the preview.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "model/numbers.h"
#include "platform/dialogs.h"
#include "support/held_keys.h"
#include "support/wizard_row_stores.h"
#include "wizard/core/wizard_prompts.h"
#include "wizard_fixture.h"

namespace tavix::screens_test {
namespace {

using WizardScreen = WizardTest;

bool RowInView(frmWizard* wizard, int row) {
    return wizard->Caption(row)->isVisible() && wizard->Box(row)->isVisible() &&
           wizard->EnterButton(row)->isVisible();
}

// Return as the keyboard sends it, at its time in milliseconds, and its
// repeats while it is held down from `time` on.
void SendReturn(QWidget* to, QEvent::Type type, quint64 time) {
    testing_files::SendKey(to, type, Qt::Key_Return, time);
}
void ReturnRepeats(QWidget* to, quint64 time) {
    testing_files::KeyRepeats(to, Qt::Key_Return, time);
}

TEST_F(WizardScreen, TheWizardButtonStartsANewDesignOnRowOne) {
    frmOpening* opening = app->Show<frmOpening>();
    std::vector<std::string> screensDuringPause;
    onPause = [&] {
        for (Screen* s : app->OpenScreens()) {
            screensDuringPause.push_back(s->objectName().toStdString());
        }
    };
    Click(opening->cmdWizard);
    Settle();

    // The pause comes before the wizard, with the opening screen still up.
    EXPECT_EQ(waiter.RequestedSeconds(), 2);
    EXPECT_EQ(screensDuringPause, std::vector<std::string>{"frmOpening"});
    EXPECT_EQ(app->Find<frmOpening>(), nullptr);
    frmWizard* wizard = app->Find<frmWizard>();
    ASSERT_NE(wizard, nullptr);
    EXPECT_EQ(wizard->windowTitle(), QStringLiteral("Tavix - Design Wizard Part 1"));

    // The new-design values replace the start-up ones; a new design has no
    // file yet.
    const Design& d = app->design();
    EXPECT_EQ(d.plate.PointerDeflection, 99);
    EXPECT_EQ(d.plate.ActualVirtualOffset, 30);
    EXPECT_EQ(d.style.FontSize, 8);
    EXPECT_EQ(d.scales[1].ScaleTitle, "Default Scale");
    EXPECT_EQ(app->app().DesignPath, "");

    // Row 1 only, empty, with its prompt; the closing note hidden.
    EXPECT_TRUE(RowInView(wizard, 1));
    for (int k = 2; k <= kWizardRows; ++k) EXPECT_FALSE(RowInView(wizard, k)) << "row " << k;
    for (int k = 1; k <= kWizardRows; ++k) EXPECT_EQ(wizard->Box(k)->Text(), "");
    EXPECT_EQ(wizard->Caption(1)->text(), QStringLiteral("Plate width, mm: "));
    EXPECT_EQ(wizard->Box(18)->objectName(), QStringLiteral("txtHowOftenMajorTics"));
    EXPECT_EQ(wizard->Caption(18)->objectName(), QStringLiteral("lblHowOftenMajorTics"));
    EXPECT_EQ(wizard->EnterButton(18)->objectName(), QStringLiteral("cmdHowOftenMajor"));
    EXPECT_FALSE(wizard->Label2->isVisible());
    EXPECT_EQ(app->app().IllustrationTopic, 1);
    EXPECT_EQ(wizard->Label1->Text(),
              "Measure and enter the plate width in mm; 20 minimum to 250 maximum.");
    EXPECT_TRUE(wizard->cmdAccept->isEnabled());
    EXPECT_TRUE(wizard->cmdExit->isEnabled());
}

// Each row: the box shows the stored value in the short form, the row's
// "Enter" is done, the next row opens with the focus in its box (after the
// last row the focus is on Accept).
TEST_F(WizardScreen, EachAcceptedRowOpensTheNext) {
    frmWizard* wizard = StartWizard();
    for (int k = 1; k <= kWizardRows; ++k) {
        SCOPED_TRACE("row " + std::to_string(k));
        const Design expected = test::StoredByRow(app->design(), k, std::stof(kGoodEntries[k - 1]));
        Submit(wizard, k, kGoodEntries[k - 1]);
        EXPECT_TRUE(dialogs.messages.empty());
        EXPECT_EQ(wizard->Box(k)->Text(), " " + kGoodEntries[k - 1]);
        EXPECT_FALSE(wizard->EnterButton(k)->isEnabled());
        EXPECT_TRUE(wizard->Box(k)->isEnabled());
        EXPECT_TRUE(app->design() == expected)
            << "stored into " << test::WizardRowVariable(k) << " and nothing else";
        if (k < kWizardRows) {
            EXPECT_TRUE(RowInView(wizard, k + 1));
            EXPECT_TRUE(wizard->EnterButton(k + 1)->isEnabled());
            EXPECT_EQ(wizard->focusWidget(), wizard->Box(k + 1));
        }
        if (k + 2 <= kWizardRows) {
            EXPECT_FALSE(RowInView(wizard, k + 2));
        }
        EXPECT_EQ(wizard->Label2->isVisible(), k == kWizardRows);
    }
    EXPECT_EQ(wizard->focusWidget(), wizard->cmdAccept);
    const ScaleSpec& scale = app->design().scales[1];
    EXPECT_EQ(scale.ScaleTitle, "Simple Scale");
    EXPECT_EQ(scale.ScaleLeftEnd, 0);
    EXPECT_EQ(scale.ScaleLength, 50);
    EXPECT_EQ(scale.LabelsEvery, 5);
    EXPECT_EQ(wizard->Label2->Text(), std::string(kWizardClosingNote));
}

// A refused entry: the message names the bounds the row tests, the box is
// emptied with the focus in it, and nothing else changes: not the design,
// not the rows, not the picture.
TEST_F(WizardScreen, RefusedEntriesChangeNothingAndNameTheTestedBounds) {
    struct Case {
        int row;
        std::string typed;
        std::string message;
    };
    const std::vector<Case> cases = {
        {1, "", "Please enter 20 minimum to 250 maximum"},
        {1, "300", "Please enter 20 minimum to 250 maximum"},
        {1, "250.5", "Please enter 20 minimum to 250 maximum"},
        {2, "9", "Please enter 10 minimum to 160 maximum"},
        {5, "80.5", "Please enter 5 minimum to  80 maximum"},
        {6, "0.09", "Please enter .1 minimum to 360 maximum"},
        {7, "-1", "Please enter 0 minimum to 1000000 maximum"},
        {10, "0.5", "Please enter 1 minimum to 20 maximum"},
        {11, "4.5", "Please enter 1 minimum to  4 maximum"},
        {13, "0", "Please enter greater than zero to 55 maximum"},
        {15, "-100", "Please enter greater than -100 to 200 maximum"},
        {16, "56", "Please enter greater than zero to  55 maximum"},
        {17, "101", "Please enter 1 minimum to 100 maximum"},
        {18, "21", "Please enter greater than 0 to 20 maximum"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("row " + std::to_string(c.row) + " typed \"" + c.typed + "\"");
        StartApp();
        frmWizard* wizard = StartWizard();
        EnterRows(wizard, c.row - 1);
        const Design designBefore = app->design();
        const ScaleSpec scaleBefore = app->design().scales[1];
        const std::int16_t topicBefore = app->app().IllustrationTopic;
        const std::size_t opsBefore = wizardFace.Ops().size();
        const std::string label1 = wizard->Label1->Text();
        std::string boxWhileMessage = "<no message>";
        dialogs.whileMessageOpen = [&](const std::string&) {
            boxWhileMessage = wizard->Box(c.row)->Text();
        };

        Submit(wizard, c.row, c.typed);

        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0], c.message);
        EXPECT_EQ(dialogs.messageTitles[0], "");  // the program's name
        // The box is emptied after the message, and keeps the focus.
        EXPECT_EQ(boxWhileMessage, c.typed);
        EXPECT_EQ(wizard->Box(c.row)->Text(), "");
        EXPECT_EQ(wizard->focusWidget(), wizard->Box(c.row));
        EXPECT_TRUE(wizard->EnterButton(c.row)->isEnabled());
        if (c.row < kWizardRows) {
            EXPECT_FALSE(RowInView(wizard, c.row + 1));
        }
        EXPECT_TRUE(app->design() == designBefore);
        EXPECT_EQ(app->design().scales[1].ScaleTitle, scaleBefore.ScaleTitle);
        EXPECT_EQ(app->design().scales[1].LabelsEvery, scaleBefore.LabelsEvery);
        EXPECT_EQ(app->design().scales[1].ScaleLength, scaleBefore.ScaleLength);
        EXPECT_EQ(app->app().IllustrationTopic, topicBefore);
        EXPECT_EQ(wizardFace.Ops().size(), opsBefore);
        EXPECT_EQ(wizard->Label1->Text(), label1);
        dialogs.messages.clear();
        dialogs.messageTitles.clear();
        dialogs.whileMessageOpen = nullptr;
    }
}

// The refused value is not held anywhere: the next entry of the row, and
// the completion, start from the value the design had.
TEST_F(WizardScreen, ARefusedWidthIsNotInTheDesignWhenTheWizardIsAccepted) {
    frmWizard* wizard = StartWizard();
    Submit(wizard, 1, "300");
    EXPECT_EQ(app->design().plate.PlateWidth, 75);
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{"Please enter 20 minimum to 250 maximum"});
    // Eleven characters test the value the design holds: the new-design 75.
    Submit(wizard, 1, "12345678901");
    EXPECT_EQ(app->design().plate.PlateWidth, 75);
    EXPECT_EQ(wizard->Box(1)->Text(), " 75");
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

TEST_F(WizardScreen, EntriesConvertWithUnitPrefixesAndRoundHalfToEven) {
    struct Case {
        int row;
        std::string typed;
        float stored;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {1, "0.1k", 100, " 100"}, {1, "250", 250, " 250"},        {2, "15", 15, " 15"},
        {6, "0.1", 0.1f, " .1"},  {15, "-99.5", -99.5f, "-99.5"}, {17, "100.6", 101, " 101"},
        {17, "0.4", 0, " 0"},     {17, "2.5", 2, " 2"},           {18, "20.7", 21, " 21"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("row " + std::to_string(c.row) + " typed \"" + c.typed + "\"");
        StartApp();
        frmWizard* wizard = StartWizard();
        EnterRows(wizard, c.row - 1);
        const Design expected = test::StoredByRow(app->design(), c.row, c.stored);
        Submit(wizard, c.row, c.typed);
        EXPECT_TRUE(dialogs.messages.empty());
        EXPECT_TRUE(app->design() == expected)
            << "stored into " << test::WizardRowVariable(c.row) << " and nothing else";
        EXPECT_EQ(wizard->Box(c.row)->Text(), c.shown);
        if (c.row == 17) {
            EXPECT_EQ(app->design().scales[1].ScaleLength, c.stored);
        }
        if (c.row == 18) {
            EXPECT_EQ(app->design().scales[1].LabelsEvery, c.stored);
        }
    }
}

// The Return key in an open row's box enters it, as its button does; in a
// done row (its button disabled) it does nothing.
TEST_F(WizardScreen, ReturnInAnOpenRowsBoxEntersIt) {
    frmWizard* wizard = StartWizard();
    Type(wizard->Box(1), std::string("90"));
    Enter(wizard->Box(1));
    EXPECT_EQ(app->design().plate.PlateWidth, 90);
    EXPECT_TRUE(RowInView(wizard, 2));
    EXPECT_EQ(wizard->focusWidget(), wizard->Box(2));

    Type(wizard->Box(2), std::string("5"));
    Enter(wizard->Box(2));
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{"Please enter 10 minimum to 160 maximum"});

    Type(wizard->Box(1), std::string("120"));
    Enter(wizard->Box(1));
    EXPECT_EQ(app->design().plate.PlateWidth, 90);
    EXPECT_EQ(wizard->Box(1)->Text(), "120");
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

// Return held in a row's box enters that row once: its repeats do nothing
// in the next row's box, where the focus went (its empty entry neither
// entered nor refused with a message); Return pressed anew there enters
// that row.
TEST_F(WizardScreen, AHeldReturnEntersOneRow) {
    frmWizard* wizard = StartWizard();
    const quint64 time = 1000;
    Type(wizard->Box(1), std::string("90"));
    SendReturn(wizard->Box(1), QEvent::KeyPress, time);
    ASSERT_EQ(wizard->focusWidget(), wizard->Box(2));
    ReturnRepeats(wizard->focusWidget(), time + 500);
    SendReturn(wizard->focusWidget(), QEvent::KeyRelease, time + 800);
    EXPECT_EQ(app->design().plate.PlateWidth, 90);
    EXPECT_TRUE(wizard->EnterButton(2)->isEnabled());
    EXPECT_FALSE(RowInView(wizard, 3));
    EXPECT_EQ(wizard->focusWidget(), wizard->Box(2));
    EXPECT_TRUE(dialogs.messages.empty());

    Type(wizard->Box(2), std::string("55"));
    SendReturn(wizard->Box(2), QEvent::KeyPress, time + 1500);
    SendReturn(wizard->Box(3), QEvent::KeyRelease, time + 1600);
    EXPECT_FALSE(wizard->EnterButton(2)->isEnabled());
    EXPECT_TRUE(RowInView(wizard, 3));
    EXPECT_EQ(wizard->focusWidget(), wizard->Box(3));
}

// Return held in a row's box that refuses the entry: the message it brought
// up stays open under the key's repeats. Return pressed anew on the
// message's OK closes it, and held, its repeats in the row's box bring no
// message back.
TEST_F(WizardScreen, AHeldReturnOnARowsMessageClosesItOnce) {
    frmWizard* wizard = StartWizard();
    const quint64 time = 1000;
    testing_files::HeldOnAMessage held;
    // The first message in a box of the platform's own, as the user sees it
    // (any later one only recorded: none should come).
    int shown = 0;
    dialogs.whileMessageOpen = [&](const std::string& text) {
        if (shown++ > 0) return;
        QTimer answer;
        answer.setSingleShot(true);
        QObject::connect(&answer, &QTimer::timeout,
                         [&] { held = testing_files::HoldReturnOnTheOpenMessage(time + 500); });
        answer.start(0);
        QtDialogs().Message(text);
    };
    Type(wizard->Box(1), std::string("5"));
    SendReturn(wizard->Box(1), QEvent::KeyPress, time);
    EXPECT_TRUE(held.openAfterRepeats);
    EXPECT_TRUE(held.closedByReturn);
    ASSERT_EQ(wizard->focusWidget(), wizard->Box(1));
    ReturnRepeats(wizard->focusWidget(), time + 2000);
    SendReturn(wizard->focusWidget(), QEvent::KeyRelease, time + 2300);
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{"Please enter 20 minimum to 250 maximum"});
    EXPECT_TRUE(wizard->EnterButton(1)->isEnabled());
    EXPECT_FALSE(RowInView(wizard, 2));
}

// Keyboard only: the Return key enters each row and then presses Accept,
// which has the focus after the last row.
TEST_F(WizardScreen, TheKeyboardAloneLeadsThroughTheRows) {
    frmWizard* wizard = StartWizard();
    for (int k = 1; k <= kWizardRows; ++k) {
        QWidget* focus = wizard->focusWidget();
        ASSERT_EQ(focus, wizard->Box(k)) << "row " << k;
        QTest::keyClicks(focus, QString::fromStdString(kGoodEntries[k - 1]));
        QTest::keyClick(focus, Qt::Key_Return);
    }
    ASSERT_EQ(wizard->focusWidget(), wizard->cmdAccept);
    QTest::keyClick(wizard->cmdAccept, Qt::Key_Return);
    Settle();
    frmWizardPart2* part2 = app->Find<frmWizardPart2>();
    ASSERT_NE(part2, nullptr);
    EXPECT_EQ(app->design().plate.PlateWidth, 80);
    part2->cmdAccept->setFocus();
    QTest::keyClick(part2->cmdAccept, Qt::Key_Return);
    Settle();
    EXPECT_NE(Preview(), nullptr);
}

// The prompt and the red marks belong to the open row: each accepted row
// paints the area white and draws the next topic; rows 16 to 18 leave it
// blank from the top of the screen.
TEST_F(WizardScreen, ThePictureMarksTheDimensionTheOpenRowAsksFor) {
    frmWizard* wizard = StartWizard();
    // The opening picture: the area painted, the plate width marked.
    {
        const std::vector<RecordedOp>& ops = wizardFace.Ops();
        ASSERT_FALSE(ops.empty());
        EXPECT_EQ(ops.front().kind, OpKind::FilledBox);
        EXPECT_EQ(ops.front().color, kWhite);
        EXPECT_FLOAT_EQ(ops.front().y1, 1000);
        const std::vector<RecordedOp> red = RedLinesFrom(wizardFace, 0);
        EXPECT_TRUE(HasLine(red, 5750, 6150, 5750, 7150));
        EXPECT_TRUE(HasLine(red, 10250, 6150, 10250, 7150));
        EXPECT_TRUE(HasLine(red, 5750, 6650, 6750, 6650));   // the left arrow's shaft
        EXPECT_TRUE(HasLine(red, 10250, 6650, 9250, 6650));  // the right one's
        EXPECT_TRUE(wizardFace.AllFinite());
    }

    struct Step {
        int row;               // the row entered
        int topic;             // the topic drawn after it (0: the blank area)
        float x1, y1, x2, y2;  // one extension line of that topic
        std::string prompt;    // Label1 afterwards ("" blank)
    };
    const std::vector<Step> steps = {
        {1, 2, 10250, 2850, 11250, 2850,
         "Measure and enter the plate height in mm; 10 minimum to 160 maximum."},
        {2, 3, 8000, 5430, 9000, 5430, ""},
        {3, 4, 9200, 5250, 10200, 5250, ""},
        {4, 5, 6800, 5250, 6800, 6250,
         "Measure and enter the mounting hole separation, in mm; 5 minimum to plate width (80) "
         "maximum."},
        {5, 6, 8000, 5430, 6710, 4150, ""},  // the pointer at the left end of its swing
        {6, 7, 8000, 7230, 9000, 7230, ""},
        {7, 10, 8000, 3860, 9000, 3860, ""},
        {8, 9, 8000, 3960, 9000, 3960, ""},
        {9, 12, 7955, 4110, 7955, 3110, ""},
        {10, 11, 8120, 4110, 8120, 3110, ""},
        {11, 25, 7500, 4145, 8500, 4145, ""},
        {12, 24, 8000, 4075, 9000, 4075,
         "Enter a value for the distance from the plate bottom to the top of the scale arc (the "
         "'ceiling') in mm, greater than zero to plate height (55) maximum.  A typical value "
         "would be about .7 times scale height i.e.,  38"},
        {13, 13, 7500, 3430, 8500, 3430, ""},
        {14, 14, 8000, 3640, 9000, 3640, ""},
        {15, 23, 7450, 3180, 8450, 3180,
         "Enter a value for the distance from the plate bottom to the top of the scale title, "
         "in mm, greater than zero to plate height (55) maximum. A typical value would be about "
         ".5 times scale height i.e.,  27 mm"},
        {16, 0, 0, 0, 0, 0, ""},
        {17, 0, 0, 0, 0, 0, ""},
        {18, 0, 0, 0, 0, 0, ""},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE("after row " + std::to_string(s.row));
        const std::size_t from = wizardFace.Ops().size();
        Submit(wizard, s.row, kGoodEntries[s.row - 1]);
        ASSERT_GT(wizardFace.Ops().size(), from);
        const RecordedOp& paint = wizardFace.Ops()[from];
        EXPECT_EQ(paint.kind, OpKind::FilledBox);
        EXPECT_EQ(paint.color, kWhite);
        EXPECT_FLOAT_EQ(paint.x1, 5500);
        EXPECT_FLOAT_EQ(paint.x2, 11900);
        EXPECT_FLOAT_EQ(paint.y2, 8900);
        const std::vector<RecordedOp> red = RedLinesFrom(wizardFace, from);
        if (s.topic == 0) {
            EXPECT_FLOAT_EQ(paint.y1, 10);
            EXPECT_EQ(wizardFace.Ops().size(), from + 1);  // nothing but the paint
            EXPECT_EQ(wizard->Label1->Text(), "");
            continue;
        }
        EXPECT_FLOAT_EQ(paint.y1, 1000);
        EXPECT_EQ(app->app().IllustrationTopic, s.topic);
        EXPECT_TRUE(HasLine(red, s.x1, s.y1, s.x2, s.y2));
        EXPECT_EQ(wizard->Label1->Text(),
                  WizardPromptText(app->design(), s.topic).value_or("<none>"));
        if (!s.prompt.empty()) {
            EXPECT_EQ(wizard->Label1->Text(), s.prompt);
        }
    }
    EXPECT_TRUE(wizardFace.AllFinite());
}

// Accept with nothing entered: the defaults make a whole one-scale design,
// and the second screen shows it.
TEST_F(WizardScreen, AcceptAtOnceGivesTheDefaultDesign) {
    frmWizard* wizard = StartWizard();
    Click(wizard->cmdAccept);
    Settle();
    EXPECT_EQ(app->Find<frmWizard>(), nullptr);
    frmWizardPart2* part2 = app->Find<frmWizardPart2>();
    ASSERT_NE(part2, nullptr);

    const Design& d = app->design();
    EXPECT_EQ(d.plate.PlateWidth, 75);
    EXPECT_EQ(d.plate.PlateHeight, 50);
    EXPECT_EQ(d.plate.BottomToBearing, 5);
    EXPECT_EQ(d.plate.BottomToMountingHoles, 10);
    EXPECT_EQ(d.plate.HoleSeparation, 20);
    EXPECT_EQ(d.plate.PointerDeflection, 90);
    EXPECT_EQ(d.plate.ActualVirtualOffset, 0);
    EXPECT_EQ(d.style.MinorTicmarkLength, 2);
    EXPECT_EQ(d.style.MajorTicmarkLength, 3);
    EXPECT_EQ(d.style.MinorTicmarkWidth, 2);
    EXPECT_EQ(d.style.MajorTicmarkWidth, 4);
    EXPECT_EQ(d.style.ArcWidth, 1);
    EXPECT_EQ(d.style.FontSize, 8);
    EXPECT_EQ(d.style.LabelSpacing, 6);
    EXPECT_EQ(d.scales[1].BottomToScaleCeiling, 35);
    EXPECT_EQ(d.scales[1].BottomToScaleTitle, 25);
    EXPECT_EQ(d.scales[1].NumberOfTicmarks, 50);
    EXPECT_EQ(d.scales[1].MajorTicmarksEvery, 5);
    EXPECT_EQ(d.scales[1].LabelsEvery, 10);  // the new-design value
    EXPECT_EQ(d.scales[1].ScaleLength, 50);
    EXPECT_EQ(d.scales[1].ScaleTitle, "Wizard Title");
    EXPECT_EQ(d.NumberOfScales, 1);

    // The second screen's labels show those values, and its face is drawn.
    EXPECT_EQ(part2->ValueLabel(0)->Text(), " 25");
    EXPECT_EQ(part2->ValueLabel(1)->Text(), " 35");
    EXPECT_EQ(part2->ValueLabel(2)->Text(), " 0");
    EXPECT_EQ(part2->ValueLabel(10)->Text(), " 10");
    EXPECT_EQ(part2->Drawings(), 1);
    EXPECT_EQ(PrintedIn(LastDrawing(part2Face)).back(), "Wizard Title");
}

// Boxes overtyped after their rows were accepted, and an open row's text
// never entered, reach the design through Accept, held to the ranges the rows
// accept: nothing zero, negative or out of the tables' reach is drawn.
TEST_F(WizardScreen, AcceptHoldsOvertypedBoxesToTheirRowsRanges) {
    frmWizard* wizard = StartWizard();
    EnterRows(wizard, 16);
    Type(wizard->Box(14), std::string("0.5"));  // font size
    Type(wizard->Box(10), std::string("0.5"));  // major tic width
    Type(wizard->Box(12), std::string("0"));    // arc width: the default
    Type(wizard->Box(13), std::string("-10"));  // ceiling
    Type(wizard->Box(1), std::string("1G"));    // plate width
    Type(wizard->Box(17), std::string("1k"));   // ticmarks, never entered
    Click(wizard->cmdAccept);
    Settle();
    ASSERT_NE(app->Find<frmWizardPart2>(), nullptr);

    const Design& d = app->design();
    EXPECT_EQ(d.style.FontSize, 2);
    EXPECT_EQ(d.style.MajorTicmarkWidth, 1);
    EXPECT_EQ(d.style.MinorTicmarkWidth, 1);  // held to the major width
    EXPECT_EQ(d.style.ArcWidth, 1);
    EXPECT_EQ(d.scales[1].BottomToScaleCeiling, 1);
    EXPECT_EQ(d.plate.PlateWidth, 250);
    EXPECT_EQ(d.scales[1].NumberOfTicmarks, 101);
    EXPECT_EQ(d.scales[1].ScaleLength, 101);

    // The face draws every row of the table, and every label has a size.
    const std::vector<RecordedOp> drawing = LastDrawing(part2Face);
    EXPECT_TRUE(part2Face.AllFinite());
    std::size_t ticmarks = 0;
    std::size_t labels = 0;
    for (const RecordedOp& op : drawing) {
        if (op.kind == OpKind::Line && op.stage == "ticmarks") ++ticmarks;
        if (op.kind == OpKind::Print) {
            if (op.stage == "labels") ++labels;
            EXPECT_GT(op.font.size, 0);
        }
    }
    EXPECT_EQ(ticmarks, 102u);
    EXPECT_GT(labels, 0u);
}

// "Restart program": the opening screen afresh, as at program start; its
// wizard button then opens a fresh first screen.
TEST_F(WizardScreen, RestartGoesBackToAFreshOpeningScreen) {
    QPointer<frmWizard> wizard = StartWizard();
    EnterRows(wizard, 3);
    Click(wizard->cmdExit);
    Settle();
    EXPECT_TRUE(wizard.isNull());
    EXPECT_EQ(app->Find<frmWizard>(), nullptr);
    frmOpening* opening = app->Find<frmOpening>();
    ASSERT_NE(opening, nullptr);
    EXPECT_TRUE(opening->isVisible());
    // The start-up values are in place again.
    EXPECT_EQ(app->design().plate.PointerDeflection, 90);
    EXPECT_FALSE(app->Ended());

    Click(opening->cmdWizard);
    Settle();
    frmWizard* again = app->Find<frmWizard>();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(RowInView(again, 1));
    EXPECT_FALSE(RowInView(again, 2));
    EXPECT_EQ(again->Box(1)->Text(), "");
    EXPECT_EQ(app->design().plate.PlateWidth, 75);
    EXPECT_EQ(app->design().plate.PointerDeflection, 99);
}

// Either wizard screen is the only window while the wizard runs: its close
// box ends the program, without a last session.
TEST_F(WizardScreen, TheCloseBoxesEndTheProgramWithoutALastSession) {
    const std::vector<std::function<Screen*(frmWizard*)>> screens = {
        [](frmWizard* wizard) -> Screen* { return wizard; },
        [this](frmWizard* wizard) -> Screen* {
            Click(wizard->cmdAccept);
            Settle();
            return app->Find<frmWizardPart2>();
        },
    };
    for (const auto& reach : screens) {
        StartApp();
        frmWizard* wizard = StartWizard();
        EnterRows(wizard, 2);
        QPointer<Screen> screen = reach(wizard);
        ASSERT_FALSE(screen.isNull());
        EXPECT_TRUE(screen->close());
        Settle();
        EXPECT_TRUE(app->Ended());
        EXPECT_EQ(quits, 1);
        EXPECT_TRUE(app->OpenScreens().empty());
        EXPECT_FALSE(std::filesystem::exists(LastSessionFile()));
    }
}

// The whole road: opening screen, eighteen entries, Accept, a few
// adjustments, "Accept and preview", and the preview shows the new design.
TEST_F(WizardScreen, TheRoadFromTheOpeningScreenToThePreview) {
    frmWizard* wizard = StartWizard();
    ASSERT_NE(wizard, nullptr);
    EnterRows(wizard, kWizardRows);
    ASSERT_TRUE(dialogs.messages.empty());
    Click(wizard->cmdAccept);
    Settle();

    frmWizardPart2* part2 = app->Find<frmWizardPart2>();
    ASSERT_NE(part2, nullptr);
    EXPECT_EQ(app->Find<frmWizard>(), nullptr);
    EXPECT_EQ(part2->windowTitle(), QStringLiteral("Tavix - Design Wizard Part 2"));
    const Design& d = app->design();
    EXPECT_EQ(d.plate.PlateWidth, 80);
    EXPECT_EQ(d.plate.PlateHeight, 55);
    EXPECT_EQ(d.scales[1].ScaleTitle, "Wizard Title");
    EXPECT_EQ(d.scales[1].ScaleLength, 50);
    EXPECT_EQ(d.scales[1].LabelsEvery, 5);

    ClickArrow(part2->Spinner(1), true);   // ceiling 36
    ClickArrow(part2->Spinner(4), true);   // font size 9
    ClickArrow(part2->Spinner(10), true);  // labels every 6
    EXPECT_EQ(d.scales[1].BottomToScaleCeiling, 36);
    EXPECT_EQ(d.style.FontSize, 9);
    EXPECT_EQ(d.scales[1].LabelsEvery, 6);
    EXPECT_EQ(part2->Drawings(), 4);

    Click(part2->cmdAccept);
    Settle();
    EXPECT_EQ(app->Find<frmWizardPart2>(), nullptr);
    frmPreview* preview = Preview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("Tavix - Preview"));
    const std::vector<std::string> texts = PrintedIn(LastDrawing(previewFace));
    for (const char* expected : {"Wizard Title", "0", "6", "48"}) {
        EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;
    }
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "5"), texts.end());
    EXPECT_TRUE(previewFace.AllFinite());
    EXPECT_FALSE(app->Ended());
}

}  // namespace
}  // namespace tavix::screens_test
