// Enter presses the command button that has the keyboard focus, on every
// screen of the program: Return and the keypad's Enter each do what a click
// on the button does. A held Enter presses once: its repeats press nothing on
// the screen that comes up.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/frm_about.h"
#include "app/frm_exit.h"
#include "app/frm_opening.h"
#include "correction/frm_correction_entry.h"
#include "correction/frm_correction_show.h"
#include "output/frm_write.h"
#include "platform/controls.h"
#include "preview/frm_calibrate.h"
#include "screens/decor/frm_graphic.h"
#include "screens/decor/frm_highlights.h"
#include "screens/decor/frm_setup_mirror.h"
#include "screens/decor/frm_text.h"
#include "screens/plate/frm_plate.h"
#include "screens/plate/frm_rotate_illustration.h"
#include "screens/plate/frm_style_help.h"
#include "screens/scales/frm_exponent.h"
#include "screens/scales/frm_scales.h"
#include "screens/scales/frm_select_tics.h"
#include "screens/scales/frm_tics_help.h"
#include "special/frm_setup_db.h"
#include "special/frm_setup_log.h"
#include "special/frm_setup_menu.h"
#include "special/frm_setup_ohmmeter.h"
#include "special/frm_setup_preview.h"
#include "special/frm_setup_smeter.h"
#include "special/frm_setup_vswr.h"
#include "special/frm_special_scale.h"
#include "support/screen_test.h"
#include "wizard/frm_wizard.h"
#include "wizard/frm_wizard_part2.h"

namespace tavix::screens_test {
namespace {

// The keys each case is pressed with, named for the failure trace; the keypad's Enter is sent with
// KeypadModifier, as a key from the keypad arrives.
struct EnterKey {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};
const EnterKey kEnterKeys[] = {
    {"Return", Qt::Key_Return, Qt::NoModifier},
    {"the keypad's Enter", Qt::Key_Enter, Qt::KeypadModifier},
};

class EnterKeyTest : public ScreenTest {
  protected:
    // The screen a button is on, active, the button holding the focus as
    // the Tab key leaves it; false (with a failure) when it cannot get it.
    static bool FocusOn(CommandButton* button) {
        // Each check is an EXPECT rather than an ASSERT, so a failing screen marks the test failed
        // while the caller's loop still reaches the later rows; the null check comes before any
        // use of the button.
        EXPECT_NE(button, nullptr);
        if (button == nullptr) return false;
        const std::string name = button->objectName().toStdString();
        EXPECT_TRUE(button->isVisible()) << name;
        EXPECT_TRUE(button->isEnabled()) << name;
        // focusPolicy is a set of flags, so the mask is nonzero for every policy that lets Tab
        // land on the button (TabFocus, StrongFocus, WheelFocus).
        EXPECT_TRUE(button->focusPolicy() & Qt::TabFocus) << name << " takes no focus from Tab";
        QWidget* window = button->window();
        // The window is made active and waited for before the focus is set, since
        // QApplication::focusWidget reports focus only within the active window, and the key sent
        // later goes to that widget.
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window)) << name;
        // TabFocusReason makes the focus arrive as it does when the user tabs to the button.
        button->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(QApplication::focusWidget(), button) << name;
        // The result is read again rather than taken from the expectation above, so the caller can
        // skip a row whose focus did not land.
        return QApplication::focusWidget() == button;
    }

    // The key pressed and let go on whatever has the focus, as the user does.
    static void PressOnFocus(const EnterKey& key) {
        // An ASSERT in a void helper returns from this helper only; the test goes on, and its
        // outcome check then fails as well.
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        // keyClick sends a press and then a release to the focused widget, the whole keystroke a
        // user makes.
        QTest::keyClick(focus, key.key, key.modifiers);
    }

    // Shown and Gone give predicates, not answers: each lambda reads the member app when it is
    // called, so one predicate is checked both before and after the press, on whatever app the
    // fixture holds at that moment.
    template <class T>
    std::function<bool()> Shown() {
        return [this] { return app->Find<T>() != nullptr; };
    }
    template <class T>
    std::function<bool()> Gone() {
        return [this] { return app->Find<T>() == nullptr; };
    }
};

