// The printer page's file: a printout to a PDF replaces the file the user
// chose only when its document ended well and came out whole; every other
// ending (a page destroyed with its document open, a page that failed, a
// document given up, a file cut short by a full disk) leaves the file that
// was there as it was, with nothing beside it. Names as long as the system
// accepts, and a file its owner may write but not read, are printed to as
// any other.
//
// Drawing a document never asks the printing system: one that stops
// answering holds a printout to a file not at all, and one on paper no
// longer than the send's limit.
//
// On paper, against a printing system of the test's own
// (support/private_printer.h): every document is drawn into a PDF of its
// own and goes to the queue as one job only when it came out whole; one
// that could not be written whole is told, naming the printer, and the next
// is sent whole; a document given up is not sent. The user's printer keeps
// its choices across a printout, to paper or to a file, and the document
// takes them; the dialog's two-sided and collation choices go with the job.
//
// Making a printer, and the print dialog, asks the printing system only
// under a wait cursor (support/fake_printing_system.h).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QMarginsF>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPageSize>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "model/design.h"
#include "platform/dialogs.h"
#include "platform/qt_printer_page.h"
#include "preview/core/print_design.h"
#include "render/pdf_check.h"
#include "support/cursor_at_requests.h"
#include "support/fake_printing_system.h"
#include "support/heavy_face.h"
#include "support/pdf_pages.h"
#include "support/private_printer.h"
#include "support/scratch_files.h"
#include "support/unwritable_pdf.h"
#include "support/watching_relay.h"

namespace tavix {
namespace {

namespace fs = std::filesystem;
using testing_files::BoundAsTheOwner;
using testing_files::CursorsAtRequests;
using testing_files::CursorShape;
using testing_files::FakePrintingSystem;
using testing_files::FullDisk;
using testing_files::PrivatePrinter;
// An attribute of a job as the tests' printing system reads it back.
using Text = std::optional<std::string>;
using testing_files::ReadBytes;
using testing_files::TempFolder;
using testing_files::TemporaryFolderAt;
using testing_files::WholePdf;

// A page whose printer can be made to stop part-way, as one out of paper
// does: the page has failed, with the document still open.
class StoppingPage : public QtPrinterPage {
  public:
    using QtPrinterPage::QtPrinterPage;
    void Stop() { Fail("the printer stopped"); }
};

// A document begun and drawn on: a page-wide frame of lines.
void Draw(PrinterPage& page) {
    page.SetUserScale(11500, 15200, 0, 0);
    page.SetPenWidth(10);
    page.Box(500, 500, 9500, 12000, 0);
    page.Line(500, 500, 9500, 12000, 0);
}

// A whole PDF printed to `path`, as the file that was there.
std::string PrintWhole(const std::string& path) {
    QtPrinterPage page(QString::fromStdString(path));
    Draw(page);
    page.SetTextPosition(600, 600);
    page.Print("the file that was there");
    page.EndDocument();
    EXPECT_FALSE(page.Failed()) << page.FailureReason();
    return ReadBytes(path);
}

// Every way a document ends but the one that keeps it leaves the file as it
// was; the one that keeps it replaces it with a whole PDF.
TEST(QtPrinterPage, KeepsTheFileOnlyWhenTheDocumentEndedWellOnAPageThatNeverFailed) {
    TempFolder folder;
    const std::string path = folder / "face.pdf";
    const std::string old = PrintWhole(path);
    ASSERT_TRUE(CheckPdfWhole(old).whole);

    struct Ending {
        const char* name;
        void (*end)(StoppingPage&);
        bool kept;
    };
    const Ending endings[] = {
        {"ended", [](StoppingPage& page) { page.EndDocument(); }, true},
        {"the page destroyed with its document open", [](StoppingPage&) {}, false},
        {"ended after the printer stopped",
         [](StoppingPage& page) {
             page.Stop();
             page.EndDocument();
         },
         false},
        {"the printer stopped, then the page destroyed", [](StoppingPage& page) { page.Stop(); },
         false},
        {"given up", [](StoppingPage& page) { page.DiscardDocument(); }, false},
        {"ended unfinished", [](StoppingPage& page) { page.EndUnfinishedDocument(); }, false},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        testing_files::WriteBytes(path, old);
        bool failed = false;
        {
            StoppingPage page(QString::fromStdString(path));
            Draw(page);
            ending.end(page);
            failed = page.Failed();
        }
        EXPECT_EQ(failed,
                  !ending.kept && std::string(ending.name).find("stopped") != std::string::npos);
        const bool asItWas = ReadBytes(path) == old;
        EXPECT_EQ(asItWas, !ending.kept);
        EXPECT_TRUE(WholePdf(path));
        EXPECT_EQ(folder.Names(), std::vector<std::string>{"face.pdf"});
    }
}

// A failure's words stay with the page after its document is given up, so
// that a printout may give it up first and report after; the next document
// begins afresh.
TEST(QtPrinterPage, AFailureIsToldUntilTheNextDocumentBegins) {
    TempFolder folder;
    const std::string blocked = folder / "folder.pdf";
    fs::create_directory(blocked);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(blocked));
    QtPrinterPage page(printer);
    Draw(page);
    ASSERT_TRUE(page.Failed());
    const std::string line =
        "The file \"" + blocked + "\" could not be written: A folder of that name is in the way.";
    EXPECT_EQ(page.DestinationFailure(), line);
    page.DiscardDocument();
    EXPECT_EQ(page.DestinationFailure(), line);
    EXPECT_EQ(WithDestinationFailure("It failed.", page), "It failed.\r\n\r\n" + line);

