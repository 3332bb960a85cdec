// What the calibration tab says of a fit: accepted, or which target was missed, by how much, and
// which growth parameter ended on a limit, on farm results of the kind the field brings.
#include <gtest/gtest.h>

#include <string>

#include "core/data/language.h"
#include "core/main_window/run_calibration.h"
#include "support/demo_calibration.h"

namespace avistrel {
namespace {

using core::calibrationVerdict;

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// A verdict built by hand: each missed target and each limit gives its line, with its numbers.
TEST(CalibrationVerdict, NamesTheTargetMissedByHowMuchAndTheLimitReached) {
    testing::DemoCalibration demo;
    ASSERT_EQ(demo.problem, "");
    const DataModel& m = demo.m();

    CalibrationResult r;
    r.end = CalibrationEnd::NotAccepted;
    r.sex = kMixed;
    r.targetAge = 42;
    r.finalAge = 42.35;
    r.ageDifference = 0.35;
    r.targetFeedGain = 1.62;
    r.feedGain = 1.655;
    r.feedGainDifference = 0.035;
    r.limit[kMales][4] = CalibLimit::Lower;
    r.limit[kFemales][3] = CalibLimit::Upper;
    EXPECT_EQ(calibrationVerdict(m, r),
              "The calibration was not accepted.\n"
              "Final age at the final weight: 42.35 days, given 42.0; 0.35 days late (accepted within 0.2).\n"
              "Feed-to-gain: 1.655, given 1.620; 0.035 too high (accepted within 0.010).\n"
              "Males: maintenance at the lower limit of the model's search: at this weight and age the "
              "model converts feed no better than the feed-to-gain it reached.\n"
              "Females: growth curve at the upper limit of the model's search: the model grows this flock "
              "no faster than it reached.");

    // A flock of one sex is told of its own sex only; early and low have their own words.
    r.sex = kFemales;
    r.ageDifference = -0.5;
    r.finalAge = 41.5;
    r.feedGainDifference = -0.002;
    r.limit[kFemales][3] = CalibLimit::Inside;
    r.limit[kFemales][4] = CalibLimit::Upper;
    EXPECT_EQ(calibrationVerdict(m, r),
              "The calibration was not accepted.\n"
              "Final age at the final weight: 41.5 days, given 42.0; 0.5 days early (accepted within 0.2).\n"
              "Females: maintenance at the upper limit of the model's search: at this weight and age the "
              "model converts feed no worse than the feed-to-gain it reached.");

    r.limit[kFemales][4] = CalibLimit::Inside;
    r.lastRun.outcome = GrowthOutcome::TargetMissed;
    EXPECT_EQ(calibrationVerdict(m, r),
              "The calibration was not accepted.\nThe fitted flock did not reach the final weight.\n"
              "No growth parameter ended at a limit of the model's search: the fit stopped at the closest "
              "it came to the figures given.");

    r.end = CalibrationEnd::Accepted;
    EXPECT_EQ(calibrationVerdict(m, r), "The calibration was accepted.");
}

// Farm results across the field's range on the demo location's diets. Results a farm commonly
// reports are accepted; the others are each told why, and a mixed flock is never refused with one
// half against its maintenance limit while the other half could still take more of the flock's
// feed, which is how a split of the feed-to-gain that the two halves cannot share shows itself.
// No verdict tells the farm to change an age it counted.
TEST(CalibrationVerdict, FarmResultsOfTheFieldAreAcceptedOrToldWhy) {
    enum class Expect {
        Accepted,   // a result the model reaches: it must be accepted
        AgeAtEdge,  // refused on its age alone, just beyond the limit, with the limit that held it
        Either,     // beyond what farms commonly report: accepted or told why
    };
    struct Case {
        int sex;
        double weight, feedGain;
        int age;
        Expect expect;
    };
    const Case cases[] = {
        {kMixed, 2.0, 1.50, 35, Expect::Accepted},
        {kMixed, 2.5, 1.62, 40, Expect::Accepted},
        {kMixed, 3.0, 1.72, 45, Expect::Accepted},
        {kMixed, 3.5, 1.85, 49, Expect::Accepted},
        {kMales, 2.8, 1.53, 39, Expect::Accepted},
        {kFemales, 2.3, 1.62, 40, Expect::Accepted},
        // Reached with the sexes' feed-to-gain split by weight; on the standard growout's split both
        // sexes' maintenance ends on its upper limit, 0.03 short of the flock's feed-to-gain.
        {kMixed, 3.0, 1.75, 42, Expect::Accepted},
        // The direct adjustment reaches both limits with every parameter inside its bounds; the
        // set it kept instead, a few grams of feed closer, was 0.22 days late.
        {kFemales, 1.8, 1.85, 42, Expect::Accepted},
        {kFemales, 2.2, 1.75, 40, Expect::AgeAtEdge},
        {kMixed, 2.0, 1.90, 35, Expect::Either},
        {kMixed, 3.5, 1.45, 49, Expect::Either},
        {kMixed, 2.0, 1.45, 49, Expect::Either},
        {kMixed, 3.5, 1.90, 35, Expect::Either},
        {kMales, 3.5, 1.45, 42, Expect::Either},
        {kFemales, 2.0, 1.90, 49, Expect::Either},
    };
    int refused = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("sex " + std::to_string(c.sex) + ", " + FormatSig4(c.weight) + " kg at " +
                     std::to_string(c.age) + " days, feed-to-gain " + FormatSig4(c.feedGain));
        testing::DemoCalibration demo;
        ASSERT_EQ(demo.problem, "");
        const CalibrationResult r = demo.calibrate(c.sex, c.weight, c.feedGain, c.age);
        const std::string verdict = calibrationVerdict(demo.m(), r);
        if (c.expect == Expect::Accepted) {
            EXPECT_TRUE(r.accepted()) << verdict;
            continue;
        }
        ASSERT_EQ(r.end == CalibrationEnd::Accepted || r.end == CalibrationEnd::NotAccepted, true);
        if (c.expect == Expect::AgeAtEdge) {
            // What the fit reached, by how much it missed, and the limit that held it.
            ASSERT_FALSE(r.accepted()) << verdict;
            EXPECT_TRUE(r.ageMissed());
            EXPECT_LT(std::abs(r.ageDifference), 1.5 * kCalibAgeLimit);
            EXPECT_FALSE(r.feedGainMissed()) << verdict;
            const std::string late = "Final age at the final weight: " + formatNumber(r.finalAge, "0.0#") +
                                     " days, given " + std::to_string(c.age) + ".0; " +
                                     formatNumber(r.ageDifference, "0.0#") +
                                     " days late (accepted within 0.2).";
            EXPECT_TRUE(contains(verdict, late)) << verdict;
            EXPECT_FALSE(contains(verdict, "Feed-to-gain: ")) << verdict;
            EXPECT_NE(r.limitOf(kFemales, CalibParam::Maintenance), CalibLimit::Inside);
            EXPECT_FALSE(contains(verdict, "Males: ")) << verdict;
        }
        if (r.accepted()) continue;
        ++refused;
        EXPECT_TRUE(contains(verdict, "The calibration was not accepted.")) << verdict;
        EXPECT_FALSE(contains(verdict, "try a slightly different")) << verdict;
        if (r.lastRun.outcome != GrowthOutcome::Reached) {
            EXPECT_TRUE(contains(verdict, "The fitted flock did not reach the final weight.")) << verdict;
        } else {
            if (r.ageMissed()) {
                EXPECT_TRUE(contains(verdict, "Final age at the final weight: ")) << verdict;
            }
            if (r.feedGainMissed()) {
                EXPECT_TRUE(contains(verdict, "Feed-to-gain: ")) << verdict;
            }
        }
        for (const int s : {kMales, kFemales}) {
            if (c.sex != kMixed && c.sex != s) continue;
            const CalibLimit l = r.limitOf(s, CalibParam::Maintenance);
            if (l != CalibLimit::Inside) {
                EXPECT_TRUE(contains(
                    verdict, (s == kMales ? "Males: maintenance at the " : "Females: maintenance at the ") +
                                 std::string(l == CalibLimit::Upper ? "upper" : "lower") +
                                 " limit of the model's search"))
                    << verdict;
            }
        }
        if (c.sex == kMixed) {
            const CalibLimit males = r.limitOf(kMales, CalibParam::Maintenance);
            const CalibLimit females = r.limitOf(kFemales, CalibParam::Maintenance);
            EXPECT_TRUE(males == females || (males != CalibLimit::Inside && females != CalibLimit::Inside))
                << verdict;
        }
    }
    // The table reaches beyond what the model can grow on these diets.
    EXPECT_GT(refused, 2);
}

}  // namespace
}  // namespace avistrel
