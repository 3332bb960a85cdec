// The outside-matrix sorting dialog's rules.
#include "core/matrix/sort_matrix.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <system_error>

#include "core/data/display_format.h"
#include "core/data/language.h"
#include "core/data/location_load.h"
#include "core/data/location_paths.h"
#include "core/data/matrix_file.h"
#include "core/data/number_field.h"
#include "core/data/number_text.h"
#include "core/data/seq_file.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"
#include "core/data/text_trim.h"
#include "core/data/value_ranges.h"
#include "core/formulation/restriction_file.h"
#include "core/grid/grid_commands.h"

namespace avistrel::core {

namespace fs = std::filesystem;

namespace {

constexpr Colour kWhite = rgb(255, 255, 255);
constexpr Colour kRed = rgb(255, 0, 0);
constexpr Colour kCorner = rgb(195, 255, 255);

// The words of a heading, in capitals: letters and digits, every other character a separator
// ("Met+Cys %" gives MET and CYS).
std::vector<std::string> headingWords(std::string_view heading) {
    std::vector<std::string> words(1);
    for (char c : heading) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) != 0 || u >= 0x80) {
            words.back().push_back(static_cast<char>(std::toupper(u)));
        } else if (!words.back().empty()) {
            words.emplace_back();
        }
    }
    if (words.back().empty()) words.pop_back();
    return words;
}

// The same text, compared without regard to case or the blanks and Tabs around it.
std::string sameNameKey(std::string_view name) {
    std::string key = trimBlanksAndTabs(name);
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return key;
}

// The location box's own items and their texts in every language are no location's name.
bool isLocationName(const DataModel& m, const std::string& box) {
    const std::string name = trimBlanksAndTabs(box);
    return !name.empty() && locationItemKey(m, name) == name && name != kLocationPrompt &&
           name != kWriteNewName && name != kSearchLocation;
}

void readPastedNames(SortMatrix& s) {
    s.pastedNames.clear();
    for (int c = 0; c < s.GridMat.cols(); ++c) s.pastedNames.push_back(s.GridMat.textMatrix(0, c));
}

// The nutrients of the grid: headers from column 1 up to the first empty one, at most 121.
int headerCount(const Grid& g) {
    int n = 0;
    while (n + 1 < g.cols() && n < kMaxNut && !g.textMatrix(0, n + 1).empty()) ++n;
    return n;
}

// Nothing pasted or typed: every cell empty but the corner's mark.
bool worksheetEmpty(const Grid& g) {
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c)
            if (!g.textMatrix(r, c).empty() && !(r == 0 && c == 0 && g.textMatrix(r, c) == kPasteHereMark))
                return false;
    return true;
}

void matchLabelColumns(SortMatrix& s) {
    s.GridNutnames.setCols(std::max(s.GridMat.cols(), 2));
    NutNameFill(s);
}

}  // namespace

int fixedNutrientOf(std::string_view heading) {
    const std::vector<std::string> words = headingWords(heading);
    const auto has = [&](std::initializer_list<const char*> starts) {
        for (const std::string& w : words)
            for (const char* start : starts)
                if (w.rfind(start, 0) == 0) return true;
        return false;
    };
    const auto is = [&](std::initializer_list<const char*> whole) {
        for (const std::string& w : words)
            for (const char* name : whole)
                if (w == name) return true;
        return false;
    };
    // English and Portuguese names and their usual shortenings; the two sums before their parts.
    if (has({"ENERG"}) || is({"ME", "AME", "AMEN", "MEN", "TME", "TMEN", "EM", "EMA", "EMAN"})) return 2;
    if (has({"PROTEIN", "PROTE"}) || is({"CP", "PB"})) return 3;
    const bool phe = has({"PHE", "FEN"});
    const bool tyr = has({"TYR", "TIR"});
    const bool met = has({"MET"});
    const bool cys = has({"CYS", "CIS"});
    if ((phe && tyr) || has({"PHETYR", "FENTIR"})) return 8;
    if ((met && cys) || has({"METCYS", "METCIS", "TSAA", "SAA", "AAS"})) return 10;
    if (has({"ARG"})) return 4;
    if (has({"HIS"})) return 5;
    if (has({"LYS", "LIS"})) return 6;
    if (has({"TRP", "TRY", "TRIP"})) return 7;
    if (phe) return 9;
    if (met) return 11;
    if (has({"THR", "TREO"})) return 12;
    if (has({"ISOL", "ILE"})) return 14;
    if (has({"LEU"})) return 13;
    if (has({"VAL"})) return 15;
    return 0;
}

