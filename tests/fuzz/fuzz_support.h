// What every fuzz target shares: a scratch folder, the demo location loaded as the location in force,
// and the checks of what a reader promises (a refused file changes nothing and is named).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/data_model.h"
#include "core/data/number_field.h"

namespace avistrel::fuzz {

// Ends the run with the reason on stderr: libFuzzer keeps the input that led there.
[[noreturn]] void fault(const std::string& what);

// A folder of this process's own, emptied when first asked for and removed when the process ends.
const std::filesystem::path& scratch();

// Writes the input as the file's bytes.
void writeInput(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size);

std::string_view asText(const std::uint8_t* data, std::size_t size);

// The model as the program has it after start-up: defaults, the language file and the settings
// labels of the demo data.
const DataModel& startModel();

// The demo location, twice, in a scratch folder: as DemoFarm, loaded and in force in model(), and
// as FuzzFarm, whose files a target replaces with its input one at a time. The folder name ends in
// a separator, as LocationFolder does.
struct DemoLocations {
    std::filesystem::path folder;
    std::unique_ptr<DataModel> model;
};
const DemoLocations& demo();
// The model in force copied into slot (0 or 1) for one run. The slots are kept from run to run:
// a model is large, and copying into memory already in use is many times faster than a new one.
DataModel& modelInForce(int slot = 0);
// A copy of a model into slot 2 or 3, as modelInForce.
DataModel& copyOf(const DataModel& m, int slot);

// Puts the input in place of FuzzFarm's file fileName and loads FuzzFarm over the demo location in
// force. A refused location leaves the model exactly as it was and its message names the file; a
// loaded one holds finite numbers and codes its tables have, and its prices, part values and
// restriction limits within their ranges.
int loadLocationWith(const std::string& fileName, const std::uint8_t* data, std::size_t size);

// Puts the input in place of FuzzFarm's side file of the ending and runs read on the location in
// force (named FuzzFarm). Every problem names the file; a file not taken leaves the model exactly as
// the same read leaves it without the file. Returns the model read, for the target's own checks.
using SideReader = std::vector<std::string> (*)(DataModel&);
const DataModel& readSideFileWith(const std::string& ending, SideReader read, const std::uint8_t* data,
                                  std::size_t size);

// A refused file: the model is exactly as before, and the message names the file.
void requireUnchanged(const DataModel& before, const DataModel& after, const std::string& what);
void requireNamed(const std::string& message, const std::string& fileName);

// A value a reader took lies within the range of its box: what is accepted is within range, not only
// finite.
void requireInRange(double value, const NumberField& field, const std::string& where);

// Every nutrient and ingredient limit of the diets read (NutRestrictEdit, IngRestrict) has its minimum at
// or below its maximum, where there is one (above 0).
void requireLimitsInOrder(const DataModel& m);

// Every number of the table is finite.
template <typename Table>
void requireFinite(const Table& table, const char* name) {
    for (const double v : table)
        if (!(v - v == 0)) fault(std::string(name) + " holds a number that is not finite");
}

}  // namespace avistrel::fuzz
