// The lysine-ratio sets: choosing a set, adding one, and the program's ratio file.
#include "core/requirements/lysine_ratio.h"

#include <algorithm>
#include <cstdio>

#include "core/data/display_format.h"
#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"

namespace avistrel::core {

namespace {

// Turns amino-acid ratios, given as percentages of lysine, into minimums for each diet and stores
// new sets of ratios. Both windows use RatioWindow and share the chosen set in LysRatioSet, but
// they pair diets with ratios differently. The choose window finds a diet's age range from its end
// age, whereas the add window previews diet d with column d. UpdateRequirements carries the
// minimums shown into the restrictions. AARatioSave appends a set to the file first and enters it
// in the tables only when that has worked.
struct RatioRow {
    int label;  // language text number
    int item;
};

// The index is the grid row, the last index of LysRatio and the row number in the file, while item
// is the index into NutRestrict: row 5, valine, is item 14. Reordering the rows would attach
// ratios already saved to other amino acids, and lysine must stay in row 1 for lysineMinimum.
constexpr RatioRow kRows[kRatioRows + 1] = {
    {kTextAgeDays, 0},     {kTextLysine, 5},   {kTextMethionineCysteine, 9}, {kTextMethionine, 10},
    {kTextThreonine, 11},  {kTextValine, 14},  {kTextIsoleucine, 13},        {kTextArginine, 3},
    {kTextTryptophan, 6},  {kTextLeucine, 12}, {kTextHistidine, 4},          {kTextPhenylalanine, 8},
    {kTextPheTyrosine, 7},
};

// Rows 1..9 (lysine to leucine) are the ones the restrictions take.
constexpr int kWrittenRows = 9;

// Each label has at least the three characters AARatioSave asks of a range; ">52" just reaches
// that.
const char* const kDefaultRanges[kMaxRatioRanges] = {"0-10", "11-24", "25-39", "40-51", ">52"};

// Keeps up to 15 significant digits and drops trailing zeros, so 75 is written as 75 and 0.1 as
// 0.1.
std::string plainNumber(double x) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.15g", x);
    return buffer;
}

double lysineMinimum(const DataModel& m, int diet) { return m.NutRestrict(diet, kMin, kRows[1].item); }

// A cell outside the grid counts as 0, so loops over diets need not know how many ratio columns
// there are.
double cellNumber(const Grid& g, int r, int c) {
    return g.inside(r, c) ? TextToDouble(g.textMatrix(r, c)) : 0;
}

// Keeps loops over diets inside the tables even when DietCount is negative or too large.
int dietColumns(const DataModel& m) { return std::clamp(m.DietCount, 0, kMaxDiet); }

// Slot 0 of a set's age labels holds its number of ranges as text. Text that is no whole number
// counts as 0, and 9 is cut to 5.
int setRanges(const DataModel& m, int set) {
    const std::optional<int> n = TextToInteger(m.LysRatioAgeLabel(set, 0));
    return n ? std::clamp(*n, 0, kMaxRatioRanges) : 0;
}

// The shape and widths both grids share.
void shapeGrid(Grid& g, int rows) {
    g.setRows(rows);
    g.setCols(kMaxRatioRanges + 1);
    g.setColWidth(0, 1600);
    for (int c = 1; c <= kMaxRatioRanges; ++c) {
        g.setColWidth(c, 1100);
        g.setColAlignment(c, kAlignCentreCentre);
    }
    for (int r = 0; r < rows; ++r) g.setRowHeight(r, 310);
}

void shapeMinimumGrid(const DataModel& m, Grid& g, int rows) {
    shapeGrid(g, rows);
    const int sex = std::clamp(m.FlockSex, kMixed, kFemales);
    for (int d = 1; d <= dietColumns(m); ++d) g.setTextMatrix(0, d, showSig4(m, m.DietEndAge(sex, d)));
}

// The set's labels and ratios into the ratio grid; ranges the set does not have stay empty.
void showSet(const DataModel& m, Grid& g, int set) {
    const int n = setRanges(m, set);
    // Runs over all the columns, not just the set's own, so ratios of a longer set shown before
    // are wiped.
    for (int c = 1; c <= kMaxRatioRanges; ++c) {
        g.setTextMatrix(0, c, c <= n ? m.LysRatioAgeLabel(set, c) : "");
        for (int r = 1; r <= kRatioRows; ++r)
            g.setTextMatrix(r, c, c <= n ? showNumberText(m, plainNumber(m.LysRatio(set, c, r))) : "");
    }
}

// The minimums each diet's range gives, in the choose window.
void fillChosenMinimums(const DataModel& m, RatioWindow& w) {
    for (int d = 1; d <= dietColumns(m); ++d) {
        // With a set chosen, the diet's end age picks the column; without one, diet d simply takes
        // column d. The range comes from the stored set, so retyping a heading in the grid does
        // not move a diet to another range.
        const int range = m.LysRatioSet > 0 ? ratioRangeForDiet(m, m.LysRatioSet, d) : d;
        // The ratio is read from the grid, so typed changes count. A ratio of 75 with a lysine
        // minimum of 1.2 gives 75 * 1.2 / 100 = 0.9.
        for (int r = 1; r <= kRatioRows; ++r)
            w.Grid2.setTextMatrix(r, d,
                                  showSig5(m, cellNumber(w.GridAA, r, range) * lysineMinimum(m, d) / 100));
    }
}

// The preview of the add window: diet d with the ratios of column d.
void fillPreview(const DataModel& m, RatioWindow& w, int lastRow) {
    for (int d = 1; d <= dietColumns(m); ++d)
        for (int r = 1; r <= lastRow; ++r)
            w.Grid2.setTextMatrix(r, d, showSig4(m, cellNumber(w.GridAA, r, d) * lysineMinimum(m, d) / 100));
}

// Copies the item numbers into the model, where LysRatioNutMap gives the same mapping by row.
void setNutrientMap(DataModel& m) {
    for (int r = 1; r <= kRatioRows; ++r) m.LysRatioNutMap(r) = kRows[r].item;
}

}  // namespace

