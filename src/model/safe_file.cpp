#include "model/safe_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

namespace tavix {

namespace {

std::string SystemReason(int error) {
    return std::strerror(error);
}

// Writes all of `content` to `fd`, going on after short writes and signals.
bool WriteAll(int fd, std::string_view content, int& error) {
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        if (n == 0) {  // no progress: treat as a full disk rather than loop for ever
            error = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Makes the rename itself durable; a failure here loses nothing.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Symbolic links followed before a path counts as a loop, as the system does.
constexpr int kMaxLinkHops = 40;

// The file a path finally names: a symbolic link (and a link to a link) is
// followed to its target, relative targets from the link's own folder, so
// that a save writes the file the link points to and keeps the link. The
// target need not exist yet. False (with `error`) for a loop of links or a
// link that cannot be read.
bool FollowLinks(std::filesystem::path& path, int& error) {
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
        std::error_code code;
        const std::filesystem::path target = std::filesystem::read_symlink(path, code);
        if (code) {
            error = code.value();
            return false;
        }
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    error = ELOOP;
    return false;
}

// What a temporary file's name adds to the part that stands for the file's
// own: the dot before, ".tmp", the process number (seven digits at most) and
// "-N" (two at most, kMaxTemporaryAttempts).
constexpr int kMaxTemporaryAttempts = 100;
constexpr std::size_t kTemporaryNameExtra = 1 + 4 + 7 + 1 + 2;
// The longest name where the system does not say.
constexpr long kUsualNameMax = 255;

// The longest file name the folder's file system takes.
std::size_t NameMax(const std::filesystem::path& folder) {
    const long longest = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    return static_cast<std::size_t>(longest > 0 ? longest : kUsualNameMax);
}

// The part of a temporary file's name that stands for the file's name: the
// name itself, or, where the temporary file's name would be longer than the
// file system takes, the name's first bytes (whole characters) and "~" with
// eight hexadecimal digits of a digest of the whole name, so that names
// alike in their first two hundred bytes and more still have temporary
// files of their own.
std::string TemporaryStem(const std::string& name, std::size_t nameMax) {
    if (name.size() + kTemporaryNameExtra <= nameMax) return name;
    constexpr std::size_t kDigestLength = 1 + 8;
    std::size_t keep = nameMax > kTemporaryNameExtra + kDigestLength
                           ? nameMax - kTemporaryNameExtra - kDigestLength
                           : 0;
    // Not in the middle of a character's UTF-8 bytes.
    while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
    std::uint32_t digest = 2166136261u;  // FNV-1a
    for (const char c : name) {
        digest = (digest ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(digest));
    return name.substr(0, keep) + "~" + hex;
}

// The temporary files of a save are named ".NAME.tmpPID-N" beside the file
// NAME (NAME shortened where that would be too long, TemporaryStem). The
// digits after "tmp" are checked, so no other file is taken for one.
std::string TemporaryPrefix(const std::filesystem::path& folder,
                            const std::filesystem::path& target) {
    return "." + TemporaryStem(target.filename().string(), NameMax(folder)) + ".tmp";
}

bool IsTemporaryName(std::string_view name, std::string_view prefix) {
    if (name.substr(0, prefix.size()) != prefix) return false;
    name.remove_prefix(prefix.size());
    const std::size_t dash = name.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash + 1 == name.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (i != dash && (name[i] < '0' || name[i] > '9')) return false;
    }
    return true;
}

// Whether `fd` is still the file named `path` (and not a file put in its
// place, or a name removed since).
bool SameFile(int fd, const std::filesystem::path& path) {
    struct stat open_file {};
    struct stat named {};
    return ::fstat(fd, &open_file) == 0 && ::lstat(path.c_str(), &named) == 0 &&
           open_file.st_dev == named.st_dev && open_file.st_ino == named.st_ino;
}

// Removes the temporary files of earlier saves of `target` whose writer is
// gone: a writer holds an exclusive lock on its temporary file from the
// moment it is made until it has been renamed over the file, and the system
// drops the lock when the writer ends in any way (a crash, a kill, a power
// cut), so a temporary file that can be locked has no writer any more. (A
// process number in the name could not tell that: numbers are reused, and on
// a shared folder the writer may run on another machine.)
void RemoveAbandonedTemporaries(const std::filesystem::path& folder,
                                const std::filesystem::path& target) {
    const std::string prefix = TemporaryPrefix(folder, target);
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;
    std::vector<std::string> candidates;
    while (const dirent* entry = ::readdir(dir)) {
        if (IsTemporaryName(entry->d_name, prefix)) candidates.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    for (const std::string& name : candidates) {
        const std::filesystem::path path = folder / name;
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat info {};
        // Only a regular file whose lock is free, still under that name.
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 && SameFile(fd, path)) {
            ::unlink(path.c_str());
        }
        ::close(fd);
    }
}

// Whether the existing file may be replaced: the system's own answer, and a
// file marked read-only (no write permission for anyone) is refused even
// where the system would let its user write (the superuser), as a user who
// marked it so expects.
bool MayReplace(const std::filesystem::path& target, const struct stat& file, std::string& reason) {
    int refusal = 0;
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
        refusal = errno;
    } else if ((file.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        refusal = EACCES;
    }
    if (refusal == 0) return true;
    reason = "The file is read-only (" + SystemReason(refusal) + ").";
    return false;
}

}  // namespace

namespace {

// A file's new text in a temporary file beside it, flushed to the disk and
// locked, waiting to be renamed over the file.
struct PreparedFile {
    std::filesystem::path target;
    std::filesystem::path temporary;
    std::filesystem::path folder;
    int lock_fd = -1;
    // The old file's permission bits, which the new one takes when it
    // replaces it; for a new file, those the umask gave it where they keep
    // its owner from reading or writing it, else none.
    std::optional<mode_t> mode;
};

// The first part of an atomic write: the target found (links followed),
// checked, the temporary files of writers that are gone removed, and a new,
// empty temporary file made beside it, locked. It has the old file's
// permission bits (a new file's, those the umask gives), and its owner may
// read and write it whatever those are (a writer may read its work back,
// TakeMode gives it those bits at the end). `fd` is open for writing and
// holds the lock. On failure nothing is left behind and `reason` says why.
bool MakeTemporary(const std::string& path, PreparedFile& prepared, int& fd, std::string& reason) {
    if (path.empty()) {
        reason = "No file name was given.";
        return false;
    }
    std::filesystem::path target(path);
    if (!target.has_filename()) {
        reason = "The name does not end in a file name.";
        return false;
    }
    int error = 0;
    if (!FollowLinks(target, error)) {
        reason = SystemReason(error);
        return false;
    }
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) folder = ".";

    struct stat old_file {};
    const bool had_file = ::stat(target.c_str(), &old_file) == 0;
    if (had_file && S_ISDIR(old_file.st_mode)) {
        reason = "A folder of that name is in the way.";
        return false;
    }
    if (had_file && !MayReplace(target, old_file, reason)) return false;
    // A name the file system does not take is refused before anything is
    // written, in the words the rename would give.
    if (!had_file && target.filename().string().size() > NameMax(folder)) {
        reason = SystemReason(ENAMETOOLONG);
        return false;
    }

    RemoveAbandonedTemporaries(folder, target);

    // A fresh, exclusive name next to the target, so the rename stays inside
    // one file system and cannot meet another writer's file. The lock on it
    // tells a later save that its writer is still at work.
    std::filesystem::path temporary;
    const std::string prefix = TemporaryPrefix(folder, target);
    fd = -1;
    for (int attempt = 0; attempt < kMaxTemporaryAttempts && fd < 0; ++attempt) {
        temporary = folder / (prefix + std::to_string(::getpid()) + "-" + std::to_string(attempt));
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            error = errno;
            if (error != EEXIST) break;
            continue;
        }
        // Between its making and its locking another save may have found the
        // file unlocked and removed it: then another name is taken.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !SameFile(fd, temporary)) {
            ::close(fd);
            fd = -1;
            error = EEXIST;
        }
    }
    if (fd < 0) {
        reason = SystemReason(error);
        return false;
    }
    std::optional<mode_t> mode;
    struct stat made {};
    if (had_file) {
        mode = old_file.st_mode & 07777;
    } else if (::fstat(fd, &made) == 0 &&
               (made.st_mode & (S_IRUSR | S_IWUSR)) != (S_IRUSR | S_IWUSR)) {
        // A umask that took the owner's own leave to read or write: the
        // file takes what it gave at the end.
        mode = made.st_mode & 07777;
    }
    if (mode) ::fchmod(fd, *mode | S_IRUSR | S_IWUSR);
    prepared = PreparedFile{target, temporary, folder, -1, mode};
    return true;
}

// The prepared file takes the old file's permission bits, just before it
// replaces it.
void TakeMode(const PreparedFile& prepared, int fd) {
    if (prepared.mode && (*prepared.mode & (S_IRUSR | S_IWUSR)) != (S_IRUSR | S_IWUSR)) {
        ::fchmod(fd, *prepared.mode);
    }
}

// Everything of an atomic write before the rename: the temporary file made,
// filled with `content` and flushed to the disk. On failure nothing is left
// behind and `reason` says why.
bool Prepare(const std::string& path, std::string_view content, PreparedFile& prepared,
             std::string& reason) {
    int fd = -1;
    if (!MakeTemporary(path, prepared, fd, reason)) return false;
    // The lock lasts while any descriptor of the open file does: this copy
    // holds it through the rename, after the checked close below.
    const int lock_fd = ::dup(fd);
    int error = 0;
    bool written = lock_fd >= 0;
    if (!written) error = errno;
    written = written && WriteAll(fd, content, error);
    if (written && ::fsync(fd) != 0) {
        error = errno;
        written = false;
    }
    if (::close(fd) != 0 && written) {
        error = errno;
        written = false;
    }
    if (!written) {
        ::unlink(prepared.temporary.c_str());
        if (lock_fd >= 0) ::close(lock_fd);
        reason = SystemReason(error);
        return false;
    }
    prepared.lock_fd = lock_fd;
    return true;
}

// Renames the prepared file over its target (the folder is not synced yet).
// On failure the temporary file is removed and `reason` says why.
bool Commit(PreparedFile& prepared, std::string& reason) {
    TakeMode(prepared, prepared.lock_fd);
    const bool renamed = std::rename(prepared.temporary.c_str(), prepared.target.c_str()) == 0;
    const int error = errno;
    if (!renamed) ::unlink(prepared.temporary.c_str());
    ::close(prepared.lock_fd);
    prepared.lock_fd = -1;
    if (!renamed) reason = SystemReason(error);
    return renamed;
}

// Gives a prepared file up: its temporary file goes, the target stays.
void Discard(PreparedFile& prepared) {
    ::unlink(prepared.temporary.c_str());
    ::close(prepared.lock_fd);
    prepared.lock_fd = -1;
}

// More files than this are prepared by this many threads at most.
constexpr std::size_t kMaxPreparingThreads = 16;

}  // namespace

