// The VSWR set-up screen: a scale of standing-wave ratios from 1 to 10 in
// steps of 0.2, 0.5 or 1.0 and a last ticmark at full deflection. Choosing a
// step generates the working scale's table into the design and draws the
// tabulated scales on the screen itself; editing the exponent clears the
// step choice until a step is chosen again.
#pragma once

#include <memory>
#include <optional>

#include "platform/controls.h"
#include "shell/face_view.h"
#include "special/core/vswr.h"
#include "special/setup_screen.h"

namespace tavix {

class frmSetupVSWR : public SetupScreen {
    Q_OBJECT
  public:
    explicit frmSetupVSWR(App& app);
    ~frmSetupVSWR() override;

    void Form_Load() override;

    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void txtLinearityExponent_Change();
    void cmdAccept_Click();
    void cmdIgnore_Click();

    // The step last chosen (none before the first choice).
    std::optional<VswrStep> StepSize() const { return step_; }

    Label* Label2 = nullptr;
    Label* lblWorking = nullptr;
    Frame* fraScaletype = nullptr;
    OptionButton* Option1 = nullptr;  // 0.2
    OptionButton* Option2 = nullptr;  // 0.5
    OptionButton* Option3 = nullptr;  // 1.0
    Label* lblLinearityExponent = nullptr;
    TextBox* txtLinearityExponent = nullptr;
    CommandButton* cmdAccept = nullptr;
    CommandButton* cmdIgnore = nullptr;

  private:
    // A step chosen: the table into the design, then the drawing.
    void ChooseStep(VswrStep step);

    std::unique_ptr<FaceView> face_;
    std::optional<VswrStep> step_;
    VswrFields fields_;
};

}  // namespace tavix
