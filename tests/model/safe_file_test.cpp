#include "model/safe_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/scratch_files.h"

namespace tavix {
namespace {

namespace fs = std::filesystem;
using testing_files::AsNobody;
using testing_files::BoundAsTheOwner;
using testing_files::CurrentDirectory;
using testing_files::FullDisk;
using testing_files::ReadAsItsOwner;
using testing_files::ReadBytes;
using testing_files::ReadOnlyFolder;
using testing_files::TempFolder;
using testing_files::Umask;
using testing_files::WriteBytes;

TEST(WriteFileAtomically, ReplacesTheFileAndKeepsItsPermissions) {
    TempFolder folder;
    const std::string path = folder / "face.TVX";
    WriteBytes(path, "old");
    ::chmod(path.c_str(), 0640);
    const std::string content = std::string(200000, 'x') + "\r\nend\r\n";
    const FileWriteResult result = WriteFileAtomically(path, content);
    ASSERT_TRUE(result.ok) << result.reason;
    EXPECT_EQ(ReadBytes(path), content);
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"face.TVX"});
}

TEST(WriteFileAtomically, CreatesANewFileInTheCurrentDirectoryByABareName) {
    TempFolder folder;
    FileWriteResult result;
    {
        CurrentDirectory inside(folder.path());
        result = WriteFileAtomically("Backup.DAT", "text");
    }
    ASSERT_TRUE(result.ok) << result.reason;
    EXPECT_EQ(ReadBytes(folder / "Backup.DAT"), "text");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"Backup.DAT"});
}

// A disk that fills up half-way through the write. The file-size limit stops
// the superuser too, so this failure can be shown whoever runs the tests.
TEST(WriteFileAtomically, AFullDiskLeavesTheOldFileWhole) {
    TempFolder folder;
    const std::string path = folder / "face.TVX";
    WriteBytes(path, "the old design");

    FileWriteResult result;
    {
        FullDisk full(1000);
        ASSERT_TRUE(full.Holds());
        result = WriteFileAtomically(path, std::string(100000, 'x'));
    }
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.reason, std::strerror(EFBIG));
    EXPECT_EQ(ReadBytes(path), "the old design");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"face.TVX"});
}

TEST(WriteFileAtomically, ReadOnlyFolderLeavesTheOldFileWhole) {
    TempFolder folder;
    const std::string path = folder / "face.TVX";
    WriteBytes(path, "the old design");
    ::chmod(path.c_str(), 0666);  // only the folder refuses
    FileWriteResult result;
    {
        ReadOnlyFolder read_only(folder.path());
        ASSERT_TRUE(read_only.Binding()) << "could not give up the superuser's rights";
        result = WriteFileAtomically(path, "new");
    }
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.reason, std::strerror(EACCES));
    EXPECT_EQ(ReadBytes(path), "the old design");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"face.TVX"});
}

TEST(WriteFileAtomically, NamesThatCannotBeWritten) {
    TempFolder folder;
    WriteBytes(folder / "a file", "x");
    fs::create_directory(folder / "a folder");
    WriteBytes(folder / "a folder/inside", "kept");
    for (const std::string& path :
         {std::string(), folder / "missing/face.TVX", folder / "a file/face.TVX",
          folder / "a folder", folder.path() + "/"}) {
        const FileWriteResult result = WriteFileAtomically(path, "new");
        EXPECT_FALSE(result.ok) << path;
        EXPECT_FALSE(result.reason.empty()) << path;
    }
    EXPECT_EQ(ReadBytes(folder / "a file"), "x");
    EXPECT_EQ(ReadBytes(folder / "a folder/inside"), "kept");
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"a file", "a folder"}));
}

