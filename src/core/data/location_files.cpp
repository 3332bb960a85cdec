// The location's calibration (".clb") and settings (".stg") files: their labels, writers and readers.
#include "core/data/location_files.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/breeds.h"
#include "core/data/file_name_prompt.h"
#include "core/data/language.h"
#include "core/data/location_paths.h"
#include "core/data/number_field.h"
#include "core/data/number_text.h"
#include "core/data/seq_file.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"
#include "core/data/told.h"
#include "core/data/value_ranges.h"
#include "core/grid/prompter.h"

namespace avistrel {

namespace fs = std::filesystem;

namespace {

constexpr int kWeeks = 15;

// Number of diets a calibration-tab settings file describes: the diet-count box, held to the
// tables' diets.
int dietCountFromText(const std::string& text) {
    return std::clamp(TextToInteger(text).value_or(0), 0, kMaxDiet);
}

// The "as text" form of a Double: the print statement's number text without its trailing blank.
std::string asText(double v) { return CommaToPoint(numberText(v)); }

std::string sexCode(int index) {
    switch (index) {
        case kMixed:
            return "X";
        case kMales:
            return "M";
        case kFemales:
            return "F";
        default:
            return "";
    }
}

// ---- Reading helpers ----

// Lines of a file read one at a time, with the file and line named in every fault. A value is named
// in a fault by its language text ("what").
class LineCursor {
  public:
    LineCursor(fs::path path, std::vector<std::string> lines)
        : path_(std::move(path)), lines_(std::move(lines)) {}

    bool atEnd() const { return next_ >= lines_.size(); }
    // The next line; a file that ends here is short.
    const std::string& take(int what) {
        if (atEnd()) fail(static_cast<int>(lines_.size()) + 1, told(kTextFileEndsBefore, {told(what)}));
        return lines_[next_++];
    }
    const std::string& peek() const { return lines_[next_]; }
    int lineNumber() const { return static_cast<int>(next_); }  // of the line last taken
    [[noreturn]] void fail(int line, Told fault) const { throw FileError(path_, line, std::move(fault)); }
    [[noreturn]] void fail(Told fault) const { fail(lineNumber(), std::move(fault)); }

    // The next line must be one of the file's quoted labels.
    void label(int what) {
        const std::string& s = take(what);
        if (s.empty() || s.front() != '"') fail(told(kTextQuotedLabelExpected, {told(what)}));
    }
    // A number on a line of its own: an empty line reads as 0, text that is not a number is a fault.
    double number(const std::string& text, int what) const {
        std::size_t used = 0;
        const std::string trimmed = CommaToPoint(text);
        const double v = fileNumber(trimmed, path_, lineNumber(), &used);
        if (used == 0 && trimmed.find_first_not_of(" \t") != std::string::npos)
            fail(told(kTextNumberExpectedFor, {told(what), toldValue("\"" + text + "\"")}));
        return v;
    }
    double numberLine(int what) { return number(take(what), what); }
    // A code or count on a line of its own, rounded to a whole number as an integer is read; it
    // must lie from lo to hi.
    int codeLine(int what, int lo, int hi) {
        const double v = numberLine(what);
        const std::optional<long> code = wholeNumberIn(v, lo, hi);
        if (!code)
            fail(toldJoined(
                {told(what), toldValue(" "),
                 told(kTextWholeNumberFromTo, {toldNumber(lo), toldNumber(hi), toldNumber(numberText(v))})}));
        return static_cast<int>(*code);
    }

