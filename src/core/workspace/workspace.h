// The program's workspace: the data model, the engines, the main grids, the prompter and the
// clipboard, owned in one place for the program's life and handed to every window and command.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/data/data_model.h"
#include "core/formulation/diet_formulation.h"
#include "core/formulation/optimiser_search.h"
#include "core/formulation/response_surface.h"
#include "core/grid/clipboard.h"
#include "core/grid/prompter.h"
#include "core/workspace/command_context.h"
#include "core/workspace/main_grids.h"
#include "core/workspace/model_changes.h"

namespace avistrel::core {

// Everything the windows and their commands share. One workspace lives as long as the program
// (app/main.cpp makes it; a test makes its own): a window takes a reference to it, or to the few
// parts it uses, in its constructor, and never borrows them from another window.
//
// The prompter and the clipboard are the two seams to the user and the desktop: the program plugs
// in the toolkit's (platform::QtPrompter, platform::QtClipboard), a test a scripted prompter and a
// memory clipboard (tests/support). The workspace holds references to them; they must outlive it.
class Workspace {
  public:
    Workspace(Prompter& prompter, Clipboard& clipboard);
    ~Workspace();
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    // Every shared value of the program (the locations, diets, matrix, flock and results).
    DataModel& model() { return *model_; }
    const DataModel& model() const { return *model_; }

    // The main window's grids, shown and hidden, as plain cell tables. Windows that fill or read
    // the main window's diets, formulas or results work on these, never on the main window's views.
    MainGrids& grids() { return *grids_; }
    const MainGrids& grids() const { return *grids_; }

    // Messages and questions to the user, and the clipboard's text.
    Prompter& prompter() { return *prompter_; }
    Clipboard& clipboard() { return *clipboard_; }
    // Messages and questions go through this prompter from now on (a test scripts them).
    void usePrompter(Prompter& prompter) { prompter_ = &prompter; }

    // The engines. Each keeps its buffers between runs, so that a run allocates nothing.
    // Least-cost formulation of the diets (the LP solver and its arrays).
    Formulation& formulation() { return *formulation_; }
    // The optimiser's simplex search (Run Optimization, the calibration fit, the savings report).
    OptimiserSearch& search() { return *search_; }
    // The response surface the optimiser predicts from, its coefficients loaded.
    ResponseSurface& surface() { return *surface_; }

    // What the main window's commands keep between clicks (withdrawal time, the first Current
    // Calc's diets, the formula grid's rows).
    CurrentFlockValues& flockValues() { return flockValues_; }

    // The change counters of the model's parts, moved on wherever the model changes, so that a
    // window never writes back what another window changed after it read it, and the parts not
    // yet in the location's files.
    ModelChanges& changes() { return changes_; }
    const ModelChanges& changes() const { return changes_; }

    // Finds what the change open now did to the model so far: the counters of the parts it changed
    // move on, and the listeners hear of them when it ends. A window that reads its parts in the
    // middle of a command takes them as they are. Gives back the parts found.
    ModelParts notice();

    // A window that shows parts of the model hears of their changes: `heard` is called once when a
    // command's change ends, with the parts it changed and its author. Stop listening with the number given
    // back before the listener goes.
    using ChangeListener = std::function<void(ModelParts changed, const void* by)>;
    int listen(ChangeListener heard);
    void stopListening(int listener);
    // Alive as long as the workspace: a listener that may outlive it (a window deleted late) stops
    // listening only while this has not expired.
    std::weak_ptr<const int> lifetime() const { return alive_; }

    // Everything a main-window command works on, from this workspace.
    CommandContext commandContext() {
        return CommandContext{*model_, *formulation_, *grids_, flockValues_, *prompter_};
    }

  private:
    friend class Change;
    // Notices what changed and tells each listener, round after round until the model is still.
    ModelParts tell(const void* by);
    // A write to a watched part is made inside a change: the one beginning now finds the model as
    // the last change left it. Checked in a debug build only (it fingerprints the whole model).
    void checkNothingUnnoticed() const;

    std::unique_ptr<DataModel> model_;
    std::unique_ptr<MainGrids> grids_;
    std::unique_ptr<Formulation> formulation_;
    std::unique_ptr<OptimiserSearch> search_;
    std::unique_ptr<ResponseSurface> surface_;
    CurrentFlockValues flockValues_;
    ModelChanges changes_;
    std::vector<std::pair<int, ChangeListener>> listeners_;
    int nextListener_ = 1;
    bool telling_ = false;
    int openChanges_ = 0;
    const void* changeAuthor_ = nullptr;
    std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
    Prompter* prompter_;
    Clipboard* clipboard_;
};

// One command's change of the model: made where a user's action reaches the program (the dispatch
// of a button, a menu item, a cell edit or a typed box: platform::runCommand), naming its author
// (the window the command runs in). Every write to the model belongs to one. When it is committed,
// it tells every listener once which parts the command changed, by any way it changed them, and by
// whom. The parts the command wrote to the location's files are named with wrote() as they are
// written.
//
// Changes nest: one made while another is open (a save run by a command, a question asked inside
// one) belongs to the outer one, which alone tells. Its author stands for the whole when the outer
// one names none.
//
// The commit is explicit: a change that goes without it (its command ended by an exception) tells
// nobody. What the command changed stays counted as changed and unsaved, so that no work is lost
// from view, but no window is told of a command that did not finish.
class Change {
  public:
    Change(Workspace& workspace, const void* author);
    ~Change();
    Change(const Change&) = delete;
    Change& operator=(const Change&) = delete;

    // These parts were just written to the location's files: what they hold now is what the files
    // hold. The listeners still hear of them when the change ends.
    void wrote(ModelParts parts);
    // A location was chosen, or read again: every part is new (see ModelChanges::locationChosen).
    void choseLocation();
    // The command is done: the counters move on and, for the outermost change, every listener
    // hears what it changed. Gives back the parts told; nothing for a change inside another, or
    // one committed already.
    ModelParts commit();

  private:
    // Closes the change, told or not.
    Workspace* close();
    Workspace* workspace_;
    bool filed_ = false;  // it wrote parts to the location's files, or read a location
};

}  // namespace avistrel::core
