#include "model/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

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

}  // namespace

FileWriteResult WriteFileAtomically(const std::string& path, std::string_view content) {
    FileWriteResult result;
    if (path.empty()) {
        result.reason = "No file name was given.";
        return result;
    }
    const std::filesystem::path target(path);
    if (!target.has_filename()) {
        result.reason = "The name does not end in a file name.";
        return result;
    }
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) folder = ".";

    struct stat old_file {};
    const bool had_file = ::stat(target.c_str(), &old_file) == 0;
    if (had_file && S_ISDIR(old_file.st_mode)) {
        result.reason = "A folder of that name is in the way.";
        return result;
    }

    // A fresh, exclusive name next to the target, so the rename stays inside
    // one file system and cannot meet another writer's file.
    std::filesystem::path temporary;
    int fd = -1;
    int error = 0;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = folder / ("." + target.filename().string() + ".tmp" +
                              std::to_string(::getpid()) + "-" + std::to_string(attempt));
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            error = errno;
            if (error != EEXIST) break;
        }
    }
    if (fd < 0) {
        result.reason = SystemReason(error);
        return result;
    }
    if (had_file) ::fchmod(fd, old_file.st_mode & 07777);

    bool written = WriteAll(fd, content, error);
    if (written && ::fsync(fd) != 0) {
        error = errno;
        written = false;
    }
    if (::close(fd) != 0 && written) {
        error = errno;
        written = false;
    }
    if (written && std::rename(temporary.c_str(), target.c_str()) != 0) {
        error = errno;
        written = false;
    }
    if (!written) {
        ::unlink(temporary.c_str());
        result.reason = SystemReason(error);
        return result;
    }
    SyncFolder(folder);
    result.ok = true;
    return result;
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
