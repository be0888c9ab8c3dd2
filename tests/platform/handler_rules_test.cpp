// The rules the controls' handlers follow: when a text box finishes an entry,
// when selecting an option runs its click handler, which keys press a
// command button (a held Enter once; in a box it finishes one entry), that
// nothing runs on an unloaded screen, that a tripped nesting guard is
// reported, that value labels serve as spinner buddies, and that Qt's
// setters which would go around these rules are out of reach.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/box_window.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/screen.h"
#include "support/held_keys.h"

namespace tavix {
namespace {

// ---------------------------------------------------------------- side doors

template <class T>
concept CanSetText = requires(T& t) {
    t.setText(QString());
};
template <class T>
concept CanClear = requires(T& t) {
    t.clear();
};
template <class T>
concept CanInsert = requires(T& t) {
    t.insert(QString());
};
template <class T>
concept CanSetChecked = requires(T& t) {
    t.setChecked(true);
};
template <class T>
concept CanToggle = requires(T& t) {
    t.toggle();
};

// Writing goes through SetText and SetValue, which keep the rules; Qt's own
// setters are not reachable through the toolkit types.
static_assert(!CanSetText<TextBox> && !CanClear<TextBox> && !CanInsert<TextBox>);
static_assert(!CanSetText<Label> && !CanClear<Label>);
static_assert(!CanSetChecked<OptionButton> && !CanToggle<OptionButton>);
static_assert(!CanSetText<CommandButton> && !CanSetText<OptionButton>);
static_assert(CanSetText<QLineEdit>);  // the check itself sees a setter that is there

// ---------------------------------------------------------------- entry finished

// A window with a box and a sibling, active, the box focused. Finishing an
// entry rewrites the box as the screens do ("0.8" becomes " .8"); a finish
// at the wrong moment shows as a rewritten box.
class EntryFinished : public BoxWindowTest {
  protected:
    void SetUp() override {
        BoxWindowTest::SetUp();
        if (HasFatalFailure()) return;
        box->SetEntryFinishedHandler([this] {
            ++finished;
            box->SetText(QStringLiteral(" finished"));
        });
        box->setFocus();
        ASSERT_TRUE(box->hasFocus());
    }

    int finished = 0;
};

TEST_F(EntryFinished, EnterAndTabFinishIt) {
    QTest::keyClicks(box, QStringLiteral("0.8"));
    EXPECT_EQ(finished, 0);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(box->Text(), " finished");

    QTest::keyClicks(box, QStringLiteral("5"));
    QTest::keyClick(box, Qt::Key_Tab);  // to the sibling, in the same window
    EXPECT_TRUE(sibling->hasFocus());
    EXPECT_EQ(finished, 2);

    // A click on another control of the window moves the focus as well.
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("7"));
    QTest::mouseClick(sibling, Qt::LeftButton);
    EXPECT_EQ(finished, 3);
}

TEST_F(EntryFinished, NothingTypedIsNothingToFinish) {
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_EQ(finished, 0);
    // The program's writing is no entry either.
    box->setFocus();
    box->SetText(QStringLiteral("12"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(finished, 0);
}

TEST_F(EntryFinished, AnotherWindowComingUpDoesNotFinishIt) {
    QTest::keyClicks(box, QStringLiteral("0.8"));
    QWidget other;
    other.resize(200, 100);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_FALSE(box->hasFocus());
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(box->Text(), "0.8");

    // Back in the window the entry is still pending, and Enter finishes it.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_TRUE(box->EntryPending());
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(finished, 1);
}

// A message box raised from the box's own change handler while the user
// types: the entry is not finished (and the box not rewritten) behind the
// user's back, and no second box opens.
TEST_F(EntryFinished, AMessageFromTheChangeHandlerDoesNotFinishIt) {
    int messages = 0;
    QtDialogs dialogs;
    box->SetChangeHandler([&] {
        if (box->Text() != "0.") return;
        ++messages;
        QTimer::singleShot(0, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        });
        dialogs.Message("A message while typing");
    });
    QTest::keyClicks(box, QStringLiteral("0.8"));
    EXPECT_EQ(messages, 1);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(box->Text(), "0.8");
}

TEST_F(EntryFinished, TheWindowClosingDoesNotFinishIt) {
    int changes = 0;
    box->SetChangeHandler([&] { ++changes; });
    QTest::keyClicks(box, QStringLiteral("0.8"));
    EXPECT_EQ(changes, 3);
    EXPECT_TRUE(window->close());  // the user's close box
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(changes, 3);
}

// ---------------------------------------------------------------- option buttons

// Two frames, two groups: selecting in one leaves the other alone.
class OptionGroups : public ::testing::Test {
  public:
    void SetUp() override {
        window.resize(400, 300);
        left = new Frame(&window, QStringLiteral("fraLeft"), QStringLiteral("Left"));
        left->setGeometry(0, 0, 200, 200);
        right = new Frame(&window, QStringLiteral("fraRight"), QStringLiteral("Right"));
        right->setGeometry(200, 0, 200, 200);
        for (int i = 0; i < 2; ++i) {
            options[i] = new OptionButton(left, Indexed("optLeft", i), QString::number(i));
            options[i]->setGeometry(10, 30 + 40 * i, 150, 30);
            options[i]->SetClickHandler([this, i] { clicks.push_back(i); });
        }
        other = new OptionButton(right, QStringLiteral("optRight"), QStringLiteral("R"));
        other->setGeometry(10, 30, 150, 30);
        window.show();
        other->SetValue(true);
    }
    static void UserClick(OptionButton* option) {
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, 15));
    }

