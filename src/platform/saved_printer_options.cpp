#include "platform/saved_printer_options.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

namespace tavix {

namespace {

// The library reads a line into a buffer of 8192 bytes: a longer line comes
// in pieces of 8191 bytes, each read as a line of its own.
constexpr std::size_t kLineBytes = 8191;
// Of a file larger than any a person or lpoptions(1) writes, only the
// beginning is read: a saved printer's line stands far within it.
constexpr std::size_t kFileBytes = std::size_t{16} << 20;
// The library makes each file's name in a buffer of 1024 bytes.
constexpr std::size_t kPathBytes = 1023;

// White space as the library knows it, whatever the locale.
bool IsSpace(char c) {
    return c == ' ' || c == '\f' || c == '\n' || c == '\r' || c == '\t' || c == '\v';
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Names compare as the library compares them: ASCII letters in any case.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return Lower(x) == Lower(y); });
}

// The file's lines, as the library's cupsFileGets gives them: ended by LF,
// CR LF or CR, in pieces of at most kLineBytes, the text of each ending at
// its first zero byte. Only a plain file is read (a pipe or a device could
// hold the reader up for ever), and of it only the first kFileBytes: a line
// cut there is left out. A file compressed with gzip, which the library
// would read uncompressed, is taken as it stands: no line of it is a
// printer's.
class LineReader {
  public:
    explicit LineReader(const std::string& path) {
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        if (fd_ < 0) return;
        struct stat info {};
        if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) Close();
    }
    ~LineReader() { Close(); }
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // The next line; false at the end of what is read.
    bool Next(std::string& line) {
        line.clear();
        bool read = false;
        while (line.size() < kLineBytes) {
            const int c = Get();
            if (c < 0) {
                if (!read || cut_) return false;
                break;
            }
            read = true;
            if (c == '\n') break;
            if (c == '\r') {
                if (Peek() == '\n') Get();
                break;
            }
            line.push_back(static_cast<char>(c));
        }
        const std::size_t zero = line.find('\0');
        if (zero != std::string::npos) line.resize(zero);
        return true;
    }

  private:
    void Close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

    bool Fill() {
        if (next_ < end_) return true;
        if (fd_ < 0) return false;
        if (taken_ >= kFileBytes) {
            cut_ = true;
            Close();
            return false;
        }
        const std::size_t want = std::min(buffer_.size(), kFileBytes - taken_);
        ssize_t got = 0;
        do {
            got = ::read(fd_, buffer_.data(), want);
        } while (got < 0 && errno == EINTR);
        if (got <= 0) {
            Close();
            return false;
        }
        taken_ += static_cast<std::size_t>(got);
        next_ = 0;
        end_ = static_cast<std::size_t>(got);
        return true;
    }
    int Get() { return Fill() ? static_cast<unsigned char>(buffer_[next_++]) : -1; }
    int Peek() { return Fill() ? static_cast<unsigned char>(buffer_[next_]) : -1; }

    int fd_ = -1;
    std::vector<char> buffer_ = std::vector<char>(65536);
    std::size_t next_ = 0;
    std::size_t end_ = 0;
    std::size_t taken_ = 0;
    bool cut_ = false;
};

// An option added as cupsAddOption adds it: a name that is there in any
// case takes the new value and keeps its spelling; an empty name is none.
// The printer description's quality and the IPP one stand for each other.
void AddOption(const std::string& name, const std::string& value, JobOptions& options) {
    if (name.empty()) return;
    const auto remove = [&](std::string_view other) {
        const auto found = std::find_if(options.begin(), options.end(), [&](const auto& option) {
            return SameName(option.first, other);
        });
        if (found != options.end()) options.erase(found);
    };
    if (SameName(name, "cupsPrintQuality")) {
        remove("print-quality");
    } else if (SameName(name, "print-quality")) {
        remove("cupsPrintQuality");
    }
    const auto same = std::find_if(options.begin(), options.end(), [&](const auto& option) {
        return SameName(option.first, name);
    });
    if (same != options.end()) {
        same->second = value;
    } else {
        options.emplace_back(name, value);
    }
}

