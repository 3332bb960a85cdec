// The flock-definition window's thinning tab and the location's thinning file.
#include "core/flock/flock_definition.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/data/display_format.h"
#include "core/data/language.h"
#include "core/data/location_files.h"
#include "core/data/location_paths.h"
#include "core/data/number_field.h"
#include "core/data/number_text.h"
#include "core/data/seq_file.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"
#include "core/data/units.h"
#include "core/model/thinning.h"

namespace avistrel::core {

namespace {

constexpr int kWeightColumn = 0;
constexpr int kRemovedColumn = 1;
constexpr int kMalesColumn = 2;

void fillPlanRows(const DataModel& m, ThinningTab& tab) {
    Grid& g = tab.vsFlexgrid1;
    g.setRows(tab.count() + 1);
    for (int k = 1; k <= tab.count(); ++k) {
        const auto show = [&](int col, double value, double shown) {
            tab.shownPlan[k][col] = {showSig4(m, shown), value};
            g.setTextMatrix(k, col, tab.shownPlan[k][col].text);
        };
        show(kWeightColumn, m.ThinLiveWt(k, 0), ConvertWeight(m, 2, m.ThinLiveWt(k, 0)));
        show(kRemovedColumn, m.ThinPlan(k, 0), m.ThinPlan(k, 0));
        show(kMalesColumn, m.ThinPlan(k, 1), m.ThinPlan(k, 1));
    }
}

// The plan's value behind a text the tab shows, when the text is still the one shown.
std::optional<double> leftAsShown(const ThinningTab::Shown& shown, const std::string& text) {
    if (text.empty() || text != shown.text) return std::nullopt;
    return shown.value;
}

// The texts of a value of the thinning file, shortest first: FormatSig4's, as the file has always
// held its values, then with 1 to 15 significant digits.
std::vector<std::string> thinFileTexts(double value) {
    std::vector<std::string> texts{FormatSig4(value)};
    for (int digits = 1; digits <= std::numeric_limits<double>::digits10; ++digits) {
        std::array<char, 64> buffer{};
        const auto written =
            std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, digits);
        if (written.ec == std::errc{}) texts.emplace_back(buffer.data(), written.ptr);
    }
    return texts;
}

double thinFileReadBack(const std::string& text) { return readLeadingNumber(text, nullptr); }

// The text of the thinning file for a value the flock holds: the shortest the reader takes back as
// that very value, else the shortest it takes back as a value that differs from it by no more than
// the last digits of a double (a weight converted to another unit does not always convert back to
// the same double). The flock then takes what the file gives back (thinningAsItsFileGivesItBack):
// its file and the flock hold the same plan, and a text written once is written alike again.
template <class GivenBack>
std::string thinFileNumber(double value, double held, const GivenBack& givenBack) {
    const std::vector<std::string> texts = thinFileTexts(value);
    for (const std::string& text : texts)
        if (givenBack(thinFileReadBack(text)) == held) return text;
    constexpr double kRelativeNoise = 1e-12;
    for (const std::string& text : texts)
        if (std::fabs(givenBack(thinFileReadBack(text)) - held) <= kRelativeNoise * std::fabs(held)) return text;
    std::array<char, 64> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return written.ec == std::errc{} ? std::string(buffer.data(), written.ptr) : texts.front();
}

// The texts of the plan's row k in the thinning file: percent removed, percent males, weight in the
// model's weight unit.
std::array<std::string, 3> thinFileRow(const DataModel& m, int k) {
    const auto percent = [&](int column) {
        const double held = m.ThinPlan(k, column);
        return thinFileNumber(held, held, [](double back) { return back; });
    };
    const double kg = m.ThinLiveWt(k, 0);
    return {percent(0), percent(1),
            thinFileNumber(ConvertWeight(m, 2, kg), kg, [&](double back) { return ConvertWeight(m, 1, back); })};
}

}  // namespace

void labelThinningTab(const DataModel& m, ThinningTab& tab) {
    Grid& g = tab.vsFlexgrid1;
    g.setTextMatrix(0, kWeightColumn, langText(m, kTextFinalLiveWeight));
    g.setTextMatrix(0, kRemovedColumn, langText(m, kTextPercentOfBirdsRemoved));
    g.setTextMatrix(0, kMalesColumn, langText(m, kTextPercentMalesRemoved));
}

