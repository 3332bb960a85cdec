// Diet files (".dts") and the reading of the main window's feed-programme grids.
#include "core/data/diet_file.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/data/display_format.h"
#include "core/data/file_name_prompt.h"
#include "core/data/location_paths.h"
#include "core/data/number_field.h"
#include "core/data/number_text.h"
#include "core/data/seq_file.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"
#include "core/data/units.h"
#include "core/data/value_ranges.h"
#include "core/grid/grid.h"
#include "core/grid/prompter.h"

namespace avistrel {

namespace fs = std::filesystem;

namespace {

const std::string& cellText(const core::Grid& g, int r, int c) {
    static const std::string empty;
    return g.inside(r, c) ? g.textMatrix(r, c) : empty;
}

double cellNumber(const core::Grid& g, int r, int c) { return TextToDouble(cellText(g, r, c)); }

// The label of a line of an older diet file, after the value and its comma.
std::string label(const std::string& line) {
    const auto comma = line.find(',');
    return comma == std::string::npos ? std::string() : line.substr(comma + 1);
}

// A value of a diet block (row 2 on: the feed cost, the feed amount in the user's weight unit, the
// energy and the nutrients, all in %) held to the range of the cell that shows it, named by the file's
// own label of the line.
double dietFileValueIn(const DataModel& m, double value, int row, std::string name, const fs::path& path,
                       int line) {
    const NumberField range = row == 2   ? valueRange(ValueRange::IngredientPrice)
                              : row == 3 ? fileWeightRange(m, ValueRange::DietAmountKg)
                              : row == 4 ? valueRange(ValueRange::NutrientEnergy)
                                         : valueRange(ValueRange::NutrientPercent);
    if (value >= range.min && value <= range.max) return value;
    name = TrimTrailingBlanks(name);
    name.erase(0, std::min(name.size(), name.find_first_not_of(" \t")));
    return fileValueIn(value, range, name.empty() ? toldFieldName(range) : toldValue(name), path, line);
}

}  // namespace

// The price cell of a diet whose last formulation broke its restrictions shows a note saying so
// before the price the diet had: the note is a run's finding, which the next formulation makes
// again, not a value of the diet, and the file keeps the price alone, as its reader takes it. The
// note is matched in every language loaded, so that one shown before a language switch is known too.
std::string dietFileCellText(const DataModel& m, const core::Grid& g, int r, int c) {
    std::string text = CommaToPoint(cellText(g, r, c));
    if (r != kDietPriceRow) return text;
    for (int language = 0; language <= m.Lingafranca.upper(0); ++language) {
        const std::string note = TrimTrailingBlanks(m.Lingafranca(language, kTextInfeasible));
        if (note.empty() || !text.starts_with(note)) continue;
        text.erase(0, note.size());
        text.erase(0, std::min(text.size(), text.find_first_not_of(' ')));
        break;
    }
    return text;
}

std::string dietFileDate() { return fileToday(); }

SaveResult WriteDietFile(const DataModel& m, const core::Grid& gridCurrFeed, const std::string& date) {
    const auto& label = m.NutShortNames;
    SeqWriter out;
    for (int k = 1; k <= m.DietCount; ++k) {
        out.text(label(1)).tab().text(cellText(gridCurrFeed, 0, k)).endLine();
        out.text(label(2)).tab().text(date).endLine();
        out.text(label(3)).tab().number(m.DietCost(k)).endLine();
        out.text(label(4)).tab().number(m.DietFeedWt(k)).endLine();
        for (int n = 1; n <= 14; ++n)
            out.text(label(n + 4)).tab().text(CommaToPoint(FormatSig5(m.OptDietNutValue(k, n)))).endLine();
    }
    return saveTextLines(locationFile(m, m.DietFileName), out.lines());
}

SaveResult SaveGridAsText(DataModel& m, core::Prompter& prompter, const core::Grid& grid) {
    const fs::path proposed = locationFile(m, m.DietFileName);
    const auto answer = askSaveFileName(m, prompter, proposed, proposed.string());
    if (!answer || answer->size() < 4) return {};

    const PathParts parts = SplitPathName(*answer);
    if (!parts.folder.empty()) m.LocationFolder = parts.folder;
    m.DietFileName = parts.name;

    std::vector<std::string> lines;
    for (int k = 1; k <= m.DietCount; ++k) {
        // The file's labels are its own; the grid keeps the captions it shows.
        for (int r = 0; r < kDietBlockLines; ++r)
            lines.push_back(m.NutShortNames(r + 1) + '\t' + dietFileCellText(m, grid, r, k));
    }
    return saveTextLines(locationFile(m, m.DietFileName), lines);
}

DietFileResult LoadDietFile(DataModel& m) {
    DietFileResult result;
    const fs::path path = findFileCaseInsensitive(m.LocationFolder, m.DietFileName);
    if (!fs::exists(path)) {
        result.tell(told(kTextCanNotFindFile, {toldValue(path.string())}));
        return result;
    }
    try {
        std::vector<std::string> lines = readTextLines(path);
        // Blank lines after the last diet end the file as well.
        while (!lines.empty() && TrimTrailingBlanks(lines.back()).empty()) lines.pop_back();
        const int count = std::min(static_cast<int>(lines.size()) / kDietBlockLines, kMaxDietFileDiets);
        // A diet begun but not finished is a file cut short, whose later diets are lost: it is not
        // read as a programme of fewer diets. Lines after the fifth diet are none of the file's.
        if (count<kMaxDietFileDiets&& static_cast<int>(lines.size())> count * kDietBlockLines)
            throw FileError(path, static_cast<int>(lines.size()),
                            told(kTextFileEndsInsideDiet,
                                 {toldNumber(count + 1),
                                  toldNumber(static_cast<long>(lines.size()) - count * kDietBlockLines),
                                  toldNumber(kDietBlockLines)}));
        if (count == 0) throw FileError(path, 1, told(kTextFileHoldsNoDiet));
        // Older files carry no Tab: the first two lines of a block hold the value alone, the
        // others the value, a comma and the label.
        const bool tabbed = !lines.empty() && lines.front().find('\t') != std::string::npos;

        auto labels = m.DietFileLabels;
        auto values = m.DietFileValues;
        auto empty = m.DietFileEmpty;
        for (int k = 1; k <= count; ++k) {
            for (int row = 0; row < kDietBlockLines; ++row) {
                const int lineNo = (k - 1) * kDietBlockLines + row;
                const std::string& line = lines[static_cast<std::size_t>(lineNo)];
                std::string value;
                if (tabbed) {
                    const auto tab = line.find('\t');
                    value = tab == std::string::npos ? std::string() : line.substr(tab + 1);
                } else {
                    value = row < 2 ? line : line.substr(0, line.find(','));
                }
                if (row < 2) {
                    labels(k, row + 1) = value;
                    continue;
                }
                std::size_t used = 0;
                const std::string number = CommaToPoint(value);
                const double v = fileNumber(number, path, lineNo + 1, &used);
                if (used == 0 && number.find_first_not_of(" \t") != std::string::npos)
                    throw FileError(path, lineNo + 1,
                                    told(kTextNumberExpectedNot, {toldValue("\"" + value + "\"")}));
                values(k, row - 2) = dietFileValueIn(
                    m, v, row, tabbed ? line.substr(0, line.find('\t')) : label(line), path, lineNo + 1);
                // An empty cell was saved as nothing after its label: 0 to every calculation, as
                // ever, and shown empty as it was.
                empty(k, row - 2) = used == 0;
            }
        }
        // The file as read is the diets it holds: nothing of a longer file read before stays after them.
        for (int k = count + 1; k <= decltype(labels)::upper(0); ++k) {
            for (int row = 0; row <= decltype(labels)::upper(1); ++row) labels(k, row).clear();
            for (int v = 0; v <= decltype(values)::upper(1); ++v) {
                values(k, v) = 0;
                empty(k, v) = false;
            }
        }
        m.DietFileLabels = labels;
        m.DietFileValues = values;
        m.DietFileEmpty = empty;
        m.DietFileFlag = tabbed ? 1 : 0;
        m.DietBlockFlag = 0;
        m.DietCountCopy = count;
        result.status = DietFileResult::Status::Read;
        result.dietCount = count;
    } catch (const FileError& e) {
        result.status = DietFileResult::Status::Failed;
        result.tell(e.told());
    }
    return result;
}

std::string dietFileValueText(const DataModel& m, int k, int v) {
    return m.DietFileEmpty(k, v) ? std::string()
                                 : dietCellTextKept(m, v + kDietPriceRow, m.DietFileValues(k, v));
}

int ReadFeedProgramGrid(DataModel& m, int which, const core::Grid& grid, const FeedProgramBoxes& boxes) {
    const bool current = which == 1;
    // The current flock's programme means nothing without its live-weight target; the
    // calibration flock's grid does not depend on that box.
    if (current && boxes.liveWeightText.empty()) return -1;

    int programme = m.DietCount;
    if (!current) {
        programme = std::clamp(TextToInteger(boxes.calibDietText).value_or(0), 0, kMaxDiet);
        m.PhaseColumns = programme;
    }
    const int lastRow = current ? 13 : 14;

    int read = 0;
    for (int k = 1; k <= programme; ++k) {
        const double energy = cellNumber(grid, 4, k);
        if (!(energy > 0)) break;
        const double end = cellNumber(grid, 3, k);
        if (!current || m.DietChangeBasis == 1)
            m.DietAmount(k) = ConvertWeight(m, 1, end);
        else
            m.DietEndAge(m.FlockSex, k) = end;
        m.DietTable(k, 0) = cellNumber(grid, 2, k);
        m.DietTable(k, 1) = ConvertEnergy(m, 1, energy);
        for (int r = 2; r <= lastRow; ++r) m.DietTable(k, r) = cellNumber(grid, r + 3, k);
        read = k;
    }
    if (read == 0) return current ? m.DietCount : m.PhaseColumns;
    if (current)
        m.DietCount = read;
    else
        m.PhaseColumns = read;
    return read;
}

}  // namespace avistrel
