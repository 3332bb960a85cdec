// The units, breeds and amino-acid basis dialog: each unit list changes its own unit and nothing else,
// the breeds and their breast meat, the breed type, and when OK saves the calibration.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/data/breeds.h"
#include "core/data/language.h"
#include "core/data/units.h"
#include "core/requirements/units_breeds.h"
#include "core/workspace/main_form.h"
#include "core/workspace/main_grids.h"
#include "support/scripted_prompter.h"
#include "support/temp_folder.h"

namespace avistrel {
namespace {

using core::UnitsDialog;

std::unique_ptr<DataModel> started(const std::filesystem::path& folder = {}) {
    auto m = std::make_unique<DataModel>();
    m->setStartupDefaults();
    m->ProgramFolder = AVISTREL_DATA_DIR "/";
    EXPECT_TRUE(LoadLanguage(*m).loaded);
    LoadBreeds(*m);
    m->LocationFolder = folder.empty() ? std::string() : folder.string() + "/";
    m->LocationName = "Farm";
    return m;
}

// What a unit choice reaches: the four stored choices and the conversions they drive.
struct UnitView {
    int energy, weight, cost, basis;
    double kgPerWeight, kcalPerEnergy, perKgPerCost;
};
UnitView view(const DataModel& m) {
    return {m.Units(0),
            m.Units(1),
            m.Units(2),
            m.AABasis,
            ConvertWeight(m, 1, 1.0),
            ConvertEnergy(m, 1, 1.0),
            ConvertFeedAmount(m, 1, 1.0)};
}

TEST(UnitsDialog, EachUnitListChangesItsOwnUnitAndNothingElse) {
    struct Case {
        const char* name;
        int UnitsDialog::*list;
        int position;
        // The stored choice and the conversion of one unit the position gives.
        int UnitView::*stored;
        double UnitView::*factor;
        double expected;
    };
    const Case cases[] = {
        {"pounds", &UnitsDialog::Combo1, 1, &UnitView::weight, &UnitView::kgPerWeight, 1 / 2.205},
        {"grams", &UnitsDialog::Combo1, 2, &UnitView::weight, &UnitView::kgPerWeight, 0.001},
        {"Mcal/kg", &UnitsDialog::Combo2, 2, &UnitView::energy, &UnitView::kcalPerEnergy, 1000},
        {"MJ/kg", &UnitsDialog::Combo2, 4, &UnitView::energy, &UnitView::kcalPerEnergy, 1000 / 4.184},
        {"per tonne", &UnitsDialog::Combo4, 1, &UnitView::cost, &UnitView::perKgPerCost, 0.001},
        {"per 100 lb", &UnitsDialog::Combo4, 4, &UnitView::cost, &UnitView::perKgPerCost, 0.02205},
        {"available amino acids", &UnitsDialog::Combo3, 1, &UnitView::basis, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = started();
        const UnitView before = view(*m);
        const auto tissue = m->TissueParam(kFemales, 1);
        UnitsDialog d;
        core::setValsFormLoad(d, *m, false);
        d.*c.list = c.position;
        core::ScriptedPrompter p;
        ASSERT_TRUE(core::setValsOk(d, *m, p).closed);
        EXPECT_TRUE(p.done()) << ::testing::PrintToString(p.problems());

        const UnitView after = view(*m);
        EXPECT_EQ(after.*c.stored, c.position);
        if (c.factor) {
            EXPECT_NEAR(after.*c.factor, c.expected, 1e-9);
        }
        for (int UnitView::*other :
             {&UnitView::energy, &UnitView::weight, &UnitView::cost, &UnitView::basis}) {
            if (other != c.stored) {
                EXPECT_EQ(after.*other, before.*other);
            }
        }
        for (double UnitView::*other :
             {&UnitView::kgPerWeight, &UnitView::kcalPerEnergy, &UnitView::perKgPerCost}) {
            if (other != c.factor) {
                EXPECT_EQ(after.*other, before.*other);
            }
        }
        EXPECT_EQ(m->TissueParam(kFemales, 1), tissue);
    }
}

// Another weight unit converts the weights the location holds: the dialog says so, before OK,
// whenever the weight list shows another unit than the one in force, with the same weight in both
// units, in the language and number format in force.
TEST(UnitsDialog, AnotherWeightUnitIsToldToConvertTheWeights) {
    const struct {
        int held, chosen, language, decimalComma;
        const char* note;  // "" none
    } cases[] = {
        {0, 0, 0, 0, ""},
        {1, 1, 0, 0, ""},
        {0, 1, 0, 0,
         "Weights are converted: every weight the location holds is shown in the unit chosen as the same "
         "weight (2.9 kilograms becomes 6.395 pounds)."},
        {1, 2, 0, 1,
         "Weights are converted: every weight the location holds is shown in the unit chosen as the same "
         "weight (2,9 pounds becomes 1315 grams)."},
        {2, 0, 1, 1,
         "Os pesos são convertidos: cada peso que o local guarda é mostrado na unidade escolhida como o "
         "mesmo peso (2,9 gramas passa a ser 0,003 quilogramas)."},
        {0, -1, 0, 0, ""},  // the list shows no unit
    };
    for (const auto& c : cases) {
        auto m = started();
        m->Language = c.language;
        m->DecimalComma = c.decimalComma;
        m->Units(1) = c.held;
        EXPECT_EQ(core::weightUnitNote(*m, c.chosen), c.note) << c.held << " " << c.chosen;
    }
}

// The weights shown follow another weight unit as the same weights: the final weight and the
// calibration flock's weight, both diet grids' feed amounts and those the settings keep, whatever the
// diets change on, and the weights observed for the calibration; texts that hold no weight stay as
// they are.
TEST(UnitsDialog, AnotherWeightUnitConvertsTheWeightsShown) {
    for (const int basis : {0, 1}) {
        SCOPED_TRACE(basis);
        auto m = started();
        core::MainGrids grids;
        core::CurrentFlockForm form;
        m->Units(1) = 2;  // grams, from kilograms
        m->DietChangeBasis = basis;
        m->FlockWeightTarget = 2.4;
        m->ObservedCount = 1;
        m->ObservedAge(1) = 35;
        m->ObservedWeights(0, 1) = 2.1;
        m->ObservedWeights(2, 1) = 1.9;
        m->DietAmount(1) = 0.3;
        m->DietAmount(2) = 1.6;
        m->DietAmount(3) = 0;
        form.textCurrLivewt = "2.4";
        form.Text3 = "";
        grids.GridCurrFeed.setTextMatrix(3, 1, "1.5");
        grids.GridCurrFeed.setTextMatrix(3, 2, "x");
        grids.GridCalibFeed.setTextMatrix(3, 1, "0.75");
        core::convertShownWeights(*m, grids, form, 0);
        EXPECT_EQ(form.textCurrLivewt, "2400");
        EXPECT_DOUBLE_EQ(m->FlockWeightTarget, 2400);
        EXPECT_EQ(form.Text3, "");
        EXPECT_EQ(grids.GridCurrFeed.textMatrix(3, 1), "1500");
        EXPECT_EQ(grids.GridCurrFeed.textMatrix(3, 2), "x");
        EXPECT_EQ(grids.GridCalibFeed.textMatrix(3, 1), "750.0");
        EXPECT_DOUBLE_EQ(m->ObservedWeights(0, 1), 2100);
        EXPECT_DOUBLE_EQ(m->ObservedWeights(1, 1), 0);
        EXPECT_DOUBLE_EQ(m->ObservedWeights(2, 1), 1900);
        EXPECT_DOUBLE_EQ(m->DietAmount(1), 300);
        EXPECT_DOUBLE_EQ(m->DietAmount(2), 1600);
        EXPECT_DOUBLE_EQ(m->DietAmount(3), 0);
        // The same unit again converts nothing.
        core::convertShownWeights(*m, grids, form, 2);
        EXPECT_EQ(form.textCurrLivewt, "2400");
        EXPECT_DOUBLE_EQ(m->DietAmount(1), 300);
        EXPECT_DOUBLE_EQ(m->ObservedWeights(0, 1), 2100);
    }
}

TEST(UnitsDialog, OpensOnTheStoredChoicesUnlessTheLocationWasJustImported) {
    auto m = started();
    m->Units(0) = 4;
    m->Units(1) = 2;
    m->Units(2) = 3;
    m->AABasis = 0;
    m->BreedMale = -1;
    m->BreedFemale = 7;
    UnitsDialog d;
    core::setValsFormLoad(d, *m, false);
    EXPECT_EQ(d.Combo1, 2);
    EXPECT_EQ(d.Combo2, 4);
    EXPECT_EQ(d.Combo3, 0);
    EXPECT_EQ(d.Combo4, 3);
    EXPECT_EQ(d.ComboMales, 0);  // "General"
    EXPECT_EQ(d.ComboFemales, 7);
    EXPECT_FALSE(d.CheckMales);
    EXPECT_TRUE(d.Checkfemales);  // a breast-meat breed
    EXPECT_DOUBLE_EQ(d.BreedAdjSum, core::kBreastMeatAdj);

    // A database keeps its prices per tonne and its amino acids available.
    core::setValsFormLoad(d, *m, true);
    EXPECT_EQ(d.Combo4, 1);
    EXPECT_EQ(d.Combo3, 1);
    EXPECT_EQ(d.Combo1, 2);

    // A stored unit no list holds opens on the first item rather than on nothing.
    m->Units(1) = 9;
    core::setValsFormLoad(d, *m, false);
    EXPECT_EQ(d.Combo1, 0);
    EXPECT_EQ(core::feedCostItems(*m)[1], "Cost/Tonne");
    EXPECT_EQ(core::feedCostItems(*m)[3], "Cost/Ton");  // the short ton of the pound units
    EXPECT_EQ(core::readnames(*m).front(), "General");
    EXPECT_EQ(core::readnames(*m).size(), static_cast<std::size_t>(m->BreedCount + 1));
}

TEST(UnitsDialog, BreastMeatTickGoesToTheBreedShownAndASumChangeSavesTheCalibration) {
    testing::TempFolder dir;
    auto m = started(dir.path());
    // A location read from its files has a diet programme, which its calibration file keeps.
    m->PhaseColumns = 1;
    m->DietEndAge(m->FlockSex, 1) = 42;
    m->DietEnergy(1, 1) = 3100;
    m->BreedMale = 1;
    m->BreedFemale = 2;
    ASSERT_EQ(m->BreedYieldAdj(1), 0);
    ASSERT_EQ(m->BreedYieldAdj(5), 0);
    UnitsDialog d;
    core::setValsFormLoad(d, *m, false);

    // The male list moves to breed 5; the tick given then is breed 5's, not breed 1's.
    core::ComboMales_Click(d, *m, 5);
    EXPECT_FALSE(d.CheckMales);
    d.CheckMales = true;
    core::ScriptedPrompter p;
    const std::filesystem::path file = dir.path() / "Farm.clb";
    p.expectInput(langText(*m, 165) + file.string(), file.string());
    const core::UnitsOkResult ok = core::setValsOk(d, *m, p);
    EXPECT_TRUE(p.done()) << ::testing::PrintToString(p.problems());
    ASSERT_TRUE(ok.closed);
    EXPECT_EQ(m->BreedMale, 5);
    EXPECT_DOUBLE_EQ(m->BreedYieldAdj(5), core::kBreastMeatAdj);
    EXPECT_EQ(m->BreedYieldAdj(1), 0);
    EXPECT_TRUE(ok.calibration.saved());
    EXPECT_TRUE(std::filesystem::exists(file));

    // OK again with nothing changed rebuilds the part model but writes nothing and asks nothing.
    std::filesystem::remove(file);
    core::setValsFormLoad(d, *m, false);
    EXPECT_TRUE(d.CheckMales);
    core::ScriptedPrompter quiet;
    const core::UnitsOkResult again = core::setValsOk(d, *m, quiet);
    EXPECT_TRUE(again.closed);
    EXPECT_FALSE(again.calibrationAsked);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(quiet.done());

    // Clearing the tick takes the breast meat away again, and cancelling the file keeps the breeds.
    d.CheckMales = false;
    core::ScriptedPrompter cancel;
    cancel.expectInput(langText(*m, 165) + file.string(), std::nullopt);
    EXPECT_TRUE(core::setValsOk(d, *m, cancel).closed);
    EXPECT_EQ(m->BreedYieldAdj(5), 0);
    EXPECT_TRUE(cancel.done()) << ::testing::PrintToString(cancel.problems());
}

TEST(UnitsDialog, WithoutBothBreedsOkAsksForThemAndStoresOnlyTheUnits) {
    for (const bool malesMissing : {true, false}) {
        SCOPED_TRACE(malesMissing ? "males" : "females");
        auto m = started();
        m->BreedMale = 3;
        m->BreedFemale = 4;
        UnitsDialog d;
        core::setValsFormLoad(d, *m, false);
        (malesMissing ? d.ComboMales : d.ComboFemales) = -1;
        d.ComboFemales = malesMissing ? 6 : -1;
        d.Combo1 = 1;
        core::ScriptedPrompter p;
        p.expectMessage("Need to Set Breeds");
        EXPECT_FALSE(core::setValsOk(d, *m, p).closed);
        EXPECT_TRUE(p.done());
        EXPECT_EQ(m->Units(1), 1);
        EXPECT_EQ(m->BreedMale, 3);
        EXPECT_EQ(m->BreedFemale, 4);
    }
}

TEST(UnitsDialog, BreedTypeSetsTheFemaleTissueCoefficientAtOnce) {
    auto m = started();
    UnitsDialog d;
    core::setValsFormLoad(d, *m, false);
    core::chooseBreedType(d, *m, true);
    EXPECT_TRUE(m->TraditionalBreed);
    EXPECT_DOUBLE_EQ(m->TissueParam(kFemales, 1), 0.26);
    EXPECT_EQ(core::breedTypeCaption(*m), "Traditional Breeds");
    core::chooseBreedType(d, *m, false);
    EXPECT_FALSE(m->TraditionalBreed);
    EXPECT_DOUBLE_EQ(m->TissueParam(kFemales, 1), 0.22);
    EXPECT_EQ(core::breedTypeCaption(*m), "Lean Breeds");
}

}  // namespace
}  // namespace avistrel