const std::vector<std::string>& sortNutrientLabels() {
    static const std::vector<std::string> labels = {
        "Price",      "Met. Energy", "Protein",        "ARGININE",      "HISTIDINE",
        "LYSINE",     "TRYPTOPHANE", "PHE + TYROSINE", "PHENYLALANINE", "MET + CYS",
        "METHIONINE", "THREONINE",   "LEUCINE",        "ISOLEUCINE",    "VALINE"};
    return labels;
}

void sortMatLoad(SortMatrix& s, const DataModel& m) {
    ResetGrid(s);
    s.GridNutnames.setCols(s.GridMat.cols());
    NutNameFill(s);
    s.sortSaveOn = false;
    s.namesFixed = false;
    s.target = 0;
    AddList1(s, m.ProgramFolder);
    s.locationBox = kLocationPrompt;
}

void ResetGrid(SortMatrix& s) {
    Grid& g = s.GridMat;
    g.clearTexts();
    g.setFixedRows(0);
    g.setFixedCols(0);
    // Names and values can be corrected in place; fixed names (after a paste) are moved instead.
    g.setEditable(true);
    g.setRows(kSortGridRows);
    g.setCols(kSortGridCols);
    g.setRowHeight(0, 400);
    g.setColWidth(0, 2000);
    g.setTextMatrix(0, 0, kPasteHereMark);
    g.setCellBackColour(0, 0, kCorner);
    g.setRow(0);
    g.setCol(0);
    // Scrolled back to the corner marked for the next paste, which the fixed headings hid.
    g.setTopRow(0);
    s.pastedNames.clear();
    matchLabelColumns(s);
}

void NutNameFill(SortMatrix& s) {
    Grid& g = s.GridNutnames;
    g.setTextMatrix(0, 0, kIngredientNamesMark);
    g.setColWidth(0, 2000);
    const auto& labels = sortNutrientLabels();
    for (int c = 1; c < g.cols(); ++c) {
        const auto i = static_cast<std::size_t>(c - 1);
        g.setTextMatrix(0, c, i < labels.size() ? labels[i] : std::string());
    }
}

void AddList1(SortMatrix& s, const fs::path& folder) {
    s.locationFolder = folder.string();
    if (!s.locationFolder.empty() && s.locationFolder.back() != '/') s.locationFolder += '/';
    s.locations.clear();
    std::error_code ec;
    std::vector<std::string> names;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string file = it->path().filename().string();
        const auto dot = file.find(".clb");
        if (dot == std::string::npos || dot == 0) continue;
        names.push_back(file.substr(0, dot));
    }
    std::sort(names.begin(), names.end());
    if (names.size() > kMaxLocations) names.resize(kMaxLocations);
    s.locations = std::move(names);
    s.locations.push_back(kWriteNewName);
    s.locations.push_back(kSearchLocation);
}

void searchLocation(SortMatrix& s, const fs::path& file) {
    std::string name = file.filename().string();
    if (name.size() > 4) name.resize(name.size() - 4);
    AddList1(s, file.parent_path());
    s.locationBox = name;
}

void pasteSortMatrix(SortMatrix& s, std::string_view text) {
    Grid& g = s.GridMat;
    // An empty worksheet takes the matrix at its corner, the heading line in the headings' row and
    // the names in theirs, whichever cell the user clicked last.
    if (worksheetEmpty(g)) {
        g.setRow(0);
        g.setCol(0);
    }
    // A matrix with its nutrients down the rows may be longer than the grid: room is made for it.
    const auto rows = splitClipboardText(text);
    const int needed = g.row() + static_cast<int>(rows.size());
    if (needed > g.rows()) g.setRows(needed);
    pasteTextToGrid(g, text);
    s.namesFixed = true;
    const CellBlock filled = filledBlock(g);
    g.setCols(std::max(filled.lastCol + 1, 14) + 4);
    g.setRows(filled.lastRow + 1 + 4);
    readPastedNames(s);
    matchLabelColumns(s);
}

