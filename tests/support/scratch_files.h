// Scratch folders, whole-file helpers and the rights of another user, for the
// tests of the files the program reads and writes.
#pragma once

#include <linux/capability.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace tavix::testing_files {

// A scratch folder, removed with everything in it at the end of the test.
class TempFolder {
  public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tavix-files-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code error;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, error);
        std::filesystem::remove_all(path_, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string operator/(const std::string& name) const {
        return (std::filesystem::path(path_) / name).string();
    }
    const std::string& path() const { return path_; }

    // The names in the folder, to show that no temporary file stayed behind.
    std::vector<std::string> Names() const { return NamesIn(path_); }
    // The same for any folder.
    static std::vector<std::string> NamesIn(const std::string& folder) {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

  private:
    std::string path_;
};

// Runs the rest of the scope inside another current directory.
class CurrentDirectory {
  public:
    explicit CurrentDirectory(const std::string& path) : old_(std::filesystem::current_path()) {
        std::filesystem::current_path(path);
    }
    ~CurrentDirectory() { std::filesystem::current_path(old_); }
    CurrentDirectory(const CurrentDirectory&) = delete;
    CurrentDirectory& operator=(const CurrentDirectory&) = delete;

  private:
    std::filesystem::path old_;
};

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// The bytes of a file its owner may not read (mode 0200, say), read as the
// owner may: the owner gives itself leave to read for the read, and the
// file's mode is put back after. Changing a file's mode is its owner's right
// (and the superuser's), so this reads whoever runs the tests.
inline std::string ReadAsItsOwner(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return {};
    const mode_t mode = info.st_mode & 07777;
    ::chmod(path.c_str(), mode | S_IRUSR);
    std::string bytes = ReadBytes(path);
    ::chmod(path.c_str(), mode);
    return bytes;
}

// The rights of the ordinary user "nobody", for the length of a scope, where
// the tests run as the superuser (whom permission bits do not bind);
// elsewhere the process keeps its own user.
class AsNobody {
  public:
    AsNobody() : uid_(::geteuid()), gid_(::getegid()) {
        if (uid_ != 0) return;
        if (::setegid(kNobody) != 0) return;
        if (::seteuid(kNobody) != 0) {
            ::setegid(gid_);
            return;
        }
        switched_ = true;
    }
    ~AsNobody() {
        if (!switched_) return;
        ::seteuid(uid_);
        ::setegid(gid_);
        // Changing the user clears the process's dumpable mark, which the
        // leak checker needs at exit.
        ::prctl(PR_SET_DUMPABLE, 1);
    }
    AsNobody(const AsNobody&) = delete;
    AsNobody& operator=(const AsNobody&) = delete;

    // Whether permission bits now bind this process.
    static bool Binding() { return ::geteuid() != 0; }

  private:
    static constexpr uid_t kNobody = 65534;
    uid_t uid_;
    gid_t gid_;
    bool switched_ = false;
};

// The permission bits bind the process as the owner of its files, for the
// length of a scope. Where the tests run as the superuser, the thread gives
// up the two capabilities that let the superuser pass the bits by
// (CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH) from its effective set and takes
// them back at the end: it stays the owner of what it makes, in any folder
// it can reach, where another user (AsNobody) may not reach the temporary
// folder at all. Capabilities belong to a thread: what this thread runs is
// bound, not other threads. Elsewhere the process is bound already.
class BoundAsTheOwner {
  public:
    BoundAsTheOwner() {
        if (::geteuid() != 0) return;
        if (!Capabilities(kGet)) {
            why_ = std::string("capget: ") + std::strerror(errno);
            return;
        }
        std::copy(std::begin(sets_), std::end(sets_), std::begin(old_));
        for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
            sets_[CAP_TO_INDEX(capability)].effective &= ~CAP_TO_MASK(capability);
        }
        if (!Capabilities(kSet)) {
            why_ = std::string("capset: ") + std::strerror(errno);
            return;
        }
        dropped_ = true;
    }
    ~BoundAsTheOwner() {
        if (!dropped_) return;
        std::copy(std::begin(old_), std::end(old_), std::begin(sets_));
        Capabilities(kSet);
    }
    BoundAsTheOwner(const BoundAsTheOwner&) = delete;
    BoundAsTheOwner& operator=(const BoundAsTheOwner&) = delete;

    // Whether the permission bits now bind this thread, and why not.
    bool Binding() const { return ::geteuid() != 0 || dropped_; }
    const std::string& WhyNot() const { return why_; }

  private:
    enum Call { kGet, kSet };
    bool Capabilities(Call call) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};  // this thread
        return ::syscall(call == kGet ? SYS_capget : SYS_capset, &header, sets_) == 0;
    }

    __user_cap_data_struct sets_[_LINUX_CAPABILITY_U32S_3]{};
    __user_cap_data_struct old_[_LINUX_CAPABILITY_U32S_3]{};
    bool dropped_ = false;
    std::string why_;
};

// A folder that nobody may write into, for the length of a scope. Where the
// tests run as the superuser the process also takes the rights of the user
// "nobody" until the scope ends: the write is then refused by the system, as
// it would be for any user.
class ReadOnlyFolder {
  public:
    explicit ReadOnlyFolder(const std::string& path) : path_(path) {
        ::chmod(path_.c_str(), 0555);
        user_.emplace();
    }
    ~ReadOnlyFolder() {
        user_.reset();
        ::chmod(path_.c_str(), 0755);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // Whether the permission bits now bind this process.
    bool Binding() const { return AsNobody::Binding(); }

  private:
    std::string path_;
    std::optional<AsNobody> user_;
};

// The temporary folder ($TMPDIR) is `path` for the length of a scope: where
// a paper printout is written before it is sent.
class TemporaryFolderAt {
  public:
    explicit TemporaryFolderAt(const std::string& path) {
        if (const char* old = std::getenv("TMPDIR")) old_ = old;
        ::setenv("TMPDIR", path.c_str(), 1);
    }
    ~TemporaryFolderAt() {
        if (old_) {
            ::setenv("TMPDIR", old_->c_str(), 1);
        } else {
            ::unsetenv("TMPDIR");
        }
    }
    TemporaryFolderAt(const TemporaryFolderAt&) = delete;
    TemporaryFolderAt& operator=(const TemporaryFolderAt&) = delete;

  private:
    std::optional<std::string> old_;
};

// The process's umask is `mask` for the length of a scope (for every
// thread: the umask belongs to the process).
class Umask {
  public:
    explicit Umask(mode_t mask) : old_(::umask(mask)) {}
    ~Umask() { ::umask(old_); }
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;

  private:
    mode_t old_;
};

// A disk that is full once a file reaches `bytes` bytes, for the length of a
// scope: a file-size limit, which binds the superuser too. Writing past it
// fails with "File too large" rather than ending the process because the
// test program started as the program does (FailWritesPastTheFileSizeLimit,
// in its test main); the limit is not set, and Holds() is false, where it
// did not.
class FullDisk {
  public:
    explicit FullDisk(rlim_t bytes) {
        struct sigaction now {};
        if (::sigaction(SIGXFSZ, nullptr, &now) != 0 || now.sa_handler != SIG_IGN) return;
        set_ = ::getrlimit(RLIMIT_FSIZE, &old_limit_) == 0;
        rlimit small = old_limit_;
        small.rlim_cur = bytes;
        set_ = set_ && ::setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~FullDisk() {
        if (set_) ::setrlimit(RLIMIT_FSIZE, &old_limit_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool Holds() const { return set_; }

  private:
    rlimit old_limit_{};
    bool set_ = false;
};

}  // namespace tavix::testing_files
