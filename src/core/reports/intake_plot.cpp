// The intake per unit of gain plot: the daily table, its chart series and the equalising contents.
#include "core/reports/intake_plot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/data/display_format.h"
#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_ids.h"
#include "core/model/growth_run.h"

namespace avistrel::core {

namespace {

constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

int nutrients(const DataModel& m) { return std::clamp(m.NutCount, 0, kMaxNut); }
int diets(const DataModel& m) { return std::clamp(m.DietCount, 1, kMaxDiet); }

// Per cent contents to a share; energy stays as it is.
double shareOf(int n) { return n == 1 ? 1.0 : 0.01; }

// The feed of a diet the flock ate in the growout (the programme's amount before any growout): it
// places the diet changes of a programme fed by age as well as one fed by amount.
double dietFeed(const DataModel& m, int diet) {
    return m.DietFeed(diet) > 0 ? m.DietFeed(diet) : m.DietAmount(diet);
}

}  // namespace

void Datain(DataModel& m, IntakePlot& plot) {
    const int s = std::clamp(m.FlockSex, 0, 2);
    m.BodyWeight(1, 0) = m.GrowthParam(1, 0);
    m.BodyWeight(2, 0) = m.GrowthParam(2, 0);
    if (s == 0) m.BodyWeight(0, 0) = (m.GrowthParam(1, 0) + m.GrowthParam(2, 0)) / 2;
    plot.IntakePerGain = {};
    const int last = std::clamp(static_cast<int>(std::floor(m.FinalAge)), 0, kMaxDay);
    plot.lastDay = last;
    // The final day is a part of a day; a final age of whole days ends on a whole day.
    const double fraction = m.FinalAge - std::floor(m.FinalAge);
    const int nuts = nutrients(m);
    int diet = 1;
    double eaten = 0;  // of the current diet so far
    double contents[kMaxNut + 1];
    for (int t = 1; t <= last; ++t) {
        const double intake = m.FeedIntake(s, t);
        // The diet fed today, or a blend of two on the day the programme changes diet.
        double current = 1, next = 0;
        if (eaten + intake > dietFeed(m, diet) && diet < diets(m) && intake > 0) {
            current = std::clamp((dietFeed(m, diet) - eaten) / intake, 0.0, 1.0);
            next = 1 - current;
        }
        const int nextDiet = std::min(diet + 1, diets(m));
        for (int n = 1; n <= nuts; ++n)
            contents[n] = current * m.DietTable(diet, n) + next * m.DietTable(nextDiet, n);
        if (m.DilutionOn) {
            const double r = DilutionDoseOnDay(m, diet, t);
            const int ing = std::clamp(m.DilutionIng, 0, kMaxIng);
            for (int n = 1; n <= nuts && n + 1 <= kMaxNut + 1; ++n)
                contents[n] =
                    (r * m.NutMatrix(std::min(n + 1, kMaxNut), ing) + contents[n] * 100) / (r + 100);
        }
        eaten += intake;
        if (eaten >= dietFeed(m, diet) && diet < diets(m)) {
            eaten -= dietFeed(m, diet);
            ++diet;
        }

        const double dayShare = t == last && fraction > 0 ? fraction : 1.0;
        plot.IntakePerGain(0, t) = (m.CumFeedCost(s, t) - m.CumFeedCost(s, t - 1)) / dayShare;
        const double gain = m.BodyWeight(s, t) - m.BodyWeight(s, t - 1);
        for (int n = 1; n <= nuts; ++n)
            plot.IntakePerGain(n, t) = gain > 0 ? shareOf(n) * intake * 1000 * contents[n] / gain : kNoValue;
    }
}

std::vector<std::string> intakeChoices(const DataModel& m) {
    std::vector<std::string> items = {langText(m, kTextDailyCost)};
    for (int n = 2; n <= nutrients(m); ++n) items.push_back(nutrientNameShown(m, m.NutName(n)));
    return items;
}

const std::vector<Caption>& intakePlotCaptions() {
    static const std::vector<Caption> captions = {
        {"Label1", kTextIntakePerGainNote},
        {"Label2", kTextDailyCostNoChick},
        {"Command1", kTextEqualizeIntake},
    };
    return captions;
}

std::vector<std::array<double, 2>> intakeSeries(const DataModel& m, const IntakePlot& plot, int item) {
    std::vector<std::array<double, 2>> points;
    const int k = std::clamp(item, 0, kMaxNut);
    const int days = std::clamp(static_cast<int>(std::floor(m.FinalAge - 1)), 0, plot.lastDay);
    for (int t = 1; t <= days; ++t)
        if (std::isfinite(plot.IntakePerGain(k, t)))
            points.push_back({static_cast<double>(t), plot.IntakePerGain(k, t)});
    return points;
}

void headEqualizedIntake(const DataModel& m, IntakePlot& plot) {
    Grid& g = plot.Grid1;
    if (g.rows() < 1 || g.cols() < 3) return;
    g.setTextMatrix(0, 0, langText(m, kTextDiet));
    g.setTextMatrix(0, 1, langText(m, kTextWeightPerGain));
    g.setTextMatrix(0, 2, langText(m, kTextContentNeeded));
}

void equalizeIntake(const DataModel& m, IntakePlot& plot, int item) {
    Grid& g = plot.Grid1;
    const int count = diets(m);
    g.setCols(3);
    g.setRows(count + 3);
    g.setColWidth(0, 700);
    g.setColWidth(1, 800);
    g.setColWidth(2, 800);
    if (item < 1 || item > nutrients(m)) return;  // the daily cost has no content
    const int s = std::clamp(m.FlockSex, 0, 2);
    headEqualizedIntake(m, plot);
    g.setTextMatrix(1, 0, "1");
    g.setTextMatrix(1, 1, showSig5(m, plot.IntakePerGain(item, 1)));
    g.setTextMatrix(1, 2, showSig5(m, m.DietTable(1, item)));
    for (int d = 2; d <= count; ++d) {
        const int first = std::clamp(static_cast<int>(std::nearbyint(m.DietEndAge(s, d - 1))), 1, kMaxDay);
        g.setTextMatrix(d, 0, std::to_string(d));
        const double atStart = plot.IntakePerGain(item, first);
        g.setTextMatrix(d, 1, std::isfinite(atStart) ? showSig5(m, atStart) : std::string());
        const double eaten = shareOf(item) * m.FeedIntake(s, first) * 1000;
        const double needed =
            (m.BodyWeight(s, first) - m.BodyWeight(s, first - 1)) * plot.IntakePerGain(item, 1) / eaten;
        g.setTextMatrix(d, 2, eaten > 0 && std::isfinite(needed) ? showSig5(m, needed) : std::string());
    }
}

bool plotDailyAllowed(const std::string& ageText) {
    return std::floor(TextToDouble(CommaToPoint(ageText))) >= 1;
}

}  // namespace avistrel::core
