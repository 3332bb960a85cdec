// What the print window prints: a report as paragraphs and tables, built from a report file, from the
// current formulas and diets, or from the ingredient matrix; and the window's measures and lists.
#include "core/print/print_document.h"

#include <algorithm>

#include "core/data/display_format.h"
#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"

namespace avistrel::core {

namespace {

// Six columns, 3000 + 5 x 1400 = 10000 twips. A row with more cells goes on in steps of 1400,
// because widthOf repeats the last width.
constexpr const char* kWideFormat = "3000|1400|1400|1400|1400|1400;";

// Cuts text at every separator and keeps empty parts, so "a||b" gives three parts, a text ending
// in the separator gives an empty last part, and an empty text gives one empty part. The result is
// never empty.
std::vector<std::string> split(std::string_view text, char at) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(at, start);
        parts.emplace_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return parts;
}

void paragraph(PrintDocument& doc, std::string text) {
    PrintBlock b;
    b.text = std::move(text);
    doc.blocks.push_back(std::move(b));
}

// Appends an empty table block and returns its table for filling. The reference points into
// doc.blocks and may dangle once another block is added, so finish the rows before the next
// paragraph or table call.
PrintTable& table(PrintDocument& doc, std::string_view format) {
    PrintBlock b;
    b.isTable = true;
    b.table = tableOfFormat(format);
    doc.blocks.push_back(std::move(b));
    return doc.blocks.back().table;
}

// A line of a report table: a label padded with blanks before its first Tab loses those blanks
// when the label runs past the 20th character.
std::string trimmedLabel(std::string line) {
    // The limit is a zero-based offset: with the Tab at 20 the line is left alone, with the Tab at
    // 21 or later the blanks directly before it go. The Tab itself stays, since tableRow needs it
    // to separate the label from the first value.
    const std::size_t tab = line.find('\t');
    if (tab != std::string::npos && tab > 20) {
        std::size_t start = tab;
        while (start > 0 && line[start - 1] == ' ') --start;
        line.erase(start, tab - start);
    }
    return line;
}

// Reads the report file's lines in order; past its end every line is missing.
struct Lines {
    // Held by reference: the caller's vector must outlive the reader and stay unchanged, because
    // take hands out pointers into it.
    const std::vector<std::string>& lines;
    std::size_t next = 0;
    bool more() const { return next < lines.size(); }
    const std::string* take() { return more() ? &lines[next++] : nullptr; }
};

// Tabs become bars before the row is cut, so a bar already in the line also starts a new cell, and
// one semicolon at the very end of the line is dropped by addTableRow.
void tableRow(PrintTable& t, std::string line) {
    fnchange(line);
    addTableRow(t, line);
}

// Table rows up to the next line shorter than 3 characters, which is returned (nothing at the end of
// the file).
const std::string* tableUntilShortLine(Lines& in, PrintTable& t, bool trimLabels) {
    // The short line is consumed as well, so the caller's next take gives the line after it. A
    // null result tells the caller that the file ended, not just the table.
    while (const std::string* line = in.take()) {
        if (utf8Length(*line) < 3) return line;
        tableRow(t, trimLabels ? trimmedLabel(*line) : *line);
    }
    return nullptr;
}

// Takes up to count lines, empty ones included. At the end of the file it adds fewer paragraphs
// and no empty ones in their place.
void paragraphs(Lines& in, PrintDocument& doc, int count) {
    for (int k = 0; k < count; ++k)
        if (const std::string* line = in.take()) paragraph(doc, *line);
}

}  // namespace

std::string PrintDocument::plainText() const {
    std::string text = header + "\n";
    for (const PrintBlock& b : blocks) {
        if (!b.isTable) {
            text += b.text + "\n";
            continue;
        }
        for (const auto& row : b.table.rows) {
            // The Tab goes before each cell except the first, so a row shorter than its neighbours
            // gets no trailing Tabs.
            for (std::size_t c = 0; c < row.size(); ++c) text += (c ? "\t" : "") + row[c];
            text += "\n";
        }
    }
    return text;
}

// With widths 3000 and 1400, column 0 is 3000 and every later column 1400. A table without widths
// gives 0.
int PrintTable::widthOf(std::size_t c) const {
    if (widths.empty()) return 0;
    return widths[std::min(c, widths.size() - 1)];
}

// Counts the columns of the longest row, not the entries in widths. A table without rows is
// therefore 0 wide whatever its format says.
int PrintTable::width() const {
    std::size_t columns = 0;
    for (const auto& row : rows) columns = std::max(columns, row.size());
    int total = 0;
    for (std::size_t c = 0; c < columns; ++c) total += widthOf(c);
    return total;
}

namespace {

// The table narrowed so that its widest row is width twips at most.
PrintTable narrowed(const PrintTable& t, int width) {
    PrintTable out = t;
    const int total = t.width();
    if (total <= width || total <= 0) return out;
    // The new lists get one entry per real column, because a format may name fewer columns than
    // the rows have and each repeated width has to be scaled too.
    std::size_t columns = 0;
    for (const auto& row : t.rows) columns = std::max(columns, row.size());
    out.widths.clear();
    out.centred.clear();
    for (std::size_t c = 0; c < columns; ++c) {
        // Multiplied in long long so the product cannot overflow an int, and cut downwards so the
        // scaled widths never add up to more than width. Columns of 2800 and 1200 fitted to 2000
        // become 1400 and 600.
        out.widths.push_back(static_cast<int>(static_cast<long long>(t.widthOf(c)) * width / total));
        out.centred.push_back(!t.centred.empty() && t.centred[std::min(c, t.centred.size() - 1)]);
    }
    return out;
}

// The table's columns first..last (and its label column) as a table of their own.
PrintTable columnsOf(const PrintTable& t, std::size_t first, std::size_t last) {
    // The part copies the wrap setting and spells out width and centring for each column it takes.
    // Repeating the last entry would go wrong here, since the part's columns no longer start where
    // the format did.
    PrintTable part;
    part.wrap = t.wrap;
    const auto centred = [&](std::size_t c) {
        return !t.centred.empty() && t.centred[std::min(c, t.centred.size() - 1)];
    };
    part.widths.push_back(t.widthOf(0));
    part.centred.push_back(centred(0));
    for (std::size_t c = first; c <= last; ++c) {
        part.widths.push_back(t.widthOf(c));
        part.centred.push_back(centred(c));
    }
    for (const auto& row : t.rows) {
        // A later part leaves out rows with no cell at its first column. The first part keeps
        // every row, so headings that consist of a label alone are printed once and not above each
        // part.
        if (first > 1 && row.size() <= first) continue;
        // The label is repeated in front of the part's own cells; an empty row gets an empty label
        // so that the cells stay in their columns.
        std::vector<std::string> cells{row.empty() ? std::string() : row[0]};
        for (std::size_t c = first; c <= last && c < row.size(); ++c) cells.push_back(row[c]);
        part.rows.push_back(std::move(cells));
    }
    return part;
}

}  // namespace

// Works on a copy and leaves doc untouched. Paragraphs and tables that already fit pass through in
// their order, and the parts of a split table take the place of the original one after the other.
PrintDocument fittedToWidth(const PrintDocument& doc, int width) {
    PrintDocument out;
    out.header = doc.header;
    for (const PrintBlock& b : doc.blocks) {
        if (!b.isTable || b.table.width() <= width) {
            out.blocks.push_back(b);
            continue;
        }
        const PrintTable& t = b.table;
        std::size_t columns = 0;
        for (const auto& row : t.rows) columns = std::max(columns, row.size());
        // How many of the value columns fit beside the label column.
        std::size_t fit = 0;
        // With a label of 2800, seven columns of 1200 and a page of 9000, five value columns fit
        // (2800 + 5 x 1200 = 8800); a sixth would make 10000.
        for (int used = t.widthOf(0); fit + 1 < columns && used + t.widthOf(fit + 1) <= width; ++fit)
            used += t.widthOf(fit + 1);
        // Also catches a table that has only a label column. The divisions below need fit to be at
        // least 1.
        if (fit == 0) {
            PrintBlock narrow = b;
            narrow.table = narrowed(t, width);
            out.blocks.push_back(std::move(narrow));
            continue;
        }
        const std::size_t values = columns - 1;
        // Both divisions round up. Seven value columns with fit 5 need (7 + 4) / 5 = 2 parts, and
        // each takes (7 + 1) / 2 = 4, which gives 4 and 3 columns instead of 5 and 2.
        const std::size_t parts = (values + fit - 1) / fit;
        const std::size_t each = (values + parts - 1) / parts;
        // Column 0 is the label, so the value columns start at 1. The last part ends at the
        // table's last column and may be narrower than the others.
        for (std::size_t first = 1; first < columns; first += each) {
            PrintBlock part;
            part.isTable = true;
            part.table = columnsOf(t, first, std::min(first + each - 1, columns - 1));
            out.blocks.push_back(std::move(part));
        }
    }
    return out;
}