// The options of a line, read as cupsParseOptions reads them: name=value
// pairs apart by white space; a value's parts quoted in '' or "" (a
// backslash keeps the next character as it is), collections in braces
// kept whole, other parts up to the next white space (a backslash keeps
// the next character); a bare name is true, and a bare "noname" makes
// "name" false. The whole may stand in braces.
void ParseOptions(std::string text, JobOptions& options) {
    std::size_t p = 0;
    if (!text.empty() && text.front() == '{' && text.size() > 1 && text.back() == '}') {
        text.pop_back();
        p = 1;
    }
    const std::size_t n = text.size();
    while (p < n && IsSpace(text[p])) ++p;
    while (p < n) {
        const std::size_t start = p;
        while (p < n && !IsSpace(text[p]) && text[p] != '=') ++p;
        // An "=" where a name should begin ends the options.
        if (p == start) break;
        const std::string name = text.substr(start, p - start);
        while (p < n && IsSpace(text[p])) ++p;
        if (p >= n || text[p] != '=') {
            if (name.size() >= 2 && Lower(name[0]) == 'n' && Lower(name[1]) == 'o') {
                AddOption(name.substr(2), "false", options);
            } else {
                AddOption(name, "true", options);
            }
            continue;
        }
        ++p;
        std::string value;
        while (p < n && !IsSpace(text[p])) {
            const char c = text[p];
            if (c == ',') {
                value.push_back(c);
                ++p;
            } else if (c == '\'' || c == '"') {
                for (++p; p < n && text[p] != c; ++p) {
                    if (text[p] == '\\' && p + 1 < n) ++p;
                    value.push_back(text[p]);
                }
                if (p < n) ++p;
            } else if (c == '{') {
                int depth = 0;
                for (; p < n; ++p) {
                    if (text[p] == '\\' && p + 1 < n) {
                        value.push_back(text[++p]);
                        continue;
                    }
                    value.push_back(text[p]);
                    if (text[p] == '{') {
                        ++depth;
                    } else if (text[p] == '}' && --depth == 0) {
                        ++p;
                        break;
                    }
                }
            } else {
                for (; p < n && !IsSpace(text[p]); ++p) {
                    if (text[p] == '\\' && p + 1 < n) ++p;
                    value.push_back(text[p]);
                }
            }
        }
        if (p < n) ++p;
        while (p < n && IsSpace(text[p])) ++p;
        AddOption(name, value, options);
    }
}

// A line as cupsFileGetConf makes it: the text from its first "#" on is a
// comment (a "\#" is a "#", and then the line has no comment), white space
// before a comment and at either end goes; the first word is the line's
// keyword, the rest its value (none where nothing follows the keyword).
bool ConfLine(std::string& line, std::string& keyword, std::optional<std::string>& value) {
    const std::size_t hash = line.find('#');
    if (hash != std::string::npos) {
        if (hash > 0 && line[hash - 1] == '\\') {
            line.erase(hash - 1, 1);
        } else {
            std::size_t end = hash;
            while (end > 0 && IsSpace(line[end - 1])) --end;
            line.resize(end);
        }
    }
    std::size_t start = 0;
    while (start < line.size() && IsSpace(line[start])) ++start;
    if (start == line.size()) return false;
    std::size_t end = start;
    while (end < line.size() && !IsSpace(line[end])) ++end;
    keyword = line.substr(start, end - start);
    while (end < line.size() && IsSpace(line[end])) ++end;
    std::size_t last = line.size();
    while (last > end && IsSpace(line[last - 1])) --last;
    if (end < last) {
        value = line.substr(end, last - end);
    } else {
        value.reset();
    }
    return true;
}

// The options of the file's first "Dest" or "Default" line for the printer
// (the queue where `instance` is empty, else the instance), added to
// `options`: the library stops at that line.
void ReadFile(const std::string& path, const std::string& queue, const std::string& instance,
              JobOptions& options) {
    LineReader file(path);
    std::string line, keyword;
    std::optional<std::string> value;
    while (file.Next(line)) {
        if (!ConfLine(line, keyword, value) || !value) continue;
        if (!SameName(keyword, "dest") && !SameName(keyword, "default")) continue;
        const std::string& rest = *value;
        std::size_t p = 0;
        while (p < rest.size() && !IsSpace(rest[p]) && rest[p] != '/') ++p;
        const std::string name = rest.substr(0, p);
        // An instance's name: present, if empty, after a slash.
        std::optional<std::string> itsInstance;
        if (p < rest.size() && rest[p] == '/') {
            const std::size_t start = ++p;
            while (p < rest.size() && !IsSpace(rest[p])) ++p;
            itsInstance = rest.substr(start, p - start);
        }
        if (p < rest.size()) ++p;
        const bool matches =
            SameName(name, queue) &&
            (instance.empty() ? !itsInstance : itsInstance && SameName(*itsInstance, instance));
        if (!matches) continue;
        ParseOptions(rest.substr(p), options);
        return;
    }
}

// Where the library finds the files: the system's folder and the user's
// home, from the environment, unless the program runs with another user's
// or group's rights (then the built-in folder, and the account's home); the
// account's home where HOME is not set. The library reads them once in each
// thread; here at each call.
void Files(std::string& system, std::optional<std::string>& user) {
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
    system = (root + "/lpoptions").substr(0, kPathBytes);
    if (home) {
        user = (*home + "/.cups/lpoptions").substr(0, kPathBytes);
    } else {
        user.reset();
    }
}

}  // namespace

JobOptions SavedPrinterOptions(const std::string& queue, const std::string& instance) {
    JobOptions options;
    if (queue.empty()) return options;
    std::string system;
    std::optional<std::string> user;
    Files(system, user);
    ReadFile(system, queue, instance, options);
    if (user) ReadFile(*user, queue, instance, options);
    return options;
}

}  // namespace tavix
