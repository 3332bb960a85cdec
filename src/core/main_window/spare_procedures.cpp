// Small operations of the main window that no command of the program runs.
#include "core/main_window/spare_procedures.h"

#include <algorithm>
#include <cmath>

#include "core/data/diet_file.h"
#include "core/data/display_format.h"
#include "core/data/file_name_prompt.h"
#include "core/data/language.h"
#include "core/data/location_paths.h"
#include "core/data/number_text.h"
#include "core/data/seq_file.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"
#include "core/formulation/restriction_file.h"
#include "core/main_window/captions.h"

namespace avistrel::core {
namespace {

// The rows of the current-diet grid: 0 and 1 hold a diet file's two labels, 2 to 17 its values,
// and row 3 is the one DIETCHANGE rewrites. The numbers are shared by filldiets, DIETCHANGE and
// writediet, so a change of layout has to be made for all three.
constexpr int kDialogTitleText = kTextOpenDataFile;
constexpr int kByAgeText = kTextDietEndAgeDays;
constexpr int kDietNameTexts[] = {kTextStarter, kTextGrower, kTextFinisher};  // diets 1, 2, 3
constexpr int kChangeRow = 3;
constexpr int kLastDietFileRow = 17;
constexpr int kLastWrittenRow = 16;

// The fields of one comma-separated line; a field in double quotes may hold commas and doubled quotes.
std::vector<std::string> csvFields(const std::string& line) {
    // Starts with one empty field, so that an empty line gives one field and a trailing comma
    // gives an empty last one. As an example, 7,"a ""b"", c" gives the two fields 7 and a "b", c.
    // A quote that is not closed runs to the end of the line.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t k = 0; k < line.size(); ++k) {
        const char ch = line[k];
        if (quoted) {
            // The doubled quote has to be tested before the single one, or the first of the pair
            // would end the field. The extra step of k passes over the second quote.
            if (ch == '"' && k + 1 < line.size() && line[k + 1] == '"') {
                fields.back() += '"';
                ++k;
            } else if (ch == '"') {
                quoted = false;
            } else {
                fields.back() += ch;
            }
        } else if (ch == '"') {
            quoted = true;
        } else if (ch == ',') {
            fields.emplace_back();
        } else {
            fields.back() += ch;
        }
    }
    return fields;
}

}  // namespace

// The std:: is needed: a plain swap(a, b) would find this function itself and call it without end.
void swap(double& a, double& b) { std::swap(a, b); }

std::string datafill(DataModel& m) {
    for (int k = 0; k <= m.DataFillFlags.upper(); ++k) m.DataFillFlags(k) = 0;
    return langText(m, kDialogTitleText);
}

void DIETCHANGE(const DataModel& m, Grid& currFeed) {
    // Column 0 holds the row's label, so a grid of n columns has room for n - 1 diets.
    const int diets = std::clamp(m.DietCount, 0, std::min(kMaxDiet, currFeed.cols() - 1));
    if (m.DietChangeBasis == 0) {
        currFeed.setTextMatrix(kChangeRow, 0, langText(m, kByAgeText));
        const int sex = std::clamp(m.FlockSex, 0, 2);
        for (int k = 1; k <= diets; ++k) {
            std::string age(1, ' ');
            // The age is cut, not rounded: 21.9 days is shown as " 21".
            age += std::to_string(static_cast<long>(std::trunc(m.DietEndAge(sex, k))));
            currFeed.setTextMatrix(kChangeRow, k, age);
        }
    } else {
        currFeed.setTextMatrix(kChangeRow, 0, "Feed Wt");
        for (int k = 1; k <= diets; ++k)
            currFeed.setTextMatrix(kChangeRow, k, dietCellText(m, kChangeRow, m.DietFeed(k)));
    }
}

