// The calibration-inputs file (".cal"): the calibration flock's boxes, one value a line.
#include "core/data/calib_inputs_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/data/location_paths.h"
#include "core/data/number_field.h"
#include "core/data/number_text.h"
#include "core/data/seq_file.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"
#include "core/data/told.h"
#include "core/data/units.h"
#include "core/data/value_ranges.h"

namespace avistrel {

namespace {
constexpr const char* kDietsLabel = "Calibration Diets";
constexpr const char* kTemperatureLabel = "Temperature by week";
constexpr const char* kObservedLabel = "Observed Weights";
constexpr int kMaxObserved = 100;

// A weight as the fewest digits that read back as the same number.
std::string exactText(double v) {
    char buffer[40];
    for (int digits = 15; digits <= 17; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, v);
        if (std::strtod(buffer, nullptr) == v) break;
    }
    return buffer;
}

std::string quotedLabel(const char* label) { return std::string("\"") + label + "\""; }

std::vector<std::string> splitAtTabs(const std::string& line) {
    std::vector<std::string> cells;
    std::size_t from = 0;
    for (;;) {
        const auto tab = line.find('\t', from);
        cells.push_back(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
        if (tab == std::string::npos) return cells;
        from = tab + 1;
    }
}

// A box's text as a field the reader gives back whole. Plain text is written as it is; a text the
// field reader would cut or trim (a comma, blanks around it, a leading double quote) goes between
// double quotes, which cannot hold a double quote of their own: such a text loses its quotes.
std::string field(const std::string& text) {
    const bool plain = text.find(',') == std::string::npos && !text.starts_with('"') &&
                       !text.starts_with(' ') && !text.starts_with('\t') && !text.ends_with(' ') &&
                       !text.ends_with('\t');
    if (plain) return text;
    std::string inner = text;
    std::erase(inner, '"');
    return '"' + inner + '"';
}

CalibInputsText readInputs(SeqReader& in, const DataModel* m);

}  // namespace

SaveResult calibstore(const DataModel& m, const std::string& name, const CalibInputsText& inputs) {
    SeqWriter out;
    out.integer(inputs.sexIndex).endLine();
    out.text(field(CommaToPoint(inputs.liveWeight))).endLine();
    out.text(field(CommaToPoint(inputs.feedGain))).endLine();
    out.text(field(CommaToPoint(inputs.age))).endLine();
    out.text(field(inputs.dietCount)).endLine();
    out.text(field(CommaToPoint(inputs.fittedAge))).endLine();
    if (!inputs.diets.empty() || !inputs.temperatures.empty()) {
        out.quoted(kDietsLabel).endLine();
        for (const auto& diet : inputs.diets) {
            for (std::size_t r = 0; r < diet.size() && r < kCalibDietRows; ++r) {
                if (r) out.tab();
                // Names and dates as typed; numbers with "." whatever the locale.
                out.text(r < 2 ? diet[r] : CommaToPoint(diet[r]));
            }
            out.endLine();
        }
        out.quoted(kTemperatureLabel).endLine();
        for (const std::string& t : inputs.temperatures) out.text(CommaToPoint(t)).endLine();
    }
    const int observed = std::clamp(m.ObservedCount, 0, kMaxObserved);
    if (observed > 0) {
        // The reader finds the block after the temperatures: a file without them gets both labels.
        if (inputs.diets.empty() && inputs.temperatures.empty())
            out.quoted(kDietsLabel).endLine().quoted(kTemperatureLabel).endLine();
        out.quoted(kObservedLabel).endLine();
        for (int r = 1; r <= observed; ++r) {
            out.integer(m.ObservedAge(r));
            for (int s = 0; s <= 2; ++s) out.tab().text(exactText(m.ObservedWeights(s, r)));
            out.endLine();
        }
    }

    // A file its own reader would refuse is not written: the old one stays as it was.
    const std::filesystem::path path = locationFile(m, name);
    try {
        SeqReader back(path, out.lines());
        readInputs(back, &m);
    } catch (const FileError& e) {
        return refusedSave(path, e.told());
    }
    return saveTextLines(path, out.lines());
}

namespace {

// The labels of the calibration feed grid's rows (ApplyLanguageTexts names them so): diet name, date,
// feed cost, feed amount, then energy and the nutrients 2..14.
constexpr int kDietRowTexts[kCalibDietRows] = {113, 108, 150, 156, 123, 312, 17,  207, 243,
                                               402, 431, 432, 254, 255, 395, 230, 221, 406};

std::string trimmedText(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t");
    return std::string(s.substr(first, last - first + 1));
}

// A value of the file as the box or cell that shows it takes it: empty where that may stand empty,
// otherwise a number of its range (a whole one where it takes only whole numbers). The name is told
// only for a value refused.
template <typename Name>
void valueIn(const std::string& text, const NumberField& range, Name name, const std::filesystem::path& path,
             int line) {
    const std::string t = trimmedText(text);
    if (t.empty()) return;
    const std::optional<double> v = wholeNumberText(t);
    if (!v) throw FileError(path, line, told(kTextNumberExpectedFor, {name(), toldValue("\"" + t + "\"")}));
    fileValueIn(*v, range, name(), path, line);
    if (range.whole && *v != std::floor(*v))
        throw FileError(path, line,
                        toldJoined({name(), toldValue(" "),
                                    told(kTextWholeNumberFromTo,
                                         {toldNumber(static_cast<long>(range.min)),
                                          toldNumber(static_cast<long>(range.max)), toldNumber(t)})}));
}

// The file read whole. Each value is held to the range of the box or grid cell that shows it; with
// m, the weights too, in m's weight unit (the unit the file keeps them in).
CalibInputsText readInputs(SeqReader& in, const DataModel* m) {
    const std::filesystem::path& path = in.path();
    CalibInputsText t;
    // One value on each of the six lines.
    auto field = [&](int line) {
        std::string s = in.readField();
        if (in.lineNumber() != line) in.fail(told(kTextLineHoldsOneValue));
        // The boxes hold numbers: one beyond the range of numbers marks a damaged file. A word is
        // told by the box's name below.
        std::size_t used = 0;
        fileNumber(s, path, line, &used);
        return s;
    };
    const long sex = in.readInteger();
    if (in.lineNumber() != 1 || sex < -1 || sex > kFemales)
        throw FileError(path, 1, told(kTextLineHoldsFlockSex));
    t.sexIndex = static_cast<int>(sex);
    t.liveWeight = field(2);
    t.feedGain = field(3);
    t.age = field(4);
    t.dietCount = field(5);
    t.fittedAge = field(6);
    if (m) {
        // The live-weight box names its unit after its caption.
        const NumberField weight = fileWeightRange(*m, ValueRange::LiveWeightKg);
        valueIn(
            t.liveWeight, weight,
            [&] {
                std::string unit = weightUnitLabel(*m);
                unit.erase(0, std::min(unit.size(), unit.find_first_not_of(' ')));
                return toldJoined({told(kTextFlockWeight), toldValue(unit.empty() ? "" : ", " + unit)});
            },
            path, 2);
    }
    valueIn(
        t.feedGain, valueRange(ValueRange::FeedGain), [] { return told(kTextFlockFeedConversion); }, path, 3);
    valueIn(
        t.age, valueRange(ValueRange::AgeDays), [] { return told(kTextAverageFlockAgeDays); }, path, 4);
    valueIn(
        t.dietCount, valueRange(ValueRange::DietCount), [] { return told(kTextNumberOfDiets); }, path, 5);
    // The fitted curve's final age: a result the tab shows, a day of a growout.
    valueIn(
        t.fittedAge, valueRange(ValueRange::AgeDays), [] { return told(kTextFinalAge); }, path, 6);
    // The diets and temperatures that follow the six values, when the file holds them.
    std::string label;
    while (!in.eof() && label.empty()) label = TrimTrailingBlanks(in.readLine());
    if (label.empty()) return t;
    if (label != quotedLabel(kDietsLabel)) in.fail(told(kTextCalibDietsFollow));
    for (;;) {
        if (in.eof()) in.fail(told(kTextWeekTemperaturesMissing));
        const std::string line = TrimTrailingBlanks(in.readLine());
        if (line == quotedLabel(kTemperatureLabel)) break;
        if (t.diets.size() == static_cast<std::size_t>(kMaxDiet)) in.fail(told(kTextTooManyCalibDiets));
        std::vector<std::string> cells = splitAtTabs(line);
        if (cells.size() > static_cast<std::size_t>(kCalibDietRows)) in.fail(told(kTextDietTooManyValues));
        const long diet = static_cast<long>(t.diets.size()) + 1;
        for (std::size_t r = 2; r < cells.size(); ++r) {
            std::size_t used = 0;  // a word is told by the value's name below
            fileNumber(cells[r], path, in.lineNumber(), &used);
            // The feed amount in the weight unit the file keeps its weights in.
            valueIn(
                cells[r],
                r == 3 && m ? fileWeightRange(*m, ValueRange::DietAmountKg) : calibDietRowRange(static_cast<int>(r)),
                [&] {
                    return told(kTextCalibDietValue, {toldNumber(diet), told(kDietRowTexts[r])});
                },
                path, in.lineNumber());
        }
        t.diets.push_back(std::move(cells));
    }
    bool observed = false;
    while (!in.eof()) {
        const std::string line = TrimTrailingBlanks(in.readLine());
        if (line == quotedLabel(kObservedLabel)) {
            observed = true;
            break;
        }
        if (t.temperatures.size() == static_cast<std::size_t>(kCalibTempWeeks))
            in.fail(told(kTextTooManyTemperatureWeeks));
        const std::string trimmed = line.substr(std::min(line.size(), line.find_first_not_of(' ')));
        std::size_t used = 0;
        if (!trimmed.empty() && (!std::isfinite(readLeadingNumber(trimmed, &used)) || used == 0))
            in.fail(told(kTextTemperatureNotNumber));
        // A week at 0 is left to the default temperatures, as in the calibration file.
        const long week = static_cast<long>(t.temperatures.size()) + 1;
        if (wholeNumberText(trimmed) != 0.0)
            valueIn(
                trimmed, valueRange(ValueRange::Temperature),
                [&] { return told(kTextWeekTemperature, {toldNumber(week)}); }, path, in.lineNumber());
        t.temperatures.push_back(trimmed);
    }
    while (!t.temperatures.empty() && t.temperatures.back().empty()) t.temperatures.pop_back();
    std::optional<NumberField> weightRange;
    if (m) weightRange = fileWeightRange(*m, ValueRange::ObservedWeightKg);
    while (observed && !in.eof()) {
        const std::string line = TrimTrailingBlanks(in.readLine());
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        if (t.observed.size() == static_cast<std::size_t>(kMaxObserved))
            in.fail(told(kTextTooManyObservedWeights));
        const std::vector<std::string> cells = splitAtTabs(line);
        if (cells.size() != 4) in.fail(told(kTextObservedWeightCells));
        CalibInputsText::Observed row;
        const std::string ageCell =
            cells[0].substr(std::min(cells[0].size(), cells[0].find_first_not_of(' ')));
        std::size_t ageUsed = 0;
        const double age = fileNumber(ageCell, path, in.lineNumber(), &ageUsed);
        if (ageUsed == 0) in.fail(told(kTextObservedAgeNotNumber));
        // The table ends at an age of 0, which the file never holds: its ages start at 1.
        if (!(age >= 1) || age != std::floor(age)) in.fail(told(kTextObservedAgeRange));
        row.age =
            static_cast<int>(fileValueIn(age, valueRange(ValueRange::ObservedAge), path, in.lineNumber()));
        for (int s = 0; s <= 2; ++s) {
            std::size_t used = 0;
            const std::string cell = cells[static_cast<std::size_t>(s) + 1];
            const std::string trimmed = cell.substr(std::min(cell.size(), cell.find_first_not_of(' ')));
            row.weights[s] = fileNumber(trimmed, path, in.lineNumber(), &used);
            if (!trimmed.empty() && used == 0) in.fail(told(kTextObservedWeightNotNumber));
            if (!(row.weights[s] >= 0)) in.fail(told(kTextObservedWeightBelowZero));
            if (weightRange) fileValueIn(row.weights[s], *weightRange, path, in.lineNumber());
        }
        t.observed.push_back(row);
    }
    return t;
}

CalibInputsText readInputs(const std::filesystem::path& path, const DataModel* m) {
    if (!std::filesystem::exists(path)) throw FileError(path, 0, told(kTextFileDoesNotExist));
    SeqReader in(path);
    return readInputs(in, m);
}

}  // namespace

CalibInputsText readCalibInputs(const std::filesystem::path& path) { return readInputs(path, nullptr); }

CalibInputsText readCalibInputs(const std::filesystem::path& path, const DataModel& m) {
    return readInputs(path, &m);
}

void takeObservedWeights(DataModel& m, const CalibInputsText& inputs) {
    m.ObservedCount = 0;
    for (const CalibInputsText::Observed& row : inputs.observed) {
        if (m.ObservedCount == kMaxObserved) break;
        ++m.ObservedCount;
        m.ObservedAge(m.ObservedCount) = row.age;
        for (int s = 0; s <= 2; ++s) m.ObservedWeights(s, m.ObservedCount) = row.weights[s];
    }
}

namespace {

// A text that reads as a weight in unit `was`, as the same weight in unit `now` written with a point;
// any other text as it stands.
std::string weightTextIn(const std::string& text, int was, int now) {
    const std::optional<double> v = wholeNumberText(text);
    if (!v || *v <= 0) return text;
    return CommaToPoint(FormatSig4(ConvertWeightUnit(was, now, *v)));
}

}  // namespace

SaveResult storeCalibInputsInUnit(const DataModel& m, const std::filesystem::path& from, const std::string& name,
                                  int was) {
    const int now = m.Units(1);
    auto inFile = std::make_unique<DataModel>(m);
    inFile->Units(1) = was;
    CalibInputsText inputs;
    try {
        inputs = readCalibInputs(from, *inFile);
    } catch (const FileError& e) {
        return refusedSave(from, e.told());
    }
    inputs.liveWeight = weightTextIn(inputs.liveWeight, was, now);
    constexpr std::size_t kFeedAmountRow = 3;
    for (auto& diet : inputs.diets)
        if (diet.size() > kFeedAmountRow) diet[kFeedAmountRow] = weightTextIn(diet[kFeedAmountRow], was, now);
    for (auto& row : inputs.observed)
        for (double& w : row.weights) w = ConvertWeightUnit(was, now, w);
    auto written = std::make_unique<DataModel>(m);
    takeObservedWeights(*written, inputs);
    return calibstore(*written, name, inputs);
}

SaveResult storeObservedWeights(const DataModel& m) {
    if (m.LocationName.empty()) return {};
    const std::filesystem::path file = findFileCaseInsensitive(m.LocationFolder, m.LocationName + ".cal");
    if (!FileExists(file)) return {};
    CalibInputsText inputs;
    try {
        inputs = readCalibInputs(file);
    } catch (const FileError& e) {
        SaveResult r;
        r.path = file;
        r.fail(e.told());
        return r;
    }
    return calibstore(m, file.filename().string(), inputs);
}

std::string locationOfCalibInputs(const std::filesystem::path& path) {
    std::string s = path.string();
    if (s.size() >= 4 && s.compare(s.size() - 4, 4, ".cal") == 0) s.resize(s.size() - 4);
    return s;
}

const NumberField& calibDietRowRange(int row) {
    return row == 2   ? valueRange(ValueRange::IngredientPrice)
           : row == 3 ? valueRange(ValueRange::DietAmountKg)
           : row == 4 ? valueRange(ValueRange::NutrientEnergy)
                      : valueRange(ValueRange::NutrientPercent);
}

}  // namespace avistrel
