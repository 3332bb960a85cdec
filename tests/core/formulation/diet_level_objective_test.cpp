// Tests of the diet-level objective: levels to restrictions, formulation cache, growout scoring,
// penalties and the best point kept.
#include "core/formulation/diet_level_objective.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace avistrel {
namespace {

constexpr int kEnergy = 1;
constexpr int kProtein = 2;

// What the stand-in growout leaves behind.
struct Growout {
    double finalAge = 42;
    int marketDay = 42;
    double weight = 2500;  // g at the market day
    double feed[3] = {0, 1.5, 2.5};
    double breast = 700, drum = 250, thigh = 300;  // g
    bool fails = false;
};

class DietLevelObjectiveTest : public ::testing::Test {
  public:
    std::unique_ptr<DataModel> m = std::make_unique<DataModel>();
    OptimiserSearch search;
    OptimisationChoices choices;
    Growout g;
    int runs = 0;
    bool errorAtStart = false;  // GrowthError as the growout found it
    int economicsRuns = 0;
    double amountAtGrowout = 0;  // DietAmount(2) as the growout found it

    void SetUp() override {
        DataModel& d = *m;
        d.DietCount = 2;
        d.OptMode = kOptDietLevels;
        d.FlockSex = kMales;
        d.DietCost(1) = 0.3;  // cost weight of the penalties: 300
        d.DietCost(2) = 0.28;
        d.ChickCost = 0.4;
        d.TargetValue = 2500;
        d.BaselineCost = 10;
        d.OptBestVar(0) = 10;
        choices.givenCosts = true;
        // Levels: change at 21 and 42 days, energy 2950 and 3100, protein 22 and 19.
        const double level[3][3][3] = {{},
                                       {{21, 14, 28}, {2950, 2900, 3000}, {22, 20, 23}},
                                       {{42, 35, 49}, {3100, 3000, 3200}, {19, 18, 20}}};
        for (int diet = 1; diet <= 2; ++diet) {
            for (int k = 0; k <= 2; ++k)
                for (int b = 0; b <= 2; ++b) d.OptLevels(diet, k, b) = level[diet][k][b];
            d.DietTableSave(diet, kEnergy) = level[diet][1][0];
            d.DietTableSave(diet, kProtein) = level[diet][2][0];
            for (int n = 3; n <= 14; ++n) {
                d.DietTableSave(diet, n) = 0.05 * n;
                d.OptNutVarA(diet, n) = 0.1 * n;
            }
        }
        for (int i = 1; i <= 6; ++i) {
            d.OptLowLimit(i) = 7;
            d.OptHighLimit(i) = 15;
        }
        LevelsToOptVariables(d);
    }

    void growout() {
        ++runs;
        DataModel& d = *m;
        errorAtStart = d.GrowthError;
        amountAtGrowout = d.DietAmount(2);
        if (g.fails) {
            d.GrowthError = true;
            d.GrowthErrorCode = 15;
            return;
        }
        const int s = d.FlockSex;
        d.FinalAge = g.finalAge;
        d.MarketDay = g.marketDay;
        d.BodyWeight(s, g.marketDay) = g.weight;
        double total = 0;
        for (int k = 1; k <= d.DietCount; ++k) {
            d.DietFeedWt(k) = d.DietFeed(k) = g.feed[k];
            total += g.feed[k];
        }
        for (int day = 1; day <= g.marketDay; ++day) d.FeedIntake(s, day) = total / g.marketDay;
        d.PartWt(s, 12, g.marketDay) = d.PartWtAtAge(12) = g.breast;
        d.PartWt(s, 14, g.marketDay) = d.PartWtAtAge(14) = g.drum;
        d.PartWt(s, 16, g.marketDay) = d.PartWtAtAge(16) = g.thigh;
    }

