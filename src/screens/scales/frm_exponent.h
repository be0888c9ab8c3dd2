// The exponent picture page: what the scale exponent does to a scale, shown
// modally over the scale design screen.
#pragma once

#include "platform/controls.h"
#include "platform/screen.h"

namespace tavix {

class App;

class frmExponent : public Screen {
    Q_OBJECT
  public:
    explicit frmExponent(App& app);

    // "Return to Scale design page".
    void cmdReturn_Click();

    PictureBox* Image1 = nullptr;
    CommandButton* cmdReturn = nullptr;
};

}  // namespace tavix
