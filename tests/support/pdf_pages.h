// Reading printed pages back in the PDF tests: a scratch folder for the
// files, a page rasterised in grey by pdftoppm, and the words of a page with
// their boxes from pdftotext.
#pragma once

#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace tavix::pdf_pages {

// A folder of its own in the temporary folder ($TMPDIR, else /tmp), removed
// with everything in it.
class PdfFolder {
  public:
    PdfFolder() {
        std::string name = (std::filesystem::temp_directory_path() / "tavix_pdf_XXXXXX").string();
        folder_ = mkdtemp(name.data());
    }
    ~PdfFolder() { std::filesystem::remove_all(folder_); }
    PdfFolder(const PdfFolder&) = delete;
    PdfFolder& operator=(const PdfFolder&) = delete;
    std::string File(const std::string& name) const { return (folder_ / name).string(); }

  private:
    std::filesystem::path folder_;
};

struct Gray {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // 0 black .. 255 white
    int At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    bool Dark(int x, int y) const { return At(x, y) < 128; }
};

// A connected dark area of an image: its pixel bounds (inclusive) and
// their size in millimetres at the image's resolution.
struct Blob {
    int left = 0, top = 0, right = 0, bottom = 0;
    double mmPerPixel = 1;
    double Width() const { return (right - left + 1) * mmPerPixel; }
    double Height() const { return (bottom - top + 1) * mmPerPixel; }
    double CentreX() const { return (left + right) / 2.0; }
    double CentreY() const { return (top + bottom) / 2.0; }
};

// The connected dark areas of the image (8-neighbourhood).
inline std::vector<Blob> Blobs(const Gray& image, double mmPerPixel) {
    std::vector<Blob> blobs;
    std::vector<std::uint8_t> seen(image.pixels.size(), 0);
    std::vector<std::pair<int, int>> stack;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * image.width + x;
            if (seen[at] || !image.Dark(x, y)) continue;
            Blob blob{x, y, x, y, mmPerPixel};
            seen[at] = 1;
            stack.assign(1, {x, y});
            while (!stack.empty()) {
                const auto [px, py] = stack.back();
                stack.pop_back();
                blob.left = std::min(blob.left, px);
                blob.right = std::max(blob.right, px);
                blob.top = std::min(blob.top, py);
                blob.bottom = std::max(blob.bottom, py);
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = px + dx, ny = py + dy;
                        if (nx < 0 || ny < 0 || nx >= image.width || ny >= image.height) continue;
                        const std::size_t n = static_cast<std::size_t>(ny) * image.width + nx;
                        if (seen[n] || !image.Dark(nx, ny)) continue;
                        seen[n] = 1;
                        stack.emplace_back(nx, ny);
                    }
                }
            }
            blobs.push_back(blob);
        }
    }
    return blobs;
}

// A part of a page in pixels at the resolution it is rasterised at.
struct PixelArea {
    int left = 0, top = 0, width = 0, height = 0;
};

// The first page of a PDF at `dpi`, in grey, or only `area` of it; empty
// when it cannot be read.
inline Gray Rasterise(const std::string& pdf, int dpi, const PixelArea* area = nullptr) {
    const std::string base = pdf + ".raster";
    std::string crop;
    if (area != nullptr) {
        crop = " -x " + std::to_string(area->left) + " -y " + std::to_string(area->top) + " -W " +
               std::to_string(area->width) + " -H " + std::to_string(area->height);
    }
    const std::string command = "pdftoppm -r " + std::to_string(dpi) + crop +
                                " -gray -singlefile '" + pdf + "' '" + base + "'";
    Gray image;
    if (std::system(command.c_str()) != 0) return image;
    std::ifstream in(base + ".pgm", std::ios::binary);
    std::string magic;
    int maxValue = 0;
    in >> magic >> image.width >> image.height >> maxValue;
    in.get();
    if (magic != "P5" || maxValue != 255 || image.width <= 0 || image.height <= 0) return {};
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
    in.read(reinterpret_cast<char*>(image.pixels.data()),
            static_cast<std::streamsize>(image.pixels.size()));
    return image;
}

// Whether the first page, rasterised at `dpi`, has a pixel of a colour that
// is not a grey; nullopt when it cannot be read.
inline std::optional<bool> HasColour(const std::string& pdf, int dpi) {
    const std::string base = pdf + ".colour";
    const std::string command =
        "pdftoppm -r " + std::to_string(dpi) + " -singlefile '" + pdf + "' '" + base + "'";
    if (std::system(command.c_str()) != 0) return std::nullopt;
    std::ifstream in(base + ".ppm", std::ios::binary);
    std::string magic;
    int width = 0, height = 0, maxValue = 0;
    in >> magic >> width >> height >> maxValue;
    in.get();
    if (magic != "P6" || maxValue != 255 || width <= 0 || height <= 0) return std::nullopt;
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
    in.read(reinterpret_cast<char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
        const int r = rgb[i], g = rgb[i + 1], b = rgb[i + 2];
        if (std::max({r, g, b}) - std::min({r, g, b}) > 8) return true;
    }
    return false;
}

// The first page's size in points, across and down, as pdfinfo reads it;
// 0 x 0 when it cannot be read.
inline std::pair<double, double> PageSizePoints(const std::string& pdf) {
    const std::string text = pdf + ".info";
    const std::string command = "pdfinfo '" + pdf + "' > '" + text + "'";
    if (std::system(command.c_str()) != 0) return {0, 0};
    std::ifstream in(text);
    const std::string info{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::smatch m;
    if (!std::regex_search(info, m, std::regex(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)"))) {
        return {0, 0};
    }
    return {std::stod(m[1].str()), std::stod(m[2].str())};
}

// The number of pages of a PDF as pdfinfo reads it; 0 when it cannot be
// read (an empty file among them).
inline int PageCount(const std::string& pdf) {
    const std::string text = pdf + ".count";
    const std::string command = "pdfinfo '" + pdf + "' > '" + text + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0) return 0;
    std::ifstream in(text);
    const std::string info{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::smatch m;
    if (!std::regex_search(info, m, std::regex(R"(Pages:\s+(\d+))"))) return 0;
    return std::stoi(m[1].str());
}

// A word of the first page with its box in millimetres from the paper's
// top-left.
struct Word {
    std::string text;
    double left = 0, top = 0, right = 0, bottom = 0;
};

inline std::vector<Word> Words(const std::string& pdf) {
    constexpr double kMmPerPoint = 25.4 / 72;
    const std::string html = pdf + ".html";
    const std::string command = "pdftotext -bbox '" + pdf + "' '" + html + "'";
    std::vector<Word> words;
    if (std::system(command.c_str()) != 0) return words;
    std::ifstream in(html);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::regex word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), word);
         it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        words.push_back({m[5].str(), std::stod(m[1].str()) * kMmPerPoint,
                         std::stod(m[2].str()) * kMmPerPoint, std::stod(m[3].str()) * kMmPerPoint,
                         std::stod(m[4].str()) * kMmPerPoint});
    }
    return words;
}

}  // namespace tavix::pdf_pages
