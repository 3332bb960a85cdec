// The location's restriction file: nutrient and ingredient minimums and maximums of the five diets.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/data/data_model.h"
#include "core/data/matrix_file.h"
#include "core/data/model_parts.h"
#include "core/grid/prompter.h"

namespace avistrel {

// The file holds four sections (nutrient minimums, nutrient maximums, ingredient minimums, ingredient
// maximums), each a line per non-zero value, diets 1..5 in order and items in order within a diet,
// each section ended by the line "0  0  0". A line has the diet, the item and the value in 14-column
// print zones. Nutrient item n is matrix nutrient n + 1.
inline constexpr std::string_view kRestrictionSectionEnd = "0  0  0";

// The parts of the model a restriction file keeps.
inline constexpr core::ModelParts kRestrictionFileParts{core::ModelPart::NutrientRestrictions,
                                                        core::ModelPart::IngredientRestrictions};

// A limit as the file holds it: FormatSig4 when shortValues; otherwise FormatSig5, or every digit of
// a value that five significant digits would change (as the optimiser works limits out), so that
// the file gives back the value in force.
std::string restrictionValueText(double v, bool shortValues);

// Writes a restriction file: nutrient limits from nutrients (NutRestrict or OptNutRestrict), ingredient
// limits from IngRestrict (a topped-off enzyme's own limits, parked in ingredient row 0, in place of
// the -1 that keeps it out meanwhile); values by restrictionValueText. Gives back the parts the file
// keeps: the nutrient limits only when the file has a line for each of them (none lies beyond the
// matrix's nutrients or outside the diets). Throws FileError.
core::ModelParts writeRestrictionFile(const std::filesystem::path& path, const DataModel& m,
                                      const decltype(DataModel::NutRestrict)& nutrients, bool shortValues);

// Writes NutRestrict and IngRestrict as a start of the location reads them back: against the matrix
// its matrix file holds. A matrix kept only for the session may hold items the file does not, or
// hold them in other places: each limit is then written where the file's matrix holds its item, a
// limit of an item the file's matrix does not hold is left out, and only the parts the file gives
// back as they stand are given back as written. Throws FileError.
core::ModelParts writeRestrictionsAsTheLocationReadsThem(const std::filesystem::path& path, const DataModel& m);

struct RestrictionLoad {
    // False when there is no restriction file: the caller shows message and turns the formulation
    // to given feed costs.
    bool found = true;
    std::string message;
};

// The restriction parts whose limits in force are those a start of the location reads from its files
// (its restriction file, against the matrix its matrix file holds): what the files hold, however the
// limits came to stand as they do. Nothing when either file is missing or does not read.
core::ModelParts restrictionsAsTheLocationReadsThem(const DataModel& m);

// Reads the location's restriction file (RestrictFileName, else named after LocationName) into
// NutRestrictEdit, IngRestrictCopy and IngRestrict, then keeps each diet's range of the second named
// nutrient (CalcDietDeltas). The tables take exactly the file's limits, whose items must lie within
// the matrix in force (NutCount nutrients, IngCount ingredients): a file that cannot be read whole
// changes nothing at all and throws FileError naming the file and line.
RestrictionLoad LoadRestrictions(DataModel& m);

// Writes the optimised diets' nutrient limits (OptNutRestrict) with the ingredient limits to the
// current restriction file, without asking. Throws FileError.
void SaveRestrictions(DataModel& m);

// Writes NutRestrict and IngRestrict to the location's restriction file after the user confirms its
// name (writeRestrictionsAsTheLocationReadsThem). locationBox is the location name typed on the main
// window, used when no location is loaded. Gives back the parts the file gives back as they stand:
// nothing when the user cancelled, or the write failed and the user was told so. fileWritten, when
// given, tells whether the file was written, whatever parts it gives back.
core::ModelParts SaveRestrictionsForLocation(DataModel& m, core::Prompter& prompter,
                                             std::string_view locationBox, bool* fileWritten = nullptr);
// Writes NutRestrict and IngRestrict to the file the user chooses, suggested first, as
// writeRestrictionsAsTheLocationReadsThem does; the chosen folder becomes the location folder and the
// file the location's restriction file. Gives back the parts the file gives back as they stand:
// nothing when the user cancelled, or the write failed and the user was told so. fileWritten, when
// given, tells whether the file was written.
core::ModelParts SaveRestrictionsAs(DataModel& m, core::Prompter& prompter,
                                    const std::filesystem::path& suggested, bool* fileWritten = nullptr);

// The restriction file tells its nutrients and ingredients by their places in the matrix: a matrix
// saved with its nutrients or ingredients in new places is saved with the restrictions that follow
// them. The matrix file's name is settled with the user (settleMatrixFile); the restriction file is
// the location's (RestrictFileName, else the location's name, else locationBox, and
// "restrict.dat"), and both are written or neither. Gives back the parts written; nothing when the
// user cancelled or a file was not written, which the user is told, naming the file.
core::ModelParts SaveMatrixWithItsRestrictions(DataModel& m, core::Prompter& prompter,
                                               const MatrixSaveContext& context);

}  // namespace avistrel
