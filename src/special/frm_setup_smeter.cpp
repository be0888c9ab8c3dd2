#include "special/frm_setup_smeter.h"

#include "render/profiles.h"
#include "shell/app.h"

namespace tavix {

namespace {

RenderResult DrawOnGeneratorScreen(Surface& surface, RenderContext& context) {
    return DrawSetupPreview(surface, SetupPreviewHost::kGeneratorScreen, context);
}

}  // namespace

frmSetupSmeter::frmSetupSmeter(App& app)
    : SetupScreen(app, QStringLiteral("frmSetupSmeter"), QStringLiteral("Tavix - Setup S-meter")) {
    // The face lies under the controls, centred at (6000, 4300).
    face_ = std::make_unique<FaceView>(*this, app_,
                                       SetupPreviewProfile(SetupPreviewHost::kGeneratorScreen));

    Label2 = AddHeading("Label2", "S-meter setup", {400, 300, 2500, 450});
    lblWorking = AddWorkingLabel({400, 800, 3000, 300});

    // Inside the frame: steps 0.03 to 0.12 of the screen's height down, 0.1
    // of its width wide, 0.025 of its height high.
    fraScaletype = Add<Frame>("fraScaletype", "Scale type", {400, 3500, 1500, 1600});
    const char* const captions[] = {"S 0-9", "S 0-9, +40", "S 0-9, +50", "S 0-9, +60"};
    OptionButton** options[] = {&Option1, &Option2, &Option3, &Option4};
    for (int k = 0; k < 4; ++k) {
        *options[k] =
            Add<OptionButton>(fraScaletype, QStringLiteral("Option%1").arg(k + 1), captions[k],
                              {90, 270.0f * static_cast<float>(k + 1), 1200, 225});
    }

    lblLinearityExponent =
        Add<Label>("lblLinearityExponent", "Linearity exponent:", {400, 5600, 2000, 300});
    txtLinearityExponent =
        Add<TextBox>("txtLinearityExponent", QString::fromStdString(fields_.exponent.text),
                     {400, 5850, 900, 300});
    cmdAccept =
        Add<CommandButton>("cmdAccept", "Accept; return to Scale Design", {400, 6900, 2500, 300});
    cmdIgnore =
        Add<CommandButton>("cmdIgnore", "Ignore; return to Scale Design", {400, 7450, 2500, 300});

    Option1->SetClickHandler([this] { Option1_Click(); });
    Option2->SetClickHandler([this] { Option2_Click(); });
    Option3->SetClickHandler([this] { Option3_Click(); });
    Option4->SetClickHandler([this] { Option4_Click(); });
    txtLinearityExponent->SetChangeHandler([this] { txtLinearityExponent_Change(); });
    cmdAccept->SetClickHandler([this] { cmdAccept_Click(); });
    cmdIgnore->SetClickHandler([this] { cmdIgnore_Click(); });
}

frmSetupSmeter::~frmSetupSmeter() = default;

void frmSetupSmeter::Form_Load() {
    // Nothing is generated or drawn until a type is chosen; the exponent box
    // opens on "1" whatever the scale holds.
    TakeBackup();
    app_.app().GeneratorScale = static_cast<std::int16_t>(WorkingScale());
}

void frmSetupSmeter::ChooseType(SmeterType type) {
    type_ = static_cast<int>(type);
    fields_.exponent.text = txtLinearityExponent->Text();
    GenerateSmeterTable(app_.design(), WorkingScale(), type, fields_);
    face_->Redraw(DrawOnGeneratorScreen);
    ShowSetupPreview();
}

void frmSetupSmeter::Option1_Click() {
    ChooseType(SmeterType::kS0to9);
}

void frmSetupSmeter::Option2_Click() {
    ChooseType(SmeterType::kPlus40);
}

void frmSetupSmeter::Option3_Click() {
    ChooseType(SmeterType::kPlus50);
}

void frmSetupSmeter::Option4_Click() {
    ChooseType(SmeterType::kPlus60);
}

void frmSetupSmeter::txtLinearityExponent_Change() {
    // A new exponent applies from the next type chosen: clearing an option
    // runs nothing, so the table stays as last generated.
    if (Quiet()) return;
    for (OptionButton* option : {Option1, Option2, Option3, Option4}) option->SetValue(false);
}

void frmSetupSmeter::cmdAccept_Click() {
    // The table is the one of the last type chosen.
    MarkAndReturn();
}

void frmSetupSmeter::cmdIgnore_Click() {
    IgnoreAndReturn();
}

}  // namespace tavix
