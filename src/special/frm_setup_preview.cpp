/*
 * Shows the set-up preview. A FaceView draws the plate through DrawPreview once when the screen
 * loads and again on each resize, and "Return" unloads the screen.
 */
#include "special/frm_setup_preview.h"

#include "render/profiles.h"
#include "shell/app.h"
#include "special/setup_screen.h"

namespace tavix {

namespace {

// Every redraw uses the preview-screen host, the same host the view's profile is built for.
RenderResult DrawPreview(Surface& surface, RenderContext& context) {
    return DrawSetupPreview(surface, SetupPreviewHost::kPreviewScreen, context);
}

}  // namespace

frmSetupPreview::frmSetupPreview(App& app) : app_(app) {
    setObjectName(QStringLiteral("frmSetupPreview"));
    SetCaption(QStringLiteral("Tavix - Setup preview"));
    SetBackground(kSetupBackground);
    face_ = std::make_unique<FaceView>(*this, app_,
                                       SetupPreviewProfile(SetupPreviewHost::kPreviewScreen));
    // The handler uses face_, which is created just before it is set.
    face_->SetOnResize([this] { face_->Redraw(DrawPreview); });
    cmdExit = Add<CommandButton>("cmdExit", "Return", {400, 6400, 1500, 300},
                                 {.font = ScreenFont::Sh(0.0008f, QStringLiteral("Arial"), true),
                                  .back = kSetupButtonColor});
    cmdExit->SetClickHandler([this] { cmdExit_Click(); });
}

frmSetupPreview::~frmSetupPreview() = default;

void frmSetupPreview::Form_Load() {
    // The drawing scale follows the plate (the larger side spans 6400
    // units), about the preview's own centre (6000, 4300).
    face_->Redraw(DrawPreview);
}

void frmSetupPreview::cmdExit_Click() {
    Unload();
}

}  // namespace tavix