void Transpose(SortMatrix& s) {
    const Grid old = s.GridMat;
    Grid& g = s.GridMat;
    g.clearTexts();
    g.setRows(old.cols());
    // The program's fifteen nutrients keep their place to be matched, as after a paste.
    g.setCols(std::max(old.rows(), 18));
    for (int r = 0; r < old.rows(); ++r)
        for (int c = 0; c < old.cols(); ++c) g.setTextMatrix(c, r, old.textMatrix(r, c));
    readPastedNames(s);
    matchLabelColumns(s);
}

void chooseTarget(SortMatrix& s, int col) {
    Grid& g = s.GridNutnames;
    for (int c = 1; c <= 16 && c < g.cols(); ++c) g.setCellBackColour(0, c, kWhite);
    // The names column is no nutrient's place.
    if (col < 1 || col >= g.cols()) {
        s.target = 0;
        return;
    }
    s.target = col;
    g.setCellBackColour(0, col, kRed);
}

bool GridMat_DblClick(SortMatrix& s, int col) {
    if (s.target < 1 || col < 2 || col >= s.GridMat.cols() || s.target >= s.GridMat.cols()) return false;
    moveColumn(s.GridMat, col, s.target);
    s.GridNutnames.setCellBackColour(0, s.target, kWhite);
    s.target = 0;
    return true;
}

void moveColumn(Grid& g, int from, int to) {
    if (from == to || !g.inside(0, from) || !g.inside(0, to)) return;
    const int step = from < to ? 1 : -1;
    for (int r = 0; r < g.rows(); ++r) {
        const std::string moving = g.textMatrix(r, from);
        for (int c = from; c != to; c += step) g.setTextMatrix(r, c, g.textMatrix(r, c + step));
        g.setTextMatrix(r, to, moving);
    }
}

void moveRow(Grid& g, int from, int to) {
    if (from == to || !g.inside(from, 0) || !g.inside(to, 0)) return;
    const int step = from < to ? 1 : -1;
    for (int c = 0; c < g.cols(); ++c) {
        const std::string moving = g.textMatrix(from, c);
        for (int r = from; r != to; r += step) g.setTextMatrix(r, c, g.textMatrix(r + step, c));
        g.setTextMatrix(to, c, moving);
    }
}

void moveRows(Grid& g, int first, int last, int to) {
    if (first < 1 || last < first || last >= g.rows() || to < 1 || to >= g.rows()) return;
    if (to >= first && to <= last) return;
    const int count = last - first + 1;
    if (to > last) {
        // Dropped below: the block ends at the row dropped on.
        for (int k = 0; k < count; ++k) moveRow(g, first, to);
    } else {
        for (int k = 0; k < count; ++k) moveRow(g, first + k, to + k);
    }
}

void addBlankColumn(SortMatrix& s, int col) {
    Grid& g = s.GridMat;
    if (col < 1 || col >= g.cols()) return;
    g.setCols(g.cols() + 1);
    moveColumn(g, g.cols() - 1, col);
    matchLabelColumns(s);
}

void removeColumn(SortMatrix& s, int col) {
    Grid& g = s.GridMat;
    if (col < 1 || col >= g.cols() || g.cols() <= 2) return;
    moveColumn(g, col, g.cols() - 1);
    g.setCols(g.cols() - 1);
    matchLabelColumns(s);
}

