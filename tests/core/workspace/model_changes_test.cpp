// The change counters of the model's parts: which window is behind after which save or location
// choice, what a window does before it writes back, and the question closing the program asks.
#include "core/workspace/model_changes.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/data/display_format.h"
#include "core/data/language.h"
#include "core/data/text_ids.h"
#include "core/workspace/main_grids.h"
#include "support/scripted_prompter.h"

namespace avistrel::core {
namespace {

using P = ModelPart;

TEST(ModelChanges, AWindowIsBehindOnlyOnThePartsItReadThatChangedSince) {
    struct Case {
        ModelParts reads;
        ModelParts saved;  // empty: a location was chosen
        bool behind;
    };
    const Case cases[] = {
        {{P::NutrientRestrictions, P::Matrix}, {P::Matrix}, true},
        {{P::NutrientRestrictions, P::Matrix}, {P::IngredientRestrictions}, false},
        {{P::Units}, {P::CarcassParts, P::Diets}, false},
        {{P::Units}, {}, true},
        {{}, {}, false},
    };
    for (const Case& c : cases) {
        ModelChanges changes;
        changes.changed({P::Matrix});
        ModelReading reading(c.reads);
        reading.take(changes);
        EXPECT_FALSE(reading.stale(changes));
        if (c.saved.empty())
            changes.locationChosen();
        else
            changes.changed(c.saved);
        EXPECT_EQ(reading.stale(changes), c.behind);
        reading.take(changes);
        EXPECT_FALSE(reading.stale(changes)) << "read again, the window is up to date";
    }
}

TEST(ModelChanges, SavesForTheSessionAreUnsavedUntilWrittenOrALocationIsChosen) {
    ModelChanges changes;
    EXPECT_TRUE(changes.unsaved().empty());
    changes.changed({P::NutrientRestrictions, P::Calibration});
    changes.changed({P::Matrix});
    changes.written({P::NutrientRestrictions, P::IngredientRestrictions});
    EXPECT_EQ(changes.unsaved(), (ModelParts{P::Calibration, P::Matrix}));
    changes.locationChosen();
    EXPECT_TRUE(changes.unsaved().empty());
}

TEST(ModelChanges, SavedAsANewLocationEveryPartIsNewAndUnsavedAsItsFilesHoldIt) {
    struct Case {
        bool filesCopied;
        ModelParts unsaved;
    };
    // With the files copied the new location holds what the old one's files held: what was unsaved
    // there is unsaved here; without files nothing of it is saved.
    const Case cases[] = {{true, {P::Calibration}}, {false, ModelParts::all()}};
    for (const Case& c : cases) {
        ModelChanges changes;
        changes.changed({P::Calibration});
        ModelReading reading({P::Units});
        reading.take(changes);
        changes.locationSavedAs(c.filesCopied);
        EXPECT_EQ(changes.unsaved(), c.unsaved) << c.filesCopied;
        EXPECT_TRUE(reading.stale(changes)) << "every window reads the new location afresh";
    }
}

TEST(ModelChanges, BeforeWritingBackAWindowWritesIsRefreshedOrKeepsItsEditsAsAsked) {
    auto m = std::make_unique<DataModel>();
    m->Lingafranca(0, kTextChangedElsewhere) = "Changed elsewhere: show them?";
    struct Case {
        bool behind;
        bool edited;
        int answer;  // -1 no question, 0 No, 1 Yes
        WriteBack expected;
    };
    const Case cases[] = {
        {false, false, -1, WriteBack::Write},  {false, true, -1, WriteBack::Write},
        {true, false, -1, WriteBack::Refresh}, {true, true, 1, WriteBack::Refresh},
        {true, true, 0, WriteBack::Keep},
    };
    for (const Case& c : cases) {
        ModelChanges changes;
        ModelReading reading({P::Matrix});
        reading.take(changes);
        if (c.behind) changes.changed({P::Matrix});
        ScriptedPrompter prompter;
        if (c.answer >= 0) prompter.expectYesNo("Changed elsewhere: show them?", c.answer == 1);
        EXPECT_EQ(beforeWriteBack(*m, reading, changes, c.edited, prompter), c.expected);
        EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
    }
}

// With costs given the grid's diet values are diets the diet file keeps. A command that writes them
// is heard by the diets' listeners each time; it leaves work to save only when the values (as
// numbers, however the cells write them, and a price as the file keeps it, without the note of a
// formulation that broke its restrictions) are not those filed.
TEST(ModelChanges, DietValuesWrittenWithCostsGivenAreUnsavedOnlyWhenTheyDifferFromTheFiled) {
    auto m = std::make_unique<DataModel>();
    m->Lingafranca(0, kTextInfeasible) = "Infeasible ";
    m->DietCount = 2;
    auto g = std::make_unique<MainGrids>();
    g->GridCurrFeed.setRows(8);
    g->GridCurrFeed.setCols(3);
    g->GridCurrFeed.setTextMatrix(kDietPriceRow, 1, "250");
    g->GridCurrFeed.setTextMatrix(5, 2, "1.2");
    ModelChanges changes;
    changes.askCostsGiven([] { return true; });
    changes.watch(*m, *g);
    struct Case {
        const char* price;
        bool unsaved;
    };
    const Case cases[] = {{"250.000000", false}, {"251", true}, {"Infeasible 250", false}, {"Infeasible 251", true},
                          {"250", false}};
    for (const Case& c : cases) {
        ModelReading reading({P::Diets});
        reading.take(changes);
        g->GridCurrFeed.setTextMatrix(kDietPriceRow, 1, c.price);
        changes.dietValuesWritten();
        EXPECT_EQ(changes.unsaved().has(P::Diets), c.unsaved) << c.price;
        EXPECT_TRUE(reading.stale(changes)) << c.price << ": the diets' listeners hear of it";
    }
}

TEST(ModelChanges, TheClosingQuestionNamesEveryUnsavedPartInTheLanguageInUse) {
    auto m = std::make_unique<DataModel>();
    m->Lingafranca(0, kTextUnsavedWork) = "Not saved:";
    m->Lingafranca(0, kTextSaveBeforeClosing) = "Save them?";
    m->Lingafranca(0, kTextPartNutrientRestrictions) = "nutrient limits";
    m->Lingafranca(0, kTextPartCalibration) = "calibration";
    EXPECT_EQ(unsavedWorkQuestion(*m, {}), "");
    EXPECT_EQ(unsavedWorkQuestion(*m, {P::Calibration, P::NutrientRestrictions}),
              "Not saved:\n  - nutrient limits\n  - calibration\n\nSave them?");
}

}  // namespace
}  // namespace avistrel::core
