// Tests that an optimisation leaves the restrictions, diets and growth inputs as it found them.
#include "core/formulation/optimisation_restore.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "core/formulation/optimiser_search.h"

namespace avistrel {
namespace {

// Scribbles over everything a search may touch, the way an objective does at every point.
void scribble(DataModel& m, double v) {
    // These cells overlap the ones the test fills first: 3050 here, DietAmount(3) and the target
    // below. A restore that merely cleared the tables would therefore fail as surely as none at
    // all.
    m.NutRestrict(2, kMin, 1) = v;
    m.NutRestrict(3, kMax, 7) = v;
    m.IngRestrict(1, kMax, 4) = v;
    m.DietTable(2, 1) = v;
    m.DietCost(3) = v;
    m.IngInclusion(1, 9) = v;
    m.DietCount = 2;
    m.FlockSex = 2;
    m.DietChangeBasis = 1;
    m.DietEndAge(1, 2) = v;
    m.DietAmount(3) = v;
    m.TargetKind = 2;
    m.TargetValue = v;
}

TEST(OptimisationRestore, EveryExitPutsTheTablesBack) {
    auto m = std::make_unique<DataModel>();
    m->DietCount = 4;
    m->NutRestrict(2, kMin, 1) = 3050;
    m->DietAmount(3) = 1.25;
    m->TargetKind = 1;
    m->TargetValue = 2500;
    // A full copy taken before either search. Both blocks are compared with it, so the second also
    // starts from restored values.
    const auto before = std::make_unique<DataModel>(*m);
    const auto same = [&] {
        EXPECT_EQ(m->NutRestrict, before->NutRestrict);
        EXPECT_EQ(m->IngRestrict, before->IngRestrict);
        EXPECT_EQ(m->DietTable, before->DietTable);
        EXPECT_EQ(m->DietCost, before->DietCost);
        EXPECT_EQ(m->IngInclusion, before->IngInclusion);
        EXPECT_EQ(m->DietCount, before->DietCount);
        EXPECT_EQ(m->FlockSex, before->FlockSex);
        EXPECT_EQ(m->DietChangeBasis, before->DietChangeBasis);
        EXPECT_EQ(m->DietEndAge, before->DietEndAge);
        EXPECT_EQ(m->DietAmount, before->DietAmount);
        EXPECT_EQ(m->TargetKind, before->TargetKind);
        EXPECT_EQ(m->TargetValue, before->TargetValue);
    };

    {  // a search that ends normally
        // The guard's destructor does the restoring, so the comparison has to stand after the
        // closing brace.
        OptimisationRestore restore(*m);
        m->OptMode = kOptDietLevels;
        // Four diets with three levels each give 12 variables.
        for (int j = 1; j <= 12; ++j) m->OptHighLimit(j) = 15;
        OptimiserSearch search;
        auto f = [&] {
            scribble(*m, m->OptVar(1));
            m->BestCost = m->OptVar(1);
        };
        RunOptimization(*m, search, {}, {f, f, f});
        // Still inside the guard's scope: the search's last evaluation is at the point it leaves
        // in OptVar, and that scribble must still show. This proves there was something to undo.
        EXPECT_EQ(m->TargetValue, m->OptVar(1));
    }
    same();

    try {  // a search stopped by an error in its objective
        OptimisationRestore restore(*m);
        m->OptMode = kOptDietLevels;
        OptimiserSearch search;
        auto f = [&] {
            // The tables are changed before the throw, so unwinding has real damage to repair; the
            // guard is destroyed before the handler is entered.
            scribble(*m, 7);
            throw IndexError("bad index");
        };
        RunOptimization(*m, search, {}, {f, f, f});
        // Reached only if RunOptimization swallows the error and returns.
        FAIL() << "the error must reach the caller";
    } catch (const IndexError&) {
    }
    same();
}

}  // namespace
}  // namespace avistrel
