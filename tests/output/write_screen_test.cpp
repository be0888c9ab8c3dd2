// The write screen over the preview: its buttons and caption, the deflection
// files through the save dialog (cancel, the one replace question, a file
// that cannot be written), both printouts sent to PDF files through the
// print dialog, cancelled, or failing, and the deflection table on the Letter
// paper of the tests' own queue, naming the rows that did not fit.
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/numbers.h"
#include "output/core/deflection_files.h"
#include "output/core/deflection_printout.h"
#include "output/core/design_summary.h"
#include "output/frm_write.h"
#include "render/printer_page.h"
#include "support/pdf_pages.h"
#include "support/private_printer.h"
#include "support/screen_test.h"
#include "support/unwritable_pdf.h"

namespace tavix::screens_test {
namespace {

namespace fs = std::filesystem;

using WriteScreen = ScreenTest;

// The text of a PDF in reading order, every run of blanks and line breaks
// made one blank.
std::string PdfText(const std::string& pdf) {
    QProcess extract;
    extract.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), QString::fromStdString(pdf), QStringLiteral("-")});
    if (!extract.waitForFinished(60000) || extract.exitCode() != 0) return {};
    QString text = QString::fromUtf8(extract.readAllStandardOutput());
    text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    return text.toStdString();
}

int PdfPages(const std::string& pdf) {
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {QString::fromStdString(pdf)});
    if (!info.waitForFinished(60000) || info.exitCode() != 0) return -1;
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                                          .match(QString::fromUtf8(info.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// How many entries the scratch folder holds.
long FilesIn(const std::string& folder) {
    return std::distance(fs::directory_iterator(folder), fs::directory_iterator());
}

// Three computed scales of 20, 5 and 2 intervals, without a design path.
void ThreeScales(Design& d) {
    ScaleSpec& first = d.scales[1];
    first.NumberOfTicmarks = 20;
    first.MajorTicmarksEvery = 5;
    first.LabelsEvery = 5;
    first.ScaleLeftEnd = 0;
    first.ScaleLength = 100;
    first.LinearityExponent = 1;
    d.NumberOfScales = 3;
    d.scales[2] = d.scales[1];
    d.scales[3] = d.scales[1];
    d.scales[2].NumberOfTicmarks = 5;
    d.scales[3].NumberOfTicmarks = 2;
}

frmWrite* OpenWrite(frmPreview* preview) {
    if (preview == nullptr) return nullptr;
    QTest::mouseClick(preview->cmdWrite, Qt::LeftButton);
    return preview->findChild<frmWrite*>();
}

// ---------------------------------------------------------------- screen

TEST_F(WriteScreen, OpensModallyOverThePreviewWithItsButtonsAndReturns) {
    const std::string path = CopyFixture("Meter.TVX");
    frmPreview* preview = Retrieve(path);
    ASSERT_NE(preview, nullptr);
    const int drawings = preview->Drawings();
    Click(preview->cmdWrite);
    frmWrite* write = app->Find<frmWrite>();
    ASSERT_NE(write, nullptr);
    EXPECT_TRUE(write->isVisible());
    EXPECT_EQ(write->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(write->windowTitle().toStdString(), "Tavix - Write file - " + path);
    EXPECT_EQ(write->Background(), Rgb(244, 255, 255));

    EXPECT_EQ(write->lblHeading->text(), QStringLiteral("Write"));
    EXPECT_EQ(write->PlaceOf(write->lblHeading), QRectF(15, 400, 11900, 600));
    EXPECT_EQ(write->Label1->text().toStdString(),
              "Click on the 'Send design summary\" button to send an easily-read summary of the "
              "design to the printer.  The various design figures along with a simple "
              "approximation of the appearance of the design can then be saved for reference.");
    EXPECT_EQ(write->Label2->text().toStdString(),
              "Click on \"Send deflection data to printer\" to send the ticmark deflection data "
              "to the printer.");
    EXPECT_EQ(write->Label4->text().toStdString(),
              "Click on \"Send deflection data to file\" to send the ticmark deflection data to "
              "a file.");
    struct Row {
        CommandButton* button;
        const char* caption;
        float top;
    };
    for (const Row& row :
         {Row{write->cmdSendDesignSummaryToPrinter, "Send design summary to the printer", 2600},
          Row{write->cmdSendDeflectionToPrinter, "Send deflection data to the printer", 3700},
          Row{write->cmdSendDeflectionToFile, "Send deflection data to a file", 4800},
          Row{write->cmdExit, "Return to Preview page", 5800}}) {
        SCOPED_TRACE(row.caption);
        EXPECT_EQ(row.button->text().toStdString(), row.caption);
        EXPECT_TRUE(row.button->isVisible() && row.button->isEnabled());
        EXPECT_EQ(write->PlaceOf(row.button), QRectF(4000, row.top, 4000, 300));
        EXPECT_EQ(row.button->BackColor(), Rgb(128, 255, 255));
        EXPECT_TRUE(row.button->font().bold());
    }

    Click(write->cmdExit);
    Settle();
    EXPECT_EQ(app->Find<frmWrite>(), nullptr);
    EXPECT_EQ(Preview(), preview);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(preview->Drawings(), drawings);  // the preview stays as it was
    EXPECT_FALSE(app->Ended());
}

// A design without a path gets the short caption; the close box goes back
// to the preview as the return button does.
TEST_F(WriteScreen, TheCloseBoxReturnsToThePreview) {
    frmPreview* preview = Open<frmPreview>();
    frmWrite* write = OpenWrite(preview);
    ASSERT_NE(write, nullptr);
    EXPECT_EQ(write->windowTitle(), QStringLiteral("Tavix - Write file"));
    EXPECT_TRUE(write->close());
    Settle();
    EXPECT_EQ(app->Find<frmWrite>(), nullptr);
    EXPECT_EQ(Preview(), preview);
    EXPECT_FALSE(app->Ended());
    EXPECT_EQ(quits, 0);
}

// ---------------------------------------------------------------- files

TEST_F(WriteScreen, DeflectionFilesCancelWritesNothingAndAChosenNameGetsOneFilePerScale) {
    frmWrite* write = OpenWrite(Open<frmPreview>(ThreeScales));
    ASSERT_NE(write, nullptr);

    // Cancel: nothing written, the design keeps having no path.
    Click(write->cmdSendDeflectionToFile);
    ASSERT_EQ(dialogs.saveRequests.size(), 1u);
    const FileRequest& request = dialogs.saveRequests[0];
    EXPECT_EQ(request.title, "Write deflection data file");
    EXPECT_EQ(request.filter, "Deflection files (*.TXT)|*.TXT|All files (*.*)|*.*");
    EXPECT_EQ(request.fileName, "Default.TXT");
    EXPECT_FALSE(request.askOverwrite);
    EXPECT_EQ(FilesIn(work), 0);
    EXPECT_EQ(app->app().DesignPath, "");

    EXPECT_TRUE(dialogs.messages.empty());

    // A name: the scale number appended, no question when none exists, and
    // the files named once written.
    const std::string chosen = work + "/dial.TXT";
    dialogs.saveAnswers.push_back(chosen);
    Click(write->cmdSendDeflectionToFile);
    EXPECT_TRUE(dialogs.questions.empty());
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{DeflectionFilesWrittenMessage(
                                    {chosen + "1", chosen + "2", chosen + "3"})});
    EXPECT_EQ(dialogs.beeps, 0);
    for (int s = 1; s <= 3; ++s) {
        SCOPED_TRACE(s);
        const std::string file = chosen + std::to_string(s);
        EXPECT_EQ(ReadWholeFile(file), DeflectionFileText(app->design(), s, DecimalSeparator()));
    }
    // Rows 0 .. N of the tables the preview computed: 21, 6 and 3 lines.
    const std::string first = ReadWholeFile(chosen + "1");
    EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 21);
    EXPECT_EQ(first.substr(0, 17), "0    0         0\r");
    EXPECT_FALSE(fs::exists(chosen));  // the typed name itself is never written
    EXPECT_EQ(FilesIn(work), 3);
    EXPECT_EQ(app->app().DesignPath, "");
    EXPECT_EQ(write->windowTitle(), QStringLiteral("Tavix - Write file"));
}

TEST_F(WriteScreen, OneQuestionBeforeReplacingAnyNumberedFile) {
    frmWrite* write = OpenWrite(Open<frmPreview>(ThreeScales));
    ASSERT_NE(write, nullptr);
    const std::string chosen = work + "/dial.TXT";
    WriteText(chosen, "the user's own file");
    WriteText(chosen + "2", "an old table");

    // No: nothing is written or replaced.
    dialogs.saveAnswers.push_back(chosen);
    dialogs.askAnswers.push_back(false);
    Click(write->cmdSendDeflectionToFile);
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions[0], ReplaceDeflectionFilesQuestion({chosen + "2"}));
    EXPECT_FALSE(fs::exists(chosen + "1"));
    EXPECT_EQ(ReadWholeFile(chosen + "2"), "an old table");
    EXPECT_FALSE(fs::exists(chosen + "3"));
    EXPECT_TRUE(dialogs.messages.empty());

    // Yes: every scale's file, the old one replaced; the typed name untouched.
    dialogs.saveAnswers.push_back(chosen);
    dialogs.askAnswers.push_back(true);
    Click(write->cmdSendDeflectionToFile);
    ASSERT_EQ(dialogs.questions.size(), 2u);
    EXPECT_EQ(dialogs.questions[1], ReplaceDeflectionFilesQuestion({chosen + "2"}));
    for (int s = 1; s <= 3; ++s) {
        EXPECT_EQ(ReadWholeFile(chosen + std::to_string(s)),
                  DeflectionFileText(app->design(), s, DecimalSeparator()))
            << s;
    }
    EXPECT_EQ(ReadWholeFile(chosen), "the user's own file");
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{DeflectionFilesWrittenMessage(
                                    {chosen + "1", chosen + "2", chosen + "3"})});
    EXPECT_EQ(dialogs.beeps, 0);
}

