// The feed-formulation database import: reading, nutrient matching, the matching file and the save.
#include "core/matrix/feed_db_import.h"

#include <cmath>
#include <memory>
#include <optional>

#include "core/data/calib_inputs_file.h"
#include "core/data/display_format.h"
#include "core/data/language.h"
#include "core/data/location_files.h"
#include "core/data/location_paths.h"
#include "core/data/matrix_file.h"
#include "core/data/number_text.h"
#include "core/data/save_result.h"
#include "core/data/seq_file.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"
#include "core/data/text_trim.h"
#include "core/formulation/restriction_file.h"

namespace avistrel::core {

namespace fs = std::filesystem;
using platform::JetError;
using platform::JetTable;
using platform::JetValue;

namespace {

// A database the program cannot take; the fault told names the table.
struct Refusal {
    Told why;
};

Told tableName(const JetTable& t) { return toldValue(t.name()); }

// A null number reads 0; a number stored as text may carry a decimal comma.
double numberOf(const JetTable& t, std::size_t row, int field) {
    const JetValue& v = t.value(row, field);
    if (v.isNull()) return 0;
    try {
        return v.asNumber();
    } catch (const JetError&) {
        throw Refusal{told(kTextDbFieldNotNumber, {tableName(t), toldNumber(static_cast<long>(row + 1)),
                                                   toldNumber(field), toldValue("\"" + v.asText() + "\"")})};
    }
}

long wholeOf(const JetTable& t, std::size_t row, int field) {
    const double x = numberOf(t, row, field);
    if (!(std::fabs(x) < 2e9))
        throw Refusal{told(kTextDbNumberTooLarge, {tableName(t), toldNumber(numberText(x))})};
    return std::lround(x);
}

// A null text reads empty.
std::string textOf(const JetTable& t, std::size_t row, int field) {
    const JetValue& v = t.value(row, field);
    return v.isNull() ? std::string() : v.asText();
}

void requireColumns(const JetTable& t, int count) {
    if (t.columnCount() < count)
        throw Refusal{told(kTextDbTooFewFields, {tableName(t), toldNumber(static_cast<long>(t.columnCount())),
                                                 toldNumber(count)})};
}

Told limitText(const JetTable& t, int what, int limit) {
    return told(kTextDbTooMany, {tableName(t), told(what), toldNumber(limit)});
}

int slotOf(const FeedDbImport& im, long specId) {
    for (std::size_t d = 0; d < im.specs.size(); ++d)
        if (im.specs[d].id == specId) return static_cast<int>(d) + 1;
    return 0;
}

int ingredientOf(const FeedDbImport& im, long id) {
    for (std::size_t i = 0; i < im.ingredients.size(); ++i)
        if (im.ingredients[i].id == id) return static_cast<int>(i) + 1;
    return 0;
}

// The database nutrient number a match label stands for: the number before its first blank, when
// the database lists it; 0 otherwise (so a label like "48% soybean meal" reads as no nutrient).
int matchedNumber(const FeedDbImport& im, std::string_view label) {
    const auto blank = label.find(' ');
    if (blank == std::string_view::npos || blank == 0) return 0;
    const std::optional<int> n = TextToInteger(label.substr(0, blank));
    if (!n || !im.nutrient(*n)) return 0;
    return *n;
}

void readIngredients(const JetTable& t, FeedDbImport& im) {
    requireColumns(t, 4);
    if (t.rowCount() > static_cast<std::size_t>(kDbMaxIngredients))
        throw Refusal{limitText(t, kTextItemIngredients, kDbMaxIngredients)};
    for (std::size_t r = 0; r < t.rowCount(); ++r) {
        DbIngredient ing;
        ing.id = wholeOf(t, r, 0);
        ing.name =
            trimBlanksAndTabs(trimBlanksAndTabs(textOf(t, r, 1)) + " " + trimBlanksAndTabs(textOf(t, r, 2)));
        ing.price = numberOf(t, r, 3);
        if (ingredientOf(im, ing.id) != 0)
            throw Refusal{told(kTextDbIngredientTwice, {tableName(t), toldNumber(ing.id)})};
        im.ingredients.push_back(std::move(ing));
    }
    im.values.assign(im.ingredients.size(), {});
}

// The nutrients in the table's order, each number once, from 2 on (1 is the price). Every named
// nutrient is offered for matching, a short name such as "Ca" as well; a nutrient without a name
// takes no place.
void readNutrients(const JetTable& t, FeedDbImport& im) {
    requireColumns(t, 3);
    for (std::size_t r = 0; r < t.rowCount(); ++r) {
        if (t.value(r, 0).isNull()) continue;
        const long number = wholeOf(t, r, 0);
        const std::string name = trimBlanksAndTabs(textOf(t, r, 1));
        if (number < 2 || name.empty() || im.nutrient(static_cast<int>(number))) continue;
        if (number > kDbLastNutrientNumber ||
            static_cast<int>(im.nutrients.size()) >= kDbMaxListedNutrients) {
            ++im.skippedNutrients;
            continue;
        }
        im.nutrients.push_back({static_cast<int>(number), trimBlanksAndTabs(std::to_string(number)) + " " +
                                                              name + " " +
                                                              trimBlanksAndTabs(textOf(t, r, 2))});
    }
}

void readSpecifications(const JetTable& t, FeedDbImport& im) {
    requireColumns(t, 10);
    if (t.rowCount() > static_cast<std::size_t>(kDbMaxSpecifications))
        throw Refusal{limitText(t, kTextItemSpecifications, kDbMaxSpecifications)};
    for (std::size_t r = 0; r < t.rowCount(); ++r) {
        DbSpecification s;
        s.id = wholeOf(t, r, 3);
        s.name = textOf(t, r, 3) + textOf(t, r, 4);
        s.cost = numberOf(t, r, 9);
        im.specs.push_back(std::move(s));
    }
}

void readSpecNutrients(const JetTable& t, FeedDbImport& im) {
    requireColumns(t, 6);
    for (std::size_t r = 0; r < t.rowCount(); ++r) {
        const long n = wholeOf(t, r, 2);
        if (n < 0 || n > kDbMaxLimitNutrient)
            throw Refusal{told(kTextDbNutrientNumberAbove,
                               {tableName(t), toldNumber(n), toldNumber(kDbMaxLimitNutrient + 1)})};
        const int d = slotOf(im, wholeOf(t, r, 0));
        if (d == 0) {
            ++im.skippedRecords;
            continue;
        }
        im.nutrientLimits(d, kMax, n) = numberOf(t, r, 4);
        im.nutrientLimits(d, kMin, n) = numberOf(t, r, 5);
    }
}

void readSpecIngredients(const JetTable& t, FeedDbImport& im) {
    requireColumns(t, 4);
    for (std::size_t r = 0; r < t.rowCount(); ++r) {
        const int d = slotOf(im, wholeOf(t, r, 0));
        const int i = ingredientOf(im, wholeOf(t, r, 1));
        if (d == 0 || i == 0) {
            ++im.skippedRecords;
            continue;
        }
        im.ingredientLimits(d, kMax, i) = numberOf(t, r, 2);
        im.ingredientLimits(d, kMin, i) = numberOf(t, r, 3);
    }
}

void readValues(const JetTable& table, FeedDbImport& im) {
    const char* names[] = {"mst_ingredient_id", "mst_nut_number", "mst_Nut_MOSValue_Feed"};
    for (const char* c : names)
        if (table.columnIndex(c) < 0) throw Refusal{told(kTextDbNoField, {tableName(table), toldValue(c)})};
    const JetTable t = table.select({names[0], names[1], names[2]});
    for (std::size_t r = 0; r < t.rowCount(); ++r) {
        const int i = ingredientOf(im, wholeOf(t, r, 0));
        if (i == 0) continue;  // values of ingredients not in the header table
        const long n = wholeOf(t, r, 1);
        if (!im.nutrient(static_cast<int>(n))) continue;
        im.values[static_cast<std::size_t>(i - 1)].emplace(static_cast<int>(n), numberOf(t, r, 2));
    }
}

void readSolution(const JetTable& t, FeedDbImport& im) {
    requireColumns(t, 3);
    for (std::size_t r = 0; r < t.rowCount(); ++r) {
        const int d = slotOf(im, wholeOf(t, r, 0));
        const long n = wholeOf(t, r, 1);
        if (d == 0) {
            ++im.skippedRecords;
            continue;
        }
        if (n < 2 || !im.nutrient(static_cast<int>(n))) continue;
        im.solution.push_back({d, static_cast<int>(n), numberOf(t, r, 2)});
    }
}

// "file: fault", the file by its name alone.
FeedDbRead refused(const fs::path& file, Told why) {
    FeedDbRead read;
    read.told = toldJoined({toldValue(file.filename().string() + ": "), std::move(why)});
    read.error = inEnglish(read.told);
    return read;
}

}  // namespace

const DbNutrient* FeedDbImport::nutrient(int number) const {
    for (const DbNutrient& n : nutrients)
        if (n.number == number) return &n;
    return nullptr;
}

bool FeedDbImport::restrictExists(int number) const {
    if (number < 0 || number > kDbMaxLimitNutrient) return false;
    double sum = 0;
    for (std::size_t d = 1; d <= specs.size(); ++d)
        sum += nutrientLimits(d, kMin, number) + nutrientLimits(d, kMax, number);
    return sum > 0;
}

FeedDbRead importFeedTables(const FeedDbTables& tables, const fs::path& file) {
    auto im = std::make_optional<FeedDbImport>();
    im->file = file;
    try {
        readIngredients(tables.ingredients, *im);
        readNutrients(tables.nutrients, *im);
        readSpecifications(tables.specifications, *im);
        readSpecNutrients(tables.specNutrients, *im);
        readSpecIngredients(tables.specIngredients, *im);
        readValues(tables.nutrientValues, *im);
        if (tables.solution) readSolution(*tables.solution, *im);
    } catch (const Refusal& r) {
        return refused(file, r.why);
    } catch (const JetError& e) {
        // The database reader's own words.
        return refused(file, toldValue(e.what()));
    }
    FeedDbRead read;
    read.import = std::move(im);
    return read;
}

FeedDbRead importFeedDatabase(const fs::path& file) {
    FeedDbTables t;
    try {
        platform::JetDatabase db(file);
        const char* needed[] = {"mst_IngredientHeader",
                                "mst_Nutrients",
                                "mst_SpecHeader",
                                "SpecwithNuts",
                                "mst_SpecIngredientSpecification",
                                "mst_IngredientNutValues"};
        for (const char* name : needed)
            if (!db.hasTable(name)) return refused(file, told(kTextDbNoTable, {toldValue(name)}));
        t.ingredients = db.readTable(needed[0]);
        t.nutrients = db.readTable(needed[1]);
        t.specifications = db.readTable(needed[2]);
        t.specNutrients = db.readTable(needed[3]);
        t.specIngredients = db.readTable(needed[4]);
        t.nutrientValues = db.readTable(needed[5]);
        if (db.hasTable("mst_SolNutrientValue")) t.solution = db.readTable("mst_SolNutrientValue");
    } catch (const JetError& e) {
        return refused(file, toldValue(e.what()));
    }
    return importFeedTables(t, file);
}

// ---- The window ----

const std::vector<Caption>& feedDbCaptions() {
    static const std::vector<Caption> captions = {
        {"Command2", kTextOpenDataBase},
        {"Command1", kTextReReadDataBase},
        {"Command3", kTextFinishAndSaveFiles},
        {"OpenBase", kTextOpenDataBase},
        {"Undo", kTextUndo},
        {"Label2", kTextSortNutrientsThenClick},
    };
    return captions;
}

std::string feedDbMatchInstructions(const DataModel& m) { return langText(m, kTextFeedDbMatchInstructions); }

std::string feedDbLocationInstructions(const DataModel& m) {
    return langText(m, kTextFeedDbLocationInstructions);
}

namespace {

// Labels of the program's nutrient rows 2..15: the names of the feed database's columns, which an
// unmatched row gives to the new location's matrix; they read the same in every language. Row 1, the
// feed weight, is the program's own label (kTextFeedWeight).
constexpr const char* kTargetLabels[kDbFixedRows] = {
    "",           "ENERGY",      "PROTEIN",      "ARGININE",      "HISTIDINE",
    "LYSINE",     "TRYPTOPHANE", "PHE_TYROSINE", "PHENYLALANINE", "MET_CYS",
    "METHIONINE", "THREONINE",   "LEUCINE",      "ISOLEUCINE",    "VALINE"};

constexpr int kStartOtherRow = 16;

// The program's rows named in column 0.
void nameTargetRows(const DataModel& m, Grid& target) {
    for (int r = 1; r <= kDbFixedRows && r < target.rows(); ++r)
        target.setTextMatrix(r, 0, r == 1 ? langText(m, kTextFeedWeight) : kTargetLabels[r - 1]);
}

}  // namespace

void prepareFeedDbWindow(const DataModel& m, FeedDbWindow& w) {
    w.Grid1.setRows(100);
    w.Grid1.setCols(2);
    w.Grid1.setRow(1);
    w.GridTarget.setCols(2);
    w.GridTarget.setColWidth(0, 2000);
    w.GridTarget.setColWidth(1, 2000);
    w.GridTarget.setRows(kStartOtherRow + 1);
    nameTargetRows(m, w.GridTarget);
}

bool chooseFeedDatabase(const DataModel& m, FeedDbWindow& w, Prompter& prompter) {
    FileChoice choice;
    choice.title = langText(m, kTextSelectDataBase);
    choice.filter = langText(m, kTextDatabaseFilter) + "|*.mdb";
    choice.fileName = "*.mdb";
    if (!w.database.empty()) choice.folder = w.database.parent_path();
    const std::optional<fs::path> file = prompter.chooseOpenFile(choice);
    if (!file) return false;
    w.database = *file;
    prompter.message(langTextWith(m, kTextDatabaseFileNameIs, {file->string()}));
    return true;
}

void showFeedDbImport(const DataModel& m, FeedDbWindow& w) {
    const FeedDbImport& im = *w.import;
    const int count = static_cast<int>(im.nutrients.size());
    // Room for every listed nutrient below the fixed rows, and never fewer rows than the fixed ones.
    const int rows = std::max(count + 2, kStartOtherRow + 1);
    w.Grid1.clearTexts();
    w.Grid1.setCols(3);
    w.Grid1.setRows(rows);
    // A re-read keeps the matches made so far on the rows that remain.
    std::vector<std::string> kept;
    if (w.GridTarget.cols() > 1)
        for (int r = 0; r < w.GridTarget.rows(); ++r) kept.push_back(w.GridTarget.textMatrix(r, 1));
    w.GridTarget.clearTexts();
    w.GridTarget.setCols(3);
    w.GridTarget.setRows(std::min(rows, kMaxNut + 1));
    for (int r = 2; r < static_cast<int>(kept.size()) && r < w.GridTarget.rows(); ++r)
        w.GridTarget.setTextMatrix(r, 1, kept[static_cast<std::size_t>(r)]);
    w.GridTarget.setTextMatrix(0, 0, "Avistrel");
    w.GridTarget.setTextMatrix(0, 1, langText(m, kTextYourNutrients));
    nameTargetRows(m, w.GridTarget);
    // The price row is matched to the database's nutrient 1, as the database lists it.
    w.GridTarget.setTextMatrix(1, 1, "1 Feed Cost");
    w.GridTarget.setTextMatrix(kStartOtherRow, 0, langText(m, kTextStartOtherNutrients));
    w.Grid1.setTextMatrix(0, 0, langText(m, kTextNutrientsOfDataBase));
    for (int k = 0; k < count; ++k) {
        const DbNutrient& n = im.nutrients[static_cast<std::size_t>(k)];
        w.Grid1.setTextMatrix(k + 1, 0, n.label);
        if (im.restrictExists(n.number)) w.Grid1.setTextMatrix(k + 1, 1, langText(m, kTextRestrictExist));
    }
    w.Grid1.setColWidth(0, 2500);
    w.Grid1.setColWidth(1, 1300);
    w.GridTarget.setColWidth(2, 300);
    w.Grid1.setColWidth(2, 300);
    w.Grid1.setRow(1);
    w.Grid1.setCol(0);
    w.DragSavedText.clear();
}

void labelFeedDbGrids(const DataModel& m, FeedDbWindow& w) {
    if (w.GridTarget.rows() > 1) w.GridTarget.setTextMatrix(1, 0, langText(m, kTextFeedWeight));
    if (!w.import) return;
    if (w.GridTarget.cols() > 1) w.GridTarget.setTextMatrix(0, 1, langText(m, kTextYourNutrients));
    if (w.GridTarget.rows() > kStartOtherRow)
        w.GridTarget.setTextMatrix(kStartOtherRow, 0, langText(m, kTextStartOtherNutrients));
    w.Grid1.setTextMatrix(0, 0, langText(m, kTextNutrientsOfDataBase));
    for (int r = 1; r < w.Grid1.rows() && w.Grid1.cols() > 1; ++r)
        if (!w.Grid1.textMatrix(r, 1).empty()) w.Grid1.setTextMatrix(r, 1, langText(m, kTextRestrictExist));
}

bool readFeedDatabase(const DataModel& m, FeedDbWindow& w, Prompter& prompter) {
    if (w.database.empty()) return false;
    FeedDbRead read = importFeedDatabase(w.database);
    if (!read.import) {
        prompter.message(langText(m, kTextDatabaseNotImported) + "\n" + toldText(m, read.told, read.error));
        return false;
    }
    w.import = std::move(read.import);
    w.saved = false;
    showFeedDbImport(m, w);
    if (w.import->skippedRecords > 0 || w.import->skippedNutrients > 0)
        prompter.message(langText(m, kTextDatabaseRecordsLeftOut) + " " +
                         std::to_string(w.import->skippedRecords + w.import->skippedNutrients));

    const fs::path list = fs::path(m.ProgramFolder) / kMatchFileName;
    if (FileExists(list) && prompter.askYesNo(langText(m, kTextUseNutrientList))) {
        const MatchFileRead r = readMatchFile(list, w.GridTarget);
        if (!r.ok) prompter.message(toldText(m, r.told, r.message));
    }
    return true;
}

// ---- Matching ----

void dropMatches(FeedDbWindow& w, int row, std::string_view text) {
    Grid& t = w.GridTarget;
    if (row < 1 || row >= t.rows()) return;
    w.DragSavedText = t.textMatrix(row, 1);
    std::vector<std::string> labels;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        line = line.substr(0, line.find('\t'));  // the label column of a dragged row
        if (!line.empty()) labels.emplace_back(line);
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
        start = end + 1;
    }
    for (std::size_t k = 0; k < labels.size() && row + static_cast<int>(k) < t.rows(); ++k)
        t.setTextMatrix(row + static_cast<int>(k), 1, labels[k]);
    t.setRow(row);
    t.setCol(1);
}

