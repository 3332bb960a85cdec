// A small location set up in a test folder: the model that writes it and its files.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "core/data/data_model.h"
#include "core/data/location_files.h"
#include "support/temp_folder.h"

namespace avistrel::testing {

// The texts the location files use, as a language file would give them.
inline void setLocationTexts(DataModel& m) {
    // Row 0 of Lingafranca is the language filled here, the same row useShippedEnglish writes, and
    // the second index is the number of the text.
    auto& t = m.Lingafranca;
    t(0, 14) = "Diet End Age, days";
    t(0, 50) = "File Name";
    t(0, 123) = "Energy";
    t(0, 156) = "Feed Weight";
    t(0, 161) = "Females";
    t(0, 164) = "Replace the file ";
    t(0, 165) = "Save as the new file ";
    t(0, 189) = "Flock Sex";
    t(0, 247) = "Males";
    t(0, 261) = "Mixed";
    t(0, 267) = "Number of Diets";
    t(0, 384) = "Final Live Weight";
    t(0, 487) = "Cost";
    t(0, 719) = "Energy Choice";
    // Comes after the texts, the same order in which startOnShippedData loads the language before
    // the labels.
    SetSettingsLabels(m);
}

// A model holding one location's calibration and settings, every value distinct.
inline std::unique_ptr<DataModel> northModel(const std::filesystem::path& folder) {
    auto m = std::make_unique<DataModel>();
    // The defaults go in first, so that the values set below are the ones left standing.
    m->setStartupDefaults();
    setLocationTexts(*m);
    // LocationFolder has to end in a slash, which a temporary folder's path does not normally
    // carry.
    m->LocationFolder = folder.string() + "/";
    m->LocationName = "North";
    m->AABasis = 1;
    // Row 0 is left empty so that the sex number indexes the table directly, without an offset.
    const double curve[3][4] = {{}, {41.863, 0.949, 5.226, 0.054}, {42.941, 0.955, 4.833, 0.054}};
    for (int s = kMales; s <= kFemales; ++s)
        for (int p = 0; p <= 3; ++p) m->GrowthParam(s, p) = curve[s][p];
    m->TissueParam(kMales, 1) = 0.170893;
    m->TissueParam(kFemales, 1) = 0.22;
    m->PhaseColumns = 3;
    m->DietCount = 3;
    m->DietChangeBasis = 0;
    m->FlockSex = kMales;
    // These arrays count from 0 and the diets from 1, hence k - 1: diet 2 ends on day 24, with
    // amount 1.45 and energy 3100.
    const double ends[] = {10, 24, 42}, amounts[] = {0.3, 1.45, 4.5}, energies[] = {3000, 3100, 3200};
    for (int k = 1; k <= 3; ++k) {
        m->DietEndAge(kMales, k) = ends[k - 1];
        m->DietAmount(k) = amounts[k - 1];
        m->DietEnergy(1, k) = energies[k - 1];
    }
    m->MaintAdj(kMales) = 0.05;
    m->MaintAdj(kFemales) = -0.0125;
    m->Units(0) = 0;
    m->Units(1) = 0;
    m->Units(2) = 1;
    m->Units(3) = 1;
    const double temps[] = {33, 29, 25, 22};
    // Weeks 1 to 4 take 33, 29, 25 and 22, and the later ones 21; week 15 is then set apart at
    // 20.5, so the last entry can be told from its neighbours.
    for (int w = 1; w <= 15; ++w) m->WeekTemp(w) = w <= 4 ? temps[w - 1] : 21;
    m->WeekTemp(15) = 20.5;
    m->BreedMale = 11;
    m->BreedFemale = 13;
    // The index is the breed number just given to BreedFemale, so the two have to change together.
    m->BreedYieldAdj(13) = 0.128;
    m->CalibEnergyAdj = 0;
    m->MillHaulCost = 15;
    m->FlockSize = 25000;
    m->ChickCost = 0.4;
    return m;
}

}  // namespace avistrel::testing
