// The nutrient-name file (".nut"): the user's own names for the program's nutrient numbers, and the
// order in which its records list them.
#pragma once

#include <filesystem>
#include <string>

#include "core/data/data_model.h"
#include "core/data/told.h"
#include "core/grid/grid.h"
#include "core/grid/prompter.h"

namespace avistrel {

// What a read of the nutrient-name file gave.
struct NutrientNameRead {
    bool read = false;    // the file was there and was taken
    int records = 0;      // records read (the list's length)
    std::string error;    // a file that could not be taken: the file, the line and why; model unchanged
    std::string warning;  // a nutrient number given to more than one record
    // The error and the warning (in English above), told for the language in use to word (toldText).
    Told told;
    Told warningTold;
};

// Reads NutNameFile: per line a nutrient number and, after it (a comma or blanks between), the name.
// Numbers 1..14 rename the program's fixed nutrients (NutShortName); every number gets its record's
// position in NutOrder; lines of number 0 or less are skipped. Nutrients 1..20 without a record then
// take the positions after the records. Without the file nothing changes. A file with more records
// than 121, a number above 121 or a line without a number is refused whole and the model is left as
// it was.
NutrientNameRead readNutrientNameFile(DataModel& m);

// Asks for the nutrient-name file until one that exists is chosen, three times at most: the file
// dialog "Enter your Name below" proposes "*.nut" (in the location's folder), and a name chosen
// without ".nut" is put right through the question "The Nutrient File has to end in .nut ". On
// success NutNameFile names the file and the result is true; a cancelled question or dialog, or a
// third miss, gives false.
bool findNameFile(DataModel& m, core::Prompter& prompter);

// Writes into grid the instructions for building a nutrient-name file (column 1, 4000 twips wide),
// then one row per nutrient of the matrix: its number, a blank and its name.
void nutnameinstruct(core::Grid& grid, const DataModel& m);

// Renames nutrient n (ingredient i) once the user agrees. False when the user says No or the number
// names no nutrient (ingredient) of the tables.
bool NutNameUpdate(DataModel& m, int n, const std::string& newName, core::Prompter& prompter);
bool IngNameUpdate(DataModel& m, int i, const std::string& newName, core::Prompter& prompter);

}  // namespace avistrel