    QWidget window;
    Frame* left = nullptr;
    Frame* right = nullptr;
    OptionButton* options[2] = {};
    OptionButton* other = nullptr;
    std::vector<int> clicks;
};

TEST_F(OptionGroups, SelectingRunsTheHandlerOnlyWhenTheSelectionChanges) {
    struct Step {
        const char* what;
        std::function<void(OptionGroups&)> act;
        std::vector<int> clicks;  // the handlers run by this step
        bool first, second;       // the selection after it
    };
    const Step steps[] = {
        {"the program selects 0",
         [](OptionGroups& t) { t.options[0]->SetValue(true); },
         {0},
         true,
         false},
        {"the program selects 0 again",
         [](OptionGroups& t) { t.options[0]->SetValue(true); },
         {},
         true,
         false},
        {"the user clicks 0 again",
         [](OptionGroups& t) { UserClick(t.options[0]); },
         {},
         true,
         false},
        {"the user clicks 1", [](OptionGroups& t) { UserClick(t.options[1]); }, {1}, false, true},
        {"the program selects 0",
         [](OptionGroups& t) { t.options[0]->SetValue(true); },
         {0},
         true,
         false},
        {"the program clears 0",
         [](OptionGroups& t) { t.options[0]->SetValue(false); },
         {},
         false,
         false},
        {"the user clicks 0", [](OptionGroups& t) { UserClick(t.options[0]); }, {0}, true, false},
    };
    for (const Step& step : steps) {
        clicks.clear();
        step.act(*this);
        EXPECT_EQ(clicks, step.clicks) << step.what;
        EXPECT_EQ(options[0]->Value(), step.first) << step.what;
        EXPECT_EQ(options[1]->Value(), step.second) << step.what;
        EXPECT_TRUE(other->Value()) << step.what;  // the other frame's group
    }
}

TEST_F(OptionGroups, AFramesCaptionChangesAndStaysPlain) {
    left->SetCaption(std::string("Scale #3 & its labels"));
    EXPECT_EQ(left->title(), QStringLiteral("Scale #3 && its labels"));  // "&" shown as itself
}

// ---------------------------------------------------------------- command buttons

// The window of the entry tests with a command button that counts its
// presses, the button focused.
class CommandKeys : public BoxWindowTest {
  protected:
    void SetUp() override {
        BoxWindowTest::SetUp();
        if (HasFatalFailure()) return;
        button = new CommandButton(window, QStringLiteral("cmdGo"), QStringLiteral("Go"));
        button->setGeometry(10, 90, 100, 24);
        button->show();
        button->SetClickHandler([this] { ++presses; });
        button->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(button->hasFocus());
    }

    static void Send(QWidget* to, QEvent::Type type, Qt::Key key, quint64 time) {
        testing_files::SendKey(to, type, key, time);
    }
    static void Repeats(QWidget* to, Qt::Key key, quint64 time) {
        testing_files::KeyRepeats(to, key, time);
    }

    CommandButton* button = nullptr;
    int presses = 0;
};

