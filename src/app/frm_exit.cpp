#include "app/frm_exit.h"

#include "app/app.h"
#include "platform/wait.h"

namespace tavix {

frmExit::frmExit(App& app, QWidget* over) : Screen(over), app_(app) {
    setObjectName(QStringLiteral("frmExit"));
    // A fixed single border without minimise or maximise box; the close box
    // closes it as Cancel does.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Tavix - Exit ?"));
    UseFixedSize(8910, 4065);
    SetBackground(Rgb(232, 255, 255));
    SetControlFont(this, ScreenFont::Points(9.75f, QStringLiteral("Arial"), true));

    Label2 = MakeLabel(this, QStringLiteral("Label2"), QStringLiteral("Exit?"), Qt::AlignCenter);
    Place(Label2, 100, 120, 8800, 735);
    SetControlFont(Label2, ScreenFont::Sh(0.0012f, QStringLiteral("Arial"), true));
    SetControlColors(Label2, Rgb(255, 0, 0));

    cmdCancel =
        new CommandButton(this, QStringLiteral("cmdCancel"), QStringLiteral("Cancel and continue"));
    Place(cmdCancel, 2400, 1400, 4000, 500);
    SetControlFont(cmdCancel, ScreenFont::Sh(0.0008f, QStringLiteral("Arial"), true));
    cmdCancel->SetClickHandler([this] { cmdCancel_Click(); });

    cmdExit =
        new CommandButton(this, QStringLiteral("cmdExit"), QStringLiteral("End / Quit / Exit now"));
    Place(cmdExit, 2400, 2200, 4000, 500);
    SetControlFont(cmdExit, ScreenFont::Sh(0.0008f, QStringLiteral("Arial"), true));
    cmdExit->SetClickHandler([this] { cmdExit_Click(); });

    Label1 = MakeLabel(this, QStringLiteral("Label1"), QString(), Qt::AlignCenter);
    Place(Label1, 120, 900, 8655, 400);
    SetControlColors(Label1, Rgb(0, 0, 192));
    Label1->hide();

    cmdCancel->setFocus();
}

void frmExit::cmdExit_Click() {
    if (!app_.WriteLastSessionForExit()) {
        // The last session is not saved: no notice, and the program stays
        // open on the screen underneath.
        Unload();
        return;
    }
    cmdCancel->setEnabled(false);
    cmdExit->setEnabled(false);
    SetControlFont(Label1, ScreenFont::Sh(0.0008f, QStringLiteral("Arial"), true));
    Label1->setText(QStringLiteral("This design has been saved as LastSessiom"));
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
