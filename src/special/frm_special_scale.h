// The typed set-up screen (placeholder: opens and leaves like the other
// set-up screens until its fields are built).
#pragma once

#include "special/setup_screen.h"

namespace tavix {

class frmSpecialScale : public SetupScreen {
    Q_OBJECT
  public:
    explicit frmSpecialScale(App& app);

    void Form_Load() override;
    void cmdIgnore_Click();

    CommandButton* cmdIgnore = nullptr;
};

}  // namespace tavix
