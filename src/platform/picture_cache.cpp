#include "platform/picture_cache.h"

#include <dirent.h>
#include <sys/stat.h>

#include <QByteArray>
#include <QImageReader>
#include <QString>
#include <algorithm>
#include <cctype>
#include <string_view>
#include <system_error>

namespace tavix {

namespace fs = std::filesystem;

namespace {

// A path has at most this many folders once "." and ".." are folded; anything
// longer is not a real path.
constexpr std::size_t kMaxComponents = 512;

bool IsRegularFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error);
}

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether two names are the same regardless of case: byte by byte for plain
// ASCII names (most of them), by Unicode case folding otherwise.
bool SameIgnoringCase(std::string_view entry, std::string_view wanted, bool wantedAscii) {
    if (wantedAscii && IsAscii(entry)) {
        return entry.size() == wanted.size() &&
               std::equal(entry.begin(), entry.end(), wanted.begin(),
                          [](char a, char b) { return AsciiLower(a) == AsciiLower(b); });
    }
    return QString::fromUtf8(entry.data(), static_cast<qsizetype>(entry.size()))
               .compare(QString::fromUtf8(wanted.data(), static_cast<qsizetype>(wanted.size())),
                        Qt::CaseInsensitive) == 0;
}

// The entry of `folder` whose name matches `name` regardless of case; the
// first in name order when several do. Each entry looked at is taken from
// `budget`; when the budget runs out the search gives up. (The folder is read
// with readdir: a large one is read at every miss, and the names need no
// path objects.)
std::optional<std::string> FindIgnoringCase(const fs::path& folder, const std::string& name,
                                            std::size_t& budget) {
    const bool wantedAscii = IsAscii(name);
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) return std::nullopt;
    std::optional<std::string> best;
    while (const dirent* entry = ::readdir(dir)) {
        if (budget == 0) {
            best.reset();
            break;
        }
        --budget;
        const std::string_view entryName = entry->d_name;
        if (entryName == "." || entryName == "..") continue;
        if (!SameIgnoringCase(entryName, name, wantedAscii)) continue;
        if (!best || entryName < *best) best = std::string(entryName);
    }
    ::closedir(dir);
    return best;
}

// The parts of a "/"-separated path with empty and "." parts dropped and each
// "NAME/.." pair folded away, as Windows reads a path: a ".." at the root
// stays at the root, and a relative path keeps the ".." parts it starts
// with. Nothing when more than kMaxComponents parts remain.
std::optional<std::vector<std::string>> FoldedParts(std::string_view path, bool absolute) {
    std::vector<std::string> parts;
    std::size_t leadingUp = 0;  // ".." parts kept at the start of a relative path
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        const std::string_view name = path.substr(start, slash - start);
        start = slash + 1;
        if (name.empty() || name == ".") continue;
        if (name == "..") {
            if (parts.size() > leadingUp) {
                parts.pop_back();
            } else if (!absolute) {
                parts.emplace_back(name);
                ++leadingUp;
            }
            continue;
        }
        parts.emplace_back(name);
        if (parts.size() > kMaxComponents) return std::nullopt;
    }
    return parts;
}

bool IsPictureFormat(const QByteArray& format) {
    const QByteArray f = format.toLower();
    return f == "bmp" || f == "gif" || f == "ico" || f == "jpeg" || f == "jpg" || f == "png";
}

// The identity of the regular file at `path` (a link is followed); nothing
// when there is none.
std::optional<PictureFileIdentity> IdentityOf(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return PictureFileIdentity{static_cast<std::uint64_t>(info.st_dev),
                               static_cast<std::uint64_t>(info.st_ino),
                               static_cast<std::int64_t>(info.st_size),
                               static_cast<std::int64_t>(info.st_mtim.tv_sec),
                               static_cast<std::int64_t>(info.st_mtim.tv_nsec),
                               static_cast<std::int64_t>(info.st_ctim.tv_sec),
                               static_cast<std::int64_t>(info.st_ctim.tv_nsec)};
}

}  // namespace

std::optional<fs::path> ResolvePicturePath(const std::string& stored, std::size_t maxScanned) {
    if (stored.empty() || stored.find('\0') != std::string::npos) return std::nullopt;
    if (IsRegularFile(stored)) return fs::path(stored);

    std::string path = stored;
    std::replace(path.begin(), path.end(), '\\', '/');
    const bool driveLetter =
        path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
    const bool networkShare = path.rfind("//", 0) == 0;
    if (driveLetter || networkShare) return std::nullopt;
    // A trailing separator names a folder.
    if (path.back() == '/') return std::nullopt;

    const bool absolute = path.front() == '/';
    const std::optional<std::vector<std::string>> parts = FoldedParts(path, absolute);
    if (!parts || parts->empty()) return std::nullopt;
    fs::path found = absolute ? fs::path("/") : fs::path();
    std::size_t budget = maxScanned;
    for (const std::string& name : *parts) {
        if (name == ".." || Exists(found / name)) {
            found /= name;
            continue;
        }
        const std::optional<std::string> match = FindIgnoringCase(found, name, budget);
        if (!match) return std::nullopt;
        found /= *match;
    }
    if (!IsRegularFile(found)) return std::nullopt;
    return found;
}

