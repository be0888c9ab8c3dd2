// The program as a whole: it owns the one design with the application and
// view state, the dialogs and the pause the screens use, and moves from
// screen to screen. Screens are handed the App and reach everything through
// it; nothing is global.
//
// Showing screens. Every screen is constructed as T(App&, args...) and shown
// in one order: construct, lay out for the display, run its opening routine
// Form_Load, then show; every value is stored and drawn before the user sees
// it. Showing a screen unloads nothing: a screen that moves on shows the next
// one and then unloads itself.
//
//     app_.Show<frmPreview>();                  // a full screen
//     Unload();                                 // this one is done
//     app_.ShowModal<frmSetupPreview>(this, std::move(after));  // `after` once it closed
//     app_.ShowModal<frmAbout>(this, [] {});    // nothing to do afterwards
//
// ShowModal returns at once (nothing blocks); the "when closed" step runs
// once, after the modal screen has closed and the handler that closed it has
// returned, and only while the screen under it is still loaded and the
// program still running: never after that screen was unloaded (which
// unloads the modal first) or the program ended.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "model/design.h"
#include "platform/screen.h"
#include "render/renderer.h"
#include "shell/screen_targets.h"

class QPrinter;
class QWidget;

namespace tavix {

class Dialogs;
class Waiter;
class Surface;
class PictureCache;

struct WriteResult;

// The filter of the dialogs that open and save design files.
inline constexpr const char* kTavixFilter = "Tavix files (*.TVX)|*.TVX";

// The message shown when a design file could not be written: the writer's
// own message and, after a blank line, the line that names the file and the
// system's reason (FileFailureLine), as the printouts tell theirs.
std::string WriteFailureText(const WriteResult& result);

// Asked on the way out (exit screen, close boxes) after the last session
// could not be written: Yes ends the program without it, No keeps the
// program open so the design can be saved elsewhere.
inline constexpr const char* kEndWithoutLastSessionQuestion =
    "The last session could not be kept.\r\n\r\nEnd Tavix anyway, without it?\r\n"
    "No keeps Tavix open, so that the design can be saved elsewhere.";

class App {
  public:
    App(Dialogs& dialogs, Waiter& waiter);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    ProgramState& State() { return *state_; }
    Design& design() { return state_->design; }
    AppState& app() { return state_->app; }
    ViewState& view() { return state_->view; }

    Dialogs& dialogs() { return dialogs_; }
    Waiter& waiter() { return waiter_; }
    // The pictures that could not be loaded, for the whole run.
    PictureFailures& pictureFailures() { return pictureFailures_; }
    // The decoded pictures the screens' surfaces share.
    std::shared_ptr<PictureCache> pictures() { return pictures_; }
    // The printer the print dialog last set up; the printout and the
    // calibration test square print on it. A printer that a job which failed
    // to start left unusable is replaced here by one with the same choices,
    // so a failed print never stops the next one. Making one asks the
    // printing system, under a wait cursor (NewPrinter).
    QPrinter& printer();
    // Shows the print dialog over printer(), preset to the last choice; true
    // when the user accepted it.
    bool ChoosePrinter();
    // Whether the print dialog has been accepted in this run.
    bool PrinterChosen() const { return printerChosen_; }
    // The name of a printout's job ("face", "test square" ...) in the
    // printer's queue, with the design's file name (PrintJobName).
    std::string PrintJobName(std::string_view what) const;
    // Where the last printout on printer() went, in words (PrinterDestination):
    // "" before the first printout of the run and after one that failed,
    // which went nowhere. Each printout tells it how it ended.
    const std::string& LastPrintout() const { return lastPrintout_; }
    void PrintoutEnded(bool wentThrough);

    // ---- Screens

    // Shows a full screen (or a box that is not modal): see above.
    template <class T, class... Args>
    T* Show(Args&&... args);
    // Shows a screen modally over `over`; `whenClosed` is required (write
    // `[] {}` when nothing follows).
    template <class T, class... Args>
    T* ShowModal(Screen* over, std::function<void()> whenClosed, Args&&... args);
    // The screen directory ShowTarget asks (shell/screen_targets.h); the
    // program gives it at start.
    void SetDirectory(ScreenDirectory directory) { directory_ = directory; }
    ScreenDirectory Directory() const { return directory_; }
    // The newest open screen of that kind, or nullptr.
    template <class T>
    T* Find() const;
    // The screens open now, in the order they were shown.
    std::vector<Screen*> OpenScreens() const;

