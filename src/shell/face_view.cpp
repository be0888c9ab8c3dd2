#include "shell/face_view.h"

#include <QObject>

#include <algorithm>
#include <utility>

#include "platform/controls.h"
#include "platform/qt_surface.h"
#include "shell/app.h"

namespace tavix {

FaceView::FaceView(Screen& screen, App& app, const RenderProfile& profile, const QRectF& place,
                   const QString& name)
    : screen_(screen), app_(app), profile_(profile), key_(screen.objectName().toStdString()) {
    widget_ = new SurfaceWidget(&screen, app.pictures());
    widget_->setObjectName(name);
    widget_->Surface().SetBackground(screen.Background());
    screen.Place(widget_, place);
    // Under the controls: a face larger than its place runs under them.
    widget_->lower();
    widget_->SetUnderControls(true);
    QObject::connect(&screen, &Screen::EntryFinished, widget_, [this] { EntryFinished(); });
    QObject::connect(widget_, &SurfaceWidget::Resized, widget_, [this] {
        if (drawings_ == 0 || !CanDraw()) return;
        if (onResize_) {
            onResize_();
        } else {
            Redraw();
        }
    });
}

FaceView::~FaceView() {
    delete widget_.data();
}

SurfaceWidget* FaceView::Widget() const {
    return widget_.data();
}

void FaceView::UseState(ProgramState& state, PictureFailures& failures) {
    state_ = &state;
    failures_ = &failures;
}

void FaceView::UseTexts(TextWorkingCopy& texts) {
    texts_ = &texts;
}

void FaceView::SetOnResize(std::function<void()> onResize) {
    onResize_ = std::move(onResize);
}

RenderContext FaceView::Context() {
    ProgramState& state = state_ != nullptr ? *state_ : app_.State();
    PictureFailures& failures = failures_ != nullptr ? *failures_ : app_.pictureFailures();
    return RenderContext{state.design, state.view, state.app, *texts_, renderState_, failures};
}

Surface& FaceView::surface() {
    Surface* override = app_.SurfaceOverrideFor(key_);
    return override != nullptr ? *override : widget_->Surface();
}

bool FaceView::CanDraw() const {
    return !screen_.IsUnloaded();
}

RenderResult FaceView::Redraw() {
    return Redraw(nullptr);
}

RenderResult FaceView::Redraw(DrawingRoutine routine) {
    if (!CanDraw()) return {};
    // A screen not shown yet has its final size already: draw at it, not at
    // the size the picture box was made with.
    widget_->FitImage();
    RenderContext context = Context();
    const std::size_t failedBefore = context.pictureFailures.paths.size();
    RenderResult result =
        routine != nullptr ? routine(surface(), context) : DrawDesign(surface(), profile_, context);
    ++drawings_;
    widget_->update();
    TakeMessages(result.messages, context.pictureFailures.paths.size() > failedBefore);
    return result;
}

void FaceView::DrawOver(void (*draw)(Surface&, RenderContext&)) {
    if (!CanDraw()) return;
    RenderContext context = Context();
    draw(surface(), context);
    widget_->update();
}

void FaceView::TakeMessages(const std::vector<std::string>& messages, bool onlyOnce) {
    if (!TextBox::TypingOn(&screen_)) {
        ShowMessages(messages);
        return;
    }
    const auto has = [](const std::vector<std::string>& list, const std::string& message) {
        return std::find(list.begin(), list.end(), message) != list.end();
    };
    if (onlyOnce) {
        for (const std::string& message : messages) {
            if (!has(held_, message) && !has(heldOnce_, message) && !standing_.contains(message)) {
                heldOnce_.push_back(message);
            }
        }
    }
    held_ = messages;
    holding_ = true;
}

void FaceView::EntryFinished() {
    if (!holding_ || !CanDraw()) return;
    const std::vector<std::string> last = held_;
    ShowMessages(last);
}

void FaceView::ShowMessages(const std::vector<std::string>& messages) {
    holding_ = false;
    held_.clear();
    // What a drawing raised once while an entry was typed comes first.
    for (const std::string& message : std::exchange(heldOnce_, {})) {
        if (std::find(messages.begin(), messages.end(), message) == messages.end()) {
            app_.ShowDrawingMessage(message);
        }
    }
    // A condition this drawing no longer raises has ended: the next drawing
    // that raises it shows its message again.
    std::erase_if(standing_, [&](const std::string& standing) {
        return std::find(messages.begin(), messages.end(), standing) == messages.end();
    });
    for (const std::string& message : messages) {
        // Marked before it is shown, so that a redraw while its box is open
        // does not raise it a second time.
        if (!standing_.insert(message).second) continue;
        app_.ShowDrawingMessage(message);
    }
}

}  // namespace tavix
