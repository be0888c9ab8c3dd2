// The dialogs' file filters, the scripted dialogs tests answer with, the
// pause on the monotonic clock, and the wait for work that stays on the
// program's thread.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "model/design.h"
#include "model/design_file.h"
#include "model/file_failure.h"
#include "platform/dialogs.h"
#include "platform/scripted_dialogs.h"
#include "platform/wait.h"
#include "platform/wait_for_work.h"
#include "support/cursor_at_requests.h"

namespace tavix {
namespace {

const std::string kTavixFilter = "Tavix files (*.TVX)|*.TVX";

TEST(FileFilter, TheTavixFilterMatchesTheExtensionInAnyCase) {
    struct Case {
        const char* name;
        bool matches;
    };
    const Case cases[] = {
        {"METER.TVX", true},          {"meter.tvx", true},  {"/home/u/Meter.Tvx", true},
        {"meter.tvx.bak", false},     {"meter.txt", false}, {"TVX", false},
        {"/data/x.tvx/meter", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FilterMatches(kTavixFilter, c.name), c.matches) << c.name;
    }
    EXPECT_EQ(QtNameFilters(kTavixFilter),
              QStringList{QStringLiteral("Tavix files (*.TVX *.tvx)")});
}

TEST(FileFilter, SeveralPairsAndPatterns) {
    const std::string filter = "Pictures (*.bmp;*.jpg)|*.bmp;*.JPG|All files|*";
    EXPECT_EQ(QtNameFilters(filter),
              (QStringList{QStringLiteral("Pictures (*.bmp *.BMP *.JPG *.jpg)"),
                           QStringLiteral("All files (*)")}));
    EXPECT_TRUE(FilterMatches(filter, "a.Jpg"));
    EXPECT_TRUE(FilterMatches(filter, "anything"));
    EXPECT_TRUE(QtNameFilters("no pairs here").isEmpty());
}

TEST(ScriptedDialogsAnswers, TakeTheQueueInOrderAndCancelWhenItIsEmpty) {
    ScriptedDialogs dialogs;
    dialogs.openAnswers = {std::string("/tmp/a.TVX"), std::nullopt};
    EXPECT_EQ(dialogs.OpenFile({"Get Tavix File", kTavixFilter, "", false}), "/tmp/a.TVX");
    EXPECT_EQ(dialogs.OpenFile({}), std::nullopt);
    EXPECT_EQ(dialogs.OpenFile({}), std::nullopt);
    ASSERT_EQ(dialogs.openRequests.size(), 3u);
    EXPECT_EQ(dialogs.openRequests[0].title, "Get Tavix File");

    QPrinter printer;
    EXPECT_FALSE(dialogs.ChoosePrinter(printer));
    dialogs.printAnswers = {std::string("/tmp/face.pdf")};
    EXPECT_TRUE(dialogs.ChoosePrinter(printer));
    EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(printer.outputFileName(), QStringLiteral("/tmp/face.pdf"));
    EXPECT_EQ(dialogs.printRequests, 2);
}

// The colour and font dialogs take a preset and give it back on Cancel, with
// the cancel in view; answers no dialog took are named.
TEST(ScriptedDialogsAnswers, ColourAndFontReturnThePresetOnCancel) {
    ScriptedDialogs dialogs;
    dialogs.colourAnswers = {Rgb(0, 0, 255), std::nullopt};
    const ColourAnswer chosen = dialogs.ChooseColour({"Get scale color", Rgb(1, 2, 3), true});
    EXPECT_EQ(chosen.colour, Rgb(0, 0, 255));
    EXPECT_FALSE(chosen.cancelled);
    const ColourAnswer cancelled = dialogs.ChooseColour({"Get scale color", Rgb(1, 2, 3), true});
    EXPECT_EQ(cancelled.colour, Rgb(1, 2, 3));
    EXPECT_TRUE(cancelled.cancelled);
    ASSERT_EQ(dialogs.colourRequests.size(), 2u);
    EXPECT_EQ(dialogs.colourRequests[0].title, "Get scale color");

    dialogs.fontAnswers = {std::nullopt, std::string("Courier New")};
    const FontAnswer kept = dialogs.ChooseFont({"Get font", "Times New Roman"});
    EXPECT_EQ(kept.name, "Times New Roman");
    EXPECT_TRUE(kept.cancelled);
    EXPECT_EQ(dialogs.ChooseFont({"Get font", "Arial"}).name, "Courier New");

    EXPECT_EQ(dialogs.Unused(), "");
    dialogs.openAnswers = {std::string("a.TVX"), std::nullopt};
    dialogs.colourAnswers = {Rgb(1, 1, 1)};
    EXPECT_EQ(dialogs.Unused(), "2 open answers, 1 colour answer");
    dialogs.DropUnused();
    EXPECT_EQ(dialogs.Unused(), "");
}

// The program's message box shows a text as it is: a path or a user's text
// that looks like markup is not taken for markup.
TEST(MessageBox, ShowsPlainText) {
    QtDialogs dialogs;
    Qt::TextFormat format = Qt::RichText;
    QString shown;
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            format = box->textFormat();
            shown = box->text();
            box->close();
        }
    });
    dialogs.Message("Cannot read <b>C:\\Meters\\a.TVX</b>");
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(shown, QStringLiteral("Cannot read <b>C:\\Meters\\a.TVX</b>"));
}

