// The ohmmeter set-up screen (placeholder: opens and leaves like the other
// set-up screens until its fields are built).
#pragma once

#include "special/setup_screen.h"

namespace tavix {

class frmSetupOhmmeter : public SetupScreen {
    Q_OBJECT
  public:
    explicit frmSetupOhmmeter(App& app);

    void Form_Load() override;
    void cmdIgnore_Click();

    CommandButton* cmdIgnore = nullptr;
};

}  // namespace tavix
