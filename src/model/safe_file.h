// Whole-file reading and writing that never leaves a file half-written.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <optional>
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

// A file replaced by a writer that writes it by name itself (the Qt printer
// writing a PDF), with the care WriteFileAtomically takes: Begin makes a new,
// empty temporary file beside the file (following a symbolic link, refusing
// a read-only file, removing the temporary files of writers that are gone)
// and holds its lock; the writer writes the temporary file by its path and
// closes it; Commit then flushes it to the disk, renames it over the file and
// syncs the folder, and Discard removes it, leaving the file as it was. A
// replacement neither committed nor discarded is discarded when it goes.
// Until Commit its owner may write the temporary file by its path and read
// it back, whatever the file's permission bits (a file its owner may write
// but not read) or, for a new file, the umask; the file takes them at
// Commit.
//
// A temporary file's name adds 15 bytes at most to the file's own; a name
// too long for that keeps its first bytes and a digest of the whole, so any
// name the system takes can be written.
class FileReplacement {
  public:
    FileReplacement() = default;
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Makes the temporary file for `path` (discarding one begun before).
    FileWriteResult Begin(const std::string& path);
    // Whether a temporary file is waiting for Commit or Discard.
    bool Begun() const { return fd_ >= 0; }
    // The temporary file's path, for the writer.
    const std::string& TemporaryPath() const { return temporary_; }
    // The file that will be replaced (a symbolic link's target).
    const std::string& TargetPath() const { return target_; }
    // On failure the temporary file is removed and the file left as it was.
    FileWriteResult Commit();
    void Discard();
    // Why the writer's writes failed, for a writer that does not say: a
    // write of kProbeBytes at the end of the temporary file meets what the
    // writer's met (a full disk, a file-size limit, a failing device), and
    // the system's words for it are given; "" when it went in. It spoils the
    // temporary file: for one that is then discarded.
    std::string WhyWritesFail();

    static constexpr std::size_t kProbeBytes = 65536;

  private:
    std::string target_;
    std::string temporary_;
    std::string folder_;
    std::optional<mode_t> mode_;  // the old file's permission bits, taken at Commit
    int fd_ = -1;                 // open for writing, holding the lock
};

// A write past the process's file-size limit (ulimit -f) ends the process
// with SIGXFSZ by default, unsaved work and all. The program calls this as
// it starts: such a write then fails with EFBIG ("File too large") and is
// reported as any write that failed is.
void FailWritesPastTheFileSizeLimit();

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