    const std::string good = folder / "good.pdf";
    printer.setOutputFileName(QString::fromStdString(good));
    Draw(page);
    EXPECT_FALSE(page.Failed());
    EXPECT_EQ(page.DestinationFailure(), "");
    EXPECT_EQ(page.FailureReason(), "");
    page.EndDocument();
    EXPECT_FALSE(page.Failed()) << page.FailureReason();
    EXPECT_TRUE(WholePdf(good));
}

// The printable area is the paper's less the printer's margins, in the
// orientation of the document, in the units in force: millimetre units
// before the document begins, then twips, from the user scale's origin.
TEST(QtPrinterPage, ThePrintableAreaIsThePaperLessItsMarginsInTheUnitsInForce) {
    TempFolder folder;
    struct Case {
        PageOrientation orientation;
        double widthMm, heightMm;  // A4 less margins of 10, 15, 20 and 25 mm
    };
    for (const Case& c :
         {Case{PageOrientation::Portrait, 180, 257}, Case{PageOrientation::Landscape, 267, 170}}) {
        SCOPED_TRACE(c.widthMm);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(folder / "area.pdf"));
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageMargins(QMarginsF(10, 15, 20, 25), QPageLayout::Millimeter);
        QtPrinterPage page(printer);
        page.SetOrientation(c.orientation);
        const auto expect = [&](double perMm, float left, float top) {
            const PageArea area = page.PrintableArea();
            EXPECT_FLOAT_EQ(area.left, left);
            EXPECT_FLOAT_EQ(area.top, top);
            EXPECT_NEAR(area.right, left + c.widthMm * perMm, 0.01 * perMm);
            EXPECT_NEAR(area.bottom, top + c.heightMm * perMm, 0.01 * perMm);
        };
        expect(kPageUnitsPerMm, 0, 0);
        page.UseTwips();
        ASSERT_FALSE(page.Failed()) << page.FailureReason();
        expect(kTwipsPerMm, 0, 0);
        page.SetUserScale(0, 0, 100, 200);
        expect(kTwipsPerMm, 100, 200);
        page.DiscardDocument();
    }
    EXPECT_FALSE(fs::exists(folder / "area.pdf"));
}

// Qt's PDF writer goes on past a write error and ends "well". The file it
// left is read back: one cut short is refused even where the disk has room
// again by the time the document ends (the probe of why the writes failed
// then goes in), and the file that was there stays.
TEST(QtPrinterPage, AFileCutShortIsRefusedWhenTheDiskHasRoomAgain) {
    TempFolder folder;
    const std::string path = folder / "face.pdf";
    const std::string old = PrintWhole(path);
    const std::string picture = testing_files::WriteLargePicture(folder / "face.jpg");
    QtPrinterPage page(QString::fromStdString(path));
    {
        FullDisk full(20000);
        ASSERT_TRUE(full.Holds());
        Draw(page);
        ASSERT_TRUE(page.PaintPicture(picture, 500, 500, 9000, 6750));
    }
    page.EndDocument();
    EXPECT_TRUE(page.Failed());
    EXPECT_EQ(page.DestinationFailure(),
              "The file \"" + path + "\" could not be written: Part of it did not reach the disk.");
    EXPECT_TRUE(ReadBytes(path) == old);
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"face.jpg", "face.pdf"}));
}

// Every name the system takes can be printed to: names up to its longest
// (255 bytes here), the temporary file's name beside them included, with
// nothing left beside the file. Names of two-, three- and four-byte
// characters too long to take the temporary file's suffix are shortened by
// whole characters: the printer writes the temporary file by that name.
// One byte longer, the system's own refusal is told.
TEST(QtPrinterPage, PrintsToEveryNameTheSystemTakes) {
    TempFolder folder;
    struct Row {
        std::size_t length;
        const char* character;  // repeated after as many "n" as make `length` bytes with ".pdf"
    };
    std::vector<Row> rows;
    for (const std::size_t length :
         {5u, 100u, 200u, 240u, 241u, 243u, 244u, 245u, 250u, 254u, 255u, 256u}) {
        rows.push_back({length, "n"});
    }
    for (const Row row : {Row{242, "\u00e9"}, Row{254, "\u00e9"}, Row{245, "\u20ac"},
                          Row{251, "\u20ac"}, Row{245, "\U0001d11e"}, Row{253, "\U0001d11e"}}) {
        rows.push_back(row);
    }
    for (const Row& row : rows) {
        const std::size_t length = row.length;
        const std::string character = row.character;
        SCOPED_TRACE(std::to_string(length) + " bytes of \"" + character + "\"");
        std::string name((length - 4) % character.size(), 'n');
        while (name.size() < length - 4) name += character;
        name += ".pdf";
        ASSERT_EQ(name.size(), length);
        const std::string path = folder / name;
        QtPrinterPage page(QString::fromStdString(path));
        Draw(page);
        page.EndDocument();
        if (length <= 255) {
            EXPECT_FALSE(page.Failed()) << page.DestinationFailure();
            EXPECT_TRUE(WholePdf(path));
            EXPECT_EQ(folder.Names(), std::vector<std::string>{name});
            for (const std::string& left : folder.Names()) fs::remove(folder / left);
        } else {
            EXPECT_TRUE(page.Failed());
            EXPECT_EQ(page.DestinationFailure(),
                      "The file \"" + path +
                          "\" could not be written: " + std::strerror(ENAMETOOLONG) + ".");
            EXPECT_TRUE(folder.Names().empty());
        }
    }
}

