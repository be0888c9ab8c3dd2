// The design wizard's second screen: eleven values of scale 1 and the face
// style, each a value label with an up/down spinner beside it, and the plate
// with scale 1 drawn live as the values change. "Accept and preview" hands
// the finished design to the preview screen.
//
// The rows and their rules are the wizard's core (wizard_adjustments.h):
// each spinner writes its step into its value label (its buddy), then the
// rule reads the label into the design, holds it to its limits (the label
// rewritten) and says whether the face is drawn again.
#pragma once

#include <array>
#include <memory>

#include "platform/controls.h"
#include "platform/screen.h"
#include "shell/face_view.h"
#include "wizard/core/wizard_adjustments.h"

namespace tavix {

class App;
class SurfaceWidget;

class frmWizardPart2 : public Screen {
    Q_OBJECT
  public:
    explicit frmWizardPart2(App& app);
    ~frmWizardPart2() override;

    // Prepares the design for the live drawing, shows the values and draws.
    void Form_Load() override;

    // A step of row r's spinner (r = 0 to 10, top to bottom).
    void UpDown_Change(int row);
    // "Accept and preview".
    void cmdAccept_Click();

    // The rows, top to bottom (title height, ceiling, offset, label spacing,
    // font size, major and minor tic length, major and minor tic width,
    // major tics every, labels every), named as the core's table.
    UpDown* Spinner(int row) const { return spinners_.at(row); }
    Label* ValueLabel(int row) const { return values_.at(row); }
    Label* CaptionLabel(int row) const { return captions_.at(row); }

    Label* lblHeading = nullptr;
    Label* lblContinue = nullptr;
    CommandButton* cmdAccept = nullptr;
    SurfaceWidget* picFace = nullptr;

    // How many times the face was drawn since the screen opened.
    int Drawings() const { return face_->Drawings(); }

  private:
    void DrawPlateAndFirstScale();

    App& app_;
    std::unique_ptr<FaceView> face_;
    std::array<Label*, kWizardAdjustments> captions_{};
    std::array<Label*, kWizardAdjustments> values_{};
    std::array<UpDown*, kWizardAdjustments> spinners_{};
};

}  // namespace tavix
