// Change counters per part of the model, and the rules that keep windows from undoing each other.
#include "core/workspace/model_changes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "core/data/diet_file.h"
#include "core/data/display_format.h"
#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_ids.h"

namespace avistrel::core {

namespace {

// A quick hash over the values of a part: eight bytes at a time, mixed so that a change in any
// value gives another fingerprint.
class Fingerprint {
  public:
    void add(std::uint64_t v) {
        h_ ^= v + 0x9e3779b97f4a7c15ull + (h_ << 6) + (h_ >> 2);
        h_ *= 0xff51afd7ed558ccdull;
    }
    void add(double v) {
        if (v == 0) v = 0;  // -0 and 0 are one value
        std::uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        add(bits);
    }
    void add(int v) { add(static_cast<std::uint64_t>(static_cast<std::int64_t>(v))); }
    void add(long v) { add(static_cast<std::uint64_t>(v)); }
    void add(bool v) { add(static_cast<std::uint64_t>(v)); }
    void add(const std::string& s) {
        add(static_cast<std::uint64_t>(s.size()));
        std::uint64_t word = 0;
        std::size_t i = 0;
        for (; i + 8 <= s.size(); i += 8) {
            std::memcpy(&word, s.data() + i, 8);
            add(word);
        }
        word = 0;
        std::memcpy(&word, s.data() + i, s.size() - i);
        add(word);
    }
    template <typename T, int... H>
    void add(const FixedArray<T, H...>& a) {
        for (const T& v : a) add(v);
    }
    std::uint64_t value() const { return h_; }

