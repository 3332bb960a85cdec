// Loading the demo location: every file of the location read into the data model.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/data/data_model.h"
#include "core/data/location_load.h"

namespace {

void BM_LoadLocation(benchmark::State& state) {
    auto m = std::make_unique<avistrel::DataModel>();
    m->setStartupDefaults();
    m->LocationFolder = AVISTREL_DATA_DIR "/";
    for (auto _ : state) {
        const avistrel::LoadResult r = avistrel::LoadLocation(*m, "DemoFarm");
        if (!r.ok) {
            state.SkipWithError(r.message.c_str());
            break;
        }
        benchmark::DoNotOptimize(m->IngCount);
    }
}
BENCHMARK(BM_LoadLocation)->Unit(benchmark::kMicrosecond);

}  // namespace
