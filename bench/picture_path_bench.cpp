// Finding and loading the picture a design names, when the name is a
// crafted path in the Windows form: a large folder of 20,000 entries, and the
// path "USR\LIB\X86_64-LINUX-GNU\" followed by "QT6\..\" 250 times and the
// file name. Resolving it alone, and loading it through the picture cache as
// every redraw does; a plain path of the same file for comparison.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench_support.h"
#include "platform/picture_cache.h"

namespace tavix {
namespace {

namespace fs = std::filesystem;

constexpr int kLargeFolderEntries = 20000;

// The folders, made once; the benchmarks run from inside them, so the paths
// are relative and no system folder is scanned.
struct LargeFolder {
    QTemporaryDir folder;
    std::string crafted;
    std::string plain;

    LargeFolder() {
        BenchApplication();
        const fs::path root = folder.path().toStdString();
        const fs::path lib = root / "usr" / "lib" / "x86_64-linux-gnu";
        fs::create_directories(lib / "qt6");
        for (int i = 0; i < kLargeFolderEntries; ++i) {
            std::ofstream(lib / ("libentry" + std::to_string(i) + ".so"));
        }
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(Qt::red);
        image.save(QString::fromStdString((lib / "face.bmp").string()), "BMP");
        fs::current_path(root);
        crafted = "USR\\LIB\\X86_64-LINUX-GNU\\";
        for (int i = 0; i < 250; ++i) crafted += "QT6\\..\\";
        crafted += "FACE.BMP";
        plain = "usr/lib/x86_64-linux-gnu/face.bmp";
    }
};

LargeFolder& Folder() {
    static LargeFolder folder;
    return folder;
}

void BM_ResolveCraftedPath(benchmark::State& state) {
    const std::string& path = Folder().crafted;
    for (auto _ : state) {
        auto found = ResolvePicturePath(path);
        if (!found) state.SkipWithError("the crafted path was not found");
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_ResolveCraftedPath)->Unit(benchmark::kMillisecond);

void BM_CacheLoadCraftedPath(benchmark::State& state) {
    const std::string& path = Folder().crafted;
    PictureCache cache;
    for (auto _ : state) {
        auto image = cache.Load(path);
        if (!image) state.SkipWithError("the crafted path was not loaded");
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(BM_CacheLoadCraftedPath)->Unit(benchmark::kMicrosecond);

void BM_CacheLoadPlainPath(benchmark::State& state) {
    const std::string& path = Folder().plain;
    PictureCache cache;
    for (auto _ : state) {
        auto image = cache.Load(path);
        if (!image) state.SkipWithError("the plain path was not loaded");
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(BM_CacheLoadPlainPath)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavix
