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
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <QCoreApplication>
#include <QPrinter>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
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
using testing_files::Umask;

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

// A folder as a printout makes it (mkdtemp: the user's alone) or with
// `mode`, holding the files `files`.
void MakeFolder(const std::string& path, mode_t mode, const std::vector<std::string>& files = {}) {
    ASSERT_EQ(::mkdir(path.c_str(), 0700), 0) << path;
    for (const std::string& file : files) testing_files::WriteBytes(path + "/" + file, "%PDF-1.4");
    ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
}

// Everything under `folder`, links not followed, each by its path from the
// folder and its bytes (a link's by what it leads to).
std::vector<std::string> Tree(const std::string& folder) {
    std::vector<std::string> entries;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        const fs::path relative = it->path().lexically_relative(folder);
        if (it->is_symlink()) {
            entries.push_back(relative.string() + " -> " + fs::read_symlink(it->path()).string());
        } else if (it->is_regular_file()) {
            entries.push_back(relative.string() + ": " + testing_files::ReadBytes(it->path()));
        } else {
            entries.push_back(relative.string() + "/");
        }
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

// What a killed printout leaves in its folder: the temporary file its
// document was drawn in (FileReplacement's, beside "printout.pdf").
constexpr const char* kDrawnDocument = ".printout.pdf.tmp4242-0";

// Only folders that a printout made and no living printout holds go: of
// the spool folders' name (the prefix and mkdtemp's six letters or
// digits), the user's own and the user's alone (mkdtemp's mode), holding
// nothing but the printout's own files (each a regular file). A file or a
// link of that name stays (and what a link leads to), as does a folder
// just made (empty, not yet held), another user's folder, and a folder of
// the user's own renamed into the name, with all it holds; an empty one
// left long ago goes.
TEST(SpoolFolder, ANewOneRemovesOnlyTheUsersFoldersNoPrintoutHolds) {
    TempFolder temporary;
    TemporaryFolderAt at(temporary.path());
    const std::string prefix = SpoolFolder::kPrefix;
    const std::time_t longAgo = std::time(nullptr) - 3600;
    const utimbuf times{longAgo, longAgo};
    struct Row {
        std::string name;
        std::function<void(const std::string& path)> make;
        bool goes;
    };
    std::vector<Row> rows = {
        // What printouts left: killed while drawing, killed as the document
        // was done, and an empty one left long ago.
        {prefix + "Kil1ed",
         [](const std::string& path) { MakeFolder(path, 0700, {kDrawnDocument}); }, true},
        {prefix + "b0th9Z",
         [](const std::string& path) {
             MakeFolder(path, 0700, {"printout.pdf", ".printout.pdf.tmp4194304-99"});
         },
         true},
        {prefix + "0ldEmp",
         [&](const std::string& path) {
             MakeFolder(path, 0700);
             ASSERT_EQ(::utime(path.c_str(), &times), 0);
         },
         true},
        // Just made, empty and not yet held.
        {prefix + "JustMd", [](const std::string& path) { MakeFolder(path, 0700); }, false},
        // Folders of other names, one of them a link's target.
        {"elsewhere", [](const std::string& path) { MakeFolder(path, 0700, {"printout.pdf"}); },
         false},
        {"unrelated", [](const std::string& path) { MakeFolder(path, 0700, {"printout.pdf"}); },
         false},
        // No folders: a file, and a link to a folder that looks like a
        // printout's.
        {prefix + "aFile0",
         [](const std::string& path) { testing_files::WriteBytes(path, "not a folder"); }, false},
        {prefix + "aLink0",
         [&](const std::string& path) {
             fs::create_directory_symlink(temporary / "elsewhere", path);
         },
         false},
        // The user's own folders renamed into the name: files of their own,
        // a printout's file beside them, a folder others may read, a folder
        // or a link where the printout's file would be, another file's
        // temporary file.
        {prefix + "Notes0", [](const std::string& path) { MakeFolder(path, 0700, {"letter.txt"}); },
         false},
        {prefix + "Notes1",
         [](const std::string& path) {
             MakeFolder(path, 0700, {"printout.pdf", "letter.txt"});
         },
         false},
        {prefix + "Shared",
         [](const std::string& path) { MakeFolder(path, 0755, {"printout.pdf"}); }, false},
        {prefix + "Inside",
         [](const std::string& path) {
             MakeFolder(path, 0700);
             MakeFolder(path + "/printout.pdf", 0700, {"page.txt"});
         },
         false},
        {prefix + "Linked",
         [&](const std::string& path) {
             MakeFolder(path, 0700);
             fs::create_symlink(temporary / "elsewhere/printout.pdf", path + "/printout.pdf");
         },
         false},
        {prefix + "Saving",
         [](const std::string& path) { MakeFolder(path, 0700, {".letter.txt.tmp4242-0"}); }, false},
        // Names that are not the prefix and six letters or digits.
        {prefix + "draft",
         [](const std::string& path) { MakeFolder(path, 0700, {kDrawnDocument}); }, false},
        {prefix + "drafts2",
         [](const std::string& path) { MakeFolder(path, 0700, {kDrawnDocument}); }, false},
        {prefix + "my.pdf",
         [](const std::string& path) { MakeFolder(path, 0700, {kDrawnDocument}); }, false},
    };
    if (::geteuid() == 0) {
        rows.push_back({prefix + "Others",
                        [](const std::string& path) {
                            MakeFolder(path, 0700, {kDrawnDocument});
                            ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
                            ASSERT_EQ(::chown((path + "/" + kDrawnDocument).c_str(), 65534, 65534),
                                      0);
                        },
                        false});
        // Another user's, empty and left long ago: no printout of the user's
        // made it.
        rows.push_back({prefix + "Theirs",
                        [&](const std::string& path) {
                            MakeFolder(path, 0700);
                            ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
                            ASSERT_EQ(::utime(path.c_str(), &times), 0);
                        },
                        false});
    }
    std::vector<std::string> staying;
    std::vector<std::vector<std::string>> held;  // what each staying folder held
    for (const Row& row : rows) {
        ASSERT_NO_FATAL_FAILURE(row.make(temporary / row.name));
        if (!row.goes) {
            staying.push_back(row.name);
            held.push_back(Tree(temporary / row.name));
        }
    }

    std::vector<std::string> expected = staying;
    {
        const SpoolFolder first;
        ASSERT_FALSE(first.Path().empty()) << first.Why();
        const SpoolFolder next;
        ASSERT_FALSE(next.Path().empty()) << next.Why();
        expected.push_back(fs::path(first.Path()).filename());
        expected.push_back(fs::path(next.Path()).filename());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(temporary.Names(), expected);
    }
    int changed = 0;
    for (std::size_t i = 0; i < staying.size(); ++i) {
        const std::vector<std::string> now = Tree(temporary / staying[i]);
        EXPECT_EQ(now, held[i]) << staying[i];
        if (now != held[i]) ++changed;
    }
    std::printf("%d of the %zu entries that are no printout's lost what they held\n", changed,
                staying.size());
    std::sort(staying.begin(), staying.end());
    EXPECT_EQ(temporary.Names(), staying);
}

// Another user swaps the name of an abandoned spool folder with a folder of
// another's (RENAME_EXCHANGE, over and over) while a new spool folder sweeps
// the temporary folder, one open to every user and not sticky, where such
// renames are let through: the folder swapped in keeps every file, in every
// round. As the superuser the folder swapped in is another user's; else
// the user's own.
TEST(SpoolFolder, AFolderSwappedInWhileTheSweepRunsKeepsItsFiles) {
    TempFolder temporary;
    const std::string prefix = SpoolFolder::kPrefix;
    const bool superuser = ::geteuid() == 0;
    constexpr int kRounds = 100;
    const std::vector<std::string> decoyFiles = {"letter.txt", "printout.pdf"};
    int roundsLost = 0;
    int roundsSwept = 0;  // in which the abandoned folder's files went
    long swaps = 0;
    for (int round = 0; round < kRounds; ++round) {
        const std::string folder = temporary / std::to_string(round);
        ASSERT_NO_FATAL_FAILURE(MakeFolder(folder, 0777));
        TemporaryFolderAt at(folder);
        const std::string abandoned = folder + "/" + prefix + "Kil1ed";
        const std::string decoy = folder + "/letters";
        ASSERT_NO_FATAL_FAILURE(MakeFolder(abandoned, 0700, {kDrawnDocument, "printout.pdf"}));
        ASSERT_NO_FATAL_FAILURE(MakeFolder(decoy, 0700));
        for (const std::string& file : decoyFiles) {
            testing_files::WriteBytes(decoy + "/" + file, "the user's own");
            if (superuser) {
                ASSERT_EQ(::chown((decoy + "/" + file).c_str(), 65534, 65534), 0);
            }
        }
        if (superuser) {
            ASSERT_EQ(::chown(decoy.c_str(), 65534, 65534), 0);
        }
        struct stat decoyInfo {};
        ASSERT_EQ(::lstat(decoy.c_str(), &decoyInfo), 0);

        // The sweep begins once the names are being swapped; a swap fails
        // only where the sweep removed one of the folders.
        std::atomic<bool> stop{false};
        std::atomic<long> swapped{0};
        std::atomic<int> error{0};
        std::thread swapper([&] {
            while (!stop.load()) {
                if (::renameat2(AT_FDCWD, abandoned.c_str(), AT_FDCWD, decoy.c_str(),
                                RENAME_EXCHANGE) == 0) {
                    swapped.fetch_add(1);
                } else if (errno != ENOENT) {
                    error.store(errno);
                    return;
                }
            }
        });
        while (swapped.load() == 0 && error.load() == 0) std::this_thread::yield();
        std::string why;
        if (error.load() == 0) {
            const SpoolFolder sweeping;
            why = sweeping.Why();
        }
        stop.store(true);
        swapper.join();
        ASSERT_EQ(error.load(), 0) << "the names could not be swapped: " << std::strerror(error);
        swaps += swapped.load();
        EXPECT_EQ(why, "");

        // The decoy is under one of the two names, whole.
        bool whole = false;
        bool swept = true;
        for (const std::string& name : {abandoned, decoy}) {
            swept = swept && !fs::exists(fs::symlink_status(name + "/" + kDrawnDocument));
            struct stat info {};
            if (::lstat(name.c_str(), &info) != 0 || info.st_ino != decoyInfo.st_ino ||
                info.st_dev != decoyInfo.st_dev) {
                continue;
            }
            whole = true;
            for (const std::string& file : decoyFiles) {
                whole = whole && testing_files::ReadBytes(name + "/" + file) == "the user's own";
            }
        }
        if (!whole) ++roundsLost;
        if (swept) ++roundsSwept;
    }
    std::printf(
        "the folder swapped in lost files in %d of %d rounds; the abandoned one went in %d (%ld "
        "swaps in all)\n",
        roundsLost, kRounds, roundsSwept, swaps);
    EXPECT_EQ(roundsLost, 0);
    // The sweeps met the abandoned folder while the names were swapped.
    EXPECT_GT(roundsSwept, 0);
}

// A new spool folder is used only where its handle shows the folder
// mkdtemp made, the user's own and open to nobody else: a folder put under
// its name in the moment before it is opened (another user's, or the
// user's own open to others) keeps its mode and all it holds, a printout's
// document among them, and the printout fails, saying so.
TEST(SpoolFolder, AFolderPutInItsNameBeforeItIsHeldIsLeftAlone) {
    TempFolder temporary;
    TemporaryFolderAt at(temporary.path());
    struct Row {
        const char* what;
        mode_t mode;
        bool anothers;
    };
    std::vector<Row> rows = {{"the user's own, others may read it", 0755, false},
                             {"the user's own, its group may write in it", 0770, false}};
    if (::geteuid() == 0) rows.push_back({"another user's", 0700, true});
    const std::string made = temporary / "made";  // where mkdtemp's folder goes
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string decoy = temporary / "letters";
        ASSERT_NO_FATAL_FAILURE(MakeFolder(decoy, row.mode, {"printout.pdf", "letter.txt"}));
        if (row.anothers) {
            for (const std::string& path :
                 {decoy, decoy + "/printout.pdf", decoy + "/letter.txt"}) {
                ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
            }
        }
        const std::vector<std::string> held = Tree(decoy);
        struct stat before {};
        ASSERT_EQ(::lstat(decoy.c_str(), &before), 0);

        std::string name;  // the new folder's
        std::string path, why;
        {
            const SpoolFolder folder([&](char* pattern) -> char* {
                char* made_by_mkdtemp = ::mkdtemp(pattern);
                if (made_by_mkdtemp == nullptr) return nullptr;
                name = made_by_mkdtemp;
                if (::rename(name.c_str(), made.c_str()) != 0 ||
                    ::rename(decoy.c_str(), name.c_str()) != 0) {
                    return nullptr;
                }
                return made_by_mkdtemp;
            });
            path = folder.Path();
            why = folder.Why();
        }
        ASSERT_FALSE(name.empty());
        EXPECT_EQ(path, "");
        EXPECT_EQ(why, "another folder took the place of its folder in " + temporary.path());
        struct stat after {};
        ASSERT_EQ(::lstat(name.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(Tree(name), held);
        EXPECT_EQ(temporary.Names(),
                  (std::vector<std::string>{"made", fs::path(name).filename().string()}));
        fs::remove_all(name);
        fs::remove(made);
    }
}

// A spool folder that cannot be held (its open fails: the process has no
// descriptor left) is no folder: the printout fails, saying why, and leaves
// nothing. One that is given is held, so that no other printout's sweep
// takes it. Tried with no descriptor left and with a few.
TEST(SpoolFolder, OneThatCannotBeHeldIsNoneAndSaysWhy) {
    TempFolder temporary;
    TemporaryFolderAt at(temporary.path());
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &old), 0);
    bool failedSaying = false;
    for (int free = 0; free <= 4; ++free) {
        SCOPED_TRACE(testing::Message() << free << " descriptors free");
        std::unique_ptr<SpoolFolder> folder;
        {
            // Every descriptor below a limit just above those open is taken,
            // then `free` of them given back.
            std::vector<int> taken;
            const int lowest = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
            ASSERT_GE(lowest, 0);
            taken.push_back(lowest);
            rlimit low = old;
            low.rlim_cur = static_cast<rlim_t>(lowest) + 16;
            ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
            for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
                taken.push_back(fd);
            const int error = errno;
            for (int i = 0; i < free; ++i) {
                ::close(taken.back());
                taken.pop_back();
            }
            folder = std::make_unique<SpoolFolder>();
            for (const int fd : taken) ::close(fd);
            ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &old), 0);
            ASSERT_EQ(error, EMFILE);
        }
        if (folder->Path().empty()) {
            EXPECT_EQ(folder->Why(), std::strerror(EMFILE));
            EXPECT_EQ(temporary.Names(), std::vector<std::string>{});
            failedSaying = true;
        } else {
            const int other = ::open(folder->Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ASSERT_GE(other, 0);
            EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0) << "the folder is not held";
            ::close(other);
        }
        folder.reset();
        EXPECT_EQ(temporary.Names(), std::vector<std::string>{});
    }
    EXPECT_TRUE(failedSaying);  // with no descriptor left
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