FileWriteResult WriteFileAtomically(const std::string& path, std::string_view content) {
    FileWriteResult result;
    PreparedFile prepared;
    if (!Prepare(path, content, prepared, result.reason)) return result;
    if (!Commit(prepared, result.reason)) return result;
    SyncFolder(prepared.folder);
    result.ok = true;
    return result;
}

FilesWriteResult WriteFilesAtomically(const std::vector<FileToWrite>& files) {
    FilesWriteResult result;
    // Every file's new text to its temporary file, flushed to the disk: the
    // slow part, each waiting for the disk, so the files are taken in turn
    // by several threads at once and their waits overlap.
    std::vector<PreparedFile> prepared(files.size());
    std::vector<std::string> reasons(files.size());
    std::vector<char> ready(files.size(), 0);
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < files.size(); i = next++) {
            ready[i] = Prepare(files[i].path, files[i].content, prepared[i], reasons[i]) ? 1 : 0;
        }
    };
    std::vector<std::thread> threads;
    const std::size_t helpers =
        std::min(files.size(), kMaxPreparingThreads) - (files.empty() ? 0 : 1);
    for (std::size_t t = 0; t < helpers; ++t) {
        try {
            threads.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // no more threads to be had: those there do the rest
        }
    }
    work();
    for (std::thread& thread : threads) thread.join();

    // Then renamed over their files in order, up to the first that failed;
    // those after it are given up.
    std::vector<std::filesystem::path> folders;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (result.failed.empty() && ready[i] && Commit(prepared[i], reasons[i])) {
            result.written = i + 1;
            if (std::find(folders.begin(), folders.end(), prepared[i].folder) == folders.end()) {
                folders.push_back(prepared[i].folder);
            }
            continue;
        }
        if (result.failed.empty()) {
            result.failed = files[i].path;
            result.reason = reasons[i];
        } else if (ready[i]) {
            Discard(prepared[i]);
        }
    }
    // The renames made durable, each folder once.
    for (const std::filesystem::path& folder : folders) SyncFolder(folder);
    result.ok = result.failed.empty() && result.written == files.size();
    return result;
}

