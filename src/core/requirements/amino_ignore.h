// The amino acids not tracked: the ones the growth run leaves out as limits of growth, and the
// location's ".val" file that keeps them.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "core/data/caption_table.h"
#include "core/data/data_model.h"
#include "core/grid/prompter.h"

namespace avistrel::core {

// The twelve amino acids, in the matrix's nutrient order (amino acid k is matrix nutrient k + 3).
inline constexpr int kTrackedAminoAcids = 12;
using AminoFlags = std::array<bool, kTrackedAminoAcids>;

// The caption of box k (1..12): the amino acid's nutrient name, or its short name when the matrix
// gives it none. The matrix's names are left as they are.
std::string aaIgnoreCaption(const DataModel& m, int k);

// The location's ".val" file: the location folder, the location's name and ".val".
std::filesystem::path valFile(const DataModel& m);

// The ticks the dialog opens with: the flags in force when the location has a ".val" file (they were
// read from it when the location was chosen and are kept in step by every save), all clear otherwise.
AminoFlags AAIgnoreLoad(const DataModel& m);

// Writes the ".val" file: per amino acid the quoted name, blanks to the next print zone and the flag
// printed as a number (" 0 " or " 1 "). Throws FileError.
void writecheckvalue(const DataModel& m);

// "Save and Close": AAIgnore from the ticks, then the file. A file that cannot be written is told
// (the flags stay set for this run) and the result is false: the dialog stays open.
bool AAIgnoreSave(DataModel& m, const AminoFlags& ticked, Prompter& prompter);

// The dialog's fixed captions.
const std::vector<Caption>& aaIgnoreCaptions();

}  // namespace avistrel::core