// Return and the keypad's Enter press the focused button as Space does, each
// on its own; with Ctrl, Shift or Alt held they are other keys.
TEST_F(CommandKeys, ReturnEnterAndSpacePressIt) {
    struct Case {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int presses;
    };
    const Case cases[] = {
        {"Return", Qt::Key_Return, Qt::NoModifier, 1},
        {"the keypad's Enter", Qt::Key_Enter, Qt::KeypadModifier, 1},
        {"Enter", Qt::Key_Enter, Qt::NoModifier, 1},
        {"Space", Qt::Key_Space, Qt::NoModifier, 1},
        {"Ctrl+Return", Qt::Key_Return, Qt::ControlModifier, 0},
        {"Shift+Return", Qt::Key_Return, Qt::ShiftModifier, 0},
        {"Alt+Enter", Qt::Key_Enter, Qt::AltModifier | Qt::KeypadModifier, 0},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, 0},
    };
    for (const Case& c : cases) {
        presses = 0;
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, c.key, c.modifiers);
        EXPECT_EQ(presses, c.presses) << c.what;
    }
}

// A held Enter presses the button once, when it goes down: the repeats press
// nothing, neither the button nor what has the focus meanwhile (a message
// box its press brought up); the next press after the key came up does.
TEST_F(CommandKeys, AHeldEnterPressesItOnce) {
    quint64 time = 1000;
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        presses = 0;
        Send(button, QEvent::KeyPress, key, time);
        EXPECT_EQ(presses, 1);
        Repeats(button, key, time + 500);
        EXPECT_EQ(presses, 1);
        Send(button, QEvent::KeyRelease, key, time + 800);
        EXPECT_EQ(presses, 1);
        Send(button, QEvent::KeyPress, key, time + 1500);
        Send(button, QEvent::KeyRelease, key, time + 1600);
        EXPECT_EQ(presses, 2);
        time += 5000;
    }

    // The press shows a message box, which the key's repeats leave open;
    // Enter pressed again closes it.
    QtDialogs dialogs;
    button->SetClickHandler([&] { dialogs.Message("Printed."); });
    testing_files::HeldOnAMessage held;
    // A timer of the test's own: gone with it, should no box have come.
    QTimer answer;
    answer.setSingleShot(true);
    QObject::connect(&answer, &QTimer::timeout,
                     [&] { held = testing_files::HoldReturnOnTheOpenMessage(time + 500); });
    answer.start(0);
    Send(button, QEvent::KeyPress, Qt::Key_Return, time);
    EXPECT_TRUE(held.openAfterRepeats);
    EXPECT_TRUE(held.closedByReturn);
}

// Enter held in a box finishes its entry once, when it goes down: the
// repeats finish nothing, neither that box nor the one the focus moved to
// meanwhile; the next press after the key came up does.
TEST_F(CommandKeys, AHeldEnterFinishesOneEntry) {
    std::vector<std::string> finished;
    box->SetEntryFinishedHandler([&] {
        finished.emplace_back("box");
        sibling->setFocus();
    });
    sibling->SetEntryFinishedHandler([&] { finished.emplace_back("sibling"); });
    quint64 time = 100000;
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        finished.clear();
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("12"));
        QTest::keyClicks(sibling, QStringLiteral("7"));  // an entry pending there too
        Send(box, QEvent::KeyPress, key, time);
        ASSERT_TRUE(sibling->hasFocus());
        Repeats(sibling, key, time + 500);
        Send(sibling, QEvent::KeyRelease, key, time + 800);
        EXPECT_EQ(finished, std::vector<std::string>{"box"});
        EXPECT_TRUE(sibling->EntryPending());
        Send(sibling, QEvent::KeyPress, key, time + 1500);
        Send(sibling, QEvent::KeyRelease, key, time + 1600);
        EXPECT_EQ(finished, (std::vector<std::string>{"box", "sibling"}));
        time += 5000;
    }
    EXPECT_EQ(presses, 0);
}

