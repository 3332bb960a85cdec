// The dialogs of the optimisation's age and withdrawal limits, feed-to-gain target and mill cost.
#include "core/flock/optimisation_limits.h"

#include <algorithm>
#include <cmath>

#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_ids.h"

namespace avistrel::core {

AgeLimitBoxes ageLimitBoxes(const DataModel& m) {
    return {FormatSig4(m.AgeLimit(1)), FormatSig4(m.AgeLimit(2)), FormatSig4(m.WithdrawalLimit(1)),
            FormatSig4(m.WithdrawalLimit(2))};
}

const NumberField& ageLimitField(int box) {
    static const NumberField fields[] = {
        {"Minimum Age, days", 0, kMaxDay, true, 0},
        {"Maximum Age, days", 0, kMaxDay, true, 0},
        {"Minimum Withdrawl, days", 0, kMaxDay, true, 0},
        {"Maximum Withdrawl, days", 0, kMaxDay, true, 0},
    };
    return fields[std::clamp(box, 1, 4) - 1];
}

bool saveAgeLimits(DataModel& m, const AgeLimitBoxes& boxes, Prompter& prompter) {
    const std::string* texts[] = {&boxes.Text1, &boxes.Text2, &boxes.Text3, &boxes.Text4};
    double values[4] = {};
    for (int b = 0; b < 4; ++b) {
        const FieldReading read = readNumberField(m, ageLimitField(b + 1), *texts[b]);
        if (!read) {
            prompter.message(read.message);
            return false;
        }
        values[b] = *read.value;
    }
    m.AgeLimit(1) = values[0];
    m.AgeLimit(2) = values[1];
    m.WithdrawalLimit(1) = values[2];
    m.WithdrawalLimit(2) = values[3];
    return true;
}

const std::vector<FixedCaption>& ageLimitCaptions() {
    static const std::vector<FixedCaption> table = {
        {"Label1", "Minimum Age, days"},
        {"Label2", "Maximum Age, days"},
        {"Label3", "Minimum Withdrawl, days"},
        {"Label4", "Maximum Withdrawl, days"},
        {"Command1", "Save and Close"},
        {"Label5",
         "Setting Age Limits will force the Optimization to stay within the limits set.  To set no lower "
         "limit, "
         "leave the Minimum Age value set to zero (0).  To set no upper value, use zero (0) also."},
        {"Label6",
         "With some Medications, a minimum withdrawl time, in days, is important.  If that is the case, save "
         "the "
         "minimum and maximum withdrawl times that are acceptable and click \"Save and Close\""},
    };
    return table;
}

std::string feedGainExplanation(const std::string& currentFeedGain) {
    std::string text =
        "Enter the Feed Conversion Desired during Optimization.  The program will find the least expensive "
        "feeding program that gives the Target Weight of the Flock and the Target Feed Conversion.  If not "
        "possible, the lowest cost at the lowest feed conversion will be returned.";
    text += "  The current Kestovarn";
    if (!currentFeedGain.empty()) text += ", " + currentFeedGain + ",";
    text += " is given as a starting place.";
    return text;
}

const NumberField& feedGainField() {
    static const NumberField field{"Kestovarn Target", 0, 10, true, 0};
    return field;
}

std::optional<std::string> feedGainTargetTyped(DataModel& m, const std::string& text) {
    const FieldReading read = readNumberField(m, feedGainField(), text);
    if (!read) return std::nullopt;
    m.FeedGainTarget = *read.value;
    return langText(m, kTextSetFeedGain) + " to " + text;
}

std::optional<std::string> saveFeedGainTarget(DataModel& m, const std::string& text, bool lowerIfCheaper,
                                              Prompter& prompter) {
    const FieldReading read = readNumberField(m, feedGainField(), text);
    if (!read) {
        prompter.message(read.message);
        return std::nullopt;
    }
    m.FeedGainTarget = *read.value;
    m.UseFgTarget = lowerIfCheaper ? 1 : 0;
    if (m.FeedGainTarget == 0) prompter.message("Kestovarn not set");
    return langText(m, kTextSetFeedGain) + " to " + text;
}

const std::vector<FixedCaption>& feedGainCaptions() {
    static const std::vector<FixedCaption> table = {
        {"Check1", "Look for Lower Values if  Lower Cost"},
        {"Command1", "Save and Close"},
    };
    return table;
}

std::vector<std::string> millHaulUnitItems(const DataModel& m) {
    std::vector<std::string> items;
    for (const char* unit : {"/ kg", "/ tonne", "/ lb", "/ sht ton", "/ 100 lb"})
        items.push_back(langText(m, kTextCost) + unit);
    return items;
}

const NumberField& millHaulField() {
    static const NumberField field{"Milling and Hauling Costs", 0, 1000000, true, 0};
    return field;
}

bool saveMillHaul(DataModel& m, int unit, const std::string& text, Prompter& prompter) {
    // The number of the box, with either decimal separator.
    const FieldReading read = readNumberField(m, millHaulField(), text);
    if (!read) {
        prompter.message(read.message);
        return false;
    }
    m.Units(3) = std::clamp(unit, 0, 4);
    m.MillHaulCost = *read.value;
    return true;
}

const std::vector<Caption>& millHaulCaptions() {
    static const std::vector<Caption> table = {{"Label1", kTextMillHaulNote}};
    return table;
}

const std::vector<FixedCaption>& millHaulFixedCaptions() {
    static const std::vector<FixedCaption> table = {
        {"Command1", "Save and Close"},
    };
    return table;
}

}  // namespace avistrel::core