std::string ratioRowLabel(const DataModel& m, int row) {
    return row >= 0 && row <= kRatioRows ? langText(m, kRows[row].label) : std::string();
}

// Grid2's corner is first given the age heading by the loop, so its own heading must be set
// afterwards.
void labelRatioGrids(const DataModel& m, RatioWindow& w) {
    for (int r = 0; r <= kRatioRows; ++r) {
        w.GridAA.setTextMatrix(r, 0, ratioRowLabel(m, r));
        w.Grid2.setTextMatrix(r, 0, ratioRowLabel(m, r));
    }
    // The minimums' columns are headed by the diets' end ages.
    w.Grid2.setTextMatrix(0, 0, langText(m, kTextDietEndAgeDays));
}
// Returns 0 for the heading row and for rows outside the table; ratioRestrictionText takes that as
// nothing to show.
int ratioNutrientItem(int row) { return row >= 1 && row <= kRatioRows ? kRows[row].item : 0; }

std::vector<std::string> ratioSetNames(const DataModel& m) {
    std::vector<std::string> names;
    // Sets are expected without gaps, because list position plus one is the set number. A name
    // after an empty slot would not be listed.
    for (int s = 1; s <= kMaxRatioSets && !m.LysRatioNames(s).empty(); ++s)
        names.push_back(m.LysRatioNames(s));
    return names;
}

// Counts the ranges that end before the diet does. With last ages 10, 24, 39, 51 and 52, an end
// age of 28 passes two of them and gives range 3. An end age of exactly 10 stays in range 1, since
// the comparison is strict, and 60 passes all five, which the final limit brings back from 6 to 5.
int ratioRangeForDiet(const DataModel& m, int set, int diet) {
    const int n = setRanges(m, set);
    // A set without ranges still yields column 1, so the result is a valid column for the caller.
    if (n == 0) return 1;
    const int sex = std::clamp(m.FlockSex, kMixed, kFemales);
    const double endAge = m.DietEndAge(sex, diet);
    int range = 1;
    for (int c = 1; c <= n; ++c)
        if (m.LysRatioCols(set, c) < endAge) ++range;
    return std::min(range, n);
}

void LysineRatioLoad(DataModel& m, RatioWindow& w) {
    w.names = ratioSetNames(m);
    setNutrientMap(m);
    shapeGrid(w.GridAA, kRatioRows + 1);
    for (int c = 1; c <= kMaxRatioRanges; ++c) w.GridAA.setTextMatrix(0, c, kDefaultRanges[c - 1]);
    shapeMinimumGrid(m, w.Grid2, kRatioRows + 1);
    labelRatioGrids(m, w);
    // No set is shown yet: the first nine rows give minimums of 0.
    for (int d = 1; d <= dietColumns(m); ++d)
        for (int r = 1; r <= kWrittenRows; ++r)
            w.Grid2.setTextMatrix(r, d, showSig5(m, cellNumber(w.GridAA, r, d) * lysineMinimum(m, d) / 100));
}

// The ratios must be in GridAA before the minimums are filled, since those are calculated from the
// grid. A position outside the list leaves the set and both grids as they were.
void LysineRatioChoose(DataModel& m, RatioWindow& w, int position) {
    if (position < 0 || position >= static_cast<int>(w.names.size())) return;
    m.LysRatioSet = position + 1;
    showSet(m, w.GridAA, m.LysRatioSet);
    fillChosenMinimums(m, w);
}

