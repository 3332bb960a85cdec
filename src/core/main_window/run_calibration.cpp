// Run Calibration: checks, preparation, the fit and the results of the calibration tab.
#include "core/main_window/run_calibration.h"

#include <cmath>

#include "core/data/language.h"
#include "core/data/number_text.h"

namespace avistrel::core {

namespace {

// Text n with #1, #2, ... replaced by the values in turn.
std::string fill(const DataModel& m, int n, std::initializer_list<std::string> values) {
    std::string t = langText(m, n);
    int k = 1;
    for (const std::string& v : values) {
        std::string mark(1, '#');
        mark += std::to_string(k++);
        if (const auto at = t.find(mark); at != std::string::npos) t.replace(at, mark.size(), v);
    }
    return t;
}

std::string days(double d) { return formatNumber(d, "0.0#"); }
std::string ratio(double x) { return formatNumber(x, "0.000"); }

// The line for the limit a sex's fit ended on: its maintenance first, since that is what sets how
// well the flock converts feed, then its growth curve; empty when it ended on none.
std::string limitLine(const DataModel& m, const CalibrationResult& r, int sex) {
    const std::string& name = langText(m, sex == kMales ? 247 : 161);
    switch (r.limitOf(sex, CalibParam::Maintenance)) {
        case CalibLimit::Upper:
            return fill(m, 776, {name});
        case CalibLimit::Lower:
            return fill(m, 777, {name});
        case CalibLimit::Inside:
            break;
    }
    for (const CalibParam p :
         {CalibParam::StartWeight, CalibParam::Exponent, CalibParam::MatureWeight, CalibParam::Rate}) {
        if (r.limitOf(sex, p) == CalibLimit::Upper) return fill(m, 778, {name});
        if (r.limitOf(sex, p) == CalibLimit::Lower) return fill(m, 779, {name});
    }
    return {};
}

}  // namespace

std::string calibrationVerdict(const DataModel& m, const CalibrationResult& r) {
    if (r.accepted()) return langText(m, 782);
    std::string t = langText(m, 771);
    const auto line = [&](const std::string& s) {
        if (!s.empty()) t += "\n" + s;
    };
    if (r.lastRun.outcome != GrowthOutcome::Reached) {
        line(langText(m, 780));
    } else {
        if (r.ageMissed())
            line(fill(m, r.ageDifference > 0 ? 772 : 773,
                      {days(r.finalAge), days(r.targetAge), days(std::abs(r.ageDifference)),
                       days(kCalibAgeLimit)}));
        if (r.feedGainMissed())
            line(fill(m, r.feedGainDifference > 0 ? 774 : 775,
                      {ratio(r.feedGain), ratio(r.targetFeedGain), ratio(std::abs(r.feedGainDifference)),
                       ratio(kCalibFeedGainLimit)}));
    }
    bool onLimit = false;
    for (const int sex : {kMales, kFemales}) {
        if (r.sex != kMixed && r.sex != sex) continue;
        const std::string s = limitLine(m, r, sex);
        onLimit = onLimit || !s.empty();
        line(s);
    }
    if (!onLimit) line(langText(m, 781));
    return t;
}

}  // namespace avistrel::core
