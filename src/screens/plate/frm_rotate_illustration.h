// The label rotation picture page: the sample face with horizontal labels and
// with labels turned about the bearing, each with its explanation, shown
// modally over the plate design screen.
#pragma once

#include "platform/controls.h"
#include "platform/screen.h"

namespace tavix {

class App;

class frmRotateIllustration : public Screen {
    Q_OBJECT
  public:
    explicit frmRotateIllustration(App& app);

    // "Return to the Design page".
    void Command1_Click();

    PictureBox* Image1 = nullptr;
    PictureBox* Image2 = nullptr;
    Label* Label1 = nullptr;
    Label* Label2 = nullptr;
    CommandButton* Command1 = nullptr;
};

}  // namespace tavix
