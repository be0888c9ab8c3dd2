// The exit screen: confirms leaving, saves the last session and ends the
// program, or returns to the screen that showed it.
#pragma once

#include "platform/controls.h"
#include "platform/screen.h"

namespace tavix {

class App;

class frmExit : public Screen {
    Q_OBJECT
  public:
    explicit frmExit(App& app);

    // "End / Quit / Exit now".
    void cmdExit_Click();
    // "Cancel and continue".
    void cmdCancel_Click();

    Label* Label1 = nullptr;  // the saved notice
    Label* Label2 = nullptr;  // "Exit?"
    CommandButton* cmdCancel = nullptr;
    CommandButton* cmdExit = nullptr;

  private:
    App& app_;
};

}  // namespace tavix
