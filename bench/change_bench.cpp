// What the program does at the end of every click and key: the command's change compares each part
// of the model with what it was, on the demo location, when nothing changed and when a price did.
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
        avistrel::core::Change change(workspace, nullptr);
        avistrel::DataModel& m = workspace.model();
        m.setStartupDefaults();
        m.LocationFolder = AVISTREL_DATA_DIR "/";
        ok = avistrel::LoadLocation(m, "DemoFarm").ok;
        change.choseLocation();
        change.commit();
    }
};

void BM_CommandChangingNothing(benchmark::State& state) {
    DemoWorkspace demo;
    if (!demo.ok) state.SkipWithError("the demo location was not read");
    for (auto _ : state) {
        avistrel::core::Change change(demo.workspace, nullptr);
        benchmark::DoNotOptimize(change.commit());
    }
}
BENCHMARK(BM_CommandChangingNothing)->Unit(benchmark::kMicrosecond);

void BM_CommandChangingAPrice(benchmark::State& state) {
    DemoWorkspace demo;
    if (!demo.ok) state.SkipWithError("the demo location was not read");
    double& price = demo.workspace.model().IngPrice(1);
    for (auto _ : state) {
        avistrel::core::Change change(demo.workspace, nullptr);
        price += 0.001;
        benchmark::DoNotOptimize(change.commit());
    }
}
BENCHMARK(BM_CommandChangingAPrice)->Unit(benchmark::kMicrosecond);

}  // namespace
