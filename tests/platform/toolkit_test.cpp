// The screen toolkit: layout and rescaling, fonts that follow the window,
// the close notice, and the controls' change and click rules.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/fonts.h"
#include "platform/screen.h"

namespace tavix {
namespace {

// A full screen's client area is its 12000 x 9000 layout, whatever its size.
TEST(ScreenLayout, PlacesControlsOnTheLayoutAndFollowsResizes) {
    Screen screen;
    auto* button = new CommandButton(&screen, QStringLiteral("cmdExit"), QStringLiteral("Exit"));
    screen.resize(800, 600);
    screen.show();
    screen.Place(button, 7700, 5500, 2400, 390);
    // 800 / 12000 pixels per unit across, 600 / 9000 down.
    EXPECT_EQ(button->geometry(), QRect(513, 367, 160, 26));

    screen.resize(1600, 1200);
    EXPECT_EQ(button->geometry(), QRect(1027, 733, 320, 52));

    // A window of another shape stretches the layout.
    screen.resize(1200, 600);
    EXPECT_EQ(button->geometry(), QRect(770, 367, 240, 26));
}

// "SH times f" is f times 9000 points on the 600-pixel reference display, at
// 96 pixels per inch; a window twice as high has fonts twice as large.
TEST(ScreenLayout, ScreenHeightFontsScaleWithTheClientHeight) {
    Screen screen;
    auto* label = new Label(&screen, QStringLiteral("lblVersion"), QStringLiteral("Version"));
    screen.resize(800, 600);
    screen.show();
    screen.SetControlFont(label, ScreenFont::Sh(0.001f, QStringLiteral("Arial"), true));
    // 9 points = 12 pixels.
    EXPECT_EQ(label->font().pixelSize(), 12);
    EXPECT_TRUE(label->font().bold());
    EXPECT_EQ(label->font().family(), FontFamilyFor("Arial"));

    screen.resize(800, 1200);
    EXPECT_EQ(label->font().pixelSize(), 24);

    // A fixed point size follows the window as well: 9.75 points = 13 pixels.
    screen.resize(800, 600);
    screen.SetControlFont(label, ScreenFont::Points(9.75f));
    EXPECT_EQ(label->font().pixelSize(), 13);
}

TEST(ScreenLayout, FixedBoxesAreLaidOutInTwipsAtTheReferenceSize) {
    Screen box;
    box.UseFixedSize(8910, 4065);
    EXPECT_EQ(box.size(), QSize(594, 271));
    auto* button = new CommandButton(&box, QStringLiteral("cmdCancel"));
    box.Place(button, 2400, 1400, 4000, 500);
    EXPECT_EQ(button->geometry(), QRect(160, 93, 267, 34));
    box.SetControlFont(button, ScreenFont::Sh(0.0008f));
    // 7.2 points = 9.6 pixels, rounded.
    EXPECT_EQ(button->font().pixelSize(), 10);
}

TEST(ScreenLayout, ColoursAreTheProgramsRgbValues) {
    const QColor c = ColorOf(0x00c0ff80);  // red 0x80, green 0xff, blue 0xc0
    EXPECT_EQ(c, QColor(0x80, 0xff, 0xc0));
    Screen screen;
    screen.SetBackground(0x00ffffe0);  // rgb(224, 255, 255)
    EXPECT_EQ(screen.palette().color(QPalette::Window), QColor(224, 255, 255));
}

class CloseNotice : public ::testing::Test {
  protected:
    void SetUp() override {
        screen = new Screen;
        screen->resize(400, 300);
        screen->show();
        screen->SetUserCloseHandler([this] {
            ++userCloses;
            return allowClose;
        });
    }
    void TearDown() override {
        if (!screen.isNull()) delete screen.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QPointer<Screen> screen;
    int userCloses = 0;
    bool allowClose = true;
};

TEST_F(CloseNotice, AUserCloseRunsTheHandlerWhichMayKeepTheWindowOpen) {
    allowClose = false;
    EXPECT_FALSE(screen->close());
    EXPECT_EQ(userCloses, 1);
    EXPECT_TRUE(screen->isVisible());
    EXPECT_FALSE(screen->IsUnloaded());

    allowClose = true;
    EXPECT_TRUE(screen->close());
    EXPECT_EQ(userCloses, 2);
    EXPECT_FALSE(screen->isVisible());
    EXPECT_TRUE(screen->IsUnloaded());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(screen.isNull());
}

TEST_F(CloseNotice, AnUnloadByTheProgramDoesNotRunTheHandler) {
    int closedNotices = 0;
    screen->ShowModal([&] { ++closedNotices; });
    screen->Unload();
    screen->Unload();
    EXPECT_EQ(userCloses, 0);
    EXPECT_EQ(closedNotices, 1);
    EXPECT_FALSE(screen->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(screen.isNull());
}

TEST_F(CloseNotice, AModalScreenReportsItsCloseOnceWhicheverWayItCloses) {
    int closedNotices = 0;
    screen->ShowModal([&] { ++closedNotices; });
    EXPECT_EQ(screen->windowModality(), Qt::ApplicationModal);
    EXPECT_TRUE(screen->close());
    EXPECT_EQ(closedNotices, 1);
    EXPECT_EQ(userCloses, 1);
}

// ---------------------------------------------------------------- text boxes

TEST(TextBoxRule, ChangesRunTheHandlerWrittenOrTypedButNotTheSameTextAgain) {
    TextBox box;
    std::vector<std::string> seen;
    box.SetChangeHandler([&] { seen.push_back(box.Text()); });

    box.SetText(std::string(" .75"));
    box.SetText(std::string(" .75"));  // same text: no change
    box.SetText(QString());
    ASSERT_EQ(seen, (std::vector<std::string>{" .75", ""}));

    seen.clear();
    box.show();
    QTest::keyClicks(&box, QStringLiteral("0.8"));
    EXPECT_EQ(seen, (std::vector<std::string>{"0", "0.", "0.8"}));
}

// Two boxes that write each other settle once both hold the same value: the
// writes stop when the text no longer changes.
TEST(TextBoxRule, HandlersRunNestedAndSettleOnEqualTexts) {
    TextBox visible;
    TextBox hidden;
    std::vector<std::string> calls;
    visible.SetChangeHandler([&] {
        calls.push_back("visible " + visible.Text());
        hidden.SetText(visible.Text() + "0");
    });
    hidden.SetChangeHandler([&] {
        calls.push_back("hidden " + hidden.Text());
        std::string t = hidden.Text();
        visible.SetText(t.substr(0, t.size() - 1));
    });
    visible.SetText(std::string("5"));
    EXPECT_EQ(calls, (std::vector<std::string>{"visible 5", "hidden 50"}));
    EXPECT_EQ(visible.Text(), "5");
    EXPECT_EQ(hidden.Text(), "50");
}

// ---------------------------------------------------------------- option buttons

TEST(OptionButtonRule, SelectingByTheProgramOrTheUserRunsTheClickHandler) {
    QWidget frame;
    auto* first = new OptionButton(&frame, QStringLiteral("Option1"), QStringLiteral("1"));
    auto* second = new OptionButton(&frame, QStringLiteral("Option2"), QStringLiteral("2"));
    std::vector<int> clicks;
    first->SetClickHandler([&] { clicks.push_back(1); });
    second->SetClickHandler([&] { clicks.push_back(2); });
    frame.resize(200, 100);
    first->setGeometry(0, 0, 100, 30);
    second->setGeometry(0, 40, 100, 30);
    frame.show();

    first->SetValue(true);
    EXPECT_TRUE(first->Value());
    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(8, 15));
    EXPECT_TRUE(second->Value());
    EXPECT_FALSE(first->Value());  // one of a group
    first->SetValue(false);        // clearing runs nothing
    EXPECT_EQ(clicks, (std::vector<int>{1, 2}));
}

// ---------------------------------------------------------------- up-down

struct StepCase {
    const char* buddyText;
    int ownValue;
    int direction;
    const char* expected;
};

class UpDownSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(UpDownSteps, WritesTheSteppedWholeNumberIntoTheBuddy) {
    const StepCase& c = GetParam();
    TextBox buddy;
    UpDown spinner;
    spinner.SetRange(50, 115);
    spinner.SetIncrement(1);
    spinner.SetValue(c.ownValue);
    spinner.SetBuddy(&buddy);
    buddy.SetText(std::string(c.buddyText));
    int changes = 0;
    buddy.SetChangeHandler([&] { ++changes; });
    if (c.direction > 0) {
        spinner.StepUp();
    } else {
        spinner.StepDown();
    }
    EXPECT_EQ(buddy.Text(), c.expected);
    EXPECT_EQ(changes, buddy.Text() == c.buddyText ? 0 : 1);
    EXPECT_EQ(std::to_string(spinner.Value()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UpDownSteps,
    ::testing::Values(StepCase{" 75", 50, +1, "76"},   // from the buddy's number
                      StepCase{" 75", 50, -1, "74"},   //
                      StepCase{"", 50, +1, "51"},      // no number: from its own value
                      StepCase{"abc", 60, -1, "59"},   //
                      StepCase{"115", 50, +1, "115"},  // held at the top: the same text
                      StepCase{"50", 90, -1, "50"},    // and at the bottom
                      StepCase{"200", 50, -1, "114"},  // a number beyond the range is held first
                      // between two whole numbers: to the one beside it
                      StepCase{" 57.4", 50, +1, "58"},  //
                      StepCase{" 57.5", 50, +1, "58"},  //
                      StepCase{" 57.5", 50, -1, "57"},  //
                      StepCase{"114.5", 50, +1, "115"}));

TEST(UpDownRule, TheIncrementAndTheArrowsStep) {
    TextBox buddy;
    UpDown spinner;
    spinner.SetBuddy(&buddy);
    spinner.SetRange(115, 50);  // given the wrong way round
    spinner.SetIncrement(5);
    spinner.SetValue(100);
    spinner.resize(20, 40);
    spinner.show();
    std::vector<std::string> written;
    buddy.SetChangeHandler([&] { written.push_back(buddy.Text()); });
    auto* up = spinner.findChild<QWidget*>(QStringLiteral("Up"));
    ASSERT_NE(up, nullptr);
    QTest::mouseClick(up, Qt::LeftButton);
    QTest::mouseClick(up, Qt::LeftButton);
    QTest::mouseClick(up, Qt::LeftButton);
    QTest::keyClick(&spinner, Qt::Key_Down);
    EXPECT_EQ(written, (std::vector<std::string>{"105", "110", "115", "110"}));
}

// Pressing an arrow takes the focus: an entry pending in the box that had it
// is finished before the step reads the buddy.
TEST(UpDownRule, PressingAnArrowFinishesThePendingEntry) {
    std::vector<std::string> events;  // outlives the window and its handlers
    QWidget window;
    auto* box = new TextBox(&window, QStringLiteral("txtEntry"));
    auto* spinner = new UpDown(&window, QStringLiteral("UpDown1"));
    spinner->SetRange(0, 100);
    spinner->SetBuddy(box);
    box->setGeometry(0, 0, 80, 24);
    spinner->setGeometry(90, 0, 20, 40);
    box->SetEntryFinishedHandler([&] {
        events.push_back("finished " + box->Text());
        box->SetText(std::string("40"));  // the entry's own rewrite
    });
    box->SetChangeHandler([&] {
        if (box->ChangedByProgram()) events.push_back("written " + box->Text());
    });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("39.6"));
    QTest::mouseClick(spinner->findChild<QWidget*>(QStringLiteral("UpDown1Up")), Qt::LeftButton);
    EXPECT_TRUE(spinner->hasFocus());
    EXPECT_EQ(events, (std::vector<std::string>{"finished 39.6", "written 40", "written 41"}));
}

}  // namespace
}  // namespace tavix
