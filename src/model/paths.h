// Where the program's files live. Everything that knows a folder or a fixed
// file name is here, so that tests can point the program at a scratch folder
// by setting XDG_DATA_HOME (read at every call) and changing the current
// directory.
#pragma once

#include <string>

namespace tavix {

inline constexpr const char* kLastSessionFileName = "LASTSESSION.TVX";
inline constexpr const char* kBackupFileName = "Backup.DAT";
inline constexpr const char* kCalibrateFileName = "Calibrate.txt";

// The per-user data folder: $XDG_DATA_HOME/tavix when XDG_DATA_HOME names an
// absolute folder, else $HOME/.local/share/tavix, else "tavix" in the current
// directory. Created (with its parents) when missing; when it cannot be
// created the name is still returned and writing there fails and reports.
// The folder the program itself lies in is not writable on this platform, so
// the last session lives here instead.
std::string DataFolder();

// The last-session design: "LASTSESSION.TVX" in the data folder.
std::string LastSessionPath();

// The undo copy of the set-up screens: "Backup.DAT" in the current directory
// (a bare name, as the file records it in its first line).
std::string BackupPath();

// The same file by its whole path, the current directory joined with
// "Backup.DAT", for the message that says it could not be written. The bare
// name when the current directory cannot be told (it was removed).
std::string BackupWholePath();

// The printer calibration: "Calibrate.txt" in the current directory.
std::string CalibratePath();

}  // namespace tavix
