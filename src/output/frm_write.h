// The write screen: the outputs of the design beyond the printed face, shown
// modally over the preview screen. It writes the deflection table of every
// scale to text files, prints that table, and prints the design summary with
// a small drawing of the face. Its outputs read the design and the ticmark
// tables as the preview screen left them; it draws and computes nothing.
#pragma once

#include "platform/controls.h"
#include "platform/screen.h"

namespace tavix {

class App;

class frmWrite : public Screen {
    Q_OBJECT
  public:
    explicit frmWrite(App& app);

    // Sets the caption from the design path, once.
    void Form_Load() override;

    // Prints the design summary on the printer chosen in the print dialog.
    void cmdSendDesignSummaryToPrinter_Click();
    // Prints the deflection table on the printer chosen in the print dialog.
    void cmdSendDeflectionToPrinter_Click();
    // Writes one deflection file per scale under the name chosen in the save
    // dialog, after one question when any of them exists already.
    void cmdSendDeflectionToFile_Click();
    // Back to the preview screen.
    void cmdExit_Click();

    Label* lblHeading = nullptr;
    Label* Label1 = nullptr;
    CommandButton* cmdSendDesignSummaryToPrinter = nullptr;
    Label* Label2 = nullptr;
    CommandButton* cmdSendDeflectionToPrinter = nullptr;
    Label* Label4 = nullptr;
    CommandButton* cmdSendDeflectionToFile = nullptr;
    CommandButton* cmdExit = nullptr;

  private:
    App& app_;
};

}  // namespace tavix
