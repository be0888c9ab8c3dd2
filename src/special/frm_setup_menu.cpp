/*
 * Builds the special-scale menu: a heading, six picture-and-button pairs laid out from one table,
 * and two buttons that lead back to the scale design screen. Opening the menu saves the design to
 * its current file. Each generator button goes through OpenSetup, which first asks whether the
 * scale's stored table fits the chosen screen's rows. The chosen screen is shown, and the menu
 * unloaded, only when that check returns no message. "Revert standard scale", "Return to Scale
 * Design" and the close box all end by showing the scale design screen and unloading the menu.
 */
#include "special/frm_setup_menu.h"

#include "model/design_file.h"
#include "platform/dialogs.h"
#include "shell/app.h"
#include "shell/screen_targets.h"
#include "special/frm_setup_db.h"
#include "special/frm_setup_log.h"
#include "special/frm_setup_ohmmeter.h"
#include "special/frm_setup_smeter.h"
#include "special/frm_setup_vswr.h"
#include "special/frm_special_scale.h"
#include "special/setup_screen.h"
#include "special/special_pictures.h"

namespace tavix {

frmSetupMenu::frmSetupMenu(App& app) : app_(app) {
    setObjectName(QStringLiteral("frmSetupMenu"));
    SetCaption(QStringLiteral("Tavix - Special scale menu"));
    SetBackground(kSetupBackground);
    const QString arial = QStringLiteral("Arial");
    SetControlFont(this, ScreenFont::Points(9.75f, arial, true));
    SetLook({.font = ScreenFont::Sh(0.0008f, arial, true)});
    SetLook<CommandButton>({.back = kSetupButtonColor});

    lblHeading = Add<Label>("lblHeading", "Special scale menu", {15, 500, 11900, 600},
                            {.font = ScreenFont::Sh(0.002f, arial, true),
                             .fore = kSetupHeadingColor,
                             .align = Qt::AlignCenter});

    // Each picture stands 1200 above its button, which lies over its lower part.
    struct Entry {
        // The address of the member that receives the created picture, so one loop fills all six
        // picture members; button works the same way for the buttons.
        PictureBox** picture;
        const char* pictureName;
        CommandButton** button;
        const char* buttonName;
        const char* caption;
        // Null leaves both the picture and the button without a tooltip; the ohmmeter and log
        // entries have none.
        const char* tip;
        SpecialScreen kind;
        // The button's position; the picture is placed from it, so moving an entry moves both
        // controls together.
        float left;
        float top;
    };
    const Entry entries[] = {
        {&Image2, "Image2", &cmddB, "cmddB", "dB", "Design a dB or vu meter scale",
         SpecialScreen::kDecibel, 1800, 2900},
        {&Image7, "Image7", &cmdSmeter, "cmdSmeter", "S-meter", "Design an S-meter scale",
         SpecialScreen::kSmeter, 4900, 2900},
        {&Image5, "Image5", &cmdVSWR, "cmdVSWR", "VSWR", "Design a VSWR scale",
         SpecialScreen::kVswr, 8000, 2900},
        {&Image3, "Image3", &cmdOhms, "cmdOhms", "Ohmmeter", nullptr, SpecialScreen::kOhmmeter,
         1800, 5200},
        {&Image1, "Image1", &cmdSpecial, "cmdSpecial", "Arbitrary",
         "Design a scale with arbitrary ticmark locations and labels", SpecialScreen::kArbitrary,
         4900, 5200},
        {&Image4, "Image4", &cmdLog, "cmdLog", "Log ", nullptr, SpecialScreen::kLog, 8000, 5200},
    };
    // All pictures are added in a first pass and all buttons in a second. For the dB entry the
    // picture spans 1700 to 3500 down and the button 2900 to 3200, which lies inside the picture's
    // lower part.
    for (const Entry& e : entries) {
        Look look;
        // The same tip text goes on the picture here and on its button in the second loop.
        if (e.tip != nullptr) look.tip = QString::fromUtf8(e.tip);
        // 200 by 120 pixels of the reference display.
        *e.picture = Add<PictureBox>(e.pictureName, "", {e.left, e.top - 1200, 3000, 1800}, look);
        (*e.picture)->SetPicture(SpecialScalePicture(e.kind));
    }
    for (const Entry& e : entries) {
        Look look;
        if (e.tip != nullptr) look.tip = QString::fromUtf8(e.tip);
        *e.button = Add<CommandButton>(e.buttonName, e.caption, {e.left, e.top, 1200, 300}, look);
    }
    cmdRevertToStandard =
        Add<CommandButton>("cmdRevertToStandard", "Revert standard scale", {6700, 6800, 2400, 300});
    cmdExit = Add<CommandButton>("cmdExit", "Return to Scale Design", {6700, 7200, 2400, 300});

    cmddB->SetClickHandler([this] { cmddB_Click(); });
    cmdSmeter->SetClickHandler([this] { cmdSmeter_Click(); });
    cmdVSWR->SetClickHandler([this] { cmdVSWR_Click(); });
    cmdOhms->SetClickHandler([this] { cmdOhms_Click(); });
    cmdSpecial->SetClickHandler([this] { cmdSpecial_Click(); });
    cmdLog->SetClickHandler([this] { cmdLog_Click(); });
    cmdRevertToStandard->SetClickHandler([this] { cmdRevertToStandard_Click(); });
    cmdExit->SetClickHandler([this] { cmdExit_Click(); });
    // The close box is "Return to Scale Design": the program never runs on
    // without a window.
    SetUserCloseHandler([this] {
        cmdExit_Click();
        return true;
    });
}

void frmSetupMenu::Form_Load() {
    // The design file on disk holds the design as it was before any
    // generator ran (nothing is written without a current file).
    ProgramState& state = app_.State();
    // A failed write is reported with a beep and the write-failure text; the menu still opens and
    // the write is not retried.
    const WriteResult result = SaveDesign(state.design, state.app, state.app.DesignPath);
    if (!result.ok) {
        app_.dialogs().Beep();
        app_.dialogs().Message(WriteFailureText(result));
    }
}

template <class T>
void frmSetupMenu::OpenSetup(SpecialScreen kind) {
    // The check comes before Show, so a refused screen is never shown. The optional holds message
    // text only when the stored table is too long for that kind's rows.
    if (const auto tooLong = TableTooLongMessage(app_.design(), app_.app().WorkingScale, kind)) {
        app_.dialogs().Message(*tooLong);
        return;
    }
    app_.Show<T>();
    Unload();
}

void frmSetupMenu::cmddB_Click() {
    OpenSetup<frmSetupdB>(SpecialScreen::kDecibel);
}

void frmSetupMenu::cmdSmeter_Click() {
    OpenSetup<frmSetupSmeter>(SpecialScreen::kSmeter);
}

void frmSetupMenu::cmdVSWR_Click() {
    // The VSWR screen's opening takes the undo point and writes the backup.
    OpenSetup<frmSetupVSWR>(SpecialScreen::kVswr);
}

void frmSetupMenu::cmdOhms_Click() {
    OpenSetup<frmSetupOhmmeter>(SpecialScreen::kOhmmeter);
}

void frmSetupMenu::cmdSpecial_Click() {
    OpenSetup<frmSpecialScale>(SpecialScreen::kArbitrary);
}

void frmSetupMenu::cmdLog_Click() {
    OpenSetup<frmSetupLog>(SpecialScreen::kLog);
}

void frmSetupMenu::cmdRevertToStandard_Click() {
    // The revert is made in the design before the scale design screen is shown, and that screen
    // opens after it.
    RevertToStandardScale(app_.design(), app_.app().WorkingScale);
    ShowTarget(app_, ScreenTarget::kScales);
    Unload();
}

void frmSetupMenu::cmdExit_Click() {
    ShowTarget(app_, ScreenTarget::kScales);
    Unload();
}

}  // namespace tavix
