// The set-up preview: the working scale's tabulated table as the generator
// left it in the design, drawn on the plate, shown modally over a set-up
// screen until "Return".
#pragma once

#include <memory>

#include "platform/controls.h"
#include "platform/screen.h"
#include "shell/face_view.h"

namespace tavix {

class App;

class frmSetupPreview : public Screen {
    Q_OBJECT
  public:
    explicit frmSetupPreview(App& app);
    ~frmSetupPreview() override;

    void Form_Load() override;
    // "Return": back to the set-up screen.
    void cmdExit_Click();

    CommandButton* cmdExit = nullptr;

  private:
    App& app_;
    std::unique_ptr<FaceView> face_;
};

}  // namespace tavix
