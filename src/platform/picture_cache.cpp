#include "platform/picture_cache.h"

#include <QByteArray>
#include <QImageReader>
#include <QString>
#include <algorithm>
#include <cctype>
#include <system_error>

namespace tavix {

namespace fs = std::filesystem;

namespace {

// A path has at most this many folders; anything longer is not a real path.
constexpr std::size_t kMaxComponents = 512;

bool IsRegularFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error);
}

QString NameOf(const std::string& name) {
    return QString::fromStdString(name);
}

// The entry of `folder` whose name matches `name` regardless of case; the
// first in name order when several do.
std::optional<std::string> FindIgnoringCase(const fs::path& folder, const std::string& name) {
    const QString wanted = NameOf(name);
    std::optional<std::string> best;
    std::error_code error;
    fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, error);
    if (error) return std::nullopt;
    for (const fs::directory_iterator end; it != end; it.increment(error)) {
        if (error) return best;
        const std::string entry = it->path().filename().string();
        if (NameOf(entry).compare(wanted, Qt::CaseInsensitive) != 0) continue;
        if (!best || entry < *best) best = entry;
    }
    return best;
}

bool IsPictureFormat(const QByteArray& format) {
    const QByteArray f = format.toLower();
    return f == "bmp" || f == "gif" || f == "ico" || f == "jpeg" || f == "jpg" || f == "png";
}

}  // namespace

std::optional<fs::path> ResolvePicturePath(const std::string& stored) {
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

    fs::path found = path.front() == '/' ? fs::path("/") : fs::path();
    std::size_t components = 0;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        const std::string name = path.substr(start, slash - start);
        start = slash + 1;
        if (name.empty() || name == ".") continue;
        if (++components > kMaxComponents) return std::nullopt;
        if (name == ".." || Exists(found / name)) {
            found /= name;
            continue;
        }
        const std::optional<std::string> match = FindIgnoringCase(found, name);
        if (!match) return std::nullopt;
        found /= *match;
    }
    if (found.empty() || !IsRegularFile(found)) return std::nullopt;
    return found;
}

PictureCache::PictureCache(std::size_t maxEntries)
    : maxEntries_(std::max<std::size_t>(1, maxEntries)) {}

std::shared_ptr<const QImage> PictureCache::Load(const std::string& storedPath) {
    const std::optional<fs::path> path = ResolvePicturePath(storedPath);
    if (!path) return nullptr;
    std::error_code error;
    const auto modified = fs::last_write_time(*path, error);
    if (error) return nullptr;
    const auto size = fs::file_size(*path, error);
    if (error) return nullptr;

    ++useClock_;
    const auto same = std::find_if(entries_.begin(), entries_.end(),
                                   [&](const Entry& entry) { return entry.path == *path; });
    if (same != entries_.end()) {
        if (same->modified == modified && same->size == size) {
            same->lastUse = useClock_;
            return same->image;
        }
        entries_.erase(same);
    }

    QImageReader reader(QString::fromStdString(path->string()));
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(false);
    if (!IsPictureFormat(reader.format())) return nullptr;
    const QSize declared = reader.size();
    if (declared.isValid() &&
        (declared.width() > kMaxSide || declared.height() > kMaxSide ||
         static_cast<std::int64_t>(declared.width()) * declared.height() > kMaxPixels)) {
        return nullptr;
    }
    QImage image = reader.read();
    ++decodes_;
    if (image.isNull() || image.width() > kMaxSide || image.height() > kMaxSide) return nullptr;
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
    entry.path = *path;
    entry.modified = modified;
    entry.size = size;
    entry.image = std::make_shared<const QImage>(std::move(image));
    entry.lastUse = useClock_;
    return entry.image;
}

}  // namespace tavix
