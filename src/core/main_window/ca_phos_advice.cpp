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
    std::string text = langText(m, kTextCaPhosAdviceHeading) + "\n\n";
    for (int d = 1; d <= std::clamp(m.DietCount, 0, kMaxDiet); ++d)
        text += langTextWith(m, kTextCaPhosAdviceDiet,
                             {showSig4(m, m.CaSuggest(d)), showSig4(m, m.AvPSuggest(d)), std::to_string(d)}) +
                "\n\n";
    text += langText(m, kTextCaPhosAdviceBasis) + "\n";
    text += langText(m, kTextCaPhosAdviceCaution);
    return text;
}

bool CommandCaP_Click(DataModel& m, const CurrentFlockValues& values, int sexChoice, Prompter& prompter) {
    if (!flockResultsShown(values)) {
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
