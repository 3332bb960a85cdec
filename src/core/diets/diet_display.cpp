// The diet window's nutrient-defined diets.
#include "core/diets/diet_display.h"

#include <algorithm>
#include <string>

#include "core/data/diet_file.h"
#include "core/data/display_format.h"
#include "core/data/language.h"
#include "core/data/location_paths.h"
#include "core/data/number_text.h"
#include "core/data/restriction_tables.h"
#include "core/data/text_ids.h"

namespace avistrel::core {

// Keeps the diet window's grid, one diet per row, and carries its diets to the main window's
// grids, where a diet is a column. Gridload shapes and fills the grid from the model, and
// openOtherFeedFiles reads a diet file first and then calls it; clipboard rows are added below
// what is there. From the grid, dietNumberKey takes one row to a chosen diet number and
// loadAllDietsInOrder takes them all, both also setting the nutrient limits in force before
// CalcDietDeltas runs. The tab open in the main window decides which grid and which diet box they
// work on.
const std::vector<Caption>& dietDisplayCaptions() {
    static const std::vector<Caption> captions = {
        {"0", kTextNutrientBasedDietsTab, CaptionTarget::Tab},
        {"1", kTextIngredientBasedDietsTab, CaptionTarget::Tab},
        {"Command2", kTextOpenOtherFeedFiles},
        {"CmdSave", kTextSaveAs},
        {"Command3", kTextImportAndAddToExisting},
        {"Command4", kTextLoadAllDietsInOrder},
        {"Command6", kTextImportSpecsFromClipboard},
        {"CmdClear", kTextClearDietsOnMainForm},
        {"Command5", kTextShowIngredientsWithNumbers},
        {"Command1", kTextHide},
        {"LabelNumbers", kTextEnterDietNumberNote},
    };
    return captions;
}

const std::vector<Caption>& dietDisplayToolTips() {
    static const std::vector<Caption> tips = {
        {"Command3", kTextTipImportDietSets, CaptionTarget::ToolTip},
        {"CmdClear", kTextTipClearDietsFirst, CaptionTarget::ToolTip},
        {"Command9", kTextTipMovesNutrientsToCurrent, CaptionTarget::ToolTip},
        {"Command7", kTextTipMovesNutrientsToCurrent, CaptionTarget::ToolTip},
    };
    return tips;
}

namespace {

// Values 0..15 of a diet file sit in columns 3..18.
constexpr int kLastValueColumn = 18;

// The calibration tab has its own diet box. A text that is no integer gives 0, which Gridload
// takes as no count given.
int mainDietCount(const CurrentFlockForm& form) {
    const std::string& box = form.tab == kCalibrationTab ? form.TextCalibDiet : form.textCurrDiet;
    return TextToInteger(box).value_or(0);
}

// The limit rows reach one column further than the headings: limit n sits in column n + 4, heading
// n in column n + 3.
int lastColumn(const DataModel& m) { return std::clamp(m.ImpNutCount, 0, kMaxNut) + 4; }

// Only ever enlarges the grid. With 10 nutrients the limits end at column 14, but the 19 columns
// that the diet values need are still made.
void ensureShape(Grid& grid, const DataModel& m) {
    if (grid.cols() <= lastColumn(m)) grid.setCols(lastColumn(m) + 1);
    if (grid.cols() <= kLastValueColumn) grid.setCols(kLastValueColumn + 1);
    if (grid.rows() <= kLastLimitRow) grid.setRows(kLastLimitRow + 1);
}

Grid& targetGrid(MainGrids& g, const CurrentFlockForm& form) {
    return form.tab == kCalibrationTab ? g.GridCalibFeed : g.GridCurrFeed;
}

}  // namespace

void Gridload(DataModel& m, DietDisplay& d, MainGrids& g, CurrentFlockForm& form) {
    int count = mainDietCount(form);
    // An empty or unreadable diet box opens the window for the full number of diets.
    if (count == 0) count = kMaxDiet;
    m.DietCount = std::clamp(count, 1, kMaxDiet);
    ApplyLanguageTexts(m);
    // No imported counts yet, so the model's own nutrients, ingredients and diets stand in for
    // them; otherwise the loops below would have nothing to show.
    if (m.ImpNutCount == 0) {
        m.ImpNutCount = m.NutCount;
        m.ImpIngCount = m.IngCount;
        m.DietCountCopy = m.DietCount;
    }
    for (int n = 1; n <= std::min(m.ImpNutCount, kMaxNut); ++n) m.ImpNutName(n) = m.NutName(n);
    for (int i = 1; i <= std::min(m.ImpIngCount, kMaxIng); ++i) m.ImpIngName(i) = m.IngName(i);

    Grid& grid = d.Grid2;
    ensureShape(grid, m);
    grid.clearTexts();
    Grid& currFeed = g.GridCurrFeed;
    for (int c = kEnergyColumn; c <= std::min(m.ImpNutCount, kMaxNut) + 3; ++c) {
        grid.setTextMatrix(0, c, m.ImpNutName(c - 3));
        // Column c here is row c - 1 of the main window's grid, so both take the same name. The
        // check on the rows is needed because only this window's grid has been sized above.
        if (c - 1 < currFeed.rows()) currFeed.setTextMatrix(c - 1, 0, m.ImpNutName(c - 3));
    }
    // The rows shown follow DietCountCopy, not the DietCount just taken from the box, so the two
    // may differ.
    const int diets = std::clamp(m.DietCountCopy, 0, kDietRows);
    const int items = std::min(m.ImpNutCount, kMaxNut);
    for (int k = 1; k <= diets; ++k) {
        grid.setTextMatrix(k, 1, m.DietFileLabels(k, 1));
        grid.setTextMatrix(k, 2, m.DietFileLabels(k, 2));
        // Column c shows what row c - 1 of the main window's diet grid shows, digits alike.
        for (int c = 3; c <= kLastValueColumn; ++c) grid.setTextMatrix(k, c, dietFileValueText(m, k, c - 3));
        grid.setTextMatrix(kMinLabelRow + k, 1, m.DietFileLabels(k, 1));
        grid.setTextMatrix(kMaxLabelRow + k, 1, m.DietFileLabels(k, 1));
        for (int n = 1; n <= items; ++n) {
            // Limit n belongs to nutrient n + 1, as in the breakdowns, hence the column: limit 3
            // stands in column 7, which is headed by nutrient 7 - 3 = 4.
            grid.setTextMatrix(kMinLabelRow + k, n + 4, showSig5(m, m.NutRestrictEdit(k, kMin, n)));
            grid.setTextMatrix(kMaxLabelRow + k, n + 4, showSig5(m, m.NutRestrictEdit(k, kMax, n)));
        }
    }
    // Must follow clearTexts and the loop over the names, because it writes the headings of
    // columns 1 to 4 last.
    dietGridHeadings(m, d);
    showDietLimits(d, false);
}

void dietGridHeadings(const DataModel& m, DietDisplay& d) {
    Grid& grid = d.Grid2;
    grid.setTextMatrix(0, 0, langText(m, kTextDiet));
    for (int c = 1; c <= 4; ++c) grid.setTextMatrix(0, c, m.NutShortNames(c));
    grid.setTextMatrix(kShowLimitsRow, 1, langText(m, kTextSeeMinAndMaxValues));
    grid.setTextMatrix(kMinLabelRow, 2, langText(m, kTextMinRestrictsBelow));
    grid.setTextMatrix(kMaxLabelRow, 2, langText(m, kTextMaxRestrictsBelow));
}

// A hidden row has height 0 but keeps its texts, so dietNumberKey still reads the limits from it
// while they are out of sight.
void showDietLimits(DietDisplay& d, bool shown) {
    d.limitsShown = shown;
    for (int r = kMinLabelRow; r <= kLastLimitRow && r < d.Grid2.rows(); ++r)
        d.Grid2.setRowHeight(r, shown ? kDefaultRowHeight : 0);
}

// Handles a digit typed in the number column: diet row r becomes diet n of the programme. The
// order matters: the programme may first grow to take in row r, then to take in n, and only then
// are values and limits copied to n.
void dietNumberKey(DataModel& m, DietDisplay& d, MainGrids& g, CurrentFlockForm& form, int keyCode,
                   Prompter& prompter, const std::string& today) {
    Grid& grid = d.Grid2;
    const bool currentTab = form.tab != kCalibrationTab;
    // The diet rows the handler works over: the main window's diets, and the row typed on past
    // them. The count of the diet file's own diets (the rows the window shows when it opens) stays.
    int dietRows = mainDietCount(form);
    if (form.tab == kCurrentFlockTab && form.textCurrDiet.empty()) return;
    const int r = grid.row();
    if (grid.col() != 0) return;
    // A row past the last diet counts as a new diet only if it has an energy. With 3 diets and the
    // cursor in row 5, the box becomes 5.
    if (dietRows < r && r < kShowLimitsRow) {
        dietRows = r;
        if (grid.valueMatrix(r, kEnergyColumn) == 0) return;
        form.textCurrDiet = std::to_string(r);
        // The programme grows to the row's diet: the number of diets is the box's, as when the user
        // leaves the box.
        if (currentTab) m.DietCount = r;
    }
    Grid& target = targetGrid(g, form);
    // Read again, because the block above may have raised the number in the box.
    int mainCount = mainDietCount(form);

    if (keyCode < 49 || keyCode > 60) return;
    // Key codes 49 to 57 are the digits 1 to 9, so 51 gives diet 3. The codes run on to 60, that
    // is 12, and the next line cuts them at kMaxDiet.
    const int n = keyCode - 48;
    if (n < 1 || n > kMaxDiet) return;
    grid.setTextMatrix(r, 0, std::to_string(n));
    grid.setTextMatrix(9, 2, std::to_string(n));

    // The number of diets is raised only with the user's consent. Box, model and both local counts
    // then move together, since the steps below rely on each of them.
    if (n > mainCount) {
        if (!prompter.askYesNo(langText(m, kTextRaiseDietCount))) return;
        mainCount = n;
        dietRows = n;
        m.DietCount = n;
        (currentTab ? form.textCurrDiet : form.TextCalibDiet) = std::to_string(n);
        // When the programme grows to the last row, that row gets a copy of row r.
        if (n == kDietRows && r < kDietRows)
            for (int c = 1; c <= std::min(m.ImpNutCount + 3, grid.cols() - 1); ++c)
                grid.setTextMatrix(kDietRows, c, grid.textMatrix(r, c));
    }
    // The rows from kShowLimitsRow on hold headings and limits, not diets, so nothing is copied
    // from them.
    if (r >= kShowLimitsRow || r < 1) return;
    // A diet number may stand on one row only; the latest row to take it wins and the earlier one
    // is blanked.
    for (int k = 1; k <= std::min(dietRows, kDietRows); ++k)
        if (k != r && grid.textMatrix(k, 0) == grid.textMatrix(r, 0)) grid.setTextMatrix(k, 0, "");
    if (grid.textMatrix(r, 2).empty()) grid.setTextMatrix(r, 2, today);
    grid.setTextMatrix(10, 2, std::to_string(m.ImpNutCount));

    if (n < target.cols()) {
        for (int c = 1; c <= std::min(m.ImpNutCount + 4, grid.cols() - 1); ++c) {
            if (c - 1 >= target.rows()) break;
            // Turns the row into a column: column c of row r goes to row c - 1 of diet n, so the
            // label in column 1 lands in the heading row 0.
            target.setTextMatrix(c - 1, n, grid.textMatrix(r, c));
            // In rows 6 to 19 of the main grid a value of 0 hides the whole row, and any other
            // value brings it back. The diet just copied decides this for every column.
            if (c >= 7 && c - 1 < 20)
                target.setRowHeight(c - 1, grid.valueMatrix(r, c) == 0 ? 0 : kDefaultRowHeight);
        }
    }
    const int items = std::min(m.ImpNutCount, kMaxNut);
    for (int k = 1; k <= items && k + 4 < grid.cols(); ++k) {
        m.NutRestrictEdit(n, kMin, k) = grid.valueMatrix(r + kMinLabelRow, k + 4);
        m.NutRestrictEdit(n, kMax, k) = grid.valueMatrix(r + kMaxLabelRow, k + 4);
        m.NutRestrict(n, kMin, k) = m.NutRestrictEdit(r, kMin, k);
        m.NutRestrict(n, kMax, k) = m.NutRestrictEdit(r, kMax, k);
    }
    CalcDietDeltas(m);
    // The ingredient limits go with the diet as they are in force now: they came with the location's
    // restriction file, and other windows (the ingredient restrictions, the enzyme on top) may have
    // changed them since. The copies beside them are other editors' working space.
    if (n != r)
        for (int i = 1; i <= std::min(m.IngCount, kMaxIng); ++i) {
            m.IngRestrict(n, kMin, i) = m.IngRestrict(r, kMin, i);
            m.IngRestrict(n, kMax, i) = m.IngRestrict(r, kMax, i);
        }

    // Once every diet has its own number (1 + 2 + ... + DietCount) the diets can be grown.
    double sum = 0;
    for (int k = 1; k <= kDietRows; ++k) sum += TextToDouble(grid.textMatrix(k, 0));
    const int count = std::clamp(m.DietCount, 1, kMaxDiet);
    // With 4 diets the numbers must add up to 10. Calculation is only switched on here; another
    // sum leaves it as it was.
    if (sum == count * (count + 1) / 2) form.calcEnabled = true;
    // A diet given the number of its own row needs no relabelling. Otherwise the labels are
    // rewritten only now, since the sum above has to see the number as typed.
    if (n == r) return;
    if (mainCount >= 1 && mainCount < grid.rows())
        grid.setTextMatrix(mainCount, 0, std::to_string(mainCount));
    // The diet has been copied to n, and row r goes back to its own number.
    grid.setTextMatrix(r, 0, std::to_string(r));
    grid.setTextMatrix(r, 2, today);
}

bool openOtherFeedFiles(DataModel& m, DietDisplay& d, MainGrids& g, CurrentFlockForm& form,
                        Prompter& prompter) {
    FileChoice choice;
    choice.title = langText(m, kTextSelectNutrientFeeds);
    choice.filter = langText(m, kTextDietsFilter) + "|*.dts";
    choice.folder = m.LocationFolder;
    const std::optional<std::filesystem::path> file = prompter.chooseOpenFile(choice);
    // Four characters are the length of the extension ".dts" alone, so anything shorter cannot
    // name a diet file.
    if (!file || file->string().size() < 4) return false;
    const PathParts parts = SplitPathName(file->string());
    // LoadDietFile is handed nothing but the model, so the folder and the name have to be set
    // there before it runs.
    if (!parts.folder.empty()) m.LocationFolder = parts.folder;
    m.DietFileName = parts.name;
    const DietFileResult read = LoadDietFile(m);
    if (!read.read()) {
        prompter.message(toldText(m, read.told, read.message));
        return false;
    }
    // Takes DietCount from the main window's diet box once more, whatever the file holds.
    Gridload(m, d, g, form);
    for (int k = 1; k <= std::min(m.DietCount, kDietRows); ++k) d.Grid2.setTextMatrix(k, 0, "");
    form.costChoice = kGivenCosts;
    return true;
}

bool saveDietsAs(DataModel& m, const DietDisplay& d, Prompter& prompter) {
    FileChoice choice;
    choice.title = langText(m, kTextChooseDietFile);
    choice.filter = langText(m, kTextDietsFilter) + "|*.dts|" + langText(m, kTextCalibrationDiets) + "|*.dts";
    choice.folder = m.LocationFolder;
    const std::optional<std::filesystem::path> file = prompter.chooseSaveFile(choice);
    if (!file || file->empty()) return false;
    m.DietFileName = file->string();
    // The window shows a diet per row; the diet file holds a diet per column, as the main window's
    // diet grids do.
    const Grid& grid = d.Grid2;
    // Counts rows up to the first one with an empty label, so a diet below a gap is not saved.
    int diets = 0;
    while (diets < kDietRows && !grid.textMatrix(diets + 1, 1).empty()) ++diets;
    Grid columns("Grid2", kLastValueColumn + 1, diets + 1, 1, 1);
    // Column c becomes row c - 1: the value in column 4 of diet 2 is written to row 3, column 2.
    for (int c = 1; c <= kLastValueColumn; ++c) {
        columns.setTextMatrix(c - 1, 0, grid.textMatrix(0, c));
        for (int k = 1; k <= diets; ++k) columns.setTextMatrix(c - 1, k, grid.textMatrix(k, c));
    }
    const int dietCount = m.DietCount;
    // The count is changed only while the file is written, to match the columns passed along, and
    // put back afterwards so that saving does not alter the programme.
    m.DietCount = diets;
    const bool saved = SaveGridAsText(m, prompter, columns).saved();
    m.DietCount = dietCount;
    return saved;
}

int importDietsFromClipboard(DietDisplay& d, std::string_view text, const std::string& today) {
    if (text.size() < 10) return 0;
    Grid& grid = d.Grid2;
    // Column 2, the date, tells whether a row is taken, so the import starts at the first row
    // without one and leaves the rows above it alone.
    int row = 1;
    while (row <= kDietRows && !grid.textMatrix(row, 2).empty()) ++row;
    int dropped = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Text copied on Windows ends its lines with a carriage return too, which would otherwise
        // stay in the last cell.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // The first line without a tab ends the import, even if more lines with tabs follow.
        if (line.find('\t') == std::string_view::npos) break;
        if (row > kDietRows) {
            // Reading goes on once the grid is full, so that the caller learns how many diets did
            // not fit.
            ++dropped;
            continue;
        }
        // Today's date marks the row as taken for the next import.
        grid.setTextMatrix(row, 2, today);
        int cell = 1;
        std::size_t from = 0;
        for (;;) {
            const std::size_t tab = line.find('\t', from);
            const std::string_view value =
                line.substr(from, tab == std::string_view::npos ? line.npos : tab - from);
            // Column 2 is skipped because it holds the date: cell 1 goes to column 1, cell 2 to
            // column 3, cell 3 to column 4.
            const int col = cell == 1 ? 1 : cell + 1;
            if (col < grid.cols()) grid.setTextMatrix(row, col, value);
            if (tab == std::string_view::npos) break;
            from = tab + 1;
            ++cell;
        }
        ++row;
    }
    return dropped;
}

// Copies row k to diet k whatever the number column says. The result is a width for the
// current-flock side and 0 on the calibration tab.
int loadAllDietsInOrder(DataModel& m, const DietDisplay& d, MainGrids& g, CurrentFlockForm& form) {
    const Grid& grid = d.Grid2;
    const bool calibration = form.tab == kCalibrationTab;
    Grid& target = targetGrid(g, form);
    // At least 18 columns are copied, the label, the date and the 16 values, even when there are
    // fewer nutrients.
    const int columns = std::max(calibration ? 18 : m.NutCount, 18);
    // A diet whose energy is 0 (formulated with nothing asked of it) is one of them; a row whose
    // energy shows nothing holds no diet.
    for (int k = 1; k <= kDietRows; ++k)
        if (grid.textMatrix(k, kEnergyColumn).find_first_not_of(" \t") != std::string::npos) m.DietCount = k;
    int width = 0;
    if (!calibration) {
        // A number already in the diet box is kept; only a box that reads as 0 is filled in.
        if (TextToDouble(form.textCurrDiet) == 0) form.textCurrDiet = std::to_string(m.DietCount);
        width = m.DietCount < kMaxDiet ? 5212 : 6010;
    }
    const int lastColumn = std::min(columns, grid.cols() - 1);
    for (int c = 1; c <= lastColumn && c - 1 < target.rows(); ++c) {
        // An empty heading does not wipe the name the main grid already has.
        if (!grid.textMatrix(0, c).empty()) target.setTextMatrix(c - 1, 0, grid.textMatrix(0, c));
        for (int k = 1; k <= m.DietCount && k < target.cols(); ++k)
            target.setTextMatrix(c - 1, k, dietCellTextOf(m, c - 1, grid.textMatrix(k, c)));
    }
    for (int k = 1; k <= m.DietCount; ++k) {
        for (int n = 1; n <= std::min(m.ImpNutCount, kMaxNut); ++n) {
            // The edited limits come into force here for all the diets loaded, not just for one as
            // in dietNumberKey.
            m.NutRestrict(k, kMin, n) = m.NutRestrictEdit(k, kMin, n);
            m.NutRestrict(k, kMax, n) = m.NutRestrictEdit(k, kMax, n);
        }
    }
    // Each diet keeps the ingredient limits in force for it (see dietNumberKey).
    CalcDietDeltas(m);
    Grid& currFeed = g.GridCurrFeed;
    // An empty name in row 4 is taken to mean that the names are not there yet, and rows 4 to 17
    // then get short names 1 to 14.
    if (currFeed.textMatrix(4, 0).empty())
        for (int r = 4; r <= 17; ++r) currFeed.setTextMatrix(r, 0, m.NutShortName(r - 3));
    // A flock of fewer than 10 birds is replaced by 1000.
    if (TextToDouble(form.TextFlockSize) < 10) form.TextFlockSize = "1000";
    return width;
}

// Row 0 and column 0 keep their headings. Only the cells are emptied; the model's diet count and
// limits are not touched.
void clearDietsOnMainForm(Grid& currFeed) {
    // No colour of a restriction met stays over a cell that holds no level any more.
    for (int r = 1; r < currFeed.rows(); ++r)
        for (int c = 1; c < currFeed.cols(); ++c) {
            currFeed.setTextMatrix(r, c, "");
            currFeed.setCellBackColour(r, c, kDefaultColour);
        }
}

}  // namespace avistrel::core
