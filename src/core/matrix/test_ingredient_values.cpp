// The test-ingredient values dialog's rules: the fitted test turned into matrix values, added to the
// working matrix as one new test ingredient or as upgraded copies of the ingredients analysed.
#include "core/matrix/test_ingredient_values.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/data/display_format.h"
#include "core/data/language.h"
#include "core/data/number_field.h"
#include "core/data/number_text.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"
#include "core/data/value_ranges.h"
#include "core/grid/grid_commands.h"

namespace avistrel::core {

namespace {

constexpr int kNewColumn = 1;
constexpr int kDoseColumn = 2;
constexpr int kPriceRow = 1;
constexpr int kEnergyRow = 2;
constexpr int kLastTestRow = 15;  // matrix nutrients 2..15: energy, protein and the amino acids
constexpr int kTestRows = 14;
constexpr int kMaxTested = 4;

double cellValue(const Grid& g, int r, int c) {
    return g.inside(r, c) ? TextToDouble(g.textMatrix(r, c)) : 0.0;
}

// The number of test ingredients the last test analysed, in order, up to the first empty entry.
int testedCount(const DataModel& m) {
    int k = 0;
    while (k < kMaxTested && m.TestIngFlags(k + 1) >= 1 && m.TestIngFlags(k + 1) <= m.IngCount) ++k;
    return k;
}

// A new ingredient at the end of the working matrix: its name, price and nutrients, 100 % of itself,
// and no limits in any diet.
void appendIngredient(DataModel& m, const std::string& name, double price) {
    const int n = ++m.IngCount;
    m.IngName(n) = name;
    m.IngPrice(n) = price;
    for (int r = 1; r <= kMaxNut; ++r) m.NutMatrix(r, n) = 0;
    m.NutMatrix(1, n) = 100;
    for (int d = 1; d <= kMaxDiet; ++d)
        for (int b = kMin; b <= kMax; ++b) {
            m.IngRestrict(d, b, n) = 0;
            m.IngRestrictCopy(d, b, n) = 0;
        }
}

// Values for rows kEnergyRow.. of a new ingredient are taken into the matrix only in the range its
// nutrient's unit gives them, as the matrix editor's cells and the matrix file take them (0 to 100
// for a percentage, 0 to 10000 kcal/kg of energy): a matrix holding one outside would be saved as a
// file that the location could not be opened from again. The first value outside is told, naming
// the nutrient and the ingredient; false then.
bool valuesInRange(const DataModel& m, const std::vector<double>& values, const std::string& ingredient,
                   Prompter& prompter) {
    for (std::size_t k = 0; k < values.size(); ++k) {
        const std::string& nutrient = m.NutName(kEnergyRow + static_cast<int>(k));
        NumberField field = nutrientRange(nutrient);
        if (values[k] >= field.min && values[k] <= field.max) continue;
        field.nameText = 0;
        field.name = nutrientNameShown(m, nutrient) + " (" + ingredient + ")";
        prompter.message(
            readNumberField(m, field, plainNumberText(values[k], numberFormatOf(m).decimal)).message);
        return false;
    }
    return true;
}

bool roomForOneMore(const DataModel& m, Prompter& prompter) {
    if (m.IngCount < kMaxIng) return true;
    prompter.message(langText(m, kTextMatrixFull));
    return false;
}

std::string saveQuestion(const DataModel& m, const std::string& name) {
    return langTextWith(m, kTextSaveAsIngredient, {name, std::to_string(m.IngCount + 1)});
}

// The price a new ingredient enters the matrix at: the one typed in its column, else one the user
// gives (the analysed ingredient's own price proposed). Nothing when the user gives none, and the
// user is told: an ingredient without a price would be bought for nothing.
std::optional<double> ingredientPrice(const DataModel& m, const Grid& g, int c, const std::string& name,
                                      double proposed, Prompter& prompter) {
    const double typed = cellValue(g, kPriceRow, c);
    if (typed > 0) return typed;
    for (;;) {
        const std::optional<std::string> answer =
            prompter.inputText(langTextWith(m, kTextEnterPriceOf, {name}), {},
                               proposed > 0 ? showSig4(m, proposed) : std::string());
        if (!answer || answer->empty()) break;
        const FieldReading read = readNumberField(m, valueRange(ValueRange::IngredientPrice), *answer);
        if (!read) {
            prompter.message(read.message);
            continue;
        }
        if (*read.value > 0) return *read.value;
        break;
    }
    prompter.message(langText(m, kTextPricesMissing));
    return std::nullopt;
}

// The value in s when s is text n (with one mark #1) of any language with the value in its place.
std::optional<std::string> valueInText(const DataModel& m, int n, const std::string& s) {
    for (int language = 0; language <= m.Lingafranca.upper(0); ++language) {
        const std::string& t = m.Lingafranca(language, n);
        const auto mark = t.find("#1");
        if (mark == std::string::npos) continue;
        const std::string lead = t.substr(0, mark), tail = t.substr(mark + 2);
        if (s.size() >= lead.size() + tail.size() && s.compare(0, lead.size(), lead) == 0 &&
            s.compare(s.size() - tail.size(), tail.size(), tail) == 0)
            return s.substr(lead.size(), s.size() - lead.size() - tail.size());
    }
    return std::nullopt;
}

// A heading of the program's own made from text n and a value shows in the language in use.
void followHeading(const DataModel& m, Grid& g, int r, int c, int n) {
    if (!g.inside(r, c)) return;
    if (const std::optional<std::string> value = valueInText(m, n, g.textMatrix(r, c)))
        g.setTextMatrix(r, c, langTextWith(m, n, {*value}));
}

}  // namespace

NumberField testDoseField(const DataModel& m) {
    const std::string& name = langText(m, kTextTestDosePercent);
    return name.empty() ? valueRange(ValueRange::TestDose) : namedRange(ValueRange::TestDose, name);
}
NumberField upgradeShareField() { return valueRange(ValueRange::UpgradeShare); }

const std::vector<Caption>& testIngredientValuesCaptions() {
    static const std::vector<Caption> captions = {
        {"CommandSave", kTextEnterDoseThenClick},  {"Command1", kTextAddNewTestIngredient},
        {"Command2", kTextAddUpgradedIngredients}, {"CancelButton", kTextCancel},
        {"SaveExcel", kTextSaveTabSeparatedText},
    };
    return captions;
}

const std::string& newNamePrompt(const DataModel& m) { return langText(m, kTextNewNamePrompt); }
const std::string& dosePrompt(const DataModel& m) { return langText(m, kTextDosePrompt); }
bool isNewNamePrompt(const DataModel& m, const std::string& s) {
    return isLangText(m, kTextNewNamePrompt, s);
}
bool isDosePrompt(const DataModel& m, const std::string& s) { return isLangText(m, kTextDosePrompt, s); }

void testValuesHeadings(const DataModel& m, TestIngredientValues& d) {
    Grid& g = d.GridOneValue;
    g.setTextMatrix(kPriceRow, 0, langText(m, kTextPrice));
    for (const int n : {kTextNewSingleIngredient, kTextNewNamePrompt})
        if (isLangText(m, n, g.textMatrix(0, kNewColumn))) g.setTextMatrix(0, kNewColumn, langText(m, n));
    followHeading(m, g, kPriceRow, kDoseColumn, kTextDoseHeading);
    for (int k = 1; k <= kMaxTested; ++k) followHeading(m, g, 0, k + kDoseColumn, kTextNewIngredientOf);
    if (isNewNamePrompt(m, d.Text2)) d.Text2 = newNamePrompt(m);
    if (isDosePrompt(m, d.Text3)) d.Text3 = dosePrompt(m);
}

void loadTestIngredientValues(const DataModel& m, const Grid& outcome, TestIngredientValues& d) {
    d.Text1 = langText(m, kTextTestValuesSaveNote);
    Grid& g = d.GridOneValue;
    g.clearTexts();
    // Prices and names are typed into the grid.
    g.setEditable(true);
    g.setColWidth(0, 2000);
    for (int c = 1; c < g.cols(); ++c) g.setColWidth(c, 1200);
    g.setTextMatrix(0, kNewColumn, langText(m, kTextNewSingleIngredient));
    testValuesHeadings(m, d);
    for (int r = 2; r <= std::min(m.NutCount, g.rows() - 1); ++r) g.setTextMatrix(r, 0, m.NutName(r));

    const int tested = testedCount(m);
    for (int k = 1; k <= tested; ++k) {
        const int i = m.TestIngFlags(k), c = k + kDoseColumn;
        g.setTextMatrix(0, c, langTextWith(m, kTextNewIngredientOf, {m.IngName(i)}));
        const double e = 1 + (outcome.inside(k, 1) ? TextToDouble(outcome.textMatrix(k, 1)) : 0) / 100;
        const double p = 1 + (outcome.inside(k, 2) ? TextToDouble(outcome.textMatrix(k, 2)) : 0) / 100;
        for (int r = kEnergyRow; r <= std::min(m.NutCount, g.rows() - 1); ++r) {
            const double factor = r == kEnergyRow ? e : r <= kLastTestRow ? p : 1.0;
            g.setTextMatrix(r, c, showSig4(m, m.NutMatrix(r, i) * factor));
        }
    }
    d.Text2 = newNamePrompt(m);
    d.Text3 = dosePrompt(m);
    d.command1Enabled = false;
}

std::string cleanDoseText(const std::string& typed) {
    std::string s = typed;
    const auto blank = s.find(' ', 1);
    if (blank != std::string::npos) s.erase(blank);
    if (s.size() > 1 && s.back() == '%') s.pop_back();
    return s;
}

bool computeTestIngredient(const DataModel& m, TestIngredientValues& d, Prompter& prompter) {
    d.Text3 = isDosePrompt(m, d.Text3) ? std::string() : cleanDoseText(d.Text3);
    const FieldReading typed = readNumberField(m, testDoseField(m), d.Text3);
    if (!typed) {
        prompter.message(typed.message);
        return false;
    }
    // The dose as read, in the format in force: "0,5" typed with a decimal point shows as 0.5.
    d.Text3 = typed.text;
    if (numberFormatOf(m).decimal == '.') std::replace(d.Text3.begin(), d.Text3.end(), ',', '.');
    const double dose = *typed.value / 100;
    Grid& g = d.GridOneValue;
    g.setTextMatrix(0, kNewColumn, d.Text2);
    g.setTextMatrix(kPriceRow, kDoseColumn, langTextWith(m, kTextDoseHeading, {d.Text3}));
    const int diets = std::clamp(m.DietCount, 0, kMaxDiet);
    double total = 0;
    for (int k = 1; k <= diets; ++k) total += m.DietAmount(k);
    // Without feed amounts the diets cannot be weighted: no value rather than a division by 0.
    if (!(total > 0)) {
        prompter.message(langText(m, kTextNoDietAmounts));
        return false;
    }
    for (int j = 1; j <= kTestRows; ++j) {
        double change = 0;
        for (int k = 1; k <= diets; ++k)
            change += (m.EnzTestNew(k, j) - m.EnzTestBase(k, j)) * m.DietAmount(k);
        g.setTextMatrix(j + 1, kNewColumn, showSig4(m, change / total / dose));
    }
    d.command1Enabled = true;
    return true;
}

bool addNewTestIngredient(DataModel& m, TestIngredientValues& d, Prompter& prompter) {
    const Grid& g = d.GridOneValue;
    if (cellValue(g, kEnergyRow, kNewColumn) == 0) {
        prompter.message(langText(m, kTextCalculateMatrixWithDose));
        return false;
    }
    std::vector<double> values;
    for (int r = kEnergyRow; r <= kLastTestRow; ++r) values.push_back(cellValue(g, r, kNewColumn));
    if (!valuesInRange(m, values, d.Text2, prompter)) return false;
    if (!prompter.askYesNo(saveQuestion(m, d.Text2))) return false;
    if (!roomForOneMore(m, prompter)) return false;
    const std::optional<double> price = ingredientPrice(m, g, kNewColumn, d.Text2, 0, prompter);
    if (!price) return false;
    d.GridOneValue.setTextMatrix(kPriceRow, kNewColumn, showSig4(m, *price));
    appendIngredient(m, d.Text2, *price);
    for (int r = kEnergyRow; r <= kLastTestRow; ++r)
        m.NutMatrix(r, m.IngCount) = values[static_cast<std::size_t>(r - kEnergyRow)];
    return true;
}

int addUpgradedIngredients(DataModel& m, TestIngredientValues& d, Prompter& prompter) {
    Grid& g = d.GridOneValue;
    int added = 0;
    for (int k = 1; k <= kMaxTested; ++k) {
        const int c = k + kDoseColumn;
        const std::string header = g.textMatrix(0, c);
        const int i = m.TestIngFlags(k);
        if (header.empty() || i < 1 || i > m.IngCount) continue;
        const std::optional<std::string> name = prompter.inputText(
            langTextWith(m, kTextSetIngredientName, {header}), langText(m, kTextChangeNameOrSkip), header);
        if (!name || name->empty()) continue;
        if (!prompter.askYesNo(saveQuestion(m, *name))) continue;
        if (!roomForOneMore(m, prompter)) break;
        const std::optional<double> price = ingredientPrice(m, g, c, *name, m.IngPrice(i), prompter);
        if (!price) continue;
        g.setTextMatrix(kPriceRow, c, showSig4(m, *price));
        g.setTextMatrix(0, c, *name);
        // No answer keeps the whole upgrade, as the question says; a share that is no percentage is
        // asked again.
        double p = 1.0;
        for (;;) {
            const std::optional<std::string> share =
                prompter.inputText(langText(m, kTextMoreConservativeValue), {}, "100");
            if (!share) break;
            const FieldReading read = readNumberField(m, upgradeShareField(), *share);
            if (read) {
                p = *read.value / 100;
                break;
            }
            prompter.message(read.message);
        }
        std::vector<double> values;
        for (int r = kEnergyRow; r <= std::min(m.NutCount, kMaxNut); ++r) {
            const double upgraded = cellValue(g, r, c);
            values.push_back(p == 1 ? upgraded : m.NutMatrix(r, i) + (upgraded - m.NutMatrix(r, i)) * p);
        }
        if (!valuesInRange(m, values, *name, prompter)) continue;
        appendIngredient(m, *name, *price);
        const int n = m.IngCount;
        for (int r = kEnergyRow; r <= std::min(m.NutCount, kMaxNut); ++r)
            m.NutMatrix(r, n) = values[static_cast<std::size_t>(r - kEnergyRow)];
        ++added;
    }
    return added;
}

bool saveTestIngredientValues(const DataModel& m, const TestIngredientValues& d,
                              const std::string& locationBox, Prompter& prompter) {
    FileChoice choice;
    choice.title = langText(m, kTextSavingResultsToText);
    choice.filter = langText(m, kTextCalculatedMatrixValues) + "|*.txt";
    choice.folder = m.LocationFolder;
    choice.fileName = locationBox + "CalcMatVal.txt";
    const std::optional<std::filesystem::path> file = prompter.chooseSaveFile(choice);
    // A name cut to two letters or fewer is the dialog's own way to cancel.
    if (!file || file->stem().string().size() <= 2) return false;
    const Grid& g = d.GridOneValue;
    const CellBlock filled = filledBlock(g);
    const std::vector<std::string> lines =
        withFilePoints(tabSeparatedLines(g, filled.lastRow, filled.lastCol));
    try {
        writeTextLines(*file, lines);
    } catch (const FileError& e) {
        prompter.message(failureText(m, e));
        return false;
    }
    return true;
}

}  // namespace avistrel::core
