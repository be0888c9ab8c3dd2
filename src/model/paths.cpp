#include "model/paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace tavix {

namespace {

// An environment value, or the empty text when it is not set.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

}  // namespace

std::string DataFolder() {
    std::filesystem::path folder;
    const std::string xdg = Environment("XDG_DATA_HOME");
    const std::string home = Environment("HOME");
    // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
    if (!xdg.empty() && std::filesystem::path(xdg).is_absolute()) {
        folder = std::filesystem::path(xdg) / "tavix";
    } else if (!home.empty()) {
        folder = std::filesystem::path(home) / ".local" / "share" / "tavix";
    } else {
        folder = "tavix";
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return folder.string();
}

std::string LastSessionPath() {
    return (std::filesystem::path(DataFolder()) / kLastSessionFileName).string();
}

std::string BackupPath() {
    return kBackupFileName;
}

std::string BackupWholePath() {
    std::error_code error;
    const std::filesystem::path here = std::filesystem::current_path(error);
    if (error || here.empty()) return kBackupFileName;
    return (here / kBackupFileName).string();
}

std::string CalibratePath() {
    return kCalibrateFileName;
}

}  // namespace tavix