// A save through a symbolic link writes the file the link points to, as
// editors do: the link stays a link, the target gets the text and keeps its
// permissions, and the new text is made beside the target.
TEST(WriteFileAtomically, WritesTheTargetOfALinkAndKeepsTheLink) {
    TempFolder folder;
    fs::create_directory(folder / "designs");
    const std::string target = folder / "designs/face.TVX";
    WriteBytes(target, "old");
    ::chmod(target.c_str(), 0640);
    fs::create_symlink("designs/face.TVX", folder / "link.TVX");  // relative
    fs::create_symlink(folder / "link.TVX", folder / "link to link.TVX");

    for (const char* name : {"link.TVX", "link to link.TVX"}) {
        const std::string content = std::string("through ") + name;
        const FileWriteResult result = WriteFileAtomically(folder / name, content);
        ASSERT_TRUE(result.ok) << result.reason;
        EXPECT_TRUE(fs::is_symlink(folder / name)) << name;
        EXPECT_EQ(ReadBytes(target), content);
        EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    }
    EXPECT_EQ(folder.Names(),
              (std::vector<std::string>{"designs", "link to link.TVX", "link.TVX"}));
    EXPECT_EQ(fs::read_symlink(folder / "link.TVX"), fs::path("designs/face.TVX"));

    // A link whose target does not exist yet creates the target.
    fs::create_symlink("designs/new.TVX", folder / "dangling.TVX");
    ASSERT_TRUE(WriteFileAtomically(folder / "dangling.TVX", "new").ok);
    EXPECT_TRUE(fs::is_symlink(folder / "dangling.TVX"));
    EXPECT_EQ(ReadBytes(folder / "designs/new.TVX"), "new");

    // A loop of links is refused with the system's reason, and writes nothing.
    fs::create_symlink("b.TVX", folder / "a.TVX");
    fs::create_symlink("a.TVX", folder / "b.TVX");
    const FileWriteResult loop = WriteFileAtomically(folder / "a.TVX", "x");
    EXPECT_FALSE(loop.ok);
    EXPECT_EQ(loop.reason, std::strerror(ELOOP));
    EXPECT_TRUE(fs::is_symlink(folder / "a.TVX"));
}

// A file without write permission in a writable folder is not replaced: a
// file marked read-only is refused whoever runs the program, and a file
// that is not the user's to write is refused as the system would refuse it.
TEST(WriteFileAtomically, RefusesAReadOnlyFile) {
    TempFolder folder;
    const std::string path = folder / "face.TVX";
    WriteBytes(path, "the old design");
    ::chmod(path.c_str(), 0444);
    FileWriteResult result = WriteFileAtomically(path, "new");
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.reason.find("read-only"), std::string::npos) << result.reason;
    EXPECT_NE(result.reason.find(std::strerror(EACCES)), std::string::npos) << result.reason;
    EXPECT_EQ(ReadBytes(path), "the old design");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"face.TVX"});

    // Someone else's file (writable by its owner only) in a folder that all
    // may write into.
    if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to stand for two users";
    ::chmod(path.c_str(), 0644);
    ::chmod(folder.path().c_str(), 0777);
    {
        AsNobody other;
        ASSERT_TRUE(AsNobody::Binding());
        result = WriteFileAtomically(path, "new");
    }
    ::chmod(folder.path().c_str(), 0700);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.reason.find(std::strerror(EACCES)), std::string::npos) << result.reason;
    EXPECT_EQ(ReadBytes(path), "the old design");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"face.TVX"});
}

