// What each part of the model has been through since the location was chosen: a change counter per
// part, so that a window can tell whether another window changed what it shows, and the parts whose
// changes are not yet in the location's files.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/data/data_model.h"
#include "core/data/model_parts.h"
#include "core/data/text_ids.h"
#include "core/grid/prompter.h"
#include "core/workspace/main_grids.h"

namespace avistrel::core {

// What a part of the model holds, as one number: two states of a part that hold the same values
// give the same number. Only what the user sets and the location's files keep goes in, never what a
// run works out, so that running a calculation changes no part.
std::uint64_t partFingerprint(const DataModel& m, const MainGrids& g, ModelPart p);

// The changes of the model, found where they happen: the workspace watches its model and grids,
// and when a command's change ends (core::Change) each part whose fingerprint differs from the last
// one seen has changed. No window tells of its changes itself.
class ModelChanges {
  public:
    // Watches this model and these grids from now on: what they hold now is in the location's files.
    void watch(const DataModel& m, const MainGrids& g);
    // The parts that changed since the last notice: their counters move on, and each is unsaved
    // unless it holds again what its files hold. Nothing while nothing is watched.
    ModelParts notice();
    // Every part whose counter moved since the last call, by a notice or by any call below: what
    // the listeners have not heard yet. Nothing noticed along the way is lost to them.
    ModelParts takeMoved();
    // The parts that differ from what the last notice saw, leaving everything as it is: what a
    // notice would find now.
    ModelParts unnoticed() const;

    // These parts changed in a way their fingerprints cannot show: their counters move on, and
    // they are unsaved until written.
    void changed(ModelParts parts);
    // With costs given, a command wrote the diets' values in the grid: the diets' listeners hear of
    // it, and the diets are unsaved unless their programme and values are again what the diet file
    // holds (a formulation that writes the same diets again leaves nothing to save).
    void dietValuesWritten();
    // These parts were written to the location's files: what they hold now is what the files hold.
    void written(ModelParts parts);
    // The files of these parts were written with values other than the model holds (a file that
    // keeps several parts, written as a start of the location reads it): what the files held before
    // is gone, and the parts are unsaved until written as they stand.
    void writtenOtherwise(ModelParts parts);
    // A location was chosen (or read again): every part is new, and what the command that chose it
    // leaves in the model is what the location's files hold.
    void locationChosen();
    // The model was saved as a new location: every part is new. With the files of the location
    // before copied to it (filesCopied), each part is in the new location's files as it was in the
    // old one's (unsaved as it was); without, no part is in its files.
    void locationSavedAs(bool filesCopied);

    // Whether the diets are costed as given, asked at every notice: then the values the diet grid
    // shows (price and nutrients) are the diets grown, which the diet file keeps, and the diets are
    // unsaved while those values differ from what was last read or written. Nobody asked: never.
    void askCostsGiven(std::function<bool()> costsGiven) { costsGiven_ = std::move(costsGiven); }

    std::uint64_t counter(ModelPart p) const { return counters_[static_cast<int>(p)]; }
    // A location was chosen since the model was first watched: the model holds a user's work.
    bool locationInUse() const { return locationInUse_; }
    // The parts changed in this session and not written since.
    ModelParts unsaved() const { return unsaved_; }

  private:
    const DataModel* model_ = nullptr;
    const MainGrids* grids_ = nullptr;
    std::array<std::uint64_t, kModelParts> counters_{};
    std::array<std::uint64_t, kModelParts> seen_{};   // fingerprints at the last notice
    std::array<std::uint64_t, kModelParts> filed_{};  // fingerprints of what the files hold
    ModelParts unsaved_;
    ModelParts moved_;
    std::function<bool()> costsGiven_;
    // The diets' values in the grid at the last notice, and as last read or written.
    std::vector<double> seenDietValues_, filedDietValues_;
    bool seenCostsGiven_ = false;
    bool newLocation_ = false;
    bool locationInUse_ = false;
};

// What an editing window read: the parts it shows and their counters when it read them.
class ModelReading {
  public:
    explicit ModelReading(ModelParts parts) : parts_(parts) {}
    // The window has just read (or written) its parts: it holds them as they are now.
    void take(const ModelChanges& changes);
    // The window has just changed these parts itself: it holds them as they are now, and stays
    // behind on any other part another window changed.
    void take(const ModelChanges& changes, ModelParts own);
    // Another window changed one of the parts after this window read it.
    bool stale(const ModelChanges& changes) const;
    ModelParts parts() const { return parts_; }

  private:
    ModelParts parts_;
    std::array<std::uint64_t, kModelParts> seen_{};
};

// What an editor does before it writes its parts back.
enum class WriteBack {
    Write,    // nothing changed meanwhile: write
    Refresh,  // show the parts as they are now, write nothing
    Keep,     // keep the window's edits, write nothing
};

// A window never writes back what it read before another window changed it: without edits of its
// own it is refreshed; with edits the user chooses between the data as they are now (the window's
// edits dropped) and keeping the edits on screen unsaved.
WriteBack beforeWriteBack(const DataModel& m, const ModelReading& reading, const ModelChanges& changes,
                          bool edited, Prompter& prompter);

// A part named in a message, as "the ingredient matrix", in the language in use.
std::string partName(const DataModel& m, ModelPart part);

// The question asked when the program closes with changes not in the location's files, or when
// another location or matrix is about to take their place: the parts, then the text numbered
// question (Yes saves, No goes on without saving, Cancel goes back). Empty when every part is
// written.
std::string unsavedWorkQuestion(const DataModel& m, ModelParts unsaved,
                                int question = kTextSaveBeforeClosing);

}  // namespace avistrel::core