// A file that cannot be written is named after a beep; the files before it
// stay written, none after it is written, and the screen stays open.
TEST_F(WriteScreen, AFileThatCannotBeWrittenIsNamedAndStopsTheRest) {
    frmWrite* write = OpenWrite(Open<frmPreview>(ThreeScales));
    ASSERT_NE(write, nullptr);
    const std::string chosen = work + "/dial.TXT";
    fs::create_directory(chosen + "2");  // a folder holds scale 2's name
    dialogs.saveAnswers.push_back(chosen);
    dialogs.askAnswers.push_back(true);
    Click(write->cmdSendDeflectionToFile);
    EXPECT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.beeps, 1);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    const std::string& message = dialogs.messages[0];
    EXPECT_EQ(message.rfind(kDeflectionFileFailure, 0), 0u) << message;
    EXPECT_NE(message.find(chosen + "2"), std::string::npos) << message;
    EXPECT_TRUE(fs::is_regular_file(chosen + "1"));
    EXPECT_TRUE(fs::is_directory(chosen + "2"));
    EXPECT_FALSE(fs::exists(chosen + "3"));
    EXPECT_EQ(app->Find<frmWrite>(), write);
}

// ---------------------------------------------------------------- printing

// A name of `length` characters made of the words of `words` over and over.
std::string LongName(const std::string& words, std::size_t length) {
    std::string name;
    while (name.size() < length) name += words;
    return name.substr(0, length);
}

