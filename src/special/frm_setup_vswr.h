// The VSWR set-up screen: a scale of standing-wave ratios from 1 to 10 in
// steps of 0.2, 0.5 or 1.0 and a last ticmark at full deflection. Choosing a
// step generates the working scale's table into the design and draws the
// tabulated scales on the screen itself; editing the exponent clears the
// step choice until a step is chosen again.
#pragma once

#include <optional>
#include <string>

#include "platform/controls.h"
#include "special/core/vswr.h"
#include "special/generator_setup_screen.h"

namespace tavix {

class frmSetupVSWR : public GeneratorSetupScreen {
    Q_OBJECT
  public:
    explicit frmSetupVSWR(App& app);
    ~frmSetupVSWR() override;

    // The step last chosen (none before the first choice).
    std::optional<VswrStep> StepSize() const;

    OptionButton* Option1 = nullptr;  // 0.2
    OptionButton* Option2 = nullptr;  // 0.5
    OptionButton* Option3 = nullptr;  // 1.0

  private:
    void Generate(int choice, const std::string& exponent) override;

    VswrFields fields_;
};

}  // namespace tavix