// The temporary files of saves killed part-way are removed by the next save
// of that file; a save still at work holds a lock on its temporary file, and
// that file is left alone, as are files of other names.
TEST(WriteFileAtomically, RemovesTheTemporaryFilesOfWritersThatAreGone) {
    TempFolder folder;
    const std::string path = folder / "face.TVX";
    WriteBytes(path, "old");
    WriteBytes(folder / ".face.TVX.tmp99999-0", "abandoned");
    WriteBytes(folder / ".face.TVX.tmp12-3", "abandoned");
    const std::vector<std::string> others = {".face.TVX.tmpnotes", ".face.TVX.tmp1-",
                                             ".other.TVX.tmp1-0", "face.TVX.tmp1-0"};
    for (const std::string& name : others) WriteBytes(folder / name, "not ours");

    // A writer at work elsewhere: another process holding the lock.
    const std::string busy = folder / ".face.TVX.tmp4242-0";
    WriteBytes(busy, "being written");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        const int fd = ::open(busy.c_str(), O_RDWR);
        const bool locked = fd >= 0 && ::flock(fd, LOCK_EX) == 0;
        const char answer = locked ? 'y' : 'n';
        if (::write(ready[1], &answer, 1) != 1) ::_exit(2);
        ::pause();  // until it is killed, holding the lock
        ::_exit(0);
    }
    ::close(ready[1]);
    char answer = 0;
    ASSERT_EQ(::read(ready[0], &answer, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(answer, 'y');

    ASSERT_TRUE(WriteFileAtomically(path, "new").ok);
    std::vector<std::string> expected = others;
    expected.push_back(".face.TVX.tmp4242-0");
    expected.push_back("face.TVX");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(folder.Names(), expected);

    // The writer is killed part-way: its file goes at the next save.
    ::kill(writer, SIGKILL);
    int status = 0;
    ::waitpid(writer, &status, 0);
    ASSERT_TRUE(WriteFileAtomically(path, "newer").ok);
    expected.erase(std::find(expected.begin(), expected.end(), ".face.TVX.tmp4242-0"));
    EXPECT_EQ(folder.Names(), expected);
    EXPECT_EQ(ReadBytes(path), "newer");
}

// Several files at once: each is replaced whole or left as it was, in the
// order given up to the first that cannot be written, and no temporary file
// stays behind, whichever file fails and however.
TEST(WriteFilesAtomically, ReplacesInOrderUpToTheFirstFailureAndLeavesNoTemporaries) {
    struct Case {
        const char* what;
        int failing;          // the file that cannot be written, or -1
        bool folderInTheWay;  // else the disk is full for it
    };
    constexpr int kFiles = 12;
    for (const Case& c :
         {Case{"all written", -1, false}, Case{"the first refused", 0, true},
          Case{"one in the middle refused", 5, true}, Case{"the last refused", kFiles - 1, true},
          Case{"the disk full for one in the middle", 7, false}}) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        std::vector<FileToWrite> files;
        std::vector<std::string> expectedNames;
        for (int i = 0; i < kFiles; ++i) {
            const std::string name = "dial.TXT" + std::to_string(i + 1);
            const std::string path = folder / name;
            expectedNames.push_back(name);
            if (i == c.failing && c.folderInTheWay) {
                fs::create_directory(path);
            } else {
                WriteBytes(path, "old " + name);
            }
            // The file that meets the full disk is the only one larger than it.
            const std::size_t size = i == c.failing && !c.folderInTheWay ? 100000 : 500;
            files.push_back({path, std::string(size, static_cast<char>('a' + i))});
        }
        std::sort(expectedNames.begin(), expectedNames.end());

        FilesWriteResult result;
        {
            std::optional<FullDisk> full;
            if (c.failing >= 0 && !c.folderInTheWay) {
                ASSERT_TRUE(full.emplace(1000).Holds());
            }
            result = WriteFilesAtomically(files);
        }
        const std::size_t replaced = c.failing < 0 ? kFiles : static_cast<std::size_t>(c.failing);
        EXPECT_EQ(result.ok, c.failing < 0);
        EXPECT_EQ(result.written, replaced);
        if (c.failing >= 0) {
            EXPECT_EQ(result.failed, files[c.failing].path);
            EXPECT_EQ(result.reason, c.folderInTheWay ? "A folder of that name is in the way."
                                                      : std::string(std::strerror(EFBIG)));
        }
        for (int i = 0; i < kFiles; ++i) {
            if (i == c.failing && c.folderInTheWay) {
                EXPECT_TRUE(fs::is_directory(files[i].path));
            } else if (static_cast<std::size_t>(i) < replaced) {
                EXPECT_EQ(ReadBytes(files[i].path), files[i].content) << i;
            } else {
                EXPECT_EQ(ReadBytes(files[i].path), "old dial.TXT" + std::to_string(i + 1)) << i;
            }
        }
        EXPECT_EQ(folder.Names(), expectedNames);
    }
    EXPECT_TRUE(WriteFilesAtomically({}).ok);
}