// What a printed page shows of a line that may take more lines: its text
// with every blank and line break left out.
std::string Unspaced(std::string text) {
    std::erase_if(text, [](unsigned char c) { return std::isspace(c) != 0; });
    return text;
}

// Each printout shows the design's path whole, on more lines where it is
// long (a folder and a file of long names), and every word of it within the
// printable area of the page.
TEST_F(WriteScreen, TheSummaryAndTheDeflectionTablePrintToPdfFiles) {
    struct Case {
        const char* what;
        std::string folder;  // under the scratch folder; "" for none
        std::string name;
    };
    const Case cases[] = {
        {"a short path", "", "Meter.TVX"},
        {"a long path",
         LongName("Meter-designs-of-the-workshop-", 120) + "/" +
             LongName("Panel-meters-for-the-new-bench-supply-", 120),
         LongName("Voltmeter-0-to-30-volts-with-a-mirror-band-", 200) + ".TVX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.folder.empty()) fs::create_directories(work + "/" + c.folder);
        const std::string path =
            CopyFixture("Meter.TVX", c.folder.empty() ? c.name : c.folder + "/" + c.name);
        frmPreview* preview = Retrieve(path);
        ASSERT_NE(preview, nullptr);
        ASSERT_EQ(app->app().DesignPath, path);
        const ViewState viewBefore = app->view();
        const int drawings = preview->Drawings();
        frmWrite* write = OpenWrite(preview);
        ASSERT_NE(write, nullptr);
        // Where the printers may print, in millimetres from the paper's
        // top-left corner (half a point of slack for the type's rounding).
        const QRectF printable = app->printer().pageLayout().paintRect(QPageLayout::Millimeter);
        const auto onThePage = [&](const std::string& pdf) {
            std::vector<std::string> outside;
            for (const pdf_pages::Word& w : pdf_pages::Words(pdf)) {
                if (w.left < printable.left() - 0.2 || w.right > printable.right() + 0.2 ||
                    w.top < printable.top() - 0.2 || w.bottom > printable.bottom() + 0.2) {
                    outside.push_back(w.text + " (" + std::to_string(w.left) + " to " +
                                      std::to_string(w.right) + " mm)");
                }
            }
            return outside;
        };

        const std::string summary = work + "/summary.pdf";
        dialogs.printAnswers.push_back(summary);
        Click(write->cmdSendDesignSummaryToPrinter);
        EXPECT_EQ(dialogs.printRequests, 1);
        EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front();
        ASSERT_TRUE(fs::exists(summary));
        EXPECT_EQ(PdfPages(summary), 1);
        const std::string summaryText = PdfText(summary);
        for (const std::string& line :
             {std::string("Tavix design summary"), std::string("Plate width: 60 mm"),
              std::string("Scale data:"), std::string("OHMS"), std::string("No highlights"),
              std::string("Test meter"), std::string("No graphic")}) {
            EXPECT_NE(summaryText.find(line), std::string::npos) << line << "\n" << summaryText;
        }
        EXPECT_NE(Unspaced(summaryText).find(Unspaced("File path/name: " + path)),
                  std::string::npos)
            << path << "\n"
            << summaryText;
        EXPECT_EQ(onThePage(summary), std::vector<std::string>{});
        // The pointer length the preview measured, not a zero one.
        EXPECT_GT(app->view().PointerLength, 10.0f);
        EXPECT_EQ(summaryText.find("Pointer length: 0 mm"), std::string::npos) << summaryText;

        const std::string table = work + "/deflection.pdf";
        dialogs.printAnswers.push_back(table);
        Click(write->cmdSendDeflectionToPrinter);
        EXPECT_EQ(dialogs.printRequests, 2);
        EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front();
        EXPECT_EQ(PdfPages(table), 1);
        const std::string tableText = PdfText(table);
        for (const std::string& line : {std::string(kDeflectionPrintoutTitle),
                                        std::string("Scale 1:"), std::string("20 1 100")}) {
            EXPECT_NE(tableText.find(line), std::string::npos) << line << "\n" << tableText;
        }
        EXPECT_NE(Unspaced(tableText).find(Unspaced("Design: " + path)), std::string::npos)
            << path << "\n"
            << tableText;
        EXPECT_EQ(onThePage(table), std::vector<std::string>{});

        // The preview's drawing state is its own: nothing it shows changed.
        EXPECT_EQ(app->view().DrawingScale, viewBefore.DrawingScale);
        EXPECT_EQ(app->view().FaceCenterX, viewBefore.FaceCenterX);
        EXPECT_EQ(app->view().FaceCenterY, viewBefore.FaceCenterY);
        EXPECT_EQ(app->view().PointerLength, viewBefore.PointerLength);
        EXPECT_EQ(preview->Drawings(), drawings);
        EXPECT_EQ(app->Find<frmWrite>(), write);

        write->Unload();
        dialogs.printRequests = 0;
        fs::remove(summary);
        fs::remove(table);
    }
}

class WriteScreenOnPaper : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        TAVIX_START_PRIVATE_PRINTER(queue);
    }

    testing_files::PrivatePrinter queue;
};