void matchCurrentNutrient(FeedDbWindow& w, int row) {
    Grid& t = w.GridTarget;
    if (row < 1 || row >= t.rows()) return;
    const int source = w.Grid1.row();
    if (source < 1 || source >= w.Grid1.rows()) return;
    w.DragSavedText = t.textMatrix(row, 1);
    t.setTextMatrix(row, 1, w.Grid1.textMatrix(source, 0));
    t.setRow(row);
    t.setCol(1);
    w.Grid1.setCol(0);
}

void undoMatch(FeedDbWindow& w) {
    Grid& t = w.GridTarget;
    const int r = t.row();
    const int c = t.col();
    if (!t.inside(r, c) || c == 0) return;
    if (t.textMatrix(r, c) == w.DragSavedText) w.DragSavedText.clear();
    t.setTextMatrix(r, c, w.DragSavedText);
}

bool readyToSave(const Grid& target) {
    for (int r : {kDbEnergyRow, kDbProteinRow, kDbLysineRow})
        if (r >= target.rows() || target.cols() < 2 || trimBlanksAndTabs(target.textMatrix(r, 1)).empty())
            return false;
    return true;
}

std::vector<std::string> matchFileLines(const Grid& target) {
    SeqWriter out;
    for (int r = 2; r < target.rows() && target.cols() > 1 && !target.textMatrix(r, 1).empty(); ++r)
        out.integer(r).zone().text(target.textMatrix(r, 1)).endLine();
    return out.lines();
}