// The Yes/No question: plain text, No as the default button, true only for
// Yes; a box closed otherwise (Escape) counts as No.
TEST(MessageBox, TheQuestionIsYesOnlyWhenYesIsClicked) {
    QtDialogs dialogs;
    struct Seen {
        Qt::TextFormat format = Qt::RichText;
        QString text;
        bool noIsDefault = false;
    };
    const auto answer = [&](QMessageBox::StandardButton click, Seen& seen) {
        QTimer::singleShot(0, [&seen, click] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) return;
            seen.format = box->textFormat();
            seen.text = box->text();
            seen.noIsDefault = box->defaultButton() == box->button(QMessageBox::No);
            if (click == QMessageBox::NoButton) {
                QTest::keyClick(box, Qt::Key_Escape);
            } else {
                box->button(click)->click();
            }
        });
    };
    Seen yes, no, escaped;
    answer(QMessageBox::Yes, yes);
    EXPECT_TRUE(dialogs.Ask("Replace <i>a.TXT1</i>?\r\nReally?"));
    EXPECT_EQ(yes.format, Qt::PlainText);
    EXPECT_EQ(yes.text, QStringLiteral("Replace <i>a.TXT1</i>?\nReally?"));
    EXPECT_TRUE(yes.noIsDefault);
    answer(QMessageBox::No, no);
    EXPECT_FALSE(dialogs.Ask("Replace?"));
    answer(QMessageBox::NoButton, escaped);
    EXPECT_FALSE(dialogs.Ask("Replace?"));
    EXPECT_EQ(escaped.text, QStringLiteral("Replace?"));

    ScriptedDialogs scripted;
    scripted.askAnswers = {true};
    EXPECT_TRUE(scripted.Ask("first"));
    EXPECT_FALSE(scripted.Ask("second"));  // an empty queue says No
    EXPECT_EQ(scripted.questions, (std::vector<std::string>{"first", "second"}));
    scripted.askAnswers = {true};
    EXPECT_EQ(scripted.Unused(), "1 question answer");
    scripted.DropUnused();
}

// Names with no place to break them, as long as the system takes (255
// bytes): in ASCII and in UTF-8 (two bytes a letter, a letter with a
// combining accent among them).
std::vector<std::string> LongUnbrokenNames() {
    const std::string word = "Zählerblattgrößenübersichte\u0301";
    std::string utf8;
    while (utf8.size() + word.size() <= 251) utf8 += word;
    utf8.resize(251, 'n');
    return {std::string(251, 'n') + ".TVX", utf8 + ".TVX"};
}

// A name with no place to break it, as long as the system takes (255 bytes),
// is shown whole in the message box and the question alike, wrapped within
// the box, which stays within the screen; copied from the box, the text is
// the text itself, the name as the user gave it.
TEST(MessageBox, ShowsALongUnbrokenNameWholeWithinTheBox) {
    const std::vector<std::string> names = LongUnbrokenNames();
    struct Seen {
        bool opened = false;
        // The label's text, without the breaks (zero-width spaces) it may hold.
        std::string text;
        int screenWidth = 0;
        QRect box;    // the box's frame
        QRect label;  // the label, empty when it does not lie within the box
        // The least width the label's text needs, and the height it needs at
        // the label's width.
        int widthNeeded = 0;
        int heightNeeded = 0;
        std::string copied;  // the label's whole text, selected and copied
    };
    const auto look = [](Seen& seen) {
        QTimer::singleShot(0, [&seen] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) return;
            auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            if (label != nullptr) {
                seen.opened = true;
                seen.text = label->text().remove(QChar(0x200B)).toStdString();
                seen.screenWidth = box->screen()->availableGeometry().width();
                seen.box = box->frameGeometry();
                if (box->rect().contains(label->geometry())) seen.label = label->geometry();
                seen.widthNeeded = label->minimumSizeHint().width();
                seen.heightNeeded = label->heightForWidth(label->width());
                label->setSelection(0, static_cast<int>(label->text().size()));
                QTest::keyClick(label, Qt::Key_C, Qt::ControlModifier);
                seen.copied = QGuiApplication::clipboard()->text().toStdString();
            }
            if (QAbstractButton* no = box->button(QMessageBox::No)) {
                no->click();
            } else {
                box->close();
            }
        });
    };
    QtDialogs dialogs;
    for (const std::string& name : names) {
        ASSERT_EQ(name.size(), 255u);
        const std::string text = std::string(kWriteFailureMessage) + "\r\n\r\n" +
                                 FileFailureLine("/home/user/" + name, "File too large");
        const std::string shown = QString::fromStdString(text)
                                      .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                      .toStdString();
        for (const bool question : {false, true}) {
            SCOPED_TRACE(name.substr(0, 12) + (question ? ", a question" : ", a message"));
            QGuiApplication::clipboard()->clear();
            Seen seen;
            look(seen);
            if (question) {
                EXPECT_FALSE(dialogs.Ask(text));
            } else {
                dialogs.Message(text);
            }
            ASSERT_TRUE(seen.opened);
            EXPECT_EQ(seen.text, shown);
            EXPECT_LE(seen.box.width(), seen.screenWidth);
            ASSERT_FALSE(seen.label.isEmpty()) << "the label runs out of the box";
            EXPECT_LE(seen.widthNeeded, seen.label.width()) << "the text runs past the label";
            EXPECT_LE(seen.heightNeeded, seen.label.height()) << "the text is cut";
            EXPECT_EQ(seen.copied, shown);
        }
    }
}

// What an assistive tool reads of the box (in braille, or a letter at a
// time) is the message as written: the break chances that wrap a long name
// within the box are for the eye only, and a zero-width space the message
// holds of its own stays. It is read from the box and from the label that
// shows the message, once the box is open, and also with the box's interface
// made while the box is still being built, as it is when a tool is listening.
TEST(MessageBox, AssistiveToolsReadTheMessageWithoutTheBreakChances) {
    constexpr QChar kZeroWidthSpace(0x200B);
    struct Read {
        bool opened = false;
        QString shown;  // the label's text
        QAccessible::Role boxRole = QAccessible::NoRole;
        QString boxName;
        QString boxValue;  // the message, as Qt's message box gives it
        QString labelName;
        // Every text of the box's and the label's interfaces, one after the
        // other.
        QString allTexts;
    };
    const auto read = [](Read& r) {
        QTimer::singleShot(0, [&r] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) return;
            auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            QAccessibleInterface* boxFace = QAccessible::queryAccessibleInterface(box);
            QAccessibleInterface* labelFace = QAccessible::queryAccessibleInterface(label);
            if (label != nullptr && boxFace != nullptr && labelFace != nullptr) {
                r.opened = true;
                r.shown = label->text();
                r.boxRole = boxFace->role();
                r.boxName = boxFace->text(QAccessible::Name);
                r.boxValue = boxFace->text(QAccessible::Value);
                r.labelName = labelFace->text(QAccessible::Name);
                for (QAccessibleInterface* face : {boxFace, labelFace}) {
                    for (const QAccessible::Text t :
                         {QAccessible::Name, QAccessible::Description, QAccessible::Value,
                          QAccessible::Help, QAccessible::Accelerator}) {
                        r.allTexts += face->text(t);
                    }
                }
            }
            if (QAbstractButton* no = box->button(QMessageBox::No)) {
                no->click();
            } else {
                box->close();
            }
        });
    };
    // Makes the accessible interface of a message box the moment the box
    // takes its first child (its label), before the box is fully built.
    struct EarlyInterface : QObject {
        bool made = false;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (!made && event->type() == QEvent::ChildAdded &&
                qobject_cast<QMessageBox*>(watched) != nullptr) {
                made = QAccessible::queryAccessibleInterface(watched) != nullptr;
            }
            return false;
        }
    };

    struct Case {
        std::string name;
        bool breaksAdded;  // whether the box adds break chances to show it
    };
    std::vector<Case> cases;
    for (const std::string& name : LongUnbrokenNames()) cases.push_back({name, true});
    // A name with a zero-width space of its own is shown as it is.
    cases.push_back({"Zähler\u200Bblatt" + std::string(60, 'n') + ".TVX", false});

    QtDialogs dialogs;
    for (const Case& c : cases) {
        const std::string text = std::string(kWriteFailureMessage) + "\r\n\r\n" +
                                 FileFailureLine("/home/user/" + c.name, "File too large");
        const QString written =
            QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        for (const bool question : {false, true}) {
            for (const bool early : {false, true}) {
                SCOPED_TRACE(c.name.substr(0, 12) + (question ? ", a question" : ", a message") +
                             (early ? ", the interface made early" : ""));
                EarlyInterface earlyInterface;
                if (early) qApp->installEventFilter(&earlyInterface);
                Read r;
                read(r);
                if (question) {
                    EXPECT_FALSE(dialogs.Ask(text));
                } else {
                    dialogs.Message(text);
                }
                qApp->removeEventFilter(&earlyInterface);
                EXPECT_EQ(earlyInterface.made, early);
                ASSERT_TRUE(r.opened);
                EXPECT_EQ(r.shown.count(kZeroWidthSpace) > written.count(kZeroWidthSpace),
                          c.breaksAdded);
                EXPECT_EQ(r.boxRole, QAccessible::AlertMessage);
                EXPECT_EQ(r.boxName, QStringLiteral("Tavix"));
                EXPECT_EQ(r.boxValue.toStdString(), written.toStdString());
                EXPECT_EQ(r.labelName.toStdString(), written.toStdString());
                EXPECT_EQ(r.allTexts.count(kZeroWidthSpace), written.count(kZeroWidthSpace) * 2)
                    << "break chances in what is read";
            }
        }
    }
}