// A file written by name by another writer (the printer): its temporary
// file is made beside it, empty, locked while it is in use; the file is
// replaced at Commit and only then, keeping its permissions (through a
// symbolic link, the link's target is), and left as it was by Discard or
// by a replacement that goes unfinished.
TEST(FileReplacement, ReplacesTheFileAtCommitOnlyAndKeepsItsPermissions) {
    TempFolder folder;
    fs::create_directory(folder / "prints");
    const std::string target = folder / "prints/face.pdf";
    fs::create_symlink("prints/face.pdf", folder / "face.pdf");
    struct Case {
        const char* what;
        int ending;  // 0 Commit, 1 Discard, 2 the scope ends
    };
    for (const Case c : {Case{"committed", 0}, Case{"discarded", 1}, Case{"left", 2}}) {
        SCOPED_TRACE(c.what);
        WriteBytes(target, "old");
        ::chmod(target.c_str(), 0640);
        {
            FileReplacement replacement;
            const FileWriteResult begun = replacement.Begin(folder / "face.pdf");
            ASSERT_TRUE(begun.ok) << begun.reason;
            ASSERT_TRUE(replacement.Begun());
            EXPECT_EQ(replacement.TargetPath(), folder / "prints/face.pdf");
            const fs::path temporary = replacement.TemporaryPath();
            EXPECT_EQ(temporary.parent_path(), fs::path(folder / "prints"));
            EXPECT_EQ(temporary.filename().string().rfind(".face.pdf.tmp", 0), 0u);
            EXPECT_EQ(ReadBytes(temporary), "");
            // Locked against the next writer's clean-up.
            const int other = ::open(temporary.c_str(), O_RDONLY | O_CLOEXEC);
            ASSERT_GE(other, 0);
            EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0);
            ::close(other);

            WriteBytes(temporary, "new");
            EXPECT_EQ(ReadBytes(target), "old");
            if (c.ending == 0) {
                const FileWriteResult committed = replacement.Commit();
                ASSERT_TRUE(committed.ok) << committed.reason;
            } else if (c.ending == 1) {
                replacement.Discard();
            }
            if (c.ending != 2) {
                EXPECT_FALSE(replacement.Begun());
            }
        }
        EXPECT_EQ(ReadBytes(target), c.ending == 0 ? "new" : "old");
        EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        EXPECT_TRUE(fs::is_symlink(folder / "face.pdf"));
        EXPECT_EQ(folder.Names(), (std::vector<std::string>{"face.pdf", "prints"}));
        EXPECT_EQ(TempFolder::NamesIn(folder / "prints"), std::vector<std::string>{"face.pdf"});
    }
}

