// "Calculate From Formulas": the flock grown on every combination of 25 candidate nutrient profiles
// for diets 1, 2 and 3 read from a text file, and the age at which each reaches the live weight.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/data/data_model.h"
#include "core/data/function_ref.h"
#include "core/workspace/command_context.h"
#include "core/workspace/main_form.h"

namespace avistrel::core {

inline constexpr int kFormulaCandidates = 25;
inline constexpr int kFormulaRows = 14;

// A(k, p, r): diet k = 1..3, candidate p = 1..25, nutrient row r = 1..14 of the diet table.
struct FormulaCandidates {
    Dbl<3, kFormulaCandidates, kFormulaRows> A;
};

// Reads a candidate file: three header lines whose last two characters give the table's size (at
// least 3 diets and 25 candidates), then 3 x 25 x 14 numbers separated by commas or line ends.
// A header that declares too small a table, a value that is not a number, or a file that ends before
// the last value throws FileError naming the file and the line; nothing is read then.
std::unique_ptr<FormulaCandidates> readFormulaCandidates(const std::filesystem::path& file);

struct FormulaBatchResult {
    std::vector<double>
        ages;  // FinalAge of combination (a, b, c) at ((a - 1) x 25 + b - 1) x 25 + c - 1; -1 failed
    int growthFailures = 0;
};

// Grows the flock to targetGrams on every combination, diets 1..3 taking candidates a, b and c; the
// other diets and the programme as they stand. progress(done, total) after every growout. The diets
// are put back afterwards, however it ends; GrowthError is cleared before every growout and a failed
// one is counted.
FormulaBatchResult runFormulaBatch(DataModel& m, const FormulaCandidates& candidates, double targetGrams,
                                   FunctionRef<void(int done, int total)> progress = {});

// The output file's lines: the target and the flock sex, then one line per combination.
std::vector<std::string> formulaBatchLines(const DataModel& m, double targetGrams,
                                           const FormulaBatchResult& r);

// The command: the candidate file, the output file's name and its confirmation, the batch and the
// file. A malformed candidate file is told and nothing runs. True when the output was written.
bool Command2_Click(CommandContext& ctx, const CurrentFlockForm& form,
                    FunctionRef<void(int done, int total)> progress = {});

}  // namespace avistrel::core