PictureCache::PictureCache(std::size_t maxEntries)
    : maxEntries_(std::max<std::size_t>(1, maxEntries)) {}

std::optional<fs::path> PictureCache::Resolve(const std::string& storedPath) {
    const auto known = std::find_if(names_.begin(), names_.end(),
                                    [&](const Name& name) { return name.stored == storedPath; });
    if (known != names_.end()) names_.erase(known);
    ++resolutions_;
    std::optional<fs::path> path = ResolvePicturePath(storedPath);
    if (!path) return std::nullopt;
    if (names_.size() >= kMaxNames) names_.erase(names_.begin());
    names_.push_back({storedPath, *path});
    return path;
}

std::optional<PictureFile> PictureCache::Find(const std::string& storedPath) {
    // Where the name led before, while a regular file is still there (perhaps
    // rewritten, which its identity shows); else the name is looked for anew.
    std::optional<fs::path> path;
    std::optional<PictureFileIdentity> identity;
    const auto known = std::find_if(names_.begin(), names_.end(),
                                    [&](const Name& name) { return name.stored == storedPath; });
    if (known != names_.end()) {
        path = known->path;
        identity = IdentityOf(*path);
    }
    if (!identity) {
        path = Resolve(storedPath);
        if (!path) return std::nullopt;
        identity = IdentityOf(*path);
        if (!identity) return std::nullopt;
    }
    const Header& header = HeaderOf(*path, *identity);
    if (!header.picture) return std::nullopt;
    return PictureFile{*path, *identity, header.size};
}

PictureCache::Header& PictureCache::HeaderOf(const fs::path& path,
                                             const PictureFileIdentity& identity) {
    const auto known = std::find_if(headers_.begin(), headers_.end(), [&](const Header& header) {
        return header.path == path && header.identity == identity;
    });
    if (known != headers_.end()) return *known;
    if (headers_.size() >= kMaxNames) headers_.erase(headers_.begin());
    Header& header = headers_.emplace_back();
    header.path = path;
    header.identity = identity;
    QImageReader reader(QString::fromStdString(path.string()));
    reader.setDecideFormatFromContent(true);
    if (!IsPictureFormat(reader.format())) return header;
    const QSize declared = reader.size();
    if (declared.isValid() &&
        (declared.width() > kMaxSide || declared.height() > kMaxSide ||
         static_cast<std::int64_t>(declared.width()) * declared.height() > kMaxPixels)) {
        return header;
    }
    header.picture = true;
    header.size = declared.isValid() && !declared.isEmpty() ? declared : QSize();
    return header;
}

std::shared_ptr<const QImage> PictureCache::Decode(const PictureFile& file, QSize atMost) {
    // A file whose decoding failed is not read again while it stays as it is.
    if (!HeaderOf(file.path, file.identity).picture) return nullptr;
    // The size to decode at: each side held to `atMost`; the whole picture
    // when that is all of it, or when its size is not known beforehand.
    QSize size;
    if (file.size.isValid() && atMost.isValid()) {
        const QSize held(std::clamp(atMost.width(), 1, file.size.width()),
                         std::clamp(atMost.height(), 1, file.size.height()));
        if (held != file.size) size = held;
    }
    ++useClock_;
    const auto same = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        return entry.path == file.path && entry.decodedAt == size;
    });
    if (same != entries_.end()) {
        if (same->identity == file.identity) {
            same->lastUse = useClock_;
            return same->image;
        }
        entries_.erase(same);
    }

    QImageReader reader(QString::fromStdString(file.path.string()));
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(false);
    if (!IsPictureFormat(reader.format())) return nullptr;
    if (size.isValid()) reader.setScaledSize(size);
    QImage image = reader.read();
    ++decodes_;
    if (image.isNull() || image.width() > kMaxSide || image.height() > kMaxSide ||
        (size.isValid() && image.size() != size)) {
        // Not tried again while the file stays as it is: Find refuses it.
        HeaderOf(file.path, file.identity).picture = false;
        return nullptr;
    }
    // Painting is fastest from these two formats; pictures with transparency
    // (icons, some GIFs) keep it.
    image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                            : QImage::Format_RGB32);

    if (entries_.size() >= maxEntries_) {
        entries_.erase(
            std::min_element(entries_.begin(), entries_.end(),
                             [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; }));
    }
    Entry& entry = entries_.emplace_back();
    entry.path = file.path;
    entry.identity = file.identity;
    entry.decodedAt = size;
    entry.image = std::make_shared<const QImage>(std::move(image));
    entry.lastUse = useClock_;
    return entry.image;
}

std::shared_ptr<const QImage> PictureCache::Load(const std::string& storedPath, QSize atMost) {
    const std::optional<PictureFile> file = Find(storedPath);
    if (!file) return nullptr;
    return Decode(*file, atMost);
}

}  // namespace tavix