// The widths and centred lists grow together, one entry each per column, so one index serves both.
// The caret is removed before the number is read, as it would stand in front of the digits.
PrintTable tableOfFormat(std::string_view format) {
    PrintTable t;
    if (!format.empty() && format.back() == ';') format.remove_suffix(1);
    for (std::string column : split(format, '|')) {
        const bool centred = !column.empty() && column[0] == '^';
        if (centred) column.erase(0, 1);
        t.widths.push_back(static_cast<int>(readLeadingNumber(column)));
        t.centred.push_back(centred);
    }
    return t;
}

// Drops one closing semicolon at most. An empty text still adds a row, with a single empty cell,
// so blank lines of a report keep their place in the table.
void addTableRow(PrintTable& table, std::string_view cells) {
    if (!cells.empty() && cells.back() == ';') cells.remove_suffix(1);
    table.rows.push_back(split(cells, '|'));
}

void fnchange(std::string& text) { std::replace(text.begin(), text.end(), '\t', '|'); }

std::string ToInches(double twips, char decimalSep) {
    std::string text = formatNumber(twips / 1440, "#0.##", decimalSep);
    // A whole number leaves the format with a bare separator at its end, which is taken off before
    // the unit is added.
    if (!text.empty() && text.back() == decimalSep) text.pop_back();
    return text + "\"";
}

std::string ToMillimetres(double twips, char decimalSep) {
    // An inch is 1440 twips and 25.4 mm.
    std::string text = formatNumber(twips / 1440 * 25.4, "#0.#", decimalSep);
    if (!text.empty() && text.back() == decimalSep) text.pop_back();
    return text + " mm";
}

// Returns the first step above zoom, so a value between the steps moves to the next one: 60 gives
// 75. A zoom already above 100 is returned unchanged.
int zoomIn(int zoom) {
    for (int step : {30, 50, 75, 100})
        if (zoom < step) return step;
    return std::max(zoom, 100);
}

// Returns the first step below zoom: 60 gives 50, and 120 gives 75. At 30 or less no step is left
// and smallest is the answer.
int zoomOut(int zoom, int smallest) {
    for (int step : {75, 50, 30})
        if (zoom > step) return step;
    return smallest;
}

const std::vector<Caption>& printSetupCaptions() {
    // Built on the first call and kept, so the reference returned stays valid for later callers.
    static const std::vector<Caption> captions = {
        {"fraPaperSize", kTextPaperSize}, {"lblPaperSize0", kTextHeightKey},
        {"lblPaperSize1", kTextWidthKey}, {"opOrient0", kTextPortraitKey},
        {"opOrient1", kTextLandscapeKey}, {"fraLayout", kTextPageLayout},
        {"lblColumns", kTextColumnsKey},  {"lblMargins", kTextMargins},
        {"lblMargin0", kTextLeftKey},     {"lblMargin1", kTextRightKey},
        {"lblMargin2", kTextTopKey},      {"lblMargin3", kTextBottomKey},
        {"lblBorders", kTextBordersKey},  {"lblPages", kTextPageUpOrDown},
        {"CMDPAGEUP", kTextNextPage},     {"CMDPageDown", kTextPreviousPage},
        {"lblZoom", kTextZoomInOrOut},    {"CMDZOOMIN", kTextZoomIn},
        {"CMDzoomout", kTextZoomOut},     {"cmdOK", kTextPrintAndExit},
        {"CmdCancel", kTextCancel},
    };
    return captions;
}

// paperSizeText finds a name by counting from the text of code 1, so the paper texts must follow
// each other in code order. Adding or removing one between the first and the last stops the build
// here; swapping two would not be noticed.
static_assert(kTextPaperLetter - 1 + kLastPaperCode == kTextPaperA3ExtraTransverse);

// Codes 48 and 49 have no paper but still take a place in the numbering, so code 50 is
// kTextPaperLetter + 49. The custom size also gives -1, and its caller has to use kTextCustomPaper
// itself.
int paperSizeText(int code) {
    if (code < 1 || code > kLastPaperCode || code == 48 || code == 49) return -1;
    return kTextPaperLetter - 1 + code;
}

