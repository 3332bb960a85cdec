// The calibration-inputs file (".cal"): the calibration flock's boxes, one value a line.
#include "core/data/calib_inputs_file.h"

#include "core/data/location_paths.h"
#include "core/data/number_text.h"
#include "core/data/seq_file.h"
#include "core/data/text_file.h"

namespace avistrel {

namespace {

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
    return t;
}

std::string locationOfCalibInputs(const std::filesystem::path& path) {
    std::string s = path.string();
    if (s.size() >= 4 && s.compare(s.size() - 4, 4, ".cal") == 0) s.resize(s.size() - 4);
    return s;
}

}  // namespace avistrel
