// A picture box of a screen that keeps its drawing, for the screens that draw
// something other than the meter face (the face has FaceView): a surface at
// a place of the screen's layout (the whole client area by default, under
// the controls), cleared to the screen's background colour, and the routine
// that draws it whole.
//
//     view_ = std::make_unique<DrawingView>(*this, app_);           // constructor
//     view_->SetDrawing([this](Surface& s) { DrawGraph(s); });      // what it shows
//     view_->Redraw();                                              // after each change
//
// Once drawn, a new size of the picture box draws it again with the same
// routine. Nothing is drawn on an unloaded screen. Tests draw into a
// recording surface: App::SetSurfaceOverride is asked with the view's key,
// the screen's object name.
#pragma once

#include <QPointer>
#include <QRectF>
#include <QString>

#include <functional>
#include <string>

#include "platform/screen.h"

namespace tavix {

class App;
class Surface;
class SurfaceWidget;

class DrawingView {
  public:
    // Give the screen its name and background first: the view takes them
    // when it is made.
    DrawingView(Screen& screen, App& app, const QRectF& place = kWholeLayout,
                const QString& name = QStringLiteral("picDrawing"));
    ~DrawingView();
    DrawingView(const DrawingView&) = delete;
    DrawingView& operator=(const DrawingView&) = delete;

    // The routine that draws the picture whole (it clears the surface
    // first, as the drawings do).
    void SetDrawing(std::function<void(Surface&)> drawing);
    // Draws the picture with that routine.
    void Redraw();
    // Draws with another routine, once; a new size draws the picture with
    // the view's own routine again.
    void Draw(const std::function<void(Surface&)>& drawing);

    Surface& surface();
    SurfaceWidget* Widget() const;
    // How many times the picture was drawn.
    int Drawings() const { return drawings_; }

  private:
    bool CanDraw() const;

    Screen& screen_;
    App& app_;
    // Made and owned by the view; it goes when the view goes.
    QPointer<SurfaceWidget> widget_;
    std::string key_;
    std::function<void(Surface&)> drawing_;
    int drawings_ = 0;
};

}  // namespace tavix
