/*
 * Builds the parts every design screen shares and provides the caption and opening steps its
 * subclasses call. The constructor makes either a FaceView or a DrawingView, never both. Drawings
 * uses whichever exists, while Texts, RenderState and OpenFace need the face. When there is a
 * command row, its afterSave is tied to CaptionFromPath before the row is made, and its buttons
 * are then copied into the RowButtonNames fields.
 */
#include "shell/design_screen.h"

#include <utility>

#include "platform/controls.h"
#include "render/geometry.h"
#include "shell/app.h"
#include "shell/drawing_view.h"
#include "shell/face_view.h"

namespace tavix {

// Example: "Text entry" with no path gives "Tavix - Text entry"; with path a.TVX it gives "Tavix -
// Text entry - a.TVX".
std::string DesignScreenCaption(const std::string& title, const std::string& designPath) {
    std::string caption = "Tavix - " + title;
    if (!designPath.empty()) caption += " - " + designPath;
    return caption;
}

DesignScreen::DesignScreen(App& app, DesignScreenSpec spec) : app_(app), title_(spec.title) {
    setObjectName(QString::fromUtf8(spec.name));
    SetBackground(spec.background);
    SetControlFont(this, spec.font);
    // The views take the screen's name and background when they are made.
    if (spec.face) {
        face_ = std::make_unique<FaceView>(*this, app_, *spec.face);
    } else {
        drawing_ = std::make_unique<DrawingView>(*this, app_);
    }
    if (spec.row) {
        // Assigned here, it replaces any afterSave in the spec, so every successful save refreshes
        // the caption.
        spec.row->afterSave = [this] { CaptionFromPath(); };
        row_ = std::make_unique<CommandRow>(*this, app_, std::move(*spec.row));
        // Runs after the row exists, since it reads the row's buttons.
        TakeRowButtons(*row_);
    }
    SetLook(spec.looks.screen);
    SetLook<Label>(spec.looks.label);
    SetLook<TextBox>(spec.looks.textBox);
    SetLook<CommandButton>(spec.looks.commandButton);
    if (spec.heading) {
        lblHeading = Add<Label>("lblHeading", QString::fromStdString(title_), {15, 900, 11900, 600},
                                {.font = ScreenFont::Sh(0.002f, kArial, true),
                                 .fore = Rgb(0, 0, 255),
                                 .align = Qt::AlignCenter});
    }
}

DesignScreen::~DesignScreen() = default;

int DesignScreen::Drawings() const {
    return face_ ? face_->Drawings() : drawing_->Drawings();
}

// Valid only when the spec had a face; otherwise face_ is null.
TextWorkingCopy& DesignScreen::Texts() {
    return face_->Texts();
}

ScreenRenderState& DesignScreen::RenderState() {
    return face_->RenderState();
}

void DesignScreen::CaptionFromPath() {
    SetCaption(DesignScreenCaption(title_, app_.app().DesignPath));
}

void DesignScreen::OpenFace() {
    CaptionFromPath();
    const Design& design = app_.design();
    // The face's copies are taken from the design now in the app.
    LoadWorkingCopy(design, face_->Texts());
    TakeStyleCopies(design, face_->RenderState());
    ViewState& view = app_.view();
    view.FaceCenterX = kDesignFaceCenterX;
    view.FaceCenterY = kDesignFaceCenterY;
    view.DegreesPerRadian = kDegreesPerRadian;
}

}  // namespace tavix