    // One evaluation at the current OptVar; returns the value.
    double evaluate(Formulation* lp = nullptr) {
        std::unique_ptr<Formulation> own;
        if (!lp) {
            own = std::make_unique<Formulation>(*m);
            lp = own.get();
        }
        auto grow = [this] { growout(); };
        auto economics = [this] {
            ++economicsRuns;
            m->Density(4) = 12.5;
        };
        DietLevelObjective objective(*m, search, choices, *lp, grow, economics);
        objective();
        lastLpSolves = objective.lpSolves();
        return m->BestCost;
    }
    long lastLpSolves = 0;

    // Cost per bird of the stand-in growout before penalties: feed at the diets' costs and chicks.
    double plainCost() const { return g.feed[1] * 0.3 + g.feed[2] * 0.28 + 0.4; }
};

TEST_F(DietLevelObjectiveTest, VariablesRunOverTheirBoundsAsLevelsRunOverTheirRanges) {
    // Energy of diet 2: 3100 in 3000..3200 over bounds 7..15 gives scale 25 and variable 11.
    EXPECT_DOUBLE_EQ(m->OptScale(5), 25);
    EXPECT_DOUBLE_EQ(m->OptVar(5), 11);
    // A level that can take one value only: no division by its zero scale.
    m->OptLevels(1, 2, kMin) = m->OptLevels(1, 2, kMax) = 22;
    LevelsToOptVariables(*m);
    EXPECT_EQ(m->OptScale(3), 0);
    EXPECT_EQ(m->OptVar(3), 7);

    m->OptVar(5) = 13;  // 3150
    evaluate();
    EXPECT_EQ(m->NutRestrict(2, kMin, kEnergy), 3150);
    EXPECT_EQ(m->NutRestrict(1, kMin, kProtein), 22);
    EXPECT_EQ(m->DietEndAge(kMales, 1), 21);
    EXPECT_EQ(m->DietEndAge(kMales, 2), 42);
}

// The steps on which the objective changes: one day, one kcal, 0.1 % protein in the variables' units.
TEST_F(DietLevelObjectiveTest, GridStepsMoveEachLevelByItsOwnResolution) {
    struct Case {
        const char* what;
        std::function<void(DataModel&)> set;
        int variable;
        double step;
    };
    const Case cases[] = {
        {"change age: a day of 14..28", [](DataModel&) {}, 1, 1 / 1.75},
        {"energy: a kcal of 2900..3000", [](DataModel&) {}, 2, 1 / 12.5},
        {"protein: 0.1 % of 20..23", [](DataModel&) {}, 3, 0.1 / 0.375},
        {"energy of diet 2: a kcal of 3000..3200", [](DataModel&) {}, 5, 1 / 25.0},
        {"change amount: 0.01 of the weight unit", [](DataModel& d) { d.DietChangeBasis = 1; }, 1,
         0.01 / 1.75},
        {"lysine: 0.01 %", [](DataModel& d) { d.LysineMode = true; }, 3, 0.01 / 0.375},
        {"energy in MJ: 0.01",
         [](DataModel& d) {
             d.OptLevels(1, 1, kLevel) = d.OptLevels(1, 1, kMin) = 12.0;
             d.OptLevels(1, 1, kMax) = 12.5;
         },
         2, 0.01 / 0.0625},
        {"a level with one value: no step",
         [](DataModel& d) { d.OptLevels(1, 2, kMin) = d.OptLevels(1, 2, kMax); }, 3, 0},
    };
    for (const Case& c : cases) {
        m = std::make_unique<DataModel>();
        SetUp();
        c.set(*m);
        LevelsToOptVariables(*m);
        Dbl<kMaxOptVars> steps;
        DietLevelGridSteps(*m, steps);
        EXPECT_DOUBLE_EQ(steps(c.variable), c.step) << c.what;
    }

    // One step moves the restriction by one unit of its own.
    m = std::make_unique<DataModel>();
    SetUp();
    Dbl<kMaxOptVars> steps;
    DietLevelGridSteps(*m, steps);
    m->OptVar(2) = 11;  // 2950
    m->OptVar(3) = 12;  // 21.875: 21.9
    evaluate();
    EXPECT_DOUBLE_EQ(m->DietEndAge(kMales, 1), 21);
    m->OptVar(1) += steps(1);
    m->OptVar(2) += steps(2);
    m->OptVar(3) += steps(3);
    m->OptVar(4) += steps(4);
    evaluate();
    EXPECT_EQ(m->NutRestrict(1, kMin, kEnergy), 2951);
    EXPECT_DOUBLE_EQ(m->NutRestrict(1, kMin, kProtein), 22.0);
    EXPECT_DOUBLE_EQ(m->DietEndAge(kMales, 1), 22);
    // The last diet ends with the growout, wherever its own change point lies.
    EXPECT_DOUBLE_EQ(m->DietEndAge(kMales, 2), g.finalAge);
}

// A growout ends its diets within itself: a change set after the flock was sold comes on the last
// whole day before the final age instead (the flock grown again so), and the last diet ends at the
// final age, so the days on it are never negative and the change ages rise.
TEST_F(DietLevelObjectiveTest, DietsEndWithinTheGrowout) {
    struct Case {
        const char* what;
        double finalAge, change, endOfFirst;
    };
    const Case cases[] = {
        {"change before the sale", 42, 21, 21},
        {"change after the sale", 25, 28, 24},
        {"change after a sale part way through a day", 25.4, 28, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g.finalAge = c.finalAge;
        m->OptVar(1) = 7 + (c.change - 14) / (14.0 / 8);
        m->OptVar(4) = 7;  // the last diet's own change point, 35 days, plays no part
        evaluate();
        EXPECT_DOUBLE_EQ(m->DietEndAge(kMales, 1), c.endOfFirst);
        EXPECT_DOUBLE_EQ(m->DietEndAge(kMales, 2), c.finalAge);
    }
}

TEST_F(DietLevelObjectiveTest, LevelsBecomeRestrictionsWithAminoAcidsInProportion) {
    m->EnergyRange(1) = 100;
    m->OptVar(1) = 9.3333;  // change point 21 + 7 x 2.3333 / 8 ... any free value
    m->OptVar(2) = 11;      // energy 2950.0
    m->OptVar(3) = 12.0;    // protein 20 + 3 x 5 / 8 = 21.875 -> 21.9
    m->OptFixed(4) = m->OptFixed(5) = m->OptFixed(6) = 1;
    evaluate();
    EXPECT_EQ(m->NutRestrict(1, kMin, kEnergy), 2950);
    EXPECT_EQ(m->NutRestrict(1, kMax, kEnergy), 3050);
    EXPECT_DOUBLE_EQ(m->NutRestrict(1, kMin, kProtein), 21.9);
    const double r = 21.9 / 22;
    EXPECT_DOUBLE_EQ(m->NutRestrict(1, kMin, 7), r * 0.35);
    EXPECT_DOUBLE_EQ(m->NutRestrict(1, kMax, 7), r * 0.7);
    // Fixed variables keep the level's current value and the saved diet's energy and protein.
    EXPECT_EQ(m->DietEndAge(kMales, 2), 42);
    EXPECT_EQ(m->NutRestrict(2, kMin, kEnergy), 3100);
    EXPECT_EQ(m->NutRestrict(2, kMin, kProtein), 19);
}

TEST_F(DietLevelObjectiveTest, ZeroEnergyMinimumLeavesTheDietAlone) {
    m->OptFixed(5) = 1;
    m->DietTableSave(2, kEnergy) = 0;
    m->NutRestrict(2, kMax, kEnergy) = 3333;
    m->NutRestrict(2, kMin, 7) = 0.123;
    m->DietChangeBasis = 1;
    m->DietAmount(2) = 1.75;
    m->OptFixed(4) = 1;
    m->OptLevels(2, 0, kLevel) = 1.75;
    m->Units(1) = 1;  // pounds
    evaluate();
    EXPECT_EQ(m->NutRestrict(2, kMax, kEnergy), 3333);
    EXPECT_EQ(m->NutRestrict(2, kMin, 7), 0.123);
    EXPECT_EQ(amountAtGrowout, 1.75);  // not converted
}

// Amounts typed in pounds become kilograms once per evaluation, however many levels a diet has.
TEST_F(DietLevelObjectiveTest, FeedAmountsAreConvertedOncePerEvaluation) {
    m->DietChangeBasis = 1;
    m->Units(1) = 1;
    for (int i = 1; i <= 6; ++i) m->OptFixed(i) = 1;
    m->OptLevels(1, 0, kLevel) = 4.41;
    double seen = 0;
    g.fails = true;  // stop at the growout to see the amount it was given
    auto lp = std::make_unique<Formulation>(*m);
    auto grow = [&] {
        seen = m->DietAmount(1);
        m->GrowthError = true;
    };
    auto none = [] {};
    DietLevelObjective objective(*m, search, choices, *lp, grow, none);
    objective();
    EXPECT_DOUBLE_EQ(seen, 2.0);
}

TEST_F(DietLevelObjectiveTest, PenaltiesOfTheUsersLimits) {
    struct Case {
        const char* name;
        std::function<void(DietLevelObjectiveTest&)> set;
        double term;
    };
    const Case cases[] = {
        {"no limits", [](auto&) {}, 0},
        // Feed-to-gain 1.6 (4 kg for 2500 g).
        {"feed-to-gain above its target",
         [](auto& t) {
             t.m->FeedGainMode = 1;
             t.m->FeedGainTarget = 1.5;
         },
         3000},
        {"feed-to-gain below a held target",
         [](auto& t) {
             t.m->FeedGainMode = 1;
             t.m->FeedGainTarget = 1.7;
             t.m->UseFgTarget = 1;
         },
         0},
        {"feed-to-gain below a target to meet",
         [](auto& t) {
             t.m->FeedGainMode = 1;
             t.m->FeedGainTarget = 1.7;
         },
         3000},
        {"market age above its maximum",
         [](auto& t) {
             t.choices.ageLimitsOn = true;
             t.m->AgeLimit(2) = 42;
             t.g.finalAge = 43.5;
             t.g.marketDay = 44;
         },
         450000},
        {"market age below its minimum",
         [](auto& t) {
             t.choices.ageLimitsOn = true;
             t.m->AgeLimit(1) = 40;
             t.g.finalAge = 39;
             t.g.marketDay = 39;
         },
         300},
        {"age limits not in use",
         [](auto& t) {
             t.m->AgeLimit(1) = 45;
             t.m->AgeLimit(2) = 50;
         },
         0},
        // The carcass held without carcass values: the meat minimums of the run it was held at.
        {"breast muscle below its minimum",
         [](auto& t) {
             t.m->FixCarcass = true;
             t.m->CarcMinima(1) = 600;
             t.g.breast = 590;
         },
         1000000},
        {"leg meat below its minimum",
         [](auto& t) {
             t.m->FixCarcass = true;
             t.m->CarcMinima(2) = 600;
         },
         500000},
        // Fix Carcass Composition cleared: the minimums it left behind hold nothing.
        {"meat minimums left by a cleared carcass option",
         [](auto& t) {
             t.m->CarcMinima(1) = 600;
             t.m->CarcMinima(2) = 600;
             t.g.breast = 590;
         },
         0},
        // With carcass values the carcass is held by its value, not by its meat.
        {"carcass value lost at a lower cost",
         [](auto& t) {
             t.m->FixCarcass = true;
             t.m->CarcValueOn = true;
             t.m->CarcValuePerBird(0) = 2;
             t.m->CarcMinima(1) = 600;
             t.g.breast = 590;
         },
         20000},
        {"carcass value at a cost above the baseline",
         [](auto& t) {
             t.m->FixCarcass = true;
             t.m->CarcValueOn = true;
             t.m->CarcValuePerBird(0) = 2;
             t.m->BaselineCost = 1;
         },
         0},
        {"carcass values set but not held",
         [](auto& t) {
             t.m->CarcValueOn = true;
             t.m->CarcValuePerBird(0) = 2;
         },
         0},
        // 21 days on the last diet (42 - 21).
        {"withdrawal shorter than its minimum", [](auto& t) { t.m->WithdrawalLimit(1) = 25; }, 4000},
        {"withdrawal longer than its maximum",
         [](auto& t) {
             t.m->WithdrawalLimit(1) = 5;
             t.m->WithdrawalLimit(2) = 20;
         },
         1000},
        {"withdrawal without a maximum", [](auto& t) { t.m->WithdrawalLimit(1) = 5; }, 0},
        {"feed on the last diet above its largest amount",
         [](auto& t) {
             t.m->WithdrawalLimit(1) = 25;
             t.m->OptLevels(2, 0, kMax) = 2.25;
         },
         250},
        {"feed on the last diet at its largest amount",
         [](auto& t) {
             t.m->WithdrawalLimit(1) = 5;
             t.m->OptLevels(2, 0, kMax) = 2.5;
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        m = std::make_unique<DataModel>();
        search = {};
        choices = {};
        g = {};
        SetUp();
        c.set(*this);
        const double value = evaluate();
        EXPECT_NEAR(value - plainCost(), c.term, 1e-6);
        if (m->WithdrawalLimit(1) > 0) {
            EXPECT_EQ(m->WithdrawalLimit(0), 21);
        }
    }
}

TEST_F(DietLevelObjectiveTest, AgeLimitsRecomputeTheDietEndAges) {
    choices.ageLimitsOn = true;
    g.feed[1] = 1.0;
    g.feed[2] = 3.2;  // 0.1 a day over 42 days
    m->DietChangeBasis = 1;
    for (int i = 1; i <= 6; ++i) m->OptFixed(i) = 1;
    m->OptLevels(1, 0, kLevel) = 1.0;
    evaluate();
    EXPECT_NEAR(m->DietEndAge(kMales, 1), 10, 1e-9);
    EXPECT_EQ(m->DietEndAge(kMales, 2), 42);
}

TEST_F(DietLevelObjectiveTest, FailedGrowoutScoresAsUnusableAndIsNeverKept) {
    m->GrowthError = true;  // left by an earlier failure
    const double first = evaluate();
    EXPECT_FALSE(errorAtStart);
    EXPECT_EQ(first, plainCost());

    g.fails = true;
    const auto kept = m->OptBestVar;
    EXPECT_EQ(evaluate(), kUnusablePointValue);
    EXPECT_EQ(m->OptBestVar(0), kept(0));
    EXPECT_EQ(search.EvalCounter, 2);

    g.fails = false;
    EXPECT_EQ(evaluate(), first);  // the failure does not stick to later points
}

// The growth run flags a target not reached by day 97; such a growout has no feed totals to cost.
TEST_F(DietLevelObjectiveTest, MissedTargetIsUnusable) {
    evaluate();
    auto grow = [this] {
        m->FinalAge = 98;
        m->MarketDay = 98;
        m->GrowthError = true;
        m->GrowthErrorCode = 17;
        m->DietFeedWt(1) = 0;  // stale totals would make this point look cheap
    };
    auto lp = std::make_unique<Formulation>(*m);
    auto none = [] {};
    DietLevelObjective objective(*m, search, choices, *lp, grow, none);
    objective();
    EXPECT_EQ(m->BestCost, kUnusablePointValue);
}

TEST_F(DietLevelObjectiveTest, NoTargetWeightCannotBeCosted) {
    m->TargetValue = 0;
    EXPECT_EQ(evaluate(), kUnusablePointValue);
    EXPECT_EQ(runs, 0);
    choices.targetWeightKg = 2.4;
    evaluate();
    EXPECT_EQ(m->TargetValue, 2400);
    EXPECT_EQ(m->TargetKind, 1);
}

TEST_F(DietLevelObjectiveTest, AnnualMarginReplacesTheCost) {
    m->OptSubMode = 1;
    m->FeedGainMode = 1;
    m->FeedGainTarget = 1.0;
    EXPECT_EQ(evaluate(), -12.5);
    EXPECT_EQ(economicsRuns, 1);
}

TEST_F(DietLevelObjectiveTest, BestPointBelowTheBaselineIsKept) {
    m->OptBestVar(0) = 5;
    for (int i = 1; i <= 6; ++i) m->OptBestVar(i) = 100 + i;
    m->PartWt(1, 12, 30) = 321;
    const double value = evaluate();
    EXPECT_EQ(search.OptBestObjective, value);
    EXPECT_EQ(m->OptBestVar(0), value);
    EXPECT_EQ(m->DietLevelStore(0, 0), value);
    EXPECT_EQ(m->DietLevelStore(0, 3), plainCost());
    EXPECT_EQ(m->DietLevelStore(2, 0), 2.5);
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(m->OptBestVar(i), m->OptVar(i));
        EXPECT_EQ(m->SolNutValue(0, i), m->OptVar(i));
        EXPECT_EQ(m->OptVarsWork(i), 100 + i);  // the previous best
    }
    EXPECT_EQ(m->PartWtEval(1, 12, 30), 321);
    EXPECT_EQ(m->OptReportFlag, 1);

    // A point above the baseline is not kept.
    m->BaselineCost = 1;
    m->PartWt(1, 12, 30) = 999;
    evaluate();
    EXPECT_EQ(m->PartWtEval(1, 12, 30), 321);
}

// Formulation through the least-cost programme: maize and soybean meal supply energy and protein.
class DietLevelFormulationTest : public DietLevelObjectiveTest {
  protected:
    void SetUp() override {
        DietLevelObjectiveTest::SetUp();
        choices.givenCosts = false;
        DataModel& d = *m;
        d.NutCount = 3;
        d.IngCount = 2;
        const double energy[] = {3350, 2450}, protein[] = {8.5, 46}, price[] = {0.2, 0.4};
        for (int i = 1; i <= 2; ++i) {
            d.IngName(i) = i == 1 ? "Maize" : "Soybean meal";
            d.NutMatrix(1, i) = 100;
            d.NutMatrix(2, i) = energy[i - 1];
            d.NutMatrix(3, i) = protein[i - 1];
            d.IngPrice(i) = price[i - 1];
        }
        for (int diet = 1; diet <= 2; ++diet)
            for (int n = 3; n <= 14; ++n) d.DietTableSave(diet, n) = d.OptNutVarA(diet, n) = 0;
        // Change points of 21 and 42 days, energy 2950 and 3100, protein 22 and 19.
        for (int diet = 1; diet <= 2; ++diet) {
            d.OptLevels(diet, 1, kMax) = d.OptLevels(diet, 1, kMin) + 100;
            d.EnergyRange(diet) = 500;
        }
        LevelsToOptVariables(d);
    }
};

TEST_F(DietLevelFormulationTest, OnlyDietsWhoseMinimumsMovedAreFormulatedAgain) {
    Formulation lp(*m);
    evaluate(&lp);
    EXPECT_EQ(lastLpSolves, 2);  // the first evaluation formulates every diet
    EXPECT_EQ(m->LPErrorsByDiet(1), 0);
    EXPECT_NEAR(m->DietTable(1, kProtein), 22, 1e-6);
    EXPECT_GT(m->DietCost(2), 0);

    m->OptVar(1) += 1;  // a change point only
    evaluate(&lp);
    EXPECT_EQ(lastLpSolves, 0);

    m->OptVar(5) -= 1;  // diet 2's energy, within its range
    evaluate(&lp);
    EXPECT_EQ(lastLpSolves, 1);
    EXPECT_NEAR(m->NutRestrict(2, kMin, kEnergy), m->DietLevelWork(2, 1), 0);

    choices.givenCosts = true;
    m->OptVar(2) += 1;
    evaluate(&lp);
    EXPECT_EQ(lastLpSolves, 0);
    EXPECT_EQ(m->DietTable(1, 0), m->DietCost(1));
}

// Within a search a diet comes back to limits it had before: its formula is taken from then, exactly
// as the formulation left it, without solving again. A new search formulates afresh.
TEST_F(DietLevelFormulationTest, DietsMetBeforeInASearchAreNotFormulatedAgain) {
    Formulation lp(*m);
    auto grow = [this] { growout(); };
    auto economics = [] {};
    DietLevelObjective objective(*m, search, choices, lp, grow, economics);
    // Diet 1 as the formulation leaves it: contents, cost, formula, entry prices and duals.
    auto diet1 = [&](double proteinVariable) {
        m->OptVar(3) = proteinVariable;
        objective();
        std::vector<double> v{m->BestCost, m->DietCost(1), double(m->LPErrorsByDiet(1))};
        for (int n = 0; n <= m->NutCount; ++n)
            v.insert(v.end(), {m->DietTable(1, n), m->DietNutValueA(1, n), m->DietNutValueB(1, n)});
        for (int i = 1; i <= m->IngCount; ++i)
            v.insert(v.end(), {m->IngInclusion(1, i), m->ShadowPrice(1, i), m->LPRangeA(1, i)});
        return v;
    };
    const auto first = diet1(11);
    EXPECT_EQ(objective.lpSolves(), 2);
    const auto second = diet1(13);
    EXPECT_EQ(objective.lpSolves(), 3);
    EXPECT_NE(first, second);
    // Scribbled over: what comes back must come from the kept formula.
    m->DietTable(1, kEnergy) = m->IngInclusion(1, 1) = m->ShadowPrice(1, 2) = -1;
    EXPECT_EQ(diet1(11), first);
    EXPECT_EQ(diet1(13), second);
    EXPECT_EQ(objective.lpSolves(), 3);
    EXPECT_EQ(objective.formulasReused(), 2);

    // A new search: prices may have changed since, so every diet is formulated again.
    search.EvalCounter = 0;
    m->IngPrice(2) = 0.5;
    const auto dearer = diet1(11);
    EXPECT_EQ(objective.lpSolves(), 5);
    EXPECT_GT(dearer[1], first[1]);
}

// A diet the programme cannot make is never priced at a stale or empty cost.
TEST_F(DietLevelFormulationTest, DietThatCannotBeMadeIsUnusable) {
    m->DietCost(2) = 0;
    m->OptLevels(2, 1, kLevel) = m->OptLevels(2, 1, kMin) = 3500;  // more energy than maize holds
    m->OptLevels(2, 1, kMax) = 3600;
    LevelsToOptVariables(*m);
    EXPECT_EQ(evaluate(), kUnusablePointValue);
    EXPECT_GT(m->LPErrorsByDiet(2), 0);
    EXPECT_EQ(runs, 0);
}

// The diet-row search acts on the diet its caller chose and leaves that choice alone, so a caller
// stepping through the diets with it moves on.
TEST_F(DietLevelFormulationTest, DietRowsActOnTheChosenDiet) {
    m->OptMode = kOptDietRows;
    m->OptDiet = 2;
    search.OptVarCount = 14;
    m->DietTableSave(2, kEnergy) = 3000;
    m->DietTableSave(2, kProtein) = 20;
    for (int n = 1; n <= 14; ++n) m->OptVar(n) = 10;
    m->OptVar(2) = 11;  // protein 22
    Formulation lp(*m);
    const double value = evaluate(&lp);
    EXPECT_EQ(m->OptDiet, 2);
    EXPECT_EQ(lastLpSolves, 1);
    EXPECT_EQ(m->NutRestrict(2, kMin, kEnergy), 3000);
    EXPECT_EQ(m->NutRestrict(2, kMin, kProtein), 22);
    EXPECT_NEAR(m->DietTable(2, kProtein), 22, 1e-6);
    EXPECT_LT(value, kUnusablePointValue);

    m->OptVar(1) = 12;  // 3600: beyond maize
    EXPECT_EQ(evaluate(&lp), kUnusablePointValue);
    EXPECT_EQ(m->OptDiet, 2);
}

}  // namespace
}  // namespace avistrel
