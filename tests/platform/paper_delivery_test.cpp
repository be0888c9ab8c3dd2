// The spool folders of paper printouts: each printout draws its document in
// a folder of its own in the temporary folder, held while it lives; one
// killed part-way leaves its folder, and the next paper printout removes
// it, with every other folder of the user's that no living printout holds,
// and nothing else.
//
// The printouts killed run in child processes, this test program run again
// as the child BeginsAPaperPrintoutAndWaits (support/test_children.h) with
// the picture and the printing system in the environment: a process with
// threads does not fork.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <QCoreApplication>
#include <QPrinter>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/paper_delivery.h"
#include "platform/qt_printer_page.h"
#include "render/pdf_check.h"
#include "support/private_printer.h"
#include "support/scratch_files.h"
#include "support/test_children.h"
#include "support/test_process.h"
#include "support/unwritable_pdf.h"

namespace tavix {
namespace {

namespace fs = std::filesystem;
using testing_files::PrivatePrinter;
using testing_files::TempFolder;
using testing_files::TemporaryFolderAt;

constexpr const char* kChildPicture = "TAVIX_PAPER_CHILD_PICTURE";
// What the child writes once its document has begun.
constexpr const char* kDrawingMark = "drawing on paper";

// The spool folders in `folder`.
std::vector<std::string> SpoolFolders(const TempFolder& folder) {
    std::vector<std::string> names;
    for (const std::string& name : folder.Names()) {
        if (name.rfind(SpoolFolder::kPrefix, 0) == 0) names.push_back(name);
    }
    return names;
}

// A document begun on the tests' default queue, a large picture drawn.
void BeginPaperDocument(QtPrinterPage& page, const std::string& picture) {
    page.SetUserScale(11500, 15200, 0, 0);
    page.Box(500, 500, 9500, 12000, 0);
    page.PaintPicture(picture, 500, 500, 9000, 6750);
}

std::unique_ptr<QPrinter> Office() {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::NativeFormat);
    printer->setPrinterName(QString::fromUtf8(PrivatePrinter::kQueue));
    return printer;
}

// The printout the test below kills: it begins its document, says so and
// waits to be killed.
TAVIX_TEST_CHILD(BeginsAPaperPrintoutAndWaits) {
    const char* picture = std::getenv(kChildPicture);
    if (picture == nullptr) return 2;
    const std::unique_ptr<QPrinter> office = Office();
    QtPrinterPage page(*office, "killed");
    BeginPaperDocument(page, picture);
    if (page.Failed()) {
        std::printf("%s\n", page.DestinationFailure().c_str());
        return 1;
    }
    std::printf("%s\n", kDrawingMark);
    std::fflush(stdout);
    std::getchar();  // until killed
    return 0;
}

// Paper printouts killed part-way each leave their spool folder; the next
// paper printout removes them all but that of a printout still at work,
// and leaves nothing of its own. Its job, and the next, reach the queue
// whole; the killed ones sent nothing.
TEST(PaperPrintout, AFolderAKilledPrintoutLeftGoesWithTheNextPrintout) {
    PrivatePrinter queue;
    TAVIX_START_PRIVATE_PRINTER(queue);
    TempFolder pictures;
    const std::string picture = testing_files::WriteLargePicture(pictures / "face.jpg");
    TempFolder temporary;
    TemporaryFolderAt spool(temporary.path());

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kChildPicture, QString::fromStdString(picture));
    environment.insert(testing_files::kHandedPrintingSystem,
                       QString::fromStdString(queue.Server()));
    // A child at work on its document.
    const auto startChild = [&](QProcess& child) {
        ASSERT_TRUE(testing_files::StartChildUntil(child, environment,
                                                   "BeginsAPaperPrintoutAndWaits", kDrawingMark));
    };
    const auto kill = [](QProcess& child) {
        child.kill();
        ASSERT_TRUE(child.waitForFinished(60000));
    };
    const auto printOne = [] {
        const std::unique_ptr<QPrinter> office = Office();
        QtPrinterPage page(*office, "printed");
        page.SetUserScale(11500, 15200, 0, 0);
        page.Box(500, 500, 9500, 12000, 0);
        page.EndDocument();
        EXPECT_FALSE(page.Failed()) << page.DestinationFailure();
    };

    constexpr int kKilled = 3;
    for (int i = 0; i < kKilled; ++i) {
        QProcess child;
        startChild(child);
        kill(child);
    }
    const std::vector<std::string> leftByKills = SpoolFolders(temporary);
    EXPECT_FALSE(leftByKills.empty());

    QProcess atWork;
    startChild(atWork);
    std::vector<std::string> itsFolder;
    for (const std::string& name : SpoolFolders(temporary)) {
        if (std::find(leftByKills.begin(), leftByKills.end(), name) == leftByKills.end()) {
            itsFolder.push_back(name);
        }
    }
    ASSERT_EQ(itsFolder.size(), 1u);
    printOne();
    const std::vector<std::string> afterOne = SpoolFolders(temporary);
    kill(atWork);
    printOne();
    const std::vector<std::string> afterTwo = SpoolFolders(temporary);

