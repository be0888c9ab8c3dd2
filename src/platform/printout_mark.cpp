#include "platform/printout_mark.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <sstream>
#include <vector>

namespace tavix {

namespace {

constexpr const char* kHeldBy = "held by ";
// A word of a mark that could not be read.
constexpr const char* kUnknown = "-";

bool Known(const std::string& word) {
    return word != kUnknown;
}

// The text as one word of a mark: "-" where it is empty or would not read
// back as one word.
std::string Word(const std::string& text) {
    if (text.empty() || text.find_first_of(" \t\r\n\v\f") != std::string::npos) return kUnknown;
    return text;
}

// A word of decimal digits only, as a number.
template <typename Number>
bool ReadNumber(const std::string& word, Number& number) {
    if (word.empty() || word.find_first_not_of("0123456789") != std::string::npos) return false;
    const char* end = word.data() + word.size();
    const auto [at, error] = std::from_chars(word.data(), end, number);
    return error == std::errc() && at == end;
}

// The start of a small file (a /proc entry, a system's id); nullopt where it
// could not be read, the reason in `error`.
std::optional<std::string> ReadSmallFile(const std::string& path, int& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return std::nullopt;
    }
    std::string text;
    char buffer[4096];
    while (text.size() < 65536) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = errno;
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return text;
}

std::string FirstLineOf(const std::string& path) {
    int error = 0;
    const std::string text = ReadSmallFile(path, error).value_or("");
    return text.substr(0, text.find('\n'));
}

std::string LinkOf(const char* path) {
    char target[256];
    const ssize_t length = ::readlink(path, target, sizeof target - 1);
    return length > 0 ? std::string(target, static_cast<std::size_t>(length)) : "";
}

// What a /proc/<n>/stat line says of its process: ended (a zombie its
// parent has not reaped yet), or started at a moment.
SeenProcess FromStat(const std::string& stat) {
    // The command's name, in brackets, may hold anything: the fields that
    // follow its last bracket are numbered from the state, the third.
    const std::size_t bracket = stat.rfind(')');
    if (bracket == std::string::npos) return {};
    std::istringstream fields(stat.substr(bracket + 1));
    std::string field;
    constexpr int kStateField = 3;
    constexpr int kStartField = 22;
    for (int number = kStateField; number <= kStartField && fields >> field; ++number) {
        if (number == kStateField && (field == "Z" || field == "X")) {
            return {SeenProcess::State::kNone, 0};
        }
        if (number == kStartField) {
            unsigned long long started = 0;
            if (!ReadNumber(field, started)) return {};
            return {SeenProcess::State::kStarted, started};
        }
    }
    return {};
}

// A machine id as the system writes it: 32 hexadecimal digits, not all zero
// ("uninitialized" while the first boot has not yet given it one).
bool IsMachineId(const std::string& id) {
    return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos &&
           id.find_first_not_of('0') != std::string::npos;
}

// Whether /proc shows the processes of this process's PID namespace: it
// names this process by getpid(). NSpid lists its numbers from the
// namespace /proc was mounted for down to its own; a /proc of an outer
// namespace lists more than one, and /proc/self names the outer one.
bool ProcIsOurs(long process) {
    const std::string self = std::to_string(process);
    if (LinkOf("/proc/self") != self) return false;
    int error = 0;
    const std::string status = ReadSmallFile("/proc/self/status", error).value_or("");
    std::istringstream lines(status);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("NSpid:", 0) != 0) continue;
        std::istringstream numbers(line.substr(6));
        std::vector<std::string> words;
        for (std::string word; numbers >> word;) words.push_back(word);
        return words.size() == 1 && words.front() == self;
    }
    // A system too old to say: /proc/self alone.
    return true;
}

}  // namespace

std::string HolderMark::Text() const {
    return kHeldBy + Word(host) + " " + Word(machine) + " " + Word(namespaces) + " " + Word(boot) +
           " " + std::to_string(process) + " " + std::to_string(started) + " " +
           std::to_string(printout);
}