FileReplacement::~FileReplacement() {
    Discard();
}

FileWriteResult FileReplacement::Begin(const std::string& path) {
    Discard();
    FileWriteResult result;
    PreparedFile prepared;
    int fd = -1;
    if (!MakeTemporary(path, prepared, fd, result.reason)) return result;
    target_ = prepared.target.string();
    temporary_ = prepared.temporary.string();
    folder_ = prepared.folder.string();
    mode_ = prepared.mode;
    fd_ = fd;
    result.ok = true;
    return result;
}

FileWriteResult FileReplacement::Commit() {
    FileWriteResult result;
    if (fd_ < 0) {
        result.reason = "No file was begun.";
        return result;
    }
    // The writer closed the file; the data it wrote is flushed through this
    // descriptor, which holds the lock through the rename.
    if (::fsync(fd_) != 0) {
        result.reason = SystemReason(errno);
        Discard();
        return result;
    }
    PreparedFile prepared{target_, temporary_, folder_, fd_, mode_};
    fd_ = -1;
    if (!tavix::Commit(prepared, result.reason)) return result;
    SyncFolder(folder_);
    result.ok = true;
    return result;
}

void FileReplacement::Discard() {
    if (fd_ < 0) return;
    ::unlink(temporary_.c_str());
    ::close(fd_);
    fd_ = -1;
}

