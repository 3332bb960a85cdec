// Thinning and splitting of a grown flock.
#include "core/model/thinning.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/data/value_ranges.h"

namespace avistrel {

const NumberField& thinningField(ThinValue value) {
    static constexpr ValueRange ranges[] = {ValueRange::ThinRemoved, ValueRange::ThinMales,
                                            ValueRange::ThinLiveWeightKg};
    return valueRange(ranges[static_cast<int>(value)]);
}

double placedFlockShare(int flockSex, int column) {
    if (flockSex == kMales) return column == kMales ? 100.0 : 0.0;
    if (flockSex == kFemales) return column == kFemales ? 100.0 : 0.0;
    return column == kMixed ? 100.0 : 50.0;
}

namespace {

constexpr int kShareColumns = 3;

}  // namespace

void THINSPLIT(DataModel& m) {
    for (int d = 1; d <= kMaxDay; ++d)
        for (int c = 0; c < kShareColumns; ++c) m.FlockShare(c, d) = placedFlockShare(m.FlockSex, c);
    for (int k = 1; k <= m.NumThin && k < kMaxThin; ++k) m.ThinPlan(k, 2) = 100 - m.ThinPlan(k, 1);
}

namespace {

// Feed eaten by one bird of sex s from placement to age `age` (days, with fraction), counting no
// day after `lastDay`.
double feedToAge(const Dbl<2, kMaxDay>& perDay, int s, double age, int lastDay) {
    if (age <= 0) return 0;
    const int whole = static_cast<int>(std::floor(age));
    const int days = std::min(whole, lastDay);
    double sum = 0;
    for (int d = 1; d <= days; ++d) sum += perDay(s, d);
    if (whole < lastDay) sum += (age - whole) * perDay(s, whole + 1);
    return sum;
}

}  // namespace

ThinningOutcome CalcThinning(DataModel& m) {
    if (m.ThinType == 0) return {ThinningStatus::NotThinned, 0};
    if (m.ThinType == 1) m.NumThin = 1;  // a split is one sale of the females before the rest
    const int n = m.NumThin;
    if (n < 0 || n + 1 > kMaxThin) return {ThinningStatus::InvalidPlan, 0};
    const int md = m.MarketDay;
    if (md < 1 || md > kMaxDay) return {ThinningStatus::NoGrowout, 0};
    const int s = m.FlockSex;
    const bool mixed = s == kMixed;

    // Feed eaten per bird by the birds of each sale, kept to total the feed of all weight sold.
    double saleFeed[kMaxThin + 1] = {};

    // level: share of the placed birds left after the removals so far. Days up to `written` already
    // hold their final share (a thinning day holds the share averaged over that day).
    double level[kShareColumns];
    for (int c = 0; c < kShareColumns; ++c) {
        level[c] = placedFlockShare(s, c);
        m.FlockShare(c, 1) = level[c];
    }
    int written = 1;
    int start = 2;

    for (int k = 1; k <= n; ++k) {
        double males = m.ThinPlan(k, 1);
        double females = m.ThinPlan(k, 2);
        if (s == kMales) {
            males = 100;
            females = 0;
        } else if (s == kFemales) {
            males = 0;
            females = 100;
        }
        const double target = m.ThinLiveWt(k, s) * 1000;
        auto removedWeight = [&](int d) {
            return (females * m.BodyWeight(kFemales, d) + males * m.BodyWeight(kMales, d)) / 100;
        };

        // Days after the market day hold no weights of this growout, so the search ends there.
        int d = start;
        while (d <= md && removedWeight(d) < target) {
            if (d > written) {
                for (int c = 0; c < kShareColumns; ++c) m.FlockShare(c, d) = level[c];
                written = d;
            }
            ++d;
        }
        if (d > md) return {ThinningStatus::WeightNotReached, k};

        // The birds go at age d - 1 + f, interpolated on the weights that found the day.
        const double before = removedWeight(d - 1);
        const double f = before >= target ? 0.0 : (target - before) / (removedWeight(d) - before);
        m.FlockTarget(k) = d + f - 1;

        // The removed birds are present for the first f of day d, so the day's share loses (1 - f)
        // of them; from day d + 1 on they are gone.
        const double removed = m.ThinPlan(k, 0);
        for (int c = 0; c < kShareColumns; ++c) {
            double drop = 0;
            if (!mixed)
                drop = c == s ? removed : 0.0;
            else if (c == kMixed)
                drop = removed;
            else
                drop = removed * (c == kMales ? males : females) / 100;
            const double dayBase = d <= written ? m.FlockShare(c, d) : level[c];
            m.FlockShare(c, d) = dayBase - (1 - f) * drop;
            level[c] -= drop;
            if (d + 1 <= kMaxDay) m.FlockShare(c, d + 1) = level[c];
        }
        written = std::max(written, std::min(d + 1, kMaxDay));

        for (int c = 0; c < kShareColumns; ++c) {
            if (!mixed && c != s) continue;
            m.ThinResult(k, c) =
                m.CumFeedCost(c, d - 1) + f * (m.CumFeedCost(c, d) - m.CumFeedCost(c, d - 1));
        }
        saleFeed[k] = feedToAge(m.FeedIntake, s, d - 1 + f, md);
        const double weight = m.ThinLiveWt(k, s);
        m.ThinWeight(k, s) = weight > 0 ? saleFeed[k] / weight : 0.0;
        start = d;  // a later thinning may fall on the same day
    }

    // The birds left stay until the market day; the shares run on a little past it for the reports.
    const int carryTo = md >= 90 ? md : md + 10;
    for (int d = written + 1; d <= carryTo; ++d)
        for (int c = 0; c < kShareColumns; ++c) m.FlockShare(c, d) = level[c];

    m.ThinCost = m.ChickCost;
    for (int d = 1; d <= md; ++d) {
        const double share = m.FlockShare(s, d) * 0.01;
        m.ThinDayB(s, d) = share * m.FeedIntake(s, d);
        m.ThinDayA(s, d) = (m.CumFeedCost(s, d) - m.CumFeedCost(s, d - 1)) * share;
        m.ThinCost += m.ThinDayA(s, d);
    }

    // Feed of each diet per bird placed. A bird ate its diets one after the other, DietFeed(k) of
    // diet k, whether the diets changed by age or by amount; each day's feed of the birds present is
    // shared among the diets in the proportion in which that day's feed of one bird fell into them.
    // Without a removal every diet's feed is the growout's own.
    m.TotalFeed = 0;
    double dietEnd = 0;  // feed of one bird at the end of diet k, kg
    for (int k = 1; k <= m.DietCount; ++k) {
        const double dietStart = dietEnd;
        dietEnd = k == m.DietCount ? std::numeric_limits<double>::infinity()
                                   : dietStart + std::max(0.0, m.DietFeed(k));
        double value = 0;
        double eaten = 0;  // feed of one bird before day d
        for (int d = 1; d <= md && eaten < dietEnd; ++d) {
            const double intake = m.FeedIntake(s, d);
            if (!(intake > 0)) continue;
            const double onDiet = std::min(eaten + intake, dietEnd) - std::max(eaten, dietStart);
            if (onDiet > 0) value += m.ThinDayB(s, d) * onDiet / intake;
            eaten += intake;
        }
        m.ThinValue(k, s) = value;
        m.TotalFeed += value;
    }

    // The final sale: the birds left at the market day, at the growout's final weight, having
    // eaten the growout's feed per bird.
    const int last = n + 1;
    m.FlockTarget(last) = m.FinalAge;
    m.ThinLiveWt(last, s) = m.FinalWeight;
    double runFeed = 0;
    for (int k = 1; k <= m.DietCount; ++k) runFeed += m.DietFeed(k);
    saleFeed[last] = runFeed;
    m.ThinWeight(last, s) = m.FinalWeight > 0 ? runFeed / m.FinalWeight : 0.0;
    m.ThinPlan(last, 0) = level[s];

    m.ThinBirds = 0;
    m.TotalFeed = 0;
    for (int k = 1; k <= last; ++k) {
        m.ThinBirds += m.ThinLiveWt(k, s) * 0.01 * m.ThinPlan(k, 0);
        m.TotalFeed += saleFeed[k] * m.ThinPlan(k, 0) / 100;
    }
    m.ThinTotal = m.ThinBirds > 0 ? m.TotalFeed / m.ThinBirds : 0.0;
    return {ThinningStatus::Done, 0};
}

}  // namespace avistrel
