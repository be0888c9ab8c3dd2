// The true-size printout of a heavy face into a PDF file, through the Qt
// printer page, with horizontal and with rotated labels; the file's size in
// kilobytes beside the time.
//
// The face (as in the renderer's benchmark): ten scales of 361 rows with
// labels every tenth row, ten highlight bands over the whole deflection, the
// mirror band, a 1024 x 768 JPEG picture.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <memory>
#include <string>

#include "bench_support.h"
#include "model/design.h"
#include "platform/qt_printer_page.h"
#include "preview/core/print_design.h"
#include "render/geometry.h"
#include "support/heavy_face.h"

namespace tavix {
namespace {

struct HeavyFace {
    QTemporaryDir folder;
    std::unique_ptr<ProgramState> state = std::make_unique<ProgramState>();

    explicit HeavyFace(const char* rotation) {
        BenchApplication();
        MakeHeavyDesign(*state, WriteHeavyFacePicture(folder));
        Design& d = state->design;
        d.style.LabelRotation = rotation;
        // The tables as the preview screen leaves them.
        ComputeTicPositions(d);
        ComputeTicLabels(d);
        state->calibration = {1, 1};
        state->app.DesignPath = "/home/ann/heavy.TVX";
    }
};

void PrintHeavyFace(benchmark::State& state, const char* rotation) {
    HeavyFace face(rotation);
    const QString pdf = face.folder.filePath("heavy.pdf");
    for (auto _ : state) {
        QtPrinterPage page(pdf);
        const PrintDesignResult result = PrintDesign(page, *face.state, "01/02/2024 10:20");
        if (!result.ok) {
            state.SkipWithError(result.messages.empty() ? "failed" : result.messages[0].c_str());
            break;
        }
    }
    state.counters["pdf_kB"] = static_cast<double>(QFileInfo(pdf).size()) / 1000.0;
}

void BM_PrintHeavyFaceToPdf_HorizontalLabels(benchmark::State& state) {
    PrintHeavyFace(state, "H");
}
BENCHMARK(BM_PrintHeavyFaceToPdf_HorizontalLabels)->Unit(benchmark::kMillisecond);

void BM_PrintHeavyFaceToPdf_RotatedLabels(benchmark::State& state) {
    PrintHeavyFace(state, "B");
}
BENCHMARK(BM_PrintHeavyFaceToPdf_RotatedLabels)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavix
