// The location's carcass set file and carcass yield calibration file.
#include "core/data/carcass_file.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// Moves the carcass set and the yield calibration between their text files and the model. The
// readers fill local tables, and the model is assigned once a whole read has succeeded, so a
// FileError thrown halfway leaves it unchanged. The writers produce the layouts the readers
// expect, leaving out part factors of 1.0 and yield factors not above 0. Saving through the
// prompter turns a write failure into a SaveResult and a message instead of an exception.
constexpr int kMaxCustParts = 16;
constexpr int kMaxMembers = 6;
constexpr int kMaxAdjPart = 28;
constexpr int kMaxCalibIndex = 16;

// The tables a carcass set file fills, read aside so that a bad file changes nothing.
struct CarcassSet {
    // Row 0 and column 0 hold counts: def(0, 0) is the number of parts and def(p, 0) the number of
    // members of part p, whose body parts follow in def(p, 1) onwards.
    Int<kMaxCustParts, kMaxMembers> def;
    Str<kMaxCustParts> names;
    Dbl<kMaxCustParts> values;
    Dbl<2, kMaxAdjPart> partAdj;
};

// Both bounds are inclusive. Callers index tables with v straight afterwards, so they rely on fail
// not returning.
void checkRange(const SeqReader& in, long v, long lo, long hi, int what) {
    if (v < lo || v > hi)
        in.fail(toldJoined({told(what), toldValue(" "), toldNumber(v), toldValue(" "),
                            told(kTextLiesOutsideBounds, {toldNumber(lo), toldNumber(hi)})}));
}

// "Value per kg of Breast fillet": a part's value as a fault names it.
Told ofPart(const NumberField& field, const std::string& part) {
    return toldJoined({toldFieldName(field), toldValue(" "), told(kTextOfIngredient, {toldValue(part)})});
}

// Reads the part count, then per part one Tab-separated line and its member lines, then part
// factors up to the end of the file. Entries of partAdj without a line keep what the caller put
// there, so it must be filled beforehand.
void readCarcassSet(const fs::path& path, CarcassSet& set) {
    std::vector<std::string> lines = readTextLines(path);
    // Blank lines after the last record end the file as well.
    while (!lines.empty() && TrimTrailingBlanks(lines.back()).empty()) lines.pop_back();
    SeqReader in(path, std::move(lines));

    const long count = in.readInteger();
    checkRange(in, count, 0, kMaxCustParts, kTextItemNumberOfParts);
    set.def(0, 0) = static_cast<int>(count);
    for (int p = 1; p <= count; ++p) {
        const std::string line = in.readLine();
        const std::size_t tab1 = line.find('\t');
        const std::size_t tab2 = tab1 == std::string::npos ? tab1 : line.find('\t', tab1 + 1);
        // One test covers both faults, since a missing first Tab also leaves tab2 at npos.
        if (tab2 == std::string::npos) in.fail(told(kTextPartLineCells));
        // Stored before the value is parsed, because the fault texts below name the part from
        // set.names(p).
        set.names(p) = line.substr(0, tab1);
        const std::string_view value = std::string_view(line).substr(tab1 + 1, tab2 - tab1 - 1);
        set.values(p) = fileValueIn(fileNumber(value, path, in.lineNumber(), nullptr,
                                               [&] { return ofPart(carcassPartValueField(), set.names(p)); }),
                                    carcassPartValueField(), path, in.lineNumber());
        const double memberCount = fileNumber(std::string_view(line).substr(tab2 + 1), path, in.lineNumber(),
                                              nullptr, [&] { return told(kTextItemMemberCount); });
        // The wide range only separates a usable whole number from the rest: 2.5 is refused as not
        // a number of members, while 7 passes here and is refused by the bounds check, which tells
        // the limits.
        const std::optional<long> members = wholeNumberIn(memberCount, -32768, 32767);
        if (!members) in.fail(told(kTextPartMembersNotNumber, {toldNumber(p)}));
        checkRange(in, *members, 0, kMaxMembers, kTextItemMemberCount);
        set.def(p, 0) = *members;
        for (int j = 1; j <= *members; ++j) {
            const long sub = in.readInteger();
            checkRange(in, sub, 0, kMaxPart, kTextItemBodyPart);
            set.def(p, j) = static_cast<int>(sub);
        }
    }
    // Each record is part, sex, factor, whereas the table is indexed sex first. A repeated pair
    // overwrites the earlier factor.
    while (!in.eof()) {
        const long part = in.readInteger();
        checkRange(in, part, 0, kMaxAdjPart, kTextItemBodyPart);
        const long sex = in.readInteger();
        checkRange(in, sex, 0, 2, kTextItemTheSex);
        const double factor = in.readNumber();
        set.partAdj(sex, part) =
            fileValueIn(factor, valueRange(ValueRange::PartFactor), path, in.lineNumber());
    }
}

// Writes into factors as it goes, so a fault on a later line leaves earlier ones already changed;
// callers therefore pass a local table. Indexes without a line are untouched, and the last of
// several lines for one index wins.
void readCarcassCalibration(const fs::path& path, Dbl<kMaxCalibIndex>& factors) {
    const std::vector<std::string> lines = readTextLines(path);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (TrimTrailingBlanks(line).empty()) continue;
        // Counted from the unfiltered lines, so skipped blank lines still count and a fault names
        // the line an editor shows.
        const int lineNo = static_cast<int>(i) + 1;
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos) throw FileError(path, lineNo, told(kTextCarcCalLineCells));
        const NumberField& factor = valueRange(ValueRange::YieldFactor);
        const std::optional<long> index =
            wholeNumberIn(fileNumber(std::string_view(line).substr(0, tab), path, lineNo), 0, kMaxCalibIndex);
        if (!index) throw FileError(path, lineNo, told(kTextCarcCalIndexRange));
        factors(*index) = fileValueIn(fileNumber(std::string_view(line).substr(tab + 1), path, lineNo,
                                                 nullptr, [&] { return toldFieldName(factor); }),
                                      factor, path, lineNo);
    }
}

