// The S-meter set-up screen: S-units 0 to 9, or a row per decibel with
// S-units every 6 dB and +40, +50 or +60 dB over S9. Choosing a type
// generates the working scale's table into the design, draws the tabulated
// scales on the screen itself and opens the set-up preview; editing the
// exponent clears the type choice until a type is chosen again.
#pragma once

#include <memory>

#include "platform/controls.h"
#include "shell/face_view.h"
#include "special/core/smeter.h"
#include "special/setup_screen.h"

namespace tavix {

class frmSetupSmeter : public SetupScreen {
    Q_OBJECT
  public:
    explicit frmSetupSmeter(App& app);
    ~frmSetupSmeter() override;

    void Form_Load() override;

    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void Option4_Click();
    void txtLinearityExponent_Change();
    void cmdAccept_Click();
    void cmdIgnore_Click();

    // The type last chosen (SmeterType), 1 to 4; 0 before the first choice.
    int ChosenType() const { return type_; }

    Label* Label2 = nullptr;
    Label* lblWorking = nullptr;
    Frame* fraScaletype = nullptr;
    OptionButton* Option1 = nullptr;  // S 0-9
    OptionButton* Option2 = nullptr;  // S 0-9, +40
    OptionButton* Option3 = nullptr;  // S 0-9, +50
    OptionButton* Option4 = nullptr;  // S 0-9, +60
    Label* lblLinearityExponent = nullptr;
    TextBox* txtLinearityExponent = nullptr;
    CommandButton* cmdAccept = nullptr;
    CommandButton* cmdIgnore = nullptr;

  private:
    // A type chosen: the table into the design, the drawing, the preview.
    void ChooseType(SmeterType type);

    std::unique_ptr<FaceView> face_;
    int type_ = 0;
    SmeterFields fields_;
};

}  // namespace tavix
