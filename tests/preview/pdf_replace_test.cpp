// A PDF printout replaces its file whole or not at all: printouts of the
// heavy face killed part-way over a whole PDF leave that PDF as it was (or
// the new one whole, where the printout had finished), and the temporary
// files they leave are removed by the next printout to the file.
//
// The printing runs in a child process, this test program run again as the
// child PrintsTheHeavyFace (support/test_children.h) with the file in the
// environment: the test program has threads, and a process with threads
// does not fork.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "model/design.h"
#include "platform/qt_printer_page.h"
#include "preview/core/print_design.h"
#include "render/pdf_check.h"
#include "support/heavy_face.h"
#include "support/scratch_files.h"
#include "support/test_children.h"
#include "support/unwritable_pdf.h"

namespace tavix {
namespace {

using testing_files::ReadBytes;
using testing_files::TempFolder;

constexpr const char* kChildPdf = "TAVIX_PRINTING_CHILD_PDF";
constexpr const char* kChildPicture = "TAVIX_PRINTING_CHILD_PICTURE";
// What the child writes when it starts to print.
constexpr const char* kPrintingMark = "printing the heavy face";

std::string WritePicture(const TempFolder& folder) {
    return testing_files::WriteLargePicture(folder / "face.jpg");
}

// The heavy face printed to `pdf`.
PrintDesignResult PrintHeavyFaceTo(const std::string& pdf, const std::string& picture) {
    const std::unique_ptr<ProgramState> state = HeavyFaceToPrint(picture);
    QtPrinterPage page(QString::fromStdString(pdf));
    return PrintDesign(page, *state, "01/02/2024 10:20");
}

bool PrintHeavyFace(const std::string& pdf, const std::string& picture) {
    return PrintHeavyFaceTo(pdf, picture).ok;
}

// The temporary files of printouts to "face.pdf" in the folder.
std::set<std::string> Temporaries(const TempFolder& folder) {
    std::set<std::string> names;
    for (const std::string& name : folder.Names()) {
        if (name.rfind(".face.pdf.tmp", 0) == 0) names.insert(name);
    }
    return names;
}

// The printing the test below kills.
TAVIX_TEST_CHILD(PrintsTheHeavyFace) {
    const char* pdf = std::getenv(kChildPdf);
    const char* picture = std::getenv(kChildPicture);
    if (pdf == nullptr || picture == nullptr) return 2;
    std::printf("%s\n", kPrintingMark);
    std::fflush(stdout);
    return PrintHeavyFace(pdf, picture) ? 0 : 1;
}

TEST(PdfPrintout, KilledPartWayLeavesTheOldFileWholeAndTheNextPrintoutRemovesItsTemporary) {
    using Clock = std::chrono::steady_clock;
    TempFolder folder;
    const std::string picture = WritePicture(folder);
    const std::string pdf = folder / "face.pdf";

    // The old whole PDF, and how long a printout of it takes.
    const Clock::time_point started = Clock::now();
    ASSERT_TRUE(PrintHeavyFace(pdf, picture));
    const Clock::duration printing = Clock::now() - started;
    const std::string old = ReadBytes(pdf);
    ASSERT_TRUE(CheckPdfWhole(old).whole);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kChildPdf, QString::fromStdString(pdf));
    environment.insert(kChildPicture, QString::fromStdString(picture));

    // Kills spread over the printing and past its end, for at most kRuns
    // printouts or kTimeLimit.
    constexpr int kRuns = 80;
    constexpr auto kTimeLimit = std::chrono::seconds(150);
    const Clock::time_point deadline = Clock::now() + kTimeLimit;
    int runs = 0, kills = 0, interrupted = 0, oldKept = 0, newWhole = 0, broken = 0, removed = 0;
    int leftOver = 0;
    std::string firstBroken;
    std::string previous = old;  // the whole PDF each printout goes over
    for (int i = 0; i < kRuns && Clock::now() < deadline; ++i) {
        const std::set<std::string> before = Temporaries(folder);
        QProcess child;
        ASSERT_TRUE(testing_files::StartChildUntil(child, environment, "PrintsTheHeavyFace",
                                                   kPrintingMark));
        std::this_thread::sleep_for(printing * 3 / 2 * i / kRuns);
        child.kill();
        ASSERT_TRUE(child.waitForFinished(60000));
        ++runs;
        if (child.exitStatus() == QProcess::CrashExit) ++kills;

        const std::string now = ReadBytes(pdf);
        if (now == previous) {
            ++oldKept;
        } else if (CheckPdfWhole(now).whole) {
            ++newWhole;
            previous = now;
        } else if (++broken == 1) {
            firstBroken = "run " + std::to_string(i) + ": " + std::to_string(now.size()) +
                          " bytes, " + CheckPdfWhole(now).reason;
        }
        // A printout that made its temporary file removed those before it;
        // it leaves at most its own.
        const std::set<std::string> after = Temporaries(folder);
        int made = 0, gone = 0;
        for (const std::string& name : after) made += before.count(name) == 0 ? 1 : 0;
        for (const std::string& name : before) gone += after.count(name) == 0 ? 1 : 0;
        EXPECT_LE(made, 1) << "run " << i;
        if (made == 1) {
            ++interrupted;
            EXPECT_EQ(gone, static_cast<int>(before.size())) << "run " << i;
        }
        removed += gone;
        leftOver = static_cast<int>(after.size());
    }
    // The next printout to the file removes what the last kill left.
    ASSERT_TRUE(PrintHeavyFace(pdf, picture));
    removed += leftOver;
    EXPECT_TRUE(CheckPdfWhole(ReadBytes(pdf)).whole);
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"face.jpg", "face.pdf"}));

    std::printf(
        "%d printouts, %d killed, %d of them with their file begun: the PDF byte for byte as "
        "before %d times, a new whole one %d times, broken %d times; %d temporary files removed "
        "by the next printout\n",
        runs, kills, interrupted, oldKept, newWhole, broken, removed);
    EXPECT_EQ(broken, 0) << "first: " << firstBroken;
    EXPECT_EQ(oldKept + newWhole, runs);
    EXPECT_GT(interrupted, 0);  // the kills met printouts at work
    EXPECT_EQ(removed, interrupted);
}

// The heavy face on a disk with 64 kB free: the printout says it could not
// write the file, naming it and why, and the file that was there stays as
// it was, with nothing beside it.
TEST(PdfPrintout, OnADiskWith64kBFreeTheHeavyFaceIsReportedAndTheOldFileStays) {
    TempFolder folder;
    const std::string picture = WritePicture(folder);
    const std::string first = folder / "first.pdf";
    ASSERT_TRUE(PrintHeavyFace(first, picture));
    testing_files::UnwritablePdf place(testing_files::Unwritable::kFullDisk, folder.path(),
                                       ReadBytes(first), 64 * 1024);

    PrintDesignResult result;
    place.Print([&] { result = PrintHeavyFaceTo(place.Path(), picture); });
    ASSERT_TRUE(place.Binding());
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.messages, std::vector<std::string>{
                                   place.Reported(PrintFailureMessage(print_step::kEndDocument))});
    place.ExpectLeftAsItWas();
}

}  // namespace
}  // namespace tavix
