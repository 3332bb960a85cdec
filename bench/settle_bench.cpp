// What the program does after every click and key: the workspace compares each part of the model
// with what it was, on the demo location, when nothing changed and when a price did.
#include <benchmark/benchmark.h>

#include "core/data/location_load.h"
#include "core/workspace/workspace.h"
#include "support/memory_clipboard.h"
#include "support/scripted_prompter.h"

namespace {

struct DemoWorkspace {
    avistrel::core::ScriptedPrompter prompter;
    avistrel::core::MemoryClipboard clipboard;
    avistrel::core::Workspace workspace{prompter, clipboard};
    bool ok = false;
    DemoWorkspace() {
        avistrel::DataModel& m = workspace.model();
        m.setStartupDefaults();
        m.LocationFolder = AVISTREL_DATA_DIR "/";
        ok = avistrel::LoadLocation(m, "DemoFarm").ok;
        workspace.changes().locationChosen();
        workspace.settle();
    }
};

void BM_SettleUnchanged(benchmark::State& state) {
    DemoWorkspace demo;
    if (!demo.ok) state.SkipWithError("the demo location was not read");
    for (auto _ : state) benchmark::DoNotOptimize(demo.workspace.settle());
}
BENCHMARK(BM_SettleUnchanged)->Unit(benchmark::kMicrosecond);

void BM_SettleAfterAPrice(benchmark::State& state) {
    DemoWorkspace demo;
    if (!demo.ok) state.SkipWithError("the demo location was not read");
    double& price = demo.workspace.model().IngPrice(1);
    for (auto _ : state) {
        price += 0.001;
        benchmark::DoNotOptimize(demo.workspace.settle());
    }
}
BENCHMARK(BM_SettleAfterAPrice)->Unit(benchmark::kMicrosecond);

}  // namespace