// One row a screen: the screen opened, the button focused, Return and the
// keypad's Enter, each on the screen afresh, and what the button does seen
// (the screen it leads to shown, or its own box gone).
TEST_F(EnterKeyTest, EnterPressesTheFocusedButtonOnEveryScreen) {
    // open and done are both called after StartApp, inside the loop, so each row builds its screen
    // and reads its outcome on a fresh run.
    struct Row {
        const char* screen;
        std::function<CommandButton*()> open;  // opens the screen, gives its button
        std::function<bool()> done;            // what the press did, seen
        const char* outcome;
    };
    // The last-session file is put in place once, before the loop; the first row needs it, as
    // cmdLastSession is shown only when that file exists.
    std::filesystem::create_directories(dataHome + "/tavix");
    std::filesystem::copy_file(FixturePath("Meter.TVX"), LastSessionFile());
    // Shows the opening screen and gives it, so the About and Exit rows have a screen to open
    // their boxes over.
    const auto opening = [&] { return app->Show<frmOpening>(); };
    // A box opened over another screen with OpenModal is judged by Gone, its own closing; a full
    // screen is judged by Shown on the screen its button leads to.
    const std::vector<Row> rows = {
        {"frmOpening", [&] { return opening()->cmdLastSession; }, Shown<frmPreview>(),
         "the last session is restarted on the preview"},
        {"frmAbout", [&] { return OpenModal<frmAbout>(opening())->cmdExit; }, Gone<frmAbout>(),
         "the About box closes"},
        {"frmExit", [&] { return OpenModal<frmExit>(opening())->cmdCancel; }, Gone<frmExit>(),
         "the Exit box closes"},
        {"frmPreview", [&] { return Open<frmPreview>()->cmdPlate; }, Shown<frmPlate>(),
         "the plate screen is shown"},
        {"frmCalibrate", [&] { return OpenModal<frmCalibrate>(Open<frmPreview>())->cmdReturn; },
         Gone<frmCalibrate>(), "the calibration screen closes"},
        {"frmPlate", [&] { return Open<frmPlate>()->cmdStyleHelp; }, Shown<frmStyleHelp>(),
         "the style help is shown"},
        {"frmRotateIllustration",
         [&] { return OpenModal<frmRotateIllustration>(Open<frmPlate>())->Command1; },
         Gone<frmRotateIllustration>(), "the illustration closes"},
        {"frmStyleHelp", [&] { return OpenModal<frmStyleHelp>(Open<frmPlate>())->cmdExit; },
         Gone<frmStyleHelp>(), "the style help closes"},
        {"frmScales", [&] { return Open<frmScales>()->cmdMirror; }, Shown<frmSetupMirror>(),
         "the mirror screen is shown"},
        {"frmTicsHelp", [&] { return OpenModal<frmTicsHelp>(Open<frmScales>())->cmdExit; },
         Gone<frmTicsHelp>(), "the tics help closes"},
        {"frmExponent", [&] { return OpenModal<frmExponent>(Open<frmScales>())->cmdReturn; },
         Gone<frmExponent>(), "the exponent help closes"},
        {"frmSelectTics", [&] { return Open<frmSelectTics>()->cmdExit; }, Shown<frmScales>(),
         "the scale screen is shown"},
        {"frmSetupMirror",
         [&] { return OpenModal<frmSetupMirror>(Open<frmScales>())->cmdIgnoreAndReturn; },
         Gone<frmSetupMirror>(), "the mirror screen closes"},
        {"frmText", [&] { return Open<frmText>()->cmdAbout; }, Shown<frmAbout>(),
         "the About box is shown"},
        {"frmGraphic", [&] { return Open<frmGraphic>()->cmdHighlights; }, Shown<frmHighlights>(),
         "the highlight screen is shown"},
        {"frmHighlights", [&] { return Open<frmHighlights>()->cmdPreview; }, Shown<frmPreview>(),
         "the preview is shown"},
        {"frmCorrectionEntry",
         [&] { return OpenModal<frmCorrectionEntry>(Open<frmPreview>())->cmdShowTable; },
         Shown<frmCorrectionShow>(), "the correction table is shown"},
        {"frmCorrectionShow",
         [&] { return OpenModal<frmCorrectionShow>(Open<frmPreview>())->cmdExit; },
         Gone<frmCorrectionShow>(), "the correction table closes"},
        {"frmWrite", [&] { return OpenModal<frmWrite>(Open<frmPreview>())->cmdExit; },
         Gone<frmWrite>(), "the write screen closes"},
        {"frmSetupMenu", [&] { return Open<frmSetupMenu>()->cmdExit; }, Shown<frmScales>(),
         "the scale screen is shown"},
        {"frmSetupdB", [&] { return Open<frmSetupdB>()->cmdIgnore; }, Shown<frmScales>(),
         "the scale screen is shown"},
        {"frmSetupSmeter", [&] { return Open<frmSetupSmeter>()->cmdIgnore; }, Shown<frmScales>(),
         "the scale screen is shown"},
        {"frmSetupVSWR", [&] { return Open<frmSetupVSWR>()->cmdIgnore; }, Shown<frmScales>(),
         "the scale screen is shown"},
        {"frmSetupOhmmeter", [&] { return Open<frmSetupOhmmeter>()->cmdIgnoreAndReturn; },
         Shown<frmScales>(), "the scale screen is shown"},
        {"frmSpecialScale", [&] { return Open<frmSpecialScale>()->cmdIgnore; }, Shown<frmScales>(),
         "the scale screen is shown"},
        {"frmSetupLog", [&] { return Open<frmSetupLog>()->cmdIgnore; }, Shown<frmScales>(),
         "the scale screen is shown"},
        {"frmSetupPreview", [&] { return OpenModal<frmSetupPreview>(Open<frmScales>())->cmdExit; },
         Gone<frmSetupPreview>(), "the set-up preview closes"},
        {"frmWizard", [&] { return Open<frmWizard>()->cmdExit; }, Shown<frmOpening>(),
         "the opening screen is shown"},
        {"frmWizardPart2", [&] { return Open<frmWizardPart2>()->cmdAccept; }, Shown<frmPreview>(),
         "the preview is shown"},
    };
    // Twenty-nine rows by two keys: fifty-eight cases, each under its own trace of screen and key
    // name.
    for (const Row& row : rows) {
        for (const EnterKey& key : kEnterKeys) {
            SCOPED_TRACE(std::string(row.screen) + ", " + key.name);
            // A new run for each case, so the screen left by the previous press cannot answer this
            // case's outcome check.
            StartApp();
            // A row whose button cannot take the focus is skipped; FocusOn has already recorded
            // the failure.
            if (!FocusOn(row.open())) continue;
            // The outcome must be false beforehand: rows such as frmSetupdB lead to frmScales, and
            // a frmScales already open would pass the later check with no press at all. This
            // ASSERT ends the whole test.
            ASSERT_FALSE(row.done()) << "before the key: " << row.outcome;
            PressOnFocus(key);
            // The screen change may come after the key event returns; Settle lets that queued work
            // run before the outcome is read.
            Settle();
            EXPECT_TRUE(row.done()) << "expected: " << row.outcome;
            // No case may end the program, the frmWizard row included, whose button leads back to
            // the opening screen.
            EXPECT_EQ(quits, 0);
        }
    }
}

