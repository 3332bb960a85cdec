// The calibration-inputs file (".cal"): the calibration flock's boxes, one value a line.
#include "core/data/calib_inputs_file.h"

#include "core/data/location_paths.h"
#include "core/data/number_text.h"
#include "core/data/seq_file.h"
#include "core/data/text_file.h"

namespace avistrel {

SaveResult calibstore(const DataModel& m, const std::string& name, const CalibInputsText& inputs) {
    SeqWriter out;
    out.integer(inputs.sexIndex).endLine();
    out.text(CommaToPoint(inputs.liveWeight)).endLine();
    out.text(CommaToPoint(inputs.feedGain)).endLine();
    out.text(CommaToPoint(inputs.age)).endLine();
    out.text(inputs.dietCount).endLine();
    out.text(CommaToPoint(inputs.fittedAge)).endLine();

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
