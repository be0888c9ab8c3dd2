// The printer calibration screen: the test square, the measured sizes, the
// corrected factors and "Calibrate.txt", read back at the next start.
#include <gtest/gtest.h>

#include <QPrinter>
#include <QTest>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "output/frm_write.h"
#include "platform/qt_printer_page.h"
#include "preview/core/calibration.h"
#include "preview/frm_calibrate.h"
#include "preview/square_printout.h"
#include "screens/plate/frm_plate.h"
#include "support/private_printer.h"
#include "support/screen_test.h"
#include "support/unwritable_pdf.h"

namespace tavix::screens_test {
namespace {

class CalibrationScreen : public ScreenTest {
  protected:
    // The calibration screen over the preview on the start-up design.
    frmCalibrate* OpenCalibration() {
        frmPreview* preview = Open<frmPreview>();  // on the start-up design
        return OpenModal<frmCalibrate>(preview);
    }
    // The same, the next `squares` test squares to be printed to a PDF file
    // named in the print dialog, which asks where a square goes that would
    // go to a file.
    frmCalibrate* OpenCalibration(const std::string& pdf, int squares = 1) {
        for (int i = 0; i < squares; ++i) dialogs.printAnswers.push_back(pdf);
        return OpenCalibration();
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
    frmCalibrate* screen = OpenCalibration(pdf, 2);  // a square and a new one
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
    frmCalibrate* screen = OpenCalibration(work + "/no such folder/square.pdf");
    ASSERT_NE(screen, nullptr);
    const PrinterCalibration before = app->State().calibration;
    Click(screen->cmdPrint);
    EXPECT_EQ(dialogs.beeps, 1);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0],
              "We had a problem driving the printer.\r\n\r\nThe file \"" + work +
                  "/no such folder/square.pdf\" could not be written: No such file or directory.");
    for (QWidget* w : StepThree(screen)) EXPECT_FALSE(w->isEnabled());
    EXPECT_TRUE(screen->lblInstructions1->isEnabled());
    EXPECT_EQ(app->State().calibration, before);
    EXPECT_TRUE(app->Find<frmCalibrate>() != nullptr);
}

// A square that cannot be written whole: the beep and the message, naming
// the file and why; the file that was there stays as it was, with nothing
// beside it, and the factors too. The next square, to a folder with room,
// is written whole.
TEST_F(CalibrationScreen, ASquareThatCannotBeWrittenIsReportedAndTheOldFileStays) {
    using testing_files::Unwritable;
    const std::string first = work + "/first.pdf";
    frmCalibrate* screen = OpenCalibration(first);
    ASSERT_NE(screen, nullptr);
    Click(screen->cmdPrint);
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front();
    const std::string old = testing_files::ReadBytes(first);
    const PrinterCalibration before = app->State().calibration;

    for (const Unwritable kind : testing_files::kUnwritablePlaces) {
        SCOPED_TRACE(testing_files::UnwritableName(kind));
        testing_files::UnwritablePdf place(kind, work, old);
        dialogs.printAnswers.push_back(place.Path());
        const int beeps = dialogs.beeps;
        place.Print([&] { Click(screen->cmdPrint); });
        ASSERT_TRUE(place.Binding());
        EXPECT_EQ(dialogs.beeps, beeps + 1);
        EXPECT_EQ(dialogs.messages,
                  std::vector<std::string>{place.Reported(kPrinterProblemMessage)});
        dialogs.messages.clear();
        place.ExpectLeftAsItWas();
        EXPECT_EQ(app->State().calibration, before);
        // The square went nowhere: the screen names no file.
        EXPECT_EQ(screen->lblSquareDestination->text().toStdString(),
                  "You will be asked where to print the test square.");

        const std::string next = work + "/next " + testing_files::UnwritableName(kind) + ".pdf";
        dialogs.printAnswers.push_back(next);
        Click(screen->cmdPrint);
        EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front();
        dialogs.messages.clear();
        EXPECT_TRUE(testing_files::WholePdf(next));
    }
}

// A face printed onto a disk with a little room fails part-way and is
// reported; the test square printed next, to a folder with room, is written
// whole: the failure leaves the printing ready.
TEST_F(CalibrationScreen, ASquareAfterAFaceThatFilledTheDiskIsWrittenWhole) {
    frmPreview* preview = PrintAFaceThatFillsADisk();
    ASSERT_NE(preview, nullptr);
    frmCalibrate* screen = OpenModal<frmCalibrate>(preview);
    ASSERT_NE(screen, nullptr);
    const std::string square = work + "/square.pdf";
    dialogs.printAnswers.push_back(square);
    Click(screen->cmdPrint);
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front();
    EXPECT_TRUE(testing_files::WholePdf(square));
}

// The last Print of the design went to a PDF file: the test square does not
// go over it unasked. The print dialog asks where, preset to that choice, and
// the screen says where the square goes before and after.
TEST_F(CalibrationScreen, TheSquareNeverOverwritesThePrintoutUnasked) {
    Open<frmPreview>();
    const std::string face = work + "/face.pdf";
    dialogs.printAnswers.push_back(face);
    Click(Preview()->cmdPrint);
    ASSERT_TRUE(std::filesystem::exists(face));
    const std::string printout = ReadWholeFile(face);
    ASSERT_EQ(dialogs.printRequests, 1);

    frmCalibrate* screen = OpenModal<frmCalibrate>(Preview());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->lblSquareDestination->textFormat(), Qt::PlainText);
    EXPECT_EQ(screen->lblSquareDestination->text().toStdString(),
              "You will be asked where to print the test square. The last printout went to the "
              "file \"" +
                  face + "\".");

