// Thinning a grown flock, as the optimiser does after every trial growout.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/model/thinning.h"

namespace {

// Times CalcThinning alone on a made-up 42-day mixed flock with seven planned sales, built once
// before the timed loop so setup stays unmeasured.
void BM_CalcThinningSevenSales(benchmark::State& state) {
    using namespace avistrel;
    auto m = std::make_unique<DataModel>();
    m->FlockSex = kMixed;
    for (int d = 0; d <= kMaxDay; ++d)
        for (int s = 0; s <= 2; ++s) {
            m->BodyWeight(s, d) = 40 + 45.0 * d;
            m->FeedIntake(s, d) = 0.01 * d;
            // Daily intakes of 0.01 * d, summed and priced at 0.3 a unit: 2.709 on day 42.
            m->CumFeedCost(s, d) = 0.0015 * d * (d + 1);
        }
    m->MarketDay = 42;
    m->FinalAge = 42;
    // Agrees with the weight line above at day 42: 40 + 45 * 42 = 1930, over 1000.
    m->FinalWeight = 1.93;
    m->DietCount = 3;
    m->DietEndAge(kMixed, 1) = 14;
    m->DietEndAge(kMixed, 2) = 28;
    m->ThinType = 2;
    m->NumThin = 7;
    for (int k = 1; k <= 7; ++k) {
        m->ThinPlan(k, 0) = 5;
        m->ThinPlan(k, 1) = 50;
        m->ThinPlan(k, 2) = 50;
        // Rises from 0.5 to 1.7, so each sale weight stays below FinalWeight.
        m->ThinLiveWt(k, kMixed) = 0.2 * k + 0.3;
    }
    for (auto _ : state) benchmark::DoNotOptimize(CalcThinning(*m));
}
BENCHMARK(BM_CalcThinningSevenSales);

}  // namespace
