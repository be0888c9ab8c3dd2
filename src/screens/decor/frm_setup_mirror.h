// The mirror set-up screen, modal over the plate and scale screens: whether
// the face has a mirror band, where it starts and stops in percent of the
// pointer deflection, the height of its middle line above the plate bottom
// and its thickness. Every entry goes into the design at once and the face
// is redrawn.
//
// The design as it was when the screen opened is kept in memory (and written
// to "Backup.DAT" as well): Ignore puts it back exactly. Accept keeps the
// entries and sets the mirror's colour and flag from the option chosen; the
// close box keeps the entries without setting the colour.
//
// The ceiling and the thickness are stepped by 1 and 10 percent through
// hidden step boxes that hold "0" at rest. A start or stop beyond 0..100 is
// written back into its box at once when the program or a spinner wrote it,
// and when the entry is finished when the user typed it.
#pragma once

#include <memory>

#include "model/design_file.h"
#include "platform/controls.h"
#include "platform/screen.h"
#include "shell/face_view.h"

namespace tavix {

class App;

class frmSetupMirror : public Screen {
    Q_OBJECT
  public:
    explicit frmSetupMirror(App& app);
    ~frmSetupMirror() override;

    // The opening routine.
    void Form_Load() override;
    void DrawDesign();

    void optMirrorYes_Click();
    void optMirrorNo_Click();
    void txtMirrorCeiling_Change();
    void txtMirrorThickness_Change();
    void txtMirrorStart_Change();
    void txtMirrorStop_Change();
    void txtMirrorCeilingUpDown_Change();
    void txtMirrorThicknessUpDown_Change();
    void cmdAccept_Click();
    void cmdIgnoreAndReturn_Click();

    Label* lblHeading = nullptr;
    Frame* fraMirror = nullptr;
    OptionButton* optMirrorYes = nullptr;
    OptionButton* optMirrorNo = nullptr;
    Label* lblMirrorCeiling = nullptr;
    TextBox* txtMirrorCeiling = nullptr;
    UpDown* UpDown1 = nullptr;
    TextBox* txtMirrorCeilingUpDown = nullptr;  // hidden step box
    Label* lblMirrorStart = nullptr;
    TextBox* txtMirrorStart = nullptr;
    UpDown* UpDown2 = nullptr;
    Label* lblMirrorStop = nullptr;
    TextBox* txtMirrorStop = nullptr;
    UpDown* UpDown3 = nullptr;
    Label* lblMirrorThickness = nullptr;
    TextBox* txtMirrorThickness = nullptr;
    UpDown* UpDown4 = nullptr;
    TextBox* txtMirrorThicknessUpDown = nullptr;  // hidden step box
    CommandButton* cmdAccept = nullptr;
    CommandButton* cmdIgnoreAndReturn = nullptr;
    Label* lblExplanation = nullptr;

    int Drawings() const { return face_->Drawings(); }

  private:
    void OptionRule(const std::string& flag);
    // A start or stop: held in 0..100, the limit written back.
    void PercentRule(TextBox* box, float& value);
    void PercentFinished(TextBox* box);

    App& app_;
    std::unique_ptr<FaceView> face_;
    UndoPoint undo_;
};

}  // namespace tavix
