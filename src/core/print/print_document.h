// What the print window prints: a report as paragraphs and tables, built from a report file, from the
// current formulas and diets, or from the ingredient matrix; and the window's measures and lists.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/caption_table.h"
#include "core/data/data_model.h"
#include "core/data/text_ids.h"
#include "core/grid/grid.h"
#include "core/grid/prompter.h"
#include "core/workspace/main_grids.h"

namespace avistrel::core {

// What the print window shows.
enum PrintKindCode { kPrintReportFile = 1, kPrintCurrentFormulas = 2, kPrintMatrix = 3, kPrintFormulas = 8 };

struct PrintTable {
    std::vector<int> widths;    // column widths, twips; a row longer than this repeats the last width
    std::vector<bool> centred;  // per column
    std::vector<std::vector<std::string>> rows;
    // Cells that hold names wrap at their blanks and hyphens within their column; otherwise a cell
    // keeps its text on one line, blanks and all, as the report files align their columns.
    bool wrap = false;
    // The width of column c, twips.
    int widthOf(std::size_t c) const;
    // The width of the table's widest row, twips.
    int width() const;
};

struct PrintBlock {
    bool isTable = false;
    std::string text;  // a paragraph
    PrintTable table;
};

struct PrintDocument {
    std::string header;  // printed at the top of every page
    std::vector<PrintBlock> blocks;
    // Every paragraph and cell, a line per paragraph or row with Tabs between cells.
    std::string plainText() const;
};

// A table from its column format ("2500|^1400|1400;": widths in twips, "^" centres a column).
PrintTable tableOfFormat(std::string_view format);
// Appends a row given as cells separated by "|".
void addTableRow(PrintTable& table, std::string_view cells);

// The document as it fits a page (or page column) width twips wide: a table wider than that is
// split, by its columns, into tables that each repeat the first (label) column and share the other
// columns evenly; a row goes into each part it has cells for. A table whose label column and one more
// do not fit is narrowed in proportion instead.
PrintDocument fittedToWidth(const PrintDocument& doc, int width);

// Every Tab of text becomes "|", in place.
void fnchange(std::string& text);

// Twips in inches, "#0.##" with the inch mark: 1440 gives 1", 1800 gives 1.25" (1,25" with the decimal
// separator ',').
std::string ToInches(double twips, char decimalSep = '.');
// Twips in millimetres, "#0.#" and " mm": 720 gives 12.7 mm (12,7 mm with the decimal separator ',').
std::string ToMillimetres(double twips, char decimalSep = '.');

// The zoom steps of the preview: in 30, 50, 75, 100 (below 30 goes to 30, 100 stays); out 100, 75,
// 50, 30, and from 30 the smallest zoom the preview has.
int zoomIn(int zoom);
int zoomOut(int zoom, int smallest);

// Papers by their codes (Windows' paper numbers, 1..68), and the code of the custom size (256), whose
// name is kTextCustomPaper.
inline constexpr int kCustomPaper = 256;
inline constexpr int kLastPaperCode = 68;
// The language text that names the paper of a code (its size in the paper's own unit); -1 for a code
// that names no paper (48, 49, and any outside 1..68).
int paperSizeText(int code);

// Table borders of the border list, by their language texts: 0 none, 1 top, 2 top and sides, 3 all.
inline constexpr std::array<int, 4> kBorderChoices = {kTextBorderNone, kTextBorderTop, kTextBorderTopAndSide,
                                                      kTextBorderAll};

// The print window's captions, by its controls' names.
const std::vector<Caption>& printSetupCaptions();

// A report file as the report files are laid out: three header lines as a table, three
// paragraphs, then table sections each ended by a line shorter than 3 characters, with the
// paragraphs that follow them. A file shorter than the layout ends the document where it ends.
PrintDocument reportFileDocument(const std::vector<std::string>& lines, const std::string& header);

// The file a report-file print reads: PrintFileName, or one the user chooses when it does not exist
// (ReportFileName then names it too). Nothing when the user cancels or the name is no file name.
std::optional<std::string> reportFileToPrint(DataModel& m, Prompter& prompter);

// The formulas of the current diets (the formula grid's rows while their first diet cell holds
// something), after the report text when it is given and the flock's results (a paragraph per line)
// when there are any, and, when nutrients is true, the nutrients of the diets from the current-diet
// grid.
PrintDocument formulasDocument(const DataModel& m, const MainGrids& grids, const std::string* reportText,
                               bool nutrients, const std::string& header, std::string_view flockResults = {});

// The ingredient matrix in tables of at most six ingredients; the amount row shows each ingredient's
// price. The matrix itself is not touched.
PrintDocument matrixDocument(const DataModel& m, const std::string& locationName, const std::string& date,
                             const std::string& header);

// A text as the report window shows it: a paragraph per line, Tabs kept.
PrintDocument textDocument(std::string_view text, const std::string& header);

// Adds a grid to a document under a title: a table of its cells from the top-left cell to the last
// row and column that hold text, each column as wide as the grid's.
void addGrid(PrintDocument& doc, const std::string& title, const Grid& grid);

}  // namespace avistrel::core
