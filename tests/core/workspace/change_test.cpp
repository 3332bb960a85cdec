// A command's change of the model: the listeners hear it once, when it ends, with its author and
// every part it changed, written to the location's files or not.
#include <gtest/gtest.h>

#include <stdexcept>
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
    Change change(l.ws, &author);
    l.ws.model().ChickCost = 0.55;
    change.wrote({P::Costs});
    // A question asked inside the command waits for the user: nothing is told meanwhile, though
    // a window reading its parts then finds them as they are.
    l.ws.model().FlockSize = 2500;
    EXPECT_EQ(l.ws.notice(), ModelParts{P::FlockSize});
    EXPECT_TRUE(l.heard.empty()) << "heard before the command ended";
    EXPECT_EQ(change.commit(), (ModelParts{P::Costs, P::FlockSize}));
    ASSERT_EQ(l.heard.size(), 1u);
    EXPECT_EQ(l.heard[0].parts, (ModelParts{P::Costs, P::FlockSize}));
    EXPECT_EQ(l.heard[0].by, &author);
    EXPECT_EQ(l.ws.changes().unsaved(), ModelParts{P::FlockSize}) << "what was written is not unsaved";
    EXPECT_TRUE(change.commit().empty()) << "the change is told once";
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
                EXPECT_TRUE(save.commit().empty()) << "an inner change tells nothing";
            }
            // The window that saved takes what it wrote as read, the moment its save ends.
            EXPECT_TRUE(reading.stale(l.ws.changes()));
            reading.take(l.ws.changes());
            EXPECT_TRUE(l.heard.empty());
            outer.commit();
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
        EXPECT_TRUE(change.commit() == ModelParts::all());
        EXPECT_TRUE(change.commit().empty()) << "committed once";
    }
    ASSERT_EQ(l.heard.size(), 1u);
    EXPECT_TRUE(l.heard[0].parts == ModelParts::all());
    EXPECT_TRUE(l.ws.changes().unsaved().empty());

    Change saveAs(l.ws, &author);
    l.ws.model().ChickCost = 0.62;
    l.ws.changes().locationSavedAs(false);  // noticed inside, still heard
    EXPECT_TRUE(saveAs.commit() == ModelParts::all());
    EXPECT_TRUE(l.ws.changes().unsaved() == ModelParts::all());
}

// A command that ends by an exception tells nobody, and leaves the workspace telling the next one:
// what it changed stays counted as changed and unsaved, and is not told as the next command's.
TEST(Change, ACommandEndedByAnExceptionTellsNobodyAndTheNextCommandIsToldAlone) {
    struct Case {
        const char* what;
        bool listenerThrows;
    };
    for (const Case c : {Case{"the command throws", false}, Case{"a listener throws", true}}) {
        SCOPED_TRACE(c.what);
        ListeningWorkspace l;
        const int author = 0, next = 0;
        bool throwing = c.listenerThrows;
        l.ws.listen([&throwing](ModelParts, const void*) {
            if (throwing) throw std::runtime_error("listener");
        });
        EXPECT_THROW(
            {
                Change change(l.ws, &author);
                l.ws.model().ChickCost = 0.55;
                {
                    Change inner(l.ws, &author);
                    l.ws.model().FlockSize = 2500;
                    if (!c.listenerThrows) throw std::runtime_error("command");
                    inner.commit();
                }
                change.commit();
            },
            std::runtime_error);
        throwing = false;
        if (!c.listenerThrows) {
            EXPECT_TRUE(l.heard.empty()) << "a command that did not finish is told";
        }
        const std::size_t heardBefore = l.heard.size();
        EXPECT_EQ(l.ws.changes().unsaved(), (ModelParts{P::Costs, P::FlockSize}));

        Change change(l.ws, &next);
        l.ws.model().MillHaulCost = 12;
        EXPECT_EQ(change.commit(), ModelParts{P::Costs}) << "only what the next command changed";
        ASSERT_EQ(l.heard.size(), heardBefore + 1) << "the workspace tells again";
        EXPECT_EQ(l.heard.back().by, &next);
    }
}

#ifndef NDEBUG
// Every write to the model belongs to a change: one made outside any is found by the next change
// to begin, in a debug build.
TEST(ChangeDeathTest, AWriteOutsideAnyChangeFailsTheNextChangeToBegin) {
    ListeningWorkspace l;
    const int author = 0;
    Change chosen(l.ws, &author);
    chosen.choseLocation();
    chosen.commit();
    l.ws.model().ChickCost = 0.55;
    EXPECT_DEATH(Change(l.ws, &author), "written outside any change");
}
#endif

}  // namespace
}  // namespace avistrel::core
