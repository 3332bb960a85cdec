// Fuzz target: the ingredient-defined feeds file (".ing"), read into the feeds grid.
#include "core/data/text_file.h"
#include "core/diets/ingredient_feeds.h"
#include "fuzz_support.h"

using namespace avistrel;

// Each run starts from the same grid, so a fault depends on this input alone. Only FileError
// counts as a refusal; any other exception leaves the function and ends the run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = fuzz::scratch() / "Fuzz.ing";
    fuzz::writeInput(file, data, size);
    static const core::IngredientFeeds fresh;
    core::Grid grid(fresh.GridIng);
    const std::string before = grid.saveText();
    try {
        core::readFeedsFile(file, grid);
    } catch (const FileError& e) {
        fuzz::requireNamed(e.what(), "Fuzz.ing");
        // The shape is compared as well as the text, so added or dropped rows and columns count as
        // a change.
        if (grid.saveText() != before || grid.rows() != fresh.GridIng.rows() ||
            grid.cols() != fresh.GridIng.cols())
            fuzz::fault("a refused feeds file changed the grid");
        return 0;
    }
    // The grid read is bounded by the size of the file.
    const std::size_t cells = static_cast<std::size_t>(grid.rows()) * static_cast<std::size_t>(grid.cols());
    const std::size_t original =
        static_cast<std::size_t>(fresh.GridIng.rows()) * static_cast<std::size_t>(fresh.GridIng.cols());
    // A grid no larger than the starting one passes whatever the file's size. For an empty input
    // the allowance is kLoadCellsPerCharacter times 1.
    if (cells > original && cells > core::Grid::kLoadCellsPerCharacter * (4 * size + 1))
        fuzz::fault("a file of " + std::to_string(size) + " bytes made " + std::to_string(cells) + " cells");
    return 0;
}
