// One calibration fit of the demo location's calibration flock: its diets, final weight, age and
// feed-to-gain, fitted for males and females from the location's breeds.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/data/breeds.h"
#include "core/data/calib_inputs_file.h"
#include "core/data/diet_file.h"
#include "core/data/location_load.h"
#include "core/data/number_text.h"
#include "core/data/units.h"
#include "core/grid/grid.h"
#include "core/model/calibration.h"

namespace avistrel {
namespace {

struct DemoCalibration {
    std::unique_ptr<DataModel> model = std::make_unique<DataModel>();
    core::Grid grid{"GridCalibFeed", 124, 7, 1, 1};
    CalibrationBoxes boxes;
    std::string error;
};

// The demo location with its diets on the calibration tab, as Run Calibration hands them to the fit.
std::unique_ptr<DemoCalibration> demoCalibration() {
    auto c = std::make_unique<DemoCalibration>();
    DataModel& m = *c->model;
    m.setStartupDefaults();
    // Start-up: the breeds and texts of the program folder.
    m.ProgramFolder = AVISTREL_DATA_DIR "/";
    LoadBreeds(m);
    m.LocationFolder = AVISTREL_DATA_DIR "/";
    const LoadResult load = LoadLocation(m, "DemoFarm");
    if (!load.ok) {
        c->error = load.message;
        return c;
    }
    m.DietFileName = "DemoFarm.dts";
    const DietFileResult diets = LoadDietFile(m);
    if (!diets.read()) {
        c->error = diets.message;
        return c;
    }
    const CalibInputsText cal = readCalibInputs(AVISTREL_DATA_DIR "/DemoFarm.cal");
    c->boxes = CalibrationBoxes{cal.liveWeight, cal.feedGain, cal.age, cal.dietCount, cal.sexIndex};

    // Each diet of the diet file in its column: the feed eaten on it, its energy and nutrients.
    const int count = TextToInteger(cal.dietCount).value_or(0);
    for (int k = 1; k <= count; ++k) {
        c->grid.setTextMatrix(3, k, FormatSig5(ConvertWeight(m, 2, m.DietFileValues(k, 1))));
        for (int n = 1; n <= 14; ++n) c->grid.setTextMatrix(n + 3, k, FormatSig5(m.DietFileValues(k, n + 1)));
    }
    ReadFeedProgramGrid(m, 2, c->grid, FeedProgramBoxes{{}, cal.dietCount});
    for (int d = 1; d <= count; ++d)
        for (int r = 1; r <= 15; ++r) m.EnzTestBase(d, r) = m.DietTable(d, r);
    return c;
}

void BM_Calibrate(benchmark::State& state) {
    auto c = demoCalibration();
    if (!c->error.empty()) {
        state.SkipWithError(c->error.c_str());
        return;
    }
    auto work = std::make_unique<DataModel>();
    CalibrationResult r;
    for (auto _ : state) {
        state.PauseTiming();
        *work = *c->model;
        work->CalibMode = 1;
        work->FlockSex = kMixed;
        state.ResumeTiming();
        r = CalibrateFlock(*work, 1, c->boxes, c->grid);
        benchmark::DoNotOptimize(r.finalAge);
    }
    state.counters["growouts"] = static_cast<double>(r.growouts);
    state.counters["accepted"] = r.accepted() ? 1 : 0;
    state.counters["age_diff"] = r.ageDifference;
    state.counters["fg_diff"] = r.feedGainDifference;
}
BENCHMARK(BM_Calibrate)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace avistrel
