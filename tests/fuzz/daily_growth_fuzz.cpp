// Fuzz target: the location's daily growth file, read into the daily growth table of the carcass window.
#include <memory>

#include "core/flock/carcass_data.h"
#include "fuzz_support.h"

using namespace avistrel;

namespace {

// Keeps the messages; a reader never asks anything.
struct Recorder : core::Prompter {
    std::vector<std::string> shown;
    void message(const std::string& text, const std::string&) override { shown.push_back(text); }
    // Nothing is returned after the fault here or in the overrides below, so they rely on
    // fuzz::fault not coming back.
    bool askYesNo(const std::string&, const std::string&) override { fuzz::fault("asked a question"); }
    bool askOkCancel(const std::string&, const std::string&) override { fuzz::fault("asked a question"); }
    std::optional<std::string> inputText(const std::string&, const std::string&,
                                         const std::string&) override {
        fuzz::fault("asked for a text");
    }
    std::optional<std::filesystem::path> chooseOpenFile(const core::FileChoice&) override {
        fuzz::fault("asked for a file");
    }
    std::optional<std::filesystem::path> chooseSaveFile(const core::FileChoice&) override {
        fuzz::fault("asked for a file");
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    DataModel& m = fuzz::modelInForce();
    // Set on each run, before the load, so that the loader finds the file written below: the name
    // FuzzFarm goes with FuzzFarmDaily.txt.
    m.LocationFolder = fuzz::scratch().string() + "/";
    m.LocationName = "FuzzFarm";
    fuzz::writeInput(fuzz::scratch() / "FuzzFarmDaily.txt", data, size);
    // Allocated once and reset for each input, so rows from an earlier file cannot be taken for
    // this one's.
    static auto window = std::make_unique<core::CarcassDataWindow>();
    *window = core::CarcassDataWindow{};
    Recorder prompter;
    core::loadDailyGrowth(m, *window, 42, prompter);
    if (prompter.shown.size() > 1) fuzz::fault("more than one message for one file");
    if (!prompter.shown.empty()) {
        fuzz::requireNamed(prompter.shown[0], "FuzzFarmDaily.txt");
        // Row 1, column 0 stands for the whole table here: text in that cell after a message means
        // that rows were filled before the file was refused.
        if (window->GridDaily.textMatrix(1, 0) != "") fuzz::fault("a refused file left rows in the table");
    }
    // Checked for refused files as well, since nothing returns above. 48 rows pass and 49 fault;
    // the bound is fixed and goes with the 42 given to the loader.
    if (window->GridDaily.rows() > 48) fuzz::fault("the table grew beyond the market age");
    return 0;
}
