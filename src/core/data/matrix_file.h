// The location's matrix file: ingredient by nutrient matrix with names and prices.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "core/data/data_model.h"
#include "core/data/model_parts.h"
#include "core/data/number_field.h"
#include "core/grid/prompter.h"

namespace avistrel {

// Layout: a line with the ingredient and nutrient counts in print zones; the ingredient names; the
// nutrient names 2..NutCount; then per ingredient its price line and a line per nutrient 2..NutCount,
// each the value, a Tab and a comment (the label and the ingredient's name). Nutrient 1, the amount
// of the ingredient itself, is not stored: every ingredient holds 100 of it.

// The range of an ingredient's price, for the matrix file and the matrix editor alike: 0 to 10000000
// per unit of feed; a file with a price outside it is refused.
const NumberField& ingredientPriceField();

// Writes the matrix of the model (IngCount, NutCount, names, IngPrice, NutMatrix); gives back the part
// the file keeps. Throws FileError.
core::ModelParts writeMatrixFile(const std::filesystem::path& path, const DataModel& m);

struct MatrixLoad {
    // A matrix file was read: the caller refreshes what shows the matrix.
    bool loaded = false;
    // An error to show (a damaged file naming its line, or "Error ... in procedure  LoadLP" for a fault of
    // the program); the matrix is then as it was. In English,
    // and told for the language in use to word (toldText).
    std::string message;
    Told told;

    void tell(Told why) {
        message = inEnglish(why);
        told = std::move(why);
    }
};

// Reads the location's matrix file (MatrixFileName, else MatFileName) into the working matrix. Without a file nothing changes. A file that cannot be read
// whole changes nothing either and gives the error message, which names the file and line. The
// enzyme products (names holding "Rova", while EnzymeOn is set) take the enzyme slots.
MatrixLoad LoadLP(DataModel& m);

// Main-window state the matrix save takes its name from.
struct MatrixSaveContext {
    int tab = 0;              // the main window's tab: 0 location, 3 enzyme and test ingredient
    std::string locationBox;  // the location name typed on the location tab
};

// Recounts the working matrix from its names and settles the matrix file's name with the user: the
// folder chosen becomes the location folder, the name the location's matrix file. Gives back the file
// to write; nothing when nothing is to be written (no ingredients or nutrients, or the user
// cancelled).
std::optional<std::filesystem::path> settleMatrixFile(DataModel& m, core::Prompter& prompter,
                                                      const MatrixSaveContext& context);

// Writes the working matrix to the file settleMatrixFile settles. Gives back the parts written:
// nothing when nothing was written. Throws FileError when the file cannot be written.
core::ModelParts SaveMatrix(DataModel& m, core::Prompter& prompter, const MatrixSaveContext& context);

}  // namespace avistrel
