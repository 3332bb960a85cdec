// The enzyme top-off: an enzyme (or any additive) added on top of each diet's least-cost formula at a
// fixed dose, kept out of the linear programme while its own limits wait in ingredient row 0.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/data/caption_table.h"
#include "core/data/data_model.h"
#include "core/data/number_field.h"
#include "core/grid/grid.h"
#include "core/grid/prompter.h"

namespace avistrel::core {

// The optimiser's fixed-variable slot that tells an enzyme is on, and its value then.
inline constexpr int kEnzymeOptSlot = 20;
inline constexpr int kEnzymeOptOn = 99;
// Candidates of the enzyme list: ingredients whose nutrient 2 is above this (enzymes carry a
// nominal energy far beyond any feed's), at most ten of them.
inline constexpr double kEnzymeListEnergy = 10000;
inline constexpr int kEnzymeListRows = 10;

// The set-up window's boxes and its record of the enzyme that was on when it opened.
struct EnzymeSetUp {
    int previous = 0;
    std::string TextNumber;
    std::string TextName;
    std::array<std::string, kMaxDiet + 1> TextDose;  // diets 1..5
    Grid GridNames{"GridNames", kEnzymeListRows, 2, 0, 0};
    bool listShown = false;
};

// Opening the window, or showing it afresh: with an enzyme on, its number, name and doses fill the
// boxes; with none on, they are empty.
void loadEnzymeSetUp(const DataModel& m, EnzymeSetUp& s);

// Moves the enzyme limits: the previous enzyme's limits come back from ingredient row 0, then the
// enzyme now chosen (EnzymeIng) parks its limits there and gets no minimum and a maximum of -1, in
// all five diets so
// that a diet count changed meanwhile neither keeps an ingredient out nor loses its limits.
void SetRestrictions(DataModel& m, int previous);

// A key released in the number box: a number 0..100 shows that ingredient's name.
void enzymeNumberTyped(const DataModel& m, EnzymeSetUp& s);

// Double-click on the enzyme list's row: its number goes into the number box with its name.
void enzymeListDoubleClick(const DataModel& m, EnzymeSetUp& s, int row);

// "OK and Close": takes the number and doses. A number of 0 or less turns the top addition off; an
// empty box keeps the enzyme as it was; a number past the matrix's ingredients, or a text that is no
// whole number, is refused with a message and nothing changes (false: the window stays open), as
// does a dose box holding no dose of its range. costChoice is the main window's cost list (given
// costs: the diets keep the enzyme's nutrients, which the user is told).
bool enzymeOkAndClose(DataModel& m, EnzymeSetUp& s, int costChoice, Prompter& prompter);

// "Cancel": the top addition is turned off and the enzyme's limits come back.
void enzymeCancel(DataModel& m, EnzymeSetUp& s);
// A location read afresh starts without an enzyme on top: the number named an ingredient of the
// matrix before, and the enzyme's limits went with the restrictions before. Its own restrictions stay.
void enzymeOffForLocation(DataModel& m);

// "All Enzymes Dosed the Same" ticked: the user picks one of the doses typed, which every diet takes.
// False (the user told, nothing changed) when a dose box holds no dose of its range.
bool enzymeDosedTheSame(DataModel& m, EnzymeSetUp& s, Prompter& prompter);

// The dose box of a diet: percent of the diet; empty is no dose.
NumberField enzymeDoseField(const DataModel& m, int diet);
// The rule of the enzyme's ingredient number box: a whole number from 0 (the enzyme off) to IngCount;
// an empty box keeps the enzyme as it is.
NumberField enzymeNumberField(const DataModel& m);

// "Click Here for List of Enzymes": fills the list when it is hidden, then shows or hides it.
void toggleEnzymeList(const DataModel& m, EnzymeSetUp& s);

// The main window's look of the top-off: its button's caption, and the notice shown while it is on.
std::string enzymeButtonCaption(const DataModel& m);
std::optional<std::string> enzymeNotice(const DataModel& m);

// The window's captions: what it is for, its boxes' labels, how to turn the enzyme off, its commands.
const std::vector<Caption>& enzymeSetUpCaptions();

}  // namespace avistrel::core
