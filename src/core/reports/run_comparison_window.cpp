// The run comparison window's rules.
#include "core/reports/run_comparison_window.h"

#include "core/data/language.h"
#include "core/data/text_ids.h"
#include "core/grid/grid_commands.h"
#include "core/main_window/run_comparison.h"

namespace avistrel::core {

// Brings the run comparison window up to date from the main window's grids and carries out its
// commands. Opening it and resetting the initial run both call trackwrite to renew the comparison,
// but the initial run's diets and formulas are copied only on opening. The clipboard copy and the
// enzyme note read the state and change nothing in the grids or the model.
void openRunComparison(MainGrids& grids, const DataModel& m) {
    TrackingGrids& shown = grids.FrmTrack;
    trackwrite(grids);
    for (int c = kCurrentRun; c <= kInitialRun; ++c) shown.griddiff.setColWidth(c, kRunColumnWidth);
    // Every row of the diets, as the initial run keeps them.
    copyTexts(grids.GridInitDiet, shown.GridInitDiet, lastDietRow(m), 6);
    shown.GridInitDiet.setTextMatrix(0, 0, langText(m, kTextTrackedInitialDiets));
    // The initial formulas: the rows the formula grid's copy holds.
    shown.Gridinitform.setRows(131);
    copyTexts(grids.Gridinitform, shown.Gridinitform, grids.Gridinitform.rows() - 1, 8);
    shown.Gridinitform.setTextMatrix(0, 0, langText(m, kTextFormulas));
}

void resetInitialRun(MainGrids& grids, DataModel& m) {
    SetInitial(grids, m);
    // Has to follow SetInitial, so that the comparison is drawn against the initial run just set.
    trackwrite(grids);
}

void copyComparison(MainGrids& grids, Clipboard& clipboard) {
    Grid& diff = grids.FrmTrack.griddiff;
    // The block gives the last and first column, then the last and first row: a grid of 5 columns
    // and 10 rows passes 4, 0, 9, 0.
    CopyGridToClipboard(diff, CellBlock{diff.cols() - 1, 0, diff.rows() - 1, 0}, clipboard);
}

bool enzymeNoteShown(const DataModel& m) { return m.EnzymeAddOn && m.RunCounter >= 1; }

const std::vector<Caption>& runComparisonCaptions() {
    static const std::vector<Caption> captions = {
        {"Label1", kTextInitialNutrientsFormulas}, {"Label2", kTextPreviousNutrientsFormulas},
        {"Label3", kTextEnzymeOnTopNote},          {"Command1", kTextResetInitial},
        {"Command2", kTextCopyToClipboard},        {"CmdPrint", kTextTitlePrint},
        {"copyHot", kTextCopyHighlightedCells},    {"copyAll", kTextCopyAll},
        {"clearHot", kTextClearHighlightedCells},  {"paste", kTextPaste},
    };
    return captions;
}

}  // namespace avistrel::core