MatchFileRead readMatchFile(const fs::path& path, Grid& target) {
    MatchFileRead result;
    std::vector<std::string> lines;
    try {
        lines = readTextLines(path, TextFileKind::Table);
    } catch (const FileError& e) {
        result.ok = false;
        result.message = e.what();
        result.told = e.told();
        return result;
    } catch (const std::exception& e) {
        result.ok = false;
        result.message = e.what();
        result.told = toldValue(e.what());
        return result;
    }
    std::vector<std::pair<int, std::string>> rows;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::string& line = lines[k];
        if (trimBlanksAndTabs(line).empty()) continue;
        std::size_t used = 0;
        const double r = readLeadingNumber(line, &used);
        if (used == 0 || !(r >= 1 && r < 1e6) || r != std::floor(r)) {
            const FileError fault(path, static_cast<int>(k) + 1, told(kTextNoRowNumberAtStart));
            result.ok = false;
            result.message = fault.what();
            result.told = fault.told();
            return result;
        }
        rows.emplace_back(static_cast<int>(r), trimBlanksAndTabs(std::string_view(line).substr(used)));
    }
    for (const auto& [r, label] : rows) {
        if (r >= target.rows() || target.cols() < 2) {
            ++result.rowsSkipped;
            continue;
        }
        target.setTextMatrix(r, 1, label);
        ++result.rowsRead;
    }
    return result;
}

