/*
 * Walks the user through printer calibration in numbered steps on one screen. Form_Load leaves
 * only step 1 and exit active; a printed square enables the measure boxes, and any edit to them
 * enables the new-square button while greying step 1. The new-square and exit buttons both correct
 * the app state's two calibration factors from the boxes and write them out before printing again
 * or closing. The text boxes are read only through CorrectFactors, so the factors change only when
 * one of those two buttons is clicked.
 */
#include "preview/frm_calibrate.h"

#include "platform/dialogs.h"
#include "platform/screen_palette.h"
#include "preview/core/calibration.h"
#include "preview/square_printout.h"
#include "shell/app.h"

namespace tavix {

namespace {
// Left edge, in screen units, of the "Step n" labels; kRow is the left edge of each step's button,
// instruction or measure label, so every step lines up in two columns.
constexpr float kStep = 2000;  // the step labels
constexpr float kRow = 3000;   // the rows' contents
}  // namespace

frmCalibrate::frmCalibrate(App& app) : app_(app) {
    setObjectName(QStringLiteral("frmCalibrate"));
    SetCaption(QStringLiteral("Tavix - Calibration routine"));
    SetBackground(kScreenBackground);
    SetControlFont(this, ScreenFont::Sh(0.0008f, kArial, true));
    SetLook({.font = ScreenFont::Sh(0.0008f, kArial, true)});
    SetLook<CommandButton>({.back = kToolButtonColor});
    SetLook<TextBox>({.align = Qt::AlignCenter});

    lblHeading = Add<Label>("lblHeading", "Printer calibration", {30, 1000, 11900, 600},
                            {.font = ScreenFont::Sh(0.002f, "Microsoft Sans Serif", true),
                             .fore = kBlue,
                             .align = Qt::AlignCenter});
    Label1 = Add<Label>("Label1", "Step 1", {kStep, 2500, 900, 300});
    cmdPrint = Add<CommandButton>("cmdPrint", "Print a test square", {kRow, 2500, 2000, 300});
    // It names a file, so it shows plain text (as every Label does).
    lblSquareDestination = Add<Label>("lblSquareDestination", "", {5200, 2500, 6700, 650});
    Label2 = Add<Label>("Label2", "Step 2", {kStep, 3200, 900, 300});
    lblInstructions1 = Add<Label>(
        "lblInstructions1", "Measure the width and height of the printed square, in millimeters.",
        {kRow, 3200, 8500, 300});
    Label3 = Add<Label>("Label3", "Step 3", {kStep, 3700, 900, 300});
    lblInstructions2 = Add<Label>(
        "lblInstructions2", "Enter the actual measured width and height into the boxes below:",
        {kRow, 3700, 8500, 300});
    lblActualWidth = Add<Label>("lblActualWidth", "Measured width: ", {kRow, 4000, 1800, 300});
    txtActualWidth = Add<TextBox>("txtActualWidth", "", {4800, 4000, 700, 300});
    Label5 = Add<Label>("Label5", "millimeters", {5600, 4000, 1500, 300});
    lblActualHeight = Add<Label>("lblActualHeight", "Measured height: ", {kRow, 4350, 1800, 300});
    txtActualHeight = Add<TextBox>("txtActualHeight", "", {4800, 4350, 700, 300});
    Label6 = Add<Label>("Label6", "millimeters", {5600, 4350, 1500, 300});
    Label4 = Add<Label>("Label4", "Step 4", {kStep, 5200, 900, 300});
    cmdNewSquare =
        Add<CommandButton>("cmdNewSquare", "Print a new test square", {kRow, 5200, 2000, 300});
    Label7 = Add<Label>("Label7", "Step 5", {kStep, 5800, 900, 300});
    lblInstructions4 =
        Add<Label>("lblInstructions4",
                   "Measure the width and height of the new printed square, in millimeters.",
                   {kRow, 5800, 8500, 300});
    // Starts empty; Form_Load fills it with the two-way instruction for step 5.
    lblInstructions3 = Add<Label>("lblInstructions3", "", {kRow, 6200, 6000, 800});
    cmdReturn = Add<CommandButton>("cmdReturn", "Exit this procedure", {kRow, 7000, 2000, 300});

    cmdPrint->SetClickHandler([this] { cmdPrint_Click(); });
    cmdNewSquare->SetClickHandler([this] { cmdNewSquare_Click(); });
    cmdReturn->SetClickHandler([this] { cmdReturn_Click(); });
    txtActualWidth->SetChangeHandler([this] { txtActualWidth_Change(); });
    txtActualHeight->SetChangeHandler([this] { txtActualHeight_Change(); });
}

// Every control is reset to the step 1 state, whatever an earlier visit left enabled.
void frmCalibrate::Form_Load() {
    lblSquareDestination->SetText(SquareDestinationText(app_));
    lblInstructions3->SetText(
        "If new dimensions are not correct (100 mm), go to Step 3.\n\n"
        "If new dimensions are correct then click on 'Exit this procedure.'");
    for (QWidget* w : std::initializer_list<QWidget*>{
             lblInstructions1, lblInstructions2, lblInstructions3, lblInstructions4, lblActualWidth,
             txtActualWidth, lblActualHeight, txtActualHeight, Label5, Label6, cmdNewSquare}) {
        w->setEnabled(false);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, Label2, Label3, Label4, Label7,
                                                      cmdPrint, cmdReturn, lblHeading}) {
        w->setEnabled(true);
    }
}

