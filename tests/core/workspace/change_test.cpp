// A command's change of the model: the listeners hear it once, when it ends, with its author and
// every part it changed, written to the location's files or not.
#include <gtest/gtest.h>

#include <vector>

#include "core/workspace/workspace.h"
#include "support/memory_clipboard.h"
#include "support/scripted_prompter.h"

namespace avistrel::core {
namespace {

using P = ModelPart;

struct HeardChange {
    ModelParts parts;
    const void* by;
};

struct ListeningWorkspace {
    ScriptedPrompter prompter;
    MemoryClipboard clipboard;
    Workspace ws{prompter, clipboard};
    std::vector<HeardChange> heard;
    ListeningWorkspace() {
        ws.listen([this](ModelParts parts, const void* by) { heard.push_back({parts, by}); });
    }
};

TEST(Change, ACommandThatChangesAndWritesAPartIsHeardOnceWithItsAuthorAndThePart) {
    ListeningWorkspace l;
    const int author = 0;
    {
        Change change(l.ws, &author);
        l.ws.model().ChickCost = 0.55;
        change.wrote({P::Costs});
        // A question asked inside the command waits for the user: nothing is told meanwhile.
        EXPECT_TRUE(l.ws.settle().empty());
        EXPECT_TRUE(l.heard.empty()) << "heard before the command ended";
    }
    ASSERT_EQ(l.heard.size(), 1u);
    EXPECT_EQ(l.heard[0].parts, ModelParts{P::Costs});
    EXPECT_EQ(l.heard[0].by, &author);
    EXPECT_TRUE(l.ws.changes().unsaved().empty()) << "what was written is not unsaved";
    EXPECT_TRUE(l.ws.settle().empty()) << "the change is told once";
    EXPECT_EQ(l.heard.size(), 1u);
}

TEST(Change, ChangesInsideACommandAreToldOnceWhenTheOutermostEndsByItsAuthor) {
    const int command = 0, window = 0;
    struct Case {
        const char* what;
        const void* outer;
        const void* inner;
        const void* by;
    };
    const Case cases[] = {
        {"a window's save run by a command", &command, &window, &command},
        {"a save inside a change nobody named", nullptr, &window, &window},
        {"neither named", nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ListeningWorkspace l;
        ModelReading reading({P::Matrix});
        reading.take(l.ws.changes());
        {
            Change outer(l.ws, c.outer);
            l.ws.model().MillHaulCost = 12;
            {
                Change save(l.ws, c.inner);
                l.ws.model().IngPrice(1) = 300;
                save.wrote({P::Matrix});
            }
            // The window that saved takes what it wrote as read, the moment its save ends.
            EXPECT_TRUE(reading.stale(l.ws.changes()));
            reading.take(l.ws.changes());
            EXPECT_TRUE(l.heard.empty());
        }
        ASSERT_EQ(l.heard.size(), 1u);
        EXPECT_EQ(l.heard[0].parts, (ModelParts{P::Matrix, P::Costs}));
        EXPECT_EQ(l.heard[0].by, c.by);
        EXPECT_EQ(l.ws.changes().unsaved(), ModelParts{P::Costs});
        EXPECT_FALSE(reading.stale(l.ws.changes()));
    }
}

TEST(Change, ALocationChosenOrSavedAsAnotherIsHeardForEveryPartAndLeavesNothingUnsaved) {
    ListeningWorkspace l;
    const int author = 0;
    {
        Change change(l.ws, &author);
        change.choseLocation();
        l.ws.model().ChickCost = 0.61;  // read from the location's files
        EXPECT_TRUE(change.end() == ModelParts::all());
        EXPECT_TRUE(change.end().empty()) << "ended once";
    }
    ASSERT_EQ(l.heard.size(), 1u);
    EXPECT_TRUE(l.heard[0].parts == ModelParts::all());
    EXPECT_TRUE(l.ws.changes().unsaved().empty());

    l.ws.model().ChickCost = 0.62;
    l.ws.changes().locationSavedAs(false);  // noticed inside, still heard
    EXPECT_TRUE(l.ws.settle() == ModelParts::all());
    EXPECT_TRUE(l.ws.changes().unsaved() == ModelParts::all());
}

}  // namespace
}  // namespace avistrel::core
