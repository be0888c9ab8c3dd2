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
// hidden step boxes that hold "0" at rest. The four boxes are limited
// entries (platform/limited_entry.h): the start and the stop held in
// 0..100, the ceiling between the bearing and the plate's top and the
// thickness in 1..50, these two never written back.
#pragma once

#include <string>

#include "model/design_file.h"
#include "platform/controls.h"
#include "platform/limited_entry.h"
#include "shell/design_screen.h"

namespace tavix {

class App;

class frmSetupMirror : public DesignScreen {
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

    // The heading lblHeading (DesignScreen); no command row.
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

  private:
    void OptionRule(const std::string& flag);

    UndoPoint undo_;
    LimitedEntry ceiling_;
    LimitedEntry thickness_;
    LimitedEntry start_;
    LimitedEntry stop_;
};

}  // namespace tavix