// What WriteFileAtomically refuses, a replacement refuses at Begin, leaving
// nothing behind; and it removes the temporary files of writers that are
// gone, as a save does.
TEST(FileReplacement, RefusesAtBeginAndRemovesTheTemporariesOfWritersThatAreGone) {
    TempFolder folder;
    WriteBytes(folder / "read-only.pdf", "kept");
    ::chmod((folder / "read-only.pdf").c_str(), 0444);
    fs::create_directory(folder / "a folder.pdf");
    for (const std::string& path : {folder / "read-only.pdf", folder / "missing/face.pdf",
                                    folder / "a folder.pdf", std::string()}) {
        FileReplacement replacement;
        const FileWriteResult begun = replacement.Begin(path);
        EXPECT_FALSE(begun.ok) << path;
        EXPECT_FALSE(begun.reason.empty()) << path;
        EXPECT_FALSE(replacement.Begun()) << path;
    }
    EXPECT_EQ(ReadBytes(folder / "read-only.pdf"), "kept");
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"a folder.pdf", "read-only.pdf"}));

    const std::string path = folder / "face.pdf";
    WriteBytes(folder / ".face.pdf.tmp99999-0", "abandoned");
    FileReplacement first;
    ASSERT_TRUE(first.Begin(path).ok);
    EXPECT_FALSE(fs::exists(folder / ".face.pdf.tmp99999-0"));
    // A replacement at work is no abandoned one.
    FileReplacement second;
    ASSERT_TRUE(second.Begin(path).ok);
    EXPECT_TRUE(fs::exists(first.TemporaryPath()));
    EXPECT_NE(first.TemporaryPath(), second.TemporaryPath());
}

// A writer that does not say why its writes failed: the replacement's own
// write at the end of the temporary file meets the same full disk and gives
// the system's words.
TEST(FileReplacement, SaysWhyWritesFail) {
    TempFolder folder;
    FileReplacement replacement;
    ASSERT_TRUE(replacement.Begin(folder / "face.pdf").ok);
    std::string reason;
    {
        FullDisk full(1000);
        ASSERT_TRUE(full.Holds());
        reason = replacement.WhyWritesFail();
    }
    EXPECT_EQ(reason, std::strerror(EFBIG));
    EXPECT_EQ(replacement.WhyWritesFail(), "");  // room again
    replacement.Discard();
    EXPECT_TRUE(folder.Names().empty());
}

// Whether `text` is made of whole UTF-8 characters: none cut short, none
// begun by a byte that only continues one.
bool WholeCharacters(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80             ? 1
                                   : (lead & 0xE0) == 0xC0 ? 2
                                   : (lead & 0xF0) == 0xE0 ? 3
                                   : (lead & 0xF8) == 0xF0 ? 4
                                                           : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        }
        i += length;
    }
    return true;
}

