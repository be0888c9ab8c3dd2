#include "preview/frm_calibrate.h"

#include "app/app.h"
#include "platform/dialogs.h"
#include "preview/calibration.h"
#include "preview/square_printout.h"

namespace tavix {

namespace {
const QString kArial = QStringLiteral("Arial");
constexpr float kStepLeft = 2000;
constexpr float kRowLeft = 3000;
}  // namespace

frmCalibrate::frmCalibrate(App& app, QWidget* over) : Screen(over), app_(app) {
    setObjectName(QStringLiteral("frmCalibrate"));
    setWindowTitle(QStringLiteral("Tavix - Calibration routine"));
    SetBackground(Rgb(244, 255, 255));
    SetControlFont(this, ScreenFont::Sh(0.0008f, kArial, true));

    lblHeading = MakeLabel(this, QStringLiteral("lblHeading"),
                           QStringLiteral("Printer calibration"), Qt::AlignCenter);
    Place(lblHeading, 30, 1000, 11900, 600);
    SetControlFont(lblHeading,
                   ScreenFont::Sh(0.002f, QStringLiteral("Microsoft Sans Serif"), true));
    SetControlColors(lblHeading, Rgb(0, 0, 255));

    auto label = [this](QLabel*& target, const char* name, const char* caption, float left,
                        float top, float width, float height) {
        target = MakeLabel(this, QString::fromLatin1(name), QString::fromLatin1(caption));
        Place(target, left, top, width, height);
        SetControlFont(target, ScreenFont::Sh(0.0008f, kArial, true));
    };
    auto button = [this](CommandButton*& target, const char* name, const char* caption, float top) {
        target = new CommandButton(this, QString::fromLatin1(name), QString::fromLatin1(caption));
        target->SetBackColor(Rgb(128, 255, 255));
        Place(target, kRowLeft, top, 2000, 300);
        SetControlFont(target, ScreenFont::Sh(0.0008f, kArial, true));
    };
    auto box = [this](TextBox*& target, const char* name, float top) {
        target = new TextBox(this, QString::fromLatin1(name));
        target->setAlignment(Qt::AlignCenter);
        Place(target, 4800, top, 700, 300);
        SetControlFont(target, ScreenFont::Sh(0.0008f, kArial, true));
    };

    label(Label1, "Label1", "Step 1", kStepLeft, 2500, 900, 300);
    button(cmdPrint, "cmdPrint", "Print a test square", 2500);
    label(lblSquareDestination, "lblSquareDestination", "", 5200, 2500, 6700, 650);
    lblSquareDestination->setTextFormat(Qt::PlainText);  // it shows a file name
    label(Label2, "Label2", "Step 2", kStepLeft, 3200, 900, 300);
    label(lblInstructions1, "lblInstructions1",
          "Measure the width and height of the printed square, in millimeters.", kRowLeft, 3200,
          8500, 300);
    label(Label3, "Label3", "Step 3", kStepLeft, 3700, 900, 300);
    label(lblInstructions2, "lblInstructions2",
          "Enter the actual measured width and height into the boxes below:", kRowLeft, 3700, 8500,
          300);
    label(lblActualWidth, "lblActualWidth", "Measured width: ", kRowLeft, 4000, 1800, 300);
    box(txtActualWidth, "txtActualWidth", 4000);
    label(Label5, "Label5", "millimeters", 5600, 4000, 1500, 300);
    label(lblActualHeight, "lblActualHeight", "Measured height: ", kRowLeft, 4350, 1800, 300);
    box(txtActualHeight, "txtActualHeight", 4350);
    label(Label6, "Label6", "millimeters", 5600, 4350, 1500, 300);
    label(Label4, "Label4", "Step 4", kStepLeft, 5200, 900, 300);
    button(cmdNewSquare, "cmdNewSquare", "Print a new test square", 5200);
    label(Label7, "Label7", "Step 5", kStepLeft, 5800, 900, 300);
    label(lblInstructions4, "lblInstructions4",
          "Measure the width and height of the new printed square, in millimeters.", kRowLeft, 5800,
          8500, 300);
    label(lblInstructions3, "lblInstructions3", "", kRowLeft, 6200, 6000, 800);
    button(cmdReturn, "cmdReturn", "Exit this procedure", 7000);

    cmdPrint->SetClickHandler([this] { cmdPrint_Click(); });
    cmdNewSquare->SetClickHandler([this] { cmdNewSquare_Click(); });
    cmdReturn->SetClickHandler([this] { cmdReturn_Click(); });
    txtActualWidth->SetChangeHandler([this] { txtActualWidth_Change(); });
    txtActualHeight->SetChangeHandler([this] { txtActualHeight_Change(); });
}

void frmCalibrate::Form_Load() {
    lblSquareDestination->setText(ToQString(SquareDestinationText(app_)));
    lblInstructions3->setText(
        QStringLiteral("If new dimensions are not correct (100 mm), go to Step 3.\n\n"
                       "If new dimensions are correct then click on 'Exit this procedure.'"));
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
    const SquarePrintout printout = tavix::PrintSquare(app_);
    lblSquareDestination->setText(ToQString(printout.destination));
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
    lblInstructions1->setEnabled(true);
}

void frmCalibrate::MeasureChanged() {
    cmdNewSquare->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, cmdPrint, Label2, lblInstructions1}) {
        w->setEnabled(false);
    }
}

void frmCalibrate::CorrectFactors() {
    PrinterCalibration& calibration = app_.State().calibration;
    CorrectCalibrationFactor(calibration.CalibrationFactorX, txtActualWidth->Text());
    CorrectCalibrationFactor(calibration.CalibrationFactorY, txtActualHeight->Text());
}

void frmCalibrate::SaveFactors() {
    const CalibrationWriteResult result = WriteCalibrate(app_.State().calibration);
    if (!result.ok) app_.dialogs().Message(result.message);
}

void frmCalibrate::cmdNewSquare_Click() {
    CorrectFactors();
    SaveFactors();
    txtActualWidth->SetText(QString());
    txtActualHeight->SetText(QString());
    PrintSquare();
    lblInstructions3->setEnabled(true);
    lblInstructions4->setEnabled(true);
}

void frmCalibrate::cmdReturn_Click() {
    CorrectFactors();
    SaveFactors();
    Unload();
}

}  // namespace tavix
