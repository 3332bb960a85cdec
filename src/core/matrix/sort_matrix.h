// The outside-matrix sorting dialog's rules: a matrix pasted from another program (ingredients down
// or across), transposed, its nutrient columns moved under the program's nutrients, saved as the
// location's matrix, exported as text, and the final order kept in a sort file for the next paste.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/caption_table.h"
#include "core/data/data_model.h"
#include "core/data/model_parts.h"
#include "core/data/save_result.h"
#include "core/data/told.h"
#include "core/grid/grid.h"
#include "core/grid/prompter.h"

namespace avistrel::core {

// The grid's size when the dialog opens or is reset.
inline constexpr int kSortGridRows = 101;
inline constexpr int kSortGridCols = 121;
// The location box's two items after the locations.
inline constexpr const char* kWriteNewName = "Write NewName Here";
inline constexpr const char* kSearchLocation = "SEARCH";
// The location box's text before a choice.
inline constexpr const char* kLocationPrompt = "Location";
// The location box's own items above are kept as they stand and shown in the language in use; a text
// shown is taken back as the item it shows.
std::string locationItemShown(const DataModel& m, const std::string& item);
std::string locationItemKey(const DataModel& m, const std::string& text);

// The dialog works on its own copy: nothing of the data model (matrix, location folder or name)
// changes until Save Matrix.
struct SortMatrix {
    // The pasted matrix: row 0 the headers (column 1 the price, column j the name of nutrient j),
    // column 0 the ingredient names.
    Grid GridMat{"GridMat", kSortGridRows, kSortGridCols, 0, 0};
    // The program's nutrient labels above the matching columns.
    Grid GridNutnames{"GridNutnames", 1, kSortGridCols, 1, 0};
    int target = 0;           // the label chosen as the target of the next column move (0 none)
    bool namesFixed = false;  // Option1: the names row and column are fixed (gray, moved by drag)
    bool sortSaveOn = false;  // Command2: Save Sort Info
    // The nutrient names as they were pasted (after a transpose, as they then stood).
    std::vector<std::string> pastedNames;
    // The location the matrix will be saved for: the folder the box lists and the name in the box.
    std::string locationFolder;
    std::vector<std::string> locations;
    std::string locationBox = kLocationPrompt;
};

// The grids' own texts of the corner of GridMat and of the names column of GridNutnames; the
// dialog shows them in the language in use (sortHeadingShown).
inline constexpr const char* kPasteHereMark = "Paste Here";
inline constexpr const char* kIngredientNamesMark = "Ingred. Name";

// The program's nutrient labels "Price" .. "VALINE" over columns 1..15 of GridNutnames.
const std::vector<std::string>& sortNutrientLabels();
// The place (2 energy, 3 protein, 4..15 the amino acids in the order of the labels) of the program's
// nutrient a heading names, known by its English or Portuguese name or usual shortening ("ME
// kcal/kg", "Crude Protein %", "Lisina", "Met+Cys %", "TSAA"); 0 for any other heading.
int fixedNutrientOf(std::string_view heading);

// Opening: the grid reset, the labels written, names editable, Save Sort Info off, the locations of
// the program folder listed.
void sortMatLoad(SortMatrix& s, const DataModel& m);
// The grid as at opening: its size, emptied, "Paste Here" in the corner.
void ResetGrid(SortMatrix& s);
void NutNameFill(SortMatrix& s);
// The locations (the names of the ".clb" files, at most 200) of the folder, then the two items.
void AddList1(SortMatrix& s, const std::filesystem::path& folder);
// A location file chosen through SEARCH: its folder is listed and its name put in the box.
void searchLocation(SortMatrix& s, const std::filesystem::path& file);

// Pastes the clipboard's text at the grid's current cell (at the corner while the worksheet is
// empty, so that a heading line becomes the headings), fixes the names and trims the grid to the
// pasted matrix with four spare rows and columns (at least 18 columns). A cell that runs past the
// last row or column of a matrix is kept: the extent is that of the headers and names, whichever
// row or column has an empty cell.
void pasteSortMatrix(SortMatrix& s, std::string_view text);
// Exchanges rows and columns of the whole grid, keeping at least 18 columns; the pasted names are read
// again from row 0.
void Transpose(SortMatrix& s);

// A label double-clicked: column col (1 or more) becomes the target; 0 when the corner label.
void chooseTarget(SortMatrix& s, int col);
// A column of the matrix double-clicked: it moves to the target (the columns between shift by one).
// The names and prices columns do not move. True when a column moved.
bool GridMat_DblClick(SortMatrix& s, int col);
// Moves column from (row) to position to; the ones between shift by one.
void moveColumn(Grid& g, int from, int to);
void moveRow(Grid& g, int from, int to);
// Ingredient rows first..last moved together so that they start at row to (they keep their order);
// nothing when to lies inside them or outside the ingredient rows.
void moveRows(Grid& g, int first, int last, int to);
// "Add a Blank Column in front of this column" and "Remove A Column ".
void addBlankColumn(SortMatrix& s, int col);
void removeColumn(SortMatrix& s, int col);

// What Save Matrix did, and the parts whose files it wrote.
enum class SortSave { NoLocation, Refused, Saved, NotWritten };
struct SortSaveResult {
    SortSave end = SortSave::Refused;
    ModelParts wrote;
};
// Save Matrix: the headers up to the first empty one become the nutrient names (at most 121), the
// names up to the first empty one the ingredients (at most 100, more is said), the price column the
// prices and the cells the nutrient values (read with "," or "." as decimal point); the chosen
// location becomes the location and its matrix file is written with its restriction file, whose
// limits follow their nutrients and ingredients by name (those of the chosen location when it is
// another location with files of its own, else those in force). Before anything changes, the
// headings are checked against the program's nutrients, which it reads by place: a heading twice,
// or one naming a program nutrient under another's place, is named and nothing is saved
// (Refused); a grid without a nutrient headed in its first row or an ingredient named in its
// first column is refused the same way, naming the nutrients without a column; a heading the
// program does not know under one of its nutrients, or a nutrient without a column, is named with
// the question whether to save as it stands (No: Refused). Without a location named in the box
// "Select a Location or Write in a Name in the Location Box" and nothing changes; with a price or
// value cell that holds no number of its range (an empty one is 0), those cells are named with
// their ranges and nothing changes (Refused).
SortSaveResult saveSortMatrix(SortMatrix& s, DataModel& m, Prompter& prompter);

// The sort file's lines for the grid's present order: the count, then per nutrient its number, the
// column its name had in the paste (0 when it was not pasted) and, after a Tab, its name.
std::vector<std::string> sortFileLines(const SortMatrix& s);
// What reading a sort file gave: the names in their order, or the error (file and line).
struct SortFileRead {
    std::vector<std::string> names;
    std::string error;  // in English
    Told told;          // the same, told for the language in use to word (toldText)
    bool ok() const { return error.empty(); }
};
// Reads a sort file: a count of at most 121, then that many lines of number, number and name. The
// name is what follows the line's Tab; a line without one takes its third item.
SortFileRead readSortFile(const std::filesystem::path& path);
// Puts the columns in the order of the names: the first column from position j on whose header is
// name j moves to j; when none has it, the column after the last name's moves there (a blank one
// when the paste had no more).
void applySortOrder(SortMatrix& s, const std::vector<std::string>& names);
// The file names the sort-file dialogs offer.
std::filesystem::path sortFileProposal(const SortMatrix& s);

// "Save Sort Info": the sort file written under the name the user chooses. "Open Existing Sort Info
// File": a sort file read and applied; a damaged one is named in a message and changes nothing.
// "Save File as tab separated Text": the export written under the name the user settles. Each
// returns what it wrote or read (Cancelled when the user cancelled).
SaveResult saveSortInfo(const DataModel& m, SortMatrix& s, Prompter& prompter);
bool openSortInfo(const DataModel& m, SortMatrix& s, Prompter& prompter);
SaveResult exportSortMatrix(const SortMatrix& s, const DataModel& m, Prompter& prompter);

// The export: the whole grid, a line per row, cells separated by Tab; and the name it proposes.
std::vector<std::string> exportLines(const SortMatrix& s);
std::filesystem::path exportProposal(const SortMatrix& s, const DataModel& m);

// The dialog's captions: its buttons, options, note and the entries of its grid's menu.
const std::vector<Caption>& sortMatrixCaptions();
// The tool tips of its buttons, in the language in use.
const std::vector<Caption>& sortMatrixToolTips();
// The note the dialog shows above its grids, in the language in use.
std::string sortMatrixNote(const DataModel& m);
// What a heading of the grids shows in the language in use: the corner's "Paste Here", the names
// column's heading, the price and the program's nutrient labels; any other heading as it stands.
std::string sortHeadingShown(const DataModel& m, const std::string& text);

}  // namespace avistrel::core
