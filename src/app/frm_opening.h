// The opening screen: the first window. It prepares the program-wide state
// (program information, start-up values, printer calibration) and offers the
// ways in: restart at the last session, retrieve an old design, the design
// wizard, or leave. Its picture is an example face drawn by the program's own
// renderer from a design shipped with the program.
#pragma once

#include <memory>

#include "model/design.h"
#include "platform/controls.h"
#include "platform/screen.h"
#include "render/renderer.h"
#include "shell/face_view.h"

namespace tavix {

class App;
class SurfaceWidget;

class frmOpening : public Screen {
    Q_OBJECT
  public:
    explicit frmOpening(App& app);
    ~frmOpening() override;

    // The start-up sequence.
    void Form_Load() override;

    // "Restart at last session".
    void cmdLastSession_Click();
    // "Retrieve an old design".
    void cmdOld_Click();
    // "Use the Design Wizard": a new design from the new-design values.
    void cmdWizard_Click();
    // "Exit / Quit": ends the program; nothing is saved.
    void cmdExit_Click();

    Label* lblHeading1 = nullptr;
    Label* lblHeading2 = nullptr;
    Label* lblVersion = nullptr;
    Label* lblMaker = nullptr;
    Label* lblCredits = nullptr;
    SurfaceWidget* imgOpening = nullptr;
    CommandButton* cmdLastSession = nullptr;
    CommandButton* cmdOld = nullptr;
    CommandButton* cmdWizard = nullptr;
    CommandButton* cmdExit = nullptr;

    // The example face's design, as last drawn.
    const Design& ExampleDesign() const { return example_->design; }

  private:
    void DrawExample();
    void GoToPreview();

    App& app_;
    // The example face has a state of its own: the user's design is not touched.
    std::unique_ptr<ProgramState> example_;
    PictureFailures exampleFailures_;
    std::unique_ptr<FaceView> face_;
};

}  // namespace tavix
