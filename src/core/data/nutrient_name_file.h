// The nutrient-name file (".nut"): the user's own names for the program's nutrient numbers, and the
// order in which its records list them.
#pragma once

#include <filesystem>
#include <string>

#include "core/data/data_model.h"

namespace avistrel {

// What a read of the nutrient-name file gave.
struct NutrientNameRead {
    bool read = false;    // the file was there and was taken
    int records = 0;      // records read (the list's length)
    std::string error;    // a file that could not be taken: the file, the line and why; model unchanged
    std::string warning;  // a nutrient number given to more than one record
};

// Reads NutNameFile: per line a nutrient number and, after it (a comma or blanks between), the name.
// Numbers 1..14 rename the program's fixed nutrients (NutShortName); every number gets its record's
// position in NutOrder; lines of number 0 or less are skipped. Nutrients 1..20 without a record then
// take the positions after the records. Without the file nothing changes. A file with more records
// than 121, a number above 121 or a line without a number is refused whole and the model is left as
// it was.
NutrientNameRead readNutrientNameFile(DataModel& m);

}  // namespace avistrel