void LysineRatioGridAAEdit(const DataModel& m, RatioWindow& w) { fillChosenMinimums(m, w); }

// The limits come from the model, not from Grid2, so they show what is in force before
// UpdateRequirements is used.
std::string ratioRestrictionText(const DataModel& m, int row, int diet) {
    const int item = ratioNutrientItem(row);
    if (item == 0 || diet < 1 || diet > dietColumns(m)) return {};
    return langTextWith(m, kTextCurrentMinAndMax,
                        {showNumberText(m, plainNumber(m.NutRestrict(diet, kMin, item))),
                         showNumberText(m, plainNumber(m.NutRestrict(diet, kMax, item)))});
}

// Works from the texts of the grid, so minimums typed by hand are taken over and calculated ones
// arrive rounded as shown. The grid is not recalculated on the way, so writing lysine first does
// not alter the rows after it.
void UpdateRequirements(DataModel& m, const Grid& grid2) {
    for (int d = 1; d <= dietColumns(m); ++d) {
        for (int r = 1; r <= kWrittenRows; ++r) {
            const int k = ratioNutrientItem(r);
            const double oldMin = m.NutRestrict(d, kMin, k);
            // Written as a negation so that a value that is not a number is skipped too, as are 0
            // and negative minimums.
            if (!(oldMin > 0)) continue;
            const double x = cellNumber(grid2, r, d);
            // Shifting the maximum keeps the width between the limits: when the minimum goes from
            // 1.00 to 1.10, a maximum of 1.20 becomes 1.30. The shift needs the old minimum, which
            // is why it is held in oldMin.
            if (m.NutRestrict(d, kMax, k) > 0) m.NutRestrict(d, kMax, k) += x - oldMin;
            m.NutRestrict(d, kMin, k) = x;
        }
    }
}

void AARatioLoad(DataModel& m, RatioWindow& w) {
    w.names = ratioSetNames(m);
    setNutrientMap(m);
    shapeGrid(w.GridAA, kRatioRows + 1);
    shapeMinimumGrid(m, w.Grid2, 20);
    labelRatioGrids(m, w);
    // A set chosen in the other window is taken up here, provided its number is still in the list.
    // Otherwise the preview is calculated from the ratio grid as it stands.
    if (m.LysRatioSet > 0 && m.LysRatioSet <= static_cast<int>(w.names.size()))
        AARatioChoose(m, w, m.LysRatioSet - 1);
    else
        fillPreview(m, w, kRatioRows);
}

// Sets the same LysRatioSet as LysineRatioChoose, so the choice also holds for the other window,
// though this preview pairs diet d with column d.
void AARatioChoose(DataModel& m, RatioWindow& w, int position) {
    if (position < 0 || position >= static_cast<int>(w.names.size())) return;
    m.LysRatioSet = position + 1;
    showSet(m, w.GridAA, m.LysRatioSet);
    w.Grid2.setRows(20);
    fillPreview(m, w, kRatioRows);
}

// Updates just the cell that belongs to the edited ratio, unlike LysineRatioGridAAEdit, which
// refills the whole minimum grid. A column beyond the diets in use has no preview to update.
void AARatioGridAAEdit(const DataModel& m, RatioWindow& w, int row, int col) {
    if (row < 1 || row > kRatioRows || col < 1 || col > dietColumns(m)) return;
    w.Grid2.setTextMatrix(row, col,
                          showSig4(m, cellNumber(w.GridAA, row, col) * lysineMinimum(m, col) / 100));
}