bool frmCalibrate::PrintSquare() {
    // The destination label takes the printout's text whether or not anything was printed.
    const SquarePrintout printout = tavix::PrintSquare(app_);
    lblSquareDestination->SetText(printout.destination);
    // Only a printed square opens the measure boxes; a failed print leaves them in their earlier
    // state.
    if (printout.printed) {
        for (QWidget* w :
             std::initializer_list<QWidget*>{lblInstructions2, lblActualWidth, txtActualWidth,
                                             lblActualHeight, txtActualHeight, Label5, Label6}) {
            w->setEnabled(true);
        }
        return true;
    }
    return false;
}

void frmCalibrate::cmdPrint_Click() {
    PrintSquare();
    // Step 2's instruction is enabled even when the print failed.
    lblInstructions1->setEnabled(true);
}

// Runs on any change to either box. Step 1 is greyed so that the first square cannot be printed
// again once measuring has begun.
void frmCalibrate::MeasureChanged() {
    cmdNewSquare->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, cmdPrint, Label2, lblInstructions1}) {
        w->setEnabled(false);
    }
}

void frmCalibrate::CorrectFactors() {
    // The factors are corrected in place, and this same object is what SaveFactors writes out.
    PrinterCalibration& calibration = app_.State().calibration;
    // Width corrects the X factor and height the Y factor, each from its own box's text as it
    // stands.
    CorrectCalibrationFactor(calibration.CalibrationFactorX, txtActualWidth->Text());
    CorrectCalibrationFactor(calibration.CalibrationFactorY, txtActualHeight->Text());
}

void frmCalibrate::SaveFactors() {
    const CalibrationWriteResult result = WriteCalibrate(app_.State().calibration);
    // A failed write only shows its message; the corrected factors stay in memory and the screen
    // goes on.
    if (!result.ok) app_.dialogs().Message(result.message);
}

void frmCalibrate::cmdNewSquare_Click() {
    // Correction must come before the boxes are emptied, since it reads them, and saving comes
    // before printing so that the new square follows the corrected factors.
    CorrectFactors();
    SaveFactors();
    txtActualWidth->SetText("");
    txtActualHeight->SetText("");
    PrintSquare();
    // Steps 4 and 5's instructions are enabled whether or not the new square printed.
    lblInstructions3->setEnabled(true);
    lblInstructions4->setEnabled(true);
}

void frmCalibrate::cmdReturn_Click() {
    // Exit corrects from whatever the boxes hold at that moment, which is empty text right after a
    // new square was printed.
    CorrectFactors();
    SaveFactors();
    Unload();
}

}  // namespace tavix