// On the Letter paper of the tests' own queue (half an inch of margin at the
// bottom) a scale of rows 0 to 64 does not fit whole, with a short path or a
// long one: the page prints its rows from 0 and its last line names the
// rest, every word within the queue's printable area. The deflection files
// hold every row all the same.
TEST_F(WriteScreenOnPaper, TheDeflectionTableNamesTheRowsThatDidNotFitOnLetterPaper) {
    const std::string folder = LongName("Meter-designs-of-the-workshop-", 120) + "/" +
                               LongName("Panel-meters-for-the-new-bench-supply-", 120);
    // The design's paths, not in the scratch folder: their length does not
    // follow TMPDIR's.
    const std::string shortPath = "/home/ann/Meter.TVX";
    const std::string longPath =
        "/home/ann/" + folder + "/" + LongName("Voltmeter-0-to-30-volts-", 200) + ".TVX";
    frmWrite* write = OpenWrite(Open<frmPreview>([](Design& d) {
        ThreeScales(d);
        d.scales[1].NumberOfTicmarks = 64;
    }));
    ASSERT_NE(write, nullptr);
    // The queue's printable area on Letter, in millimetres from the paper's
    // top-left corner: 18 to 594 points across, 24 to 756 down.
    constexpr double kMm = 25.4 / 72;
    const double left = 18 * kMm, right = 594 * kMm, top = 24 * kMm, bottom = 756 * kMm;
    for (const std::string& path : {shortPath, longPath}) {
        SCOPED_TRACE(path == shortPath ? "a short path" : "a long path");
        app->app().DesignPath = path;
        const std::size_t jobs = queue.Jobs().size();
        app->printer().setPrinterName(QString::fromLatin1(testing_files::PrivatePrinter::kQueue));
        app->printer().setPageSize(QPageSize(QPageSize::Letter));
        dialogs.printAnswers.push_back(
            ScriptedDialogs::PrintChoice::Printer(testing_files::PrivatePrinter::kQueue));
        Click(write->cmdSendDeflectionToPrinter);
        ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front();
        const std::vector<testing_files::PrivatePrinter::Job> held = queue.Jobs();
        ASSERT_EQ(held.size(), jobs + 1);
        EXPECT_EQ(held.back().Attribute("media"), std::optional<std::string>("Letter"));
        pdf_pages::PdfFolder scratch;
        const std::string pdf = scratch.File("table.pdf");
        testing_files::WriteBytes(pdf, held.back().document);
        const auto [across, down] = pdf_pages::PageSizePoints(pdf);
        EXPECT_NEAR(across, 612, 1);
        EXPECT_NEAR(down, 792, 1);

        const std::vector<pdf_pages::Word> words = pdf_pages::Words(pdf);
        ASSERT_FALSE(words.empty());
        for (const pdf_pages::Word& w : words) {
            EXPECT_TRUE(w.left >= left - 0.2 && w.right <= right + 0.2 && w.top >= top - 0.2 &&
                        w.bottom <= bottom + 0.2)
                << w.text << " at " << w.left << ", " << w.top << " to " << w.right << ", "
                << w.bottom << " mm";
        }
        // The words of the lowest line, and scale 1's row indices: the
        // column's words 1000 twips from the printable area's left edge,
        // below its heading.
        const double lowest = std::max_element(words.begin(), words.end(), [](auto& a, auto& b) {
                                  return a.top < b.top;
                              })->top;
        std::string last;
        for (const pdf_pages::Word& w : words) {
            if (std::abs(w.top - lowest) < 0.5) last += (last.empty() ? "" : " ") + w.text;
        }
        double heading = 0;
        for (const pdf_pages::Word& w : words) {
            if (w.text == "Scale" && heading == 0) heading = w.top;
        }
        const double column = left + 1000 / kTwipsPerMm;
        int rows = 0;
        for (const pdf_pages::Word& w : words) {
            if (std::abs(w.left - column) > 0.3 || w.top < heading + 1 || w.text == "Scale") {
                continue;
            }
            EXPECT_EQ(w.text, std::to_string(rows));
            ++rows;
        }
        EXPECT_GT(rows, 40);
        EXPECT_LT(rows, 65);
        EXPECT_EQ(last,
                  "Scale 1: rows " + std::to_string(rows) + " to 64 did not fit on this paper");
        if (path == shortPath) {
            EXPECT_EQ(last, "Scale 1: rows 62 to 64 did not fit on this paper");
        }
    }

    // The files hold rows 0 to 64.
    const std::string chosen = work + "/dial.TXT";
    dialogs.saveAnswers.push_back(chosen);
    Click(write->cmdSendDeflectionToFile);
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{DeflectionFilesWrittenMessage(
                                    {chosen + "1", chosen + "2", chosen + "3"})});
    dialogs.messages.clear();
    const std::string file = ReadWholeFile(chosen + "1");
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 65);
}

