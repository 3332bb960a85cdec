// One growout: a mixed flock grown for 56 days on three diets with the body-part model, as every
// trial point of an optimisation or a calibration fit runs it.
#include <benchmark/benchmark.h>

#include <memory>

#include "../tests/core/growth_fixture.h"
#include "alloc_counter.h"
#include "core/model/growth_run.h"

namespace avistrel {
namespace {

std::unique_ptr<DataModel> mixedFlockTo56Days() {
    auto m = std::make_unique<DataModel>();
    testing::setTypicalFlock(*m, kMixed);
    m->TargetValue = 56;
    RunGrowthModel(*m);  // the run's tables exist from here on
    return m;
}

void BM_Growout(benchmark::State& state) {
    auto m = mixedFlockTo56Days();
    const std::size_t before = bench::allocationCount();
    for (auto _ : state) {
        RunGrowthModel(*m);
        benchmark::DoNotOptimize(m->FinalWeight);
    }
    state.counters["allocs_per_run"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(state.iterations());
    state.counters["final_weight_kg"] = m->FinalWeight;
}
BENCHMARK(BM_Growout)->Unit(benchmark::kMicrosecond);

// The same growout after the part curves changed, so that the run rebuilds the reference part
// tables (a carcass yield calibration, a new breed): the first run of a series.
void BM_GrowoutNewPartCurves(benchmark::State& state) {
    auto m = mixedFlockTo56Days();
    int flip = 0;
    for (auto _ : state) {
        m->CarcAdjFactor(1) = (flip ^= 1) ? 1.01 : 0;
        RunGrowthModel(*m);
        benchmark::DoNotOptimize(m->FinalWeight);
    }
}
BENCHMARK(BM_GrowoutNewPartCurves)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace avistrel
