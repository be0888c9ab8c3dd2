#include "model/safe_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "model/scratch_files.h"

namespace tavix {
namespace {

namespace fs = std::filesystem;
using testing_files::CurrentDirectory;
using testing_files::FullDisk;
using testing_files::ReadBytes;
using testing_files::ReadOnlyFolder;
using testing_files::TempFolder;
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
