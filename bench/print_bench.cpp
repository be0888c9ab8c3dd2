// The true-size printout of a heavy face into a PDF file, through the Qt
// printer page, with horizontal and with rotated labels.
//
// The face (as in the renderer's benchmark): ten scales of 361 rows with
// labels every tenth row, ten highlight bands over the whole deflection, the
// mirror band, a 1024 x 768 JPEG picture.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include <memory>
#include <string>

#include "model/design.h"
#include "platform/qt_printer_page.h"
#include "preview/print_design.h"
#include "render/geometry.h"

namespace tavix {
namespace {

QApplication& App() {
    static int argc = 1;
    static char name[] = "print_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

struct HeavyFace {
    QTemporaryDir folder;
    std::unique_ptr<ProgramState> state = std::make_unique<ProgramState>();

    explicit HeavyFace(const char* rotation) {
        App();
        Design& d = state->design;
        SetStartupValues(d, state->view);
        SetDesignDefaults(d);
        d.plate.PlateWidth = 120;
        d.plate.PlateHeight = 80;
        d.plate.BottomToBearing = 5;
        d.plate.ActualVirtualOffset = 20;
        d.plate.PointerDeflection = 90;
        d.style.FontStyle = "Arial";
        d.style.LabelRotation = rotation;
        d.NumberOfScales = 10;
        for (int s = 1; s <= 10; ++s) {
            ScaleSpec& scale = d.scales[s];
            scale.ScaleColor = Rgb(20 * s, 0, 200 - 15 * s);
            scale.ScaleTitle = "Scale " + std::to_string(s);
            scale.BottomToScaleCeiling = 25.0f + 5 * s;
            scale.BottomToScaleTitle = 22.0f + 5 * s;
            scale.ScaleLength = 360;
            scale.NumberOfTicmarks = 360;
            scale.MajorTicmarksEvery = 5;
            scale.LabelsEvery = 10;
        }
        for (int i = 1; i <= 10; ++i) {
            d.highlights[i] = {0, 100, 23.0f + 5 * i, 1.5f, Rgb(255, 255 - 20 * i, 100)};
        }
        d.mirror = {kYes, 0, 100, 40, 2, 0};
        const QString picture = folder.filePath("face.jpg");
        QImage image(1024, 768, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb(x % 256, y % 256, 128));
        }
        image.save(picture, "JPG");
        d.graphic = {kYes, picture.toStdString(), 10, 70, 30, 22};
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
