#include "wizard/frm_wizard_part2.h"

#include <QString>

#include <string>

#include "platform/qt_surface.h"
#include "platform/screen_palette.h"
#include "render/profiles.h"
#include "shell/app.h"
#include "shell/screen_targets.h"

namespace tavix {

namespace {

QString Q(std::string_view text) {
    return ToQString(std::string(text));
}

}  // namespace

frmWizardPart2::frmWizardPart2(App& app) : app_(app) {
    setObjectName(QStringLiteral("frmWizardPart2"));
    SetBackground(kScreenBackground);
    SetCaption(std::string("Tavix - Design Wizard Part 2"));

    // The face is drawn right of the spinner column, in a picture box of the
    // window's own proportions, so that no plate reaches under the controls.
    face_ =
        std::make_unique<FaceView>(*this, app_, WizardProfile(), QRectF(3700, 1400, 8300, 6225));
    face_->SetOnResize([this] { DrawPlateAndFirstScale(); });
    picFace = face_->Widget();

    SetLook({.font = ScreenFont::Sh(0.0008f, kArial, true)});
    lblHeading = Add<Label>(
        "lblHeading", "Design Wizard - Part 2", {15, 200, 11900, 600},
        {.font = ScreenFont::Sh(0.002f, kArial, true), .fore = kBlue, .align = Qt::AlignCenter});

    const Look right{.align = Qt::AlignRight | Qt::AlignVCenter};
    for (int r = 0; r < kWizardAdjustments; ++r) {
        const WizardAdjustment& row = WizardAdjustments()[r];
        const float top = 2300.0f + 400.0f * static_cast<float>(r);
        captions_[r] = Add<Label>(Q(row.captionLabel), Q(row.caption), {1, top, 2600, 300}, right);
        captions_[r]->setWordWrap(false);
        // Wide enough for a value entered on the first screen (" 30.25"):
        // it reaches to the spinner.
        values_[r] = Add<Label>(Q(row.valueLabel), "", {2600, top, 580, 300}, right);
        values_[r]->setWordWrap(false);
        UpDown* spinner =
            Add<UpDown>(Q(row.spinner), "", {3200, top, 400, 300}, {.tip = Q(row.tooltip)});
        spinner->SetRange(row.spinnerMin, row.spinnerMax);
        spinner->SetIncrement(1);
        spinner->SetBuddy(values_[r]);
        // The spinner's own change does the work; its buddy has no handler.
        spinner->SetChangeHandler([this, r] { UpDown_Change(r); });
        spinners_[r] = spinner;
    }

    lblContinue = Add<Label>("lblContinue",
                             "You now have a basic design and can modify and adjust it and add on "
                             "to it using all of Tavix's tools.",
                             {60, 7800, 11700, 300}, {.align = Qt::AlignCenter});
    cmdAccept = Add<CommandButton>("cmdAccept", "Accept and preview", {700, 8100, 3000, 300},
                                   {.back = kToolButtonColor});
    cmdAccept->SetClickHandler([this] { cmdAccept_Click(); });

    // No other window is open while the wizard runs: its close box ends the
    // program, without writing the last session.
    SetUserCloseHandler([this] {
        app_.EndProgram();
        return true;
    });
}

frmWizardPart2::~frmWizardPart2() = default;

void frmWizardPart2::Form_Load() {
    const WizardAdjustmentOpening opening =
        OpenWizardAdjustments(app_.design(), app_.view(), app_.app());
    for (int r = 0; r < kWizardAdjustments; ++r) values_[r]->SetText(opening.labels[r]);
    // The labels are drawn in the surface's foreground colour: scale 1's.
    face_->surface().SetForeColor(opening.foreColor);
    DrawPlateAndFirstScale();
}

void frmWizardPart2::DrawPlateAndFirstScale() {
    face_->Redraw(tavix::DrawPlateAndFirstScale);
}

void frmWizardPart2::UpDown_Change(int row) {
    const WizardAdjustmentResult result =
        AdjustWizardValue(app_.design(), row, values_.at(row)->Text());
    if (result.labelRewritten) values_[row]->SetText(result.labelText);
    if (result.redraw) DrawPlateAndFirstScale();
}

void frmWizardPart2::cmdAccept_Click() {
    ShowTarget(app_, ScreenTarget::kPreview);
    Unload();
}

}  // namespace tavix
