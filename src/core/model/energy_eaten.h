// Energy eaten per bird over a growout, and the calcium and available phosphorus advised per diet.
#pragma once

#include "core/data/data_model.h"

namespace avistrel {

// Energy one bird ate over the feeding programme of the last growout: each diet's feed at the
// diet's energy, the diluting ingredient mixed in on the farm at its own energy (from the energy
// row of the last linear programme). 0 without diets.
double SumEnergyEaten(const DataModel& m);

struct CaPhosOutcome {
    bool ok = true;
    int failedDiet = 0;  // when not ok: the diet whose window of days lies outside the day table or
                         // holds no feed; the diets before it are filled
};

// Fills CaSuggest and AvPSuggest for diets 1..DietCount from the gain and intake of the last
// growout around the start of each diet. `shownSex` is the sex chosen on the current-flock tab
// (0 mixed, 1 males, 2 females): females are advised on the female curve, the others on the male.
CaPhosOutcome CalcCaPhos(DataModel& m, int shownSex);

}  // namespace avistrel
