// What each part of the model has been through since the location was chosen: a change counter per
// part, so that a window can tell whether another window changed what it shows, and the parts whose
// changes are not yet in the location's files.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/data/data_model.h"
#include "core/grid/prompter.h"

namespace avistrel::core {

// The parts of the model the editing windows read and write.
enum class ModelPart : int {
    Matrix,                  // ingredients, nutrients, their names, prices and values
    NutrientRestrictions,    // every diet's nutrient minimums and maximums
    IngredientRestrictions,  // every diet's ingredient minimums and maximums
    Diets,                   // the current diets and their file
    Units,                   // units, breeds and the amino-acid basis
    EnzymeTopOff,            // the enzyme top-off set-up
    CalibrationNumbers,      // the growth-calibration numbers
    CarcassParts,            // the carcass parts and their values
    Calibration,             // the growth curves Run Calibration found
    Costs,                   // the chick cost and the milling and hauling cost, kept with the settings
};
inline constexpr int kModelParts = 10;

// A set of parts, one bit each.
class ModelParts {
  public:
    constexpr ModelParts() = default;
    constexpr ModelParts(std::initializer_list<ModelPart> parts) {
        for (ModelPart p : parts) bits_ |= bit(p);
    }
    static constexpr ModelParts all() {
        ModelParts p;
        p.bits_ = (1u << kModelParts) - 1;
        return p;
    }
    constexpr bool has(ModelPart p) const { return (bits_ & bit(p)) != 0; }
    constexpr bool empty() const { return bits_ == 0; }
    constexpr ModelParts& operator|=(ModelParts o) {
        bits_ |= o.bits_;
        return *this;
    }
    constexpr ModelParts& operator-=(ModelParts o) {
        bits_ &= ~o.bits_;
        return *this;
    }
    constexpr bool operator==(const ModelParts&) const = default;

  private:
    static constexpr std::uint32_t bit(ModelPart p) { return 1u << static_cast<int>(p); }
    std::uint32_t bits_ = 0;
};

class ModelChanges {
  public:
    // A window saved these parts for the session: their counters move on, and their changes are
    // not in the location's files until written.
    void changed(ModelParts parts);
    // These parts were written to the location's files.
    void written(ModelParts parts) { unsaved_ -= parts; }
    // A location was chosen (or read again): every part is new, and all of it is in its files.
    void locationChosen();

    std::uint64_t counter(ModelPart p) const { return counters_[static_cast<int>(p)]; }
    // The parts changed in this session and not written since.
    ModelParts unsaved() const { return unsaved_; }

  private:
    std::array<std::uint64_t, kModelParts> counters_{};
    ModelParts unsaved_;
};

// What an editing window read: the parts it shows and their counters when it read them.
class ModelReading {
  public:
    explicit ModelReading(ModelParts parts) : parts_(parts) {}
    // The window has just read (or written) its parts: it holds them as they are now.
    void take(const ModelChanges& changes);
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

// The question closing a window with edits asks; Yes saves, No drops the edits, Cancel keeps the
// window open with them.
inline constexpr const char* kSaveChangesQuestion = "Do you want to save your changes?";

// The question asked when the program closes with changes not in the location's files; empty when
// every part is written.
std::string unsavedWorkQuestion(const DataModel& m, ModelParts unsaved);

}  // namespace avistrel::core
