#include "special/frm_setup_vswr.h"

#include "render/profiles.h"
#include "shell/app.h"

namespace tavix {

namespace {

RenderResult DrawOnGeneratorScreen(Surface& surface, RenderContext& context) {
    return DrawSetupPreview(surface, SetupPreviewHost::kGeneratorScreen, context);
}

}  // namespace

frmSetupVSWR::frmSetupVSWR(App& app)
    : SetupScreen(app, QStringLiteral("frmSetupVSWR"), QStringLiteral("Tavix - Setup VSWR")) {
    // The face lies under the controls, centred at (6000, 4300).
    face_ = std::make_unique<FaceView>(*this, app_,
                                       SetupPreviewProfile(SetupPreviewHost::kGeneratorScreen));

    Label2 = AddHeading("Label2", "VSWR entry", {400, 300, 2000, 450});
    lblWorking = AddWorkingLabel({400, 800, 3000, 300});

    // Inside the frame: steps 0.03, 0.06 and 0.09 of the screen's height
    // down, 0.1 of its width wide, 0.025 of its height high.
    fraScaletype = Add<Frame>("fraScaletype", "Scale stepsize", {400, 3500, 1500, 1300});
    Option1 = Add<OptionButton>(fraScaletype, "Option1", "0.2", {90, 270, 1200, 225});
    Option2 = Add<OptionButton>(fraScaletype, "Option2", "0.5", {90, 540, 1200, 225});
    Option3 = Add<OptionButton>(fraScaletype, "Option3", "1.0", {90, 810, 1200, 225});

    lblLinearityExponent =
        Add<Label>("lblLinearityExponent", "Linearity exponent:", {400, 5600, 2000, 300});
    txtLinearityExponent =
        Add<TextBox>("txtLinearityExponent", QString::fromStdString(fields_.exponent.text),
                     {400, 5850, 900, 300});
    cmdAccept =
        Add<CommandButton>("cmdAccept", "Accept; return to Scale Design", {400, 6900, 2500, 300});
    cmdIgnore =
        Add<CommandButton>("cmdIgnore", "Ignore;  return to Scale Design", {400, 7450, 2500, 300});

    Option1->SetClickHandler([this] { Option1_Click(); });
    Option2->SetClickHandler([this] { Option2_Click(); });
    Option3->SetClickHandler([this] { Option3_Click(); });
    txtLinearityExponent->SetChangeHandler([this] { txtLinearityExponent_Change(); });
    cmdAccept->SetClickHandler([this] { cmdAccept_Click(); });
    cmdIgnore->SetClickHandler([this] { cmdIgnore_Click(); });
}

frmSetupVSWR::~frmSetupVSWR() = default;

void frmSetupVSWR::Form_Load() {
    // Nothing is generated or drawn until a step is chosen; the exponent box
    // opens on "1" whatever the scale holds.
    TakeBackup();
}

void frmSetupVSWR::ChooseStep(VswrStep step) {
    step_ = step;
    fields_.exponent.text = txtLinearityExponent->Text();
    GenerateVswrTable(app_.design(), WorkingScale(), step, fields_);
    face_->Redraw(DrawOnGeneratorScreen);
}

void frmSetupVSWR::Option1_Click() {
    ChooseStep(VswrStep::k02);
}

void frmSetupVSWR::Option2_Click() {
    ChooseStep(VswrStep::k05);
}

void frmSetupVSWR::Option3_Click() {
    ChooseStep(VswrStep::k10);
}

void frmSetupVSWR::txtLinearityExponent_Change() {
    // A new exponent applies from the next step chosen: clearing an option
    // runs nothing, so the table stays as last generated.
    if (Quiet()) return;
    for (OptionButton* option : {Option1, Option2, Option3}) option->SetValue(false);
}

void frmSetupVSWR::cmdAccept_Click() {
    // The table is the one of the last step chosen.
    MarkAndReturn();
}

void frmSetupVSWR::cmdIgnore_Click() {
    IgnoreAndReturn();
}

}  // namespace tavix
