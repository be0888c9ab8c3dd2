// How the user is told which file could not be written: the one form every
// failed write shares, the design files and the printouts alike.
#pragma once

#include <string>

namespace tavix {

// The line that names a file that could not be written, in double quotes,
// and the reason in the system's words.
inline std::string FileFailureLine(const std::string& path, const std::string& reason) {
    std::string line = "The file \"" + path + "\" could not be written: " + reason;
    if (line.back() != '.') line += '.';
    return line;
}

}  // namespace tavix
