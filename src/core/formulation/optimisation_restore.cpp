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

    void take(const DataModel& m) {
        NutRestrict = m.NutRestrict;
        IngRestrict = m.IngRestrict;
        DietTable = m.DietTable;
        DietCost = m.DietCost;
        IngInclusion = m.IngInclusion;
        DietCount = m.DietCount;
        FlockSex = m.FlockSex;
        DietChangeBasis = m.DietChangeBasis;
        DietEndAge = m.DietEndAge;
        DietAmount = m.DietAmount;
        TargetKind = m.TargetKind;
        TargetValue = m.TargetValue;
    }
    void putBack(DataModel& m) const {
        m.NutRestrict = NutRestrict;
        m.IngRestrict = IngRestrict;
        m.DietTable = DietTable;
        m.DietCost = DietCost;
        m.IngInclusion = IngInclusion;
        m.DietCount = DietCount;
        m.FlockSex = FlockSex;
        m.DietChangeBasis = DietChangeBasis;
        m.DietEndAge = DietEndAge;
        m.DietAmount = DietAmount;
        m.TargetKind = TargetKind;
        m.TargetValue = TargetValue;
    }
};

OptimisationRestore::OptimisationRestore(DataModel& m) : m_(m), saved_(std::make_unique<Saved>()) {
    saved_->take(m_);
}

OptimisationRestore::~OptimisationRestore() { saved_->putBack(m_); }

}  // namespace avistrel