// Every name the system takes can be saved to, the temporary file's name
// beside it included: names up to its longest (255 bytes here), one byte
// longer refused in its own words. A name too long to take the temporary
// file's suffix is shortened by whole characters: names of two-, three- and
// four-byte characters whose shortening would fall inside one. The temporary
// file of a killed save of such a name goes at the next save of that name,
// and stays at a save of another name, however long the two names run
// alike.
TEST(WriteFileAtomically, SavesToEveryNameTheSystemTakes) {
    TempFolder folder;
    struct Row {
        std::size_t length;
        const char* character;  // repeated after as many "n" as make `length` bytes
    };
    std::vector<Row> rows;
    for (const std::size_t length :
         {1u, 100u, 239u, 240u, 241u, 243u, 244u, 245u, 250u, 254u, 255u, 256u}) {
        rows.push_back({length, "n"});
    }
    for (const Row row :
         {Row{240, "\u00e9"}, Row{242, "\u00e9"}, Row{244, "\u00e9"}, Row{254, "\u00e9"},
          Row{241, "\u20ac"}, Row{244, "\u20ac"}, Row{253, "\u20ac"}, Row{241, "\U0001d11e"},
          Row{245, "\U0001d11e"}, Row{253, "\U0001d11e"}}) {
        rows.push_back(row);
    }
    for (const Row& row : rows) {
        const std::size_t length = row.length;
        const std::string character = row.character;
        SCOPED_TRACE(std::to_string(length) + " bytes of \"" + character + "\"");
        std::string name(length % character.size(), 'n');
        while (name.size() < length) name += character;
        ASSERT_EQ(name.size(), length);
        const std::string path = folder / name;
        const FileWriteResult saved = WriteFileAtomically(path, "design");
        FileReplacement replacement;
        const FileWriteResult begun = replacement.Begin(path);
        if (length > 255) {
            EXPECT_EQ(saved.reason, std::strerror(ENAMETOOLONG));
            EXPECT_EQ(begun.reason, std::strerror(ENAMETOOLONG));
            EXPECT_TRUE(folder.Names().empty());
            continue;
        }
        ASSERT_TRUE(saved.ok) << saved.reason;
        EXPECT_EQ(ReadBytes(path), "design");
        ASSERT_TRUE(begun.ok) << begun.reason;
        EXPECT_TRUE(WholeCharacters(fs::path(replacement.TemporaryPath()).filename().string()))
            << replacement.TemporaryPath();
        WriteBytes(replacement.TemporaryPath(), "printout");
        ASSERT_TRUE(replacement.Commit().ok);
        EXPECT_EQ(ReadBytes(path), "printout");
        EXPECT_EQ(folder.Names(), std::vector<std::string>{name});

        // A save of this name killed part-way, and one of a name that
        // differs only in its last byte (a character for another).
        std::string other = name;
        other.back() = static_cast<char>(other.back() ^ 1);
        std::vector<std::string> temporaries;  // of `name`, then of `other`
        for (const std::string& killed : {path, folder / other}) {
            const std::vector<std::string> before = folder.Names();
            const pid_t writer = ::fork();
            ASSERT_GE(writer, 0);
            if (writer == 0) {
                FileReplacement abandoned;
                ::_exit(abandoned.Begin(killed).ok ? 0 : 1);  // no Discard: the file stays
            }
            int status = 0;
            ::waitpid(writer, &status, 0);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            std::vector<std::string> made;
            for (const std::string& now : folder.Names()) {
                if (std::find(before.begin(), before.end(), now) == before.end()) {
                    made.push_back(now);
                }
            }
            ASSERT_EQ(made.size(), 1u);
            EXPECT_TRUE(WholeCharacters(made[0])) << made[0];
            temporaries.push_back(made[0]);
        }
        ASSERT_TRUE(WriteFileAtomically(path, "again").ok);
        std::vector<std::string> expected = {name, temporaries[1]};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(folder.Names(), expected);
        fs::remove(path);
        fs::remove(folder / temporaries[1]);
    }
}

// A file its owner may write but not read (mode 0200): a save replaces it,
// and so does a replacement whose writer reads its work back before it
// commits; the file keeps its mode. Its new text is read as its owner may,
// after giving itself leave to read.
TEST(FileReplacement, TheTemporaryFileStaysReadableByItsWriterUntilCommitted) {
    TempFolder folder;
    const std::string path = folder / "face.pdf";
    std::string readBack;
    FileWriteResult saved, committed;
    {
        BoundAsTheOwner owner;  // the bits bind the owner, even the superuser
        if (!owner.Binding()) {
            GTEST_SKIP() << "the superuser could not give up passing the permission bits by ("
                         << owner.WhyNot() << ")";
        }
        WriteBytes(path, "old");
        ::chmod(path.c_str(), 0200);
        saved = WriteFileAtomically(path, "saved");
        FileReplacement replacement;
        ASSERT_TRUE(replacement.Begin(path).ok);
        WriteBytes(replacement.TemporaryPath(), "printout");
        const FileReadResult read = ReadWholeFile(replacement.TemporaryPath(), 100);
        readBack = read.ok ? read.bytes : read.reason;
        committed = replacement.Commit();
    }
    EXPECT_TRUE(saved.ok) << saved.reason;
    EXPECT_EQ(readBack, "printout");
    EXPECT_TRUE(committed.ok) << committed.reason;
    EXPECT_EQ(ReadAsItsOwner(path), "printout");
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_write);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"face.pdf"});
}

