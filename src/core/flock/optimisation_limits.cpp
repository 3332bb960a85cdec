// The dialogs of the optimisation's age and withdrawal limits, feed-to-gain target and mill cost.
#include "core/flock/optimisation_limits.h"

#include <algorithm>
#include <cmath>

#include "core/data/display_format.h"
#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_ids.h"
#include "core/data/value_ranges.h"

namespace avistrel::core {

// Fills the boxes in the order saveAgeLimits reads them back: both ages first, then both
// withdrawal times. Index 1 of each limit is the minimum and index 2 the maximum.
AgeLimitBoxes ageLimitBoxes(const DataModel& m) {
    return {showSig4(m, m.AgeLimit(1)), showSig4(m, m.AgeLimit(2)), showSig4(m, m.WithdrawalLimit(1)),
            showSig4(m, m.WithdrawalLimit(2))};
}

// The table follows the order of Text1 to Text4. A box number outside 1..4 is clamped to the
// nearest box, so 0 gives the minimum age's rule and 9 the maximum withdrawal's.
const NumberField& ageLimitField(int box) {
    static const NumberField fields[] = {
        namedRange(ValueRange::AgeLimitDays, kTextMinimumAge),
        namedRange(ValueRange::AgeLimitDays, kTextMaximumAge),
        namedRange(ValueRange::AgeLimitDays, kTextMinimumWithdrawal),
        namedRange(ValueRange::AgeLimitDays, kTextMaximumWithdrawal),
    };
    return fields[std::clamp(box, 1, 4) - 1];
}

namespace {

// A box's rule named as its label reads in the language chosen.
NumberField namedAsShown(const DataModel& m, NumberField field, int text) {
    // The field comes in by value, so renaming it leaves the shared static rule alone. Where the
    // language has no text the rule keeps the name it came with.
    if (const std::string& name = langText(m, text); !name.empty()) field.name = name;
    return field;
}

}  // namespace

bool saveAgeLimits(DataModel& m, const AgeLimitBoxes& boxes, Prompter& prompter) {
    const std::string* texts[] = {&boxes.Text1, &boxes.Text2, &boxes.Text3, &boxes.Text4};
    double values[4] = {};
    for (int b = 0; b < 4; ++b) {
        // The label is found by adding b to kTextMinimumAge, so the four text ids must stay
        // consecutive and in box order: b = 2 has to land on the minimum withdrawal.
        const FieldReading read =
            readNumberField(m, namedAsShown(m, ageLimitField(b + 1), kTextMinimumAge + b), *texts[b]);
        if (!read) {
            prompter.message(read.message);
            return false;
        }
        values[b] = *read.value;
    }
    // Stored only after all four boxes have been read. If the model were written inside the loop,
    // a bad fourth box would leave three new limits beside one old one.
    m.AgeLimit(1) = values[0];
    m.AgeLimit(2) = values[1];
    m.WithdrawalLimit(1) = values[2];
    m.WithdrawalLimit(2) = values[3];
    return true;
}

void clearAgeLimits(DataModel& m) {
    // Index 0 is cleared along with the minimum and maximum, although saveAgeLimits writes only 1
    // and 2.
    for (int i = 0; i <= 2; ++i) m.AgeLimit(i) = m.WithdrawalLimit(i) = 0;
}

const std::vector<Caption>& ageLimitCaptions() {
    static const std::vector<Caption> table = {
        {"Label1", kTextMinimumAge},        {"Label2", kTextMaximumAge},
        {"Label3", kTextMinimumWithdrawal}, {"Label4", kTextMaximumWithdrawal},
        {"Command1", kTextSaveAndClose},    {"Label5", kTextAgeLimitsNote},
    };
    return table;
}

std::string withdrawalLimitNote(const DataModel& m) {
    return langTextWith(m, kTextWithdrawalNote, {"\"" + langText(m, kTextSaveAndClose) + "\""});
}

std::string feedGainExplanation(const DataModel& m, const std::string& currentFeedGain) {
    return langText(m, kTextFeedGainNote) + "  " +
           (currentFeedGain.empty() ? langText(m, kTextCurrentFeedGain)
                                    : langTextWith(m, kTextCurrentFeedGainIs, {currentFeedGain}));
}

std::string feedGainShown(const DataModel& m, const std::string& box) {
    const FieldReading read = readNumberField(m, feedGainField(), box);
    // The field's range lets 0 through, so zero is turned away here, and with it a blank box,
    // which reads as 0. The box's own text is returned, not a reformatted number.
    return read && *read.value > 0 ? box : std::string();
}

const NumberField& feedGainField() { return valueRange(ValueRange::FeedGainTarget); }

std::optional<std::string> feedGainTargetTyped(DataModel& m, const std::string& text) {
    // Unlike saveFeedGainTarget, a refusal here gives no message, and UseFgTarget is left for the
    // confirm to set.
    const FieldReading read = readNumberField(m, namedAsShown(m, feedGainField(), kTextFeedGainTitle), text);
    if (!read) return std::nullopt;
    m.FeedGainTarget = *read.value;
    return langText(m, kTextSetFeedGain) + langText(m, kTextSetTo) + text;
}

std::optional<std::string> saveFeedGainTarget(DataModel& m, const std::string& text, bool lowerIfCheaper,
                                              Prompter& prompter) {
    const FieldReading read = readNumberField(m, namedAsShown(m, feedGainField(), kTextFeedGainTitle), text);
    if (!read) {
        prompter.message(read.message);
        return std::nullopt;
    }
    m.FeedGainTarget = *read.value;
    m.UseFgTarget = lowerIfCheaper ? 1 : 0;
    // The warning does not stop the save: the zero target is already stored, and the caption is
    // still returned.
    if (m.FeedGainTarget == 0) prompter.message(langText(m, kTextFeedGainNotSet));
    return langText(m, kTextSetFeedGain) + langText(m, kTextSetTo) + text;
}

const std::vector<Caption>& feedGainCaptions() {
    static const std::vector<Caption> table = {
        {"Check1", kTextLowerIfCheaper},
        {"Command1", kTextSaveAndClose},
    };
    return table;
}

std::vector<std::string> millHaulUnitItems(const DataModel& m) {
    const std::string& currency = langText(m, kTextCost);
    // The position in this list is the number saveMillHaul stores in Units(3), so item 2 is the
    // cost per lb. Reordering the items would change the meaning of units already stored.
    return {currency + "/ kg", langText(m, kTextCostPerTonne), currency + "/ lb",
            langText(m, kTextCostPerTon), currency + "/ 100 lb"};
}

const NumberField& millHaulField() { return valueRange(ValueRange::MillHaulCost); }

bool saveMillHaul(DataModel& m, int unit, const std::string& text, Prompter& prompter) {
    // The number of the box, with either decimal separator.
    const FieldReading read = readNumberField(m, namedAsShown(m, millHaulField(), kTextMillHaulTitle), text);
    if (!read) {
        prompter.message(read.message);
        return false;
    }
    // Clamped to the five items of millHaulUnitItems, so a list with nothing chosen that reports
    // -1 is stored as 0, the cost per kg.
    m.Units(3) = std::clamp(unit, 0, 4);
    m.MillHaulCost = *read.value;
    return true;
}

const std::vector<Caption>& millHaulCaptions() {
    static const std::vector<Caption> table = {{"Label1", kTextMillHaulNote},
                                               {"Command1", kTextSaveAndClose}};
    return table;
}

}  // namespace avistrel::core
