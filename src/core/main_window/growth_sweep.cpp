// The growth sweep of the growth rate and maintenance coefficients.
#include "core/main_window/growth_sweep.h"
#include "core/data/kept_fields.h"

#include <algorithm>

#include "core/data/language.h"
#include "core/data/location_paths.h"
#include "core/data/number_text.h"
#include "core/data/seq_file.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"
#include "core/main_window/current_calc.h"
#include "core/model/growth_run.h"

namespace avistrel::core {

namespace {

constexpr int kSweepSteps = 11;

std::string text(double x) { return CommaToPoint(numberText(x)); }

// Puts the two coefficients back when the sweep ends.
class CoefficientGuard {
  public:
    CoefficientGuard(DataModel& m, int sex) : sex_(sex), kept_(m) {}
    double g0() const { return kept_.kept<&DataModel::GrowthParam>()(sex_, 2); }
    double m0() const { return kept_.kept<&DataModel::MaintAdj>()(sex_); }

  private:
    int sex_;
    KeptFields<&DataModel::GrowthParam, &DataModel::MaintAdj> kept_;
};

}  // namespace

GrowthSweepResult runGrowthSweep(DataModel& m, FunctionRef<void(int, int)> progress) {
    GrowthSweepResult result;
    const int sex = std::clamp(m.FlockSex, 0, 2);
    CoefficientGuard kept(m, sex);
    result.lines.push_back("Flock Sex  " + std::to_string(m.FlockSex));
    // The two coefficients the sweep starts from, kept apart so that they read back.
    result.lines.push_back(text(kept.g0()) + ";" + text(kept.m0()));
    int done = 0;
    for (int i = 0; i < kSweepSteps; ++i) {
        const double g = 1 + (i - 5) / 200.0;
        m.GrowthParam(sex, 2) = g * kept.g0();
        for (int j = 0; j < kSweepSteps; ++j) {
            const double maint = 1 + (j - 5) / 50.0;
            m.MaintAdj(sex) = maint * kept.m0();
            m.GrowthError = false;
            m.GrowthErrorCode = 0;
            const GrowthRunStatus grown = RunGrowthModel(m);
            double age = -1, feedGain = -1;
            if (grown.outcome == GrowthOutcome::Reached && !m.GrowthError && m.FinalWeight > 0) {
                double feed = 0;
                for (int d = 1; d <= 5; ++d) feed += m.DietFeed(d);
                age = m.FinalAge;
                feedGain = feed / m.FinalWeight;
            } else {
                ++result.growthFailures;
            }
            result.lines.push_back(text(g) + ";" + text(maint) + ";" + text(age) + ";" + text(feedGain));
            ++done;
            if (progress) progress(done, kSweepSteps * kSweepSteps);
        }
    }
    return result;
}

bool cmdAA_Click(DataModel& m, Prompter& prompter, FunctionRef<void(int, int)> progress) {
    if (!(m.TargetValue > 0) || m.FinalAge == 0) {
        prompter.message(langText(m, kTextRunCurrentCostFirst));
        return false;
    }
    const GrowthSweepResult result = runGrowthSweep(m, progress);
    // The growth tables go back to the flock of the last Current Calc, on the coefficients put back.
    m.GrowthError = false;
    growCurrentFlock(m, 0);
    const std::filesystem::path file = locationFile(m, "Gomp.txt");
    try {
        writeTextLines(file, result.lines);
    } catch (const FileError& e) {
        prompter.message(failureText(m, e));
        return false;
    }
    // The sweep changes nothing the window shows: the message is all the user sees of it.
    std::string said = langTextWith(m, kTextGrowthSweepDone, {file.string()});
    if (result.growthFailures > 0)
        said += "\n" + langTextWith(m, kTextGrowthSweepFailures, {std::to_string(result.growthFailures)});
    prompter.message(said);
    return true;
}

}  // namespace avistrel::core
