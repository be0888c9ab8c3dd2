// The meter face of a screen: a picture box that keeps its drawing, drawn by
// the one renderer with the screen's profile, and the messages each drawing
// raises, shown after it. Every screen that shows the face has one: a
// design screen is given it by its base (DesignScreenSpec's `face`, reached as
// Face(), design_screen.h); another screen makes its own:
//
//     face_ = std::make_unique<FaceView>(*this, app_, TicmarkSelectionProfile());  // constructor
//     TakeStyleCopies(app_.design(), face_->RenderState());  // Form_Load
//     face_->Redraw();                                       // after each change
//
// What a drawing reads: the program's design, view and application state,
// the pictures that failed, and the view's own copy of the texts and render
// state (the screen's copies of FontSize and LabelSpacing, the last points).
// UseState and UseTexts point a view elsewhere (the opening screen's example,
// the text screen's working copy).
//
// Messages: a message a drawing raises is shown when its condition arises,
// that is by the first drawing that raises it, and not again while the
// drawings after it keep raising it (no box at each keystroke); once a
// drawing no longer raises it, the next one that does shows it again. No
// second message box opens while one is open: the messages of a redraw
// meanwhile follow when the open box closes.
//
// A drawing made for a keystroke of an entry the user has not finished
// (TextBox::TypingOn) neither raises nor ends a condition: the text passes
// through states the user does not mean ("40" becomes "45" by way of an
// empty box). Its messages wait. When the entry is finished (the screen's
// EntryFinished), the messages of the last such drawing are taken by the
// rule above, and so are those of the next drawing not made for a
// keystroke. A message that only one drawing raises (a picture that could
// not be loaded, which is not tried again) is not lost while it waits: it
// is shown then as well.
//
// A drawing message is shown once even when one drawing raises it for
// several scales.
//
// Controls: the picture box stands under the screen's controls, which stand
// above the face: a face larger than its place (a free text wider than the
// plate) runs under them and never shows over them (SetUnderControls,
// qt_surface.h).
//
// Size: once the face has been drawn, a new size of the picture box draws it
// again (SetOnResize replaces that redraw). Nothing is drawn on an unloaded
// screen. Tests draw into a recording surface: App::SetSurfaceOverride is
// asked with the view's key, the screen's object name.
#pragma once

#include <QPointer>
#include <QRectF>
#include <QString>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "model/design.h"
#include "platform/screen.h"
#include "render/renderer.h"

namespace tavix {

class App;
class Surface;
class SurfaceWidget;

class FaceView {
  public:
    // A picture box named `name` at `place` of the screen's layout (the whole
    // client area by default, under the controls), cleared to the screen's
    // background colour. Give the screen its name and background first: the
    // view takes them when it is made.
    FaceView(Screen& screen, App& app, const RenderProfile& profile,
             const QRectF& place = kWholeLayout, const QString& name = QStringLiteral("picFace"));
    ~FaceView();
    FaceView(const FaceView&) = delete;
    FaceView& operator=(const FaceView&) = delete;

    // Clears the face, draws the whole design and shows the drawing's
    // messages by the rule above. Returns what the drawing gave back (the
    // captions a screen sets, for one).
    RenderResult Redraw();
    // The same with a screen's named drawing routine (profiles.h), which
    // prepares what it reads and runs the renderer with its own profile.
    using DrawingRoutine = RenderResult (*)(Surface&, RenderContext&);
    RenderResult Redraw(DrawingRoutine routine);
    // Draws over what the face shows (an overlay), without clearing.
    void DrawOver(void (*draw)(Surface&, RenderContext&));

    // Draw another state than the program's (the example face).
    void UseState(ProgramState& state, PictureFailures& failures);
    // Draw another copy of the texts than the view's own.
    void UseTexts(TextWorkingCopy& texts);
    // Replaces the redraw on a new size of the picture box.
    void SetOnResize(std::function<void()> onResize);
    // The key the surface override is asked with; the screen's name by default.
    void SetSurfaceKey(const std::string& key) { key_ = key; }

    TextWorkingCopy& Texts() { return *texts_; }
    ScreenRenderState& RenderState() { return renderState_; }
    RenderContext Context();
    Surface& surface();
    SurfaceWidget* Widget() const;
    // How many times the face was drawn whole.
    int Drawings() const { return drawings_; }

  private:
    bool CanDraw() const;
    // Takes a drawing's messages: held while the user types an entry, shown
    // by the rule above otherwise. `onlyOnce`: the drawing met a picture
    // that failed, whose message no later drawing raises.
    void TakeMessages(const std::vector<std::string>& messages, bool onlyOnce);
    void ShowMessages(const std::vector<std::string>& messages);
    // The entry the held messages waited for is finished.
    void EntryFinished();

    Screen& screen_;
    App& app_;
    RenderProfile profile_;
    // Made and owned by the view; it goes when the view goes.
    QPointer<SurfaceWidget> widget_;
    std::string key_;
    ProgramState* state_ = nullptr;  // nullptr: the program's
    PictureFailures* failures_ = nullptr;
    TextWorkingCopy ownTexts_;
    TextWorkingCopy* texts_ = &ownTexts_;
    ScreenRenderState renderState_;
    std::function<void()> onResize_;
    // The messages of the conditions that stand: shown, and raised by every
    // drawing since.
    std::set<std::string> standing_;
    // While an entry is typed: the last drawing's messages, and the messages
    // of a drawing that raised them once, not yet shown.
    bool holding_ = false;
    std::vector<std::string> held_;
    std::vector<std::string> heldOnce_;
    int drawings_ = 0;
};

}  // namespace tavix
