// The printer calibration screen: the test square, the measured sizes, the
// corrected factors and "Calibrate.txt", read back at the next start.
#include <gtest/gtest.h>

#include <QPrinter>
#include <QTest>

#include <filesystem>
#include <string>

#include "preview/calibration.h"
#include "preview/frm_calibrate.h"
#include "support/screen_test.h"

namespace tavix::screens_test {
namespace {

class CalibrationScreen : public ScreenTest {
  protected:
    // The calibration screen over the preview, printing to a PDF file.
    frmCalibrate* OpenOverPreview(const std::string& pdf) {
        frmPreview* preview = Open<frmPreview>();  // on the start-up design
        app->printer().setOutputFormat(QPrinter::PdfFormat);
        app->printer().setOutputFileName(QString::fromStdString(pdf));
        return OpenModal<frmCalibrate>(preview);
    }

    static std::vector<QWidget*> StepThree(frmCalibrate* c) {
        return {c->lblInstructions2, c->lblActualWidth, c->txtActualWidth, c->lblActualHeight,
                c->txtActualHeight,  c->Label5,         c->Label6};
    }
};

// Factors 1 and 1, measured 102 by 98 mm: 100/102 and 100/98, written to
// "Calibrate.txt" and read back when the program starts again.
TEST_F(CalibrationScreen, MeasuredSizesCorrectTheFactorsForTheNextRun) {
    const std::string pdf = work + "/square.pdf";
    frmCalibrate* screen = OpenOverPreview(pdf);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Tavix - Calibration routine"));
    EXPECT_EQ(screen->windowModality(), Qt::ApplicationModal);
    // At first only the step labels, the first button and the way out.
    for (QWidget* w : StepThree(screen)) EXPECT_FALSE(w->isEnabled());
    EXPECT_FALSE(screen->cmdNewSquare->isEnabled());
    EXPECT_FALSE(screen->lblInstructions1->isEnabled());
    EXPECT_TRUE(screen->cmdPrint->isEnabled());
    EXPECT_TRUE(screen->cmdReturn->isEnabled());
    EXPECT_EQ(screen->lblInstructions3->text(),
              QStringLiteral("If new dimensions are not correct (100 mm), go to Step 3.\n\n"
                             "If new dimensions are correct then click on 'Exit this "
                             "procedure.'"));

    Click(screen->cmdPrint);
    EXPECT_TRUE(std::filesystem::exists(pdf));
    EXPECT_TRUE(dialogs.messages.empty());
    for (QWidget* w : StepThree(screen)) EXPECT_TRUE(w->isEnabled());
    EXPECT_TRUE(screen->lblInstructions1->isEnabled());

    QTest::keyClicks(screen->txtActualWidth, QStringLiteral("102"));
    QTest::keyClicks(screen->txtActualHeight, QStringLiteral("98"));
    EXPECT_TRUE(screen->cmdNewSquare->isEnabled());
    EXPECT_FALSE(screen->cmdPrint->isEnabled());
    EXPECT_FALSE(screen->Label1->isEnabled());

    std::filesystem::remove(pdf);
    Click(screen->cmdNewSquare);
    const PrinterCalibration& factors = app->State().calibration;
    EXPECT_FLOAT_EQ(factors.CalibrationFactorX, 100.0f / 102.0f);
    EXPECT_FLOAT_EQ(factors.CalibrationFactorY, 100.0f / 98.0f);
    EXPECT_EQ(screen->txtActualWidth->Text(), "");
    EXPECT_EQ(screen->txtActualHeight->Text(), "");
    EXPECT_TRUE(std::filesystem::exists(pdf));  // the new square
    EXPECT_TRUE(screen->lblInstructions3->isEnabled());
    EXPECT_TRUE(screen->lblInstructions4->isEnabled());
    ASSERT_TRUE(std::filesystem::exists(work + "/Calibrate.txt"));
    const PrinterCalibration written = ParseCalibration(ReadWholeFile(work + "/Calibrate.txt"));
    EXPECT_EQ(written, factors);

    // Leaving with empty boxes changes nothing and writes the same again.
    const std::string pathBefore = app->app().DesignPath;
    Click(screen->cmdReturn);
    Flush();
    EXPECT_EQ(app->Find<frmCalibrate>(), nullptr);
    EXPECT_NE(Preview(), nullptr);
    EXPECT_EQ(app->app().DesignPath, pathBefore);
    EXPECT_EQ(app->State().calibration, written);
    const PrinterCalibration kept = app->State().calibration;

    StartApp();
    app->Show<frmOpening>();
    EXPECT_EQ(app->State().calibration, kept);
}

// A square that cannot be printed: a beep and the message, the step-3
// controls stay disabled and the factors as they were.
TEST_F(CalibrationScreen, APrinterFailureIsReportedAndChangesNothing) {
    frmCalibrate* screen = OpenOverPreview(work + "/no such folder/square.pdf");
    ASSERT_NE(screen, nullptr);
    const PrinterCalibration before = app->State().calibration;
    Click(screen->cmdPrint);
    EXPECT_EQ(dialogs.beeps, 1);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], "We had a problem driving the printer.");
    for (QWidget* w : StepThree(screen)) EXPECT_FALSE(w->isEnabled());
    EXPECT_TRUE(screen->lblInstructions1->isEnabled());
    EXPECT_EQ(app->State().calibration, before);
    EXPECT_TRUE(app->Find<frmCalibrate>() != nullptr);
}

// The preview screen leads to the calibration, as the plate screen will.
TEST_F(CalibrationScreen, ThePreviewScreenOpensIt) {
    frmOpening* opening = app->Show<frmOpening>();
    Click(opening->cmdOld);
    Flush();
    ASSERT_NE(Preview(), nullptr);
    EXPECT_EQ(app->Find<frmCalibrate>(), nullptr);
    Click(Preview()->cmdCalibrate);
    Flush();
    EXPECT_NE(app->Find<frmCalibrate>(), nullptr);
    EXPECT_NE(Preview(), nullptr);  // modal over the preview, which stays
}

// Closing the window only closes it: no correction, nothing written.
TEST_F(CalibrationScreen, ItsCloseBoxOnlyCloses) {
    frmCalibrate* screen = OpenOverPreview(work + "/square.pdf");
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->close());
    Flush();
    EXPECT_EQ(app->Find<frmCalibrate>(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(work + "/Calibrate.txt"));
    EXPECT_FALSE(app->Ended());
    EXPECT_NE(Preview(), nullptr);
}

}  // namespace
}  // namespace tavix::screens_test