// What a page that failed says: why, and the line that names the printer;
// "" for a page that did not fail.
std::string FailureOf(const QtPrinterPage& page) {
    if (!page.Failed()) return "";
    return page.FailureReason() + " | " + page.DestinationFailure();
}

// Whatever the umask, even one that takes the owner's own bits from what
// the printout makes, its spool folder is the user's alone (mode 0700)
// while the document is drawn in it, and the document reaches the queue
// whole.
TEST(PaperPrintout, ItsSpoolFolderIsTheUsersAloneAndItPrintsWhateverTheUmask) {
    PrivatePrinter queue;
    TAVIX_START_PRIVATE_PRINTER(queue);
    TempFolder temporary;
    TemporaryFolderAt at(temporary.path());
    std::size_t sent = 0;
    for (const mode_t mask : {0022, 0077, 0277, 0700, 0777}) {
        SCOPED_TRACE(testing::Message() << "umask " << std::oct << mask);
        std::string failure;
        {
            const Umask umask(mask);
            const std::unique_ptr<QPrinter> office = Office();
            QtPrinterPage page(*office, "masked");
            page.SetUserScale(11500, 15200, 0, 0);
            page.Box(500, 500, 9500, 12000, 0);
            const std::vector<std::string> folders = SpoolFolders(temporary);
            EXPECT_EQ(folders.size(), page.Failed() ? 0u : 1u);
            for (const std::string& folder : folders) {
                struct stat info {};
                ASSERT_EQ(::stat((temporary / folder).c_str(), &info), 0);
                EXPECT_EQ(info.st_uid, ::geteuid());
                EXPECT_EQ(info.st_mode & 07777, 0700u);
            }
            page.EndDocument();
            failure = FailureOf(page);
        }
        std::printf("under umask %04o: %s\n", static_cast<unsigned>(mask),
                    failure.empty() ? "sent" : failure.c_str());
        EXPECT_EQ(failure, "");
        if (failure.empty()) ++sent;
        const std::vector<PrivatePrinter::Job> jobs = queue.Jobs();
        EXPECT_EQ(jobs.size(), sent);
        for (const PrivatePrinter::Job& job : jobs) EXPECT_TRUE(CheckPdfWhole(job.document).whole);
        EXPECT_EQ(temporary.Names(), std::vector<std::string>{});
    }
}