namespace {

// Moves every diet's bounds of a restriction table from the old names' places to the new names'
// places; name j's entry in the table is j + shift. The first `byPlace` names are the program's own
// nutrients, read by place whatever their headings: their bounds stay with the place. Any other name
// not found again gets no bounds.
template <typename Table, typename Names>
void followNames(Table& table, const Table& old, const Names& names, const Names& oldNames, int count,
                 int oldCount, int shift, int byPlace) {
    for (int d = 1; d <= kMaxDiet; ++d)
        for (int kind = kMin; kind <= kMax; ++kind)
            for (int k = 1; k <= Table::upper(2); ++k) table(d, kind, k) = 0;
    for (int j = 1; j <= count; ++j) {
        const int k = j + shift;
        if (k < 1) continue;
        if (j <= byPlace && j <= oldCount) {
            for (int d = 1; d <= kMaxDiet; ++d)
                for (int kind = kMin; kind <= kMax; ++kind) table(d, kind, k) = old(d, kind, k);
            continue;
        }
        const std::string name = trimBlanksAndTabs(names(j));
        for (int oj = 1; oj <= oldCount; ++oj) {
            if (trimBlanksAndTabs(oldNames(oj)) != name || oj + shift < 1) continue;
            for (int d = 1; d <= kMaxDiet; ++d)
                for (int kind = kMin; kind <= kMax; ++kind) table(d, kind, k) = old(d, kind, oj + shift);
            break;
        }
    }
}

// The price column's cells and the nutrient values'.
const NumberField& sortPriceField() {
    static const NumberField field = [] {
        NumberField f = valueRange(ValueRange::IngredientPrice);
        f.blankAllowed = true;
        return f;
    }();
    return field;
}
const NumberField& sortValueField() { return valueRange(ValueRange::NutrientOther); }

// The cells of the matrix to be saved that hold no number of their range, each named by its column's
// heading and its row's ingredient: the message telling them (the first few, then how many more), or
// empty when every cell holds one.
std::string sortCellsRefused(const DataModel& m, const Grid& g, int ings, int nuts) {
    constexpr int kNamed = 8;
    std::vector<std::string> refusals;
    for (int i = 1; i <= ings; ++i)
        for (int j = 1; j <= nuts && j < g.cols(); ++j) {
            NumberField field = j == 1 ? sortPriceField() : sortValueField();
            field.name =
                trimBlanksAndTabs(g.textMatrix(0, j)) + " (" + trimBlanksAndTabs(g.textMatrix(i, 0)) + ")";
            const FieldReading read = readNumberField(m, field, g.textMatrix(i, j));
            if (!read) refusals.push_back(read.message);
        }
    if (refusals.empty()) return {};
    const auto said = [&](int n, const char* english) {
        const std::string text = langText(m, n);
        return text.empty() ? std::string(english) : text;
    };
    std::string message =
        said(kTextSortCellsRefused, "The matrix was not saved; these cells hold no number of their range:");
    for (std::size_t k = 0; k < refusals.size() && k < kNamed; ++k) message += "\n" + refusals[k];
    if (refusals.size() > kNamed) {
        std::string more = said(kTextPasteRefusedMore, "... and #1 more cells.");
        if (const auto at = more.find("#1"); at != std::string::npos)
            more.replace(at, 2, std::to_string(refusals.size() - kNamed));
        message += "\n" + more;
    }
    return message;
}

// The nutrients the headings leave without their own place: what the user is to be told before
// the matrix is saved. A heading twice, or one that names a program nutrient standing under
// another one, keeps the matrix from being saved (refused); a heading the program does not know
// standing under one of its nutrients, or a nutrient without a column, is asked about (unsure).
struct HeadingCheck {
    std::vector<std::string> refused;
    std::vector<std::string> unsure;
};

HeadingCheck checkHeadings(const DataModel& m, const Grid& g, int nuts) {
    HeadingCheck out;
    const auto& labels = sortNutrientLabels();
    const int fixed = static_cast<int>(labels.size());
    // A place is named as the strip above the sheet shows it, in the language in use.
    const auto label = [&](int position) {
        return sortHeadingShown(m, labels[static_cast<std::size_t>(position - 1)]);
    };
    std::vector<std::string> seen{sameNameKey(g.textMatrix(0, 1))};
    std::vector<std::string> said;
    const auto among = [](const std::vector<std::string>& keys, const std::string& key) {
        return std::find(keys.begin(), keys.end(), key) != keys.end();
    };
    for (int j = 2; j <= nuts; ++j) {
        const std::string heading = trimBlanksAndTabs(g.textMatrix(0, j));
        const std::string key = sameNameKey(heading);
        if (among(seen, key)) {
            if (!among(said, key)) out.refused.push_back(langTextWith(m, kTextSortHeadingTwice, {heading}));
            said.push_back(key);
            continue;
        }
        seen.push_back(key);
        if (j > fixed) continue;
        const int named = fixedNutrientOf(heading);
        if (named == j) continue;
        if (named >= 2)
            out.refused.push_back(
                langTextWith(m, kTextSortHeadingMisplaced, {heading, label(j), label(named)}));
        else
            out.unsure.push_back(langTextWith(m, kTextSortHeadingUnknown, {heading, label(j)}));
    }
    for (int j = std::max(nuts + 1, 2); j <= fixed; ++j)
        out.unsure.push_back(langTextWith(m, kTextSortNutrientMissing, {label(j)}));
    return out;
}

}  // namespace

