// The matrix editor's rules: the ingredient by nutrient matrix as an editable grid, its commands (add
// and delete ingredients and nutrients, names, the enzyme's nutrient), its save into the working
// matrix and the location's matrix file, and the texts its cells show on a double click.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/data/caption_table.h"
#include "core/data/data_model.h"
#include "core/data/model_parts.h"
#include "core/data/number_field.h"
#include "core/grid/grid.h"
#include "core/grid/prompter.h"
#include "core/workspace/main_form.h"
#include "core/workspace/main_grids.h"

namespace avistrel::core {

// The form modes the editor opens in: a spreadsheet pasted into an empty grid, the location's matrix
// from the ingredient matrix command (the editing side), and a matrix file just read (working side).
inline constexpr int kSheetMode = 0;
inline constexpr int kMatrixMode = 1;
inline constexpr int kMatrixFileMode = 2;

// Columns left of this matrix nutrient (the amount, energy, protein and the first amino acids) keep
// their places: nutrients are added and deleted from here on.
inline constexpr int kFirstMovableNutrient = 14;

// Colour of the shaded odd columns.
inline constexpr Colour kShadedColumn = rgb(250, 225, 210);

// A move of the restriction tables made by a command, kept until Save Changes makes the working side
// follow it (the editing side moves at once).
struct TableMove {
    enum Kind { InsertNutrientItem, DeleteNutrientItem, DeleteIngredient, AddIngredient };
    Kind kind;
    int index;  // restriction item of a nutrient, or ingredient number
};

// The editor's state: its grid (the edit buffer), the grid of ingredient bounds it fills beside it,
// the form mode and the moves of the restriction tables its commands made.
struct MatrixEditor {
    Grid GridImport{"GridImport", 2, 2, 1, 1};
    Grid GridRestrict{"GridRestrict", 2, 2, 1, 1};
    int formMode = kMatrixMode;
    bool namesFixed = true;
    std::vector<TableMove> moves;

    // The layout offset: a pasted sheet starts at row 1, column 1.
    int offset() const { return formMode == kSheetMode ? 1 : 0; }
    // The ingredients and nutrients the grid holds now: names down the name column up to the first
    // empty one, nutrient headers of 2 characters or more from column 2 on (at most 100 and 121).
    int ingredientCount() const;
    int nutrientCount() const;
};

// The window's fixed captions (buttons and notes).
const std::vector<Caption>& matrixEditorCaptions();
// The window's caption in its form mode.
std::string matrixEditorTitle(const DataModel& m, int formMode);
// The note above the grid in its form mode.
std::string matrixEditorNote(const DataModel& m, int formMode);

// Fills the grid for the form mode: empty for a sheet; otherwise the matrix (the editing side in the
// matrix mode, the working side after a matrix file was read), with shaded odd columns and room for
// five more ingredients and nutrients.
void loadMatrixEditor(DataModel& m, MatrixEditor& e, MainGrids& g);

// The ingredient matrix command's preparation: the editing side is cleared, copied from the working
// side for the main window's number of diets; the editor then opens on it in the matrix mode.
void prepareMatrixEditor(DataModel& m, const CurrentFlockForm& form);

// "Save Changes": the grid becomes the editing side and the working matrix (names, values, counts;
// a price that reads 0 or less keeps the same ingredient's price); the restriction tables follow the
// commands' moves; the main grids' nutrient labels are rewritten. Nothing is written to a file. The
// location's name comes from the location name box when none is set. Every price and value is read as its cell takes a typed number
// (matrixCellField, in the number format in force); a cell that holds no number of that format, or
// one outside its range, is selected and told with the cell's caption and an example of the format,
// and false is returned with nothing changed.
bool saveMatrixChanges(DataModel& m, MatrixEditor& e, MainGrids& g, const CurrentFlockForm& form,
                       Prompter& prompter);

// "Save Changes to File": Save Changes, then the matrix file of the location written under the name
// the user settles, with the location's restriction file, whose limits follow the ingredients and
// nutrients the commands moved (both or neither), and the matrix read back. Gives back the parts
// written; nothing when a cell was refused or no file was written (the user cancelled, the matrix is
// empty, a write failed); the changes of Save Changes stay.
ModelParts saveMatrixChangesToFile(DataModel& m, MatrixEditor& e, MainGrids& g, const CurrentFlockForm& form,
                                   Prompter& prompter);

// "Add an Ing.": the name asked for goes below the last ingredient. False when nothing was added.
// The new ingredient's row and name are left in ImpSheetFlag and ImpSheetName for the ingredient
// restriction window, which reloads to list it; endSheetHandOver clears them afterwards.
bool addIngredient(DataModel& m, MatrixEditor& e, Prompter& prompter);
void endSheetHandOver(DataModel& m);

// "Paste a Spreadsheet": once the user agrees to leave the matrix shown, the editor starts again
// empty in its sheet mode, for a table pasted from a spreadsheet at row 1, column 1. False when the
// user keeps the matrix.
bool startSheet(DataModel& m, MatrixEditor& e, MainGrids& g, Prompter& prompter);
inline constexpr const char* kStartSheetQuestion =
    "The grid will be emptied for a matrix pasted from a spreadsheet; changes not saved are lost.";

// "Add a Nutrient": a nutrient named by the user is put at the grid's selected column (after the last
// nutrient when that column lies beyond it); the columns from there move one to the right, and so do
// the nutrient restrictions from its item on. False when nothing was added.
bool addNutrient(DataModel& m, MatrixEditor& e, Prompter& prompter);

// "Delete Ing.": the ingredient of the selected row, after the user confirms; the ingredient bounds
// of the ingredients after it move up. False when nothing was deleted.
bool deleteIngredient(DataModel& m, MatrixEditor& e, Prompter& prompter);

// "Delete Nutrient": the nutrient of the selected column, after the user confirms; the columns and
// the nutrient restrictions after it move left. False when nothing was deleted.
bool deleteNutrient(DataModel& m, MatrixEditor& e, Prompter& prompter);

// "Edit Names": the names row and column become editable, or fixed again. Returns the button's caption.
std::string toggleEditNames(const DataModel& m, MatrixEditor& e);

// "Enzyme Matrix Value": the matrix nutrient that holds each ingredient's enzyme class.
void setEnzymeNutrient(DataModel& m, Prompter& prompter);

// The number cells of the editor's grid, found from its layout offset: below the names row and right of
// the names column, the price column (empty keeps the price the ingredient had) and the nutrients
// (empty is 0). Each is named by its column's heading and its row's ingredient; the names take any
// text.
std::optional<NumberField> matrixCellField(const DataModel& m, const MatrixEditor& e, int row, int col);
// The range of a nutrient's value in the matrix: wide enough for energies per tonne and vitamins in
// units per kg, and below zero for the balances some ingredients lower.
const NumberField& matrixNutrientField();

// What a double click on a cell shows; nothing for the corner and the price header.
std::optional<std::string> matrixCellInfo(const DataModel& m, const MatrixEditor& e, int row, int col);

}  // namespace avistrel::core
