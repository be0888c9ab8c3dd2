// The deflection files of the heavy face (ten scales of 361 rows) written
// into a folder on the disk, every file replaced safely, as the write screen
// writes them: the wall time (most of it the disk's) beside the processor
// time.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <memory>
#include <string>

#include "model/design.h"
#include "output/core/deflection_files.h"
#include "render/geometry.h"
#include "support/heavy_face.h"

namespace tavix {
namespace {

std::unique_ptr<ProgramState> HeavyDesign() {
    auto program = std::make_unique<ProgramState>();
    MakeHeavyDesign(*program, "");
    Design& d = program->design;
    ComputeTicPositions(d);
    ComputeTicLabels(d);
    return program;
}

void BM_WriteDeflectionFiles_HeavyFace(benchmark::State& state) {
    QTemporaryDir folder;
    const auto program = HeavyDesign();
    const Design& d = program->design;
    const std::string chosen = folder.filePath("dial.TXT").toStdString();
    for (auto _ : state) {
        const DeflectionFilesResult result = WriteDeflectionFiles(d, chosen, '.');
        if (!result.ok || result.written.size() != 10) {
            state.SkipWithError("the files were not written");
            break;
        }
    }
}
BENCHMARK(BM_WriteDeflectionFiles_HeavyFace)->UseRealTime()->Unit(benchmark::kMillisecond);

// The texts of those files alone: the processor's share.
void BM_DeflectionFileTexts_HeavyFace(benchmark::State& state) {
    const auto program = HeavyDesign();
    const Design& d = program->design;
    for (auto _ : state) {
        for (int s = 1; s <= 10; ++s) benchmark::DoNotOptimize(DeflectionFileText(d, s, '.'));
    }
}
BENCHMARK(BM_DeflectionFileTexts_HeavyFace)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavix
