// The feed-formulation database import: the database's ingredients, nutrients, specifications and
// their limits read into a staged import, the matching of its nutrients to the program's nutrient
// rows (and the matching file that keeps it), and the save of the import as a new location.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/caption_table.h"
#include "core/data/data_model.h"
#include "core/data/location_files.h"
#include "core/data/told.h"
#include "core/grid/grid.h"
#include "core/grid/prompter.h"
#include "core/workspace/main_grids.h"
#include "platform/jet/jet_database.h"

namespace avistrel::core {

// Limits of what the program can hold of a database.
inline constexpr int kDbMaxIngredients = kMaxIng;      // ingredients 1..100
inline constexpr int kDbMaxSpecifications = kMaxDiet;  // diet slots 1..5
inline constexpr int kDbMaxLimitNutrient = kMaxNut;    // nutrient numbers with limits: below 122
inline constexpr int kDbMaxListedNutrients = 118;      // nutrients the matching lists
inline constexpr int kDbLastNutrientNumber = 199;      // nutrients numbered above are not listed

// Rows of the matching grid with a fixed meaning: row 1 the price ("1 Feed Cost"), row 2 energy,
// row 3 protein, rows 4..15 the twelve amino acids; the user's own order starts at row 16.
inline constexpr int kDbFixedRows = 15;
inline constexpr int kDbEnergyRow = 2;
inline constexpr int kDbProteinRow = 3;
inline constexpr int kDbLysineRow = 6;

// The matching file, kept in the program folder for the next import.
inline constexpr std::string_view kMatchFileName = "OFMList.txt";

// The next step's colour of the window's buttons, and the buttons' own colour.
inline constexpr Colour kNextStepColour = 0x80FF80;
inline constexpr Colour kFeedCostRowColour = rgb(164, 249, 251);

// The tables of a feed-formulation database, as the import reads them.
struct FeedDbTables {
    platform::JetTable ingredients;      // id, name part 1, name part 2, price
    platform::JetTable nutrients;        // number, name, unit
    platform::JetTable specifications;   // id at 3, name at 4, feed cost at 9
    platform::JetTable specNutrients;    // spec id at 0, nutrient number at 2, maximum at 4, minimum at 5
    platform::JetTable specIngredients;  // spec id, ingredient id, maximum, minimum
    platform::JetTable nutrientValues;   // ingredient id, nutrient number, value (looked up by name)
    std::optional<platform::JetTable> solution;  // spec id, nutrient number, value
};

struct DbIngredient {
    long id = 0;
    std::string name;
    double price = 0;
};
struct DbNutrient {
    int number = 0;
    std::string label;  // "number name unit"
};
struct DbSpecification {
    long id = 0;
    std::string name;  // the id followed by the name, as the diets are called
    double cost = 0;
};
struct DbSolutionValue {
    int slot = 0;    // diet slot 1..5
    int number = 0;  // database nutrient number
    double value = 0;
};

// A database read whole, before anything of the program is changed.
struct FeedDbImport {
    std::filesystem::path file;
    std::vector<DbIngredient> ingredients;       // ingredient i + 1
    std::vector<DbNutrient> nutrients;           // in the order listed
    std::vector<DbSpecification> specs;          // diet slot d = index + 1
    Dbl<kMaxDiet, 2, kMaxNut> nutrientLimits;    // by slot, kind (kMin, kMax) and database number
    Dbl<kMaxDiet, 2, kMaxIng> ingredientLimits;  // by slot, kind and ingredient
    std::vector<std::map<int, double>> values;   // per ingredient, by database nutrient number
    std::vector<DbSolutionValue> solution;
    int skippedRecords = 0;    // limit or solution records of a specification or ingredient not imported
    int skippedNutrients = 0;  // nutrients beyond the list's limits

    // The listed nutrient of a database number, or nullptr.
    const DbNutrient* nutrient(int number) const;
    // A minimum or maximum of the nutrient in any diet.
    bool restrictExists(int number) const;
};

struct FeedDbRead {
    std::optional<FeedDbImport> import;
    std::string error;  // why the database was refused, naming the file and the table, in English
    Told told;          // the same, told for the language in use to word (toldText)
};

// Builds the import from the tables; a database beyond the program's limits, or a field that is not
// what it should be, is refused with a message naming the table.
FeedDbRead importFeedTables(const FeedDbTables& tables, const std::filesystem::path& file);
// Opens the database file and imports it.
FeedDbRead importFeedDatabase(const std::filesystem::path& file);

// The window's state: the database's nutrients (Grid1), the program's nutrient rows and their
// matches (GridTarget), the import itself and the one-step undo text.
struct FeedDbWindow {
    Grid Grid1{"Grid1", 100, 2, 1, 0};
    Grid GridTarget{"GridTarget", 17, 2, 1, 1};
    std::optional<FeedDbImport> import;
    std::filesystem::path database;  // the file chosen last
    std::string DragSavedText;
    bool saved = false;
};

// The window's fixed captions.
const std::vector<Caption>& feedDbCaptions();
// The matching instructions and the location instructions the window shows.
std::string feedDbMatchInstructions(const DataModel& m);
std::string feedDbLocationInstructions(const DataModel& m);

// Prepares the grids as the window opens: the program's rows named, the feed weight's in the language
// in use and the others as the feed database names its columns.
void prepareFeedDbWindow(const DataModel& m, FeedDbWindow& w);

// "Open Database": the user chooses the database. False when cancelled.
bool chooseFeedDatabase(const DataModel& m, FeedDbWindow& w, Prompter& prompter);

// "Re-Read DataBase": reads the database chosen last into the window. A refused database is told to
// the user and leaves the window as it was. When the matching file of an earlier import is in the
// program folder the user is offered it. False when nothing was read.
bool readFeedDatabase(const DataModel& m, FeedDbWindow& w, Prompter& prompter);

// Fills Grid1 and GridTarget from the import; matches made before stay on the rows that remain.
void showFeedDbImport(const DataModel& m, FeedDbWindow& w);
// The grids' headings and notes in the language chosen, the matches and values left as they are.
void labelFeedDbGrids(const DataModel& m, FeedDbWindow& w);

// Drops labels (one a line, or tab-separated cells of the first column) on GridTarget's match
// column from row on, filling the rows below for several; the text replaced in row is kept for
// Undo. Rows beyond the grid are left out.
void dropMatches(FeedDbWindow& w, int row, std::string_view text);
// Double click on GridTarget's row: the label of Grid1's current row goes there.
void matchCurrentNutrient(FeedDbWindow& w, int row);
// "Undo": the last drop's replaced text goes back into GridTarget's current cell; an Undo on a cell
// that already shows it empties it.
void undoMatch(FeedDbWindow& w);
// Energy, protein and lysine are matched: the save may be done.
bool readyToSave(const Grid& target);

// The matching file's lines: per row from 2 on, up to the first without a match, the row number
// printed and the label from column 15.
std::vector<std::string> matchFileLines(const Grid& target);
struct MatchFileRead {
    bool ok = true;
    int rowsRead = 0;
    int rowsSkipped = 0;  // rows beyond the grid
    std::string message;  // a damaged file, naming it and the line, in English
    Told told;            // the same, told for the language in use to word (toldText)
};
// Reads a matching file into GridTarget's match column; a damaged file changes nothing.
MatchFileRead readMatchFile(const std::filesystem::path& path, Grid& target);

struct FeedDbSave {
    enum class Status { Saved, Cancelled, Failed };
    Status status = Status::Cancelled;
    std::string locationName;
};

// "Finish and Save Files": writes the matching file, asks for the location's name, and makes the
// import the program's matrix, nutrient order, diets and limits; saves the location's matrix,
// restriction, calibration (the growth curves in force), settings (flock, the current flock's
// boxes) and diet files in the program folder and fills the main window's diet grids. A cancelled
// name or file, or a file that cannot be written, leaves the model and the grids as they were.
// today is the date the diet file carries ("dd/mm/yy").
FeedDbSave saveImportAsLocation(DataModel& m, MainGrids& g, FeedDbWindow& w, Prompter& prompter,
                                const std::string& today, const SettingsFlock& flock);

// The import's diet file: per diet its name, date, feed cost, feed intake and the minimums of
// nutrients 2..15.
std::vector<std::string> importDietFileLines(const DataModel& m, const FeedDbImport& import,
                                             const std::string& today);

}  // namespace avistrel::core
