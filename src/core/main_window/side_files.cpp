// The small files a location keeps beside its calibration and settings (stocking density, thinning
// plan, feed dilution, amino acids not tracked) and the program's lysine-ratio sets.
#include "core/main_window/side_files.h"

#include <algorithm>

#include "core/data/language.h"
#include "core/data/location_paths.h"
#include "core/data/number_field.h"
#include "core/data/number_text.h"
#include "core/data/seq_file.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"
#include "core/data/units.h"
#include "core/data/value_ranges.h"
#include "core/flock/stocking_density.h"
#include "core/model/thinning.h"
#include "core/requirements/dilution.h"
#include "core/requirements/lysine_ratio.h"

namespace avistrel::core {

namespace fs = std::filesystem;

namespace {

// The location's file of the ending when it exists, else an empty path.
fs::path sideFile(const DataModel& m, const char* ending) {
    if (m.LocationName.empty()) return {};
    const fs::path file = findFileCaseInsensitive(fs::path(m.LocationFolder), m.LocationName + ending);
    return FileExists(file) ? file : fs::path();
}

// A fault that leaves the whole file unused, worded in the language in use: the fault, then
// kSideFileNotTaken.
std::string notTaken(const DataModel& m, const Told& fault) {
    return toldText(m, toldJoined({fault, toldValue("; "), told(kTextSideFileNotTaken)}));
}

// A note on the line the reader has come to ("North.thn, line 1: ..."), worded in the language in use.
std::string atLine(const DataModel& m, const SeqReader& in, const Told& what) {
    return toldText(m, toldAtLine(in.path(), in.lineNumber(), what));
}

// Runs read on the file's reader; a fault ends the reading and is reported with its file and line.
// Each reader reads into copies of its tables and puts them in place only when read has finished.
template <typename Read>
SideFileProblems readSideFile(const DataModel& m, const fs::path& file, Read read) {
    SideFileProblems problems;
    if (file.empty()) return problems;
    try {
        SeqReader in(file);
        read(in, problems);
    } catch (const FileError& e) {
        problems.push_back(notTaken(m, e.told()));
    } catch (const IndexError& e) {
        problems.push_back(
            notTaken(m, toldJoined({toldValue(file.string() + ": "),
                                    told(kTextSideValueOutsideTables, {toldValue(e.what())})})));
    }
    return problems;
}

}  // namespace

SideFileProblems DensityIn(DataModel& m) {
    m.Density(1) = 0;
    m.Density(2) = 0;
    m.Density(3) = 0;
    const fs::path file = sideFile(m, ".den");
    if (file.empty()) return {};
    auto density = m.Density;
    try {
        const std::vector<std::string> lines = readTextLines(file);
        // Each line is a number followed by its label; the fifth line came later and may be missing.
        const long into[5] = {1, 2, 3, 5, 6};
        for (std::size_t k = 0; k < 5 && k < lines.size(); ++k) {
            const int line = static_cast<int>(k) + 1;
            density(into[k]) = fileValueIn(fileLeadingNumber(lines[k], file, line),
                                           densityBoxField(static_cast<DensityBox>(k)), file, line);
        }
        if (lines.size() < 4)
            throw FileError(file, static_cast<int>(lines.size()), told(kTextSideFileEndsEarly));
    } catch (const FileError& e) {
        return {notTaken(m, e.told())};
    }
    m.Density = density;
    // The file keeps the cost the user added; the cost per bird in force adds the chick cost to it,
    // as OK on the density tab does.
    m.DensityAddedCost = m.Density(5);
    m.Density(5) = m.DensityAddedCost + m.ChickCost;
    return {};
}

SideFileProblems priceIn(DataModel& m) {
    m.BirdPrice = 0;
    const fs::path file = sideFile(m, "Price.txt");
    if (file.empty()) return {};
    double price = 0;
    try {
        const std::vector<std::string> lines = readTextLines(file);
        if (lines.empty()) throw FileError(file, 1, told(kTextPriceFileEmpty));
        std::size_t used = 0;
        const std::string text = CommaToPoint(lines.front());
        price = fileNumber(text.substr(std::min(text.size(), text.find_first_not_of(" \t"))), file, 1, &used);
        if (used == 0) throw FileError(file, 1, told(kTextBirdPriceNotNumber));
        if (!(price >= 0)) throw FileError(file, 1, told(kTextBirdPriceBelowZero));
        fileValueIn(price, valueRange(ValueRange::BirdPrice), file, 1);
    } catch (const FileError& e) {
        return {notTaken(m, e.told())};
    }
    m.BirdPrice = price;
    return {};
}

SideFileProblems thinin(DataModel& m) {
    m.ThinType = 0;
    // Read aside: a plan that does not read whole leaves the location without one.
    int type = 0;
    int numThin = m.NumThin;
    auto plan = m.ThinPlan;
    auto liveWt = m.ThinLiveWt;
    bool read = false;
    SideFileProblems problems =
        readSideFile(m, sideFile(m, ".thn"), [&](SeqReader& in, SideFileProblems& notes) {
            in.readField();
            const long fileType = in.readInteger();
            long count = in.readInteger();
            if (fileType < 0 || fileType > 2) in.fail(told(kTextThinningTypeUnknown, {toldNumber(fileType)}));
            if (count <= 0) count = kMaxThin - 1;
            // A split is one sale of the females before the rest: its first line is the plan, the
            // lines after it are not.
            if (fileType == 1) count = 1;
            if (count > kMaxThin - 1) {
                notes.push_back(
                    atLine(m, in, told(kTextThinningsCut, {toldNumber(count), toldNumber(kMaxThin - 1)})));
                count = kMaxThin - 1;
            }
            type = static_cast<int>(fileType);
            numThin = static_cast<int>(count);
            const fs::path& file = in.path();
            double removed = 0;
            // Each value held to its range, named with the line it was read from.
            const auto next = [&](ThinValue value) {
                double v = in.readNumber();
                if (value == ThinValue::LiveWeightKg) v = ConvertWeight(m, 1, v);
                return fileValueIn(v, thinningField(value), file, in.lineNumber());
            };
            for (int k = 1; k <= numThin; ++k) {
                plan(k, 0) = next(ThinValue::Removed);
                plan(k, 1) = next(ThinValue::Males);
                const double kg = next(ThinValue::LiveWeightKg);
                for (int s = kMixed; s <= kFemales; ++s) liveWt(k, s) = kg;
                removed += plan(k, 0);
            }
            // A plan in force must leave birds for the final sale.
            if (type > 0 && removed >= 100)
                in.fail(told(kTextThinningTakesAll, {toldNumber(FormatSig4(removed))}));
            read = true;
        });
    if (read) {
        m.ThinType = type;
        m.NumThin = numThin;
        m.ThinPlan = plan;
        m.ThinLiveWt = liveWt;
    }
    THINSPLIT(m);
    return problems;
}

SideFileProblems dilutin(DataModel& m) {
    m.DilutionOn = false;
    int ingredient = 0;
    auto dilution = m.Dilution;
    bool read = false;
    // Earlier versions wrote the file under the location's name without its blanks.
    fs::path file = sideFile(m, ".dil");
    if (file.empty()) {
        std::string compact = m.LocationName;
        RemoveBlanks(compact);
        file = FileExists(fs::path(m.LocationFolder) / (compact + ".dil"))
                   ? findFileCaseInsensitive(fs::path(m.LocationFolder), compact + ".dil")
                   : fs::path();
    }
    SideFileProblems problems = readSideFile(m, file, [&](SeqReader& in, SideFileProblems& notes) {
        // The label is a language text and may itself hold a comma: the number follows the last.
        const std::string first = in.readLine();
        const std::size_t comma = first.rfind(',');
        if (comma == std::string::npos) in.fail(told(kTextDilutionNoIngredient));
        const std::optional<long> parsed =
            wholeNumberIn(fileNumber(first.substr(comma + 1), in.path(), in.lineNumber()), -32768, 32767);
        if (!parsed) in.fail(told(kTextDilutionIngredientNotWhole));
        const long ing = *parsed;
        if (ing < 0 || ing > m.IngCount)
            notes.push_back(atLine(m, in, told(kTextDilutionIngredientOutside, {toldNumber(ing)})));
        else
            ingredient = static_cast<int>(ing);
        // Each row holds the maximum, the initial dose and the daily increase, held to the ranges of
        // the dilution grid's columns 3, 1 and 2.
        static constexpr int kColumn[3] = {3, 1, 2};
        for (int d = 1; d <= kMaxDiet; ++d)
            for (int c = 0; c <= 2; ++c) {
                const double v = in.readNumber();
                dilution(d, c) = fileValueIn(v, dilutionCellField(kColumn[c]), in.path(), in.lineNumber());
            }
        read = true;
    });
    if (read) {
        m.DilutionIng = ingredient;
        m.Dilution = dilution;
    }
    return problems;
}

SideFileProblems readvalues(DataModel& m) {
    m.DataExt = ".val";
    for (int a = 1; a <= 12; ++a) m.AAIgnore(a) = 0;
    auto ignore = m.AAIgnore;
    bool read = false;
    SideFileProblems problems = readSideFile(m, sideFile(m, ".val"), [&](SeqReader& in, SideFileProblems&) {
        for (int a = 1; a <= 12; ++a) {
            in.readField();
            ignore(a) = in.readInteger() != 0 ? 1 : 0;
        }
        read = true;
    });
    if (read) m.AAIgnore = ignore;
    return problems;
}

SideFileProblems ReadLysineRatio(DataModel& m, const fs::path& file) {
    if (!FileExists(file)) return {};
    // The sets in force stay whole unless the file reads whole.
    auto names = m.LysRatioNames;
    auto labels = m.LysRatioAgeLabel;
    auto cols = m.LysRatioCols;
    auto ratios = m.LysRatio;
    bool read = false;
    SideFileProblems problems = readSideFile(m, file, [&](SeqReader& in, SideFileProblems& notes) {
        for (int s = 1; !in.eof(); ++s) {
            // Empty lines and notes ("#" first) stand before a set's name.
            const auto isNote = [](const std::string& line) {
                const std::size_t first = line.find_first_not_of(" \t");
                return first == std::string::npos || line[first] == '#';
            };
            std::string name;
            while (!in.eof() && isNote(name)) name = in.readLine();
            if (isNote(name)) break;
            if (s > names.upper()) {
                notes.push_back(atLine(m, in, told(kTextRatioSetsCut, {toldNumber(names.upper())})));
                break;
            }
            const long ranges = in.readInteger();
            if (ranges < 1 || ranges > labels.upper(1))
                in.fail(told(kTextRatioRangesOutside, {toldNumber(labels.upper(1)), toldNumber(ranges)}));
            names(s) = name;
            labels(s, 0) = std::to_string(ranges);
            for (int c = 1; c <= ranges; ++c) {
                labels(s, c) = in.readField();
                cols(s, c) = ratioLabelLastAge(labels(s, c));
            }
            for (int c = 1; c <= ranges; ++c) {
                for (int a = 1; a <= 12; ++a) {
                    in.readNumber();
                    in.readNumber();
                    const double ratio = in.readNumber();
                    ratios(s, c, a) =
                        fileValueIn(ratio, valueRange(ValueRange::LysineRatio), in.path(), in.lineNumber());
                }
            }
        }
        read = true;
    });
    if (read) {
        m.LysRatioNames = names;
        m.LysRatioAgeLabel = labels;
        m.LysRatioCols = cols;
        m.LysRatio = ratios;
    }
    return problems;
}

}  // namespace avistrel::core
