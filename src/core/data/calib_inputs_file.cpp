// The calibration-inputs file (".cal"): the calibration flock's boxes, one value a line.
#include "core/data/calib_inputs_file.h"

#include <algorithm>
#include <cmath>

#include "core/data/location_paths.h"
#include "core/data/number_text.h"
#include "core/data/seq_file.h"
#include "core/data/text_file.h"

namespace avistrel {

namespace {
constexpr const char* kDietsLabel = "Calibration Diets";
constexpr const char* kTemperatureLabel = "Temperature by week";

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

    return saveTextLines(locationFile(m, name), out.lines());
}

CalibInputsText readCalibInputs(const std::filesystem::path& path) {
    if (!std::filesystem::exists(path)) throw FileError(path, 0, "the file does not exist");
    SeqReader in(path);
    CalibInputsText t;
    // One value on each of the six lines.
    auto field = [&](int line) {
        std::string s = in.readField();
        if (in.lineNumber() != line) in.fail("line " + std::to_string(line) + " should hold one value");
        // The boxes hold numbers: one beyond the range of numbers marks a damaged file.
        fileNumber(s, path, line);
        return s;
    };
    const long sex = in.readInteger();
    if (in.lineNumber() != 1 || sex < -1 || sex > kFemales)
        in.fail("line 1 should hold the flock sex, -1 to 2");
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
    if (label != quotedLabel(kDietsLabel)) in.fail("the calibration diets should follow the six values");
    for (;;) {
        if (in.eof()) in.fail("the temperatures by week are missing");
        const std::string line = TrimTrailingBlanks(in.readLine());
        if (line == quotedLabel(kTemperatureLabel)) break;
        if (t.diets.size() == static_cast<std::size_t>(kMaxDiet)) in.fail("more than 5 calibration diets");
        std::vector<std::string> cells = splitAtTabs(line);
        if (cells.size() > static_cast<std::size_t>(kCalibDietRows))
            in.fail("a diet has more than 18 values");
        t.diets.push_back(std::move(cells));
    }
    while (!in.eof()) {
        if (t.temperatures.size() == static_cast<std::size_t>(kCalibTempWeeks))
            in.fail("more than 15 weeks of temperature");
        const std::string line = TrimTrailingBlanks(in.readLine());
        const std::string trimmed = line.substr(std::min(line.size(), line.find_first_not_of(' ')));
        std::size_t used = 0;
        if (!trimmed.empty() && (!std::isfinite(readLeadingNumber(trimmed, &used)) || used == 0))
            in.fail("a temperature should be a number");
        t.temperatures.push_back(trimmed);
    }
    while (!t.temperatures.empty() && t.temperatures.back().empty()) t.temperatures.pop_back();
    return t;
}

std::string locationOfCalibInputs(const std::filesystem::path& path) {
    std::string s = path.string();
    if (s.size() >= 4 && s.compare(s.size() - 4, 4, ".cal") == 0) s.resize(s.size() - 4);
    return s;
}

}  // namespace avistrel
