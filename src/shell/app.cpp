#include "shell/app.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPrinter>

#include <algorithm>
#include <utility>

#include "model/design_file.h"
#include "model/file_failure.h"
#include "platform/dialogs.h"
#include "platform/picture_cache.h"
#include "platform/qt_printer_page.h"
#include "platform/screen.h"

namespace tavix {

App::App(Dialogs& dialogs, Waiter& waiter)
    : state_(std::make_unique<ProgramState>()),
      dialogs_(dialogs),
      waiter_(waiter),
      pictures_(std::make_shared<PictureCache>()),
      quit_([] {
          if (QCoreApplication::instance() != nullptr) QCoreApplication::quit();
      }),
      steps_(std::make_unique<QObject>()) {
    // The program ends through its own ways out (exit screen, close boxes,
    // "Exit / Quit"), not when its last window closes: screens replace one
    // another, and for a moment there may be none in view.
    QGuiApplication::setQuitOnLastWindowClosed(false);
}

App::~App() {
    // Screens still open belong to the run that ends here: unloaded first, so
    // that none of their handlers runs while they go.
    ended_ = true;
    for (auto it = screens_.rbegin(); it != screens_.rend(); ++it) {
        if (!it->isNull()) (*it)->Unload();
    }
    for (const QPointer<Screen>& screen : screens_) {
        if (!screen.isNull()) delete screen.data();
    }
}

QPrinter& App::printer() {
    if (!printer_) {
        printer_ = NewPrinter();
    } else if (PrinterLeftActive(*printer_)) {
        printer_ = PrinterWithSettingsOf(*printer_);
    }
    return *printer_;
}

bool App::ChoosePrinter() {
    if (!dialogs_.ChoosePrinter(printer())) return false;
    printerChosen_ = true;
    return true;
}

std::string App::PrintJobName(std::string_view what) const {
    return tavix::PrintJobName(state_->app.ProgramName, what, state_->app.DesignPath);
}

void App::PrintoutEnded(bool wentThrough) {
    lastPrintout_ = wentThrough ? PrinterDestination(printer()) : std::string();
}

void App::SetSurfaceOverride(std::function<Surface*(const std::string&)> override) {
    surfaceOverride_ = std::move(override);
}

Surface* App::SurfaceOverrideFor(const std::string& screen) const {
    return surfaceOverride_ ? surfaceOverride_(screen) : nullptr;
}

void App::SetQuitHandler(std::function<void()> quit) {
    quit_ = std::move(quit);
}

bool App::Open(Screen* screen) {
    std::erase_if(screens_,
                  [](const QPointer<Screen>& s) { return s.isNull() || s->IsUnloaded(); });
    screens_.emplace_back(screen);
    screen->LayOutForDisplay();
    screen->Form_Load();
    return !ended_ && !screen->IsUnloaded();
}

void App::AfterModal(QPointer<Screen> owner, bool hadOwner, std::function<void()> step) {
    if (!step) return;
    // After the handler that closed the modal screen has returned, as code
    // written after a blocking modal show would run.
    QMetaObject::invokeMethod(
        steps_.get(),
        [this, owner, hadOwner, step = std::move(step)] {
            if (ended_) return;
            if (hadOwner && (owner.isNull() || owner->IsUnloaded())) return;
            step();
        },
        Qt::QueuedConnection);
}

void App::ShowDrawingMessage(const std::string& text) {
    if (drawingMessageOpen_) {
        if (std::find(pendingMessages_.begin(), pendingMessages_.end(), text) ==
            pendingMessages_.end()) {
            pendingMessages_.push_back(text);
        }
        return;
    }
    drawingMessageOpen_ = true;
    dialogs_.Message(text);
    // What came up while the box was open, one box at a time.
    while (!pendingMessages_.empty()) {
        const std::string next = pendingMessages_.front();
        pendingMessages_.erase(pendingMessages_.begin());
        dialogs_.Message(next);
    }
    drawingMessageOpen_ = false;
}

App::ExitStep App::WriteLastSessionForExit() {
    const std::string before = state_->app.DesignPath;
    const WriteResult result = WriteLastSession(state_->design, state_->app);
    if (result.ok) return ExitStep::kEndSaved;
    state_->app.DesignPath = before;
    dialogs_.Message(WriteFailureText(result));
    // Keeping the design open when it could not be kept is right, but the
    // user decides: a disk that stays full must not keep the program from
    // ending.
    return dialogs_.Ask(kEndWithoutLastSessionQuestion) ? ExitStep::kEndUnsaved : ExitStep::kStay;
}

std::string WriteFailureText(const WriteResult& result) {
    std::string text = result.message.empty() ? kWriteFailureMessage : result.message;
    if (!result.path.empty()) {
        text += "\r\n\r\n" + FileFailureLine(result.path, result.reason);
    } else if (!result.reason.empty()) {
        text += "\r\n\r\n" + result.reason;
    }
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

std::vector<Screen*> App::OpenScreens() const {
    std::vector<Screen*> open;
    for (const QPointer<Screen>& screen : screens_) {
        if (!screen.isNull() && !screen->IsUnloaded()) open.push_back(screen.data());
    }
    return open;
}

}  // namespace tavix