    // Cancelled: nothing printed, nothing said, step 3 stays closed.
    Click(screen->cmdPrint);
    EXPECT_EQ(dialogs.printRequests, 2);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_FALSE(screen->txtActualWidth->isEnabled());
    EXPECT_EQ(ReadWholeFile(face), printout);

    // Another file chosen: the square goes there, the printout stays.
    const std::string square = work + "/square <1>.pdf";
    dialogs.printAnswers.push_back(square);
    Click(screen->cmdPrint);
    EXPECT_EQ(dialogs.printRequests, 3);
    EXPECT_TRUE(std::filesystem::exists(square));
    EXPECT_EQ(ReadWholeFile(face), printout);
    EXPECT_TRUE(screen->txtActualWidth->isEnabled());
    EXPECT_EQ(screen->lblSquareDestination->text().toStdString(),
              "The test square went to the file \"" + square + "\".");

    // "Print a new test square" asks again.
    QTest::keyClicks(screen->txtActualWidth, QStringLiteral("101"));
    QTest::keyClicks(screen->txtActualHeight, QStringLiteral("99"));
    const std::string again = work + "/again.pdf";
    dialogs.printAnswers.push_back(again);
    Click(screen->cmdNewSquare);
    EXPECT_EQ(dialogs.printRequests, 4);
    EXPECT_TRUE(std::filesystem::exists(again));
    EXPECT_EQ(ReadWholeFile(face), printout);
}

// The screen names the file the last printout went to only when it went
// there: after a face, a deflection table, a design summary or a test square
// that could not be written (its folder is gone) it says only that it will
// ask, and after one that was written it names that one.
TEST_F(CalibrationScreen, ItNamesNoFileAPrintoutDidNotGoTo) {
    frmPreview* preview = Open<frmPreview>();
    ASSERT_NE(preview, nullptr);
    // What the calibration screen says, opened over the preview after
    // `print` ran there (and, for the square, right after it printed).
    const auto said = [&](const std::function<void(frmCalibrate*)>& print) {
        frmCalibrate* screen = OpenModal<frmCalibrate>(preview);
        if (screen == nullptr) return std::string("no calibration screen");
        print(screen);
        const std::string text = screen->lblSquareDestination->text().toStdString();
        screen->close();
        Flush();
        return text;
    };
    // A printout of the write screen, which is closed again.
    const auto fromWrite = [&](const char* button) {
        Click(preview->cmdWrite);
        frmWrite* write = app->Find<frmWrite>();
        ASSERT_NE(write, nullptr);
        Click(write->findChild<QAbstractButton*>(QString::fromLatin1(button)));
        write->close();
        Flush();
    };
    struct Printout {
        const char* name;
        std::function<void(frmCalibrate*)> print;  // to the print dialog's next answer
    };
    const std::vector<Printout> printouts = {
        {"the face", [&](frmCalibrate*) { Click(preview->cmdPrint); }},
        {"the deflection table", [&](frmCalibrate*) { fromWrite("cmdSendDeflectionToPrinter"); }},
        {"the design summary", [&](frmCalibrate*) { fromWrite("cmdSendDesignSummaryToPrinter"); }},
        {"the test square", [&](frmCalibrate* screen) { Click(screen->cmdPrint); }},
    };
    const std::string asks = "You will be asked where to print the test square.";
    for (const Printout& printout : printouts) {
        SCOPED_TRACE(printout.name);
        const bool square = std::string(printout.name) == "the test square";
        // Prints: the square on the calibration screen, which then says
        // where it went; any other on its own screen.
        const auto print = [&](const std::string& pdf) {
            dialogs.printAnswers.push_back(pdf);
            if (square) return said(printout.print);
            printout.print(nullptr);
            return std::string();
        };
        const std::string good = work + "/" + printout.name + ".pdf";
        const std::string saidOfGood = print(good);
        if (square) {
            EXPECT_EQ(saidOfGood, "The test square went to the file \"" + good + "\".");
        }
        EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front();
        ASSERT_TRUE(testing_files::WholePdf(good));
        EXPECT_EQ(said([](frmCalibrate*) {}),
                  asks + " The last printout went to the file \"" + good + "\".");

        const std::string gone = work + "/gone/" + printout.name + ".pdf";
        const std::string saidOfGone = print(gone);
        if (square) {
            EXPECT_EQ(saidOfGone, asks);
        }
        ASSERT_FALSE(dialogs.messages.empty());
        EXPECT_NE(dialogs.messages.back().find("\"" + gone + "\" could not be written"),
                  std::string::npos)
            << dialogs.messages.back();
        dialogs.messages.clear();
        EXPECT_FALSE(std::filesystem::exists(gone));
        EXPECT_EQ(said([](frmCalibrate*) {}), asks);
    }
}