TEST_F(WriteScreen, CancelledPrintDialogsPrintNothingAndSayNothing) {
    frmWrite* write = OpenWrite(Retrieve(CopyFixture("Meter.TVX")));
    ASSERT_NE(write, nullptr);
    Click(write->cmdSendDesignSummaryToPrinter);
    Click(write->cmdSendDeflectionToPrinter);
    EXPECT_EQ(dialogs.printRequests, 2);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(dialogs.beeps, 0);
    EXPECT_EQ(FilesIn(work), 1);  // the design alone
}

// A printer that cannot start (the PDF's name belongs to a folder) is
// reported after a beep, with each printout's own message, naming the file
// and why.
TEST_F(WriteScreen, APrinterThatCannotStartIsReported) {
    frmWrite* write = OpenWrite(Retrieve(CopyFixture("Meter.TVX")));
    ASSERT_NE(write, nullptr);
    const std::string blocked = work + "/blocked.pdf";
    fs::create_directory(blocked);
    dialogs.printAnswers.push_back(blocked);
    Click(write->cmdSendDesignSummaryToPrinter);
    dialogs.printAnswers.push_back(blocked);
    Click(write->cmdSendDeflectionToPrinter);
    EXPECT_EQ(dialogs.beeps, 2);
    const std::string fileLine = "\r\n\r\nThe file \"" + blocked +
                                 "\" could not be written: A folder of that name is in the way.";
    EXPECT_EQ(dialogs.messages, (std::vector<std::string>{kSummaryFailureMessage + fileLine,
                                                          kPrinterProblemMessage + fileLine}));
    EXPECT_EQ(dialogs.messageTitles, (std::vector<std::string>{"", ""}));  // the program's name
    EXPECT_TRUE(fs::is_directory(blocked));
    EXPECT_EQ(app->Find<frmWrite>(), write);
}