// A PDF its owner may write but not read (mode 0200) is replaced, and keeps
// its mode: the new file is read back before it takes that mode. The test
// reads it as its owner may, after giving itself leave to read.
TEST(QtPrinterPage, ReplacesAFileItsOwnerMayWriteButNotRead) {
    TempFolder folder;
    const std::string path = folder / "face.pdf";
    const std::string old = PrintWhole(path);
    std::string failure;
    {
        // The owner, bound by the bits even where it is the superuser.
        BoundAsTheOwner owner;
        if (!owner.Binding()) {
            GTEST_SKIP() << "the superuser could not give up passing the permission bits by ("
                         << owner.WhyNot() << ")";
        }
        testing_files::WriteBytes(folder / "own.pdf", old);
        ::chmod((folder / "own.pdf").c_str(), 0200);
        QtPrinterPage page(QString::fromStdString(folder / "own.pdf"));
        Draw(page);
        page.EndDocument();
        failure = page.DestinationFailure();
    }
    EXPECT_EQ(failure, "");
    const std::string printed = testing_files::ReadAsItsOwner(folder / "own.pdf");
    const PdfCheck check = CheckPdfWhole(printed);
    EXPECT_TRUE(check.whole) << check.reason;
    EXPECT_FALSE(printed == old);
    EXPECT_EQ(fs::status(folder / "own.pdf").permissions() & fs::perms::all,
              fs::perms::owner_write);
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"face.pdf", "own.pdf"}));
}

// ---------------------------------------------------------------- paper

class PaperPage : public ::testing::Test {
  protected:
    void SetUp() override { TAVIX_START_PRIVATE_PRINTER(queue); }

    // The user's printer: the tests' queue, as the print dialog leaves it.
    static std::unique_ptr<QPrinter> Office() {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::NativeFormat);
        printer->setPrinterName(QString::fromUtf8(PrivatePrinter::kQueue));
        return printer;
    }

    // The user's printer: a queue of the tests' own, as the print dialog
    // leaves it.
    static std::unique_ptr<QPrinter> Chosen(const char* name) {
        auto printer = Office();
        printer->setPrinterName(QString::fromUtf8(name));
        return printer;
    }

    // The jobs the queue holds, each a whole PDF that the printer would
    // print once let go: not waiting for more documents.
    static ::testing::AssertionResult EachJobWhole(const PrivatePrinter& printing,
                                                   const char* name = PrivatePrinter::kQueue) {
        for (const PrivatePrinter::Job& job : printing.Jobs(name)) {
            const PdfCheck check = CheckPdfWhole(job.document);
            if (!check.whole) {
                return ::testing::AssertionFailure()
                       << "job " << job.id << " (" << job.document.size()
                       << " bytes) is not whole: " << check.reason;
            }
            if (!job.WillPrint()) {
                return ::testing::AssertionFailure()
                       << "job " << job.id << " would not print: state " << job.state << ", "
                       << job.reasons;
            }
        }
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult EachJobWhole() const { return EachJobWhole(queue); }

    PrivatePrinter queue;
    TempFolder temporary;
};

// A document goes to the queue when it ended well, or was left open (a
// printer prints what was drawn); one stopped part-way or given up is not
// sent. Nothing is left in the temporary folder.
TEST_F(PaperPage, TheQueueGetsADocumentOnlyWhenItEndedWellOrWasLeftOpen) {
    const std::unique_ptr<QPrinter> office = Office();
    ASSERT_EQ(office->outputFormat(), QPrinter::NativeFormat);
    TemporaryFolderAt spool(temporary.path());
    struct Ending {
        const char* name;
        void (*end)(StoppingPage&);
        bool sent;
        bool failed;
    };
    const Ending endings[] = {
        {"ended", [](StoppingPage& page) { page.EndDocument(); }, true, false},
        {"the page destroyed with its document open", [](StoppingPage&) {}, true, false},
        {"ended unfinished", [](StoppingPage& page) { page.EndUnfinishedDocument(); }, true, false},
        {"ended after the printer stopped",
         [](StoppingPage& page) {
             page.Stop();
             page.EndDocument();
         },
         false, true},
        {"the printer stopped, then the page destroyed", [](StoppingPage& page) { page.Stop(); },
         false, true},
        {"given up", [](StoppingPage& page) { page.DiscardDocument(); }, false, false},
    };
    std::size_t jobs = 0;
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        bool failed = false;
        {
            StoppingPage page(*office, "Tavix face - Meter.TVX");
            Draw(page);
            ending.end(page);
            failed = page.Failed();
        }
        EXPECT_EQ(failed, ending.failed);
        if (ending.sent) ++jobs;
        const std::vector<PrivatePrinter::Job> held = queue.Jobs();
        EXPECT_EQ(held.size(), jobs);
        if (ending.sent && !held.empty()) {
            EXPECT_EQ(held.back().name, "Tavix face - Meter.TVX");
        }
        EXPECT_TRUE(EachJobWhole());
        EXPECT_TRUE(temporary.Names().empty());
    }
}