// With no printer chosen yet the dialog asks where the square goes.
TEST_F(CalibrationScreen, WithNoPrinterChosenTheDialogAsksWhere) {
    frmCalibrate* screen = OpenCalibration();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->lblSquareDestination->text(),
              QStringLiteral("You will be asked where to print the test square."));
    const std::string square = work + "/square.pdf";
    dialogs.printAnswers.push_back(square);
    Click(screen->cmdPrint);
    EXPECT_EQ(dialogs.printRequests, 1);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(std::filesystem::exists(square));
}

TEST(SquareDestination, WhatTheScreenSays) {
    struct Case {
        bool chosen;
        bool toFile;
        const char* destination;
        bool printed;
        const char* text;
    };
    const Case cases[] = {
        {false, false, "the default printer", false,
         "You will be asked where to print the test square."},
        {true, true, "the file \"/a/face.pdf\"", false,
         "You will be asked where to print the test square. The last printout went to the file "
         "\"/a/face.pdf\"."},
        {true, true, "", false, "You will be asked where to print the test square."},
        {true, false, "the printer \"Office\"", false,
         "The test square will go to the printer \"Office\"."},
        {true, false, "the printer \"Office\"", true,
         "The test square went to the printer \"Office\"."},
        {true, true, "the file \"/a/sq.pdf\"", true,
         "The test square went to the file \"/a/sq.pdf\"."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SquareDestinationText(c.chosen, c.toFile, c.destination, c.printed), c.text);
    }
}

// Only a real printer chosen earlier prints the square without asking. The
// printer is the tests' own (support/private_printer.h), never the
// machine's.
TEST(SquareDestination, OnlyARealPrinterChosenEarlierPrintsUnasked) {
    testing_files::PrivatePrinter queue;
    TAVIX_START_PRIVATE_PRINTER(queue);
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(QStringLiteral("/a/face.pdf"));
    EXPECT_TRUE(AskWhereToPrintSquare(pdf, false));
    EXPECT_TRUE(AskWhereToPrintSquare(pdf, true));
    EXPECT_EQ(PrinterDestination(pdf), "the file \"/a/face.pdf\"");
    QPrinter native(QPrinter::HighResolution);
    native.setOutputFormat(QPrinter::NativeFormat);
    EXPECT_TRUE(AskWhereToPrintSquare(native, false));
    ASSERT_EQ(native.outputFormat(), QPrinter::NativeFormat);
    EXPECT_EQ(PrinterDestination(native), "the printer \"Office\"");
    EXPECT_FALSE(AskWhereToPrintSquare(native, true));
    native.setOutputFileName(QStringLiteral("/a/printer output.prn"));  // "print to file"
    EXPECT_TRUE(AskWhereToPrintSquare(native, true));
}

// The calibration is reached from the plate screen, not from the preview.
TEST_F(CalibrationScreen, ThePlateScreenOpensItThePreviewDoesNot) {
    Open<frmPreview>();
    ASSERT_NE(Preview(), nullptr);
    EXPECT_EQ(Preview()->findChild<QAbstractButton*>(QStringLiteral("cmdCalibrate")), nullptr);
    Click(Preview()->cmdPlate);
    Flush();
    auto* plate = app->Find<frmPlate>();
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(Preview(), nullptr);
    EXPECT_EQ(app->Find<frmCalibrate>(), nullptr);
    Click(plate->cmdCalibrate);
    Flush();
    auto* calibrate = app->Find<frmCalibrate>();
    ASSERT_NE(calibrate, nullptr);
    EXPECT_EQ(calibrate->windowModality(), Qt::ApplicationModal);
    Click(calibrate->cmdReturn);
    Flush();
    EXPECT_EQ(app->Find<frmCalibrate>(), nullptr);
    EXPECT_EQ(app->Find<frmPlate>(), plate);  // modal over the plate screen, which stays
}

// Closing the window only closes it: no correction, nothing written.
TEST_F(CalibrationScreen, ItsCloseBoxOnlyCloses) {
    frmCalibrate* screen = OpenCalibration();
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
