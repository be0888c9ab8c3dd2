#include "special/generator_setup_screen.h"

#include <cstddef>

#include "render/profiles.h"
#include "shell/app.h"

namespace tavix {

namespace {

RenderResult DrawOnGeneratorScreen(Surface& surface, RenderContext& context) {
    return DrawSetupPreview(surface, SetupPreviewHost::kGeneratorScreen, context);
}

}  // namespace

GeneratorSetupScreen::GeneratorSetupScreen(App& app, const GeneratorScreenPlan& plan)
    : SetupScreen(app, plan.name, plan.caption), previewAfterChoice_(plan.previewAfterChoice) {
    // The face lies under the controls, centred at (6000, 4300).
    face_ = std::make_unique<FaceView>(*this, app_,
                                       SetupPreviewProfile(SetupPreviewHost::kGeneratorScreen));
    face_->SetOnResize([this] { face_->Redraw(DrawOnGeneratorScreen); });

    Label2 = AddHeading("Label2", plan.heading, {400, 300, plan.headingWidth, 450});
    lblWorking = AddWorkingLabel({400, 800, 3000, 300});

    // Inside the frame: steps 0.03, 0.06 ... of the screen's height down,
    // 0.1 of its width wide, 0.025 of its height high; the frame 300 higher
    // for each choice.
    const auto count = static_cast<float>(plan.choices.size());
    fraScaletype =
        Add<Frame>("fraScaletype", plan.choiceFrame, {400, 3500, 1500, 400 + 300 * count});
    for (std::size_t k = 1; k <= plan.choices.size(); ++k) {
        choices_.push_back(Add<OptionButton>(fraScaletype, QStringLiteral("Option%1").arg(k),
                                             plan.choices[k - 1],
                                             {90, 270.0f * static_cast<float>(k), 1200, 225}));
    }

    lblLinearityExponent =
        Add<Label>("lblLinearityExponent", "Linearity exponent:", {400, 5600, 2000, 300});
    txtLinearityExponent = Add<TextBox>(
        "txtLinearityExponent", QString::fromStdString(plan.exponentText), {400, 5850, 900, 300});
    cmdAccept =
        Add<CommandButton>("cmdAccept", "Accept; return to Scale Design", {400, 6900, 2500, 300});
    cmdIgnore = Add<CommandButton>("cmdIgnore", plan.ignoreCaption, {400, 7450, 2500, 300});

    for (std::size_t k = 1; k <= choices_.size(); ++k) {
        choices_[k - 1]->SetClickHandler([this, k] { Choose(static_cast<int>(k)); });
    }
    txtLinearityExponent->SetChangeHandler([this] { txtLinearityExponent_Change(); });
    cmdAccept->SetClickHandler([this] { cmdAccept_Click(); });
    cmdIgnore->SetClickHandler([this] { cmdIgnore_Click(); });
}

GeneratorSetupScreen::~GeneratorSetupScreen() = default;

OptionButton* GeneratorSetupScreen::Choice(int k) const {
    return choices_.at(static_cast<std::size_t>(k - 1));
}

void GeneratorSetupScreen::Form_Load() {
    // Nothing is generated or drawn until a choice is made; the exponent box
    // opens on its own text whatever the scale holds.
    TakeBackup();
}

void GeneratorSetupScreen::Choose(int choice) {
    chosen_ = choice;
    Generate(choice, txtLinearityExponent->Text());
    face_->Redraw(DrawOnGeneratorScreen);
    if (previewAfterChoice_) ShowSetupPreview();
}

void GeneratorSetupScreen::txtLinearityExponent_Change() {
    // A new exponent applies from the next choice: clearing an option runs
    // nothing, so the table stays as last generated.
    if (Quiet()) return;
    for (OptionButton* option : choices_) option->SetValue(false);
}

void GeneratorSetupScreen::cmdAccept_Click() {
    // The table is the one of the last choice.
    MarkAndReturn();
}

void GeneratorSetupScreen::cmdIgnore_Click() {
    IgnoreAndReturn();
}

}  // namespace tavix
