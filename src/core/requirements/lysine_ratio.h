// The lysine-ratio sets: the window that chooses a set and writes the amino-acid minimums it gives
// into the diets' restrictions, the window that adds a set, and the program's ratio file.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/caption_table.h"
#include "core/data/data_model.h"
#include "core/grid/grid.h"
#include "core/grid/prompter.h"

namespace avistrel::core {

// The program's file of ratio sets, in the program folder.
inline constexpr const char* kRatioFileName = "LysineRatio.txt";
// Sets and age ranges the tables hold.
inline constexpr int kMaxRatioSets = 10;
inline constexpr int kMaxRatioRanges = 5;
inline constexpr int kRatioRows = 12;

// The last age of a range label: its trailing whole number ("0-10" gives 10, "0-9" 9, ">52" 52), 0
// when it ends otherwise.
int ratioLabelLastAge(std::string_view label);

// Row r (1..12) of the ratio grids: its label in the language in force and its nutrient item of the
// restrictions.
std::string ratioRowLabel(const DataModel& m, int row);
int ratioNutrientItem(int row);

// Both windows: the ratio grid (row 0 the age ranges, columns 1..5) and the minimum grid (row 0 the
// diets' end ages, columns 1..DietCount), and the names of the sets listed. The grids' names set them
// apart from other windows' grids of the same control names, whose cells take other numbers.
struct RatioWindow {
    Grid GridAA{"RatioGridAA", kRatioRows + 1, kMaxRatioRanges + 1, 1, 1};
    Grid Grid2{"RatioGrid2", kRatioRows + 1, kMaxRatioRanges + 1, 1, 1};
    std::vector<std::string> names;
};

// The names of the sets held, in file order, up to the first empty one.
std::vector<std::string> ratioSetNames(const DataModel& m);

// The age range of set s (1..) that diet d is fed by: 1 plus the number of ranges whose last age is
// below the diet's end age, at most the set's number of ranges.
int ratioRangeForDiet(const DataModel& m, int set, int diet);

// The choose window opened: the list, the default age ranges, the labels, the diets' end ages and
// the minimums of the (empty) ratios.
void LysineRatioLoad(DataModel& m, RatioWindow& w);
// A set chosen (list position): its ratios shown and the minimums each diet's range gives.
void LysineRatioChoose(DataModel& m, RatioWindow& w, int position);
// A ratio typed: the minimums follow the ratio grid again; minimums typed by hand are kept until then.
void LysineRatioGridAAEdit(const DataModel& m, RatioWindow& w);
// Double click on a minimum: the diet's current minimum and maximum of that amino acid.
std::string ratioRestrictionText(const DataModel& m, int row, int diet);
// "Update Requirements": the minimums of rows 1..9 (lysine to leucine) of each diet become those of
// the grid where the diet has a minimum above 0; a maximum above 0 moves by as much.
void UpdateRequirements(DataModel& m, const Grid& grid2);

// The add window opened, on the set chosen last when there is one.
void AARatioLoad(DataModel& m, RatioWindow& w);
// A set chosen in the add window: its ratios shown, diet d previewed with range column d.
void AARatioChoose(DataModel& m, RatioWindow& w, int position);
// A ratio typed in the add window: its preview cell follows.
void AARatioGridAAEdit(const DataModel& m, RatioWindow& w, int row, int col);

enum class RatioSaved {
    Saved,      // the set is in the file, the tables and the list; it is chosen
    Declined,   // the age-range question answered No
    Refused,    // no name, no age range or no room: told, nothing written
    NotWritten  // the file could not be written: told
};

// "SAVE": asks whether the age ranges are right; then the ranges (the labels of at least three
// characters, from column 1 on), the ratios as numbers ("," or "." as decimal point) and the set's
// record added at the end of the file, ratios written with ".". The set is held at once under the
// next set number, so that both windows list it.
RatioSaved AARatioSave(DataModel& m, RatioWindow& w, const std::string& name,
                       const std::filesystem::path& file, Prompter& prompter);

// The grids' row labels and the minimum grid's corner in the language in force; opening sets them,
// and the windows again on a change of language.
void labelRatioGrids(const DataModel& m, RatioWindow& w);

// The windows' captions.
const std::vector<Caption>& lysineRatioCaptions();
const std::vector<Caption>& aaRatioCaptions();

}  // namespace avistrel::core