// The entries of `folder` whose names begin as a spool folder's; none
// where it cannot be read.
std::vector<std::string> SpoolFoldersIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(folder, error); !error && it != fs::directory_iterator();
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(SpoolFolder::kPrefix, 0) == 0) names.push_back(name);
    }
    return names;
}

// Whether the folder `path` is held (locked) by a printout.
bool Held(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

// Another user swaps the name of a printout's spool folder with a folder
// of theirs (RENAME_EXCHANGE, over and over) from the moment the printout
// holds it until the printout is done, in a temporary folder open to every
// user and not sticky, where such renames are let through: the printout
// draws, reads back and sends its document in its own folder all the same,
// whole, and the folder swapped in neither gets nor loses a file; nothing
// of the document is left. As the superuser the folder swapped in is
// another user's; else the user's own.
TEST(PaperPrintout, AFolderSwappedForItsSpoolFolderChangesNothing) {
    PrivatePrinter queue;
    TAVIX_START_PRIVATE_PRINTER(queue);
    TempFolder temporary;
    const bool superuser = ::geteuid() == 0;
    constexpr int kPrintouts = 20;
    int decoysChanged = 0;
    int leftovers = 0;
    std::vector<std::string> failures;
    long swaps = 0;
    for (int round = 0; round < kPrintouts; ++round) {
        const std::string folder = temporary / std::to_string(round);
        ASSERT_NO_FATAL_FAILURE(MakeFolder(folder, 0777));
        TemporaryFolderAt at(folder);
        const std::string decoy = folder + "/letters";
        ASSERT_NO_FATAL_FAILURE(MakeFolder(decoy, 0700, {"letter.txt"}));
        if (superuser) {
            ASSERT_EQ(::chown((decoy + "/letter.txt").c_str(), 65534, 65534), 0);
            ASSERT_EQ(::chown(decoy.c_str(), 65534, 65534), 0);
        }
        const std::vector<std::string> decoyHeld = Tree(decoy);
        struct stat decoyInfo {};
        ASSERT_EQ(::lstat(decoy.c_str(), &decoyInfo), 0);

        std::atomic<bool> stop{false};
        std::atomic<long> swapped{0};
        std::atomic<int> error{0};
        std::thread swapper([&] {
            // The printout's folder, once the printout holds it.
            std::string spool;
            while (!stop.load() && spool.empty()) {
                for (const std::string& name : SpoolFoldersIn(folder)) {
                    if (Held(folder + "/" + name)) spool = folder + "/" + name;
                }
            }
            // Until the printout has removed it, or is done.
            while (!stop.load()) {
                if (::renameat2(AT_FDCWD, spool.c_str(), AT_FDCWD, decoy.c_str(),
                                RENAME_EXCHANGE) == 0) {
                    swapped.fetch_add(1);
                } else if (errno == ENOENT) {
                    return;
                } else {
                    error.store(errno);
                    return;
                }
            }
        });
        {
            const std::unique_ptr<QPrinter> office = Office();
            QtPrinterPage page(*office, "swapped");
            page.SetUserScale(11500, 15200, 0, 0);
            // The names are being swapped before the document is done.
            for (int wait = 0; wait < 10000 && swapped.load() == 0 && error.load() == 0; ++wait) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            page.Box(500, 500, 9500, 12000, 0);
            page.EndDocument();
            if (page.Failed()) failures.push_back(FailureOf(page));
        }
        stop.store(true);
        swapper.join();
        ASSERT_EQ(error.load(), 0) << "the names could not be swapped: " << std::strerror(error);
        ASSERT_GT(swapped.load(), 0);
        swaps += swapped.load();

        // The decoy, under either name, holds what it held; what else is
        // there (the printout's folder, where its name led elsewhere as it
        // went) is empty.
        bool decoyWhole = false;
        for (const std::string& name : TempFolder::NamesIn(folder)) {
            const std::string path = folder + "/" + name;
            struct stat info {};
            ASSERT_EQ(::lstat(path.c_str(), &info), 0);
            if (info.st_ino == decoyInfo.st_ino && info.st_dev == decoyInfo.st_dev) {
                decoyWhole = Tree(path) == decoyHeld;
            } else if (!Tree(path).empty()) {
                ++leftovers;
                ADD_FAILURE() << "left: " << testing::PrintToString(Tree(path));
            }
        }
        if (!decoyWhole) ++decoysChanged;
    }
    std::printf(
        "of %d printouts whose spool folder's name was swapped (%ld swaps in all), %zu failed; "
        "the folder swapped in changed in %d rounds; %d left files\n",
        kPrintouts, swaps, failures.size(), decoysChanged, leftovers);
    for (const std::string& failure : failures) std::printf("  %s\n", failure.c_str());
    EXPECT_EQ(failures, std::vector<std::string>{});
    EXPECT_EQ(decoysChanged, 0);
    const std::vector<PrivatePrinter::Job> jobs = queue.Jobs();
    EXPECT_EQ(jobs.size(), static_cast<std::size_t>(kPrintouts));
    for (const PrivatePrinter::Job& job : jobs) EXPECT_TRUE(CheckPdfWhole(job.document).whole);
}

}  // namespace
}  // namespace tavix
