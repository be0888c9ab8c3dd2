/*
 * Holds the program's shared pieces (state, dialogs, waiter, picture cache, printer, quit handler)
 * and opens its screens. Each Show method creates a screen, records it with Track and then shows
 * it. Full screens are shown maximized and then get Form_Load; modal screens open over a parent
 * widget. Screens are kept as QPointers, so one deleted elsewhere reads as null, and Find,
 * OpenScreens and EndProgram skip null or unloaded entries. EndProgram unloads the newest screens
 * first and then calls the quit handler, which by default quits the Qt application when one
 * exists.
 */
#include "app/app.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPrinter>

#include <algorithm>
#include <utility>

#include "app/frm_about.h"
#include "app/frm_blank.h"
#include "app/frm_exit.h"
#include "app/frm_opening.h"
#include "model/design_file.h"
#include "platform/dialogs.h"
#include "platform/picture_cache.h"
#include "platform/qt_printer_page.h"
#include "platform/screen.h"
#include "preview/frm_calibrate.h"
#include "preview/frm_preview.h"

namespace tavix {

App::App(Dialogs& dialogs, Waiter& waiter)
    : state_(std::make_unique<ProgramState>()),
      dialogs_(dialogs),
      waiter_(waiter),
      pictures_(std::make_shared<PictureCache>()),
      quit_([] {
          if (QCoreApplication::instance() != nullptr) QCoreApplication::quit();
      }) {
    // The program ends through its own ways out (exit screen, close boxes,
    // "Exit / Quit"), not when its last window closes: screens replace one
    // another, and for a moment there may be none in view.
    QGuiApplication::setQuitOnLastWindowClosed(false);
}

App::~App() {
    // Screens still open belong to the run that ends here.
    for (const QPointer<Screen>& screen : screens_) {
        if (!screen.isNull()) delete screen.data();
    }
}

// The printer is made on first use at high resolution. When PrinterLeftActive reports the existing
// one, it is replaced by what PrinterWithSettingsOf builds from it.
QPrinter& App::printer() {
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    } else if (PrinterLeftActive(*printer_)) {
        printer_ = PrinterWithSettingsOf(*printer_);
    }
    return *printer_;
}

bool App::ChoosePrinter() {
    // printerChosen_ is set only when the dialog reports a choice; after a cancel it keeps its
    // earlier value.
    if (!dialogs_.ChoosePrinter(printer())) return false;
    printerChosen_ = true;
    return true;
}

void App::SetSurfaceOverride(std::function<Surface*(const std::string&)> override) {
    surfaceOverride_ = std::move(override);
}

Surface* App::SurfaceOverrideFor(const std::string& screen) const {
    // With no override set, the screen gets null.
    return surfaceOverride_ ? surfaceOverride_(screen) : nullptr;
}

void App::SetQuitHandler(std::function<void()> quit) {
    quit_ = std::move(quit);
}

void App::Track(Screen* screen) {
    // Dropping null or unloaded entries before each append keeps the list from growing with every
    // opening.
    std::erase_if(screens_,
                  [](const QPointer<Screen>& s) { return s.isNull() || s->IsUnloaded(); });
    screens_.emplace_back(screen);
}

template <class FullScreen>
FullScreen* App::ShowFullScreen() {
    auto* screen = new FullScreen(*this);
    Track(screen);
    // Full screens are shown before Form_Load runs; the calibration screen below keeps the same
    // order.
    screen->ShowMaximized();
    screen->Form_Load();
    return screen;
}

frmOpening* App::ShowOpening() {
    return ShowFullScreen<frmOpening>();
}

frmPreview* App::ShowPreview() {
    return ShowFullScreen<frmPreview>();
}

frmBlank* App::ShowBlank() {
    auto* screen = new frmBlank;
    Track(screen);
    screen->ShowMaximized();
    return screen;
}

template <class ModalScreen>
ModalScreen* App::ShowModalScreen(QWidget* over, bool maximized) {
    auto* screen = new ModalScreen(*this, over);
    Track(screen);
    screen->ShowModal({}, maximized);
    return screen;
}

frmExit* App::ShowExit(QWidget* over) {
    return ShowModalScreen<frmExit>(over, false);
}

frmAbout* App::ShowAbout(QWidget* over) {
    return ShowModalScreen<frmAbout>(over, false);
}

frmCalibrate* App::ShowCalibrate(QWidget* over) {
    frmCalibrate* screen = ShowModalScreen<frmCalibrate>(over, true);
    screen->Form_Load();
    return screen;
}

bool App::WriteLastSessionForExit() {
    const std::string before = state_->app.DesignPath;
    const WriteResult result = WriteLastSession(state_->design, state_->app);
    // On failure DesignPath goes back to its value from before the write, and the message is
    // shown. False tells the caller the exit did not go ahead.
    if (result.ok) return true;
    state_->app.DesignPath = before;
    dialogs_.Message(WriteFailureText(result));
    return false;
}

std::string WriteFailureText(const WriteResult& result) {
    // For example, an empty message with reason "disk full" gives kWriteFailureMessage, a blank
    // line, then "disk full".
    std::string text = result.message.empty() ? kWriteFailureMessage : result.message;
    if (!result.reason.empty()) text += "\n\n" + result.reason;
    return text;
}

void App::EndProgram() {
    ended_ = true;
    // Newest first, so that modal boxes close before the screens under them.
    for (auto it = screens_.rbegin(); it != screens_.rend(); ++it) {
        if (!it->isNull()) (*it)->Unload();
    }
    if (quit_) quit_();
}

Screen* App::Find(const QString& name) const {
    // The search runs newest first, so when two open screens share a name, the later one is
    // returned.
    for (auto it = screens_.rbegin(); it != screens_.rend(); ++it) {
        if (!it->isNull() && !(*it)->IsUnloaded() && (*it)->objectName() == name) return it->data();
    }
    return nullptr;
}

std::vector<Screen*> App::OpenScreens() const {
    std::vector<Screen*> open;
    for (const QPointer<Screen>& screen : screens_) {
        if (!screen.isNull() && !screen->IsUnloaded()) open.push_back(screen.data());
    }
    return open;
}

}  // namespace tavix
