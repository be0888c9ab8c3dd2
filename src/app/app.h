// The program as a whole: it owns the one design with the application and
// view state, the dialogs and the pause the screens use, and moves from
// screen to screen. Screens are handed the App and reach everything through
// it; nothing is global.
#pragma once

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/design.h"
#include "render/renderer.h"

class QPrinter;
class QWidget;

namespace tavix {

class Dialogs;
class Waiter;
class Screen;
class Surface;
class PictureCache;
class frmOpening;
class frmPreview;
class frmExit;
class frmAbout;
class frmBlank;
class frmCalibrate;

struct WriteResult;

// The filter of the dialogs that open and save design files.
inline constexpr const char* kTavixFilter = "Tavix files (*.TVX)|*.TVX";

// The message shown when a design file could not be written: the writer's
// own message, then the system's reason on a line of its own.
std::string WriteFailureText(const WriteResult& result);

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
    // so a failed print never stops the next one.
    QPrinter& printer();
    // Shows the print dialog over printer(), preset to the last choice; true
    // when the user accepted it.
    bool ChoosePrinter();
    // Whether the print dialog has been accepted in this run.
    bool PrinterChosen() const { return printerChosen_; }

    // For tests: a surface a screen draws its face into in place of its own
    // window (nullptr keeps the window's). Asked with the screen's name
    // ("frmPreview", "frmOpening").
    void SetSurfaceOverride(std::function<Surface*(const std::string& screen)> override);
    Surface* SurfaceOverrideFor(const std::string& screen) const;

    // What ending the program does besides closing every screen; by default
    // the application's event loop is told to quit.
    void SetQuitHandler(std::function<void()> quit);

    // The screens. Each Show makes a new screen and runs its opening routine.
    frmOpening* ShowOpening();
    frmPreview* ShowPreview();
    frmBlank* ShowBlank();
    frmExit* ShowExit(QWidget* over);
    frmAbout* ShowAbout(QWidget* over);
    frmCalibrate* ShowCalibrate(QWidget* over);

    // Writes the last session on the way out (exit screen, close boxes). On a
    // failure the writer's message is shown, DesignPath stays what it was and
    // false comes back: the caller keeps the program open so the user can
    // save the design elsewhere.
    bool WriteLastSessionForExit();

    // Closes every screen and ends the program.
    void EndProgram();
    bool Ended() const { return ended_; }

    // The open screen of that name ("frmPreview"), or nullptr.
    Screen* Find(const QString& name) const;
    // The screens open now, in the order they were shown.
    std::vector<Screen*> OpenScreens() const;

  private:
    void Track(Screen* screen);
    // Makes a full screen, shows it maximised and runs its opening routine.
    template <class FullScreen>
    FullScreen* ShowFullScreen();
    // Makes a box over another screen and shows it modally.
    template <class ModalScreen>
    ModalScreen* ShowModalScreen(QWidget* over, bool maximized);

    std::unique_ptr<ProgramState> state_;
    Dialogs& dialogs_;
    Waiter& waiter_;
    PictureFailures pictureFailures_;
    std::shared_ptr<PictureCache> pictures_;
    std::unique_ptr<QPrinter> printer_;
    bool printerChosen_ = false;
    std::function<Surface*(const std::string&)> surfaceOverride_;
    std::function<void()> quit_;
    std::vector<QPointer<Screen>> screens_;
    bool ended_ = false;
};

}  // namespace tavix
