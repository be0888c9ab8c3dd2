// The special-scale generators: each runs once per button press or choice
// on its set-up screen (the dB screen also at opening), writing one scale's
// table into the design. They must stay far below anything a user could
// notice, beside one drawing of the set-up preview.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "model/design.h"
#include "special/core/arbitrary.h"
#include "special/core/decibel.h"
#include "special/core/log_scale.h"
#include "special/core/ohmmeter.h"
#include "special/core/smeter.h"
#include "special/core/vswr.h"

namespace tavix {
namespace {

constexpr int kScale = 1;

std::unique_ptr<Design> NewDesign() {
    auto design = std::make_unique<Design>();
    SetDesignDefaults(*design);
    return design;
}

// The longest dB table (24 decibel rows and the bottom ticmark) with an odd
// exponent, so that every row takes both powers.
void BM_GenerateDecibelTable(benchmark::State& state) {
    auto design = NewDesign();
    DecibelFields fields;
    fields.count.text = "24";
    fields.exponent.text = "1.3";
    fields.multiplier.text = "0.95";
    for (auto _ : state) {
        const DecibelView view = GenerateDecibelTable(*design, kScale, fields);
        benchmark::DoNotOptimize(view.rows[23].deflection.data());
    }
    state.SetItemsProcessed(state.iterations() * 25);
}
BENCHMARK(BM_GenerateDecibelTable);

// The 0.2 step, the longest VSWR table (47 rows).
void BM_GenerateVswrTable(benchmark::State& state) {
    auto design = NewDesign();
    VswrFields fields;
    fields.exponent.text = "1.5";
    for (auto _ : state) {
        GenerateVswrTable(*design, kScale, VswrStep::k02, fields);
        benchmark::DoNotOptimize(design->TabulatedTics[kScale][45].TabulatedDeflection);
    }
    state.SetItemsProcessed(state.iterations() * 47);
}
BENCHMARK(BM_GenerateVswrTable);

// "S 0-9, +60": 115 rows, and all 361 rows cleared first.
void BM_GenerateSmeterTable(benchmark::State& state) {
    auto design = NewDesign();
    SmeterFields fields;
    fields.exponent.text = "1.5";
    for (auto _ : state) {
        GenerateSmeterTable(*design, kScale, SmeterType::kPlus60, fields);
        benchmark::DoNotOptimize(design->TabulatedTics[kScale][114].TabulatedDeflection);
    }
    state.SetItemsProcessed(state.iterations() * 115);
}
BENCHMARK(BM_GenerateSmeterTable);

// 0.8 to 1000: the largest table the log screen takes (33 rows).
void BM_GenerateLogTable(benchmark::State& state) {
    auto design = NewDesign();
    LogFields fields;
    fields.start.text = "0.8";
    fields.end.text = "1000";
    for (auto _ : state) {
        const LogGeneration result = GenerateLogTable(*design, kScale, fields);
        benchmark::DoNotOptimize(result.lastRow);
    }
    state.SetItemsProcessed(state.iterations() * 33);
}
BENCHMARK(BM_GenerateLogTable);

// Thirty-one typed rows, stored at every keystroke in the count box.
void BM_StoreArbitraryTable(benchmark::State& state) {
    auto design = NewDesign();
    ArbitraryFields fields;
    fields.count.text = "30";
    for (int t = 0; t <= kArbitraryLastRow; ++t) {
        fields.rows[t].label = std::to_string(t);
        fields.rows[t].deflection.text = std::to_string(t / 30.0).substr(0, 7);
    }
    for (auto _ : state) {
        const ArbitraryView view = StoreArbitraryTable(*design, kScale, fields);
        benchmark::DoNotOptimize(view.lastRow);
    }
    state.SetItemsProcessed(state.iterations() * 31);
}
BENCHMARK(BM_StoreArbitraryTable);

// A full ohmmeter list of 30 rows: the law for each entry, then the store.
void BM_OhmmeterListAndStore(benchmark::State& state) {
    auto design = NewDesign();
    for (auto _ : state) {
        OhmmeterScreen screen;
        ChooseOhmScaleType(screen, OhmScaleType::kZeroOhmsAtFullScale);
        screen.midscale.text = "4.7k";
        OhmMidscaleChanged(screen);
        for (int r = 0; r <= kOhmLastListRow; ++r) {
            screen.resistance.text = std::to_string(r * 500);
            OhmResistanceChanged(screen);
            ComputeOhmDeflection(screen);
            AddOhmRow(screen);
        }
        StoreOhmList(*design, kScale, screen);
        benchmark::DoNotOptimize(design->TabulatedTics[kScale][29].TabulatedDeflection);
    }
    state.SetItemsProcessed(state.iterations() * 30);
}
BENCHMARK(BM_OhmmeterListAndStore);

}  // namespace
}  // namespace tavix