void filldiets(DataModel& m, Grid& currFeed, CurrentFlockForm& form) {
    // A count of 0 would copy no nutrient restriction below, so it is set to 16 in the model and
    // stays so after the call.
    if (m.ImpNutCount == 0) m.ImpNutCount = 16;
    const int diets = std::clamp(m.DietCount, 0, kMaxDiet);
    for (int d = 1; d <= diets; ++d) {
        // A grid too small for a diet only loses the display; the restrictions of that diet are
        // still taken over below.
        if (d < currFeed.cols() && currFeed.rows() > kLastDietFileRow) {
            currFeed.setTextMatrix(0, d, m.DietFileLabels(d, 1));
            currFeed.setTextMatrix(1, d, m.DietFileLabels(d, 2));
            // Grid row r shows value r - 2 of the diet file, so rows 2 to 17 show values 0 to 15.
            for (int r = 2; r <= kLastDietFileRow; ++r)
                currFeed.setTextMatrix(r, d, dietFileValueText(m, d, r - 2));
        }
        // The edited values overwrite the working ones for each kind from kMin to kMax, up to the
        // model's counts or the size of the tables, whichever is less. Entries beyond the counts
        // keep what they held.
        for (int kind = kMin; kind <= kMax; ++kind) {
            for (int n = 1; n <= std::min(m.ImpNutCount, kMaxNut); ++n)
                m.NutRestrict(d, kind, n) = m.NutRestrictEdit(d, kind, n);
            for (int i = 1; i <= std::min(m.ImpIngCount, kMaxIng); ++i)
                m.IngRestrict(d, kind, i) = m.IngRestrictCopy(d, kind, i);
        }
    }
    form.calcEnabled = true;
}

ModelParts save_temps(DataModel& m, Prompter& prompter, const std::string& locationBox) {
    // A name shorter than three characters counts as none and is replaced in the model before the
    // prompt. For a location "North" it becomes "Northrestrict.dat"; a longer name from an earlier
    // save is offered again.
    if (utf8Length(m.RestrictFileName) < 3)
        m.RestrictFileName = (m.LocationName.empty() ? locationBox : m.LocationName) + "restrict.dat";
    return SaveRestrictionsAs(m, prompter, locationFile(m, m.RestrictFileName));
}

void AvailPhosInput(const DataModel& m, Prompter& prompter) {
    // A cancelled question is read as an empty text and the next diet is still asked for;
    // cancelling does not end the loop.
    for (int d = 1; d <= std::clamp(m.DietCount, 0, kMaxDiet); ++d)
        (void)TextToDouble(prompter.inputText(langTextWith(m, kTextEnterAvailPhos, {std::to_string(d)}))
                               .value_or(std::string()));
}

void readinflock(const std::filesystem::path& path, Grid& grid) {
    // The whole file is read and split before the grid is touched, so a file that cannot be read
    // leaves the grid as it was. Because the split is made line by line, a quoted field cannot run
    // over a line end.
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : readTextLines(path))
        if (line.find_first_not_of(" \t\r") != std::string::npos) rows.push_back(csvFields(line));
    std::size_t fields = 0;
    for (const auto& row : rows) fields = std::max(fields, row.size());
    grid.clearTexts();
    // The grid is one column wider and one row longer than the data, while the texts start at cell
    // (0, 0), so the spare ones are at the right and the bottom. A file without data leaves a grid
    // of one cell.
    grid.setCols(static_cast<int>(fields) + 1);
    grid.setRows(static_cast<int>(rows.size()) + 1);
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = 0; j < rows[i].size(); ++j)
            grid.setTextMatrix(static_cast<int>(i), static_cast<int>(j), rows[i][j]);
}

void TextData(const std::filesystem::path& path, Grid& grid) { readinflock(path, grid); }

void writediet(const DataModel& m, const Grid& source, int row, Grid& currFeed) {
    if (!source.inside(row, 0)) return;
    const std::string& name = source.textMatrix(row, 0);
    int k = 0;
    for (int d = 1; d <= 3; ++d) {
        const std::string& dietName = langText(m, kDietNameTexts[d - 1]);
        // An empty language text is passed over, since it would match an unnamed row. Should two
        // diets have the same name in a language, the later one is taken.
        if (!dietName.empty() && name == dietName) k = d;
    }
    if (k == 0 || k >= currFeed.cols()) return;
    // A row of the source becomes a column here: its cell c goes to row c, so the diet's name
    // lands in row 0. The copy ends at whichever grid runs out first.
    for (int c = 0; c <= kLastWrittenRow && c < source.cols() && c < currFeed.rows(); ++c)
        currFeed.setTextMatrix(c, k, source.textMatrix(row, c));
}

void printlanguage(const DataModel& m, const std::filesystem::path& path,
                   const std::function<std::string(const std::string& control)>& currentCaption) {
    SeqWriter out;
    // The file is saved only after the loop, so currentCaption is asked for every control before
    // anything is written to the path.
    for (const Caption& c : languageCaptions())
        out.text(currentCaption(c.control)).zone().text(langText(m, c.text)).endLine();
    out.save(path);
}

}  // namespace avistrel::core