void loadThinningTab(DataModel& m, ThinningTab& tab) {
    tab.typeChoice = std::clamp(m.ThinType, kNoThinning, kThinFlock);
    int count = m.NumThin;
    if (count <= 0 || count > kMaxCatches) count = kMaxCatches;
    tab.splitAllowed = m.FlockSex == kMixed;
    // A split is for mixed flocks only: a single-sex flock never keeps one.
    if (!tab.splitAllowed && m.ThinType == kSplitFlock) {
        m.ThinType = kNoThinning;
        tab.typeChoice = kNoThinning;
    }
    tab.PercentFlock = 100;
    Grid& g = tab.vsFlexgrid1;
    g.setCols(3);
    g.setFixedRows(1);
    g.setFixedCols(0);
    for (int c = 0; c < 3; ++c) g.setColWidth(c, 1900);
    labelThinningTab(m, tab);
    // A split in force shows its weight, so that OK keeps it as it stands; otherwise the weight is
    // typed when a split is chosen.
    tab.txtSplitAge.clear();
    tab.shownSplit = {};
    if (tab.typeChoice == kSplitFlock) {
        tab.shownSplit = {showSig4(m, ConvertWeight(m, 2, m.ThinLiveWt(1, 0))), m.ThinLiveWt(1, 0)};
        tab.txtSplitAge = tab.shownSplit.text;
    }
    chooseCatchCount(m, tab, count - 1);
}

void chooseCatchCount(const DataModel& m, ThinningTab& tab, int countIndex) {
    tab.countIndex = std::clamp(countIndex, 0, kMaxCatches - 1);
    fillPlanRows(m, tab);
}

bool checkBirdsLeft(const DataModel& m, ThinningTab& tab, Prompter& prompter) {
    tab.PercentFlock = 100;
    for (int k = 1; k <= tab.count() && k < tab.vsFlexgrid1.rows(); ++k)
        tab.PercentFlock -= TextToDouble(tab.vsFlexgrid1.textMatrix(k, kRemovedColumn));
    if (tab.PercentFlock > 0) return true;
    prompter.message(langText(m, kTextFlockLeavesNoBirds));
    return false;
}

ThinningSave saveThinningTab(DataModel& m, const ThinningTab& tab, Prompter& prompter) {
    int type = tab.typeChoice;
    double splitKg = 0;
    // The rows of the plan as typed: percent removed, percent males, live weight in kg.
    double rows[kMaxThin][3] = {};
    const int count = tab.count();
    if (type == kSplitFlock && !tab.splitAllowed) type = kNoThinning;
    if (type == kSplitFlock) {
        // The split weight in the display weight unit; empty or 0 is no weight.
        if (const auto kept = leftAsShown(tab.shownSplit, tab.txtSplitAge)) {
            splitKg = *kept;
        } else {
            NumberField weight = thinningField(ThinValue::LiveWeightKg);
            weight.name = langText(m, kTextWtOnDayOfSplit);
            weight.max = ConvertWeight(m, 2, weight.max);
            const FieldReading read = readNumberField(m, weight, tab.txtSplitAge);
            if (!read) {
                prompter.message(read.message);
                return ThinningSave::Refused;
            }
            splitKg = ConvertWeight(m, 1, *read.value);
        }
        if (!(splitKg > 0)) {
            prompter.message(langText(m, kTextThinningWeightMissing));
            return ThinningSave::Refused;
        }
    } else if (type == kThinFlock) {
        // A plan that takes every bird leaves none to share the flock's costs, and a catch with no
        // weight or a share of males outside 0..100 cannot be placed in the growout: none is kept.
        ThinningTab checked = tab;
        const Grid& g = tab.vsFlexgrid1;
        for (int k = 1; k <= count && k < g.rows(); ++k) {
            // Each cell a number of its range; the weight's range in the display weight unit.
            NumberField weight = thinningField(ThinValue::LiveWeightKg);
            weight.max = ConvertWeight(m, 2, weight.max);
            const struct {
                int col;
                NumberField field;
            } cells[] = {{kRemovedColumn, thinningField(ThinValue::Removed)},
                         {kMalesColumn, thinningField(ThinValue::Males)},
                         {kWeightColumn, weight}};
            // Each value as the plan holds it (the weight in kg).
            double typed[3] = {};
            for (int c = 0; c < 3; ++c) {
                const std::string& text = g.textMatrix(k, cells[c].col);
                if (const auto kept = leftAsShown(tab.shownPlan[k][cells[c].col], text)) {
                    typed[c] = *kept;
                    continue;
                }
                NumberField field = cells[c].field;
                field.name = g.textMatrix(0, cells[c].col).empty() ? fieldName(m, field)
                                                                   : g.textMatrix(0, cells[c].col);
                field.name += " (" + std::to_string(k) + ")";
                const FieldReading read = readNumberField(m, field, text);
                if (!read) {
                    prompter.message(read.message);
                    return ThinningSave::Refused;
                }
                typed[c] = cells[c].col == kWeightColumn ? ConvertWeight(m, 1, *read.value) : *read.value;
            }
            rows[k][0] = typed[0];
            rows[k][1] = typed[1];
            rows[k][2] = typed[2];
            if (rows[k][0] > 0 && !(rows[k][2] > 0)) {
                prompter.message(langText(m, kTextThinningWeightMissing));
                return ThinningSave::Refused;
            }
        }
        if (!checkBirdsLeft(m, checked, prompter)) return ThinningSave::Refused;
    }

    m.ThinType = type;
    // The count kept is the one the thinning file gives back: a split is one sale of the females
    // before the rest, and a count never chosen is the seven the window shows.
    if (m.NumThin < 1 || m.NumThin > kMaxCatches) m.NumThin = kMaxCatches;
    if (type == kSplitFlock) {
        m.NumThin = 1;
        m.ThinPlan(1, 0) = 50;
        m.ThinPlan(1, 1) = 0;
        // All of the birds caught are females, whatever count the plan holds for a later thinning.
        m.ThinPlan(1, 2) = 100;
        for (int s = kMixed; s <= kFemales; ++s) m.ThinLiveWt(1, s) = splitKg;
    } else if (type == kThinFlock) {
        m.NumThin = count;
        for (int k = 1; k <= kMaxCatches; ++k)
            for (int c = 0; c < 3; ++c) m.ThinPlan(k, c) = 0;
        // The weight goes to every sex's column, so that the plan holds whatever the flock's sex.
        for (int k = 1; k <= count; ++k) {
            m.ThinPlan(k, 0) = rows[k][0];
            m.ThinPlan(k, 1) = rows[k][1];
            for (int s = kMixed; s <= kFemales; ++s) m.ThinLiveWt(k, s) = rows[k][2];
        }
    }
    THINSPLIT(m);

    const std::filesystem::path file = thinningFilePath(m);
    if (file.empty()) return ThinningSave::NotWritten;
    try {
        // The location's files keep their weights in the unit they were saved with, which another
        // unit chosen for the session changes only when the location is saved.
        const auto inFile = std::make_unique<DataModel>(m);
        if (const auto unit = locationWeightUnit(m, file.parent_path(), m.LocationName)) inFile->Units(1) = *unit;
        writeThinningFile(*inFile, file);
        thinningAsItsFileGivesItBack(m, inFile->Units(1));
    } catch (const FileError& e) {
        prompter.message(failureText(m, e));
        return ThinningSave::NotWritten;
    }
    return ThinningSave::Saved;
}