std::optional<HolderMark> HolderMark::Of(const std::string& text) {
    if (text.rfind(kHeldBy, 0) != 0) return std::nullopt;
    std::istringstream read(text.substr(std::string(kHeldBy).size()));
    std::vector<std::string> words;
    for (std::string word; read >> word;) words.push_back(word);
    HolderMark mark;
    if (words.size() != 7 || !ReadNumber(words[4], mark.process) || mark.process <= 0 ||
        !ReadNumber(words[5], mark.started) || !ReadNumber(words[6], mark.printout)) {
        return std::nullopt;
    }
    mark.host = words[0];
    mark.machine = words[1];
    mark.namespaces = words[2];
    mark.boot = words[3];
    return mark;
}

ThisProcess ReadThisProcess() {
    ThisProcess here;
    HolderMark& mark = here.mark;
    char host[256] = {};
    mark.host = Word(::gethostname(host, sizeof host - 1) == 0 ? host : "");
    const std::string machine = FirstLineOf("/etc/machine-id");
    mark.machine = IsMachineId(machine) ? machine : kUnknown;
    mark.boot = Word(FirstLineOf("/proc/sys/kernel/random/boot_id"));
    // Processes of another time namespace see every start moment shifted.
    const std::string pid = LinkOf("/proc/self/ns/pid");
    mark.namespaces = pid.empty() ? kUnknown : Word(pid + LinkOf("/proc/self/ns/time"));
    mark.process = static_cast<long>(::getpid());
    int error = 0;
    const SeenProcess self = FromStat(ReadSmallFile("/proc/self/stat", error).value_or(""));
    mark.started = self.state == SeenProcess::State::kStarted ? self.started : 0;
    here.procIsOurs = ProcIsOurs(mark.process);
    return here;
}

SeenProcess LookUpProcess(long process) {
    if (process <= 0) return {};
    int error = 0;
    const std::optional<std::string> stat =
        ReadSmallFile("/proc/" + std::to_string(process) + "/stat", error);
    if (!stat) {
        // Gone; any other failure (no permission) tells nothing.
        if (error == ENOENT || error == ESRCH) return {SeenProcess::State::kNone, 0};
        return {};
    }
    return FromStat(*stat);
}

bool PrintoutEnded(const std::string& holder, const ThisProcess& here,
                   const std::set<unsigned long long>& sending, const ProcessLookUp& lookUp) {
    const std::optional<HolderMark> mark = HolderMark::Of(holder);
    if (!mark) return false;
    const HolderMark& self = here.mark;
    // This process's own: its boot, namespaces, number and start moment name
    // it alone.
    if (Known(self.boot) && Known(self.namespaces) && self.started != 0 &&
        mark->machine == self.machine && mark->namespaces == self.namespaces &&
        mark->boot == self.boot && mark->process == self.process && mark->started == self.started) {
        return sending.count(mark->printout) == 0;
    }
    // Another machine's, or one this process cannot tell from another's.
    if (!Known(self.machine) || !Known(self.boot) || mark->machine != self.machine) return false;
    // An earlier boot's.
    if (mark->boot != self.boot) return Known(mark->boot);
    // Another PID namespace's, whose numbers /proc does not show; or this
    // one's, where /proc does not show them either, or where this process
    // could not tell its own number's start from another's.
    if (!Known(self.namespaces) || mark->namespaces != self.namespaces || !here.procIsOurs ||
        self.started == 0) {
        return false;
    }
    const SeenProcess seen = lookUp(mark->process);
    switch (seen.state) {
        case SeenProcess::State::kNone:
            return true;
        case SeenProcess::State::kStarted:
            return seen.started != mark->started;
        case SeenProcess::State::kUnknown:
            return false;
    }
    return false;
}

Printouts& Printouts::Here() {
    static Printouts printouts;
    return printouts;
}

Printouts::Printouts() : here_(ReadThisProcess()) {}

HolderMark Printouts::Begin() {
    HolderMark mark = here_.mark;
    const std::lock_guard<std::mutex> lock(mutex_);
    mark.printout = ++count_;
    sending_.insert(mark.printout);
    return mark;
}

void Printouts::End(const HolderMark& mark) {
    const std::lock_guard<std::mutex> lock(mutex_);
    sending_.erase(mark.printout);
}

bool Printouts::Left(const std::string& holder) {
    const std::lock_guard<std::mutex> lock(mutex_);
    return PrintoutEnded(holder, here_, sending_, &LookUpProcess);
}

}  // namespace tavix