// A temporary folder that cannot take the document (full, or gone): the
// page fails, naming the printer and why, and nothing is sent. The next
// document, with room again, is sent whole, on the same page and on a new
// one.
TEST_F(PaperPage, ADocumentThatCouldNotBeWrittenWholeIsToldAndTheNextIsSentWhole) {
    const std::unique_ptr<QPrinter> office = Office();
    const std::string picture = testing_files::WriteLargePicture(temporary / "face.jpg");
    const std::string spoolFolder = temporary / "spool";
    fs::create_directory(spoolFolder);
    QtPrinterPage page(*office);
    std::size_t jobs = 0;
    struct Spool {
        const char* name;
        bool full;
        int error;
    };
    for (const Spool where : {Spool{"full", true, EFBIG}, Spool{"gone", false, ENOENT}}) {
        SCOPED_TRACE(where.name);
        {
            TemporaryFolderAt spool(where.full ? spoolFolder : temporary / "gone");
            std::optional<FullDisk> full;
            if (where.full) {
                full.emplace(20000);
                ASSERT_TRUE(full->Holds());
            }
            Draw(page);
            page.PaintPicture(picture, 500, 500, 9000, 6750);
            page.EndDocument();
        }
        EXPECT_TRUE(page.Failed());
        EXPECT_EQ(page.DestinationFailure(),
                  "The printout could not be sent to the printer \"Office\": " +
                      std::string(std::strerror(where.error)) + ".");
        EXPECT_EQ(queue.Jobs().size(), jobs);
        EXPECT_TRUE(testing_files::TempFolder::NamesIn(spoolFolder).empty());
        page.DiscardDocument();  // as a printout that reports its failure does

        TemporaryFolderAt spool(spoolFolder);
        for (int next = 0; next < 2; ++next) {
            QtPrinterPage fresh(*office);
            QtPrinterPage& on = next == 0 ? page : fresh;
            Draw(on);
            ASSERT_TRUE(on.PaintPicture(picture, 500, 500, 9000, 6750));
            on.EndDocument();
            EXPECT_FALSE(on.Failed()) << on.DestinationFailure();
            EXPECT_EQ(queue.Jobs().size(), ++jobs);
            EXPECT_TRUE(EachJobWhole());
        }
    }
}

// The user's printer keeps its paper, orientation, copies, colour mode and
// file across a landscape printout, to the queue and to a file; the
// document takes them: Letter, landscape, in greys (its pictures too, one
// partly transparent), and for paper the copies asked of the queue and one
// of them in the document.
TEST_F(PaperPage, TheUsersPrinterKeepsItsChoicesAndTheDocumentTakesThem) {
    const std::string chosenFile = temporary / "chosen.pdf";
    const std::string photo = testing_files::WriteLargePicture(temporary / "photo.jpg");
    const std::string seeThrough = temporary / "see-through.png";
    QImage halfGreen(200, 100, QImage::Format_ARGB32);
    halfGreen.fill(qRgba(0, 200, 0, 128));
    ASSERT_TRUE(halfGreen.save(QString::fromStdString(seeThrough)));
    for (const bool paper : {true, false}) {
        SCOPED_TRACE(paper ? "to the queue" : "to a file");
        std::unique_ptr<QPrinter> chosen = Office();
        if (!paper) {
            chosen->setOutputFormat(QPrinter::PdfFormat);
            chosen->setOutputFileName(QString::fromStdString(chosenFile));
        }
        chosen->setPageSize(QPageSize(QPageSize::Letter));
        chosen->setCopyCount(2);
        chosen->setColorMode(QPrinter::GrayScale);
        const QPrinter::OutputFormat format = chosen->outputFormat();
        const QString file = chosen->outputFileName();
        const QString name = chosen->printerName();
        const std::size_t jobs = queue.Jobs().size();
        {
            QtPrinterPage page(*chosen);
            page.SetOrientation(PageOrientation::Landscape);
            Draw(page);
            page.FilledBox(1000, 1000, 5000, 5000, Rgb(255, 0, 0));
            ASSERT_TRUE(page.PaintPicture(photo, 5500, 1000, 3000, 2250));
            ASSERT_TRUE(page.PaintPicture(seeThrough, 5500, 4000, 3000, 1500));
            page.EndDocument();
            ASSERT_FALSE(page.Failed()) << page.DestinationFailure();
        }
        EXPECT_EQ(chosen->outputFormat(), format);
        EXPECT_EQ(chosen->outputFileName(), file);
        EXPECT_EQ(chosen->printerName(), name);
        EXPECT_EQ(chosen->pageLayout().pageSize().id(), QPageSize::Letter);
        EXPECT_EQ(chosen->pageLayout().orientation(), QPageLayout::Portrait);
        EXPECT_EQ(chosen->copyCount(), 2);
        EXPECT_EQ(chosen->colorMode(), QPrinter::GrayScale);

        std::string document = chosenFile;
        if (paper) {
            const std::vector<PrivatePrinter::Job> held = queue.Jobs();
            ASSERT_EQ(held.size(), jobs + 1);
            EXPECT_EQ(held.back().copies, 2);
            EXPECT_EQ(held.back().scaling, "none");
            EXPECT_EQ(held.back().sides, "one-sided");
            document = temporary / "job.pdf";
            testing_files::WriteBytes(document, held.back().document);
        }
        const auto [across, down] = pdf_pages::PageSizePoints(document);
        EXPECT_NEAR(across, 792, 1);  // Letter, landscape
        EXPECT_NEAR(down, 612, 1);
        EXPECT_EQ(pdf_pages::HasColour(document, 20), std::optional<bool>(false));
        EXPECT_EQ(std::system(("pdfinfo '" + document + "' | grep -q '^Pages: *1$'").c_str()), 0);
    }
}

// A PDF printer with no file named stays one when it is copied (Qt takes an
// empty name for a return to the system's printer, here the tests' queue),
// and a printout on it fails without sending anything to the queue.
TEST_F(PaperPage, APdfPrinterWithNoFileNamedNeverTurnsIntoThePrinter) {
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    ASSERT_TRUE(pdf.outputFileName().isEmpty());
    const std::unique_ptr<QPrinter> copy = PrinterWithSettingsOf(pdf);
    EXPECT_EQ(copy->outputFormat(), QPrinter::PdfFormat);
    EXPECT_TRUE(PrintsToFile(*copy));
    for (QPrinter* printer : {&pdf, copy.get()}) {
        QtPrinterPage page(*printer);
        Draw(page);
        EXPECT_TRUE(page.Failed());
        page.EndDocument();
    }
    EXPECT_TRUE(queue.Jobs().empty());
}

