#include "app/frm_exit.h"

#include <string>

#include "model/paths.h"
#include "platform/screen_palette.h"
#include "platform/wait.h"
#include "shell/app.h"

namespace tavix {

frmExit::frmExit(App& app) : app_(app) {
    setObjectName(QStringLiteral("frmExit"));
    // A fixed single border without minimise or maximise box; the close box
    // closes it as Cancel does.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetCaption(QStringLiteral("Tavix - Exit ?"));
    UseFixedSize(8910, 4065);
    SetBackground(Rgb(232, 255, 255));
    SetControlFont(this, ScreenFont::Points(9.75f, kArial, true));
    SetLook({.font = ScreenFont::Sh(0.0008f, kArial, true)});

    Label2 = Add<Label>(
        "Label2", "Exit?", {100, 120, 8800, 735},
        {.font = ScreenFont::Sh(0.0012f, kArial, true), .fore = kRed, .align = Qt::AlignCenter});
    cmdCancel = Add<CommandButton>("cmdCancel", "Cancel and continue", {2400, 1400, 4000, 500});
    cmdExit = Add<CommandButton>("cmdExit", "End / Quit / Exit now", {2400, 2200, 4000, 500});
    Label1 = Add<Label>("Label1", "", {120, 900, 8655, 400},
                        {.fore = Rgb(0, 0, 192), .align = Qt::AlignCenter});
    Label1->hide();

    cmdCancel->SetClickHandler([this] { cmdCancel_Click(); });
    cmdExit->SetClickHandler([this] { cmdExit_Click(); });
    cmdCancel->setFocus();
}

void frmExit::cmdExit_Click() {
    const App::ExitStep step = app_.WriteLastSessionForExit();
    if (step != App::ExitStep::kEndSaved) {
        // The last session is not saved: no notice; the program ends, or
        // stays open on the screen underneath, as the user answered.
        Unload();
        if (step == App::ExitStep::kEndUnsaved) app_.EndProgram();
        return;
    }
    cmdCancel->setEnabled(false);
    cmdExit->setEnabled(false);
    Restyle(Label1, {.font = ScreenFont::Sh(0.0008f, kArial, true)});
    Label1->SetText(std::string("This design has been saved as ") + kLastSessionFileName);
    Label1->show();
    app_.waiter().WaitSeconds(3);
    Label1->hide();
    Unload();
    app_.EndProgram();
}

void frmExit::cmdCancel_Click() {
    Unload();
}

}  // namespace tavix
