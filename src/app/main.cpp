// The program: the application object, the real dialogs and pause, and the
// opening screen. The program ends when a screen says so (exit screen, close
// boxes, "Exit / Quit"), not when the last window closes (see App).
#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <memory>

#include "app/first_paint_probe.h"
#include "app/frm_opening.h"
#include "app/meter_icon.h"
#include "app/screen_directory.h"
#include "model/safe_file.h"
#include "platform/dialogs.h"
#include "platform/graphical_session.h"
#include "platform/memory_policy.h"
#include "platform/wait.h"
#include "shell/app.h"

int main(int argc, char** argv) {
    // A write past a file-size limit fails and is reported, as a full disk
    // is, rather than ending the program with the user's work.
    tavix::FailWritesPastTheFileSizeLimit();
    // Without a display the toolkit would abort; say plainly what is needed.
    if (const auto missing = tavix::MissingGraphicalSession()) {
        std::fprintf(stderr, "%s\n", missing->c_str());
        return 1;
    }
    tavix::KeepFreedScreenMemory();
    auto failureExit = std::make_unique<tavix::StartupFailureExit>();
    QApplication application(argc, argv);
    failureExit.reset();
    QApplication::setApplicationName(QStringLiteral("Tavix"));
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128}) icon.addPixmap(tavix::MeterIcon(size));
    QApplication::setWindowIcon(icon);
    // Only for the start-up benchmark, which sets its variable.
    tavix::FirstPaintProbe::InstallIfAsked();

    tavix::QtDialogs dialogs;
    tavix::ClockWaiter waiter;
    tavix::App app(dialogs, waiter);
    tavix::UseScreenDirectory(app);
    app.Show<tavix::frmOpening>();
    return QApplication::exec();
}
