// Fuzz target: the nutrient matching file of the feed-database import ("OFMList.txt").
#include "core/matrix/feed_db_import.h"
#include "fuzz_support.h"

using namespace avistrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = fuzz::scratch() / "OFMList.txt";
    fuzz::writeInput(file, data, size);
    // Prepared once and kept for the whole process. The row and column counts are set after
    // prepareFeedDbWindow, so each run starts from a grid of 40 rows and 3 columns.
    static core::FeedDbWindow* window = [] {
        auto* w = new core::FeedDbWindow;
        static const DataModel model;
        core::prepareFeedDbWindow(model, *w);
        w->GridTarget.setRows(40);
        w->GridTarget.setCols(3);
        return w;
    }();
    // The read works on a copy, so matches from one input do not reach the next.
    core::Grid target = window->GridTarget;
    const core::Grid before = target;
    const core::MatchFileRead r = core::readMatchFile(file, target);
    if (!r.ok) {
        fuzz::requireNamed(r.message, "OFMList.txt");
        if (target.saveText() != before.saveText())
            fuzz::fault("a refused matching file changed the matches");
    }
    if (r.rowsRead < 0 || r.rowsSkipped < 0) fuzz::fault("a matching file gave a negative count");
    // Checked for a file that was accepted: it may fill cells but not add or remove rows or
    // columns.
    if (target.rows() != before.rows() || target.cols() != before.cols())
        fuzz::fault("a matching file changed the shape of the matching grid");
    return 0;
}
