// The small files a location keeps beside its calibration and settings (stocking density, thinning
// plan, feed dilution, amino acids not tracked) and the program's lysine-ratio sets.
#include "core/main_window/side_files.h"

#include "core/data/location_paths.h"
#include "core/data/number_text.h"
#include "core/data/seq_file.h"
#include "core/data/text_file.h"
#include "core/data/units.h"
#include "core/model/thinning.h"

namespace avistrel::core {

namespace fs = std::filesystem;

namespace {

// The location's file of the ending when it exists, else an empty path.
fs::path sideFile(const DataModel& m, const char* ending) {
    if (m.LocationName.empty()) return {};
    const fs::path file = findFileCaseInsensitive(fs::path(m.LocationFolder), m.LocationName + ending);
    return FileExists(file) ? file : fs::path();
}

// Runs read on the file's reader; a fault ends the reading and is reported with its file and line.
template <typename Read>
SideFileProblems readSideFile(const fs::path& file, Read read) {
    SideFileProblems problems;
    if (file.empty()) return problems;
    try {
        SeqReader in(file);
        read(in, problems);
    } catch (const FileError& e) {
        problems.push_back(e.what());
    } catch (const IndexError& e) {
        problems.push_back(file.string() + ": a value lies outside the tables (" + e.what() + ")");
    }
    return problems;
}

std::string atLine(const SeqReader& in, const std::string& what) {
    return in.path().string() + ", line " + std::to_string(in.lineNumber()) + ": " + what;
}

// The number a range label ends with: "11-24" gives 24, ">52" gives 52; 0 when it ends otherwise.
int trailingNumber(std::string_view label) {
    std::size_t end = label.size();
    while (end > 0 && (label[end - 1] == ' ' || label[end - 1] == '\t')) --end;
    std::size_t start = end;
    while (start > 0 && label[start - 1] >= '0' && label[start - 1] <= '9') --start;
    if (start == end || end - start > 9) return 0;
    return std::stoi(std::string(label.substr(start, end - start)));
}

}  // namespace

SideFileProblems DensityIn(DataModel& m) {
    m.Density(1) = 0;
    m.Density(2) = 0;
    m.Density(3) = 0;
    const fs::path file = sideFile(m, ".den");
    if (file.empty()) return {};
    std::vector<std::string> lines;
    try {
        lines = readTextLines(file);
    } catch (const FileError& e) {
        return {e.what()};
    }
    // Each line is a number followed by its label; the fifth line came later and may be missing.
    const long into[5] = {1, 2, 3, 5, 6};
    for (std::size_t k = 0; k < 5 && k < lines.size(); ++k) m.Density(into[k]) = GetLeadingNumber(lines[k]);
    if (lines.size() >= 4) m.DensityAddedCost = m.Density(5);
    if (lines.size() < 4) return {file.string() + ": the file ends before all its values were read"};
    return {};
}

SideFileProblems thinin(DataModel& m) {
    m.ThinType = 0;
    SideFileProblems problems = readSideFile(sideFile(m, ".thn"), [&](SeqReader& in,
                                                                      SideFileProblems& notes) {
        in.readField();
        const long type = in.readInteger();
        long count = in.readInteger();
        if (type < 0 || type > 2) in.fail("the thinning type " + std::to_string(type) + " is not 0, 1 or 2");
        if (count <= 0) count = kMaxThin - 1;
        if (count > kMaxThin - 1) {
            notes.push_back(atLine(in, "the plan holds " + std::to_string(count) + " thinnings; the first " +
                                           std::to_string(kMaxThin - 1) + " are used"));
            count = kMaxThin - 1;
        }
        m.ThinType = static_cast<int>(type);
        m.NumThin = static_cast<int>(count);
        for (int k = 1; k <= m.NumThin; ++k) {
            m.ThinPlan(k, 0) = in.readNumber();
            m.ThinPlan(k, 1) = in.readNumber();
            const double kg = ConvertWeight(m, 1, in.readNumber());
            for (int s = kMixed; s <= kFemales; ++s) m.ThinLiveWt(k, s) = kg;
        }
    });
    THINSPLIT(m);
    return problems;
}

SideFileProblems dilutin(DataModel& m) {
    m.DilutionOn = false;
    return readSideFile(sideFile(m, ".dil"), [&](SeqReader& in, SideFileProblems& notes) {
        in.readField();
        const long ing = in.readInteger();
        if (ing < 0 || ing > m.IngCount) {
            notes.push_back(atLine(in, "ingredient " + std::to_string(ing) + " is not in the matrix"));
            m.DilutionIng = 0;
        } else {
            m.DilutionIng = static_cast<int>(ing);
        }
        for (int d = 1; d <= kMaxDiet; ++d)
            for (int c = 0; c <= 2; ++c) m.Dilution(d, c) = in.readNumber();
    });
}

SideFileProblems readvalues(DataModel& m) {
    m.DataExt = ".val";
    for (int a = 1; a <= 12; ++a) m.AAIgnore(a) = 0;
    return readSideFile(sideFile(m, ".val"), [&](SeqReader& in, SideFileProblems&) {
        for (int a = 1; a <= 12; ++a) {
            in.readField();
            m.AAIgnore(a) = in.readInteger() != 0 ? 1 : 0;
        }
    });
}

SideFileProblems ReadLysineRatio(DataModel& m, const fs::path& file) {
    if (!FileExists(file)) return {};
    return readSideFile(file, [&](SeqReader& in, SideFileProblems& notes) {
        for (int s = 1; !in.eof(); ++s) {
            std::string name;
            while (!in.eof() && TrimTrailingBlanks(name).empty()) name = in.readLine();
            if (TrimTrailingBlanks(name).empty()) break;
            if (s > m.LysRatioNames.upper()) {
                notes.push_back(atLine(in, "only the first " + std::to_string(m.LysRatioNames.upper()) +
                                               " ratio sets are read"));
                break;
            }
            const long ranges = in.readInteger();
            if (ranges < 1 || ranges > m.LysRatioAgeLabel.upper(1))
                in.fail("a ratio set holds 1 to " + std::to_string(m.LysRatioAgeLabel.upper(1)) +
                        " age ranges, not " + std::to_string(ranges));
            m.LysRatioNames(s) = name;
            m.LysRatioAgeLabel(s, 0) = std::to_string(ranges);
            for (int c = 1; c <= ranges; ++c) {
                m.LysRatioAgeLabel(s, c) = in.readField();
                m.LysRatioCols(s, c) = trailingNumber(m.LysRatioAgeLabel(s, c));
            }
            for (int c = 1; c <= ranges; ++c) {
                for (int a = 1; a <= 12; ++a) {
                    in.readNumber();
                    in.readNumber();
                    m.LysRatio(s, c, a) = in.readNumber();
                }
            }
        }
    });
}

}  // namespace avistrel::core
