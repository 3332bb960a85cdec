// The rules behind the main window's menus and small command buttons: the withdrawal time and the
// sale price asked for, restrictions reset from the grid, a grid saved as text, a matrix or report
// file chosen from any folder, the amino-acid needs listing and the calibration numbers.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/data/calib_inputs_file.h"
#include "core/data/data_model.h"
#include "core/data/function_ref.h"
#include "core/data/location_files.h"
#include "core/data/model_parts.h"
#include "core/data/number_field.h"
#include "core/grid/grid.h"
#include "core/grid/prompter.h"
#include "core/workspace/main_grids.h"

namespace avistrel::core {

// The answers of the two questions below: their names and ranges.
NumberField withdrawalField();
NumberField birdPriceField();

// "Set Withdrawal Time of Last Feed": the days the last feed is withdrawn (empty: none), as the lower
// limit and a quarter day more as the upper. False when cancelled or the answer is no number of its
// range (the user is told; the limits stay as they were).
bool SetWithdrawal(DataModel& m, Prompter& prompter);

// "Sale Price of a Bird": asks for the price (the current one offered; an empty answer keeps it) and
// writes it alone to the location's price file. Nothing is asked or written without a location.
// False when cancelled, the answer is no price of its range, or nothing could be written (the user is
// told why).
bool PricedeBird(DataModel& m, Prompter& prompter);

// "Reset Nutrient Restrictions to Grid Values": each restricted nutrient 1..14 of the diets takes the
// current-diet grid's value as its minimum; its maximum keeps its distance above the minimum.
void ResetGrid(DataModel& m, const Grid& currFeed);

// "Save File as tab separated Text": the grid, without fixed rows or columns, to a text file the user
// names (a name shorter than 8 characters saves nothing); the grid's fixed rows and columns stay as
// they were. Returns the file written.
std::optional<std::filesystem::path> SaveExcel(const DataModel& m, Prompter& prompter, Grid& grid,
                                               std::string_view listText);

// "Open Existing Mat File": a matrix file chosen in any folder becomes the working matrix. The
// location's folder and its own matrix file name stay as they were. The diets' restrictions stay on
// the nutrients and ingredients of the same names, wherever the file puts them; the user is told
// which limits were dropped for want of their name. mayOpen, when given, is asked once the file is
// chosen (the matrix in use may hold unsaved work): false opens nothing. False when cancelled or the
// file could not be read (the user is told why).
bool openMatrixFile(DataModel& m, Prompter& prompter, FunctionRef<bool()> mayOpen = {});

// "Previous Report": a report file the user chooses becomes the one to print (PrintKind 1). False
// when nothing is to be printed.
bool previousReport(DataModel& m, Prompter& prompter);

// Given feed costs: the per-cell colours of the diets' nutrient cells are cleared.
void clearGivenCostMarks(Grid& currFeed, const DataModel& m);

// The message of the switch to amino acids as ratios.
std::string ratioSwitchText(const DataModel& m);

// The farm distribution program in the program folder, when there is one.
std::optional<std::filesystem::path> farmDistributionProgram(const DataModel& m);

// The user guide in the program folder: the page of the current language (Portuguese "index-pt.html",
// English "index.html" in the "help" folder), the English one when the language has none, then a help
// file of earlier installations. Nothing when there is none.
std::optional<std::filesystem::path> userGuideFile(const DataModel& m);

// Writes the daily amino-acid needs of males and females to "XMIN.TXT" in the location folder, a
// line per day of the growout, and names it in CalFileName.
std::filesystem::path WriteXminFile(DataModel& m);

// What "Save without Calibration" reads of the calibration tab.
struct NewLocationBoxes {
    std::string TextBox2;  // the new location's name
    std::string Text3;     // the calibration flock's weight
    std::string today;     // "mm/dd/yy"
    CalibInputsText calibInputs;
    SettingsFlock flock;
};

// What "Save without Calibration" did: the location saved (named in LocationName), and the parts
// whose files it wrote.
struct NewLocationSave {
    bool saved = false;  // every file of the location was written
    ModelParts wrote;
};

// "Save without Calibration": a new location from the calibration tab with the breeds' standard
// growth curves: its name from the new-name box, its weekly temperatures from the calibration tab
// (a week left at 0 takes the standard temperature), then its calibration, calibration-inputs,
// settings, diet, matrix and restriction files. Not saved when a box is missing or the user
// cancelled the calibration file's name.
NewLocationSave SaveWithoutCalibration(DataModel& m, MainGrids& g, Prompter& prompter,
                                       const NewLocationBoxes& boxes);

// The calibration numbers shown for editing: the growth-curve parameters and the maintenance
// adjustment of each sex, with the hints of the two rows that close and store them.
void ShowCalibNumbers(Grid& calibNo, const DataModel& m);
// A double click on the calibration numbers: on the "Click Here to Save" row the numbers shown become
// the growth curves and maintenance in force and the result is true (the caller shows "Saved Values");
// on any other row nothing is taken (the caller hides the grid).
inline constexpr int kCalibNoSaveRow = 7;
bool GridCalibNo_DblClick(DataModel& m, const Grid& calibNo, int row);

}  // namespace avistrel::core
