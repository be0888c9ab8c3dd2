// The S-meter set-up screen: S-units 0 to 9, or a row per decibel with
// S-units every 6 dB and +40, +50 or +60 dB over S9. Choosing a type
// generates the working scale's table into the design, draws the tabulated
// scales on the screen itself and opens the set-up preview; editing the
// exponent clears the type choice until a type is chosen again.
#pragma once

#include <string>

#include "platform/controls.h"
#include "special/core/smeter.h"
#include "special/generator_setup_screen.h"

namespace tavix {

class frmSetupSmeter : public GeneratorSetupScreen {
    Q_OBJECT
  public:
    explicit frmSetupSmeter(App& app);
    ~frmSetupSmeter() override;

    void Form_Load() override;

    // The type last chosen (SmeterType), 1 to 4; 0 before the first choice.
    int ChosenType() const { return Chosen(); }

    OptionButton* Option1 = nullptr;  // S 0-9
    OptionButton* Option2 = nullptr;  // S 0-9, +40
    OptionButton* Option3 = nullptr;  // S 0-9, +50
    OptionButton* Option4 = nullptr;  // S 0-9, +60

  private:
    void Generate(int choice, const std::string& exponent) override;

    SmeterFields fields_;
};

}  // namespace tavix
