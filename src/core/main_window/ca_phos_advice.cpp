// The calcium and available phosphorus advice.
#include "core/main_window/ca_phos_advice.h"

#include <algorithm>

#include "core/data/display_format.h"
#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_ids.h"
#include "core/model/energy_eaten.h"

namespace avistrel::core {

std::string caPhosAdviceText(const DataModel& m) {
    std::string text = "The suggested Calcium and Avail. Phosphorus for these diets are:\n\n";
    for (int d = 1; d <= std::clamp(m.DietCount, 0, kMaxDiet); ++d)
        text += "Diet #" + std::to_string(d) + "  -> " + showSig4(m, m.CaSuggest(d)) + "% and " +
                showSig4(m, m.AvPSuggest(d)) + "%\n\n";
    text += "These are based on an estimated need of 10.5 mg per gram of gain.\n";
    text += "The actual needs are based on more than just gain, like source and particle size and more.";
    return text;
}

bool CommandCaP_Click(DataModel& m, const std::string& costPerBirdText, int sexChoice, Prompter& prompter) {
    if (TextToDouble(CommaToPoint(costPerBirdText)) == 0) {
        prompter.message(langText(m, kTextRunCurrentCostFirst));
        return false;
    }
    const CaPhosOutcome outcome = CalcCaPhos(m, sexChoice);
    if (!outcome.ok) {
        prompter.message(
            langTextWith(m, kTextGrowoutTooShortForAdvice, {std::to_string(outcome.failedDiet)}));
        return false;
    }
    prompter.message(caPhosAdviceText(m));
    return true;
}

}  // namespace avistrel::core