// All refusals come before the file is opened, and the tables change after it is written. A failed
// write therefore leaves the sets and the list as they were.
RatioSaved AARatioSave(DataModel& m, RatioWindow& w, const std::string& typedName,
                       const std::filesystem::path& file, Prompter& prompter) {
    if (!prompter.askYesNo(langText(m, kTextAgeRangesForRatios))) return RatioSaved::Declined;
    // The name is a whole line of the file: surrounding blanks would not read back.
    std::string name = TrimTrailingBlanks(typedName);
    name.erase(0, name.find_first_not_of(" \t"));
    // A name starting with "#" would be read back as a note.
    if (name.empty() || name.front() == '#') {
        prompter.message(langText(m, kTextRatioSetNeedsName));
        return RatioSaved::Refused;
    }
    // Counts from the left and stops at the first short label: "0-10", "11-24", an empty cell and
    // ">52" make two ranges. The limit is tested first, so no column past the last is read.
    int ranges = 0;
    while (ranges < kMaxRatioRanges && utf8Length(w.GridAA.textMatrix(0, ranges + 1)) >= 3) ++ranges;
    if (ranges == 0) {
        prompter.message(langText(m, kTextRatioSetNeedsRange));
        return RatioSaved::Refused;
    }
    // The next number follows the last name held, which keeps the sets free of gaps for
    // ratioSetNames.
    const int set = static_cast<int>(ratioSetNames(m).size()) + 1;
    if (set > kMaxRatioSets) {
        prompter.message(langText(m, kTextRatioSetsFull));
        return RatioSaved::Refused;
    }

    std::vector<std::string> lines;
    try {
        // A missing file is no error; the new set becomes its first record. An existing one is
        // read whole and written back with the record added at the end.
        if (FileExists(file)) lines = readTextLines(file);
        // Records follow one another without empty lines between them.
        while (!lines.empty() && TrimTrailingBlanks(lines.back()).empty()) lines.pop_back();
        lines.push_back(name);
        // The count tells how many labels and ratio lines follow. A set of two ranges takes 1
        // name, 1 count, 2 labels and 24 ratios, 28 lines in all.
        lines.push_back(std::to_string(ranges));
        for (int c = 1; c <= ranges; ++c) {
            // A label is written between double quotes; one inside it would end the field early.
            std::string label = w.GridAA.textMatrix(0, c);
            std::replace(label.begin(), label.end(), '"', '\'');
            lines.push_back("\"" + label + "\"");
        }
        // Each line carries range, row and ratio: 75 for methionine plus cysteine in the first
        // range is written as 1, 2, 75.
        for (int c = 1; c <= ranges; ++c)
            for (int r = 1; r <= kRatioRows; ++r)
                lines.push_back(std::to_string(c) + ", " + std::to_string(r) + ", " +
                                plainNumber(cellNumber(w.GridAA, r, c)));
        writeTextLines(file, lines);
    } catch (const FileError& e) {
        prompter.message(failureText(m, e));
        return RatioSaved::NotWritten;
    }

    m.LysRatioNames(set) = name;
    m.LysRatioAgeLabel(set, 0) = std::to_string(ranges);
    // Fills all five columns, with empty labels and zeros after the last range, so nothing earlier
    // in that slot shows through.
    for (int c = 1; c <= kMaxRatioRanges; ++c) {
        const std::string label = c <= ranges ? w.GridAA.textMatrix(0, c) : std::string();
        m.LysRatioAgeLabel(set, c) = label;
        // The last age is worked out from the label once and kept as a number, which
        // ratioRangeForDiet compares with the diets' end ages.
        m.LysRatioCols(set, c) = c <= ranges ? ratioLabelLastAge(label) : 0;
        for (int r = 1; r <= kRatioRows; ++r)
            m.LysRatio(set, c, r) = c <= ranges ? cellNumber(w.GridAA, r, c) : 0;
    }
    // The name must join the list first, because AARatioChoose ignores positions outside it.
    w.names.push_back(name);
    AARatioChoose(m, w, static_cast<int>(w.names.size()) - 1);
    return RatioSaved::Saved;
}

// Walks back over trailing blanks, then over digits: "11-24 " gives 24, while "52+" ends in no
// digit and gives 0.
int ratioLabelLastAge(std::string_view label) {
    std::size_t end = label.size();
    while (end > 0 && (label[end - 1] == ' ' || label[end - 1] == '\t')) --end;
    std::size_t start = end;
    while (start > 0 && label[start - 1] >= '0' && label[start - 1] <= '9') --start;
    // At most four digits are accepted, so the conversion below cannot overflow.
    if (start == end || end - start > 4) return 0;
    return std::stoi(std::string(label.substr(start, end - start)));
}

// Captions of the choose window. Label1 and Command1 also occur in aaRatioCaptions with other
// texts, so each table fits its own window only.
const std::vector<Caption>& lysineRatioCaptions() {
    static const std::vector<Caption> captions{
        {"Label1", kTextAminoAcidsOnLysine},   {"Label2", kTextDoubleClickValueForRestrictions},
        {"Label3", kTextTypeToAlterAminoAcid}, {"Label4", kTextChangeHereUpdatedBelow},
        {"Command1", kTextUpdateRequirements},
    };
    return captions;
}

const std::vector<Caption>& aaRatioCaptions() {
    static const std::vector<Caption> captions{
        {"Label1", kTextRatioSourcesInFile},
        {"Label2", kTextAddSourceNameThenSave},
        {"Label3", kTextSourceName},
        {"Command1", kTextSave},
        {"Command2", kTextExit},
    };
    return captions;
}

}  // namespace avistrel::core
