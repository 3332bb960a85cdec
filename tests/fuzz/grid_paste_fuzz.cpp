// Fuzz target: clipboard text pasted into a grid. The first two bytes choose the grid and the cell
// the paste starts from; the rest is the clipboard's text.
#include "core/grid/grid_commands.h"
#include "fuzz_support.h"
#include "support/memory_clipboard.h"

using namespace avistrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const bool temperatures = data[0] & 1;
    core::Grid grid(temperatures ? "GridCurrTemp" : "Gridformula", temperatures ? 16 : 124,
                    temperatures ? 2 : 7, 1, 1);
    grid.select(1 + data[1] % (grid.rows() - 1), 1 + (data[1] >> 4) % (grid.cols() - 1), 1, 1);
    const int rows = grid.rows();
    const int cols = grid.cols();
    core::MemoryClipboard clipboard;
    clipboard.setText(std::string(fuzz::asText(data + 2, size - 2)));
    core::GridKeyDown(grid, core::kKeyV, core::kCtrlKey, clipboard);
    if (grid.rows() != rows) fuzz::fault("a paste added rows");
    if (grid.cols() < cols || grid.cols() > std::max<int>(cols, core::kMaxPasteColumns))
        fuzz::fault("a paste made " + std::to_string(grid.cols()) + " columns");
    for (int r = 0; r < grid.rows(); ++r)
        for (int c = 0; c < grid.cols(); ++c) {
            const std::string& t = grid.textMatrix(r, c);
            if (!temperatures && !t.empty() && static_cast<unsigned char>(t.back()) < 33)
                fuzz::fault("a pasted cell keeps a trailing blank or line end");
        }
    return 0;
}