// ---- The save ----

std::vector<std::string> importDietFileLines(const DataModel& m, const FeedDbImport& im,
                                             const std::string& today) {
    SeqWriter out;
    for (int d = 1; d <= m.DietCount && d <= static_cast<int>(im.specs.size()); ++d) {
        const DbSpecification& s = im.specs[static_cast<std::size_t>(d - 1)];
        out.text("Diet Type").tab().text(s.name).endLine();
        out.text("Diet Date").tab().text(today).endLine();
        out.text("Feed Cost").tab().number(s.cost).endLine();
        out.text("Feed Intake").tab().text("0").endLine();
        // Nutrient n's limits are restriction item n - 1.
        for (int n = 2; n <= 15; ++n)
            out.text(m.NutName(n))
                .tab()
                .text(CommaToPoint(FormatSig5Trim(m.NutRestrict(d, kMin, n - 1))))
                .endLine();
    }
    return out.lines();
}

namespace {

bool isFileName(std::string_view name) {
    return !name.empty() && name.find_first_of("/\\:") == std::string_view::npos && name != "." &&
           name != "..";
}

// The new location's tables in m, from the import and the matching.
void applyImport(DataModel& m, const FeedDbWindow& w, const std::string& name) {
    const FeedDbImport& im = *w.import;
    const Grid& t = w.GridTarget;

    int diets = 0;
    for (std::size_t d = 0; d < im.specs.size(); ++d)
        if (im.specs[d].id > 0) diets = static_cast<int>(d) + 1;
    if (diets > 0) m.DietCount = diets;

    // An unmatched fixed row keeps the program's own name; the list ends at the first row without one.
    std::vector<int> numbers(1, 0);
    for (int r = 1; r <= kMaxNut; ++r) m.NutName(r).clear();
    int count = 0;
    for (int r = 1; r < t.rows() && r <= kMaxNut; ++r) {
        std::string label = trimBlanksAndTabs(t.textMatrix(r, 1));
        // Unmatched, a fixed row gives the matrix its name as the database names it (the feed weight
        // as the matrix has always named it), whatever the language shown.
        if (label.empty() && r <= kDbFixedRows) label = r == 1 ? "Feed Weight" : kTargetLabels[r - 1];
        if (label.empty()) break;
        m.NutName(r) = label;
        numbers.push_back(r == 1 ? 0 : matchedNumber(im, label));
        count = r;
    }
    m.NutCount = count;

    m.IngCount = static_cast<int>(im.ingredients.size());
    for (int i = 1; i <= kMaxIng; ++i) {
        m.IngName(i).clear();
        m.IngPrice(i) = 0;
        for (int n = 1; n <= kMaxNut; ++n) m.NutMatrix(n, i) = 0;
    }
    for (int i = 1; i <= m.IngCount; ++i) {
        const DbIngredient& ing = im.ingredients[static_cast<std::size_t>(i - 1)];
        m.IngName(i) = ing.name;
        m.IngPrice(i) = ing.price;
        m.NutMatrix(1, i) = 100;  // every ingredient is its own whole amount
        const auto& values = im.values[static_cast<std::size_t>(i - 1)];
        for (int r = 2; r <= count; ++r) {
            const auto v = values.find(numbers[static_cast<std::size_t>(r)]);
            // The matrix keeps the digits its five-figure text shows.
            if (numbers[static_cast<std::size_t>(r)] != 0 && v != values.end())
                m.NutMatrix(r, i) = TextToDouble(FormatSig5(v->second));
        }
    }

    // Matrix nutrient n's limits are restriction item n - 1 (item 1 energy); nothing of the limits
    // held before stays.
    for (int d = 1; d <= kMaxDiet; ++d)
        for (int k = kMin; k <= kMax; ++k) {
            for (int n = 0; n <= kMaxNut; ++n) m.NutRestrict(d, k, n) = m.NutRestrictEdit(d, k, n) = 0;
            for (int i = 1; i <= kMaxIng; ++i)
                m.IngRestrict(d, k, i) = m.IngRestrictCopy(d, k, i) = im.ingredientLimits(d, k, i);
        }
    for (int n = 2; n <= count; ++n) {
        const int number = numbers[static_cast<std::size_t>(n)];
        if (number == 0) continue;
        for (int d = 1; d <= m.DietCount; ++d)
            for (int k = kMin; k <= kMax; ++k)
                m.NutRestrict(d, k, n - 1) = m.NutRestrictEdit(d, k, n - 1) = im.nutrientLimits(d, k, number);
    }

    m.LocationFolder = m.ProgramFolder;
    m.LocationName = name;
    SetLocationFileNames(m);
}

// The main window's two diet grids: names, costs, minimums, then the database's solution values.
void fillDietGrids(DataModel& m, MainGrids& g, const FeedDbImport& im, const std::vector<int>& rowOfNumber) {
    Grid* grids[] = {&g.GridCurrFeed, &g.GridCalibFeed};
    // Every row of every diet column: nothing of the diets shown before stays beside the import's.
    for (Grid* grid : grids)
        for (int d = 1; d <= kMaxDiet && d < grid->cols(); ++d)
            for (int r = 0; r < grid->rows(); ++r)
                if (r > 0 || grid == &g.GridCurrFeed) grid->setTextMatrix(r, d, "");
    for (int s = 0; s < 20; ++s)
        for (int n = 0; n <= 700; ++n) m.SolNutValue(s, n) = 0;
    for (Grid* grid : grids) {
        for (int k = 1; k <= 4; ++k) grid->setTextMatrix(k - 1, 0, m.NutShortNames(k));
        for (int d = 1; d <= m.DietCount && d < grid->cols(); ++d) {
            const DbSpecification& s = im.specs[static_cast<std::size_t>(d - 1)];
            if (grid == &g.GridCurrFeed) {
                grid->setTextMatrix(0, d, s.name);
                grid->setTextMatrix(2, d, showSig4(m, s.cost));
            }
            grid->setCellBackColour(3, d, kFeedCostRowColour);
        }
        for (int n = 2; n <= m.NutCount && n + 2 < grid->rows(); ++n) {
            grid->setTextMatrix(n + 2, 0, m.NutName(n));
            for (int d = 1; d <= m.DietCount && d < grid->cols(); ++d)
                grid->setTextMatrix(n + 2, d, showSig4(m, m.NutRestrict(d, kMin, n - 1)));
        }
    }
    for (const DbSolutionValue& v : im.solution) {
        if (v.number < 0 || v.number >= static_cast<int>(rowOfNumber.size())) continue;
        const int r = rowOfNumber[static_cast<std::size_t>(v.number)];
        if (r == 0 || v.slot > m.DietCount) continue;
        m.SolNutValue(v.slot, r) = v.value;
        for (Grid* grid : grids)
            if (r + 2 < grid->rows() && v.slot < grid->cols())
                grid->setTextMatrix(r + 2, v.slot, showSig4(m, v.value));
    }
}

}  // namespace

FeedDbSave saveImportAsLocation(DataModel& m, MainGrids& g, FeedDbWindow& w, Prompter& prompter,
                                const std::string& today, const SettingsFlock& flock) {
    FeedDbSave result;
    if (!w.import) return result;
    const FeedDbImport& im = *w.import;

    const fs::path list = fs::path(m.ProgramFolder) / kMatchFileName;
    const SaveResult places = saveTextLines(list, matchFileLines(w.GridTarget));
    if (!places.saved()) prompter.message(toldText(m, places.told, places.message));

    const std::optional<std::string> answer =
        prompter.inputText(langText(m, kTextEnterLocationName), langText(m, kTextSelectLocationToStore), "");
    if (!answer) return result;
    // A location's name holds no blanks, on every save: its files are named without them, and it
    // opens under that name.
    std::string name = trimBlanksAndTabs(*answer);
    RemoveBlanks(name);
    if (!isFileName(name)) {
        if (!name.empty()) prompter.message(langText(m, kTextNotALocationName) + " " + name);
        return result;
    }

    // The unit the calibration inputs of the location in force keep their weights in, read before
    // the new location's files are written (it may be the location in force, under its own name).
    const std::optional<int> inputsUnit = locationWeightUnit(m, fs::path(m.LocationFolder), m.LocationName);

    // The new location is made on a copy: until its files are written the program keeps the
    // location it has.
    auto staged = std::make_unique<DataModel>(m);
    applyImport(*staged, w, name);
    try {
        if (SaveMatrix(*staged, prompter, MatrixSaveContext{0, name}).empty()) return result;
    } catch (const std::exception& e) {
        prompter.message(failureText(m, e));
        result.status = FeedDbSave::Status::Failed;
        return result;
    }
    if (SaveRestrictionsForLocation(*staged, prompter, name).empty()) return result;
    // The calibration inputs (observed flock and its diets) are those of the location in force.
    {
        const fs::path inputs = locationFile(m, m.LocationName + ".cal");
        std::error_code ignored;
        // Replaced whole or not at all, as every file of a location.
        if (fs::exists(inputs, ignored) && inputsUnit && *inputsUnit != staged->Units(1)) {
            // Kept in another weight unit than the one the new location's files name (another unit
            // chosen for the session): the same weights in the unit in force.
            const SaveResult written = storeCalibInputsInUnit(*staged, inputs, name + ".cal", *inputsUnit);
            if (!written.saved()) {
                prompter.message(toldText(m, written.told, written.message));
                result.status = FeedDbSave::Status::Failed;
                return result;
            }
        } else if (fs::exists(inputs, ignored)) {
            try {
                copyFileReplacing(inputs, locationFile(*staged, name + ".cal"));
            } catch (const FileError&) {
            }
        } else if (const SaveResult written = calibstore(*staged, name + ".cal", CalibInputsText{});
                   !written.saved()) {
            // With no location in force there are none to copy: the new location gets empty inputs
            // of its own, so that it opens as a whole location.
            prompter.message(toldText(m, written.told, written.message));
            result.status = FeedDbSave::Status::Failed;
            return result;
        }
    }
    // A calibration without diets of its own takes the import's, at their energy minimums.
    if (staged->PhaseColumns < 1) {
        staged->PhaseColumns = staged->DietCount;
        for (int d = 1; d <= staged->DietCount; ++d)
            staged->DietEnergy(1, d) = staged->NutRestrict(d, kMin, 1);
    }
    // The calibration and settings files make it a location of the list that opens like any other:
    // the growth curves and the flock in force, with the import's diets.
    for (int s = kMales; s <= kFemales; ++s) {
        for (int p = 1; p <= 4; ++p) staged->CalibParamSet(s, p) = staged->GrowthParam(s, p - 1);
        staged->CalibParamSet(s, 5) = staged->TissueParam(s, 1);
    }
    for (const auto& [file, lines] :
         {std::pair{staged->CalibFileName, calibrationFileLines(*staged, name)},
          std::pair{staged->SettingsFileName, settingsFileLines(*staged, flock)}}) {
        const SaveResult written = saveTextLines(locationFile(*staged, file), lines);
        if (!written.saved()) {
            prompter.message(toldText(m, written.told, written.message));
            result.status = FeedDbSave::Status::Failed;
            return result;
        }
    }

    // The diets too are made on copies, the grids' with the model's: a diet file that cannot be
    // written leaves the location in force, its model and its grids, as they were.
    const auto grids = std::make_unique<MainGrids>(g);
    std::vector<int> rowOfNumber(static_cast<std::size_t>(kDbLastNutrientNumber) + 1, 0);
    for (int r = staged->NutCount; r >= 2; --r) {
        const int number = matchedNumber(im, staged->NutName(r));
        if (number > 1) rowOfNumber[static_cast<std::size_t>(number)] = r;
    }
    fillDietGrids(*staged, *grids, im, rowOfNumber);

    const SaveResult diets =
        saveTextLines(locationFile(*staged, staged->DietFileName), importDietFileLines(*staged, im, today));
    if (!diets.saved()) {
        prompter.message(toldText(m, diets.told, diets.message));
        result.status = FeedDbSave::Status::Failed;
        return result;
    }
    m = std::move(*staged);
    staged.reset();
    g = *grids;
    result.locationName = m.LocationName;
    prompter.message(langText(m, kTextImportSavedNotDiets));
    w.saved = true;
    result.status = FeedDbSave::Status::Saved;
    return result;
}

}  // namespace avistrel::core
