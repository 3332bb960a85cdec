// The optimisation tab's buttons around Run Optimization and its option boxes.
#include "core/main_window/opt_commands.h"
#include "core/data/display_format.h"
#include "core/data/number_field.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/data/diet_file.h"
#include "core/data/language.h"
#include "core/data/location_paths.h"
#include "core/data/number_text.h"
#include "core/data/restriction_tables.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"
#include "core/data/units.h"
#include "core/data/value_ranges.h"
#include "core/formulation/restriction_file.h"
#include "core/main_window/opt_tab.h"
#include "core/main_window/run_optimisation.h"
#include "core/model/body_parts.h"

namespace avistrel::core {

namespace {

constexpr int kStartColumn = 3;
constexpr int kLowColumn = 4;
constexpr int kHighColumn = 5;
constexpr int kLysineItem = 5;
constexpr const char* kAllDiets = "ALL Diets";

// A start value of the optimisation grid taken from a cell of the current-diet grid, in four
// significant digits as every start value of the grid shows (movecurrdiet), whatever digits the diet
// grid gives it; a cell without a number is copied as it is.
std::string startValue(const DataModel& m, const Grid& currFeed, int row, int k) {
    const std::string& text = currFeed.textMatrix(row, k);
    std::size_t used = 0;
    const double value = readLeadingNumber(CommaToPoint(text), &used);
    return used == 0 ? text : showSig4(m, value);
}

// Diet k's start values in the optimisation grid from the current-diet grid: its change point,
// energy, and protein (or lysine in lysine mode).
void startFromCurrent(Grid& opt, const Grid& currFeed, const DataModel& m, int k) {
    opt.setTextMatrix(3 * k - 2, kStartColumn, optChangePointStart(m, currFeed, k));
    opt.setTextMatrix(3 * k - 1, kStartColumn, startValue(m, currFeed, 4, k));
    opt.setTextMatrix(3 * k, kStartColumn, startValue(m, currFeed, m.LysineMode ? 8 : 5, k));
}

}  // namespace

bool TransferDietsFromCurrent(Grid& opt, const Grid& currFeed, DataModel& m, const std::string& optDietText,
                              Prompter& prompter) {
    if (TextToDouble(currFeed.textMatrix(3, 1)) == 0) {
        prompter.message(langText(m, kTextFeedWeightsMissing));
        return false;
    }
    const int diets = std::min(m.DietCount, kMaxDiet);
    if (m.NutRestrict(1, kMin, 2) + m.NutRestrict(1, kMax, 2) + m.NutRestrict(1, kMin, kLysineItem) +
            m.NutRestrict(1, kMax, kLysineItem) ==
        0)
        for (int k = 1; k <= diets; ++k)
            for (int n = 1; n <= 14 && n + 3 < currFeed.rows(); ++n)
                m.NutRestrict(k, kMin, n) = TextToDouble(currFeed.textMatrix(n + 3, k));
    if (const std::optional<int> n = TextToInteger(optDietText); n && *n >= 1 && *n <= kMaxDiet)
        m.DietCount = *n;
    if (m.NutRestrict(1, kMax, 2) + m.NutRestrict(1, kMin, 2) > 0) m.LysineMode = false;
    if (m.LysineMode)
        for (int k = 1; k <= kMaxDiet; ++k) m.NutRestrict(k, kMin, 2) = m.NutRestrict(k, kMax, 2) = 0;
    for (int k = 1; k <= std::min(m.DietCount, kMaxDiet) && k < currFeed.cols(); ++k) {
        if (m.LysineMode && m.NutRestrict(k, kMax, kLysineItem) == 0)
            m.NutRestrict(k, kMax, kLysineItem) = m.NutRestrict(k, kMin, kLysineItem) + 0.02;
        startFromCurrent(opt, currFeed, m, k);
    }
    SetOptGridHeaders(m, opt);
    for (int c = 2; c <= 4; ++c) opt.setColAlignment(c, kAlignRightCentre);
    if (opt.textMatrix(2, 4).empty() && prompter.askYesNo(langText(m, kTextCreateMinMaxQuestion)))
        CreateMinMax(opt, m);
    return true;
}

SaveResult SaveOptimisationInputs(const DataModel& m, const Grid& opt) {
    SaveResult result;
    result.path = std::filesystem::path(m.LocationFolder) / (m.LocationName + ".opd");
    try {
        writeOptimisationInputs(result.path, opt);
        result.status = SaveResult::Status::Saved;
    } catch (const FileError& e) {
        result.status = SaveResult::Status::Failed;
        result.message = failureText(m, e);
    }
    return result;
}

bool OpenOptimisationInputs(Grid& opt, DataModel& m, Prompter& prompter) {
    FileChoice choice;
    choice.title = langText(m, 345);
    choice.filter = langText(m, kTextOptimizationInputs) + "|*.opd";
    choice.folder = m.LocationFolder;
    choice.fileName = "*.opd";
    const std::optional<std::filesystem::path> file = prompter.chooseOpenFile(choice);
    if (!file || file->filename() == "*.opd") return false;
    // The start values already in the grid win over the file's when a feed amount is there.
    std::vector<std::string> kept;
    if (TextToDouble(opt.textMatrix(1, kStartColumn)) > 0)
        for (int r = 1; r <= m.DietCount && r < opt.rows(); ++r)
            kept.push_back(opt.textMatrix(r, kStartColumn));
    const OptimisationInputsRead read = readOptimisationInputs(*file, opt);
    if (!read.ok) {
        prompter.message(toldText(m, read.told));
        return false;
    }
    for (std::size_t i = 0; i < kept.size(); ++i)
        opt.setTextMatrix(static_cast<int>(i) + 1, kStartColumn, showSig4(m, TextToDouble(kept[i])));
    // The file keeps the captions of the language and matrix it was saved with.
    SetOptGridHeaders(m, opt);
    return true;
}

int TransferOptToCurrent(DataModel& m, Grid& currFeed, Grid& opt, bool leastCost, Prompter& prompter) {
    const std::optional<std::string> answer =
        prompter.inputText(langText(m, 16), langText(m, 400), langText(m, kTextAllDietsAnswer));
    if (!answer) return 0;
    std::string text = *answer;
    RemoveBlanks(text);
    if (text.empty()) return 0;
    std::string upper = text;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return std::toupper(c); });
    const int diets = std::min(m.DietCount, kMaxDiet);
    int first = 0, last = -1, fromItem = 1;
    // The answer "ALL Diets" in either language, or its first word ("ALL", "TODAS"), takes every diet.
    auto upperCase = [](std::string t) {
        std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::toupper(c); });
        return t;
    };
    bool all = false;
    for (int language : {0, 1}) {
        std::string word = m.Lingafranca(language, kTextAllDietsAnswer);
        if (word.empty()) word = language == 0 ? kAllDiets : "";
        if (word.empty()) continue;
        const std::string lead = word.substr(0, word.find(' '));
        RemoveBlanks(word);
        all = all || upper == upperCase(word) || upper == upperCase(lead);
    }
    if (upper == "ALLDIETS" || upper == "ALL" || all) {
        first = 1;
        last = diets;
    } else {
        const std::optional<int> k = TextToInteger(text);
        if (!k || *k < 1 || *k > diets) {
            prompter.message(langTextWith(m, kTextTransferNamesNoDiet, {*answer, std::to_string(diets)}));
            return 0;
        }
        first = last = *k;
        fromItem = 0;  // one diet takes its limits of item 0 too
    }
    const int sex = std::clamp(m.FlockSex, 0, 2);
    for (int k = first; k <= last; ++k) {
        for (int n = 1; n <= 120; ++n) m.DietTable(k, n) = m.OptDietNutValue(k, n);
        for (int n = fromItem; n <= 120; ++n) {
            m.NutRestrict(k, kMin, n) = m.OptNutRestrict(k, kMin, n);
            m.NutRestrict(k, kMax, n) = m.OptNutRestrict(k, kMax, n);
        }
        // Formulated diets cost what the answer's formulas cost, shown and saved with their
        // contents; given prices stay the user's.
        if (leastCost) {
            m.DietTable(k, 0) = ConvertFeedAmount(m, 1, m.OptDietNutValue(k, 0));
            m.DietCost(k) = m.OptDietCost(k);
        }
        // Diets that change by age change where the answer changed them; diets that change by
        // amount take the answer's feed amounts from the grid below.
        if (m.DietChangeBasis == 0) m.DietEndAge(sex, k) = m.OptDietEndAge(k);
    }
    for (int k = 1; k <= diets && k < currFeed.cols(); ++k) {
        if (leastCost)
            currFeed.setTextMatrix(2, k, dietCellText(m, 2, ConvertFeedAmount(m, 2, m.DietTable(k, 0))));
        currFeed.setTextMatrix(3, k, dietCellText(m, 3, m.IngInclusion(k, 0)));
        for (int row = 4; row <= m.NutCount + 2 && row < currFeed.rows(); ++row)
            currFeed.setTextMatrix(row, k, dietCellText(m, row, m.DietTable(k, row - 3)));
    }
    // The next search starts from the diets transferred, within ranges that hold them.
    for (int k = first; k <= last && k < currFeed.cols() && 3 * k < opt.rows(); ++k) {
        startFromCurrent(opt, currFeed, m, k);
        for (int r = 3 * k - 2; r <= 3 * k && kHighColumn < opt.cols(); ++r) {
            const double start = TextToDouble(opt.textMatrix(r, kStartColumn));
            if (start == 0) continue;
            const std::string low = opt.textMatrix(r, kLowColumn), high = opt.textMatrix(r, kHighColumn);
            if (!low.empty() && start < TextToDouble(low))
                opt.setTextMatrix(r, kLowColumn, opt.textMatrix(r, kStartColumn));
            if (!high.empty() && start > TextToDouble(high))
                opt.setTextMatrix(r, kHighColumn, opt.textMatrix(r, kStartColumn));
        }
    }
    m.ReportText += langText(m, 314);
    m.ReportText += '\n';
    if (first == last && fromItem == 0)
        m.ReportText += langText(m, 100) + std::to_string(first);
    else
        m.ReportText += std::to_string(m.DietCount) + langText(m, kTextDietsEnd);
    return last - first + 1;
}

SaveResult SaveOptimumDiets(DataModel& m, const Grid& currFeed, Prompter& prompter, const std::string& date) {
    FileChoice choice;
    choice.title = langText(m, 346);
    choice.filter = langText(m, kTextDietsFilter) + "|*.dts";
    choice.folder = m.LocationFolder;
    choice.fileName = "*.dts";
    const std::optional<std::filesystem::path> file = prompter.chooseSaveFile(choice);
    if (!file || file->filename() == "*.dts") return {};
    const PathParts parts = SplitPathName(file->string());
    std::string name = parts.name;
    // The dialog may hand the name back with its ending already on.
    if (name.size() > 4) {
        std::string ending = name.substr(name.size() - 4);
        std::transform(ending.begin(), ending.end(), ending.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        if (ending == ".dts") name.resize(name.size() - 4);
    }
    if (!parts.folder.empty()) m.LocationFolder = parts.folder;
    m.DietFileName = name + ".dts";
    SaveResult result = WriteDietFile(m, currFeed, date);
    m.DietFileName.clear();
    if (!result.saved()) return result;
    m.RestrictFileName = name + "restrict.dat";
    try {
        SaveRestrictions(m);
    } catch (const FileError& e) {
        result.status = SaveResult::Status::Failed;
        result.message = failureText(m, e);
    }
    return result;
}

bool FixCarcassClick(DataModel& m, bool ticked, Prompter& prompter, bool* costFloats) {
    m.FixCarcass = ticked;
    if (costFloats) *costFloats = false;
    if (ticked) {
        if (m.CarcValueOn) {
            prompter.message(langText(m, kTextCarcassValueOptimisation));
            const bool held = prompter.askYesNo(langText(m, kTextHoldFeedCost));
            if (costFloats) *costFloats = !held;
        } else {
            prompter.message(langText(m, kTextCarcassMeatMinimums));
        }
    }
    const int sex = m.FlockSex, day = std::clamp(m.MarketDay, 0, kMaxDay);
    m.CarcMinima(1) = m.PartWt(sex, kPectoral, day);
    m.CarcMinima(2) = m.PartWt(sex, kThighMeat, day) + m.PartWt(sex, kDrumMeat, day);
    return ticked;
}

void ResetCarcassValues(DataModel& m, Prompter& prompter) {
    // False when the value was refused, which ends the questions.
    auto ask = [&](int item, int titleText, int nameText) {
        const std::string& title = langText(m, titleText);
        const double present = m.CarcMinima(item);
        const std::optional<std::string> answer =
            prompter.inputText(langText(m, kTextChangeTheValueHere), title, showSig5(m, present));
        std::string typed = answer.value_or("");
        RemoveBlanks(typed);
        if (typed.empty()) return true;  // cancelled or nothing typed: the value stays
        const FieldReading read =
            readNumberField(m, namedRange(ValueRange::CarcassMinimumG, langText(m, nameText)), typed);
        if (!read) {
            prompter.message(read.message);
            return false;
        }
        const double value = *read.value;
        // With no present value there is nothing to compare with.
        if (present > 0 && value / present > 1.1) {
            prompter.message(langText(m, kTextChangeMoreThanTenth) + "  " + showSig5(m, value) + "  ");
            return false;
        }
        m.CarcMinima(item) = value;
        return true;
    };
    if (ask(1, kTextChangeBreastMuscle, kTextBreastMuscleMinimum))
        ask(2, kTextChangeLegThighMuscle, kTextLegThighMuscleMinimum);
}

std::optional<std::string> FeedGainTargetClick(DataModel& m, bool ticked) {
    m.FeedGainMode = ticked ? 1 : 0;
    if (ticked) return std::nullopt;
    return langText(m, 356);
}

}  // namespace avistrel::core
