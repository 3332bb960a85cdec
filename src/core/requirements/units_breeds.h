// The units, breeds and amino-acid basis dialog: the units weights, feed energy and feed cost are
// given in, total or available amino acids, the flock's male and female breeds with their breast-meat
// adjustment, and lean or traditional breeds.
#pragma once

#include <string>
#include <vector>

#include "core/data/caption_table.h"
#include "core/data/data_model.h"
#include "core/data/save_result.h"
#include "core/grid/prompter.h"
#include "core/workspace/main_form.h"
#include "core/workspace/main_grids.h"

namespace avistrel::core {

// The breast-meat adjustment of a breed with enhanced breast meat.
inline constexpr double kBreastMeatAdj = 0.128;
// The females' tissue growth coefficient of lean and of traditional breeds.
inline constexpr double kLeanTissueCoef = 0.22;
inline constexpr double kTraditionalTissueCoef = 0.26;

// What the dialog shows: a list position per list (-1 when the list shows no item), its two check
// boxes and its breed-type option. The model changes only through the functions below.
struct UnitsDialog {
    int Combo1 = 0;        // weights: Units(1)
    int Combo2 = 0;        // feed energy: Units(0)
    int Combo3 = 0;        // amino acids: AABasis
    int Combo4 = 0;        // feed cost: Units(2)
    int ComboMales = 0;    // breed of the males
    int ComboFemales = 0;  // breed of the females
    bool CheckMales = false;
    bool Checkfemales = false;
    bool Option2 = false;  // traditional breeds (Option1, lean, otherwise)
    // The two breeds' breast-meat adjustments when the dialog opened: OK saves the calibration file
    // when they changed.
    double BreedAdjSum = 0;
    bool operator==(const UnitsDialog&) const = default;
};

// The items of the lists, in list-position order (the position is what the model keeps), in the
// language in use; the energy units read the same in every language.
std::vector<std::string> weightUnitItems(const DataModel& m);
const std::vector<std::string>& energyUnitItems();
std::vector<std::string> aminoBasisItems(const DataModel& m);
// The feed-cost units after the currency word of the language in use.
std::vector<std::string> feedCostItems(const DataModel& m);
// The weights the location holds are kept as numbers in the user's unit and are not converted when
// the unit changes: with another weight unit chosen than the one in force, the note that says so
// (with an example in the units' words and the number format in force); empty otherwise.
std::string weightUnitNote(const DataModel& m, int chosen);

// The breed names 0..BreedCount, for both breed lists.
std::vector<std::string> readnames(const DataModel& m);

// The main window's breed-type caption in the language in use: "Traditional Breeds" or "Lean Breeds".
std::string breedTypeCaption(const DataModel& m);

// Opening: the lists show the units, amino-acid basis, breeds (a breed below 0 as "General") and
// breed type in force, the check boxes the breeds' breast-meat adjustments. A location just made by
// the database import starts on "/tonne" and "Avail", as such a database keeps its prices and amino
// acids; every other opening shows what is stored.
void setValsFormLoad(UnitsDialog& d, const DataModel& m, bool importedLocation);

// A breed chosen in one of the breed lists: its check box shows that breed's breast-meat adjustment.
void ComboMales_Click(UnitsDialog& d, const DataModel& m, int position);
void ComboFemales_Click(UnitsDialog& d, const DataModel& m, int position);

// Lean or traditional breeds, applied at once: TraditionalBreed and the females' tissue coefficient.
void chooseBreedType(UnitsDialog& d, DataModel& m, bool traditional);

// What OK did.
struct UnitsOkResult {
    bool closed = false;     // the dialog is done; false when a breed is missing
    SaveResult calibration;  // the calibration file, when the breast-meat adjustments changed
    bool calibrationAsked = false;
};

// OK: units and amino-acid basis stored; with both breeds chosen, the breeds and the breast-meat
// adjustment of each breed shown (ticked 0.128, clear 0) stored, the body-part model rebuilt, and the
// calibration file saved (the user confirms its name) when the two breeds' adjustments changed.
// Without a breed "Need to Set Breeds" and the dialog stays open. A failed save is shown.
UnitsOkResult setValsOk(UnitsDialog& d, DataModel& m, Prompter& prompter);

// Another weight unit taken with OK: every weight the location holds in the user's unit is shown in
// the unit now in force, as the same weight (2.4 kg becomes 2400 g): the current flock's final
// weight (as the settings keep it), the weight boxes of the calibration, current-flock, optimisation
// and test tabs, the diets' feed amounts (row 3 of both diet grids, and those the settings keep) and the weights
// observed for the calibration.
// `was` is the weight unit before OK.
void convertShownWeights(DataModel& m, MainGrids& grids, CurrentFlockForm& form, int was);
// A box's text read as a weight in unit `was`, written as the same weight in the unit in force; a
// text that is no weight above 0 (empty, a note) as it stands.
std::string weightTextInUnit(const DataModel& m, const std::string& text, int was);

// The dialog's fixed captions: its title, headings, notes, check boxes, options and button.
const std::vector<Caption>& unitsBreedsCaptions();

}  // namespace avistrel::core
