// The ticmark tables and mark geometry of a full design: ten scales of 361
// rows each. The screens recompute them before every drawing, so they must
// stay small beside one drawing of the face.
#include <benchmark/benchmark.h>

#include <memory>

#include "render/correction.h"
#include "render/geometry.h"

namespace tavix {
namespace {

std::unique_ptr<Design> TenFullScales() {
    auto d = std::make_unique<Design>();
    SetDesignDefaults(*d);
    d->NumberOfScales = 10;
    // Exponents as real designs use them: mostly straight, some squared, a few
    // odd laws that need pow.
    const float exponents[] = {1, 2, 1, 1.5f, 1, 2, 0.5f, 1, 1, 2.3f};
    for (int s = 1; s <= 10; ++s) {
        ScaleSpec& scale = d->scales[s];
        scale.NumberOfTicmarks = kLastRow;
        scale.MajorTicmarksEvery = 5;
        scale.LabelsEvery = 10;
        scale.LinearityExponent = exponents[s - 1];
        scale.ScaleLeftEnd = 0;
        scale.ScaleLength = 3.6f * static_cast<float>(s);
    }
    return d;
}

void BM_TicTables(benchmark::State& state) {
    auto d = TenFullScales();
    for (auto _ : state) {
        ComputeTicPositions(*d);
        ComputeTicLabels(*d);
        benchmark::DoNotOptimize(d->ComputedTics[10][360].TicDeflection);
    }
    state.SetItemsProcessed(state.iterations() * 10 * (kLastRow + 1));
}
BENCHMARK(BM_TicTables)->Unit(benchmark::kMicrosecond);

// Tables plus every row's corrected fraction, arc point, ticmark end and
// label anchor, as a drawing or the printout walks them.
void BM_TablesAndMarks(benchmark::State& state) {
    auto d = TenFullScales();
    const float z = DrawingScaleFor(d->plate.PlateWidth, d->plate.PlateHeight);
    const FaceFrame frame = ScreenFrame(d->plate, 3400, 4400, z, d->AspectRatio);
    for (auto _ : state) {
        ComputeTicPositions(*d);
        ComputeTicLabels(*d);
        double sum = 0;
        for (int s = 1; s <= 10; ++s) {
            const ScaleSpec& scale = d->scales[s];
            for (int t = 0; t <= kLastRow; ++t) {
                const float f =
                    MarkFraction(scale, d->ComputedTics[s][t].TicDeflection, d->correction);
                const auto mark = ArcMarkAt(frame, scale.BottomToScaleCeiling, f);
                if (!mark) continue;
                const FacePoint end = TicEnd(frame, *mark, 2, s);
                const FacePoint anchor = LabelAnchor(frame, *mark, 5, s);
                sum += end.x + anchor.y;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 10 * (kLastRow + 1));
}
BENCHMARK(BM_TablesAndMarks)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavix
