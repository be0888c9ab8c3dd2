// The About box: the program's name, version, the maker's and credits lines
// and the current design file.
#pragma once

#include <QLabel>

#include "platform/controls.h"
#include "platform/screen.h"

namespace tavix {

class App;

class frmAbout : public Screen {
    Q_OBJECT
  public:
    frmAbout(App& app, QWidget* over);

    // "Return to Tavix".
    void cmdExit_Click();

    QLabel* lblTitle = nullptr;
    QLabel* Picture1 = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblMaker = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblFilename = nullptr;
    CommandButton* cmdExit = nullptr;
    QLabel* lblCredits = nullptr;
    QLabel* lblDate = nullptr;

  private:
    App& app_;
};

}  // namespace tavix
