// Whole-file reading and writing that never leaves a file half-written.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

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
//
// A symbolic link is followed: the file it points to is replaced (its new
// text made beside it), and the link stays. A file without write permission
// is refused, as the system would refuse to open it for writing, and so is
// a file marked read-only even where its user could write it anyway (the
// superuser). Temporary files (".NAME.tmp...") of earlier saves of the same
// file whose writer has gone (killed part-way) are removed first; a save in
// progress holds a lock on its temporary file, which is how it is told from
// an abandoned one.
FileWriteResult WriteFileAtomically(const std::string& path, std::string_view content);

// Several files replaced together, each as WriteFileAtomically replaces one:
// every file's new text goes to a temporary file beside it and is flushed
// to the disk (the files in parallel, so that their waits for the disk
// overlap); then, in the order given, each is renamed over its file; last,
// each folder is synced once. A file that cannot be written stops the
// renames there: the files before it are replaced, it and those after it are
// left as they were, and no temporary file stays behind.
struct FileToWrite {
    std::string path;
    std::string content;
};
struct FilesWriteResult {
    bool ok = false;
    std::size_t written = 0;  // the files replaced: the first `written` of them
    std::string failed;       // the path of the file that could not be written
    std::string reason;       // why, in the system's words
};
FilesWriteResult WriteFilesAtomically(const std::vector<FileToWrite>& files);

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
