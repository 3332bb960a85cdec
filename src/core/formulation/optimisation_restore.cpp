// Puts back the restrictions, diets and growth inputs that an optimisation changes while it runs.
#include "core/formulation/optimisation_restore.h"

namespace avistrel {

struct OptimisationRestore::Saved {
    // Restriction tables.
    decltype(DataModel::NutRestrict) NutRestrict;
    decltype(DataModel::IngRestrict) IngRestrict;
    // Diets and their formulas.
    decltype(DataModel::DietTable) DietTable;
    decltype(DataModel::DietCost) DietCost;
    decltype(DataModel::IngInclusion) IngInclusion;
    // Growth run inputs.
    int DietCount = 0;
    int FlockSex = 0;
    int DietChangeBasis = 0;
    decltype(DataModel::DietEndAge) DietEndAge;
    decltype(DataModel::DietAmount) DietAmount;
    int TargetKind = 0;
    double TargetValue = 0;
};

namespace {

// Copies the tables an optimisation changes between the model and the saved set, which hold them
// under the same names.
template <typename From, typename To>
void copyTables(const From& from, To& to) {
    to.NutRestrict = from.NutRestrict;
    to.IngRestrict = from.IngRestrict;
    to.DietTable = from.DietTable;
    to.DietCost = from.DietCost;
    to.IngInclusion = from.IngInclusion;
    to.DietCount = from.DietCount;
    to.FlockSex = from.FlockSex;
    to.DietChangeBasis = from.DietChangeBasis;
    to.DietEndAge = from.DietEndAge;
    to.DietAmount = from.DietAmount;
    to.TargetKind = from.TargetKind;
    to.TargetValue = from.TargetValue;
}

}  // namespace

OptimisationRestore::OptimisationRestore(DataModel& m) : m_(m), saved_(std::make_unique<Saved>()) {
    copyTables(m_, *saved_);
}

OptimisationRestore::~OptimisationRestore() { copyTables(*saved_, m_); }

}  // namespace avistrel