  private:
    fs::path path_;
    std::vector<std::string> lines_;
    std::size_t next_ = 0;
};

// Highest code of each unit choice: energy, weight, feed cost, mill cost.
constexpr int kUnitCodes[4] = {4, 2, 4, 4};
bool validUnit(int element, long code) { return code >= 0 && code <= kUnitCodes[element]; }

bool isQuoted(const std::string& s) { return !s.empty() && s.front() == '"'; }

// Free-field items of one line of a SeqReader: a field that runs on into the next line means the
// line was short.
void checkLine(const SeqReader& in, int line, int what) {
    if (in.lineNumber() != line) throw FileError(in.path(), line, told(kTextTooFewValuesFor, {told(what)}));
}

// Reads a calibration file's lines into m (readCalibrationFile).
bool readCalibration(DataModel& m, SeqReader& in);

// A value of the file held to the range of the box or cell that shows it.
double inRange(const SeqReader& in, double value, ValueRange range, int line) {
    return fileValueIn(value, valueRange(range), in.path(), line);
}

}  // namespace

void SetSettingsLabels(DataModel& m) {
    auto& a = m.SettingsLabels;
    a(1) = "Amino Acid Values are Total (0) or Avail (1)";
    a(2) = langText(m, kTextNumberOfDiets);
    a(3) = "Change on Age(0) or Wt (1)";
    a(4) = "Change Age, days";
    a(5) = "Change wt, kg";
    a(6) = langText(m, kTextEnergy);
    a(7) = "F E correction, Male";
    a(8) = "F E correction, Female";

    auto& b = m.SettingsLabels2;
    b(1) = langText(m, kTextFlockSex);
    b(2) = langText(m, kTextNumberOfDiets);
    b(3) = "Change on Age(0) or Wt (1)";
    b(4) = langText(m, kTextDietEndAgeDays);
    b(5) = langText(m, kTextFeedAmount);
    b(6) = langText(m, kTextEnergyChoice);
    b(7) = "Weight Choice";
    b(8) = langText(m, kTextCost) + " Choice";
    b(9) = "Temperature by week";
    b(10) = langText(m, kTextFinalLiveWeight);

    ApplyLanguageTexts(m);
}

namespace {

// The end ages of diets 1..`diets` as a file keeps them. They are the current flock's programme, which
// may hold fewer diets than a file written for the calibration flock: a diet past the programme is
// never fed and ends where the programme ended, and so does the programme's last diet when the flock
// was sold before it started. The ages then read back as a programme, whatever ages a longer
// programme left behind; a programme of as many diets as written keeps its ages as they stand.
std::vector<double> programmeEndAges(const DataModel& m, int diets) {
    const int programme = m.DietCount >= 1 && m.DietCount < diets ? m.DietCount : diets;
    std::vector<double> ages(static_cast<std::size_t>(std::max(diets, 0)) + 1, 0.0);
    for (int k = 1; k <= diets; ++k) {
        const auto at = static_cast<std::size_t>(k);
        if (k < programme || programme == diets)
            ages[at] = m.DietEndAge(m.FlockSex, k);
        else if (k == programme)
            ages[at] = std::max(m.DietEndAge(m.FlockSex, k), k > 1 ? ages[at - 1] : 0.0);
        else
            ages[at] = ages[at - 1];
    }
    return ages;
}

}  // namespace

std::vector<std::string> calibrationFileLines(const DataModel& m, const std::string& title) {
    const auto& lab = m.SettingsLabels;
    SeqWriter out;
    out.text(title).endLine();
    out.quoted(lab(1)).tab().integer(m.AABasis).endLine();
    for (int s = kMales; s <= kFemales; ++s) {
        for (int p = 1; p <= 4; ++p) out.text(asText(m.CalibParamSet(s, p))).tab();
        out.text(asText(m.TissueParam(s, 1))).endLine();
    }
    out.quoted(lab(2)).tab().integer(m.PhaseColumns).endLine();
    out.quoted(lab(3)).tab().integer(m.DietChangeBasis).endLine();

    // The three per-diet lines: label, Tab, the values with a Tab between them, one closing blank.
    auto perDiet = [&](const std::string& label, auto value) {
        out.quoted(label).tab();
        for (int k = 1; k <= m.PhaseColumns; ++k) {
            if (k > 1) out.tab();
            out.text(value(k));
        }
        out.text(" ").endLine();
    };
    const std::vector<double> endAges = programmeEndAges(m, m.PhaseColumns);
    perDiet(lab(4), [&](int k) { return CommaToPoint(FormatSig3(endAges[static_cast<std::size_t>(k)])); });
    perDiet(lab(5), [&](int k) { return asText(m.DietAmount(k)); });
    perDiet(lab(6), [&](int k) { return asText(m.DietEnergy(1, k)); });

    out.quoted(lab(7)).tab().text(CommaToPoint(FormatSig5(m.MaintAdj(kMales)))).endLine();
    out.quoted(lab(8)).tab().text(CommaToPoint(FormatSig5(m.MaintAdj(kFemales)))).endLine();
    for (int u = 0; u <= 2; ++u) out.quoted(m.SettingsLabels2(6 + u)).zone().integer(m.Units(u)).endLine();
    // The calibration flock's weekly temperatures, which the reader takes back as such: the flock in
    // force keeps its own in the settings file. A model that holds none yet (no calibration file read
    // nor calibration run) gives the flock's own.
    bool calibrationTemps = false;
    for (int k = 1; k <= kWeeks; ++k) calibrationTemps = calibrationTemps || m.CalibTempByWeek(k) != 0;
    for (int k = 1; k <= kWeeks; ++k)
        out.integer(k).tab().text(asText(calibrationTemps ? m.CalibTempByWeek(k) : m.WeekTemp(k))).endLine();
    out.integer(m.BreedMale).tab().integer(m.BreedFemale).endLine();
    out.number(m.BreedYieldAdj(m.BreedMale)).tab().number(m.BreedYieldAdj(m.BreedFemale)).endLine();
    out.number(m.CalibEnergyAdj).endLine();
    return out.lines();
}

std::vector<std::string> settingsFileLines(const DataModel& m, const SettingsFlock& flock) {
    const auto& lab = m.SettingsLabels2;
    SeqWriter out;
    out.text(m.LocationName).endLine();
    out.quoted(lab(1)).endLine();
    out.text(flock.currentFlock ? sexCode(flock.sexIndex) : flock.sexText).endLine();
    out.quoted(lab(10)).endLine();
    out.text(CommaToPoint(flock.liveWeightText)).endLine();
    out.quoted(lab(2)).endLine();
    // The reader takes as many end ages and amounts as the count line says, so exactly that many
    // are written, whichever box the count comes from.
    int diets = m.DietCount;
    if (flock.currentFlock) {
        out.integer(m.DietCount).endLine();
    } else {
        out.text(flock.dietCountText).endLine();
        diets = dietCountFromText(flock.dietCountText);
    }
    out.quoted(lab(3)).endLine();
    out.integer(m.DietChangeBasis).endLine();
    out.quoted(lab(4)).endLine();
    const std::vector<double> endAges = programmeEndAges(m, diets);
    for (int k = 1; k <= diets; ++k) out.text(asText(endAges[static_cast<std::size_t>(k)])).endLine();
    out.quoted(lab(5)).endLine();
    for (int k = 1; k <= diets; ++k) {
        if (flock.currentFlock) {
            out.text(asText(m.DietAmount(k))).endLine();
        } else {
            const auto i = static_cast<std::size_t>(k - 1);
            out.text(i < flock.dietAmountTexts.size() ? CommaToPoint(flock.dietAmountTexts[i])
                                                      : std::string())
                .endLine();
        }
    }
    for (int u = 0; u <= 2; ++u) {
        out.quoted(lab(6 + u)).endLine();
        out.integer(m.Units(u)).endLine();
    }
    out.quoted(lab(9)).endLine();
    for (int k = 1; k <= kWeeks; ++k) out.integer(k).tab().text(asText(m.WeekTemp(k))).endLine();
    out.text("Mill Cost Choice").tab().integer(m.Units(3)).endLine();
    out.text("Mill Haul Cost").tab().text(asText(m.MillHaulCost)).endLine();
    // No flock size given yet: an empty line, which the reader passes over, rather than 0 birds.
    out.text(m.FlockSize >= 1 ? asText(static_cast<double>(m.FlockSize)) : std::string()).endLine();
    out.text(asText(m.ChickCost)).endLine();
    return out.lines();
}

namespace {

// Writes the lines unless the file's own reader, reading them into a copy of m, would refuse them
// (diet end ages that fall, a value out of its range): the old file then stays as it was.
template <typename Read>
SaveResult saveWhatReadsBack(const DataModel& m, const fs::path& path, const std::vector<std::string>& lines,
                             Read read) {
    try {
        const auto readBack = std::make_unique<DataModel>(m);
        read(*readBack);
    } catch (const FileError& e) {
        return refusedSave(path, e.told());
    }
    return saveTextLines(path, lines);
}

}  // namespace

SaveResult SaveCalibration(DataModel& m, core::Prompter& prompter, const std::string& title) {
    // The name proposed becomes the one in force only with the answer: a cancelled save changes nothing.
    const std::string proposedName =
        m.LocationName.find(".clb") != std::string::npos ? m.LocationName : m.LocationName + ".clb";
    const fs::path proposed = locationFile(m, proposedName);
    const auto answer = askSaveFileName(m, prompter, proposed, proposed.string());
    if (!answer || answer->empty()) return {};

    const PathParts parts = SplitPathName(*answer);
    if (!parts.folder.empty()) m.LocationFolder = parts.folder;
    m.CalibFileName = parts.name;

    // The calibrated set written is always the growth curve in use: a set kept from an earlier
    // save would put an old calibration, or another location's, into this file.
    for (int s = kMales; s <= kFemales; ++s) {
        for (int p = 1; p <= 4; ++p) m.CalibParamSet(s, p) = m.GrowthParam(s, p - 1);
        m.CalibParamSet(s, 5) = m.TissueParam(s, 1);
    }
    const fs::path path = locationFile(m, m.CalibFileName);
    const std::vector<std::string> lines = calibrationFileLines(m, title);
    return saveWhatReadsBack(m, path, lines, [&](DataModel& readBack) {
        SeqReader in(path, lines);
        readCalibration(readBack, in);
    });
}

SaveResult SaveSettings(DataModel& m, core::Prompter& prompter, const std::string& name,
                        const SettingsFlock& flock) {
    // The name given becomes the one in force only with the answer: a cancelled save changes nothing.
    const std::string given = name.find(".stg") != std::string::npos ? name : name + ".stg";
    const fs::path proposed = locationFile(m, given);
    const auto answer = askSaveFileName(m, prompter, proposed, proposed.string());
    if (!answer || answer->size() < 4) return {};
    m.SettingsFileName = given;

    // A drive path typed after the proposed one ("C:\Old\D:\New.stg") keeps the typed path.
    // Only a drive path qualifies: elsewhere ":" is an ordinary character of a file name.
    std::string file = *answer;
    if (file.size() > 2 && std::isalpha(static_cast<unsigned char>(file[0])) && file[1] == ':') {
        const auto second = file.find(':', 2);
        if (second != std::string::npos && std::isalpha(static_cast<unsigned char>(file[second - 1])))
            file = file.substr(second - 1);
    }
    // A bare name is saved in the location folder, where the loader looks for it.
    const fs::path path = locationFile(m, file);

    const std::vector<std::string> lines = settingsFileLines(m, flock);
    return saveWhatReadsBack(m, path, lines,
                             [&](DataModel& readBack) { readSettingsLines(readBack, path, lines); });
}

SaveResult saveSettingsCosts(const DataModel& m, const fs::path& from, const fs::path& to) {
    std::vector<std::string> lines;
    int millHaulLine = 0;
    try {
        lines = readTextLines(from);
        const auto check = std::make_unique<DataModel>(m);
        readSettingsLines(*check, from, lines, &millHaulLine);
    } catch (const FileError& e) {
        return refusedSave(from, e.told());
    }
    // The milling and hauling cost, then the flock size (an empty line keeps the one in force, as in
    // files that had none) and the price of a chick.
    const auto at = static_cast<std::size_t>(millHaulLine);
    if (at < 1 || at > lines.size())
        return refusedSave(from, told(kTextLabelTabValueExpected, {told(kTextItemMillHaulCost)}));
    lines[at - 1] = "Mill Haul Cost\t" + asText(m.MillHaulCost);
    if (lines.size() < at + 2) lines.resize(at + 2);
    lines[at + 1] = asText(m.ChickCost);
    return saveWhatReadsBack(m, to, lines,
                             [&](DataModel& readBack) { readSettingsLines(readBack, to, lines); });
}

namespace {

// The fields of the units part that the calibration file keeps. A start takes the unit codes from
// the settings file, read after it, but the save of another unit reads the calibration file's to know
// which unit the location's other weights are kept in: it keeps the codes the settings file has, or
// the next save would convert those weights once more.
bool sameCalibrationUnits(const DataModel& a, const DataModel& b) {
    for (int u = 0; u <= 2; ++u)
        if (a.Units(u) != b.Units(u)) return false;
    return a.AABasis == b.AABasis && a.BreedMale == b.BreedMale && a.BreedFemale == b.BreedFemale &&
           a.BreedYieldAdj(a.BreedMale) == b.BreedYieldAdj(b.BreedMale) &&
           a.BreedYieldAdj(a.BreedFemale) == b.BreedYieldAdj(b.BreedFemale) &&
           a.TissueParam(kMales, 1) == b.TissueParam(kMales, 1) &&
           a.TissueParam(kFemales, 1) == b.TissueParam(kFemales, 1) && a.TraditionalBreed == b.TraditionalBreed;
}

}  // namespace

SaveResult saveCalibrationUnits(const DataModel& m, const fs::path& from, const fs::path& to) {
    std::vector<std::string> lines;
    try {
        lines = readTextLines(from);
        const auto check = std::make_unique<DataModel>(m);
        SeqReader in(from, lines);
        readCalibration(*check, in);
        if (sameCalibrationUnits(*check, m) && from.lexically_normal() == to.lexically_normal()) {
            SaveResult kept;
            kept.status = SaveResult::Status::Saved;
            kept.path = to;
            return kept;
        }
    } catch (const FileError& e) {
        return refusedSave(from, e.told());
    }
    // The lines as the calibration file of m would hold them: the amino-acid basis (line 2), the
    // tissue coefficient ending each sex's curve (lines 3 and 4), the unit codes (lines 12 to 14),
    // the breeds and their breast-meat adjustments (lines 30 and 31).
    const std::vector<std::string> now = calibrationFileLines(m, lines.front());
    for (const std::size_t n : {2u, 12u, 13u, 14u, 30u, 31u}) lines[n - 1] = now[n - 1];
    for (const std::size_t n : {3u, 4u}) {
        std::string& line = lines[n - 1];
        const std::string& own = now[n - 1];
        line = line.substr(0, line.rfind('\t')) + own.substr(own.rfind('\t'));
    }
    return saveWhatReadsBack(m, to, lines, [&](DataModel& readBack) {
        SeqReader in(to, lines);
        readCalibration(readBack, in);
    });
}

std::optional<std::string> SaveNewLocationDialog(DataModel& m, core::Prompter& prompter,
                                                 const std::string& name) {
    core::FileChoice choice;
    choice.title = langText(m, kTextSaveNewLocation);
    choice.filter = langText(m, kTextCalibrationFile) + "|*.clb";
    choice.folder = m.LocationFolder;
    choice.fileName = name + ".clb";
    const auto chosen = prompter.chooseSaveFile(choice);
    if (!chosen) return std::nullopt;
    const PathParts parts = SplitPathName(chosen->string());
    if (parts.name == "*.clb") return std::string();
    if (!parts.folder.empty()) m.LocationFolder = parts.folder;
    return parts.name;
}

std::optional<int> flockSexFromText(const DataModel& m, const std::string& text) {
    // The codes first, then the sex list's own captions in either language, then the parts of an
    // English caption; "Fem" is tested before "Mal" so that no spelling of females reads as males.
    if (text == "M") return kMales;
    if (text == "F") return kFemales;
    if (text == "X") return kMixed;
    static constexpr int kCaption[3] = {261, 247, 161};  // mixed, males, females
    if (!text.empty())
        for (int lang = 0; lang <= 1; ++lang)
            for (int s = kMixed; s <= kFemales; ++s)
                if (text == m.Lingafranca(lang, kCaption[s])) return s;
    if (text.find("Fem") != std::string::npos) return kFemales;
    if (text.find("Mal") != std::string::npos) return kMales;
    if (text.find("Mix") != std::string::npos) return kMixed;
    return std::nullopt;
}

namespace {

bool readCalibration(DataModel& m, SeqReader& in) {
    in.readLine();  // title

    in.readField();
    const long aaBasis = in.readInteger();
    checkLine(in, 2, kTextItemAminoBasis);
    if (aaBasis != 0 && aaBasis != 1) in.fail(told(kTextAminoBasisCode));
    m.AABasis = static_cast<int>(aaBasis);

    // The file's calibrated growth curve becomes the curve in use, and the set that a later save
    // writes back.
    static constexpr ValueRange curve[] = {ValueRange::GrowthStartWeight, ValueRange::GrowthRate,
                                           ValueRange::GrowthShape, ValueRange::GrowthMaturity};
    for (int s = kMales; s <= kFemales; ++s) {
        for (int p = 0; p <= 3; ++p) m.GrowthParam(s, p) = in.readNumber();
        m.TissueParam(s, 1) = in.readNumber();
        checkLine(in, 2 + s, kTextItemGrowthCurve);
        for (int p = 0; p <= 3; ++p) inRange(in, m.GrowthParam(s, p), curve[p], 2 + s);
        inRange(in, m.TissueParam(s, 1), ValueRange::TissueCoefficient, 2 + s);
        for (int p = 1; p <= 4; ++p) m.CalibParamSet(s, p) = m.GrowthParam(s, p - 1);
        m.CalibParamSet(s, 5) = m.TissueParam(s, 1);
    }
    // Set both ways: a lean location loaded after a traditional one must not keep its flag.
    const bool traditional = m.TissueParam(kFemales, 1) > 0.24;
    m.TraditionalBreed = traditional;

    in.readField();
    m.PhaseColumns = static_cast<int>(in.readInteger());
    checkLine(in, 5, kTextItemNumberOfDiets);
    in.readField();
    in.readInteger();  // the settings file decides how diets change
    checkLine(in, 6, kTextItemDietChangeBasis);

    // The end-age line: one Tab after the label and one between the diets, so its Tabs count the
    // diets of the programme.
    const std::string endAges = in.readLine();
    try {
        ParseTabLine(m, endAges);
    } catch (const std::out_of_range&) {
        in.fail(told(kTextEndAgeTooLarge));
    }
    if (m.PhaseColumns < 1 || m.PhaseColumns > kMaxDiet) in.fail(told(kTextLineHoldsDiets));
    // Each end age in range, and none before the one of the diet it follows, as the settings file's
    // (the last diet's excepted, as there).
    const auto fields = static_cast<int>(std::count(endAges.begin(), endAges.end(), '\t'));
    int diet = 0;
    double previous = 0;
    for (std::size_t tab = endAges.find('\t'); tab != std::string::npos; tab = endAges.find('\t', tab + 1)) {
        const std::string field = endAges.substr(tab + 1, endAges.find('\t', tab + 1) - tab - 1);
        ++diet;
        // An empty field is read as 0, as the line's numbers are taken.
        const bool empty = field.find_first_not_of(" ") == std::string::npos;
        const double age =
            empty ? 0 : inRange(in, fileNumber(field, in.path(), 7), ValueRange::DietEndAge, 7);
        if (diet > 1 && diet < fields && age < previous) {
            // The age with at most two decimals, as the diet grids show an end age.
            const std::string written = formatNumber(age, "0.##");
            throw FileError(in.path(), 7,
                            told(kTextEndAgeBeforeEarlier,
                                 {toldNumber(written), toldNumber(diet), toldNumber(diet - 1)}));
        }
        previous = age;
    }

    in.readLine();  // feed amounts: the settings file holds the programme in use
    const std::string energies = in.readLine();
    {
        std::string rest = energies;
        for (int k = 1; k <= m.PhaseColumns; ++k) {
            const auto tab = rest.find('\t');
            if (tab == std::string::npos) in.fail(told(kTextFewerEnergiesThanDiets));
            rest.erase(0, tab + 1);
            std::size_t used = 0;
            const double e = fileNumber(rest.substr(0, rest.find('\t')), in.path(), 9, &used);
            if (used == 0) in.fail(told(kTextDietEnergyNotNumber, {toldNumber(k)}));
            inRange(in, e, ValueRange::DietEnergy, 9);
            for (int row = 0; row <= 2; ++row) m.DietEnergy(row, k) = e;
        }
    }

    for (int s = kMales; s <= kFemales; ++s) {
        in.readField();
        m.MaintAdj(s) = in.readNumber();
        checkLine(in, 9 + s, kTextItemMaintenanceAdj);
        inRange(in, m.MaintAdj(s), ValueRange::MaintenanceAdj, 9 + s);
    }
    for (int u = 0; u <= 2; ++u) {
        in.readField();
        const long code = in.readInteger();
        checkLine(in, 12 + u, kTextItemAUnitChoice);
        if (!validUnit(u, code)) in.fail(told(kTextUnknownUnitChoice));
        m.Units(u) = static_cast<int>(code);
    }
    for (int k = 1; k <= kWeeks; ++k) {
        in.readInteger();
        m.CalibTempByWeek(k) = in.readNumber();
        checkLine(in, 14 + k, kTextItemAWeeklyTemperature);
        // 0 leaves the week to the default temperatures.
        if (m.CalibTempByWeek(k) != 0) inRange(in, m.CalibTempByWeek(k), ValueRange::Temperature, 14 + k);
    }

    const long male = in.readInteger();
    const long female = in.readInteger();
    checkLine(in, 30, kTextItemBreeds);
    if (!decltype(m.BreedNames)::inBounds(male) || !decltype(m.BreedNames)::inBounds(female))
        in.fail(told(kTextBreedNumbersRange));
    m.BreedMale = static_cast<int>(male);
    m.BreedFemale = static_cast<int>(female);
    SetBreedTypeCoefficients(m);

    const double maleYield = in.readNumber();
    const double femaleYield = in.readNumber();
    checkLine(in, 31, kTextItemBreastYieldAdjs);
    inRange(in, maleYield, ValueRange::BreastYieldAdj, 31);
    inRange(in, femaleYield, ValueRange::BreastYieldAdj, 31);
    m.BreedYieldAdj(m.BreedMale) = maleYield;
    m.BreedYieldAdj(m.BreedFemale) = femaleYield;
    m.CalibEnergyAdj = inRange(in, in.readNumber(), ValueRange::EnergyAdj, 32);
    return traditional;
}

}  // namespace

bool readCalibrationFile(DataModel& m, const fs::path& path) {
    SeqReader in(path);
    return readCalibration(m, in);
}

std::vector<std::string> readSettingsFile(DataModel& m, const fs::path& path) {
    return readSettingsLines(m, path, readTextLines(path));
}

std::optional<int> locationWeightUnit(const DataModel& m, const fs::path& folder, const std::string& name) {
    const auto held = std::make_unique<DataModel>(m);
    for (const char* ending : {".stg", ".clb"}) {
        const fs::path file = findFileCaseInsensitive(folder, name + ending);
        if (!FileExists(file)) continue;
        try {
            if (std::string_view(ending) == ".stg")
                readSettingsFile(*held, file);
            else
                readCalibrationFile(*held, file);
            return held->Units(1);
        } catch (const FileError&) {
        }
    }
    return std::nullopt;
}

std::vector<std::string> readSettingsLines(DataModel& m, const fs::path& path, std::vector<std::string> lines,
                                           int* millHaulLine) {
    std::vector<std::string> notes;
    LineCursor in(path, std::move(lines));
    in.take(kTextItemLocationName);

    in.label(kTextItemFlockSex);
    if (const auto sex = flockSexFromText(m, in.take(kTextItemFlockSex))) m.FlockSex = *sex;

    // Each value held to the range of the box or cell that shows it.
    const auto checked = [&](double v, ValueRange range) {
        return fileValueIn(v, valueRange(range), path, in.lineNumber());
    };
    in.label(kTextItemLiveWeight);
    // In the weight unit the file names further on; an empty box was saved as an empty line.
    m.FinalWeight = in.numberLine(kTextItemLiveWeight);
    const int weightLine = in.lineNumber();

    in.label(kTextItemNumberOfDiets);
    int diets = in.codeLine(kTextItemNumberOfDiets, 1, kMaxDiet);

    in.label(kTextItemDietChangeBasis);
    // Diets change on age (0) or on the feed eaten (1): the growth run knows no other way.
    m.DietChangeBasis = in.codeLine(kTextItemDietChangeBasis, 0, 1);

    // Older versions could write more or fewer per-diet lines than the count line says: the
    // block ends at the next quoted label either way, and a short block gives the diet count.
    auto perDiet = [&](int what, auto store) {
        in.label(what);
        int k = 0;
        while (!in.atEnd() && !isQuoted(in.peek())) {
            const double v = in.numberLine(what);
            if (++k <= diets) store(k, v);
        }
        diets = std::min(diets, k);
        if (diets < 1) in.fail(told(kTextFileHoldsNo, {told(what)}));
    };
    perDiet(kTextItemDietEndAges, [&](int k, double v) {
        m.DietEndAge(m.FlockSex, k) = checked(v, ValueRange::DietEndAge);
        // A diet cannot end before the one it follows. The last diet ends with the growout: a flock
        // that reached its target before the last diet's start ends it at that age, earlier than the
        // end of the diet before, and the diet is never fed.
        if (k > 1 && k < diets && v < m.DietEndAge(m.FlockSex, k - 1)) {
            // The age with at most two decimals, as the diet grids show an end age.
            const std::string written = formatNumber(v, "0.##");
            in.fail(told(kTextEndAgeBeforeEarlier, {toldNumber(written), toldNumber(k), toldNumber(k - 1)}));
        }
    });
    // The feed amounts, like the final weight, are in the weight unit the file names further on.
    std::vector<int> amountLines;
    perDiet(kTextItemDietAmounts, [&](int k, double v) {
        m.DietAmount(k) = v;
        amountLines.resize(k + 1);
        amountLines[k] = in.lineNumber();
    });
    m.DietCount = diets;

    for (int u = 0; u <= 2; ++u) {
        in.label(kTextItemAUnitChoice);
        m.Units(u) = in.codeLine(kTextItemTheUnitChoice, 0, kUnitCodes[u]);
    }
    if (m.FinalWeight != 0)
        fileValueIn(m.FinalWeight, fileWeightRange(m, ValueRange::LiveWeightKg),
                    toldFileWeightName(m, ValueRange::LiveWeightKg), path, weightLine);
    for (int k = 1; k <= diets && k < static_cast<int>(amountLines.size()); ++k)
        fileValueIn(m.DietAmount(k), fileWeightRange(m, ValueRange::DietAmountKg),
                    toldFileWeightName(m, ValueRange::DietAmountKg), path, amountLines[k]);
    m.FlockWeightTarget = m.FinalWeight;
    // Lines of a label (or week number), a Tab and a value.
    auto valueAfterTab = [&](int what) {
        std::string line = in.take(what);
        std::string label;
        SplitAtTab(line, label);
        if (label.empty()) in.fail(told(kTextLabelTabValueExpected, {told(what)}));
        return line;
    };
    in.label(kTextItemWeeklyTemperatures);
    for (int k = 1; k <= kWeeks; ++k) {
        m.WeekTemp(k) = in.number(valueAfterTab(kTextItemAWeeklyTemperature), kTextItemAWeeklyTemperature);
        if (m.WeekTemp(k) != 0) checked(m.WeekTemp(k), ValueRange::Temperature);
        // The temperatures the user kept for the flock stand; a week the file leaves at 0 takes the
        // calibration flock's house temperature.
        if (m.WeekTemp(k) == 0) m.WeekTemp(k) = m.CalibTempByWeek(k);
    }

    const std::string mill = valueAfterTab(kTextItemMillCostChoice);
    in.number(mill, kTextItemMillCostChoice);
    const long millCode = TextToInteger(mill).value_or(-1);
    if (!validUnit(3, millCode)) in.fail(told(kTextUnknownMillCostChoice));
    m.Units(3) = static_cast<int>(millCode);
    m.MillHaulCost = checked(in.number(valueAfterTab(kTextItemMillHaulCost), kTextItemMillHaulCost),
                             ValueRange::MillHaulCost);
    if (millHaulLine) *millHaulLine = in.lineNumber();

    // Files of older versions end here, and keep the flock size and chick price in force; so do
    // the files of a location saved before any flock size was given, which hold an empty line, or
    // " 0" as earlier versions wrote it (kept, with a note). Any other flock size the box would refuse
    // refuses the file.
    if (!in.atEnd()) {
        const std::string& text = in.take(kTextItemFlockSize);
        const bool given = text.find_first_not_of(" \t") != std::string::npos;
        const double written = given ? in.number(text, kTextItemFlockSize) : 0;
        if (given && written == 0) {
            const NumberField& size = valueRange(ValueRange::FlockSize);
            notes.push_back(toldText(
                m, toldAtLine(path, in.lineNumber(),
                              told(kTextNoFlockSizeKept, {toldNumber(static_cast<long>(size.min)),
                                                          toldNumber(static_cast<long>(size.max))}))));
        } else if (given) {
            const double size = checked(written, ValueRange::FlockSize);
            if (size != std::floor(size))
                in.fail(told(kTextFlockSizeNotBirds, {toldNumber(numberText(size))}));
            m.FlockSize = static_cast<int>(size);
        }
    }
    if (!in.atEnd()) m.ChickCost = checked(in.numberLine(kTextItemChickCost), ValueRange::ChickCost);
    return notes;
}

}  // namespace avistrel