namespace {
constexpr struct {
    const char* key;
    int text;
} kLocationItems[] = {{kLocationPrompt, kTextLocation},
                      {kWriteNewName, kTextWriteNewName},
                      {kSearchLocation, kTextSearchLocation}};
}  // namespace

std::string locationItemShown(const DataModel& m, const std::string& item) {
    for (const auto& own : kLocationItems)
        if (item == own.key && !langText(m, own.text).empty()) return langText(m, own.text);
    return item;
}

std::string locationItemKey(const DataModel& m, const std::string& text) {
    for (const auto& own : kLocationItems)
        if (isLangText(m, own.text, text)) return own.key;
    return text;
}

namespace {

// The matrix and the restrictions another location's files hold (its restrictions as read, in
// NutRestrictEdit and IngRestrict), when that location has the files a choice of it opens; nothing
// for the location in force, or for a name without such files, or files that do not read.
std::unique_ptr<DataModel> ownLocationFiles(const DataModel& m, const std::string& folder,
                                            const std::string& name) {
    if (name == m.LocationName) return nullptr;
    const fs::path at(folder);
    for (const char* ending : {".clb", ".stg", ".cal", "restrict.dat"})
        if (!FileExists(findFileCaseInsensitive(at, name + ending))) return nullptr;
    auto own = std::make_unique<DataModel>(m);
    own->LocationFolder = folder;
    own->LocationName = name;
    SetLocationFileNames(*own);
    try {
        if (!LoadLP(*own).loaded || !LoadRestrictions(*own).found) return nullptr;
    } catch (const FileError&) {
        return nullptr;
    }
    return own;
}

}  // namespace

SortSaveResult saveSortMatrix(SortMatrix& s, DataModel& m, Prompter& prompter) {
    if (!isLocationName(m, s.locationBox)) {
        prompter.message(langText(m, kTextSelectOrWriteLocation));
        return {SortSave::NoLocation, {}};
    }
    const Grid& g = s.GridMat;
    const int nuts = headerCount(g);
    int ings = 0;
    while (ings + 1 < g.rows() && ings < kMaxIng && !g.textMatrix(ings + 1, 0).empty()) ++ings;
    if (const std::string refused = sortCellsRefused(m, g, ings, nuts); !refused.empty()) {
        prompter.message(refused);
        return {SortSave::Refused, {}};
    }
    // The program reads its nutrients by place: each column is to stand under the nutrient it
    // holds, once. Nothing is saved before the user has been told of any that does not.
    HeadingCheck headings = checkHeadings(m, g, nuts);
    // Without a nutrient headed in the first row, or without an ingredient named in the first
    // column, the matrix in use would be replaced by nothing but zeros: the missing are named and
    // nothing changes.
    const bool nothingToSave = nuts < 2 || ings == 0;
    if (nothingToSave) {
        headings.refused.insert(headings.refused.end(), headings.unsure.begin(), headings.unsure.end());
        headings.unsure.clear();
    }
    if (nothingToSave || !headings.refused.empty()) {
        std::string text = langText(m, kTextSortHeadingsRefused);
        for (const std::string& line : headings.refused) text += "\n" + line;
        prompter.message(text);
        return {SortSave::Refused, {}};
    }
    if (!headings.unsure.empty()) {
        std::string text = langText(m, kTextSortHeadingsUnsure);
        for (const std::string& line : headings.unsure) text += "\n" + line;
        text += "\n" + langText(m, kTextSortSaveAsItStands);
        if (!prompter.askYesNo(text)) return {SortSave::Refused, {}};
    }
    const bool cut = (nuts == kMaxNut && nuts + 1 < g.cols() && !g.textMatrix(0, nuts + 1).empty()) ||
                     (ings == kMaxIng && ings + 1 < g.rows() && !g.textMatrix(ings + 1, 0).empty());
    if (cut) prompter.message(langText(m, kTextSortMatrixCut));

    // The restrictions belong to nutrients and ingredients, not to places in the matrix: each bound
    // goes where its nutrient or ingredient now stands, and one no longer in the matrix has none.
    // Another location with files of its own keeps its own restrictions, as its files hold them.
    const std::string target = trimBlanksAndTabs(s.locationBox);
    const std::unique_ptr<DataModel> own = ownLocationFiles(m, s.locationFolder, target);
    const DataModel& old = own ? *own : m;
    const auto oldNutNames = old.NutName;
    const auto oldIngNames = old.IngName;
    const int oldNuts = old.NutCount;
    const int oldIngs = old.IngCount;
    const auto oldNutRestrict = own ? own->NutRestrictEdit : m.NutRestrict;
    const auto oldIngRestrict = old.IngRestrict;

    // The old matrix goes whole: names left beyond the new counts would be counted again.
    for (int n = 1; n <= kMaxNut; ++n) m.NutName(n).clear();
    for (int i = 1; i <= kMaxIng; ++i) {
        m.IngName(i).clear();
        m.IngPrice(i) = 0;
        for (int n = 1; n <= kMaxNut; ++n) m.NutMatrix(n, i) = 0;
    }
    for (int j = 1; j <= nuts; ++j) m.NutName(j) = g.textMatrix(0, j);
    m.NutCount = nuts;
    for (int i = 1; i <= ings; ++i) {
        m.IngName(i) = g.textMatrix(i, 0);
        m.IngPrice(i) = g.inside(i, 1) ? TextToDouble(g.textMatrix(i, 1)) : 0;
        // The amount row of the formulation counts every ingredient at 100 %.
        m.NutMatrix(1, i) = 100;
        for (int j = 2; j <= nuts; ++j) m.NutMatrix(j, i) = TextToDouble(g.textMatrix(i, j));
    }
    m.IngCount = ings;
    followNames(m.NutRestrict, oldNutRestrict, m.NutName, oldNutNames, nuts, oldNuts, -1,
                static_cast<int>(sortNutrientLabels().size()));
    followNames(m.IngRestrict, oldIngRestrict, m.IngName, oldIngNames, ings, oldIngs, 0, 0);
    // The restriction file is the chosen location's own.
    if (target != m.LocationName) m.RestrictFileName = target + "restrict.dat";
    m.LocationFolder = s.locationFolder;
    m.LocationName = target;
    s.sortSaveOn = true;
    try {
        MatrixSaveContext context;
        context.locationBox = m.LocationName;
        const ModelParts wrote = SaveMatrixWithItsRestrictions(m, prompter, context);
        if (wrote.empty()) return {SortSave::NotWritten, {}};
        // The location goes on with its matrix as the file gives it back, as a choice of it would
        // read it.
        const MatrixLoad load = LoadLP(m);
        if (!load.message.empty()) prompter.message(toldText(m, load.told, load.message));
        copyWorkingToImportSide(m);
        return {SortSave::Saved, wrote};
    } catch (const FileError& e) {
        prompter.message(failureText(m, e));
        return {SortSave::NotWritten, {}};
    }
}

std::vector<std::string> sortFileLines(const SortMatrix& s) {
    const int n = headerCount(s.GridMat);
    std::vector<int> position(static_cast<std::size_t>(n) + 1, 0);
    const int pasted = std::min<int>(n, static_cast<int>(s.pastedNames.size()) - 1);
    for (int k = 0; k <= pasted; ++k) {
        for (int j = 1; j <= n; ++j) {
            if (s.GridMat.textMatrix(0, j) == s.pastedNames[static_cast<std::size_t>(k)]) {
                position[static_cast<std::size_t>(j)] = k;
                break;
            }
        }
    }
    SeqWriter out;
    out.integer(n).endLine();
    for (int j = 1; j <= n; ++j)
        out.integer(j)
            .zone()
            .integer(position[static_cast<std::size_t>(j)])
            .tab()
            .text(s.GridMat.textMatrix(0, j))
            .endLine();
    return out.lines();
}

SortFileRead readSortFile(const fs::path& path) {
    SortFileRead result;
    try {
        const std::vector<std::string> lines = readTextLines(path);
        if (lines.empty()) throw FileError(path, 1, told(kTextFileIsEmpty));
        std::size_t used = 0;
        const double first = fileNumber(lines[0], path, 1, &used);
        const auto count = used > 0 ? wholeNumberIn(first, 0, kMaxNut) : std::nullopt;
        if (!count) throw FileError(path, 1, told(kTextSortCountRange));
        for (int j = 1; j <= *count; ++j) {
            if (static_cast<std::size_t>(j) >= lines.size())
                throw FileError(path, j + 1, told(kTextFileEndsBeforeNutrients, {toldNumber(*count)}));
            const std::string& line = lines[static_cast<std::size_t>(j)];
            const auto tab = line.find('\t');
            if (tab != std::string::npos) {
                result.names.push_back(trimBlanksAndTabs(std::string_view(line).substr(tab + 1)));
                continue;
            }
            // Without a Tab: number, number and the name, separated by blanks or commas.
            std::string_view rest = line;
            for (int item = 0; item < 2; ++item) {
                const auto start = rest.find_first_not_of(" ,");
                if (start == std::string_view::npos) {
                    rest = {};
                    break;
                }
                rest.remove_prefix(start);
                const auto end = rest.find_first_of(" ,");
                rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
            }
            const auto start = rest.find_first_not_of(" ,");
            result.names.push_back(start == std::string_view::npos ? std::string()
                                                                   : trimBlanksAndTabs(rest.substr(start)));
        }
    } catch (const FileError& e) {
        result.names.clear();
        result.error = e.what();
        result.told = e.told();
    }
    return result;
}

void applySortOrder(SortMatrix& s, const std::vector<std::string>& names) {
    Grid& g = s.GridMat;
    for (std::size_t k = 0; k < names.size(); ++k) {
        const int j = static_cast<int>(k) + 1;
        if (j >= g.cols()) g.setCols(j + 1);
        int found = 0;
        for (int c = j; c < g.cols() && found == 0; ++c)
            if (g.textMatrix(0, c) == names[k]) found = c;
        if (found > 0) {
            moveColumn(g, found, j);
        } else {
            // A nutrient this paste lacks gets an empty column in its place.
            g.setCols(g.cols() + 1);
            moveColumn(g, g.cols() - 1, j);
        }
    }
    matchLabelColumns(s);
    s.sortSaveOn = true;
}

fs::path sortFileProposal(const SortMatrix& s) {
    return fs::path(s.locationFolder) / (s.locationBox + "Sort.txt");
}

namespace {

FileChoice sortFileChoice(const DataModel& m, const SortMatrix& s, int title) {
    FileChoice choice;
    choice.title = langText(m, title);
    choice.filter = langText(m, kTextTextFiles) + "|*.txt";
    const fs::path proposal = sortFileProposal(s);
    choice.folder = proposal.parent_path();
    choice.fileName = proposal.filename().string();
    return choice;
}

}  // namespace

SaveResult saveSortInfo(const DataModel& m, SortMatrix& s, Prompter& prompter) {
    const auto file = prompter.chooseSaveFile(sortFileChoice(m, s, kTextCreateSortFile));
    if (!file) return {};
    const SaveResult saved = saveTextLines(*file, sortFileLines(s));
    if (saved.status == SaveResult::Status::Failed) prompter.message(toldText(m, saved.told, saved.message));
    return saved;
}

