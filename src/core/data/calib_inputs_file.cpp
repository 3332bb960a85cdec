// The calibration-inputs file (".cal"): the calibration flock's boxes, one value a line.
#include "core/data/calib_inputs_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/data/location_paths.h"
#include "core/data/number_field.h"
#include "core/data/number_text.h"
#include "core/data/seq_file.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"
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

    return saveTextLines(locationFile(m, name), out.lines());
}

namespace {

// The file read whole; with weightRange, each observed weight is held to it.
CalibInputsText readInputs(const std::filesystem::path& path, const NumberField* weightRange) {
    if (!std::filesystem::exists(path)) throw FileError(path, 0, told(kTextFileDoesNotExist));
    SeqReader in(path);
    CalibInputsText t;
    // One value on each of the six lines.
    auto field = [&](int line) {
        std::string s = in.readField();
        if (in.lineNumber() != line) in.fail(told(kTextLineHoldsOneValue));
        // The boxes hold numbers: one beyond the range of numbers marks a damaged file.
        fileNumber(s, path, line);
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
        t.temperatures.push_back(trimmed);
    }
    while (!t.temperatures.empty() && t.temperatures.back().empty()) t.temperatures.pop_back();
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

}  // namespace

CalibInputsText readCalibInputs(const std::filesystem::path& path) { return readInputs(path, nullptr); }

CalibInputsText readCalibInputs(const std::filesystem::path& path, const DataModel& m) {
    const NumberField weight = fileWeightRange(m, ValueRange::ObservedWeightKg);
    return readInputs(path, &weight);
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

}  // namespace avistrel
