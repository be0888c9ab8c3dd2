// The About box: the program's name, version, the maker's and credits lines
// and the current design file (its whole path, on more lines where it is
// long).
#pragma once

#include "platform/controls.h"
#include "platform/screen.h"

namespace tavix {

class App;

class frmAbout : public Screen {
    Q_OBJECT
  public:
    explicit frmAbout(App& app);

    void Form_Load() override;

    // "Return to Tavix".
    void cmdExit_Click();

    Label* lblTitle = nullptr;
    Label* Picture1 = nullptr;
    Label* lblVersion = nullptr;
    Label* lblMaker = nullptr;
    Label* Label1 = nullptr;
    Label* lblFilename = nullptr;
    CommandButton* cmdExit = nullptr;
    Label* lblCredits = nullptr;
    Label* lblDate = nullptr;

  private:
    // The design file's path in its label, whole: on more lines where it is
    // long, the box growing where they need more room than the label has.
    void ShowFileName(const QString& path);

    App& app_;
};

}  // namespace tavix