// Enter held on the About box closes it once; the key's repeats reach the
// opening screen under it, whose focused button they do not press.
TEST_F(EnterKeyTest, AHeldEnterClosesTheAboutBoxAndPressesNothingUnderIt) {
    // The About box is opened over the opening screen, so its closing leaves that screen's buttons
    // to receive whatever keys come next.
    frmOpening* opening = app->Show<frmOpening>();
    auto* about = OpenModal<frmAbout>(opening);
    ASSERT_TRUE(FocusOn(about->cmdExit));
    // A lone press sent with sendEvent and no release: the key is still held when the box closes.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(about->cmdExit, &press);
    Settle();
    ASSERT_EQ(app->Find<frmAbout>(), nullptr);
    // cmdOld is focused on purpose, as a press of it would ask for a file and show the preview,
    // both seen in the checks at the end.
    ASSERT_TRUE(FocusOn(opening->cmdOld));
    // Five presses marked as auto-repeat, each sent to whatever widget holds the focus at that
    // moment.
    for (int k = 0; k < 5; ++k) {
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"),
                         true);
        QApplication::sendEvent(QApplication::focusWidget(), &repeat);
    }
    // The only release goes to the opening screen, not to the box that got the press.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(QApplication::focusWidget(), &release);
    Settle();
    // The opening screen is the same object, no preview came up and no file dialog was asked for:
    // no repeat and no release pressed cmdOld.
    EXPECT_EQ(app->Find<frmOpening>(), opening);
    EXPECT_EQ(Preview(), nullptr);
    EXPECT_TRUE(dialogs.openRequests.empty());
}

}  // namespace
}  // namespace tavix::screens_test
