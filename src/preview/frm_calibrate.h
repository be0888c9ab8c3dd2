// The printer calibration screen: prints a test square of nominal 100 mm
// side, takes the width and height the user measures on the paper, corrects
// the printer factors from them and keeps them in "Calibrate.txt".
#pragma once

#include "platform/controls.h"
#include "platform/screen.h"

namespace tavix {

class App;

class frmCalibrate : public Screen {
    Q_OBJECT
  public:
    explicit frmCalibrate(App& app);

    void Form_Load() override;

    // "Print a test square".
    void cmdPrint_Click();
    // "Print a new test square": correct, save, empty the boxes, print again.
    void cmdNewSquare_Click();
    // "Exit this procedure": correct, save, close.
    void cmdReturn_Click();
    void txtActualWidth_Change() { MeasureChanged(); }
    void txtActualHeight_Change() { MeasureChanged(); }

    Label* lblHeading = nullptr;
    Label* Label1 = nullptr;
    Label* Label2 = nullptr;
    Label* Label3 = nullptr;
    Label* Label4 = nullptr;
    Label* Label7 = nullptr;
    CommandButton* cmdPrint = nullptr;
    // Where the test square goes (asked, a file or a printer).
    Label* lblSquareDestination = nullptr;
    Label* lblInstructions1 = nullptr;
    Label* lblInstructions2 = nullptr;
    Label* lblActualWidth = nullptr;
    TextBox* txtActualWidth = nullptr;
    Label* Label5 = nullptr;
    Label* lblActualHeight = nullptr;
    TextBox* txtActualHeight = nullptr;
    Label* Label6 = nullptr;
    CommandButton* cmdNewSquare = nullptr;
    Label* lblInstructions4 = nullptr;
    Label* lblInstructions3 = nullptr;
    CommandButton* cmdReturn = nullptr;

  private:
    void MeasureChanged();
    // Corrects both factors from the measure boxes.
    void CorrectFactors();
    void SaveFactors();
    // Prints the test square; true when it was printed.
    bool PrintSquare();

    App& app_;
};

}  // namespace tavix
