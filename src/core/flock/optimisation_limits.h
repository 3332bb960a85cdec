// The dialogs of the limits the optimisation keeps to and the costs it counts: market age and
// withdrawal limits, the feed-to-gain target, and the mill and haul cost of the feed.
#pragma once

#include <string>
#include <vector>

#include "core/data/caption_table.h"
#include "core/data/data_model.h"
#include "core/grid/prompter.h"

namespace avistrel::core {

// ---- "Input Age Limits" ----

struct AgeLimitBoxes {
    std::string Text1, Text2, Text3, Text4;  // minimum and maximum age, minimum and maximum withdrawal
};
AgeLimitBoxes ageLimitBoxes(const DataModel& m);
// "Save and Close": a blank or non-numeric box is 0, no limit. A minimum above its maximum is kept
// as typed.
void saveAgeLimits(DataModel& m, const AgeLimitBoxes& boxes);
const std::vector<FixedCaption>& ageLimitCaptions();

// ---- "Kestovarn Target" ----

// The explanation, the current feed-to-gain given as a starting place.
std::string feedGainExplanation(const std::string& currentFeedGain);
// The box left: the target takes its number at once; returns the Set Kestovarn caption naming it.
std::string feedGainTargetTyped(DataModel& m, const std::string& text);
// The confirm: FeedGainTarget and UseFgTarget; a zero target is stored with the warning "Kestovarn
// not set". Returns the Set Kestovarn caption naming the target.
std::string saveFeedGainTarget(DataModel& m, const std::string& text, bool lowerIfCheaper,
                               Prompter& prompter);
const std::vector<FixedCaption>& feedGainCaptions();

// ---- "Milling and Hauling Costs" ----

// The five cost units, in the order of Units(3).
std::vector<std::string> millHaulUnitItems(const DataModel& m);
// The confirm: the unit chosen and the cost typed ("2,5" is 2.5), both at once: a unit chosen and
// not confirmed changes nothing.
void saveMillHaul(DataModel& m, int unit, const std::string& text);
const std::vector<Caption>& millHaulCaptions();
const std::vector<FixedCaption>& millHaulFixedCaptions();

}  // namespace avistrel::core
