// The true-size printout of a heavy face into a PDF file, through the Qt
// printer page, with horizontal and with rotated labels; the file's size in
// kilobytes beside the time. The same face on paper: drawn, checked whole
// and handed to the queue of a printing system of the benchmark's own
// (tests/support/private_printer.h), which holds every job.
//
// The face (as in the renderer's benchmark): ten scales of 361 rows with
// labels every tenth row, ten highlight bands over the whole deflection, the
// mirror band, a 1024 x 768 JPEG picture.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QPrinter>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <string>

#include "bench_support.h"
#include "model/design.h"
#include "platform/qt_printer_page.h"
#include "preview/core/print_design.h"
#include "render/geometry.h"
#include "support/heavy_face.h"
#include "support/private_printer.h"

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

void BM_PrintHeavyFaceOnPaper(benchmark::State& state) {
    HeavyFace face("H");
    testing_files::PrivatePrinter queue;
    if (!queue.Started()) {
        state.SkipWithError(queue.Why().c_str());
        return;
    }
    QPrinter office(QPrinter::HighResolution);
    office.setOutputFormat(QPrinter::NativeFormat);
    office.setPrinterName(QString::fromUtf8(testing_files::PrivatePrinter::kQueue));
    for (auto _ : state) {
        QtPrinterPage page(office, "Tavix face - heavy.TVX");
        const PrintDesignResult result = PrintDesign(page, *face.state, "01/02/2024 10:20");
        if (!result.ok) {
            state.SkipWithError(result.messages.empty() ? "failed" : result.messages[0].c_str());
            break;
        }
    }
    const auto jobs = queue.Jobs();
    state.counters["jobs"] = static_cast<double>(jobs.size());
    if (!jobs.empty()) state.counters["job_kB"] = jobs.back().document.size() / 1000.0;
}
BENCHMARK(BM_PrintHeavyFaceOnPaper)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavix
