// The diet window's ingredient-defined feeds.
#include "core/diets/ingredient_feeds.h"

#include <algorithm>
#include <cmath>

#include "core/data/display_format.h"
#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"
#include "core/formulation/diet_nutrients.h"
#include "core/grid/grid_commands.h"

namespace avistrel::core {

// Keeps feeds as rows of ingredient number, name and one weight per feed, ending at the first row
// with an empty number. calculateNutrients writes a cost and nutrient block below them and notes
// its place in firstNutrientRow; both exports read that block, and 0 there means none has been
// worked out. Feeds are also exchanged with the model's inclusions, the main window's formula
// grid, the clipboard and Tab-separated files. Feed d sits in column d + 1 here and in the formula
// grid, but in column d of the main window's diet grids.
const std::vector<Caption>& ingredientFeedCaptions() {
    static const std::vector<Caption> captions = {
        {"Command8", kTextCalculateNutrients},  {"Command9", kTextExportToCurrent},
        {"CmdCalib", kTextExportToCalibration}, {"Command7", kTextTransferFromCurrent},
        {"CommandIngOpen", kTextOpenIngFile},   {"LabelFeeds", kTextEnterIngredientWeightsNote},
    };
    return captions;
}

namespace {

constexpr int kFirstFeedColumn = 2;
constexpr int kLastFeedColumn = kFirstFeedColumn + kFeeds - 1;
// Nutrients 2..15 of a feed go to rows 4..17 of the main window's diet grids, its cost to row 2.
constexpr int kExportedNutrients = 14;
constexpr int kCostRow = 2;

// Gives the index of the last column to save, not a count; columns beyond the last feed are left
// out.
int feedColumns(const Grid& grid) { return std::min(grid.cols() - 1, kLastFeedColumn); }

// Only ever enlarges the grid, so callers can ask for the rows they are about to write without
// losing any that exist.
void ensureFeedShape(Grid& grid, int rows) {
    if (grid.cols() <= kLastFeedColumn) grid.setCols(kLastFeedColumn + 1);
    if (grid.rows() < rows) grid.setRows(rows);
}

// The number of feeds the main window takes: the last feed whose first nutrient is above 0.
int feedsToSend(const IngredientFeeds& f) {
    const Grid& grid = f.GridIng;
    int count = 0;
    // Without a block, or with one that would start past the grid's end, there is nothing to send.
    if (f.firstNutrientRow <= 0 || f.firstNutrientRow >= grid.rows()) return 0;
    // The last filled feed decides, not the number of filled ones: with feeds 1 and 3 above 0 and
    // feed 2 at 0 the result is 3, so the gap is sent too and later feeds keep their columns.
    for (int d = 1; d <= kFeeds; ++d)
        if (grid.valueMatrix(f.firstNutrientRow, d + 1) > 0) count = d;
    return count;
}

std::string cellText(std::string text) {
    // A cell may hold what a paste brought in; the file keeps one line per row and one cell per Tab.
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
    return text;
}

// A number cell of the file: empty, or a number and nothing else.
bool readAmount(std::string_view cell, double& value) {
    // A decimal comma and surrounding spaces are accepted, so " 12,5 " gives 12.5. "12 kg" is
    // refused for its trailing text and "-1" for its sign, while a blank cell counts as 0.
    std::string text = CommaToPoint(std::string(cell));
    std::size_t start = 0;
    while (start < text.size() && text[start] == ' ') ++start;
    if (start == text.size()) {
        value = 0;
        return true;
    }
    std::size_t used = 0;
    value = readLeadingNumber(text, &used);
    if (used == 0) return false;
    while (used < text.size() && text[used] == ' ') ++used;
    return used == text.size() && std::isfinite(value) && value >= 0;
}

// Empty cells are kept, the last one included, so a cell's position is its grid column: two Tabs
// in a row still yield the cell between them. The views point into the line, which must outlive
// them.
std::vector<std::string_view> splitTabs(std::string_view line) {
    std::vector<std::string_view> cells;
    std::size_t from = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', from);
        cells.push_back(line.substr(from, tab == std::string_view::npos ? line.npos : tab - from));
        if (tab == std::string_view::npos) break;
        from = tab + 1;
    }
    return cells;
}

}  // namespace

void gridprep(const DataModel& m, IngredientFeeds& f) {
    Grid& grid = f.GridIng;
    // Asks for the present row count, so only missing feed columns are added; they have to exist
    // before the headings and widths are set.
    ensureFeedShape(grid, grid.rows());
    feedGridHeadings(m, f);
    grid.setColWidth(0, 600);
    grid.setColWidth(1, 1200);
    for (int c = kFirstFeedColumn; c <= kLastFeedColumn; ++c) grid.setColWidth(c, 800);
}

void feedGridHeadings(const DataModel& m, IngredientFeeds& f) {
    Grid& grid = f.GridIng;
    grid.setTextMatrix(0, 0, langText(m, kTextIngredientNumber));
    grid.setTextMatrix(0, 1, langText(m, kTextIngredient));
    for (int k = 1; k <= kFeeds; ++k)
        grid.setTextMatrix(0, k + 1, langText(m, kTextDietLead) + std::to_string(k));
}

int ingredientBlockEnd(const Grid& grid) {
    // Gives the first row after the ingredients: 1 for an empty grid, and rows() when each row is
    // filled. That last result is no valid row, so callers enlarge the grid before writing there.
    int r = 1;
    while (r < grid.rows() && !grid.textMatrix(r, 0).empty()) ++r;
    return r;
}

int ingredientNumber(const DataModel& m, std::string_view cell) {
    const double value = TextToDouble(cell);
    // 0 is the answer for "no ingredient". With 40 ingredients, 12 is accepted, while 12.5, 0 and
    // 41 all give 0.
    if (value != std::floor(value) || value < 1) return 0;
    if (value > std::min(m.IngCount, kMaxIng)) return 0;
    return static_cast<int>(value);
}

void IncomingDiet(const DataModel& m, IngredientFeeds& f) {
    Grid& grid = f.GridIng;
    const int diets = std::clamp(m.DietCountCopy, 0, kFeeds);
    int k = 0;
    for (int i = 1; i <= std::min(m.ImpIngCount, kMaxIng); ++i) {
        bool included = false;
        // Presence is tested over all kMaxDiet diets, though only the first DietCountCopy are
        // shown. An ingredient used solely in a later diet therefore still gets a row.
        for (int d = 1; d <= kMaxDiet; ++d) included = included || m.IngInclusion(d, i) > 0;
        if (!included) continue;
        // Rows are filled without gaps, since an empty number would end the ingredient block:
        // ingredients 4 and 9 go to rows 1 and 2.
        ++k;
        ensureFeedShape(grid, k + 2);
        grid.setTextMatrix(k, 0, std::to_string(i));
        grid.setTextMatrix(k, 1, m.ImpIngName(i));
        for (int d = 1; d <= diets; ++d) grid.setTextMatrix(k, d + 1, showSig4(m, m.IngInclusion(d, i)));
    }
}

void reading(DataModel& m, const IngredientFeeds& f) {
    const Grid& grid = f.GridIng;
    // The grid lists only the ingredients in use, so those it does not name have to be set to 0
    // first or they would keep their earlier amounts.
    for (int d = 1; d <= kFeeds; ++d)
        for (int i = 1; i <= std::min(m.IngCount, kMaxIng); ++i) m.IngInclusion(d, i) = 0;
    // A number of 0 or less, or an empty cell, ends the reading; a positive one that is no
    // ingredient, such as 12.5, is only skipped.
    for (int r = 1; r < grid.rows() && TextToDouble(grid.textMatrix(r, 0)) > 0; ++r) {
        const int i = ingredientNumber(m, grid.textMatrix(r, 0));
        if (i == 0) continue;
        for (int d = 1; d <= kFeeds && d + 1 < grid.cols(); ++d)
            m.IngInclusion(d, i) = grid.valueMatrix(r, d + 1);
    }
}

bool ingredientNumberEdit(const DataModel& m, Grid& grid, int row, int col) {
    // True means there is nothing to object to, which includes cells outside the number column and
    // an emptied number. False is returned only for a number that is no ingredient, whose name is
    // then cleared.
    if (col != 0 || row < 1 || !grid.inside(row, 1)) return true;
    if (grid.textMatrix(row, 0).empty()) return true;
    const int i = ingredientNumber(m, grid.textMatrix(row, 0));
    grid.setTextMatrix(row, 1, i > 0 ? m.IngName(i) : std::string());
    return i > 0;
}

void fillIngredientNames(const DataModel& m, Grid& grid) {
    // Names already in the block are replaced as well, so those from a file or the clipboard give
    // way to the names of the matrix in use. An unknown number stays in its cell but loses its
    // name.
    for (int r = 1; r < grid.rows() && !grid.textMatrix(r, 0).empty(); ++r) {
        const int i = ingredientNumber(m, grid.textMatrix(r, 0));
        grid.setTextMatrix(r, 1, i > 0 ? m.IngName(i) : std::string());
    }
}

int calculateNutrients(const DataModel& m, IngredientFeeds& f) {
    Grid& grid = f.GridIng;
    const int nutrients = std::clamp(m.NutCount, 1, kMaxNut);
    ensureFeedShape(grid, kFeedGridRows);
    // With ingredients in rows 1 to 3, r is 4: row 4 stays blank, the cost goes to row 5 and
    // nutrient 2 to row 6, which becomes firstNutrientRow. The block leaves column 0 empty, so a
    // second run finds the same end.
    const int r = ingredientBlockEnd(grid);
    // The last nutrient is written to row r + nutrients, which takes one row more than that index.
    ensureFeedShape(grid, r + nutrients + 1);
    for (int row = 1; row < r; ++row) {
        const int i = ingredientNumber(m, grid.textMatrix(row, 0));
        if (i > 0 && grid.textMatrix(row, 1).empty()) grid.setTextMatrix(row, 1, m.IngName(i));
    }
    // A block worked out earlier goes first: its feeds may no longer be there.
    for (int row = r; row < grid.rows(); ++row)
        for (int c = 0; c < grid.cols(); ++c) grid.setTextMatrix(row, c, "");
    f.firstNutrientRow = r + 2;
    for (int k = 2; k <= nutrients; ++k) grid.setTextMatrix(r + k, 1, m.NutName(k));

    Dbl<kMaxIng> amounts;
    Dbl<kMaxNut> sums;
    const int feeds = std::clamp(m.DietCount, 1, kFeeds);
    int done = 0;
    for (int d = 1; d <= feeds; ++d) {
        for (int i = 0; i <= kMaxIng; ++i) amounts(i) = 0;
        double total = 0;
        for (int row = 1; row < r; ++row) {
            const int i = ingredientNumber(m, grid.textMatrix(row, 0));
            if (i == 0) continue;
            const double amount = grid.valueMatrix(row, d + 1);
            // Added up rather than assigned, so an ingredient entered on two rows counts with both
            // weights.
            amounts(i) += amount;
            total += amount;
        }
        // The first feed without any weight ends the calculation, which also avoids a division by
        // 0. Feeds after such a gap get no figures, and the result is the number done before it.
        if (total == 0) break;
        CalcDietNutrients(m, amounts, sums);
        // Dividing by the feed's total gives figures per unit of weight, so the weights need not
        // add up to 100. Item 1 of the sums is the cost and lands in row r + 1.
        for (int k = 1; k <= nutrients; ++k) grid.setTextMatrix(r + k, d + 1, showSig5(m, sums(k) / total));
        done = d;
    }
    grid.setTextMatrix(r + 1, 1, langText(m, kTextCost));
    grid.setTopRow(std::min(r, grid.rows() - 1));
    return done;
}

int exportFeedsToCurrent(DataModel& m, IngredientFeeds& f, MainGrids& g, CurrentFlockForm& form) {
    // A block that already exists is sent as it stands; only a missing one is worked out here.
    if (f.firstNutrientRow == 0) calculateNutrients(m, f);
    const int count = feedsToSend(f);
    if (count == 0) return 0;
    m.DietCount = count;
    form.textCurrDiet = std::to_string(count);
    const Grid& grid = f.GridIng;
    // The cost stands directly above the first nutrient. With firstNutrientRow at 6 it is row 5,
    // and j = 1 then takes row 6 to main row 4, up to j = 14, which takes row 19 to row 17.
    const int costRow = f.firstNutrientRow - 1;
    Grid& curr = g.GridCurrFeed;
    for (int d = 1; d <= count && d < curr.cols(); ++d) {
        curr.setTextMatrix(kCostRow, d, showSig4(m, grid.valueMatrix(costRow, d + 1)));
        for (int j = 1; j <= kExportedNutrients && costRow + j < grid.rows() && j + 3 < curr.rows(); ++j)
            curr.setTextMatrix(j + 3, d, showSig4(m, grid.valueMatrix(costRow + j, d + 1)));
    }
    Grid& formula = g.Gridformula;
    // Number and name come before the feeds, so three feeds take columns 0 to 4.
    const int lastCol = std::min(count + 1, formula.cols() - 1);
    for (int r = 1; r < grid.rows() && r < formula.rows() && TextToDouble(grid.textMatrix(r, 0)) > 0; ++r)
        for (int c = 0; c <= lastCol; ++c) formula.setTextMatrix(r, c, grid.textMatrix(r, c));
    // The costs written above came with the feeds, so the main window is set to take costs as
    // given.
    form.costChoice = kGivenCosts;
    return count;
}

int exportFeedsToCalibration(DataModel& m, IngredientFeeds& f, MainGrids& g) {
    // Unlike the export to the current flock, this works out no block of its own: before
    // calculateNutrients has run, it sends nothing and returns 0.
    const int count = feedsToSend(f);
    if (count == 0) return 0;
    m.DietCount = count;
    const Grid& grid = f.GridIng;
    const int costRow = f.firstNutrientRow - 1;
    Grid& calib = g.GridCalibFeed;
    for (int d = 1; d <= count && d < calib.cols(); ++d) {
        // The text is copied as shown here, without the rounding by showSig4 that the
        // current-flock export applies.
        calib.setTextMatrix(kCostRow, d, grid.textMatrix(costRow, d + 1));
        for (int j = 1; j <= kExportedNutrients && costRow + j < grid.rows() && j + 3 < calib.rows(); ++j)
            calib.setTextMatrix(j + 3, d, grid.textMatrix(costRow + j, d + 1));
    }
    return count;
}

void transferFeedsFromCurrent(const DataModel& m, IngredientFeeds& f, const MainGrids& g) {
    const Grid& formula = g.Gridformula;
    Grid& grid = f.GridIng;
    // This is a column index: a DietCount of 3 gives 4, for number, name and three feeds. A
    // DietCount below 1 still transfers one feed.
    const int lastCol =
        std::min({std::clamp(m.DietCount, 1, kFeeds) + 1, formula.cols() - 1, kLastFeedColumn});
    for (int r = 1; r < formula.rows() && !formula.textMatrix(r, 0).empty(); ++r) {
        ensureFeedShape(grid, r + 2);
        for (int c = 0; c <= lastCol; ++c) grid.setTextMatrix(r, c, formula.textMatrix(r, c));
    }
}

int importFeedsFromClipboard(const DataModel& m, IngredientFeeds& f, std::string_view text) {
    // A text shorter than 10 characters is not taken for a table of feeds.
    if (text.size() < 10) return 0;
    Grid& grid = f.GridIng;
    // Imported lines are added after the ingredients already there: with rows 1 to 3 filled, the
    // first goes to row 4.
    int row = ingredientBlockEnd(grid);
    int imported = 0;
    for (const std::vector<std::string>& line : splitClipboardText(text)) {
        if (line.size() < 2) break;  // a line without a Tab ends the import
        ensureFeedShape(grid, row + 2);
        // Cells beyond the grid's last column are dropped.
        for (int c = 0; c < static_cast<int>(line.size()) && c < grid.cols(); ++c)
            grid.setTextMatrix(row, c, trimTrailingBelow33(line[static_cast<std::size_t>(c)]));
        ++row;
        ++imported;
    }
    fillIngredientNames(m, grid);
    return imported;
}

void writeFeedsFile(const std::filesystem::path& path, const Grid& grid) {
    std::vector<std::string> lines;
    // Saving stops at the end of the ingredients, so a calculated nutrient block is not written;
    // row 0 goes out as the heading line.
    const int end = ingredientBlockEnd(grid);
    const int lastCol = feedColumns(grid);
    for (int r = 0; r < end; ++r) {
        // A row whose number is not an ingredient number would make the file unreadable.
        double number = 0;
        // The limit is kMaxIng, not IngCount, as in readFeedsLines: whether a row can be saved
        // does not depend on the matrix loaded. Row 0 is exempt because it holds headings.
        if (r > 0 && (!readAmount(grid.textMatrix(r, 0), number) || number != std::floor(number) ||
                      number < 1 || number > kMaxIng))
            continue;
        std::string line;
        for (int c = 0; c <= lastCol; ++c) {
            if (c > 0) line += '\t';
            line += fileNumberText(cellText(grid.textMatrix(r, c)));
        }
        lines.push_back(std::move(line));
    }
    writeTextLines(path, lines);
}

void readFeedsLines(const std::filesystem::path& path, const std::vector<std::string>& lines, Grid& grid) {
    // Each failure throws before the caller's grid is touched: lines are checked and gathered in a
    // separate grid first. Line numbers given to the user start at 1; 0 is used when no single
    // line is meant.
    const auto fail = [&](int line, Told what) { throw FileError(path, line, std::move(what)); };
    int last = static_cast<int>(lines.size());
    while (last > 0 && lines[static_cast<std::size_t>(last - 1)].empty()) --last;
    if (last == 0) fail(0, told(kTextFileHoldsNoFeeds));
    for (int n = 0; n < last; ++n)
        if (lines[static_cast<std::size_t>(n)].find('\0') != std::string::npos)
            fail(n + 1, told(kTextNotAFeedsTextFile));
    // The heading line is not counted. The line named is the first one too many: after the heading
    // and kMaxIng ingredient lines comes line kMaxIng + 2.
    if (last - 1 > kMaxIng) fail(kMaxIng + 2, told(kTextTooManyIngredientLines, {toldNumber(kMaxIng)}));

    // At least one row more than the lines read, so that an empty number follows the last
    // ingredient and ends the block.
    Grid read("GridIng", std::max(grid.rows(), last + 1), kLastFeedColumn + 1, 1, 1);
    for (int n = 0; n < last; ++n) {
        const std::vector<std::string_view> cells = splitTabs(lines[static_cast<std::size_t>(n)]);
        if (static_cast<int>(cells.size()) > kLastFeedColumn + 1)
            fail(n + 1, told(kTextTooManyFeeds, {toldNumber(kFeeds)}));
        if (n > 0) {
            double number = 0;
            // An empty number cell reads as 0 and is refused here, so a blank line between
            // ingredients fails the file; only trailing ones are ignored.
            if (!readAmount(cells[0], number) || number != std::floor(number) || number < 1 ||
                number > kMaxIng)
                fail(n + 1, told(kTextFeedsIngredientNumber, {toldNumber(kMaxIng)}));
            // Cell 1 is the name and may hold any text. Weights start at cell 2, which the message
            // calls feed 1, hence c - 1.
            for (std::size_t c = 2; c < cells.size(); ++c) {
                double amount = 0;
                if (!readAmount(cells[c], amount))
                    fail(n + 1, told(kTextFeedAmountNotNumber, {toldNumber(static_cast<long>(c - 1))}));
            }
        }
        for (std::size_t c = 0; c < cells.size(); ++c) read.setTextMatrix(n, static_cast<int>(c), cells[c]);
    }
    for (int c = 0; c < std::min(grid.cols(), read.cols()); ++c) read.setColWidth(c, grid.colWidth(c));
    if (read.cols() < grid.cols()) read.setCols(grid.cols());
    // From here on the caller's grid changes. Clearing it also removes an earlier nutrient block,
    // so the caller has to reset firstNutrientRow, as openFeedsFile does.
    grid.clearTexts();
    if (grid.rows() < read.rows()) grid.setRows(read.rows());
    if (grid.cols() < read.cols()) grid.setCols(read.cols());
    for (int r = 0; r < read.rows(); ++r)
        for (int c = 0; c < read.cols(); ++c) grid.setTextMatrix(r, c, read.textMatrix(r, c));
}

void readFeedsFile(const std::filesystem::path& path, Grid& grid) {
    readFeedsLines(path, readTextLines(path, TextFileKind::Table), grid);
}

bool openFeedsFile(DataModel& m, IngredientFeeds& f, Prompter& prompter, bool thenRead) {
    FileChoice choice;
    choice.title = langText(m, kTextSelectIngredientFeeds);
    choice.filter = langText(m, kTextDietsFilter) + "|*.ing";
    choice.folder = m.LocationFolder;
    const std::optional<std::filesystem::path> file = prompter.chooseOpenFile(choice);
    // A cancelled or empty choice ends the command without a message, as does a path under 4
    // characters when the feeds are to go on into the model.
    if (!file || (thenRead && file->string().size() < 4) || file->empty()) return false;
    try {
        readFeedsFile(*file, f.GridIng);
    } catch (const FileError& e) {
        prompter.message(failureText(m, e));
        return false;
    }
    // The nutrient block went with the old feeds. At 0, the current-flock export works out a new
    // one instead of reading rows that now hold something else.
    f.firstNutrientRow = 0;
    fillIngredientNames(m, f.GridIng);
    if (thenRead) reading(m, f);
    return true;
}

void saveFeedsAs(const DataModel& m, const IngredientFeeds& f, Prompter& prompter) {
    FileChoice choice;
    choice.title = langText(m, kTextChooseDietFile);
    choice.filter = langText(m, kTextDietsFilter) + "|*.ing";
    choice.folder = m.LocationFolder;
    const std::optional<std::filesystem::path> file = prompter.chooseSaveFile(choice);
    // Cancelling is silent; a failure to write is told below, but the caller gets no result either
    // way.
    if (!file || file->empty()) return;
    try {
        writeFeedsFile(*file, f.GridIng);
    } catch (const FileError& e) {
        prompter.message(failureText(m, e));
    }
}

}  // namespace avistrel::core