// The queue chosen gets the job, not the default one: one whole document,
// complete (the printer prints it once let go), with the paper, the
// dialog's own options, no scaling and one page a sheet; the options of
// the dialog that would move the face do not go with it.
TEST_F(PaperPage, TheQueueChosenGetsOneCompleteJobWithTheDialogsChoices) {
    const std::unique_ptr<QPrinter> lab = Chosen(PrivatePrinter::kOtherQueue);
    ASSERT_EQ(lab->printerName().toStdString(), PrivatePrinter::kOtherQueue);
    lab->setPageSize(QPageSize(QPageSize::Letter));
    // As the print dialog leaves its page of the printer's options.
    constexpr auto kDialogOptions = static_cast<QPrintEngine::PrintEnginePropertyKey>(0xfe00);
    lab->printEngine()->setProperty(
        kDialogOptions, QStringList{"job-priority", "10", "print-quality", "5", "fit-to-page",
                                    "true", "number-up", "4"});
    {
        QtPrinterPage page(*lab, "Tavix face - Meter.TVX");
        Draw(page);
        page.EndDocument();
        ASSERT_FALSE(page.Failed()) << page.DestinationFailure();
    }
    EXPECT_TRUE(queue.Jobs(PrivatePrinter::kQueue).empty());
    const std::vector<PrivatePrinter::Job> jobs = queue.Jobs(PrivatePrinter::kOtherQueue);
    ASSERT_EQ(jobs.size(), 1u);
    const PrivatePrinter::Job& job = jobs[0];
    EXPECT_TRUE(EachJobWhole(queue, PrivatePrinter::kOtherQueue));
    EXPECT_EQ(job.name, "Tavix face - Meter.TVX");
    EXPECT_EQ(job.Attribute("media"), Text("Letter"));
    EXPECT_EQ(job.Attribute("job-priority"), Text("10"));
    EXPECT_EQ(job.Attribute("print-quality"), Text("high"));
    EXPECT_EQ(job.Attribute("number-up"), Text("1"));
    EXPECT_EQ(job.Attribute("fit-to-page"), Text("false"));
    EXPECT_EQ(job.scaling, "none");
    EXPECT_EQ(job.Attribute("number-of-documents"), Text("1"));
}

// The print dialog's two-sided and collation choices on the printer go with
// the job: the sides it chose (automatic two-sided printing along the edge
// the document's orientation asks for), the copies, and their collation as
// the printing system's own attribute (multiple-document-handling, which
// its filters and printers read before anything else) and as the printer
// description's option (Collate). The queue's own default collation, the
// other way, decides nothing.
TEST_F(PaperPage, TheDialogsTwoSidedAndCollationChoicesGoWithTheJob) {
    constexpr const char* kCollated = "separate-documents-collated-copies";
    constexpr const char* kUncollated = "separate-documents-uncollated-copies";
    const auto portrait = PageOrientation::Portrait;
    const auto landscape = PageOrientation::Landscape;
    struct Row {
        QPrinter::DuplexMode duplex;
        PageOrientation orientation;
        bool collate;
        const char* queueCollation;  // the queue's own default, where it has one
        const char* sides;
    };
    const Row rows[] = {
        {QPrinter::DuplexNone, portrait, true, nullptr, "one-sided"},
        {QPrinter::DuplexAuto, portrait, false, nullptr, "two-sided-long-edge"},
        {QPrinter::DuplexAuto, landscape, true, nullptr, "two-sided-short-edge"},
        {QPrinter::DuplexLongSide, landscape, false, nullptr, "two-sided-long-edge"},
        {QPrinter::DuplexShortSide, portrait, true, nullptr, "two-sided-short-edge"},
        // A queue whose own default collates the other way.
        {QPrinter::DuplexLongSide, portrait, false, kCollated, "two-sided-long-edge"},
        {QPrinter::DuplexNone, landscape, true, kUncollated, "one-sided"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.sides) + (row.collate ? ", collated" : ", uncollated") +
                     (row.orientation == landscape ? ", landscape" : ", portrait") +
                     ", the queue's default " + (row.queueCollation ? row.queueCollation : "none"));
        if (row.queueCollation != nullptr) {
            ASSERT_TRUE(queue.SetQueueDefaults(
                PrivatePrinter::kQueue, {{"multiple-document-handling", row.queueCollation}}));
        }
        // As the print dialog leaves the printer.
        const std::unique_ptr<QPrinter> office = Office();
        office->setCopyCount(3);
        office->setCollateCopies(row.collate);
        office->setDuplex(row.duplex);
        ASSERT_EQ(office->duplex(), row.duplex);  // the tests' queues print on both sides
        {
            QtPrinterPage page(*office, "Tavix deflection table - Meter.TVX");
            page.SetOrientation(row.orientation);
            Draw(page);
            page.EndDocument();
            ASSERT_FALSE(page.Failed()) << page.DestinationFailure();
        }
        const std::vector<PrivatePrinter::Job> jobs = queue.Jobs();
        ASSERT_FALSE(jobs.empty());
        const PrivatePrinter::Job& job = jobs.back();
        EXPECT_EQ(job.sides, row.sides);
        EXPECT_EQ(job.copies, 3);
        EXPECT_EQ(job.Attribute("multiple-document-handling"),
                  Text(row.collate ? kCollated : kUncollated));
        EXPECT_EQ(job.Attribute("Collate"), Text(row.collate ? "true" : "false"));
        EXPECT_TRUE(job.WillPrint()) << job.reasons;
    }
}

