// The special-scale menu: the six generator screens for the working scale,
// "Revert standard scale", and the way back to the scale design screen. It
// takes the place of the scale design screen and saves the design silently
// to its current file when it opens.
#pragma once

#include "platform/controls.h"
#include "platform/screen.h"
#include "special/core/setup.h"

namespace tavix {

class App;

class frmSetupMenu : public Screen {
    Q_OBJECT
  public:
    explicit frmSetupMenu(App& app);

    void Form_Load() override;

    void cmddB_Click();
    void cmdSmeter_Click();
    void cmdVSWR_Click();
    void cmdOhms_Click();
    void cmdSpecial_Click();
    void cmdLog_Click();
    void cmdRevertToStandard_Click();
    // "Return to Scale Design" (and the close box).
    void cmdExit_Click();

    Label* lblHeading = nullptr;
    PictureBox* Image2 = nullptr;  // dB
    PictureBox* Image7 = nullptr;  // S-meter
    PictureBox* Image5 = nullptr;  // VSWR
    PictureBox* Image3 = nullptr;  // ohmmeter
    PictureBox* Image1 = nullptr;  // arbitrary
    PictureBox* Image4 = nullptr;  // log
    CommandButton* cmddB = nullptr;
    CommandButton* cmdSmeter = nullptr;
    CommandButton* cmdVSWR = nullptr;
    CommandButton* cmdOhms = nullptr;
    CommandButton* cmdSpecial = nullptr;
    CommandButton* cmdLog = nullptr;
    CommandButton* cmdRevertToStandard = nullptr;
    CommandButton* cmdExit = nullptr;

  private:
    // Shows screen T for the working scale and closes the menu; a screen
    // whose rows cannot hold the scale's stored table is refused with a
    // message, and the menu stays.
    template <class T>
    void OpenSetup(SpecialScreen kind);

    App& app_;
};

}  // namespace tavix
