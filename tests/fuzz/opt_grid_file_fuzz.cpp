// Fuzz target: the location's optimisation options file (".opd"), loaded into the optimisation grid.
#include "core/grid/grid.h"
#include "core/main_window/main_grids.h"
#include "core/main_window/opt_tab.h"
#include "core/main_window/start_up.h"
#include "fuzz_support.h"

using namespace avistrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::writeInput(fuzz::demo().folder / "FuzzFarm.opd", data, size);
    DataModel* m = &fuzz::modelInForce();
    static core::MainGrids grids = [] {
        core::MainGrids g;
        core::setUpMainGrids(g, fuzz::modelInForce(1));
        return g;
    }();
    core::Grid opt(grids.GridOpt);
    std::string optDiet = "4";
    const DataModel* before = &fuzz::copyOf(*m, 2);
    const core::OptionsLoadResult r =
        core::loadOptimisationOptions(opt, grids.GridCurrFeed, *m, "FuzzFarm", optDiet);
    if (r.outcome == core::OptionsLoad::Failed) {
        fuzz::requireNamed(r.message, "FuzzFarm.opd");
        fuzz::requireUnchanged(*before, *m, "a refused optimisation file");
        if (opt.saveText() != grids.GridOpt.saveText() || opt.rows() != grids.GridOpt.rows() ||
            opt.cols() != grids.GridOpt.cols())
            fuzz::fault("a refused optimisation file changed the grid");
        return 0;
    }
    // The diets' start values and ranges taken are numbers of 0 or more (or blank).
    for (int r = 1; r <= 3 * kMaxDiet && r < opt.rows(); ++r)
        for (int c = 3; c <= 5 && c < opt.cols(); ++c) {
            const std::string& text = opt.textMatrix(r, c);
            if (text.find_first_not_of(" \t") == std::string::npos) continue;
            const std::optional<double> v = wholeNumberText(text);
            if (!v || *v < 0)
                fuzz::fault("the optimisation table took \"" + text + "\" as a start value or range");
        }
    // The table built is bounded by the size of the file: its text, converted to UTF-8 (up to three
    // bytes a character) with CR LF line ends, takes at most a few cells a character.
    const std::size_t cells = static_cast<std::size_t>(opt.rows()) * static_cast<std::size_t>(opt.cols());
    const std::size_t original =
        static_cast<std::size_t>(grids.GridOpt.rows()) * static_cast<std::size_t>(grids.GridOpt.cols());
    if (cells > original && cells > core::Grid::kLoadCellsPerCharacter * (4 * size + 1))
        fuzz::fault("a file of " + std::to_string(size) + " bytes made " + std::to_string(cells) + " cells");
    return 0;
}