fs::path calibrationPath(const DataModel& m) {
    return findFileCaseInsensitive(m.LocationFolder, m.LocationName + "CarcCal.txt");
}

}  // namespace

const NumberField& carcassPartValueField() { return valueRange(ValueRange::CarcassPartValue); }

// The yield calibration is read only when the location has a carcass set; without one, the model
// gets the empty tables prepared here.
bool LoadCarcassSet(DataModel& m) {
    const fs::path path = findFileCaseInsensitive(m.LocationFolder, m.LocationName + ".crc");
    CarcassSet set;
    // 1.0 is also the factor WriteCarcassFile leaves out, so a missing line reads back as the
    // value it stood for.
    set.partAdj.fill(1.0);
    Dbl<kMaxCalibIndex> factors;  // all 0: no yield calibration
    const bool found = fs::exists(path);
    if (found) {
        readCarcassSet(path, set);
        const fs::path calib = calibrationPath(m);
        if (fs::exists(calib)) readCarcassCalibration(calib, factors);
    }
    // Nothing above touches the model, so every read that can throw must stay before this point.
    m.CarcFileName = path.string();
    m.CustPartDef = set.def;
    m.CustPartNames = set.names;
    m.CustPartValue = set.values;
    m.PartAdj = set.partAdj;
    m.CarcAdjFactor = factors;
    m.CarcValueOn = found;
    return found;
}

void ReadCarcassSetFile(DataModel& m, const fs::path& path) {
    CarcassSet set;
    // Starts from the factors in use rather than 1.0, so those the chosen file does not list
    // survive.
    set.partAdj = m.PartAdj;
    readCarcassSet(path, set);
    m.CustPartDef = set.def;
    m.CustPartNames = set.names;
    m.CustPartValue = set.values;
    m.PartAdj = set.partAdj;
}

fs::path carcassCalibrationPath(const DataModel& m) {
    return locationFile(m, m.LocationName + "CarcCal.txt");
}

// A factor of 1.05 for cut 3 gives the line " 3 ", Tab, "1.05". A cut left out reads back as 0
// through LoadCarcassSet, but keeps its current factor through LoadCarcassCalibration.
void WriteCarcassCalibration(const DataModel& m, const fs::path& path) {
    std::vector<std::string> lines;
    for (int k = 1; k <= kMaxCalibIndex; ++k)
        if (m.CarcAdjFactor(k) > 0) {
            std::string line = " ";
            line.append(std::to_string(k)).append(" \t").append(FormatSig3(m.CarcAdjFactor(k)));
            lines.push_back(std::move(line));
        }
    writeTextLines(path, lines);
}

void LoadCarcassCalibration(DataModel& m) {
    const fs::path path = calibrationPath(m);
    if (!fs::exists(path)) return;
    // Copied from the model so that indexes without a line keep their factor, and assigned back
    // only after the whole file was read.
    Dbl<kMaxCalibIndex> factors = m.CarcAdjFactor;
    readCarcassCalibration(path, factors);
    m.CarcAdjFactor = factors;
}

void WriteCarcassFile(const DataModel& m, const fs::path& path) {
    SeqWriter out;
    const int count = m.CustPartDef(0, 0);
    out.integer(count).endLine();
    for (int p = 1; p <= count; ++p) {
        const int members = m.CustPartDef(p, 0);
        out.text(m.CustPartNames(p)).tab().text(FormatSig4(m.CustPartValue(p))).tab();
        out.text(std::to_string(members)).endLine();
        for (int j = 1; j <= members; ++j) out.integer(m.CustPartDef(p, j)).endLine();
    }
    for (int part = 1; part <= kMaxAdjPart; ++part)
        for (int sex = kMales; sex <= kFemales; ++sex) {
            const double factor = m.PartAdj(sex, part);
            // The comparison is exact: only a factor of precisely 1.0 is dropped.
            if (factor == 1.0) continue;
            out.text(std::to_string(part)).tab().text(std::to_string(sex)).tab().text(FormatSig3(factor));
            out.endLine();
        }
    out.save(path);
}

SaveResult SaveCarcassFile(DataModel& m, core::Prompter& prompter) {
    // Fewer than four characters cannot even hold the ".crc" ending. The replacement name stays in
    // the model even if the user then cancels.
    if (m.CarcFileName.size() < 4) m.CarcFileName = m.LocationName + ".crc";
    const fs::path proposed = locationFile(m, m.CarcFileName);
    const std::optional<std::string> answer = askSaveFileName(m, prompter, proposed, m.CarcFileName);
    SaveResult r;
    // No answer means Cancel; an empty answer is different and takes the proposed path below.
    if (!answer) return r;
    r.path = answer->empty() ? proposed : locationFile(m, *answer);
    try {
        WriteCarcassFile(m, r.path);
        // Set only once the write has returned, so a FileError can never leave the result marked
        // as saved.
        r.status = SaveResult::Status::Saved;
    } catch (const FileError& e) {
        r.fail(e.told());
        prompter.message(toldText(m, r.told));
    }
    return r;
}

std::string_view carcassMenuCaption(bool carcassSetLoaded) {
    return carcassSetLoaded ? "Carcass Yield-Values Set" : "Carcass Yield";
}

}  // namespace avistrel