// What a test has not read was not expected: a message or question whose
// text the test never read, one cleared before it was read, or a question
// that got No for want of a scripted answer.
TEST(ScriptedDialogs, NameTheMessagesAndQuestionsTheTestDidNotRead) {
    const auto showThree = [](ScriptedDialogs& d) {
        d.Message("Disk full");
        d.Message("Bad number");
        d.Message("Try again");
    };
    const std::string all = "message \"Disk full\"; message \"Bad number\"; message \"Try again\"";
    struct Look {
        const char* what;
        std::function<void(const ScriptedDialogs&)> read;
        std::string unexpected;  // after it
    };
    const Look looks[] = {
        {"nothing", [](const ScriptedDialogs&) {}, all},
        // Their number, or the record printed (as a failed assertion does),
        // reads none of them.
        {"size and empty",
         [](const ScriptedDialogs& d) {
             EXPECT_EQ(d.messages.size(), 3u);
             EXPECT_FALSE(d.messages.empty());
         },
         all},
        {"printed",
         [](const ScriptedDialogs& d) {
             EXPECT_EQ(::testing::PrintToString(d.messages),
                       "{ \"Disk full\", \"Bad number\", \"Try again\" }");
         },
         all},
        // An entry covers that one only.
        {"entry", [](const ScriptedDialogs& d) { EXPECT_EQ(d.messages[1], "Bad number"); },
         "message \"Disk full\"; message \"Try again\""},
        {"front", [](const ScriptedDialogs& d) { EXPECT_EQ(d.messages.front(), "Disk full"); },
         "message \"Bad number\"; message \"Try again\""},
        {"back", [](const ScriptedDialogs& d) { EXPECT_EQ(d.messages.back(), "Try again"); },
         "message \"Disk full\"; message \"Bad number\""},
        // A comparison reads every one, whether it holds or not.
        {"comparison",
         [](const ScriptedDialogs& d) {
             EXPECT_EQ(d.messages,
                       (std::vector<std::string>{"Disk full", "Bad number", "Try again"}));
         },
         ""},
        {"failed comparison",
         [](const ScriptedDialogs& d) {
             EXPECT_FALSE(d.messages == std::vector<std::string>{"Disk full"});
         },
         ""},
    };
    for (const Look& look : looks) {
        SCOPED_TRACE(look.what);
        ScriptedDialogs scripted;
        EXPECT_EQ(scripted.Unexpected(), "");
        showThree(scripted);
        look.read(scripted);
        EXPECT_EQ(scripted.Unexpected(), look.unexpected);
    }

    // Clearing forgets what was read, not what was not; reading what came
    // after does not cover it.
    ScriptedDialogs scripted;
    showThree(scripted);
    EXPECT_EQ(scripted.messages[0], "Disk full");
    scripted.messages.clear();
    EXPECT_TRUE(scripted.messages.empty());
    scripted.Message("Later");
    EXPECT_EQ(scripted.messages, std::vector<std::string>{"Later"});
    EXPECT_EQ(scripted.Unexpected(), "message \"Bad number\"; message \"Try again\"");
    scripted.messages.clear();
    EXPECT_EQ(scripted.Unexpected(), "message \"Bad number\"; message \"Try again\"");

    // A question that takes a scripted answer was expected; one answered No
    // for want of an answer was not, and an answered one after it does not
    // cover it.
    ScriptedDialogs asked;
    asked.askAnswers = {true};
    EXPECT_TRUE(asked.Ask("Replace?"));
    EXPECT_EQ(asked.Unexpected(), "");
    EXPECT_FALSE(asked.Ask("Save first?"));
    asked.askAnswers = {false};
    EXPECT_FALSE(asked.Ask("Replace again?"));
    EXPECT_EQ(asked.Unexpected(), "question \"Save first?\"");
    EXPECT_EQ(asked.questions[1], "Save first?");
    EXPECT_EQ(asked.Unexpected(), "");
}

// A fake clock that advances only when the waiter sleeps.
struct FakeClock {
    ClockWaiter::Clock::time_point now{};
    std::vector<ClockWaiter::Clock::duration> sleeps;
    int eventRuns = 0;
    bool stalled = false;

    ClockWaiter::Hooks Hooks() {
        return {[this] { return now; },
                [this](ClockWaiter::Clock::duration d) {
                    sleeps.push_back(d);
                    if (!stalled) now += d;
                },
                [this] { ++eventRuns; }};
    }
};

