// Small operations of the main window that no command of the program runs: filling and relabelling
// the current-diet grid, saving the restrictions under a typed name, reading a comma-separated file
// into a grid and the list of the window's captions with their language texts.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "core/data/data_model.h"
#include "core/data/model_parts.h"
#include "core/grid/grid.h"
#include "core/grid/prompter.h"
#include "core/workspace/main_form.h"

namespace avistrel::core {

// Exchanges the two values.
void swap(double& a, double& b);

// Clears the data-fill flags and gives the file dialog's title (the language's "Open Data File").
std::string datafill(DataModel& m);

// Rewrites the current-diet grid's diet-change row: the end age of each diet (whole days) when the
// diets change by age, else the feed weight of each diet.
void DIETCHANGE(const DataModel& m, Grid& currFeed);

// Fills the current-diet grid from the diet file read last and takes the edited restrictions into
// the working ones; Current Calc is then enabled.
void filldiets(DataModel& m, Grid& currFeed, CurrentFlockForm& form);

// Saves the working restrictions as a restriction file under a name the user confirms or types.
// locationBox is the location list's text, used when no location is loaded. Gives back the parts
// written: nothing when nothing was written (cancelled, an answer shorter than 5 characters, or a
// write that failed and was told).
ModelParts save_temps(DataModel& m, Prompter& prompter, const std::string& locationBox);

// Asks for each diet's available phosphorus; the answers are not kept.
void AvailPhosInput(const DataModel& m, Prompter& prompter);

// Reads a comma-separated text file into the grid: one grid row per line, one column per field
// (double-quoted fields may hold commas), with one column more than the widest line. Blank lines
// are skipped. Throws FileError when the file cannot be read.
void readinflock(const std::filesystem::path& path, Grid& grid);
void TextData(const std::filesystem::path& path, Grid& grid);

// Copies cells 0..16 of a source grid's row into the diet column its name (cell (row, 0)) picks:
// the language's "Starter" diet 1, "Grower" diet 2, "Finisher" diet 3. A name that picks no diet copies
// nothing.
void writediet(const DataModel& m, const Grid& source, int row, Grid& currFeed);

// Writes the translation list: for every captioned control of the main window, the caption it shows
// (currentCaption of its name) and its language text in the language in use, in print zones.
// Throws FileError.
void printlanguage(const DataModel& m, const std::filesystem::path& path,
                   const std::function<std::string(const std::string& control)>& currentCaption);

}  // namespace avistrel::core
