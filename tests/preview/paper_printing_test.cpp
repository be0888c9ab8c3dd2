// Printouts on paper, from the screens, against a printing system of the
// test's own (support/private_printer.h): a face whose document the
// temporary folder cannot take is reported, naming the printer and why, and
// nothing cut reaches the queue; the face, the design summary, the
// deflection table and the test square printed next each reach it whole,
// under a name that says what they are.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/frm_write.h"
#include "preview/frm_calibrate.h"
#include "render/pdf_check.h"
#include "render/printer_page.h"
#include "support/private_printer.h"
#include "support/screen_test.h"
#include "support/unwritable_pdf.h"

namespace tavix::screens_test {
namespace {

using testing_files::PrivatePrinter;
using PrintChoice = ScriptedDialogs::PrintChoice;

class PaperPrintouts : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        TAVIX_START_PRIVATE_PRINTER(queue);
    }

    PrivatePrinter queue;
};

TEST_F(PaperPrintouts, AFaceThatCouldNotBeSpooledIsToldAndEveryLaterPrintoutReachesTheQueue) {
    frmPreview* preview = Retrieve(CopyFixture("Meter.TVX"));
    ASSERT_NE(preview, nullptr);
    // A picture makes the face's document larger than the room left.
    app->design().graphic = {kYes, testing_files::WriteLargePicture(work + "/face.jpg"), 5, 35, 20,
                             15};
    {
        testing_files::UnwritablePdf spool(testing_files::Unwritable::kFullDisk, work, "",
                                           16 * 1024);
        const std::string folder = spool.Path().substr(0, spool.Path().rfind('/'));
        testing_files::TemporaryFolderAt temporary(folder);
        dialogs.printAnswers.push_back(PrintChoice::Printer(PrivatePrinter::kQueue));
        spool.Print([&] { Click(preview->cmdPrint); });
        ASSERT_TRUE(spool.Binding());
        ASSERT_EQ(dialogs.messages.size(), 1u);
        const std::string& message = dialogs.messages[0];
        EXPECT_EQ(message.rfind(std::string(kPrinterProblemMessage) + "\r\n\r\n", 0), 0u)
            << message;
        const std::string line =
            "\r\n\r\nThe printout could not be sent to the printer \"Office\": " + spool.Reason() +
            ".";
        EXPECT_EQ(message.substr(message.size() - std::min(message.size(), line.size())), line)
            << message;
        dialogs.messages.clear();
    }
    EXPECT_TRUE(queue.Jobs().empty());

    // With room again: the face, the summary and the table, then the test
    // square on the printer chosen.
    dialogs.printAnswers.push_back(PrintChoice::Printer(PrivatePrinter::kQueue));
    Click(preview->cmdPrint);
    QTest::mouseClick(preview->cmdWrite, Qt::LeftButton);
    auto* write = preview->findChild<frmWrite*>();
    ASSERT_NE(write, nullptr);
    for (CommandButton* button :
         {write->cmdSendDesignSummaryToPrinter, write->cmdSendDeflectionToPrinter}) {
        dialogs.printAnswers.push_back(PrintChoice::Printer(PrivatePrinter::kQueue));
        Click(button);
    }
    Click(write->cmdExit);
    Settle();
    auto* calibration = OpenModal<frmCalibrate>(preview);
    ASSERT_NE(calibration, nullptr);
    EXPECT_EQ(calibration->lblSquareDestination->text().toStdString(),
              "The test square will go to the printer \"Office\".");
    Click(calibration->cmdPrint);
    EXPECT_EQ(calibration->lblSquareDestination->text().toStdString(),
              "The test square went to the printer \"Office\".");
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front();

    const std::vector<PrivatePrinter::Job> jobs = queue.Jobs();
    std::vector<std::string> names;
    for (const PrivatePrinter::Job& job : jobs) {
        names.push_back(job.name);
        const PdfCheck check = CheckPdfWhole(job.document);
        EXPECT_TRUE(check.whole) << job.name << ": " << check.reason;
    }
    EXPECT_EQ(names, (std::vector<std::string>{
                         "Tavix face - Meter.TVX", "Tavix design summary - Meter.TVX",
                         "Tavix deflection table - Meter.TVX", "Tavix test square - Meter.TVX"}));
}

}  // namespace
}  // namespace tavix::screens_test
