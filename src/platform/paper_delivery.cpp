#include "platform/paper_delivery.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QPageLayout>
#include <QPageSize>
#include <QPrintEngine>
#include <QPrinter>
#include <QSizeF>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>

namespace tavix {

namespace {

// The options the print dialog left for the printing system.
JobOptions DialogOptions(const QPrinter& printer) {
    // Qt keeps them under a property of its own printing support, name and
    // value in turn.
    constexpr auto kCupsOptions = static_cast<QPrintEngine::PrintEnginePropertyKey>(0xfe00);
    JobOptions options;
    QPrintEngine* engine = printer.printEngine();
    if (engine == nullptr) return options;
    const QStringList list = engine->property(kCupsOptions).toStringList();
    for (qsizetype i = 0; i + 1 < list.size(); i += 2) {
        options.emplace_back(list[i].toStdString(), list[i + 1].toStdString());
    }
    return options;
}

PaperChoices::Sides SidesOf(QPrinter::DuplexMode duplex) {
    switch (duplex) {
        case QPrinter::DuplexNone:
            break;
        case QPrinter::DuplexAuto:
            return PaperChoices::Sides::kAutomatic;
        case QPrinter::DuplexLongSide:
            return PaperChoices::Sides::kLongEdge;
        case QPrinter::DuplexShortSide:
            return PaperChoices::Sides::kShortEdge;
    }
    return PaperChoices::Sides::kOneSided;
}

// The temporary folder: $TMPDIR, else /tmp.
std::string TemporaryFolder() {
    const char* temporary = std::getenv("TMPDIR");
    return temporary != nullptr && *temporary != '\0' ? temporary : "/tmp";
}

// A spool folder that no printout has held yet is empty: one made a moment
// ago by a printout about to hold it is left alone until it is this old.
constexpr std::time_t kNewFolderSeconds = 60;

// What mkdtemp puts after the prefix: six of its letters and digits.
constexpr std::size_t kUniqueLength = 6;

// The printout's own files in its folder: the document the page draws
// ("printout.pdf", SpoolFolder::DocumentPath) and the temporary file it is
// drawn in beside it (FileReplacement's ".printout.pdf.tmpPID-N").
constexpr std::string_view kDocument = "printout.pdf";
constexpr std::string_view kDrawnDocument = ".printout.pdf.tmp";

bool Digits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsSpoolFolderName(std::string_view name) {
    const std::string_view prefix = SpoolFolder::kPrefix;
    if (name.size() != prefix.size() + kUniqueLength || !name.starts_with(prefix)) return false;
    name.remove_prefix(prefix.size());
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

bool IsPrintoutsFileName(std::string_view name) {
    if (name == kDocument) return true;
    if (!name.starts_with(kDrawnDocument)) return false;
    name.remove_prefix(kDrawnDocument.size());
    const std::size_t dash = name.find('-');
    return dash != std::string_view::npos && Digits(name.substr(0, dash)) &&
           Digits(name.substr(dash + 1));
}

// A descriptor closed when it goes.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

// The names in the folder open as `folder` (without "." and ".."), read
// through a duplicate of the handle; false where they could not all be
// read.
bool NamesIn(int folder, std::vector<std::string>& names) {
    const int listing = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    if (listing < 0) return false;
    DIR* dir = ::fdopendir(listing);
    if (dir == nullptr) {
        ::close(listing);
        return false;
    }
    // The duplicate shares the handle's place in the folder.
    ::rewinddir(dir);
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    const bool whole = errno == 0;
    ::closedir(dir);
    return whole;
}

// Whether every name in the folder open as `folder` is one of the
// printout's own files, a regular file of the user's.
bool OnlyPrintoutsFiles(int folder, const std::vector<std::string>& names) {
    return std::all_of(names.begin(), names.end(), [folder](const std::string& name) {
        struct stat info {};
        return IsPrintoutsFileName(name) &&
               ::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
               S_ISREG(info.st_mode) && info.st_uid == ::geteuid();
    });
}

// Removes the spool folder open (and locked) as `folder`, named `name` in
// the temporary folder open as `temporary`: the printout's files `files`
// through the folder's handle, then the folder's own entry while that name
// still leads to the same folder. Nothing is removed by a path that could
// lead elsewhere. Where others may rename what is in the temporary folder
// (a folder open to all that is not sticky) a folder put under the name
// between that look and the removal meets the removal of a folder, which
// takes an empty folder only: at the very most an empty folder goes.
void RemoveSpoolFolder(int temporary, const std::string& name, int folder,
                       const std::vector<std::string>& files) {
    for (const std::string& file : files) ::unlinkat(folder, file.c_str(), 0);
    struct stat held {};
    struct stat named {};
    if (::fstat(folder, &held) == 0 &&
        ::fstatat(temporary, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
        ::unlinkat(temporary, name.c_str(), AT_REMOVEDIR);
    }
}

// Removes the spool folders in the temporary folder open as `temporary`
// that printouts made and no living printout holds.
void RemoveAbandonedSpoolFolders(int temporary) {
    std::vector<std::string> names;
    {
        const Descriptor listing(::openat(temporary, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (listing.get() < 0) return;
        NamesIn(listing.get(), names);
    }
    for (const std::string& name : names) {
        if (!IsSpoolFolderName(name)) continue;
        const Descriptor folder(
            ::openat(temporary, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (folder.get() < 0) continue;
        // Only a folder as mkdtemp makes it: the user's own and the user's
        // alone. A folder renamed into the name is another's, or open to
        // others, or holds what no printout writes.
        struct stat info {};
        if (::fstat(folder.get(), &info) != 0 || !S_ISDIR(info.st_mode) ||
            info.st_uid != ::geteuid() || (info.st_mode & 07777) != 0700) {
            continue;
        }
        // A printout that is alive holds its folder; one that was killed
        // let go of it as it ended.
        if (::flock(folder.get(), LOCK_EX | LOCK_NB) != 0) continue;
        std::vector<std::string> files;
        if (!NamesIn(folder.get(), files) || !OnlyPrintoutsFiles(folder.get(), files)) continue;
        if (files.empty() && std::time(nullptr) - info.st_mtime <= kNewFolderSeconds) continue;
        RemoveSpoolFolder(temporary, name, folder.get(), files);
    }
}

}  // namespace

PaperChoices PaperChoicesOf(const QPrinter& printer) {
    PaperChoices choices;
    const QPageSize paper = printer.pageLayout().pageSize();
    if (paper.isValid()) {
        choices.paper = paper.key().toStdString();
        const QSizeF mm = paper.size(QPageSize::Millimeter);
        choices.pageShortMm = std::min(mm.width(), mm.height());
        choices.pageLongMm = std::max(mm.width(), mm.height());
    }
    choices.copies = printer.copyCount();
    choices.collate = printer.collateCopies();
    choices.sides = SidesOf(printer.duplex());
    choices.dialog = DialogOptions(printer);
    return choices;
}

PaperJob PaperJobFor(const QPrinter& printer, const std::string& title, PageOrientation orientation,
                     std::string pdf) {
    return {printer.printerName().toStdString(), title, std::move(pdf),
            PaperJobOptions(PaperChoicesOf(printer), orientation)};
}

SpoolFolder::SpoolFolder() : SpoolFolder(::mkdtemp) {}

SpoolFolder::SpoolFolder(const FolderMaker& make) {
    const std::string temporary = TemporaryFolder();
    temporary_ = ::open(temporary.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (temporary_ < 0) {
        why_ = std::strerror(errno);
        return;
    }
    RemoveAbandonedSpoolFolders(temporary_);
    std::string path = temporary + "/" + kPrefix + "XXXXXX";
    if (make(path.data()) == nullptr) {
        why_ = std::strerror(errno);
        return;
    }
    name_ = std::filesystem::path(path).filename().string();
    // The folder as it is found under its name, by a handle that needs no
    // rights on it: a umask may have taken the owner's own bits from it.
    int error = 0;
    const Descriptor found(
        ::openat(temporary_, name_.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat made {};
    if (found.get() < 0) {
        error = errno;
    } else if (::fstat(found.get(), &made) != 0 || !S_ISDIR(made.st_mode) ||
               made.st_uid != ::geteuid() || (made.st_mode & 077) != 0) {
        // Not the folder mkdtemp made (the user's own, with no bits for
        // anyone else whatever the umask): another was renamed into its name
        // in the moment before it was opened (a temporary folder open to all
        // that is not sticky). Nothing of it is the printout's to change, to
        // write in or to remove.
        name_.clear();
        why_ = "another folder took the place of its folder in " + temporary;
        return;
    } else {
        // The user's alone, and the user's to read, write and search,
        // whatever the umask took: set through the handle, then opened
        // through it.
        const std::string handle = "/proc/self/fd/" + std::to_string(found.get());
        if (::chmod(handle.c_str(), 0700) != 0) {
            error = errno;
        } else {
            lock_ = ::openat(found.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (lock_ < 0) error = errno;
        }
    }
    // Held from now on: another printout's sweep leaves it alone. (The
    // document's own temporary file is locked as well, so a temporary
    // folder that takes no locks takes no printout either way.) Another
    // printout's sweep may look at it for a moment.
    while (error == 0 && ::flock(lock_, LOCK_EX) != 0) {
        if (errno != EINTR) error = errno;
    }
    if (error != 0) {
        // A folder not held would be taken by any other printout's sweep,
        // document and all: it goes (it is empty, and the user's), and the
        // printout fails.
        if (lock_ >= 0) ::close(lock_);
        lock_ = -1;
        ::unlinkat(temporary_, name_.c_str(), AT_REMOVEDIR);
        name_.clear();
        why_ = std::strerror(error);
        return;
    }
    path_ = path;
    // The held folder, whatever its name leads to by now.
    document_ = "/proc/self/fd/" + std::to_string(lock_) + "/" + std::string(kDocument);
}

SpoolFolder::~SpoolFolder() {
    if (lock_ >= 0) {
        // The printout's files, through the handle, then the folder itself
        // while its name still leads to it, as the sweep removes one.
        std::vector<std::string> files;
        NamesIn(lock_, files);
        std::erase_if(files, [](const std::string& name) { return !IsPrintoutsFileName(name); });
        RemoveSpoolFolder(temporary_, name_, lock_, files);
        ::close(lock_);
    }
    if (temporary_ >= 0) ::close(temporary_);
}

}  // namespace tavix
