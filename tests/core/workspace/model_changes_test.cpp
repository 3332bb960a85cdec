// The change counters of the model's parts: which window is behind after which save or location
// choice, what a window does before it writes back, and the question closing the program asks.
#include "core/workspace/model_changes.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/data/language.h"
#include "core/data/text_ids.h"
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
