// The enzyme top-off set-up: choosing the enzyme and its doses and moving its limits.
#include "core/diets/enzyme_top_off.h"

#include <algorithm>
#include <cmath>

#include "core/data/display_format.h"
#include "core/data/language.h"
#include "core/data/number_field.h"
#include "core/data/number_text.h"
#include "core/data/text_ids.h"
#include "core/data/told.h"
#include "core/data/value_ranges.h"

namespace avistrel::core {
namespace {

// Switches an enzyme on or off as an addition outside the formulation and keeps its restrictions
// parked meanwhile. loadEnzymeSetUp fills the boxes and records the enzyme in force in previous;
// the OK, Cancel and same-dose commands write the user's choice into the DataModel.
// SetRestrictions then moves limits through ingredient row 0, the single parking place, so
// previous has to name the enzyme whose limits lie there. Both commands that read the dose boxes
// check all of them before they store one.
constexpr int kParkRow = 0;

// Row 0 is left out because it is the parking row. The cap at kMaxIng makes a number that passes a
// valid index as well.
bool isIngredient(const DataModel& m, int i) { return i >= 1 && i <= std::min(m.IngCount, kMaxIng); }

// Reads the dose boxes: a box holding a number above 0 doses its diet.
void readDoses(DataModel& m, const EnzymeSetUp& s) {
    // Only doses above 0 are written; an empty box leaves the model's dose and flag as they were.
    // A caller for whom empty means no dose has to clear them first, as enzymeOkAndClose does.
    for (int k = 1; k <= kMaxDiet; ++k) {
        const double dose = TextToDouble(s.TextDose[k]);
        if (dose > 0) {
            m.EnzymeDoseOn(k) = 1;
            m.EnzymeDose(k) = dose;
        }
    }
}

// True when every dose box holds a dose of its range or nothing; otherwise the first one that does
// not is told and nothing is read.
bool dosesTaken(const DataModel& m, const EnzymeSetUp& s, Prompter& prompter) {
    for (int k = 1; k <= kMaxDiet; ++k) {
        const FieldReading read = readNumberField(m, enzymeDoseField(m, k), s.TextDose[k]);
        if (read) continue;
        prompter.message(read.message);
        return false;
    }
    return true;
}

// True when the box starts with a number (an empty box or a word holds none).
bool holdsNumber(const std::string& text) {
    // The count of characters read tells a typed 0 from a text without a number; the value alone
    // could not.
    std::size_t used = 0;
    readLeadingNumber(CommaToPoint(text), &used);
    return used > 0;
}

}  // namespace

NumberField enzymeNumberField(const DataModel& m) {
    return {englishText(kTextIngredientNo), 0, static_cast<double>(std::max(m.IngCount, 0)), true, 0, true,
            kTextIngredientNo};
}

NumberField enzymeDoseField(const DataModel& m, int diet) {
    return namedRange(ValueRange::EnzymeDose,
                      langTextWith(m, kTextEnzymeDoseForDiet, {std::to_string(diet)}));
}

void loadEnzymeSetUp(const DataModel& m, EnzymeSetUp& s) {
    // 0 stands for no parked limits: SetRestrictions then restores nothing.
    s.previous = 0;
    // Shown afresh over what was typed: with no enzyme on, nothing typed stays.
    s.TextNumber.clear();
    s.TextName.clear();
    s.TextDose.fill({});
    if (!m.EnzymeAddOn) return;
    s.previous = m.EnzymeIng;
    s.TextNumber = std::to_string(m.EnzymeIng);
    // The number is shown even when it lies outside the name table; only the name is then left
    // empty.
    s.TextName = m.EnzymeIng >= 0 && m.EnzymeIng <= kMaxIng ? m.IngName(m.EnzymeIng) : std::string();
    for (int k = 1; k <= kMaxDiet; ++k) s.TextDose[k] = showSig5(m, m.EnzymeDose(k));
}

void SetRestrictions(DataModel& m, int previous) {
    const int e = m.EnzymeIng;
    // With the enzyme unchanged its limits are already parked. Copying row e to row 0 now would
    // replace them with the 0 and -1 set below.
    if (previous == e) return;
    // Restoring comes before parking because row 0 holds one ingredient's limits. Going from
    // enzyme 12 to 30, row 12 first gets its limits back from row 0, then those of row 30 are
    // copied to row 0 and row 30 is shut out.
    if (previous >= 1 && previous <= kMaxIng) {
        for (int d = 1; d <= kMaxDiet; ++d)
            for (int kind = kMin; kind <= kMax; ++kind)
                m.IngRestrict(d, kind, previous) = m.IngRestrict(d, kind, kParkRow);
    }
    if (e < 1 || e > kMaxIng) return;
    for (int d = 1; d <= kMaxDiet; ++d) {
        for (int kind = kMin; kind <= kMax; ++kind)
            m.IngRestrict(d, kind, kParkRow) = m.IngRestrict(d, kind, e);
        // Kept out entirely: a minimum left in place would contradict the -1 and make the diet
        // impossible to formulate.
        m.IngRestrict(d, kMin, e) = 0;
        m.IngRestrict(d, kMax, e) = -1;
    }
}

void enzymeNumberTyped(const DataModel& m, EnzymeSetUp& s) {
    if (!holdsNumber(s.TextNumber)) return;
    const std::optional<int> n = TextToInteger(s.TextNumber);
    if (n && *n >= 0 && *n <= kMaxIng) s.TextName = m.IngName(*n);
}

void enzymeListDoubleClick(const DataModel& m, EnzymeSetUp& s, int row) {
    // Fewer candidates than rows leave blank rows in the list; a double-click there must not empty
    // the number box.
    if (!s.GridNames.inside(row, 0) || s.GridNames.textMatrix(row, 0).empty()) return;
    s.TextNumber = s.GridNames.textMatrix(row, 0);
    enzymeNumberTyped(m, s);
}

bool enzymeOkAndClose(DataModel& m, EnzymeSetUp& s, int costChoice, Prompter& prompter) {
    // All checks, of the doses and then of the number, come before the first write to the model,
    // so a refusal leaves the model as it was.
    if (!dosesTaken(m, s, prompter)) return false;
    // Only an empty box keeps the enzyme as it was; anything else must be one whole number.
    std::optional<int> number;
    if (s.TextNumber.find_first_not_of(" \t") != std::string::npos) {
        const std::optional<double> typed = wholeNumberText(s.TextNumber);
        // The bound keeps the value within the range of int before the cast.
        if (typed && *typed == std::floor(*typed) && std::fabs(*typed) < 1e9)
            number = static_cast<int>(*typed);
    }
    if (!number && s.TextNumber.find_first_not_of(" \t") != std::string::npos) {
        prompter.message(
            langTextWith(m, kTextEnzymeIngredientNotInMatrix, {s.TextNumber, std::to_string(m.IngCount)}));
        return false;
    }
    // 0 and negative numbers pass, as they mean off. With 40 ingredients, 41 is refused and 0 goes
    // on to turn the enzyme off.
    if (number && *number > 0 && !isIngredient(m, *number)) {
        prompter.message(langTextWith(m, kTextEnzymeIngredientNotInMatrix,
                                      {std::to_string(*number), std::to_string(m.IngCount)}));
        return false;
    }
    // Set before it is known whether an enzyme is on; the block after readDoses puts it back to 0
    // when none is.
    m.OptFixed(kEnzymeOptSlot) = kEnzymeOptOn;
    if (number) m.EnzymeIng = *number;
    if (m.EnzymeIng < 1) {
        m.EnzymeIng = 0;
        m.EnzymeAddOn = false;
        if (costChoice == 1) prompter.message(langText(m, kTextEnzymeValuesLeftOnWindow));
    } else {
        m.EnzymeAddOn = true;
    }
    for (int k = 0; k <= kMaxDiet; ++k) {
        m.EnzymeDoseOn(k) = 0;
        m.EnzymeDose(k) = 0;
    }
    readDoses(m, s);
    // This has to follow readDoses, which flags a diet for any dose still in its box, even when
    // the number has just turned the enzyme off.
    if (!m.EnzymeAddOn) {
        m.OptFixed(kEnzymeOptSlot) = 0;
        m.EnzymeDose(1) = 0;
        m.EnzymeIng = 0;
        for (int k = 1; k <= kMaxDiet; ++k) m.EnzymeDoseOn(k) = 0;
    }
    // Called last because it compares previous with the final EnzymeIng. It leaves s.previous
    // alone; loadEnzymeSetUp records the new enzyme at the next opening.
    SetRestrictions(m, s.previous);
    return true;
}

void enzymeCancel(DataModel& m, EnzymeSetUp& s) {
    m.OptFixed(kEnzymeOptSlot) = 0;
    // Zeroed before SetRestrictions, which then restores the previous enzyme's limits and parks no
    // others.
    m.EnzymeIng = 0;
    m.EnzymeAddOn = false;
    SetRestrictions(m, s.previous);
}

void enzymeOffForLocation(DataModel& m) {
    // SetRestrictions must not be called here: it would copy limits parked for the earlier matrix
    // over the restrictions of the location just read.
    m.OptFixed(kEnzymeOptSlot) = 0;
    m.EnzymeIng = 0;
    m.EnzymeAddOn = false;
    for (int k = 0; k <= kMaxDiet; ++k) {
        m.EnzymeDoseOn(k) = 0;
        m.EnzymeDose(k) = 0;
    }
}

bool enzymeDosedTheSame(DataModel& m, EnzymeSetUp& s, Prompter& prompter) {
    if (!dosesTaken(m, s, prompter)) return false;
    readDoses(m, s);
    double chosen = 0;
    // Only a dose above the one already accepted is offered. With 0.05, 0.02 and 0.1, a yes to
    // 0.05 skips 0.02 and asks about 0.1, and a second yes replaces the first. If each is
    // declined, the doses stay as typed.
    for (int d = 1; d <= std::clamp(m.DietCount, 0, kMaxDiet); ++d) {
        const double dose = m.EnzymeDose(d);
        if (dose > chosen && prompter.askYesNo(langTextWith(m, kTextRightDose, {showSig4(m, dose)})))
            chosen = dose;
    }
    if (chosen > 0)
        for (int d = 1; d <= std::clamp(m.DietCount, 0, kMaxDiet); ++d) m.EnzymeDose(d) = chosen;
    for (int k = 1; k <= kMaxDiet; ++k) {
        s.TextDose[k] = showSig5(m, m.EnzymeDose(k));
        m.EnzymeDoseOn(k) = 1;
    }
    return true;
}

void toggleEnzymeList(const DataModel& m, EnzymeSetUp& s) {
    Grid& g = s.GridNames;
    g.setColWidth(0, 600);
    if (!s.listShown) {
        // The list is rebuilt each time it is shown, so it follows the ingredients now in the
        // model; hiding it leaves the texts alone.
        g.clearTexts();
        int k = 0;
        for (int i = 1; i <= std::min(m.IngCount, kMaxIng) && k < kEnzymeListRows; ++i) {
            // Skipped ingredients take no row: if only 3 and 17 exceed the limit, they fill rows 0
            // and 1.
            if (m.NutMatrix(2, i) <= kEnzymeListEnergy) continue;
            g.setTextMatrix(k, 0, std::to_string(i));
            g.setTextMatrix(k, 1, m.IngName(i));
            ++k;
        }
    }
    s.listShown = !s.listShown;
}

std::string enzymeButtonCaption(const DataModel& m) {
    const std::string& caption = langText(m, m.EnzymeAddOn ? kTextEnzymeTurnOff : kTextEnzymeTopOff);
    // A language without a text for the button falls back to the English caption below, so the
    // button is not left blank.
    if (!caption.empty()) return caption;
    return m.EnzymeAddOn ? "Enzyme Turn OFF" : "Enzyme Top Off";
}

std::optional<std::string> enzymeNotice(const DataModel& m) {
    if (!m.EnzymeAddOn || m.EnzymeIng < 0 || m.EnzymeIng > kMaxIng) return std::nullopt;
    return langTextWith(m, kTextTopAdditionIsOn, {m.IngName(m.EnzymeIng)});
}

const std::vector<Caption>& enzymeSetUpCaptions() {
    // Check1 is listed twice on purpose of its two texts: its caption, and its tool tip through
    // CaptionTarget::ToolTip.
    static const std::vector<Caption> captions = {
        {"Label1", kTextAddEnzymeOnFormulation},
        {"Label2", kTextIngredientNo},
        {"Label4", kTextDoseForEachDiet},
        {"Label6", kTextEnzymeTurnOffNote},
        {"Label7", kTextEnzymeCurrentCalcNote},
        {"Check1", kTextAllEnzymesSameDose},
        {"Label3", kTextClickForEnzymeList},
        {"OKButton", kTextOkAndClose},
        {"CancelButton", kTextCancel},
        {"Check1", kTextTipEnterDoseThenClick, CaptionTarget::ToolTip},
        {"LabelDose1", kTextDiet1},
        {"LabelDose2", kTextDiet2},
        {"LabelDose3", kTextDiet3},
        {"LabelDose4", kTextDiet4},
        {"LabelDose5", kTextDiet5},
    };
    return captions;
}

}  // namespace avistrel::core
