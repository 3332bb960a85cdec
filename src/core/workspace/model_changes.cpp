// Change counters per part of the model, and the rules that keep windows from undoing each other.
#include "core/workspace/model_changes.h"

#include "core/data/language.h"
#include "core/data/text_ids.h"

namespace avistrel::core {

void ModelChanges::changed(ModelParts parts) {
    for (int p = 0; p < kModelParts; ++p)
        if (parts.has(static_cast<ModelPart>(p))) ++counters_[p];
    unsaved_ |= parts;
}

void ModelChanges::locationChosen() {
    for (std::uint64_t& c : counters_) ++c;
    unsaved_ = {};
}

void ModelReading::take(const ModelChanges& changes) {
    for (int p = 0; p < kModelParts; ++p) seen_[p] = changes.counter(static_cast<ModelPart>(p));
}

bool ModelReading::stale(const ModelChanges& changes) const {
    for (int p = 0; p < kModelParts; ++p)
        if (parts_.has(static_cast<ModelPart>(p)) && changes.counter(static_cast<ModelPart>(p)) != seen_[p])
            return true;
    return false;
}

WriteBack beforeWriteBack(const DataModel& m, const ModelReading& reading, const ModelChanges& changes,
                          bool edited, Prompter& prompter) {
    if (!reading.stale(changes)) return WriteBack::Write;
    if (!edited) return WriteBack::Refresh;
    return prompter.askYesNo(langText(m, kTextChangedElsewhere)) ? WriteBack::Refresh : WriteBack::Keep;
}

std::string unsavedWorkQuestion(const DataModel& m, ModelParts unsaved) {
    static constexpr int names[kModelParts] = {
        kTextPartMatrix,
        kTextPartNutrientRestrictions,
        kTextPartIngredientRestrictions,
        kTextPartDiets,
        kTextPartUnits,
        kTextPartEnzymeTopOff,
        kTextPartCalibNumbers,
        kTextPartCarcassParts,
        kTextPartCalibration,
        kTextPartCosts,
    };
    std::string list;
    for (int p = 0; p < kModelParts; ++p) {
        if (!unsaved.has(static_cast<ModelPart>(p))) continue;
        list += "\n  - " + langText(m, names[p]);
    }
    if (list.empty()) return {};
    return langText(m, kTextUnsavedWork) + list + "\n\n" + langText(m, kTextSaveBeforeClosing);
}

}  // namespace avistrel::core