// A printout that does not reach the queue says so, naming the printer and
// what happened: a printer removed after it was chosen, a printing system
// that has stopped, a document the printing system refused (larger than it
// takes). Nothing of it is left in a queue, neither to print nor waiting
// for the rest; where the printing system is there, the next document goes.
TEST_F(PaperPage, APrintoutThatDoesNotReachTheQueueSaysWhatHappenedAndLeavesNothing) {
    const std::string picture = testing_files::WriteLargePicture(temporary / "face.jpg");
    PrivatePrinter limited(PrivatePrinter::Settings{64 * 1024});
    TAVIX_START_PRIVATE_PRINTER(limited);
    TemporaryFolderAt spool(temporary.path());
    struct Row {
        const char* name;
        const PrivatePrinter* printing;
        const char* printer;
        std::function<void()> before;
        std::string line;
    };
    const Row rows[] = {
        {"a document larger than the printing system takes", &limited, PrivatePrinter::kQueue,
         [] {},
         "The printout could not be sent to the printer \"Office\": the printing system could "
         "not take the whole document (Request Entity Too Large)."},
        {"the printer removed after it was chosen", &queue, PrivatePrinter::kOtherQueue,
         [&] { ASSERT_TRUE(queue.RemoveQueue(PrivatePrinter::kOtherQueue)); },
         "The printout could not be sent to the printer \"Lab\": the printer is no longer set "
         "up."},
        {"the printing system stopped", &queue, PrivatePrinter::kQueue, [&] { queue.Stop(); },
         "The printout could not be sent to the printer \"Office\": the printing system is not "
         "running (nothing answers at " +
             queue.Server() + ")."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The row's printing system is the one the program reaches.
        ::setenv("CUPS_SERVER", row.printing->Server().c_str(), 1);
        cupsSetServer(row.printing->Server().c_str());
        const std::vector<PrivatePrinter::Job> before = row.printing->Jobs(row.printer);
        const std::unique_ptr<QPrinter> chosen = Chosen(row.printer);
        row.before();
        QtPrinterPage page(*chosen);
        Draw(page);
        ASSERT_TRUE(page.PaintPicture(picture, 500, 500, 9000, 6750));
        page.EndDocument();
        EXPECT_TRUE(page.Failed());
        EXPECT_EQ(page.DestinationFailure(), row.line);
        EXPECT_EQ(row.printing->Jobs(row.printer).size(), before.size());
        for (const PrivatePrinter::Job& job : row.printing->Jobs(row.printer)) {
            EXPECT_TRUE(job.state >= IPP_JSTATE_CANCELED) << "job " << job.id << " " << job.reasons;
        }
        EXPECT_EQ(temporary.Names(), std::vector<std::string>{"face.jpg"});
        if (row.printing == &limited) {
            page.DiscardDocument();
            Draw(page);
            page.EndDocument();
            EXPECT_FALSE(page.Failed()) << page.DestinationFailure();
            EXPECT_EQ(limited.Jobs().size(), 1u);
            EXPECT_TRUE(EachJobWhole(limited));
        }
    }
}

// A printing system that had the whole document and stopped answering when
// asked to let the job print: whether the job prints is not known, and the
// message says so, naming the job and its queue, for the user to look
// there before printing again. The job, let go after all, prints.
TEST_F(PaperPage, APrintoutWhoseJobMayStillPrintSaysSoAndNamesTheJob) {
    const std::unique_ptr<QPrinter> office = Office();
    testing_files::SchedulerStall stall(queue);
    testing_files::WatchingRelay relay(queue.Port(),
                                       {IPP_OP_SET_JOB_ATTRIBUTES, 0, [&] { stall.Stop(); }});
    ASSERT_TRUE(relay.Started()) << relay.Why();
    std::string failure;
    {
        QtPrinterPage page(*office, "Tavix face - Meter.TVX");
        page.SetAnswerSeconds(1);
        Draw(page);
        page.EndDocument();
        EXPECT_TRUE(page.Failed());
        failure = page.DestinationFailure();
    }
    stall.Release();
    ASSERT_TRUE(relay.Came()) << failure;
    std::vector<PrivatePrinter::Job> jobs;
    for (int wait = 0; wait < 100 && (jobs.empty() || !jobs.back().WillPrint()); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        jobs = queue.Jobs();
    }
    ASSERT_FALSE(jobs.empty());
    EXPECT_EQ(failure, "The printout may still print: job " + std::to_string(jobs.back().id) +
                           " on \"Office\" had the whole document when the printing system "
                           "stopped answering (at " +
                           relay.Server() +
                           "). Look at the printer's queue before you print it again.");
    EXPECT_TRUE(EachJobWhole());
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A printing system that has stopped answering, every request of it, while
// the heavy face is printed: a printout to a file asks it nothing and ends
// once drawn, whether the page names the file or the print dialog chose it;
// one on paper, to a printer chosen while the printing system still
// answered, fails within the send's limit saying that it stopped answering.
// Each is timed against the same printout with a printing system that
// answers; the printing library's own waits (60 s each) would go far past.
TEST_F(PaperPage, APrintingSystemThatStopsAnsweringHoldsAPrintoutNoLongerThanTheSendsLimit) {
    const std::string picture = testing_files::WriteLargePicture(temporary / "face.jpg");
    const std::string pdf = temporary / "face.pdf";
    TemporaryFolderAt spool(temporary.path());
    const std::unique_ptr<ProgramState> face = HeavyFaceToPrint(picture);
    // How long the printout takes where nothing waits.
    const auto drawn = std::chrono::steady_clock::now();
    {
        QtPrinterPage page(QString::fromStdString(pdf));
        ASSERT_TRUE(PrintDesign(page, *face, "01/02/2024 10:20").ok) << page.DestinationFailure();
    }
    const double drawing = SecondsSince(drawn);

    // Made while the printing system answers, as the print dialog leaves it.
    const std::unique_ptr<QPrinter> office = Office();
    QPrinter file(QPrinter::HighResolution);
    file.setOutputFormat(QPrinter::PdfFormat);
    file.setOutputFileName(QString::fromStdString(pdf));
    constexpr double kLimit = 2;
    // Room for a loaded machine; far less than one of the library's waits.
    constexpr double kSlack = 20;
    struct Row {
        const char* name;
        QPrinter* chosen;  // none: the page names the file
        bool paper;
    };
    const Row rows[] = {
        {"to a file the page names", nullptr, false},
        {"to a file the print dialog chose", &file, false},
        {"on paper", office.get(), true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakePrintingSystem printing;
        ASSERT_TRUE(printing.Started()) << printing.Why();
        printing.StopAnswering();
        std::string failure;
        const auto start = std::chrono::steady_clock::now();
        {
            std::unique_ptr<QtPrinterPage> page =
                row.chosen != nullptr
                    ? std::make_unique<QtPrinterPage>(*row.chosen, "Tavix face - heavy.TVX")
                    : std::make_unique<QtPrinterPage>(QString::fromStdString(pdf));
            page->SetAnswerSeconds(kLimit);
            PrintDesign(*page, *face, "01/02/2024 10:20");
            failure = page->DestinationFailure();
        }
        const double seconds = SecondsSince(start);
        std::printf("%s: %.1f s with a printing system that stopped answering, %.1f s drawn\n",
                    row.name, seconds, drawing);
        if (row.paper) {
            EXPECT_EQ(failure,
                      "The printout could not be sent to the printer \"Office\": the printing "
                      "system stopped answering (at " +
                          printing.Server() + ").");
            EXPECT_LT(seconds, drawing + kLimit + kSlack);
        } else {
            EXPECT_EQ(failure, "");
            EXPECT_TRUE(WholePdf(pdf));
            EXPECT_LT(seconds, drawing + kSlack);
        }
        EXPECT_EQ(temporary.Names(), (std::vector<std::string>{"face.jpg", "face.pdf"}));
    }
}

// The first line pdfinfo gives for `field` ("Title"), less the field's name.
std::string PdfInfo(const std::string& pdf, const std::string& field) {
    const std::string text = pdf + ".info";
    if (std::system(("pdfinfo '" + pdf + "' > '" + text + "'").c_str()) != 0) return "?";
    const std::string info = "\n" + ReadBytes(text);
    fs::remove(text);
    const std::size_t at = info.find("\n" + field + ":");
    if (at == std::string::npos) return "";
    const std::size_t begin = info.find_first_not_of(' ', at + field.size() + 2);
    return info.substr(begin, info.find('\n', begin) - begin);
}

// A document to a file takes the chosen printer's margins and full-page
// mode (its origin at the printable area's corner, or at the paper's), and
// the chosen printer's creator, and is named by the printout where it names
// itself, else by the printer's document name.
TEST(QtPrinterPage, TheDocumentTakesTheMarginsFullPageModeNameAndCreatorOfTheChosenPrinter) {
    TempFolder folder;
    const std::string pdf = folder / "face.pdf";
    struct Row {
        bool fullPage;
        const char* jobName;
        const char* title;
        double leftMm, topMm;  // where a text 10 mm across and down from the origin lands
    };
    const Row rows[] = {
        {false, "", "Meter face", 20, 25},
        {true, "Tavix face - Meter.TVX", "Tavix face - Meter.TVX", 10, 10},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.title);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf));
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageMargins(QMarginsF(10, 15, 20, 25), QPageLayout::Millimeter);
        printer.setFullPage(row.fullPage);
        printer.setDocName(QStringLiteral("Meter face"));
        printer.setCreator(QStringLiteral("Tavix 2"));
        {
            QtPrinterPage page(printer, row.jobName);
            page.UseTwips();
            page.SetTextPosition(static_cast<float>(10 * kTwipsPerMm),
                                 static_cast<float>(10 * kTwipsPerMm));
            page.Print("Corner");
            page.EndDocument();
            ASSERT_FALSE(page.Failed()) << page.DestinationFailure();
        }
        EXPECT_EQ(PdfInfo(pdf, "Title"), row.title);
        EXPECT_EQ(PdfInfo(pdf, "Creator"), "Tavix 2");
        const std::vector<pdf_pages::Word> words = pdf_pages::Words(pdf);
        ASSERT_EQ(words.size(), 1u);
        EXPECT_NEAR(words[0].left, row.leftMm, 1);
        EXPECT_NEAR(words[0].top, row.topMm, 1);
    }
}

