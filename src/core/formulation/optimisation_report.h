// The optimisation report file: settings, optimised diets, the growout day by day and the limits
// the diets were formulated with.
#pragma once

#include <filesystem>
#include <string>

#include "core/data/data_model.h"
#include "core/grid/prompter.h"

namespace avistrel {

// The main window's optimisation options and today's date, captured by the caller.
struct OptimisationReportChoices {
    bool feedGainLimited = false;  // a set feed-to-gain ratio
    bool carcassSet = false;       // fixed carcass composition
    bool totalEnergy = false;      // optimise to total energy
    int year = 2000, month = 1, day = 1;
};

enum class ReportStatus {
    Written,
    Declined,      // the user kept the existing file and chose no other
    NameTooShort,  // the file name has fewer than 5 characters
};

struct ReportOutcome {
    ReportStatus status = ReportStatus::Declined;
    std::filesystem::path path;  // the file written
};

// "OPT" & location & "MON YY" & ".TXT" for the given date.
std::string optimisationReportName(const DataModel& m, const OptimisationReportChoices& choices);

// Writes the report of the optimised programme in the model (Opt tables, the best point's
// formulas and growout) into the location folder. When the file exists the user is asked whether
// to replace it; on No a save dialog lets the user choose another file. PrintFileName and
// ReportFileName take the path written. Throws FileError when the file cannot be written.
ReportOutcome WriteOptimizationReport(DataModel& m, const OptimisationReportChoices& choices,
                                      core::Prompter& prompter);

}  // namespace avistrel