    std::printf(
        "%d paper printouts killed left %zu spool folders; the next printout, with one more at "
        "work, left %zu; the one after it %zu\n",
        kKilled, leftByKills.size(), afterOne.size(), afterTwo.size());
    EXPECT_EQ(afterOne, itsFolder);  // that of the printout at work
    EXPECT_TRUE(afterTwo.empty());
    const std::vector<PrivatePrinter::Job> jobs = queue.Jobs();
    ASSERT_EQ(jobs.size(), 2u);
    for (const PrivatePrinter::Job& job : jobs) {
        EXPECT_EQ(job.name, "printed");
        EXPECT_TRUE(CheckPdfWhole(job.document).whole);
    }
}

// Only folders of the spool folders' name, the user's own, that no living
// printout holds go: a file or a link of that name stays (and what a link
// leads to), as does a folder just made (empty, not yet held) and another
// user's folder; an empty one left long ago goes.
TEST(SpoolFolder, ANewOneRemovesOnlyTheUsersFoldersNoPrintoutHolds) {
    TempFolder temporary;
    TemporaryFolderAt at(temporary.path());
    const std::string prefix = SpoolFolder::kPrefix;
    const auto folderWithFile = [&](const std::string& name) {
        fs::create_directory(temporary / name);
        testing_files::WriteBytes(temporary / (name + "/printout.pdf"), "%PDF-1.4 cut");
    };
    folderWithFile(prefix + "killed");
    fs::create_directory(temporary / (prefix + "just-made"));
    fs::create_directory(temporary / (prefix + "empty-long-ago"));
    const std::time_t longAgo = std::time(nullptr) - 3600;
    const utimbuf times{longAgo, longAgo};
    ASSERT_EQ(::utime((temporary / (prefix + "empty-long-ago")).c_str(), &times), 0);
    testing_files::WriteBytes(temporary / (prefix + "a-file"), "not a folder");
    folderWithFile("elsewhere");
    fs::create_directory_symlink(temporary / "elsewhere", temporary / (prefix + "a-link"));
    folderWithFile("unrelated");
    std::vector<std::string> staying = {prefix + "a-file", prefix + "a-link", prefix + "just-made",
                                        "elsewhere", "unrelated"};
    if (::geteuid() == 0) {
        folderWithFile(prefix + "another-users");
        ASSERT_EQ(::chown((temporary / (prefix + "another-users")).c_str(), 65534, 65534), 0);
        staying.push_back(prefix + "another-users");
    }

    std::vector<std::string> expected = staying;
    {
        const SpoolFolder held;
        ASSERT_FALSE(held.Path().empty()) << held.Why();
        const SpoolFolder next;
        ASSERT_FALSE(next.Path().empty()) << next.Why();
        expected.push_back(fs::path(held.Path()).filename());
        expected.push_back(fs::path(next.Path()).filename());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(temporary.Names(), expected);
    }
    std::sort(staying.begin(), staying.end());
    EXPECT_EQ(temporary.Names(), staying);
    EXPECT_EQ(TempFolder::NamesIn(temporary / "elsewhere"),
              std::vector<std::string>{"printout.pdf"});
}

// The spool folder is the user's alone while the document is drawn in it:
// nobody else may list it or read the document. As the superuser the test
// tries it as another user.
TEST(PaperPrintout, ItsSpoolFolderIsTheUsersAloneWhileTheDocumentIsInIt) {
    PrivatePrinter queue;
    TAVIX_START_PRIVATE_PRINTER(queue);
    TempFolder temporary;
    // Open to every user, as /tmp is.
    ASSERT_EQ(::chmod(temporary.path().c_str(), 01777), 0);
    TemporaryFolderAt at(temporary.path());
    const std::unique_ptr<QPrinter> office = Office();
    QtPrinterPage page(*office, "private");
    page.SetUserScale(11500, 15200, 0, 0);
    page.Box(500, 500, 9500, 12000, 0);
    ASSERT_FALSE(page.Failed()) << page.DestinationFailure();

    const std::vector<std::string> folders = SpoolFolders(temporary);
    ASSERT_EQ(folders.size(), 1u);
    const std::string folder = temporary / folders[0];
    const std::vector<std::string> documents = TempFolder::NamesIn(folder);
    ASSERT_EQ(documents.size(), 1u);
    const std::string document = folder + "/" + documents[0];
    struct stat info {};
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    std::printf("the spool folder's mode is %04o\n", static_cast<unsigned>(info.st_mode & 07777));
    EXPECT_EQ(info.st_uid, ::geteuid());
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    {
        testing_files::AsNobody nobody;
        if (testing_files::AsNobody::Binding() && ::geteuid() != info.st_uid) {
            DIR* listed = ::opendir(folder.c_str());
            EXPECT_EQ(listed, nullptr) << "another user lists the spool folder";
            if (listed != nullptr) ::closedir(listed);
            const int read = ::open(document.c_str(), O_RDONLY | O_CLOEXEC);
            EXPECT_LT(read, 0) << "another user reads the document";
            if (read >= 0) ::close(read);
        }
    }
    page.DiscardDocument();
    EXPECT_EQ(SpoolFolders(temporary), std::vector<std::string>{});
    EXPECT_TRUE(queue.Jobs().empty());
}

}  // namespace
}  // namespace tavix
