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
#include <QStringList>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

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

bool Empty(const std::string& folder) {
    std::error_code error;
    return std::filesystem::is_empty(folder, error) && !error;
}

// Removes the user's own spool folders in `temporary` that no living
// printout holds.
void RemoveAbandonedSpoolFolders(const std::string& temporary) {
    DIR* dir = ::opendir(temporary.c_str());
    if (dir == nullptr) return;
    const std::size_t prefix = std::strlen(SpoolFolder::kPrefix);
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strncmp(entry->d_name, SpoolFolder::kPrefix, prefix) != 0) continue;
        const std::string path = temporary + "/" + entry->d_name;
        struct stat info {};
        // Only folders, not links to them, and only the user's own.
        if (::lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
            info.st_uid != ::geteuid()) {
            continue;
        }
        const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        // A printout that is alive holds its folder; one that was killed
        // let go of it as it ended.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            (!Empty(path) || std::time(nullptr) - info.st_mtime > kNewFolderSeconds)) {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
        ::close(fd);
    }
    ::closedir(dir);
}

}  // namespace

PaperChoices PaperChoicesOf(const QPrinter& printer) {
    PaperChoices choices;
    const QPageSize paper = printer.pageLayout().pageSize();
    if (paper.isValid()) choices.paper = paper.key().toStdString();
    choices.copies = printer.copyCount();
    choices.collate = printer.collateCopies();
    choices.sides = SidesOf(printer.duplex());
    choices.dialog = DialogOptions(printer);
    return choices;
}

PaperJobResult SendPaperDocument(const QPrinter& printer, const std::string& title,
                                 PageOrientation orientation, const std::string& pdf) {
    return SendToPrinter({printer.printerName().toStdString(), title, pdf,
                          PaperJobOptions(PaperChoicesOf(printer), orientation)});
}

SpoolFolder::SpoolFolder() {
    const std::string temporary = TemporaryFolder();
    RemoveAbandonedSpoolFolders(temporary);
    std::string name = temporary + "/" + kPrefix + "XXXXXX";
    if (::mkdtemp(name.data()) == nullptr) {
        why_ = std::strerror(errno);
        return;
    }
    path_ = name;
    // Held from now on: another printout's sweep leaves it alone. Where the
    // system cannot lock a folder (some network file systems), nobody's
    // sweep can take it either.
    lock_ = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (lock_ >= 0) ::flock(lock_, LOCK_EX);
}

SpoolFolder::~SpoolFolder() {
    if (!path_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    if (lock_ >= 0) ::close(lock_);
}

}  // namespace tavix
