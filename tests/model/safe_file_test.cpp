#include "model/safe_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tavix {
namespace {

namespace fs = std::filesystem;

class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "tavix-safe-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code error;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, error);
        fs::remove_all(path_, error);
    }
    std::string operator/(const std::string& name) const {
        return (fs::path(path_) / name).string();
    }
    const std::string& path() const { return path_; }

    // The names in the folder, to show that no temporary file stayed behind.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(path_)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

  private:
    std::string path_;
};

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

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
    const fs::path old = fs::current_path();
    fs::current_path(folder.path());
    const FileWriteResult result = WriteFileAtomically("Backup.DAT", "text");
    fs::current_path(old);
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

    rlimit old_limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old_limit), 0);
    rlimit small = old_limit;
    small.rlim_cur = 1000;
    auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const FileWriteResult result = WriteFileAtomically(path, std::string(100000, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &old_limit);
    std::signal(SIGXFSZ, old_handler);

    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.reason.empty());
    EXPECT_EQ(ReadBytes(path), "the old design");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"face.TVX"});
}

TEST(WriteFileAtomically, ReadOnlyFolderLeavesTheOldFileWhole) {
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser ignores permission bits";
    TempFolder folder;
    const std::string path = folder / "face.TVX";
    WriteBytes(path, "the old design");
    ::chmod(folder.path().c_str(), 0555);
    const FileWriteResult result = WriteFileAtomically(path, "new");
    ::chmod(folder.path().c_str(), 0755);
    EXPECT_FALSE(result.ok);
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
