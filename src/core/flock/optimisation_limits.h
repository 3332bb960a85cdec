// The dialogs of the limits the optimisation keeps to and the costs it counts: market age and
// withdrawal limits, the feed-to-gain target, and the mill and haul cost of the feed.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/data/caption_table.h"
#include "core/data/data_model.h"
#include "core/data/number_field.h"
#include "core/grid/prompter.h"

namespace avistrel::core {

// ---- "Input Age Limits" ----

struct AgeLimitBoxes {
    std::string Text1, Text2, Text3, Text4;  // minimum and maximum age, minimum and maximum withdrawal
};
AgeLimitBoxes ageLimitBoxes(const DataModel& m);
// The rules of the four boxes (1..4): days 0 to kMaxDay, a blank box 0 (no limit).
const NumberField& ageLimitField(int box);
// "Save and Close": a blank box is 0, no limit. A box that is not a number of its range is told and
// nothing is kept (false): the dialog stays open. A minimum above its maximum is kept as typed.
bool saveAgeLimits(DataModel& m, const AgeLimitBoxes& boxes, Prompter& prompter);
// "Set Limits on Age or Withdrawal Time" cleared: the optimiser keeps to no age or withdrawal limit,
// and the box is not ticked again for them when the optimisation tab is shown.
void clearAgeLimits(DataModel& m);
// The window's title is kTextAgeLimitsTitle; the note under the boxes is withdrawalLimitNote.
const std::vector<Caption>& ageLimitCaptions();
std::string withdrawalLimitNote(const DataModel& m);

// ---- "Kestovarn Target" ----

// The explanation, the current feed-to-gain given as a starting place.
std::string feedGainExplanation(const DataModel& m, const std::string& currentFeedGain);
// The feed-to-gain the main window's box shows, as a starting place: empty while the box holds no
// ratio of the target's range (before a Current Calc it holds a prompt to run one).
std::string feedGainShown(const DataModel& m, const std::string& box);
// The target's rule: a feed-to-gain ratio of 0 to 10, a blank box 0 (not set).
const NumberField& feedGainField();
// The box left: a target of the box's range is taken at once; returns the Set Kestovarn caption
// naming it, or nothing when the box holds no such number (the confirm tells why).
std::optional<std::string> feedGainTargetTyped(DataModel& m, const std::string& text);
// The confirm: FeedGainTarget and UseFgTarget; a zero target is stored with the warning "Kestovarn
// not set". Returns the Set Kestovarn caption naming the target, or nothing when the box is refused
// (told; the target stays as it was and the dialog stays open).
std::optional<std::string> saveFeedGainTarget(DataModel& m, const std::string& text, bool lowerIfCheaper,
                                              Prompter& prompter);
// The window's title is kTextFeedGainTitle.
const std::vector<Caption>& feedGainCaptions();

// ---- "Milling and Hauling Costs" ----

// The five cost units, in the order of Units(3).
std::vector<std::string> millHaulUnitItems(const DataModel& m);
// The cost's rule: 0 to 1000000 per unit of feed, a blank box 0 (no cost).
const NumberField& millHaulField();
// The confirm: the unit chosen and the cost typed ("2,5" is 2.5), both at once: a unit chosen and
// not confirmed changes nothing. A cost that is not a number of its range is told and nothing is
// kept (false).
bool saveMillHaul(DataModel& m, int unit, const std::string& text, Prompter& prompter);
// The window's title is kTextMillHaulTitle.
const std::vector<Caption>& millHaulCaptions();

}  // namespace avistrel::core
