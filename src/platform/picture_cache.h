// Picture files named by designs (.bmp, .gif, .ico, .jpg; .png as well),
// decoded once and kept while the file stays the same.
//
// A screen draws its face after every keystroke; decoding the picture each
// time would make typing sluggish. The cache keeps the decoded picture by
// path, modification time and size, and looks at the file afresh on every
// load, so a changed file is decoded again and a file that has gone fails at
// the next drawing that paints it.
#pragma once

#include <QImage>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavix {

// Where the file a design names lives on this system. Designs written on
// Windows store paths upper-cased with "\" separators: the path is tried as
// stored first, then with "/" separators, each folder and the file matched
// case-insensitively (an exact match first; among several others the first
// in name order). A path with a drive letter ("C:...") or a network share
// ("\\server\...") cannot be found here. Only a regular file (or a link to
// one) is an answer. A relative path is taken from the current directory.
std::optional<std::filesystem::path> ResolvePicturePath(const std::string& stored);

class PictureCache {
  public:
    // Pictures larger than this are refused, whatever Qt's own limit says.
    static constexpr int kMaxSide = 16384;
    static constexpr std::int64_t kMaxPixels = 32 * 1024 * 1024;

    explicit PictureCache(std::size_t maxEntries = 4);

    // The decoded picture of the file a design names; null when the file
    // cannot be found, is not a regular file, is not a picture of a known
    // kind or cannot be decoded.
    std::shared_ptr<const QImage> Load(const std::string& storedPath);

    std::size_t Entries() const { return entries_.size(); }
    // How many files were decoded so far (a test sees the cache work).
    std::size_t Decodes() const { return decodes_; }
    void Clear() { entries_.clear(); }

  private:
    struct Entry {
        std::filesystem::path path;
        std::filesystem::file_time_type modified;
        std::uintmax_t size = 0;
        std::shared_ptr<const QImage> image;
        std::uint64_t lastUse = 0;
    };

    std::size_t maxEntries_;
    std::vector<Entry> entries_;
    std::uint64_t useClock_ = 0;
    std::size_t decodes_ = 0;
};

}  // namespace tavix
