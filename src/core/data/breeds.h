// Breeds: the breed table (growth-curve parameters, names, breast-yield adjustments) and where it
// is loaded from, the breed type a location's breeds give the growth model, and the Tab-separated
// number lines of location files.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/data_model.h"
#include "core/data/language.h"

namespace avistrel {

// The breed and translation database and the breed text file, looked for in the program folder.
inline constexpr const char* kBreedDatabaseName = "KvoData1.mdb";
inline constexpr const char* kBreedTextFileName = "BrdData.Txt";

enum class BreedSource { Database, TextFile, BuiltIn };

struct BreedLoad {
    BreedSource source = BreedSource::BuiltIn;
    // Why a source present in the folder was passed over or read only in part; each names its file.
    // In English, and told for the language in use to word (toldText).
    std::vector<std::string> problems;
    std::vector<Told> toldProblems;
    void addProblem(Told why) {
        problems.push_back(inEnglish(why));
        toldProblems.push_back(std::move(why));
    }
    // Set when the English texts were loaded here, which happens unless the database supplied the
    // texts: when they could not be, the window shows the message and the program ends.
    std::optional<LanguageLoad> language;
};

// Outcome of reading the breed database; on failure nothing was changed and error says why.
struct BreedDatabaseRead {
    bool ok = false;
    std::string error;  // in English
    Told told;          // the same, told for the language in use to word (toldText)
};

// Loads the breeds at start-up from the program folder (ProgramFolder): the database when it is
// there and reads, else the text file, else the table built into the program. The database also
// brings the English and Portuguese texts of the language table. After the text file or the
// built-in table, the breast-meat breeds 3, 7 and 13 get their yield adjustment and the English
// texts are loaded from the language file.
BreedLoad LoadBreeds(DataModel& m);

// Reads the breeds (table BreedData) and the texts (table Trans) of the breed database in the
// program folder, wholly or not at all. BreedCount becomes the highest breed index read.
BreedDatabaseRead LoadBreedsFromDatabase(DataModel& m);
// Reads the breed database again on demand, as LoadBreedsFromDatabase.
BreedDatabaseRead ReloadBreedData(DataModel& m);

// The breeds built into the program: the curves of breeds 0..14 and their names (SetBreedNames).
// Start-up falls back on them, and so does the calibration for a male breed without a curve.
void LoadBuiltInBreeds(DataModel& m);

// The names of the built-in breeds 0..14, the yield adjustment of its breast-meat breeds 3, 7 and
// 13, and BreedCount 14.
void SetBreedNames(DataModel& m);

// After the location reader has set BreedMale and BreedFemale: gives the breast-yield adjustment
// to the breeds that carry one, fills in the females' tissue coefficient when the location gave
// none (the mean of the two sexes' breed types), and marks a traditional breed. The mark is only
// ever set here; the location reader clears it.
void SetBreedTypeCoefficients(DataModel& m);

// Reads a location-file line of a label and Tab-separated numbers: returns the number of Tabs (at
// most 6), which becomes PhaseColumns, and stores the numbers after the Tabs, rounded to whole
// numbers (halves to the even one), in TabFieldCount(0), (1), ... in order. Throws
// std::out_of_range for a number beyond the range of a whole number.
int ParseTabLine(DataModel& m, std::string_view line);

}  // namespace avistrel
