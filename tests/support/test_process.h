// How a test program or a benchmark starts, before its application object
// exists, so that the machine it runs on changes neither its time nor its
// result and it leaves nothing behind.
//
// It never asks the machine's printing system. Every QPrinter asks the
// printing library (libcups, through Qt's CUPS plugin) for the default
// printer, and a machine's scheduler that does not answer would stall it.
// The library is pointed at a server that cannot be there: a name under
// /dev/null, whose connection fails at once (ENOTDIR). The library takes
// CUPS_SERVER before the server named in the user's or the machine's
// client.conf, and a server it cannot reach ends its search for printers
// there: it reads no lpoptions and looks for none on the network. A test
// with a printing system of its own points the library there for its scope
// (support/private_printer.h), and hands it to a child run of the test
// program in TAVIX_TEST_CUPS_SERVER, which the child takes instead.
//
// Its runtime folder is one of its own. Where the session names none
// (XDG_RUNTIME_DIR), Qt would make one in the temporary folder and leave it
// there; the test program makes one in the temporary folder and removes it
// at the end.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace tavix::testing_files {

// The variable a parent test names its own printing system in for a child
// run of the test program.
inline constexpr const char* kHandedPrintingSystem = "TAVIX_TEST_CUPS_SERVER";

// Where the printing library looks when no printing system is handed over.
inline constexpr const char* kNoPrintingSystem = "/dev/null/no-printing-system";

inline void AskNoMachinePrintingSystem() {
    const char* handed = std::getenv(kHandedPrintingSystem);
    ::setenv("CUPS_SERVER", handed != nullptr && *handed != '\0' ? handed : kNoPrintingSystem, 1);
}

// A runtime folder of the process's own for its lifetime, where the session
// names none.
class OwnRuntimeFolder {
  public:
    OwnRuntimeFolder() {
        const char* named = std::getenv("XDG_RUNTIME_DIR");
        if (named != nullptr && *named != '\0') return;
        std::error_code error;
        std::string pattern =
            (std::filesystem::temp_directory_path(error) / "tavix-runtime-XXXXXX").string();
        if (error || ::mkdtemp(pattern.data()) == nullptr) return;
        path_ = pattern;
        ::setenv("XDG_RUNTIME_DIR", path_.c_str(), 1);
    }
    ~OwnRuntimeFolder() {
        if (path_.empty()) return;
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    OwnRuntimeFolder(const OwnRuntimeFolder&) = delete;
    OwnRuntimeFolder& operator=(const OwnRuntimeFolder&) = delete;

  private:
    std::string path_;
};

}  // namespace tavix::testing_files