std::filesystem::path thinningFilePath(const DataModel& m) {
    // Beside the location's other files, under the name they carry.
    if (m.LocationName.empty()) return {};
    return locationFile(m, m.LocationName + ".thn");
}

void writeThinningFile(const DataModel& m, const std::filesystem::path& file) {
    writeTextLines(file, thinningFileLines(m));
}

std::vector<std::string> thinningFileLines(const DataModel& m) {
    SeqWriter out;
    out.text("Thinning Control ,").integer(m.ThinType).zone().integer(m.NumThin).endLine();
    // Each value as the flock holds it: a weight typed in grams and saved in pounds, or a percentage
    // with more decimals than FormatSig4 shows, comes back as it was. A blank after a percentage
    // keeps it apart from the next value however long it is.
    for (int k = 1; k <= kMaxCatches; ++k) {
        const std::array<std::string, 3> row = thinFileRow(m, k);
        out.text(row[0]).text(" ").zone().text(row[1]).text(" ").zone().text(row[2]).endLine();
    }
    return out.lines();
}

void thinningAsItsFileGivesItBack(DataModel& m, int fileWeightUnit) {
    auto written = std::make_unique<DataModel>(m);
    written->Units(1) = fileWeightUnit;
    // The rows the reader takes: the count, seven when none is set, one for a split.
    int count = m.NumThin <= 0 ? kMaxCatches : std::min(m.NumThin, kMaxCatches);
    if (m.ThinType == kSplitFlock) count = 1;
    for (int k = 1; k <= count; ++k) {
        const std::array<std::string, 3> row = thinFileRow(*written, k);
        m.ThinPlan(k, 0) = thinFileReadBack(row[0]);
        m.ThinPlan(k, 1) = thinFileReadBack(row[1]);
        const double kg = ConvertWeight(*written, 1, thinFileReadBack(row[2]));
        for (int s = kMixed; s <= kFemales; ++s) m.ThinLiveWt(k, s) = kg;
    }
    THINSPLIT(m);
}

const std::vector<Caption>& flockDefinitionCaptions() {
    static const std::vector<Caption> captions = {
        {"optThinType0", kTextNoSplittingOrThinning},
        {"optThinType1", kTextSplitRemovingFemales},
        {"optThinType2", kTextThinRemovingPart},
        {"lblSplit", kTextWtOnDayOfSplit},
        {"lblThin", kTextPercentCaughtEachThinning},
        {"lblNumThinnings", kTextNumberOfThinnings},
        {"CmdCancel", kTextCancel},
        {"0", kTextSplittingAndThinning, CaptionTarget::Tab},
        {"1", kTextFlockDensity, CaptionTarget::Tab},
    };
    return captions;
}

}  // namespace avistrel::core