  private:
    std::uint64_t h_ = 0xcbf29ce484222325ull;
};

// The diets' values the current-diet grid shows, as a diet file keeps them: each diet's price and
// nutrients (the feed row below the price is what a run works out).
std::vector<double> dietValues(const DataModel& m, const MainGrids& g) {
    const Grid& grid = g.GridCurrFeed;
    std::vector<double> values;
    for (int c = 1; c <= std::min(m.DietCount, kMaxDiet) && c < grid.cols(); ++c)
        for (int r = kDietPriceRow; r < std::min(grid.rows(), kDietBlockLines); ++r)
            if (r != kDietPriceRow + 1) values.push_back(TextToDouble(dietFileCellText(m, grid, r, c)));
    return values;
}

}  // namespace

std::uint64_t partFingerprint(const DataModel& m, const MainGrids& g, ModelPart part) {
    Fingerprint f;
    switch (part) {
        case ModelPart::Matrix:
            f.add(m.IngCount);
            f.add(m.NutCount);
            f.add(m.NutMatrix);
            f.add(m.IngName);
            f.add(m.IngPrice);
            // Item 1 is the amount every formula comes to, named in the language in use wherever
            // it is shown: no matrix file holds its name.
            for (int n = 2; n <= kMaxNut; ++n) f.add(m.NutName(n));
            f.add(m.EnzymeIngIndex);
            break;
        case ModelPart::NutrientRestrictions:
            // Item 0 is the total every formula comes to, which each formulation sets itself: the
            // user never sets it and no file holds it. Only the minimums and maximums are kept in the
            // location's files; the level a ratio works from is the session's own.
            for (int d = 0; d <= kMaxDiet; ++d)
                for (int k = kMin; k <= kMax; ++k)
                    for (int n = 1; n <= kMaxNut; ++n) f.add(m.NutRestrict(d, k, n));
            break;
        case ModelPart::IngredientRestrictions:
            f.add(m.IngRestrict);
            break;
        case ModelPart::Diets:
            // The diet programme: how many diets, their names, the levels asked of them and when
            // each is fed.
            // The diet programme: how many diets, their names and when each diet ends, by age (the
            // growout changes diets on whole days) or by amount. What the other of the two comes
            // to is worked out by each run.
            f.add(m.DietCount);
            f.add(m.DietChangeBasis);
            // The last diet is fed until the sale, whenever the run finds that.
            for (int d = 1; d < std::clamp(m.DietCount, 1, kMaxDiet); ++d) {
                if (m.DietChangeBasis == 0)
                    for (int sex = 0; sex <= 3; ++sex) f.add(std::floor(m.DietEndAge(sex, d)));
                else
                    f.add(m.DietAmount(d));
            }
            for (int c = 1; c < g.GridCurrFeed.cols(); ++c) f.add(g.GridCurrFeed.textMatrix(0, c));
            // Whether each diet shows its nutrients in the rows Save All Current writes as the
            // diet file (row 4 on, as many as a diet's block holds): diets cleared from the grid
            // are work to save, where the figures a run puts in their place are not.
            for (int c = 1; c < g.GridCurrFeed.cols(); ++c) {
                bool shown = false;
                for (int r = 4; r < std::min(g.GridCurrFeed.rows(), kDietBlockLines) && !shown; ++r)
                    shown = !g.GridCurrFeed.textMatrix(r, c).empty();
                f.add(shown);
            }
            break;
        case ModelPart::Units:
            f.add(m.Units);
            f.add(m.BreedMale);
            f.add(m.BreedFemale);
            f.add(m.BreedYieldAdj);
            f.add(m.AABasis);
            f.add(m.TraditionalBreed);
            f.add(m.TissueParam);
            break;
        case ModelPart::EnzymeTopOff:
            f.add(m.EnzymeOn);
            f.add(m.EnzymeAddOn);
            f.add(m.EnzymeIng);
            f.add(m.EnzymeDose);
            f.add(m.EnzymeDoseOn);
            f.add(m.EnzymeNutrient);
            break;
        case ModelPart::CalibrationNumbers:
            f.add(m.GrowthParam);
            f.add(m.MaintAdj);
            break;
        case ModelPart::CarcassParts:
            f.add(m.CustPartDef);
            f.add(m.CustPartNames);
            f.add(m.CustPartValue);
            f.add(m.CarcAdjPart);
            f.add(m.CarcAdjFactor);
            f.add(m.PartAdj);
            f.add(m.CarcValueOn);
            break;
        case ModelPart::Calibration:
            // What Run Calibration fitted the curves to; the curves themselves are the growth
            // numbers, which Save All Current keeps as well. No file is read back into these
            // fields, so each fit accepted counts: the same fit again, after its location was read
            // again, is again work to save.
            f.add(m.CalibFitsAccepted);
            f.add(m.CalibParamSet);
            f.add(m.CalibEnergyAdj);
            f.add(m.CalibTargetAge);
            f.add(m.CalibFeedGain);
            f.add(m.SavedFlockSex);
            break;
        case ModelPart::Costs:
            f.add(m.ChickCost);
            f.add(m.MillHaulCost);
            break;
        case ModelPart::FlockSize:
            f.add(m.FlockSize);
            break;
        case ModelPart::WeekTemperatures:
            f.add(m.WeekTemp);
            break;
        case ModelPart::FlockTarget:
            f.add(m.FlockSex);
            f.add(m.FlockWeightTarget);
            break;
    }
    return f.value();
}

void ModelChanges::watch(const DataModel& m, const MainGrids& g) {
    model_ = &m;
    grids_ = &g;
    for (int p = 0; p < kModelParts; ++p)
        seen_[p] = filed_[p] = partFingerprint(m, g, static_cast<ModelPart>(p));
    seenDietValues_ = filedDietValues_ = dietValues(m, g);
    unsaved_ = {};
}

ModelParts ModelChanges::notice() {
    ModelParts moved;
    if (!model_) return moved;
    // With costs given the diets' values are diets too: a value that moves, or the cost choice,
    // weighs the diets against their files again (what windows show of the diets moves only with
    // the fingerprint, as before).
    const bool given = costsGiven_ && costsGiven_();
    std::vector<double> values = dietValues(*model_, *grids_);
    if (newLocation_) filedDietValues_ = values;
    const bool valuesMoved = (given || seenCostsGiven_) && (given != seenCostsGiven_ || values != seenDietValues_);
    seenCostsGiven_ = given;
    seenDietValues_ = std::move(values);
    for (int p = 0; p < kModelParts; ++p) {
        const auto part = static_cast<ModelPart>(p);
        const std::uint64_t now = partFingerprint(*model_, *grids_, part);
        if (newLocation_) filed_[p] = now;
        const bool diets = part == ModelPart::Diets;
        if (now == seen_[p] && !(diets && valuesMoved)) continue;
        if (now != seen_[p]) {
            seen_[p] = now;
            ++counters_[p];
            moved |= ModelParts{part};
        }
        if (now == filed_[p] && !(diets && given && seenDietValues_ != filedDietValues_))
            unsaved_ -= ModelParts{part};
        else
            unsaved_ |= ModelParts{part};
    }
    if (newLocation_) {
        newLocation_ = false;
        unsaved_ = {};
    }
    moved_ |= moved;
    return moved;
}

ModelParts ModelChanges::unnoticed() const {
    ModelParts moved;
    if (!model_) return moved;
    for (int p = 0; p < kModelParts; ++p) {
        const auto part = static_cast<ModelPart>(p);
        if (partFingerprint(*model_, *grids_, part) != seen_[p]) moved |= ModelParts{part};
    }
    return moved;
}

ModelParts ModelChanges::takeMoved() {
    const ModelParts moved = moved_;
    moved_ = {};
    return moved;
}

void ModelChanges::changed(ModelParts parts) {
    for (int p = 0; p < kModelParts; ++p)
        if (parts.has(static_cast<ModelPart>(p))) ++counters_[p];
    unsaved_ |= parts;
    moved_ |= parts;
}

void ModelChanges::dietValuesWritten() {
    notice();
    constexpr auto diets = static_cast<int>(ModelPart::Diets);
    ++counters_[diets];
    moved_ |= ModelParts{ModelPart::Diets};
    if (seen_[diets] == filed_[diets] && seenDietValues_ == filedDietValues_)
        unsaved_ -= ModelParts{ModelPart::Diets};
    else
        unsaved_ |= ModelParts{ModelPart::Diets};
}

void ModelChanges::written(ModelParts parts) {
    notice();
    for (int p = 0; p < kModelParts; ++p)
        if (parts.has(static_cast<ModelPart>(p))) filed_[p] = seen_[p];
    if (parts.has(ModelPart::Diets)) filedDietValues_ = seenDietValues_;
    unsaved_ -= parts;
}

void ModelChanges::writtenOtherwise(ModelParts parts) {
    notice();
    for (int p = 0; p < kModelParts; ++p)
        if (parts.has(static_cast<ModelPart>(p))) filed_[p] = ~seen_[p];
    unsaved_ |= parts;
}

void ModelChanges::locationSavedAs(bool filesCopied) {
    notice();
    for (std::uint64_t& c : counters_) ++c;
    moved_ = ModelParts::all();
    if (!filesCopied) unsaved_ = ModelParts::all();
}

void ModelChanges::locationChosen() {
    for (std::uint64_t& c : counters_) ++c;
    unsaved_ = {};
    moved_ = ModelParts::all();
    // The command that chose the location goes on filling the model and the grids from its files:
    // what it leaves there is the location as read.
    newLocation_ = model_ != nullptr;
    locationInUse_ = newLocation_;
}

void ModelReading::take(const ModelChanges& changes) {
    for (int p = 0; p < kModelParts; ++p) seen_[p] = changes.counter(static_cast<ModelPart>(p));
}

void ModelReading::take(const ModelChanges& changes, ModelParts own) {
    for (int p = 0; p < kModelParts; ++p)
        if (own.has(static_cast<ModelPart>(p))) seen_[p] = changes.counter(static_cast<ModelPart>(p));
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

std::string partName(const DataModel& m, ModelPart part) {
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
        kTextItemFlockSize,
        kTextItemWeeklyTemperatures,
        kTextPartFlockTarget,
    };
    return langText(m, names[static_cast<int>(part)]);
}

std::string unsavedWorkQuestion(const DataModel& m, ModelParts unsaved, int question) {
    std::string list;
    for (int p = 0; p < kModelParts; ++p) {
        if (!unsaved.has(static_cast<ModelPart>(p))) continue;
        list += "\n  - " + partName(m, static_cast<ModelPart>(p));
    }
    if (list.empty()) return {};
    return langText(m, kTextUnsavedWork) + list + "\n\n" + langText(m, question);
}

}  // namespace avistrel::core