// Reads the lines once from top to bottom through one reader; each step starts where the one
// before stopped. The sections must therefore stay in the order in which the file holds them.
PrintDocument reportFileDocument(const std::vector<std::string>& lines, const std::string& header) {
    PrintDocument doc;
    doc.header = header;
    Lines in{lines};
    PrintTable& head = table(doc, "2500|1900|3000|1400;");
    for (int k = 0; k < 3; ++k)
        if (const std::string* line = in.take()) tableRow(head, *line);
    paragraphs(in, doc, 3);

    // Sections: the table format, whether long labels lose their padding, whether the short line
    // that ends the table is printed, and the paragraphs that follow it.
    struct Section {
        const char* format;
        bool trimLabels;
        bool showShortLine;
        int paragraphsAfter;
    };
    // Only the second section trims its labels, and only the fourth drops its closing short line,
    // which is read but not printed.
    const Section sections[4] = {{kWideFormat, false, true, 3},
                                 {kWideFormat, true, true, 2},
                                 {"^1200|^1400|^1400|^1400|^1400|^1400;", false, true, 2},
                                 {kWideFormat, false, false, 2}};
    for (const Section& s : sections) {
        // Checked before the table is added, so a file that ends between sections leaves no empty
        // table behind.
        if (!in.more()) return doc;
        PrintTable& t = table(doc, s.format);
        const std::string* shortLine = tableUntilShortLine(in, t, s.trimLabels);
        // The file ended inside the table: the rows read so far stay in the document and no later
        // section is started.
        if (!shortLine) return doc;
        if (s.showShortLine) paragraph(doc, *shortLine);
        paragraphs(in, doc, s.paragraphsAfter);
    }
    if (!in.more()) return doc;
    // Whatever follows the four sections becomes one table. No short line ends it, so short and
    // empty lines become rows here.
    PrintTable& rest = table(doc, kWideFormat);
    while (const std::string* line = in.take()) tableRow(rest, trimmedLabel(*line));
    return doc;
}

// Changes the model on the way: a chosen name replaces PrintFileName even if it is turned down
// below, while ReportFileName changes only once a file is accepted.
std::optional<std::string> reportFileToPrint(DataModel& m, Prompter& prompter) {
    if (!FileExists(m.PrintFileName)) {
        FileChoice choice;
        choice.title = langText(m, kTextChooseFileToPrint);
        choice.filter = langText(m, kTextTextFiles) + "|*.TXT;*.txt";
        choice.folder = std::filesystem::path(m.LocationFolder);
        const auto chosen = prompter.chooseOpenFile(choice);
        if (!chosen) return std::nullopt;
        m.PrintFileName = chosen->string();
        // The dialog can hand back the bare pattern instead of a file name; the user is told that
        // nothing was chosen.
        if (m.PrintFileName == "*.txt") {
            prompter.message(langText(m, kTextNoFileChosen));
            return std::nullopt;
        }
    }
    // Applies to the stored name and to a chosen one alike, and a chosen file has not been looked
    // up on the disk before this point.
    if (utf8Length(m.PrintFileName) < 6 || !FileExists(m.PrintFileName)) return std::nullopt;
    m.ReportFileName = m.PrintFileName;
    return m.PrintFileName;
}

PrintDocument formulasDocument(const DataModel& m, const MainGrids& grids, const std::string* reportText,
                               bool nutrients, const std::string& header, std::string_view flockResults) {
    PrintDocument doc;
    doc.header = header;
    if (reportText) paragraph(doc, *reportText);
    // Takes one line off the front per round. The last line needs no line feed, and a line feed at
    // the very end adds no empty paragraph.
    while (!flockResults.empty()) {
        const std::size_t end = flockResults.find('\n');
        paragraph(doc, std::string(flockResults.substr(0, end)));
        flockResults.remove_prefix(end == std::string_view::npos ? flockResults.size() : end + 1);
    }
    paragraph(doc, langTextWith(m, kTextIngredientFormulasFor, {std::to_string(m.DietCount)}));
    PrintTable& t = table(doc, "2800|1200|1200|1200|1200|1200|1200|1200;");
    t.wrap = true;
    const Grid& formula = grids.Gridformula;
    // Column 1 holds the row's name and the diets start at column 2. The end is held to the grid's
    // last column, as the grid may have fewer columns than DietCount + 3.
    const int lastFormulaCol = std::min(m.DietCount + 3, formula.cols() - 1);
    // The column count is tested before column 2 is read, and the first row with an empty cell
    // there ends the formulas.
    for (int r = 0; r < formula.rows() && formula.cols() > 2 && !formula.textMatrix(r, 2).empty(); ++r) {
        std::vector<std::string> row{formula.textMatrix(r, 1)};
        for (int c = 2; c <= lastFormulaCol; ++c) row.push_back(formula.textMatrix(r, c));
        t.rows.push_back(std::move(row));
    }
    if (!nutrients) return doc;
    // The heading goes into the same table as rows of one cell, so the nutrients below share the
    // column widths of the formulas above.
    for (const std::string& line : {std::string("  "), langText(m, kTextNutrientsInDiets), std::string("  ")})
        t.rows.push_back({line});
    const Grid& feed = grids.GridCurrFeed;
    // Nutrients begin at row 4, after the heading rows, so row NutCount + 3 is the last one. A
    // smaller grid ends the list sooner.
    for (int r = 0; r <= m.NutCount + 3 && r < feed.rows(); ++r) {
        std::vector<std::string> row;
        // As the diet grid shows them: nutrients named in the language in use, dates in the locale's order.
        for (int c = 0; c <= m.DietCount && c < feed.cols(); ++c) {
            const std::string& text = feed.textMatrix(r, c);
            // Only the names in column 0 from row 4 on are translated and only row 1 holds dates;
            // other cells are printed as the grid has them.
            row.push_back(c == 0   ? (r >= 4 ? nutrientNameShown(m, text) : text)
                          : r == 1 ? showFileDate(m, text)
                                   : text);
        }
        t.rows.push_back(std::move(row));
    }
    return doc;
}

