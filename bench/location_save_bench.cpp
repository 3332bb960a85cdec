// Opening the demo location as the location list does, and saving it whole with Save All Current,
// in a folder of its own on the disk.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/data/data_model.h"
#include "core/data/language.h"
#include "core/data/location_files.h"
#include "core/main_window/location_choice.h"
#include "core/main_window/location_save.h"
#include "core/workspace/main_grids.h"
#include "support/demo_start.h"

namespace {

namespace fs = std::filesystem;
using namespace avistrel;

// Answers Yes to every question and takes every proposed name.
class YesPrompter : public core::Prompter {
  public:
    void message(const std::string&, const std::string& = {}) override {}
    bool askYesNo(const std::string&, const std::string& = {}) override { return true; }
    bool askOkCancel(const std::string&, const std::string& = {}) override { return true; }
    std::optional<std::string> inputText(const std::string&, const std::string& = {},
                                         const std::string& defaultText = {}) override {
        return defaultText;
    }
    std::optional<fs::path> chooseOpenFile(const core::FileChoice&) override { return std::nullopt; }
    std::optional<fs::path> chooseSaveFile(const core::FileChoice&) override { return std::nullopt; }
};

// The demo location copied into a folder of its own beside the build, open.
struct OpenDemo {
    fs::path folder = fs::current_path() / ("avistrel_bench_location_" + std::to_string(::getpid()));
    std::unique_ptr<DataModel> model = std::make_unique<DataModel>();
    std::unique_ptr<core::MainGrids> grids = std::make_unique<core::MainGrids>();
    YesPrompter prompter;
    bool ok = false;

    OpenDemo() {
        fs::remove_all(folder);
        fs::create_directories(folder);
        for (const auto& e : fs::directory_iterator(AVISTREL_DATA_DIR))
            if (e.path().filename().string().starts_with("DemoFarm"))
                fs::copy_file(e.path(), folder / e.path().filename());
        ok = testing::startOnShippedData(*model, folder.string() + "/") &&
             core::chooseLocation(*model, *grids, prompter, "DemoFarm", false, "25000").loaded;
    }
    ~OpenDemo() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
};

void BM_ChooseLocation(benchmark::State& state) {
    OpenDemo demo;
    if (!demo.ok) {
        state.SkipWithError("the demo location could not be opened");
        return;
    }
    for (auto _ : state) {
        const core::LocationShown shown =
            core::chooseLocation(*demo.model, *demo.grids, demo.prompter, "DemoFarm", true, "25000");
        if (!shown.loaded) {
            state.SkipWithError("the demo location could not be opened again");
            break;
        }
        benchmark::DoNotOptimize(demo.model->IngCount);
    }
}
BENCHMARK(BM_ChooseLocation)->Unit(benchmark::kMillisecond);

void BM_SaveAllCurrent(benchmark::State& state) {
    OpenDemo demo;
    if (!demo.ok) {
        state.SkipWithError("the demo location could not be opened");
        return;
    }
    const core::SaveAllCurrentBoxes boxes = testing::demoSaveBoxes();
    for (auto _ : state) {
        if (!core::CommandSaveCurrClick(*demo.model, *demo.grids, demo.prompter, boxes).saved) {
            state.SkipWithError("the demo location could not be saved");
            break;
        }
    }
}
BENCHMARK(BM_SaveAllCurrent)->Unit(benchmark::kMillisecond);

}  // namespace
