// The plate style picture page: a face in the standard style and one in the
// quadrant style, with what the two style options do, shown modally over the
// plate design screen.
#pragma once

#include "platform/controls.h"
#include "platform/screen.h"

namespace tavix {

class App;

class frmStyleHelp : public Screen {
    Q_OBJECT
  public:
    explicit frmStyleHelp(App& app);

    // "Return to the Design page".
    void cmdExit_Click();

    PictureBox* Image1 = nullptr;
    PictureBox* Image2 = nullptr;
    Label* Label1 = nullptr;
    Label* Label2 = nullptr;
    Label* Label3 = nullptr;
    CommandButton* cmdExit = nullptr;
};

}  // namespace tavix
