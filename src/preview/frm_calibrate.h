// The printer calibration screen: prints a test square of nominal 100 mm
// side, takes the width and height the user measures on the paper, corrects
// the printer factors from them and keeps them in "Calibrate.txt".
#pragma once

#include <QLabel>

#include "platform/controls.h"
#include "platform/screen.h"

namespace tavix {

class App;

class frmCalibrate : public Screen {
    Q_OBJECT
  public:
    frmCalibrate(App& app, QWidget* over);

    void Form_Load();

    // "Print a test square".
    void cmdPrint_Click();
    // "Print a new test square": correct, save, empty the boxes, print again.
    void cmdNewSquare_Click();
    // "Exit this procedure": correct, save, close.
    void cmdReturn_Click();
    void txtActualWidth_Change() { MeasureChanged(); }
    void txtActualHeight_Change() { MeasureChanged(); }

    QLabel* lblHeading = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label7 = nullptr;
    CommandButton* cmdPrint = nullptr;
    // Where the test square goes (asked, a file or a printer).
    QLabel* lblSquareDestination = nullptr;
    QLabel* lblInstructions1 = nullptr;
    QLabel* lblInstructions2 = nullptr;
    QLabel* lblActualWidth = nullptr;
    TextBox* txtActualWidth = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* lblActualHeight = nullptr;
    TextBox* txtActualHeight = nullptr;
    QLabel* Label6 = nullptr;
    CommandButton* cmdNewSquare = nullptr;
    QLabel* lblInstructions4 = nullptr;
    QLabel* lblInstructions3 = nullptr;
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
