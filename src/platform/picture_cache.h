// Picture files named by designs (.bmp, .gif, .ico, .jpg; .png as well),
// decoded once and kept while the file stays the same.
//
// A screen draws its face after every keystroke; decoding the picture each
// time would make typing sluggish, and so would looking for the file again
// (a path in the Windows form is matched folder by folder). The cache keeps
// where each name led and the decoded picture by the file's identity, and
// looks at the file afresh on every load (one status call): a file changed
// in place or replaced is decoded again, and a file that has gone is looked
// for again and fails at the next drawing that paints it when it is not
// found.
#pragma once

#include <QImage>
#include <QSize>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavix {

// Where the file a design names lives on this system. The path is tried as
// stored first. Designs written on Windows store paths upper-cased with "\"
// separators: such a path is then read as Windows reads it, with "/" for "\",
// "." parts dropped and each "NAME\.." pair folded away before any folder is
// looked at, and each folder and the file matched case-insensitively (an
// exact match first; among several others the first in name order). The
// folders' entries looked at are counted, and past `maxScanned` of them the
// path counts as not found, so no path costs much whatever it holds. A path
// with a drive letter ("C:...") or a network share ("\\server\...") cannot be
// found here. Only a regular file (or a link to one) is an answer. A relative
// path is taken from the current directory.
inline constexpr std::size_t kMaxScannedFolderEntries = 200000;
std::optional<std::filesystem::path> ResolvePicturePath(
    const std::string& stored, std::size_t maxScanned = kMaxScannedFolderEntries);

// What tells one state of a file from another: a file written in place gets
// a new change time, and a file renamed over the old one another inode, even
// when its modification time and size were carried over.
struct PictureFileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
    std::int64_t changedSeconds = 0;
    std::int64_t changedNanoseconds = 0;

    bool operator==(const PictureFileIdentity&) const = default;
};

// A picture file found and its header read, not decoded yet.
struct PictureFile {
    std::filesystem::path path;
    PictureFileIdentity identity;
    // As the header declares it; invalid when the format tells no size
    // beforehand (bitmaps).
    QSize size;
};

class PictureCache {
  public:
    // Pictures larger than this are refused, whatever Qt's own limit says.
    static constexpr int kMaxSide = 16384;
    static constexpr std::int64_t kMaxPixels = 32 * 1024 * 1024;

    explicit PictureCache(std::size_t maxEntries = 4);

    // The decoded picture of the file a design names; null when the file
    // cannot be found, is not a regular file, is not a picture of a known
    // kind or cannot be decoded. With `atMost`, a picture larger than that
    // (across or down) is decoded at no more than that size on that side,
    // stretched as need be: at the size it is painted at, which for a
    // photograph of many megapixels is a small part of the time and the
    // memory of its whole decoding. A JPEG is then decoded at a fraction of
    // its size straight away.
    std::shared_ptr<const QImage> Load(const std::string& storedPath, QSize atMost = QSize());

    // The same in two steps: finding the file and reading its header, which
    // refuses what is not a picture file of a known kind or is too large
    // (and a file whose decoding failed before); then decoding it.
    std::optional<PictureFile> Find(const std::string& storedPath);
    std::shared_ptr<const QImage> Decode(const PictureFile& file, QSize atMost = QSize());

    std::size_t Entries() const { return entries_.size(); }
    // How many files were decoded, and how many names looked for, so far (a
    // test sees the cache work).
    std::size_t Decodes() const { return decodes_; }
    std::size_t Resolutions() const { return resolutions_; }
    void Clear() {
        entries_.clear();
        names_.clear();
        headers_.clear();
    }

  private:
    // Where a name led, kept while a regular file is there.
    struct Name {
        std::string stored;
        std::filesystem::path path;
    };
    static constexpr std::size_t kMaxNames = 16;

    // What a file's header said (or that its decoding failed), by the
    // file's identity.
    struct Header {
        std::filesystem::path path;
        PictureFileIdentity identity;
        bool picture = false;
        QSize size;
    };

    // A decoded picture, whole or at a size asked for.
    struct Entry {
        std::filesystem::path path;
        PictureFileIdentity identity;
        QSize decodedAt;  // invalid: whole
        std::shared_ptr<const QImage> image;
        std::uint64_t lastUse = 0;
    };

    // Looks for the file a name leads to, and remembers the answer.
    std::optional<std::filesystem::path> Resolve(const std::string& storedPath);
    Header& HeaderOf(const std::filesystem::path& path, const PictureFileIdentity& identity);

    std::size_t maxEntries_;
    std::vector<Name> names_;
    std::vector<Header> headers_;
    std::vector<Entry> entries_;
    std::uint64_t useClock_ = 0;
    std::size_t decodes_ = 0;
    std::size_t resolutions_ = 0;
};

}  // namespace tavix
