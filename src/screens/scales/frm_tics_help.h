// The ticmark selection help page: five example pictures with their
// captions, shown modally over the scale design screen.
#pragma once

#include <array>

#include "platform/controls.h"
#include "platform/screen.h"

namespace tavix {

class App;

class frmTicsHelp : public Screen {
    Q_OBJECT
  public:
    explicit frmTicsHelp(App& app);

    // "Return to the Design page".
    void cmdExit_Click();

    PictureBox* Image1 = nullptr;
    Label* Label1 = nullptr;
    PictureBox* Image2 = nullptr;
    Label* Label2 = nullptr;
    PictureBox* Image3 = nullptr;
    Label* Label5 = nullptr;
    PictureBox* Image4 = nullptr;
    Label* Label3 = nullptr;
    PictureBox* Image5 = nullptr;
    Label* Label4 = nullptr;
    CommandButton* cmdExit = nullptr;
};

}  // namespace tavix
