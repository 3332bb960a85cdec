// The layout and row captions of the hidden grid that holds the current run beside the earlier ones.
#include "core/main_window/run_comparison.h"

#include "core/data/language.h"
#include "core/data/text_ids.h"

namespace avistrel::core {

void writegriddiff(MainGrids& grids, const DataModel& m) {
    Grid& g = grids.griddiff;
    g.setRows(50);
    g.setColWidth(0, 1000);
    g.setRowHeight(0, 550);
    const int headings[5] = {67, 729, 308, 730, 581};
    for (int c = 0; c < 5; ++c) g.setTextMatrix(0, c, langText(m, headings[c]));

    // Rows 1 to 21: the flock's results; row 9 is a fixed caption, row 10 names the carcass value
    // when it is worked out.
    const int rows[22] = {0,  196, 233, 158, 12,  74,  77,  150, 75,  0,   30,
                          28, 227, 246, 160, 144, 143, 731, 732, 244, 141, 30};
    for (int r = 1; r <= 21; ++r)
        if (rows[r] != 0) g.setTextMatrix(r, 0, langText(m, rows[r]));
    g.setTextMatrix(9, 0, "Energy per KG");
    if (m.CarcValueOn) g.setTextMatrix(10, 0, "Carc. Value");

    // Four rows per catch of a thinned flock: its weight, age, feed to gain and cost.
    const int catches[7] = {173, 339, 391, 45, 46, 47, 48};
    for (int i = 0; i < 7; ++i) {
        const int r = 22 + 4 * i;
        g.setTextMatrix(r, 0, langText(m, catches[i]));
        g.setTextMatrix(r + 1, 0, langText(m, kTextAgeDays));
        g.setTextMatrix(r + 2, 0, langText(m, kTextDays));
        g.setTextMatrix(r + 3, 0, langText(m, kTextCostPerBird));
    }
    grids.gridprevform.setRows(131);
}

}  // namespace avistrel::core
