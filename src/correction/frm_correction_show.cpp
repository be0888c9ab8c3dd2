/*
 * Shows the correction table in a DrawingView. Form_Load builds table_ once from the design's
 * correction and asks the view to draw it, and every later paint prints that same table_ again. A
 * segment without a slope is reported once, after the redraw request.
 */
#include "correction/frm_correction_show.h"

#include "correction/core/correction_rules.h"
#include "platform/dialogs.h"
#include "platform/screen_palette.h"
#include "shell/app.h"

namespace tavix {

frmCorrectionShow::frmCorrectionShow(App& app) : app_(app) {
    setObjectName(QStringLiteral("frmCorrectionShow"));
    SetCaption(CorrectionTableCaption(app_.app().DesignPath));
    SetBackground(kScreenBackground);
    SetControlFont(this, ScreenFont::Sh(0.0008f, kArial, true));
    view_ = std::make_unique<DrawingView>(*this, app_, kWholeLayout, QStringLiteral("picTable"));
    // The drawing reads table_, which stays default-built, with empty texts, until Form_Load fills
    // it.
    view_->SetDrawing([this](Surface& surface) { DrawCorrectionTable(surface, table_); });

    SetLook({.font = ScreenFont::Sh(0.0008f, kArial, true)});
    Label5 = Add<Label>(
        "Label5", "Movement correction table", {30, 100, 11970, 600},
        {.font = ScreenFont::Sh(0.002f, kArial, true), .fore = kBlue, .align = Qt::AlignCenter});
    cmdExit =
        Add<CommandButton>("cmdExit", "Close", {1800, 5700, 1000, 330}, {.back = kToolButtonColor});
    cmdExit->SetClickHandler([this] { cmdExit_Click(); });
}

frmCorrectionShow::~frmCorrectionShow() = default;

void frmCorrectionShow::Form_Load() {
    SetCaption(CorrectionTableCaption(app_.app().DesignPath));
    // BuildCorrectionTable takes the design's correction by reference and recomputes the slopes
    // there.
    table_ = BuildCorrectionTable(app_.design().correction);
    view_->Redraw();
    if (!table_.message.empty()) app_.dialogs().Message(table_.message);
}

void frmCorrectionShow::cmdExit_Click() {
    Unload();
}

}  // namespace tavix