TEST(Pause, SleepsInShortStepsUntilTheTimeHasPassed) {
    FakeClock clock;
    ClockWaiter waiter(clock.Hooks());
    const auto start = clock.now;
    waiter.WaitSeconds(2.0);
    EXPECT_EQ(clock.eventRuns, 1);
    EXPECT_EQ(clock.now - start, std::chrono::seconds(2));
    EXPECT_EQ(clock.sleeps.size(), 200u);
    for (auto d : clock.sleeps) EXPECT_LE(d, ClockWaiter::kStep);
    EXPECT_EQ(waiter.Pauses(), 1);
    EXPECT_DOUBLE_EQ(waiter.RequestedSeconds(), 2.0);
}

TEST(Pause, OddRequestsOnlyProcessThePendingEvents) {
    FakeClock clock;
    ClockWaiter waiter(clock.Hooks());
    for (double s : {0.0, -3.0, std::numeric_limits<double>::quiet_NaN(),
                     -std::numeric_limits<double>::infinity()}) {
        waiter.WaitSeconds(s);
    }
    EXPECT_TRUE(clock.sleeps.empty());
    EXPECT_EQ(clock.eventRuns, 4);

    waiter.SetTimeScale(0);  // as the tests of the screens run
    waiter.WaitSeconds(3.0);
    EXPECT_TRUE(clock.sleeps.empty());
    EXPECT_EQ(clock.eventRuns, 5);
    EXPECT_DOUBLE_EQ(waiter.RequestedSeconds(), 3.0);
}

TEST(Pause, AnEndlessRequestIsCutAndAStalledClockCannotHoldForEver) {
    FakeClock clock;
    ClockWaiter waiter(clock.Hooks());
    waiter.WaitSeconds(std::numeric_limits<double>::infinity());
    EXPECT_EQ(clock.now.time_since_epoch(), std::chrono::seconds(3600));

    FakeClock stalled;
    stalled.stalled = true;
    ClockWaiter stuck(stalled.Hooks());
    stuck.WaitSeconds(0.1);  // 10 steps; the loop gives up after 2 x 11 + 16
    EXPECT_EQ(stalled.sleeps.size(), 38u);
}

TEST(Pause, TheRealClockWaitsAtLeastThePause) {
    ClockWaiter waiter;
    const auto start = std::chrono::steady_clock::now();
    waiter.WaitSeconds(0.03);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
}

// ---------------------------------------------------------------- wait here

using testing_files::CursorShape;

// Work that holds the program's thread runs under a wait cursor, and the
// cursor is the user's own again once it has ended, or failed (its
// exception thrown on). Off the program's thread the work simply runs, the
// cursor untouched.
TEST(WaitHere, TheWorkRunsUnderAWaitCursorOnTheProgramsThreadAlone) {
    QWidget window;
    window.resize(320, 240);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    int cursorInWork = -2;
    WaitForWorkHere([&cursorInWork] { cursorInWork = CursorShape(); });
    EXPECT_EQ(cursorInWork, Qt::WaitCursor);
    EXPECT_EQ(CursorShape(), -1);

    cursorInWork = -2;
    EXPECT_THROW(WaitForWorkHere([&cursorInWork] {
                     cursorInWork = CursorShape();
                     throw std::runtime_error("no printer");
                 }),
                 std::runtime_error);
    EXPECT_EQ(cursorInWork, Qt::WaitCursor);
    EXPECT_EQ(CursorShape(), -1);

    int cursorOffThread = -2;
    std::thread other([&cursorOffThread] {
        WaitForWorkHere([&cursorOffThread] { cursorOffThread = CursorShape(); });
    });
    other.join();
    EXPECT_EQ(cursorOffThread, -1);
    EXPECT_EQ(CursorShape(), -1);
}

}  // namespace
}  // namespace tavix
