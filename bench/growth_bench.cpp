// One growout: a mixed flock grown for 56 days on three diets with the body-part model, as every
// trial point of an optimisation or a calibration fit runs it.
#include <benchmark/benchmark.h>

#include <memory>

#include "alloc_counter.h"
#include "core/model/growth_run.h"
#include "support/growth_fixture.h"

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

// Males on the typical starter, grower and finisher programme to 42 days, on the program's own
// growth curve and on two breeds' curves; the counters give the 42-day weight and feed-to-gain.
struct NamedCurve {
    const char* name;
    testing::Curve curve;
};
const NamedCurve kCurves[] = {
    {"default", testing::kDefaultCurve},
    {"Ross 308", {{41.863, 0.949, 5.226, 0.054}, {42.941, 0.955, 4.833, 0.054}}},
    {"Cobb 500", {{39.0665, 0.8859, 5.3056, 0.0614}, {36.5713, 0.8556, 5.2293, 0.0675}}},
};

void BM_MalesAt42Days(benchmark::State& state) {
    const NamedCurve& c = kCurves[state.range(0)];
    auto m = std::make_unique<DataModel>();
    testing::setTypicalFlock(*m, kMales, c.curve);
    for (auto _ : state) {
        RunGrowthModel(*m);
        benchmark::DoNotOptimize(m->FinalWeight);
    }
    state.SetLabel(c.name);
    state.counters["weight_kg"] = m->FinalWeight;
    state.counters["feed_gain"] = m->FeedGain;
    state.counters["feed_kg"] = m->FeedIntake(kMales, 99);
}
BENCHMARK(BM_MalesAt42Days)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace avistrel
