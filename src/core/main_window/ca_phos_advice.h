// "Ca and aPhos": the calcium and available phosphorus each diet should carry for the flock's growth
// at the start of the diet, after a Current Calc.
#pragma once

#include <string>

#include "core/data/data_model.h"
#include "core/grid/prompter.h"
#include "core/workspace/command_context.h"

namespace avistrel::core {

// The advice as the message shows it, from CaSuggest and AvPSuggest of diets 1..DietCount.
std::string caPhosAdviceText(const DataModel& m);

// The command: refuses without the results of a Current Calc of the diets shown, else works the advice
// out from the last growout (sexChoice: the current flock's sex list, 0 mixed, 1 males, 2 females)
// and shows it; a growout too short for a diet's window of days is told instead. True when shown.
bool CommandCaP_Click(DataModel& m, const CurrentFlockValues& values, int sexChoice, Prompter& prompter);

}  // namespace avistrel::core
