/*
 * Keeps one SurfaceWidget placed under a screen's controls and redraws it with a stored routine.
 * Draw checks that the screen is loaded and the widget still exists. It then fits the image, draws
 * onto surface(), counts the drawing and asks for a repaint. surface() returns the app's override
 * for the screen's object name when one exists.
 */
#include "shell/drawing_view.h"

#include <QObject>

#include <utility>

#include "platform/qt_surface.h"
#include "shell/app.h"

namespace tavix {

DrawingView::DrawingView(Screen& screen, App& app, const QRectF& place, const QString& name)
    : screen_(screen), app_(app), key_(screen.objectName().toStdString()) {
    widget_ = new SurfaceWidget(&screen, app.pictures());
    widget_->setObjectName(name);
    widget_->Surface().SetBackground(screen.Background());
    screen.Place(widget_, place);
    // Lowered so the screen's controls stay above the picture.
    widget_->lower();
    QObject::connect(widget_, &SurfaceWidget::Resized, widget_, [this] {
        // Before the first drawing, a resize draws nothing.
        if (drawings_ > 0) Redraw();
    });
}

DrawingView::~DrawingView() {
    // widget_ is a QPointer: if the widget is already gone it is null, and deleting null does
    // nothing.
    delete widget_.data();
}

void DrawingView::SetDrawing(std::function<void(Surface&)> drawing) {
    drawing_ = std::move(drawing);
}

SurfaceWidget* DrawingView::Widget() const {
    return widget_.data();
}

Surface& DrawingView::surface() {
    Surface* override = app_.SurfaceOverrideFor(key_);
    return override != nullptr ? *override : widget_->Surface();
}

bool DrawingView::CanDraw() const {
    return !screen_.IsUnloaded() && !widget_.isNull();
}

void DrawingView::Redraw() {
    if (drawing_) Draw(drawing_);
}

void DrawingView::Draw(const std::function<void(Surface&)>& drawing) {
    if (!CanDraw() || !drawing) return;
    // A screen not shown yet has its final size already: draw at it, not at
    // the size the picture box was made with.
    widget_->FitImage();
    drawing(surface());
    ++drawings_;
    widget_->update();
}

}  // namespace tavix