bool openSortInfo(const DataModel& m, SortMatrix& s, Prompter& prompter) {
    const auto file = prompter.chooseOpenFile(sortFileChoice(m, s, kTextOpenSortFile));
    if (!file) return false;
    const SortFileRead read = readSortFile(*file);
    if (!read.ok()) {
        prompter.message(toldText(m, read.told, read.error));
        return false;
    }
    applySortOrder(s, read.names);
    return true;
}

SaveResult exportSortMatrix(const SortMatrix& s, const DataModel& m, Prompter& prompter) {
    const std::string proposed = exportProposal(s, m).string();
    const auto answer =
        prompter.inputText(langTextWith(m, kTextSavingResultsToExcel, {proposed}), {}, proposed);
    if (!answer) return {};
    const std::string path = trimBlanksAndTabs(*answer).empty() ? proposed : trimBlanksAndTabs(*answer);
    const SaveResult saved = saveTextLines(path, exportLines(s));
    if (saved.status == SaveResult::Status::Failed) prompter.message(toldText(m, saved.told, saved.message));
    return saved;
}

std::vector<std::string> exportLines(const SortMatrix& s) {
    const Grid& g = s.GridMat;
    return withFilePoints(tabSeparatedLines(g, g.rows() - 1, g.cols() - 1));
}

fs::path exportProposal(const SortMatrix& s, const DataModel& m) {
    const std::string name =
        isLocationName(m, s.locationBox) ? trimBlanksAndTabs(s.locationBox) : m.LocationName;
    return fs::path(s.locationFolder.empty() ? m.LocationFolder : s.locationFolder) / (name + " MatrixA.txt");
}

const std::vector<Caption>& sortMatrixCaptions() {
    static const std::vector<Caption> captions = {
        {"Command1", kTextSaveMatrix},
        {"Command2", kTextSaveSortInfo},
        {"Command3", kTextOpenSortInfoFile},
        {"Command4", kTextTransposeMatrix},
        {"Command5", kTextResetWorksheet},
        {"Option1", kTextMoveNutrientsAndIngs},
        {"Option2", kTextOpenToEditNames},
        {"chkByRow", kTextByRow},
        {"Label1", kTextSaveSequenceNote},
        {"CopyHot", kTextCopyHighlightedCells},
        {"CopyAll", kTextCopyAll},
        {"Clear", kTextClearHighlightedCells},
        {"aPaste", kTextPaste},
        {"SaveExcel", kTextSaveTabSeparatedText},
        {"AddColumn", kTextAddBlankColumn},
        {"RemoveColumn", kTextRemoveAColumn},
    };
    return captions;
}

const std::vector<Caption>& sortMatrixToolTips() {
    static const std::vector<Caption> tips = {
        {"Command1", kTextTipSavesMatrixSession, CaptionTarget::ToolTip},
        {"Command2", kTextTipSavesSortFile, CaptionTarget::ToolTip},
        {"Command3", kTextTipOpensAndSorts, CaptionTarget::ToolTip},
        {"Command4", kTextTipExchangesRowsColumns, CaptionTarget::ToolTip},
    };
    return tips;
}

std::string sortMatrixNote(const DataModel& m) { return langText(m, kTextSortMatrixNote); }

std::string sortHeadingShown(const DataModel& m, const std::string& text) {
    if (text == kPasteHereMark) return langText(m, kTextPasteHere);
    if (text == kIngredientNamesMark) return langText(m, kTextIngredientNameHeading);
    const auto& labels = sortNutrientLabels();
    if (text == labels.front()) return langText(m, kTextPrice);
    // The program's nutrients by their short names in the language in use; in English as labelled.
    if (m.Language != 0)
        for (std::size_t j = 1; j < labels.size(); ++j)
            if (text == labels[j] && !m.NutShortName(static_cast<int>(j)).empty())
                return m.NutShortName(static_cast<int>(j));
    return nutrientNameShown(m, text);
}

}  // namespace avistrel::core