std::string FileReplacement::WhyWritesFail() {
    if (fd_ < 0) return {};
    struct stat info {};
    if (::fstat(fd_, &info) != 0) return SystemReason(errno);
    const std::string block(kProbeBytes, '\0');
    std::size_t done = 0;
    while (done < block.size()) {
        const ssize_t n = ::pwrite(fd_, block.data() + done, block.size() - done,
                                   info.st_size + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return SystemReason(errno);
        }
        if (n == 0) return SystemReason(ENOSPC);
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd_) != 0) return SystemReason(errno);
    return {};
}

void FailWritesPastTheFileSizeLimit() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, nullptr);
}

FileReadResult ReadWholeFile(const std::string& path, std::size_t max_bytes) {
    FileReadResult result;
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (path.empty() || !std::filesystem::exists(status)) {
        result.reason = "The file does not exist.";
        return result;
    }
    if (std::filesystem::is_directory(status)) {
        result.reason = "The name belongs to a folder, not a file.";
        return result;
    }
    if (!std::filesystem::is_regular_file(status)) {
        result.reason = "The name does not belong to an ordinary file.";
        return result;
    }
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        result.reason = SystemReason(errno);
        return result;
    }
    char buffer[65536];
    while (result.bytes.size() <= max_bytes) {
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, file.get());
        result.bytes.append(buffer, n);
        if (n < sizeof buffer) break;
    }
    if (std::ferror(file.get())) {
        result.bytes.clear();
        result.reason = "The file could not be read.";
        return result;
    }
    if (result.bytes.size() > max_bytes) {
        result.bytes.clear();
        result.reason = "The file is larger than " + std::to_string(max_bytes) + " bytes.";
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace tavix