    // Shows a drawing's message. No second box opens while one is open: a
    // message raised meanwhile (a redraw while the box is up) is shown after
    // the open box closes, once however often it was raised.
    void ShowDrawingMessage(const std::string& text);

    // For tests: a surface a screen draws its face into in place of its own
    // window (nullptr keeps the window's). Asked with the face's key, the
    // screen's name ("frmPreview", "frmOpening").
    void SetSurfaceOverride(std::function<Surface*(const std::string& screen)> override);
    Surface* SurfaceOverrideFor(const std::string& screen) const;

    // What ending the program does besides closing every screen; by default
    // the application's event loop is told to quit.
    void SetQuitHandler(std::function<void()> quit);

    // Writes the last session on the way out (exit screen, close boxes) and
    // says whether the program ends. On a failure the writer's message is
    // shown, DesignPath stays what it was and the last session that was there
    // is left as it was; the user is then asked whether to end without it
    // (kEndUnsaved) or to stay (kStay), so that the design can be saved
    // elsewhere.
    enum class ExitStep {
        kEndSaved,    // the last session is written: the program ends
        kEndUnsaved,  // it could not be written; the user ends all the same
        kStay,        // it could not be written; the program stays open
    };
    ExitStep WriteLastSessionForExit();

    // Closes every screen and ends the program.
    void EndProgram();
    bool Ended() const { return ended_; }

  private:
    template <class T, class... Args>
    T* Make(Args&&... args);
    // Tracks the screen, lays it out and runs its opening routine; false
    // when the screen should not be shown after all (it unloaded itself, or
    // the program ended meanwhile).
    bool Open(Screen* screen);
    void AfterModal(QPointer<Screen> owner, bool hadOwner, std::function<void()> step);

    std::unique_ptr<ProgramState> state_;
    Dialogs& dialogs_;
    Waiter& waiter_;
    PictureFailures pictureFailures_;
    std::shared_ptr<PictureCache> pictures_;
    std::unique_ptr<QPrinter> printer_;
    bool printerChosen_ = false;
    std::string lastPrintout_;
    std::function<Surface*(const std::string&)> surfaceOverride_;
    std::function<void()> quit_;
    ScreenDirectory directory_ = nullptr;
    std::vector<QPointer<Screen>> screens_;
    // The "when closed" steps wait in the event queue on this object; they
    // go with it when the App goes.
    std::unique_ptr<QObject> steps_;
    bool ended_ = false;
    bool drawingMessageOpen_ = false;
    std::vector<std::string> pendingMessages_;
};

template <class T, class... Args>
T* App::Make(Args&&... args) {
    static_assert(std::is_base_of_v<Screen, T>, "a screen derives from Screen");
    return new T(*this, std::forward<Args>(args)...);
}

template <class T, class... Args>
T* App::Show(Args&&... args) {
    T* screen = Make<T>(std::forward<Args>(args)...);
    if (Open(screen)) screen->ShowScreen();
    return screen;
}

template <class T, class... Args>
T* App::ShowModal(Screen* over, std::function<void()> whenClosed, Args&&... args) {
    T* screen = Make<T>(std::forward<Args>(args)...);
    // Over its owner: it stays on top of it, and goes when it is unloaded.
    if (over != nullptr) screen->setParent(over, screen->windowFlags() | Qt::Dialog);
    if (!Open(screen)) return screen;
    screen->ShowModal(
        [this, owner = QPointer<Screen>(over), hadOwner = over != nullptr,
         step = std::move(whenClosed)]() mutable { AfterModal(owner, hadOwner, std::move(step)); });
    return screen;
}

template <class T>
T* App::Find() const {
    for (auto it = screens_.rbegin(); it != screens_.rend(); ++it) {
        if (it->isNull() || (*it)->IsUnloaded()) continue;
        if (auto* screen = dynamic_cast<T*>(it->data())) return screen;
    }
    return nullptr;
}

}  // namespace tavix