// Enter finishes the entry of a box and presses no button; an option button
// and a list keep their own keys (Space selects an option, Enter does not).
TEST_F(CommandKeys, OtherControlsKeepTheirOwnKeys) {
    int finished = 0;
    box->SetEntryFinishedHandler([&] { ++finished; });
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("12"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(finished, 1);

    auto* option = new OptionButton(window, QStringLiteral("optOne"), QStringLiteral("One"));
    option->setGeometry(120, 10, 100, 24);
    option->show();
    int selected = 0;
    option->SetClickHandler([&] { ++selected; });
    option->setFocus(Qt::TabFocusReason);
    QTest::keyClick(option, Qt::Key_Return);
    QTest::keyClick(option, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_FALSE(option->Value());
    QTest::keyClick(option, Qt::Key_Space);
    EXPECT_TRUE(option->Value());
    EXPECT_EQ(selected, 1);

    auto* list = new ListBox(window, QStringLiteral("lstRows"));
    list->setGeometry(120, 50, 100, 80);
    list->AddItems({"a", "b"});
    list->show();
    int rowClicks = 0;
    list->SetClickHandler([&] { ++rowClicks; });
    list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list, Qt::Key_End);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(list->ListIndex(), 1);
    EXPECT_EQ(rowClicks, 0);
    EXPECT_EQ(presses, 0);
}

// ---------------------------------------------------------------- unloaded screens

// A box with a pending entry, the focus in it, when its screen unloads: no
// handler of the screen runs, then or after; the modal box over it goes first.
TEST(UnloadedScreen, RunsNoHandler) {
    auto* screen = new Screen;
    QPointer<Screen> alive(screen);
    screen->resize(400, 200);
    auto* box = new TextBox(screen, QStringLiteral("txtEntry"));
    box->setGeometry(10, 10, 100, 24);
    auto* button = new CommandButton(screen, QStringLiteral("cmdGo"), QStringLiteral("Go"));
    button->setGeometry(10, 50, 100, 24);
    std::vector<std::string> ran;
    box->SetChangeHandler([&] { ran.push_back("change " + box->Text()); });
    box->SetEntryFinishedHandler([&] { ran.push_back("finished"); });
    button->SetClickHandler([&] { ran.push_back("click"); });
    screen->show();
    screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("12"));

    auto* modal = new Screen(screen);
    int modalClosed = 0;
    modal->resize(200, 100);
    modal->ShowModal([&] { ++modalClosed; });

    screen->Unload();
    EXPECT_TRUE(modal->IsUnloaded());
    EXPECT_FALSE(modal->isVisible());
    EXPECT_EQ(modalClosed, 1);
    QTest::keyClicks(box, QStringLiteral("3"));  // events still reaching it
    button->Press();
    EXPECT_EQ(ran, (std::vector<std::string>{"change 1", "change 12"}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

// ---------------------------------------------------------------- nesting guard

TEST(NestingGuard, ATripIsWarnedAndCounted) {
    TextBox box;
    int calls = 0;
    box.SetChangeHandler([&] {
        ++calls;
        box.SetText(QString::number(calls));
    });
    const int before = NestingGuardTrips();
    box.SetText(QStringLiteral("start"));
    EXPECT_EQ(calls, kMaxNesting);
    EXPECT_EQ(NestingGuardTrips() - before, 1);
}

// ---------------------------------------------------------------- value labels

// A label as a spinner's buddy: each step writes the label, whose change
// handler runs; then the spinner's own handler.
TEST(ValueLabel, IsASpinnersBuddyWithAChangeHandler) {
    QWidget window;
    auto* value = new Label(&window, QStringLiteral("lblValue"), QStringLiteral("7"));
    auto* spinner = new UpDown(&window, QStringLiteral("UpDown1"));
    spinner->SetRange(0, 8);
    spinner->SetBuddy(value);
    std::vector<std::string> ran;
    value->SetChangeHandler([&] {
        ran.push_back("label " + value->Text() + (value->ChangedByProgram() ? " by program" : ""));
    });
    spinner->SetChangeHandler([&] { ran.push_back("spinner"); });
    spinner->StepUp();
    spinner->StepUp();  // held at 8: the same text, the label's handler does not run
    EXPECT_EQ(ran, (std::vector<std::string>{"label 8 by program", "spinner", "spinner"}));
}

TEST(PlainText, LabelsAndCaptionsShowUsersTextsAsTheyAre) {
    Label label(nullptr, QStringLiteral("lblFont"));
    label.SetText(std::string("<b>Arial</b> &Bold"));
    EXPECT_EQ(label.textFormat(), Qt::PlainText);
    EXPECT_EQ(label.Text(), "<b>Arial</b> &Bold");
    CommandButton button(nullptr, QStringLiteral("cmdText"), QStringLiteral("R&D"));
    EXPECT_EQ(button.text(), QStringLiteral("R&&D"));  // shown as "R&D", no shortcut

    Screen screen;
    screen.SetCaption(std::string("Tavix - Preview - /home/u/[*]/a.TVX"));
    screen.show();
    ASSERT_NE(screen.windowHandle(), nullptr);
    EXPECT_EQ(screen.windowHandle()->title(),
              QStringLiteral("Tavix - Preview - /home/u/[*]/a.TVX"));
}

}  // namespace
}  // namespace tavix