PrintDocument matrixDocument(const DataModel& m, const std::string& locationName, const std::string& date,
                             const std::string& header) {
    PrintDocument doc;
    doc.header = header;
    paragraph(doc, locationName + "  " + langText(m, kTextMatrixReport) + "  " + date);
    // Values above 100 get one decimal and the others three, so 250 is shown with one and 100
    // itself with three.
    const auto value = [&m](double x) { return showNumber(m, x, x > 100 ? "####.0" : "##.##0"); };
    const int ingredients = std::min(m.IngCount, kMaxIng);
    // Fourteen ingredients give the tables 1 to 6, 7 to 12 and 13 to 14.
    for (int first = 1; first <= ingredients; first += 6) {
        const int last = std::min(first + 5, ingredients);
        PrintTable& t = table(doc, "2800|1200|1200|1200|1200|1200|1200;");
        t.wrap = true;
        // The empty first cell keeps the ingredient names above their values, since the rows below
        // start with the nutrient's name.
        std::vector<std::string> names{""};
        for (int i = first; i <= last; ++i) names.push_back(m.IngName(i));
        t.rows.push_back(std::move(names));
        for (int n = 1; n <= std::min(m.NutCount, kMaxNut); ++n) {
            // The amount of every ingredient is 100; its place shows the price instead.
            std::vector<std::string> row{n == 1 ? langText(m, kTextPrice)
                                                : nutrientNameShown(m, m.NutName(n))};
            for (int i = first; i <= last; ++i)
                row.push_back(value(n == 1 ? m.IngPrice(i) : m.NutMatrix(n, i)));
            t.rows.push_back(std::move(row));
        }
    }
    return doc;
}

PrintDocument textDocument(std::string_view text, const std::string& header) {
    PrintDocument doc;
    doc.header = header;
    // split gives an empty last part for a text that ends in a line feed, and that block is
    // removed below. An empty text keeps its one empty paragraph.
    for (const std::string& line : split(text, '\n')) {
        PrintBlock b;
        b.text = line;
        doc.blocks.push_back(std::move(b));
    }
    // A final line feed starts no line of its own.
    if (!text.empty() && text.back() == '\n') doc.blocks.pop_back();
    return doc;
}

void addGrid(PrintDocument& doc, const std::string& title, const Grid& grid) {
    PrintBlock heading;
    heading.text = title;
    doc.blocks.push_back(std::move(heading));
    // -1 stands for no text found. Rows are visited in rising order, so the latest hit is the last
    // row, but the last column needs a maximum because any row may reach furthest.
    int lastCol = -1, lastRow = -1;
    for (int r = 0; r < grid.rows(); ++r)
        for (int c = 0; c < grid.cols(); ++c)
            if (!grid.textMatrix(r, c).empty()) {
                lastRow = r;
                lastCol = std::max(lastCol, c);
            }
    // A grid without text leaves just its title in the document.
    if (lastCol < 0) return;
    PrintBlock b;
    b.isTable = true;
    for (int c = 0; c <= lastCol; ++c) {
        // Column widths are copied unchanged, so the grid has to give them in twips like every
        // other PrintTable.
        b.table.widths.push_back(grid.colWidth(c));
        b.table.centred.push_back(false);
    }
    for (int r = 0; r <= lastRow; ++r) {
        std::vector<std::string> row;
        for (int c = 0; c <= lastCol; ++c) row.push_back(grid.textMatrix(r, c));
        b.table.rows.push_back(std::move(row));
    }
    doc.blocks.push_back(std::move(b));
}

}  // namespace avistrel::core