// A deflection table or a design summary that cannot be written whole: the
// beep and the printout's message, naming the file and why; the file that
// was there stays as it was, with nothing beside it. The next printout, to
// a folder with room, is written whole.
TEST_F(WriteScreen, APrintoutThatCannotBeWrittenIsReportedAndTheOldFileStays) {
    using testing_files::Unwritable;
    frmWrite* write = OpenWrite(Retrieve(CopyFixture("Meter.TVX")));
    ASSERT_NE(write, nullptr);
    struct Printout {
        const char* name;
        CommandButton* button;
        std::string message;
    };
    const Printout printouts[] = {
        {"deflection table", write->cmdSendDeflectionToPrinter, kPrinterProblemMessage},
        {"design summary", write->cmdSendDesignSummaryToPrinter, kSummaryFailureMessage},
    };
    for (const Printout& printout : printouts) {
        SCOPED_TRACE(printout.name);
        const std::string first = work + "/first.pdf";
        dialogs.printAnswers.push_back(first);
        Click(printout.button);
        ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front();
        const std::string old = testing_files::ReadBytes(first);

        struct Place {
            Unwritable kind;
            std::size_t room;  // bytes free on the full disk
        };
        for (const Place where :
             {Place{Unwritable::kFullDisk, 0}, Place{Unwritable::kFullDisk, 4 * 1024},
              Place{Unwritable::kReadOnlyFolder, 0}, Place{Unwritable::kFolderGone, 0}}) {
            const std::string placeName = testing_files::UnwritableName(where.kind) +
                                          std::string(" with ") + std::to_string(where.room) +
                                          " bytes free";
            SCOPED_TRACE(placeName);
            {
                testing_files::UnwritablePdf place(where.kind, work, old, where.room);
                dialogs.printAnswers.push_back(place.Path());
                const int beeps = dialogs.beeps;
                place.Print([&] { Click(printout.button); });
                ASSERT_TRUE(place.Binding());
                EXPECT_EQ(dialogs.beeps, beeps + 1);
                EXPECT_EQ(dialogs.messages,
                          std::vector<std::string>{place.Reported(printout.message)});
                dialogs.messages.clear();
                place.ExpectLeftAsItWas();
            }
            // Both printouts, next, to a folder with room, are written whole.
            for (const Printout& next : printouts) {
                SCOPED_TRACE(std::string("then the ") + next.name);
                const std::string pdf =
                    work + "/" + next.name + " after " + printout.name + ", " + placeName + ".pdf";
                dialogs.printAnswers.push_back(pdf);
                Click(next.button);
                EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front();
                dialogs.messages.clear();
                EXPECT_TRUE(testing_files::WholePdf(pdf));
            }
        }
    }
}

// A face printed onto a disk with a little room fails part-way and is
// reported; the deflection table and the design summary printed next, to a
// folder with room, are written whole: the failure leaves the printing ready.
TEST_F(WriteScreen, PrintoutsAfterAFaceThatFilledTheDiskAreWrittenWhole) {
    frmPreview* preview = PrintAFaceThatFillsADisk();
    ASSERT_NE(preview, nullptr);
    frmWrite* write = OpenWrite(preview);
    ASSERT_NE(write, nullptr);
    for (CommandButton* button :
         {write->cmdSendDeflectionToPrinter, write->cmdSendDesignSummaryToPrinter}) {
        SCOPED_TRACE(button->objectName().toStdString());
        const std::string pdf = work + "/" + button->objectName().toStdString() + ".pdf";
        dialogs.printAnswers.push_back(pdf);
        Click(button);
        EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front();
        dialogs.messages.clear();
        EXPECT_TRUE(testing_files::WholePdf(pdf));
    }
}

}  // namespace
}  // namespace tavix::screens_test
