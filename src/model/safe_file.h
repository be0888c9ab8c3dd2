// Whole-file reading and writing that never leaves a file half-written.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tavix {

struct FileWriteResult {
    bool ok = false;
    std::string reason;  // what went wrong, in the system's words; empty on success
};

// Replaces (or creates) the file `path` with `content` as one step: the bytes
// go to a new file in the same folder, are flushed to the disk, and only then
// is that file renamed over the old one. On any failure (no write access, a
// full disk, a folder that does not exist) the old file is left exactly as it
// was and no temporary file stays behind. An existing file keeps its
// permission bits.
FileWriteResult WriteFileAtomically(const std::string& path, std::string_view content);

struct FileReadResult {
    bool ok = false;
    std::string bytes;
    std::string reason;  // plain words; empty on success
};

// Reads the whole regular file `path`, refusing files of more than
// `max_bytes` bytes (it never reads more than that plus one byte, so a device
// or an endless file cannot exhaust the memory).
FileReadResult ReadWholeFile(const std::string& path, std::size_t max_bytes);

}  // namespace tavix
