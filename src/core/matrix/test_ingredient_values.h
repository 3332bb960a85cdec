// The test-ingredient values dialog's rules: the fitted test turned into matrix values, added to the
// working matrix as one new test ingredient or as upgraded copies of the ingredients analysed.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/data/caption_table.h"
#include "core/data/data_model.h"
#include "core/data/number_field.h"
#include "core/grid/grid.h"
#include "core/grid/prompter.h"

namespace avistrel::core {

// What the dialog shows.
struct TestIngredientValues {
    Grid GridOneValue{"GridOneValue", 121, 121, 1, 1};
    std::string Text1;             // the instructions
    std::string Text2;             // the new ingredient's name
    std::string Text3;             // the dose, percent
    bool command1Enabled = false;  // "Add a New Test Ingredient"
};

// Load: the instructions, the grid's captions and nutrient names, and an upgraded column for each
// ingredient of the last test (outcome: the main window's outcome grid, whose row k holds the
// energy and protein increase of test ingredient k in percent).
void loadTestIngredientValues(const DataModel& m, const Grid& outcome, TestIngredientValues& d);

// Keeps of a typed dose its number: nothing after a blank past the first character, and no "%"
// after it. The number is read in the format in force, as the dose box reads it.
std::string cleanDoseText(const std::string& typed);

// "Enter the Dose then Click Here": the new ingredient's nutrients 1..14 from the change the test
// made to the diets, weighted by each diet's feed amount, per unit of dose. False (the user told)
// for a dose that is no number of its range or diets without amounts.
bool computeTestIngredient(const DataModel& m, TestIngredientValues& d, Prompter& prompter);

// "Add a New Test Ingredient": after the user agrees, the new ingredient at the end of the working
// matrix, without limits in any diet. Its price is the one typed in its column; without one the user
// is asked for it, and without an answer nothing is added ("Prices are missing"). False when
// nothing was added.
bool addNewTestIngredient(DataModel& m, TestIngredientValues& d, Prompter& prompter);

// "Add Existing but Upgraded Ingredients": each upgraded column the user names and agrees to is
// added to the working matrix, its upgrade scaled by the share the user gives. A column without a
// price typed asks for one (the analysed ingredient's own proposed); a column left without a price
// is not added. Returns how many.
int addUpgradedIngredients(DataModel& m, TestIngredientValues& d, Prompter& prompter);

// "Save File as tab separated Text": the grid's filled part as tab-separated text in the file the
// user chooses (locationBox is the location list's text, proposed before the file's name). False
// when nothing was written; a file that cannot be written is said.
bool saveTestIngredientValues(const DataModel& m, const TestIngredientValues& d,
                              const std::string& locationBox, Prompter& prompter);

// The dose typed for the new ingredient, percent of the diet, named in the language chosen; the
// share of an upgrade kept, percent (blank: all of it).
NumberField testDoseField(const DataModel& m);
NumberField upgradeShareField();

const std::vector<Caption>& testIngredientValuesCaptions();
// The grid's captions of the program's own (the price, the new and upgraded ingredients' heads and
// the dose) and the boxes' prompts still shown, in the language in use.
void testValuesHeadings(const DataModel& m, TestIngredientValues& d);

// The name and dose boxes' prompts in the language in use, and whether a box still shows one.
const std::string& newNamePrompt(const DataModel& m);
const std::string& dosePrompt(const DataModel& m);
bool isNewNamePrompt(const DataModel& m, const std::string& s);
bool isDosePrompt(const DataModel& m, const std::string& s);

}  // namespace avistrel::core