// A new file made under a umask that takes its owner's own bits (leave to
// write, or every bit): the writer opens its temporary file by name, writes
// it and reads it back, and at Commit the file takes the mode the umask
// gives a new file. The bits bind the owner, even the superuser.
TEST(FileReplacement, ANewFilesWriterWritesAndReadsItWhateverTheUmask) {
    TempFolder folder;
    const std::string path = folder / "face.pdf";
    for (const mode_t mask : {0022, 0277, 0700, 0777}) {
        SCOPED_TRACE(testing::Message() << "umask " << std::oct << mask);
        std::string readBack;
        FileWriteResult begun, committed;
        {
            BoundAsTheOwner owner;
            if (!owner.Binding()) {
                GTEST_SKIP() << "the superuser could not give up passing the permission bits by ("
                             << owner.WhyNot() << ")";
            }
            const Umask umask(mask);
            FileReplacement replacement;
            begun = replacement.Begin(path);
            if (begun.ok) {
                // The writer, as the printer writes: by the name, anew.
                std::FILE* writer = std::fopen(replacement.TemporaryPath().c_str(), "wb");
                if (writer == nullptr) {
                    readBack = "not opened: " + std::string(std::strerror(errno));
                } else {
                    std::fputs("printout", writer);
                    std::fclose(writer);
                    const FileReadResult read = ReadWholeFile(replacement.TemporaryPath(), 100);
                    readBack = read.ok ? read.bytes : read.reason;
                }
                committed = replacement.Commit();
            }
        }
        ASSERT_TRUE(begun.ok) << begun.reason;
        EXPECT_EQ(readBack, "printout");
        EXPECT_TRUE(committed.ok) << committed.reason;
        EXPECT_EQ(ReadAsItsOwner(path), "printout");
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0666u & ~mask);
        EXPECT_EQ(folder.Names(), std::vector<std::string>{"face.pdf"});
        fs::remove(path);
    }
}

// A write past the file-size limit ends a process with SIGXFSZ, unless it
// has started as the program does: then it fails as a full disk does, in
// the system's words, and the process goes on.
TEST(FailWritesPastTheFileSizeLimit, AWritePastTheLimitFailsAndTheProcessGoesOn) {
    TempFolder folder;
    const std::string path = folder / "face.TVX";
    WriteBytes(path, "the old design");
    for (const bool asTheProgramStarts : {true, false}) {
        SCOPED_TRACE(asTheProgramStarts ? "as the program starts" : "with the system's default");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::signal(SIGXFSZ, SIG_DFL);
            if (asTheProgramStarts) FailWritesPastTheFileSizeLimit();
            rlimit small{1000, 1000};
            if (::setrlimit(RLIMIT_FSIZE, &small) != 0) ::_exit(3);
            const FileWriteResult result = WriteFileAtomically(path, std::string(100000, 'x'));
            ::_exit(!result.ok && result.reason == std::strerror(EFBIG) ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        if (asTheProgramStarts) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                << (WIFSIGNALED(status)
                        ? "ended by signal " + std::to_string(WTERMSIG(status))
                        : "ended with status " + std::to_string(WEXITSTATUS(status)));
        } else {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ);
        }
        EXPECT_EQ(ReadBytes(path), "the old design");
        if (asTheProgramStarts) {
            EXPECT_EQ(folder.Names(), std::vector<std::string>{"face.TVX"});
        }
    }
}

TEST(ReadWholeFile, ReadsUpToTheLimitAndNoFurther) {
    TempFolder folder;
    WriteBytes(folder / "ten", "0123456789");
    FileReadResult result = ReadWholeFile(folder / "ten", 10);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.bytes, "0123456789");
    result = ReadWholeFile(folder / "ten", 9);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.bytes.empty());
    EXPECT_NE(result.reason.find("larger"), std::string::npos);

    for (const std::string& path : {folder / "missing", folder.path(), std::string("/dev/zero")}) {
        result = ReadWholeFile(path, 100);
        EXPECT_FALSE(result.ok) << path;
        EXPECT_FALSE(result.reason.empty()) << path;
    }
}

}  // namespace
}  // namespace tavix