// A window of the program's, with a Print button, that counts what it is
// given.
class WindowOfTheProgram : public QWidget {
  public:
    WindowOfTheProgram() : print(new QPushButton(QStringLiteral("Print"), this)) {
        print->setGeometry(20, 20, 120, 40);
        QObject::connect(print, &QPushButton::clicked, [this] { ++clicks; });
        resize(320, 240);
    }

    QPushButton* print;
    int clicks = 0;
    int closes = 0;
    std::function<void()> painted;

  protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        if (painted) painted();
    }
    void closeEvent(QCloseEvent* event) override {
        ++closes;
        event->accept();
    }
};

// While the document goes to a printing system that takes its time (no
// answer to the job's creation, a limit of 1.5 s), the window goes on being
// painted under a wait cursor, and takes no input: a click on Print and the
// close box that come meanwhile change nothing, then or after the wait.
// The cursor is the user's own again afterwards.
TEST_F(PaperPage, WhileTheDocumentGoesTheWindowIsPaintedUnderAWaitCursorAndTakesNoInput) {
    const std::unique_ptr<QPrinter> office = Office();
    FakePrintingSystem printing;
    ASSERT_TRUE(printing.Started()) << printing.Why();
    printing.ReplyTo(IPP_OP_CREATE_JOB, {IPP_STATUS_OK, "", true});

    WindowOfTheProgram window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QPointer<QWidget> alive(&window);
    std::atomic<bool> sending{false};
    bool ended = false;
    std::vector<int> cursorsWhilePainted;
    window.painted = [&] {
        if (!sending || ended) return;
        const QCursor* cursor = QGuiApplication::overrideCursor();
        cursorsWhilePainted.push_back(cursor != nullptr ? cursor->shape() : -1);
    };

    // The user's input while the job waits for its answer: a click on Print
    // and the close box, queued for the window as they come, and a change
    // that asks the window to be painted again.
    const QPointF button = QRectF(window.print->rect()).center();
    std::vector<std::pair<QObject*, QEvent*>> input = {
        {window.print,
         new QMouseEvent(QEvent::MouseButtonPress, button, window.print->mapToGlobal(button),
                         Qt::LeftButton, Qt::LeftButton, Qt::NoModifier)},
        {window.print,
         new QMouseEvent(QEvent::MouseButtonRelease, button, window.print->mapToGlobal(button),
                         Qt::LeftButton, Qt::NoButton, Qt::NoModifier)},
        {window.windowHandle(), new QCloseEvent},
    };
    std::thread user([&] {
        const auto jobCreated = [&] {
            for (const FakePrintingSystem::Request& request : printing.Requests()) {
                if (request.operation == IPP_OP_CREATE_JOB) return true;
            }
            return false;
        };
        for (int i = 0; i < 3000 && !jobCreated(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        sending = true;
        for (const auto& [receiver, event] : input) QCoreApplication::postEvent(receiver, event);
        QMetaObject::invokeMethod(
            &window, [&window] { window.update(); }, Qt::QueuedConnection);
    });
    std::string failure;
    {
        QtPrinterPage page(*office, "Tavix face - Meter.TVX");
        page.SetAnswerSeconds(1.5);
        Draw(page);
        page.EndDocument();
        failure = page.DestinationFailure();
    }
    ended = true;
    user.join();
    // Whatever input was held back would come now.
    QTest::qWait(300);

    EXPECT_EQ(failure,
              "The printout could not be sent to the printer \"Office\": the printing system "
              "stopped answering (at " +
                  printing.Server() + ").");
    EXPECT_FALSE(cursorsWhilePainted.empty()) << "the window was not painted while it waited";
    for (const int cursor : cursorsWhilePainted) EXPECT_EQ(cursor, Qt::WaitCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    ASSERT_FALSE(alive.isNull());
    EXPECT_EQ(window.clicks, 0);
    EXPECT_EQ(window.closes, 0);
    EXPECT_TRUE(window.isVisible());
}

// Making a printer, and Qt's print dialog, asks the printing system for its
// printers before anything shows, with the printing library's own waits
// (minutes where it does not answer): each request comes under a wait
// cursor, read as the printing system gets it, while the program's thread
// waits for the answer. This printing system lists no printers, so the
// dialog asks again as it is shown. The cursor is the user's own again once
// the printer is made, and while the dialog is open.
TEST(PrinterSetUp, AsksThePrintingSystemOnlyUnderAWaitCursor) {
    FakePrintingSystem printing;
    ASSERT_TRUE(printing.Started()) << printing.Why();
    CursorsAtRequests cursors(printing);
    QPrinter office(QPrinter::HighResolution);
    office.setOutputFormat(QPrinter::NativeFormat);
    office.setPrinterName(QString::fromUtf8(FakePrintingSystem::kDefault));
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(QStringLiteral("/nowhere/face.pdf"));
    QtDialogs dialogs;
    int cursorWithTheDialogOpen = -2;
    struct Case {
        const char* name;
        std::function<void()> ask;
    };
    const Case cases[] = {
        {"the printer the dialog first starts from", [] { EXPECT_TRUE(NewPrinter()); }},
        {"a printer made anew with the choices of a queue",
         [&] { EXPECT_EQ(PrinterWithSettingsOf(office)->printerName(), office.printerName()); }},
        {"a printer made anew with the choices of a PDF file",
         [&] { EXPECT_TRUE(PrintsToFile(*PrinterWithSettingsOf(pdf))); }},
        {"the print dialog",
         [&] {
             QTimer closer;
             QObject::connect(&closer, &QTimer::timeout, [&] {
                 auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
                 if (dialog == nullptr) return;
                 cursorWithTheDialogOpen = CursorShape();
                 dialog->reject();
             });
             closer.start(10);
             EXPECT_FALSE(dialogs.ChoosePrinter(office));
             EXPECT_EQ(cursorWithTheDialogOpen, -1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cursors.Clear();
        c.ask();
        EXPECT_GT(cursors.Asked(), 0u);
        EXPECT_EQ(cursors.UnderTheWaitCursor(), cursors.Asked());
        EXPECT_EQ(CursorShape(), -1);
    }
}

}  // namespace
}  // namespace tavix
