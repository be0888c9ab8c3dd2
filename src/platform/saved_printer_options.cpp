#include "platform/saved_printer_options.h"

#include <cups/cups.h>
#include <cups/file.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

namespace tavix {

namespace {

// A file larger than any a person or lpoptions(1) writes is not read.
constexpr off_t kFileBytes = off_t{16} << 20;
// The library makes each file's name in a buffer of 1024 bytes.
constexpr std::size_t kPathBytes = 1023;

// Names compare as the library compares them: ASCII letters in any case,
// whatever the locale.
bool SameName(std::string_view a, std::string_view b) {
    const auto lower = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    return std::ranges::equal(a, b, [&](char x, char y) { return lower(x) == lower(y); });
}

// The file, for the library to read; none where it cannot be read, is not a
// plain file (a pipe or a device could hold the reader up for ever), or is
// larger than kFileBytes as the library reads it, unpacked where it is
// compressed with gzip. Its length is taken first, by reading it through:
// cupsFileGetConf passes over blank lines and comments by itself, so no
// bound between the lines it gives would stop it in a huge file of them.
cups_file_t* Open(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return nullptr;
    struct stat info {};
    cups_file_t* file = nullptr;
    // The library tries again at once where a read would block: the plain
    // file is read blocking, as the library opens it.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0) {
        file = cupsFileOpenFd(fd, "r");
    }
    if (file == nullptr) {
        ::close(fd);
        return nullptr;
    }
    char piece[4096];
    off_t length = 0;
    for (ssize_t got = 0;
         length <= kFileBytes && (got = cupsFileRead(file, piece, sizeof piece)) > 0;) {
        length += got;
    }
    if (length > kFileBytes || cupsFileRewind(file) != 0) {
        cupsFileClose(file);
        return nullptr;
    }
    return file;
}

// The options of the file's first "Dest" or "Default" line for the printer
// (the queue where `instance` is empty, else the instance), added to
// `options` as cupsGetNamedDest adds them: it stops at that line.
void ReadFile(const std::string& path, const std::string& queue, const std::string& instance,
              int& count, cups_option_t*& options) {
    cups_file_t* file = Open(path);
    if (file == nullptr) return;
    char line[8192];
    char* rest = nullptr;
    int number = 0;
    while (cupsFileGetConf(file, line, sizeof line, &rest, &number) != nullptr) {
        if ((!SameName(line, "dest") && !SameName(line, "default")) || rest == nullptr) continue;
        // "name[/instance] options": the instance present, if empty, after
        // a slash.
        const char* name = rest;
        const char* itsInstance = nullptr;
        while (*rest != '\0' && !std::isspace(static_cast<unsigned char>(*rest)) && *rest != '/') {
            ++rest;
        }
        if (*rest == '/') {
            *rest++ = '\0';
            itsInstance = rest;
            while (*rest != '\0' && !std::isspace(static_cast<unsigned char>(*rest))) ++rest;
        }
        if (*rest != '\0') *rest++ = '\0';
        const bool matches =
            SameName(name, queue) &&
            (instance.empty() ? itsInstance == nullptr
                              : itsInstance != nullptr && SameName(itsInstance, instance));
        if (!matches) continue;
        count = cupsParseOptions(rest, count, &options);
        break;
    }
    cupsFileClose(file);
}

// The files in the order the library reads them: the system's folder and
// the user's home from the environment, unless the program runs with
// another user's or group's rights (then the built-in folder, and the
// account's home); the account's home where HOME is not set. The library
// reads them once in each thread; here at each call.
std::vector<std::string> Files() {
    const uid_t uid = ::getuid();
    const bool borrowedRights = (::geteuid() != uid && uid != 0) || ::getegid() != ::getgid();
    std::string root = "/etc/cups";
    std::optional<std::string> home;
    if (!borrowedRights) {
        if (const char* named = std::getenv("CUPS_SERVERROOT")) root = named;
        if (const char* named = std::getenv("HOME")) home = named;
    }
    if (!home) {
        const long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
        std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
        passwd account{};
        passwd* found = nullptr;
        if (::getpwuid_r(uid, &account, buffer.data(), buffer.size(), &found) == 0 &&
            found != nullptr && found->pw_dir != nullptr) {
            home = found->pw_dir;
        }
    }
    std::vector<std::string> files{(root + "/lpoptions").substr(0, kPathBytes)};
    if (home) files.push_back((*home + "/.cups/lpoptions").substr(0, kPathBytes));
    return files;
}

}  // namespace

JobOptions SavedPrinterOptions(const std::string& queue, const std::string& instance) {
    JobOptions saved;
    if (queue.empty()) return saved;
    int count = 0;
    cups_option_t* options = nullptr;
    for (const std::string& file : Files()) ReadFile(file, queue, instance, count, options);
    for (int i = 0; i < count; ++i) saved.emplace_back(options[i].name, options[i].value);
    cupsFreeOptions(count, options);
    return saved;
}

}  // namespace tavix
