// The heavy face with a photograph of 0.3 to 20 megapixels (a JPEG of 3:2
// sides) as its picture, 30 by 22 mm on the plate:
//  - the first drawing of the face on the Qt surface at 800 x 600, with the
//    picture not yet decoded (a fresh picture cache each time);
//  - the memory that first drawing takes: the resident set's growth from
//    before to after it (the picture kept for the next drawing) and to its
//    peak, in megabytes (counters rss_after_MB, rss_peak_MB);
//  - the true-size printout to a PDF file, with the resolution the picture
//    is embedded at (counter ppi, pixels per inch of the printed picture)
//    and the file's size.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "bench_support.h"
#include "model/design.h"
#include "platform/picture_cache.h"
#include "platform/qt_printer_page.h"
#include "platform/qt_surface.h"
#include "preview/core/print_design.h"
#include "render/geometry.h"
#include "render/renderer.h"
#include "support/heavy_face.h"

namespace tavix {
namespace {

// The sizes, in pixels across and down: 0.3, 1, 2, 5, 10 and 20 megapixels.
struct PictureSize {
    int width, height;
};
constexpr PictureSize kSizes[] = {{672, 448},   {1224, 816},  {1728, 1152},
                                  {2736, 1824}, {3888, 2592}, {5472, 3648}};

// The photographs, written once: smooth colours with some detail, as a
// photograph has, saved at JPEG quality 90.
class Photographs {
  public:
    const std::string& Path(int index) {
        std::string& path = paths_[index];
        if (!path.empty()) return path;
        const PictureSize size = kSizes[index];
        QImage image(size.width, size.height, QImage::Format_RGB32);
        for (int y = 0; y < size.height; ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < size.width; ++x) {
                const int detail = ((x * 7) ^ (y * 13)) & 31;
                row[x] = qRgb((x * 255 / size.width + detail) & 255,
                              (y * 255 / size.height + detail) & 255, (x + y) & 255);
            }
        }
        path = folder_.filePath(QStringLiteral("photo%1.jpg").arg(index)).toStdString();
        image.save(QString::fromStdString(path), "JPG", 90);
        return path;
    }
    QTemporaryDir& Folder() { return folder_; }

  private:
    QTemporaryDir folder_;
    std::map<int, std::string> paths_;
};

Photographs& ThePhotographs() {
    static Photographs photographs;
    return photographs;
}

std::unique_ptr<ProgramState> HeavyFaceWith(const std::string& picture) {
    auto state = std::make_unique<ProgramState>();
    PrepareHeavyPreview(*state, picture);
    state->calibration = {1, 1};
    state->app.DesignPath = "/home/ann/heavy.TVX";
    return state;
}

// The first drawing of the face on a fresh surface with a fresh cache;
// false when the picture did not load.
bool FirstDrawing(ProgramState& state) {
    QtSurface surface(QSize(800, 600), std::make_shared<PictureCache>());
    TextWorkingCopy texts;
    ScreenRenderState screen;
    PictureFailures failures;
    TakeStyleCopies(state.design, screen);
    RenderContext context{state.design, state.view, state.app, texts, screen, failures};
    const RenderResult result = DrawDesign(surface, PreviewScreenProfile(), context);
    benchmark::DoNotOptimize(surface.Image().constBits());
    return result.messages.empty();
}

void BM_PictureFirstDrawing(benchmark::State& state) {
    BenchApplication();
    const int index = static_cast<int>(state.range(0));
    auto face = HeavyFaceWith(ThePhotographs().Path(index));
    FirstDrawing(*face);  // fonts and texts known, as after any drawing before
    for (auto _ : state) {
        if (!FirstDrawing(*face)) {
            state.SkipWithError("the picture did not load");
            break;
        }
    }
    state.counters["MP"] = kSizes[index].width * kSizes[index].height / 1e6;
}
BENCHMARK(BM_PictureFirstDrawing)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// A line "Name:   1234 kB" of /proc/self/status, in megabytes.
double StatusMegabytes(const char* name) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = std::string(name) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(key, 0) == 0) return std::stod(line.substr(key.size())) / 1024.0;
    }
    return 0;
}

void BM_PictureFirstDrawingMemory(benchmark::State& state) {
    // Large blocks are mapped and given back to the system when freed, so
    // that the resident set shows what is alive, not what the heap kept.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    BenchApplication();
    const int index = static_cast<int>(state.range(0));
    auto face = HeavyFaceWith(ThePhotographs().Path(index));
    FirstDrawing(*face);
    double after = 0, peak = 0;
    for (auto _ : state) {
        // The peak is counted again from here ("5" resets it).
        std::ofstream("/proc/self/clear_refs") << "5";
        const double before = StatusMegabytes("VmRSS");
        QtSurface surface(QSize(800, 600), std::make_shared<PictureCache>());
        TextWorkingCopy texts;
        ScreenRenderState screen;
        PictureFailures failures;
        TakeStyleCopies(face->design, screen);
        RenderContext context{face->design, face->view, face->app, texts, screen, failures};
        DrawDesign(surface, PreviewScreenProfile(), context);
        benchmark::DoNotOptimize(surface.Image().constBits());
        after = StatusMegabytes("VmRSS") - before;
        peak = StatusMegabytes("VmHWM") - before;
    }
    state.counters["rss_after_MB"] = after;
    state.counters["rss_peak_MB"] = peak;
    state.counters["MP"] = kSizes[index].width * kSizes[index].height / 1e6;
}
BENCHMARK(BM_PictureFirstDrawingMemory)
    ->DenseRange(0, 5)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The widest image the PDF file holds, in pixels.
int WidestEmbeddedImage(const QString& pdf) {
    QFile file(pdf);
    if (!file.open(QIODevice::ReadOnly)) return 0;
    const QByteArray bytes = file.readAll();
    static const QRegularExpression image(
        QStringLiteral(R"(/Subtype\s*/Image[^>]*?/Width\s+(\d+))"));
    int widest = 0;
    auto matches = image.globalMatch(QString::fromLatin1(bytes));
    while (matches.hasNext()) widest = std::max(widest, matches.next().captured(1).toInt());
    return widest;
}

void BM_PicturePrintToPdf(benchmark::State& state) {
    BenchApplication();
    const int index = static_cast<int>(state.range(0));
    auto face = HeavyFaceWith(ThePhotographs().Path(index));
    const QString pdf = ThePhotographs().Folder().filePath("face.pdf");
    for (auto _ : state) {
        QtPrinterPage page(pdf);
        const PrintDesignResult result = PrintDesign(page, *face, "01/02/2024 10:20");
        if (!result.ok) {
            state.SkipWithError("the printout failed");
            break;
        }
    }
    // The picture is printed 30 mm wide.
    state.counters["ppi"] = WidestEmbeddedImage(pdf) / (30.0 / 25.4);
    state.counters["pdf_kB"] = static_cast<double>(QFile(pdf).size()) / 1000.0;
    state.counters["MP"] = kSizes[index].width * kSizes[index].height / 1e6;
}
BENCHMARK(BM_PicturePrintToPdf)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavix
