// The main window's grids: their views wired to the workspace's grids, and what their edits, keys,
// clicks and pop-up menu do.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <algorithm>

#include "core/data/diet_file.h"
#include "core/data/display_format.h"
#include "core/data/model_parts.h"
#include "core/data/language.h"
#include "core/data/restriction_tables.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"
#include "core/grid/grid_commands.h"
#include "core/main_window/diet_grid.h"
#include "core/main_window/formula_grid.h"
#include "core/main_window/grid_events.h"
#include "core/main_window/menu_commands.h"
#include "core/main_window/opt_tab.h"
#include "core/main_window/restriction_listing.h"
#include "core/main_window/test_ingredient.h"
#include "core/workspace/model_changes.h"
#include "core/workspace/workspace.h"
#include "platform/qt/command_dispatch.h"
#include "platform/qt/number_box.h"
#include "platform/qt/qt_helpers.h"
#include "ui/diets/diets_commands.h"
#include "ui/main_window/current_flock_commands.h"
#include "ui/main_window/main_window.h"
#include "ui/requirements/requirements_commands.h"

namespace avistrel::ui {

using platform::qs;

// Connects each grid view to its grid in the workspace and turns the views' signals into calls on
// the core, which update the model. The views also report which grid is in use, and ActiveGrid
// keeps it for the menu commands. In the current and calibration diet and temperature grids, a
// paste, cut or clear goes through changeCellsAsTyped, which sends afterEdit for the changed cells
// so that they take the same path as typed ones. The larger handlers let the core decide what a
// key, edit or double click means, then carry out the answer with messages, boxes and other
// command objects.
void MainWindow::wireGrids() {
    // One row of the table below: a view, the grid it shows, whether it takes the shared clipboard
    // keys, and whether a mouse press can open the pop-up menu on it.
    struct Shown {
        platform::GridView* view;
        core::Grid* grid;
        bool sharedKeys;
        bool popup;
    };
    const Shown shown[] = {
        {GridCalibFeed, &grids.GridCalibFeed, true, true},
        {gridCalibTemp, &grids.gridCalibTemp, true, false},
        {GridCalibNo, &grids.GridCalibNo, false, true},
        {GridCurrFeed, &grids.GridCurrFeed, true, true},
        {GridCurrTemp, &grids.GridCurrTemp, true, false},
        {Gridformula, &grids.Gridformula, true, true},
        {GridOpt, &grids.GridOpt, true, true},
        {GridEnzIngred, &grids.GridEnzIngred, true, true},
        {Gridoutcome, &grids.Gridoutcome, false, true},
    };
    for (const Shown& s : shown) {
        s.view->setGrid(s.grid);
        if (s.sharedKeys) s.view->useSharedKeys(&clipboard());
        // The pointer is copied out of the table because the handlers outlive it; the grid itself
        // belongs to the workspace's grids.
        core::Grid* grid = s.grid;
        platform::onCommand(workspace_, s.view, &platform::GridView::focused, this,
                            [this, grid] { ActiveGrid = grid; });
        if (s.popup) {
            // The one menu entry that depends on the grid: ResetGrid for the two diet grids,
            // SaveExcel for the results, none for the others, such as GridOpt.
            QAction* extra = grid == &grids.GridCalibFeed || grid == &grids.GridCurrFeed ? ResetGrid
                             : grid == &grids.Gridoutcome                                ? SaveExcel
                                                                                         : nullptr;
            platform::onCommand(workspace_, s.view, &platform::GridView::mouseDown, this,
                                [this, grid, extra](int button, int, int, int) {
                                    // Set on a press of any button, so the menu's commands act on
                                    // the grid under the mouse even if the focus was elsewhere.
                                    ActiveGrid = grid;
                                    if (button == 2) showPopup(grid, extra);
                                });
        }
    }

    // What the model takes from these grids as they are typed in, it takes from a paste, a cut or
    // a clear of their cells alike.
    for (platform::GridView* view : {GridCurrFeed, GridCurrTemp, GridCalibFeed, gridCalibTemp}) {
        platform::onCommand(
            workspace_, view, &platform::GridView::keyDown, this, [this, view](int key, int shift) {
                core::Grid* grid = view->grid();
                // Ctrl must be the only modifier for the cut: Ctrl+X passes, Ctrl+Shift+X does
                // not. Which keys paste is for isPasteKey to say.
                if (!grid ||
                    !(core::isPasteKey(key, shift) || (key == core::kKeyX && shift == core::kCtrlKey)))
                    return;
                // Consumed because these four views also have the shared clipboard keys: the press
                // must not be carried out a second time by the view.
                view->consumeKey();
                // The core does the paste or cut, and the wrapper then reports each cell whose
                // text differs.
                changeCellsAsTyped(
                    *grid, [this, grid, key, shift] { core::GridKeyDown(*grid, key, shift, clipboard()); });
            });
    }

    // Calibration diets
    platform::onCommand(workspace_, GridCalibFeed, &platform::GridView::keyDown, this,
                        [this](int key, int shift) {
                            if (key == 77 && shift == core::kCtrlKey) {  // Ctrl+M: the calibration numbers
                                GridCalibFeed->consumeKey();
                                // The numbers are filled in before the grid is shown.
                                core::ShowCalibNumbers(grids.GridCalibNo, model_);
                                // The width is given in twips, 1440 to the inch, so 5300 is about
                                // 3.7 inches, turned into pixels for this view.
                                GridCalibNo->setMaximumWidth(platform::gridTwipsToPixels(5300, GridCalibNo));
                                GridCalibNo->setVisible(true);
                            }
                        });
    platform::onCommand(workspace_, GridCalibFeed, &platform::GridView::afterEdit, this,
                        [this](int, int col) {
                            // Only the column is passed on: the core is told which diet column was
                            // edited, not which row.
                            core::calibFeedAfterEdit(model_, col);
                            Command7->setEnabled(true);
                        });
    // The calibration numbers can be edited before a double click takes them (CalibrationCommands).
    grids.GridCalibNo.setEditable(true);

    // The current and the calibration diets: the nutrients' rows read in the language chosen; the
    // matrix keeps its names. Rows 0 to 3 are the diet's name, date, cost and feed amount, labelled in
    // that language already; the dates, kept as the diet file holds them, read in the locale's order.
    for (platform::GridView* view : {GridCurrFeed, GridCalibFeed}) {
        // Changes only what the view displays, not the text in the grid. Column 0 is settled
        // first, so the label at row 1, column 0 is not taken for a date: row 5, column 0 goes
        // through nutrientNameShown, and row 1, column 2 through showFileDate.
        view->setShownText([this](int row, int col, const std::string& text) {
            if (col == 0) return row >= 4 ? nutrientNameShown(model_, text) : text;
            return row == 1 ? showFileDate(model_, text) : text;
        });
        // The way back for the dates: what is typed in row 1 is turned into the diet file's form
        // before the grid keeps it. Column 0 is left out here as it is above.
        view->setTypedText([this](int row, int col, const std::string& typed) {
            return row == 1 && col > 0 ? fileDateOfTyped(model_, typed) : typed;
        });
    }
    platform::onCommand(workspace_, GridCurrFeed, &platform::GridView::focused, this, [this] {
        // The flag is set by the FixHeader key in onCurrFeedKey, and the core takes it into
        // account whenever the grid gains the focus.
        core::toggleCurrFeedHeader(grids.GridCurrFeed, model_, currFeedHeaderFixed);
        LabelRestrict->setVisible(true);
        // Set on focus as well as on a move between cells, since the focus can arrive without the
        // current cell changing.
        grids.GridCurrFeed.setToolTipText(core::currFeedToolTip(model_, grids.GridCurrFeed.row()));
    });
    platform::onCommand(workspace_, GridCurrFeed, &platform::GridView::rowColChanged, this, [this] {
        grids.GridCurrFeed.setToolTipText(core::currFeedToolTip(model_, grids.GridCurrFeed.row()));
    });
    // The view has two keyDown handlers, this one and the paste and cut handler above; keys that
    // currFeedKey maps to None are left alone here.
    platform::onCommand(workspace_, GridCurrFeed, &platform::GridView::keyDown, this,
                        &MainWindow::onCurrFeedKey);
    platform::onCommand(workspace_, GridCurrFeed, &platform::GridView::afterEdit, this,
                        &MainWindow::onCurrFeedAfterEdit);
    platform::onCommand(workspace_, GridCurrFeed, &platform::GridView::cellDoubleClicked, this,
                        &MainWindow::onCurrFeedDoubleClick);
    platform::onCommand(workspace_, GridCurrFeed, &platform::GridView::columnWidthChanged, this, [this](int) {
        // The label shown when the grid gained the focus goes once storeColumnWidth answers true,
        // and comes back with the next focus.
        if (core::storeColumnWidth(grids.GridCurrFeed, 0, ColWidthCurrFeed)) LabelRestrict->setVisible(false);
    });

    // Weekly temperatures
    platform::onCommand(
        workspace_, GridCurrTemp, &platform::GridView::afterEdit, this,
        [this](int row, int col) { core::currTempAfterEdit(grids.GridCurrTemp, model_, row, col); });

    // Formulas
    platform::onCommand(workspace_, Gridformula, &platform::GridView::cellDoubleClicked, this,
                        [this](int row, int col) {
                            // The core gives back no text for a cell that has nothing to tell, and
                            // then no message appears.
                            if (auto text = core::formulaLimitsText(grids.Gridformula, model_, row, col))
                                prompter().message(*text);
                        });
    platform::onCommand(workspace_, Gridformula, &platform::GridView::afterEdit, this,
                        [this](int row, int col) {
                            // The rows after the ingredients work as commands. With a
                            // FormulaRowCount of 20, an edit up to row 20 changes an ingredient,
                            // row 21 sets the fixed columns, row 22 recalculates the formulas and
                            // row 23 runs the current flock's recalculation; rows further down do
                            // nothing.
                            if (row <= FormulaRowCount) {
                                core::formulaIngredientEdit(grids.Gridformula, model_, row, col);
                                core::updateIngMin(grids.Gridformula, model_, row, col);
                            } else if (row == FormulaRowCount + 1) {
                                grids.Gridformula.select(row, col, row, col);
                                // Two columns are held fixed until the row below has been used,
                                // none after that.
                                grids.Gridformula.setFixedCols(formulaRecalculated ? 0 : 2);
                            } else if (row == FormulaRowCount + 2) {
                                // The edited formulas define the diets from now on: they are costed as given.
                                if (core::formula_recalc(grids, model_))
                                    LPCHOICE->setCurrentIndex(core::kGivenCosts);
                                // From now on an edit in the row above frees all the columns
                                // instead of fixing two.
                                formulaRecalculated = true;
                            } else if (row == FormulaRowCount + 3) {
                                currentFlock->commandReCalc_Click();
                            }
                        });
    platform::onCommand(workspace_, Gridformula, &platform::GridView::columnWidthChanged, this,
                        [this](int) { core::storeColumnWidth(grids.Gridformula, 1, ColWidthFormula); });

    // Optimisation table: its variables' nutrients read in the language chosen, as the diets' rows do.
    GridOpt->setShownText([this](int row, int col, const std::string& text) {
        // Row 0 is left as it stands; only column 1 from row 1 down holds nutrient names.
        return col == 1 && row >= 1 ? nutrientNameShown(model_, text) : text;
    });
    // Shared by the focus and by edits in column 2, so both load the table for the diet number now
    // in the box.
    auto optFocus = [this] {
        bool ok = false;
        // Takes the value the number box has accepted, not a typed text it would refuse. A text
        // that is no whole number, such as an empty one, is passed on as diet 0.
        const int shown = platform::NumberBox::takenText(TextOptDiet).trimmed().toInt(&ok);
        core::optFocus(grids.GridOpt, model_, ok ? shown : 0, prompter());
    };
    platform::onCommand(workspace_, GridOpt, &platform::GridView::focused, this, optFocus);
    platform::onCommand(workspace_, GridOpt, &platform::GridView::afterEdit, this,
                        [this, optFocus](int row, int col) {
                            // An edit in column 2 runs the focus handling again instead of being
                            // handled as a single cell.
                            if (col == 2)
                                optFocus();
                            else
                                core::optAfterEdit(grids.GridOpt, model_, row, col, prompter());
                        });

    // Analysis results: the adjusted diets' nutrients read as the current diets' rows do.
    Gridoutcome->setShownText([this](int row, int col, const std::string& text) {
        return core::outcomeCellShown(model_, row, col, text);
    });
    // Only Ctrl+T, which switches editing on and off.
    platform::onCommand(workspace_, Gridoutcome, &platform::GridView::keyDown, this,
                        [this](int key, int shift) {
                            if (key == 84 && shift == core::kCtrlKey) {
                                grids.Gridoutcome.setEditable(!grids.Gridoutcome.editable());
                                // The same grid is handed to its view again after the switch, as
                                // showFormulaEditing does.
                                Gridoutcome->setGrid(&grids.Gridoutcome);
                            }
                            // Shift is a set of bits, so this matches Ctrl, Shift or both, and
                            // Ctrl+T as well. All such keys stop here, which leaves copying from
                            // this grid to the pop-up menu.
                            if (shift & (core::kCtrlKey | core::kShiftKey)) Gridoutcome->consumeKey();
                        });
    platform::onCommand(workspace_, Gridoutcome, &platform::GridView::cellDoubleClicked, this,
                        [this](int row, int col) {
                            if (auto hint = core::outcomeHint(model_, row, col)) prompter().message(*hint);
                        });
}

void MainWindow::showPopup(core::Grid* grid, QAction* extra) {
    ActiveGrid = grid;
    // The menu is one object shared by all the grids, so the extra entry is shown only while it is
    // open for this grid.
    if (extra) extra->setVisible(true);
    // exec returns only when the menu has closed, so the entry is not hidden while it can still be
    // chosen.
    Popup1->exec(QCursor::pos());
    if (extra) extra->setVisible(false);
}

// Runs a change that may touch many cells and reports each one as an edit. It keeps the texts from
// before, makes the change, compares, and then emits afterEdit for the cells that differ. A cell
// that receives the text it already had is not reported.
void MainWindow::changeCellsAsTyped(core::Grid& grid, const std::function<void()>& change) {
    platform::GridView* view = &grid == &grids.GridCurrFeed    ? GridCurrFeed
                               : &grid == &grids.GridCurrTemp  ? GridCurrTemp
                               : &grid == &grids.GridCalibFeed ? GridCalibFeed
                               : &grid == &grids.gridCalibTemp ? gridCalibTemp
                                                               : nullptr;
    // Other grids, such as the formulas, are simply changed, with no afterEdit.
    if (!view) return change();
    std::vector<std::string> before;
    // Kept row by row in one list, so the cell at row r, column c sits at r * cols + c.
    for (int r = 0; r < grid.rows(); ++r)
        for (int c = 0; c < grid.cols(); ++c) before.push_back(grid.textMatrix(r, c));
    // The old width is kept because the list is laid out by it. If a paste widens the grid from 5
    // to 7 columns, row 2, column 3 is still at 2 * 5 + 3 = 13, not at 17.
    const int cols = std::max(grid.cols(), 1);
    const int rows = grid.rows();
    change();
    // The cells changed, found before any is handled: a handler writes cells of its own (the date).
    // A paste may widen the grid: its new columns held nothing before.
    std::vector<std::pair<int, int>> changed;
    for (int r = 0; r < grid.rows(); ++r)
        for (int c = 0; c < grid.cols(); ++c) {
            // A cell beyond the old rows or columns has no earlier text and must not be looked up:
            // its index could fall on another cell's text.
            const bool old = r < rows && c < cols && static_cast<std::size_t>(r * cols + c) < before.size();
            const std::string was = old ? before[static_cast<std::size_t>(r * cols + c)] : std::string();
            // A new cell that stays empty equals its empty earlier text and is not counted as
            // changed.
            if (grid.textMatrix(r, c) != was) changed.emplace_back(r, c);
        }
    // Sent through the view's own signal, so whatever listens for typed edits hears these too, row
    // by row from the top.
    for (auto [r, c] : changed) emit view->afterEdit(r, c);
}

// The core names what the key means and this method carries it out. A file that cannot be written
// ends in a message, not in an exception leaving the handler.
void MainWindow::onCurrFeedKey(int key, int shift) {
    switch (core::currFeedKey(key, shift)) {
        case core::CurrFeedKey::None:
            // Returns without consuming, so the view can still use the key.
            return;
        case core::CurrFeedKey::PrintRestrictions:
            try {
                core::PrintRestrictVals(model_);
                statusBar()->showMessage(
                    qs(langTextWith(model_, kTextListingsWritten, {model_.LocationName})), 5000);
            } catch (const FileError& e) {
                prompter().message(failureText(model_, e));
            }
            break;
        case core::CurrFeedKey::ShowPath:
            prompter().message(langTextWith(model_, kTextCurrentPath, {model_.LocationFolder}));
            break;
        case core::CurrFeedKey::FixHeader:
            // The flag is kept besides fixing the row now, because the focus handler passes it to
            // toggleCurrFeedHeader each time the grid is entered.
            currFeedHeaderFixed = true;
            grids.GridCurrFeed.setFixedRows(1);
            break;
        case core::CurrFeedKey::WriteXminWithMessage:
        case core::CurrFeedKey::WriteXmin:
            try {
                // If the writing fails, neither the message nor the needs follow.
                core::WriteXminFile(model_);
                // Two kinds share this branch, so the key is asked about again to tell whether the
                // message is wanted.
                if (core::currFeedKey(key, shift) == core::CurrFeedKey::WriteXminWithMessage)
                    prompter().message(langText(model_, kTextCreatedXmin));
                requirementsCommands->showNeeds();
            } catch (const FileError& e) {
                prompter().message(failureText(model_, e));
            }
            break;
    }
    // Reached for every key with a meaning here, even when its file could not be written.
    GridCurrFeed->consumeKey();
}

// Gathers the state of the boxes the core cannot see, lets currFeedAfterEdit handle the cell, then
// carries out the follow-up it returns. It runs for typed cells and, through changeCellsAsTyped,
// once for each cell changed by a paste, cut or clear.
void MainWindow::onCurrFeedAfterEdit(int row, int col) {
    core::CurrFeedEditContext ctx;
    ctx.givenCosts = LPCHOICE->currentIndex() == 1;
    ctx.proteinRatio = Check2->isChecked();
    ctx.lysineRatio = Check3->isChecked();
    ctx.methionineRatio = Check5->isChecked();
    ctx.today = fileToday();
    const core::CurrFeedEditFollowUp f = core::currFeedAfterEdit(grids, model_, row, col, ctx);
    if (f.untickProteinRatio) Check2->setChecked(false);
    // The adjustment is optional; when there is one, it is applied to the model before the grid is
    // checked against it.
    if (f.dietDelta) ApplyDietDelta(model_, *f.dietDelta);
    if (f.checkGrid) core::checkgrid(grids.GridCurrFeed, model_, GridBaseline);
    // The button is only ever switched on here; an edit that does not ask for it leaves it as it
    // was.
    if (f.enableSaveDiets) Command7->setEnabled(true);
    // With given costs the grid's values are the diets themselves, as the diet file keeps them: a
    // value typed there is work to save, where the figures a formulation writes in them are not.
    // A row past those the diet file keeps, or a diet past the programme, is none of them.
    if (ctx.givenCosts && row >= core::kPriceRow && row < kDietBlockLines && row != core::kFeedRow && col >= 1 &&
        col <= std::min(model_.DietCount, kMaxDiet))
        workspace_.changes().dietValuesWritten();
    // Comes last, when the model, the grid and the record of unsaved work already reflect the
    // edit.
    currentFlock->followReference(f, row, col);
}

// The core sorts the cell into a kind and supplies the text and diet; the window only shows the
// message, asks the question or opens the breakdown.
void MainWindow::onCurrFeedDoubleClick(int row, int col) {
    const core::CurrFeedDoubleClick d =
        core::currFeedDoubleClick(grids, model_, row, col, Label6->text().toStdString());
    using Kind = core::CurrFeedDoubleClick::Kind;
    switch (d.kind) {
        case Kind::Nothing:
            break;
        case Kind::Message:
            prompter().message(d.text);
            break;
        case Kind::OptimiseAminoAcids:
            // The savings are worked out only after a yes; a no leaves everything as it is.
            if (prompter().askYesNo(d.text)) currentFlock->reportRestrictionSavings(d.diet);
            break;
        case Kind::CostBreakdown:
        case Kind::NutrientBreakdown:
            // Both kinds of breakdown take the same call, since d carries the kind along.
            dietsCommands->showBreakdown(d, row, col, Label6->text().toStdString(), kTextMoreInfo);
            break;
    }
}

}  // namespace avistrel::ui
