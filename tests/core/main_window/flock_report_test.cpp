// The flock report's text and the daily growth file, on a hand-built three-day growout whose every
// figure can be followed by hand.
#include "core/main_window/flock_report.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_ids.h"
#include "support/english_texts.h"
#include "support/temp_folder.h"

namespace avistrel::core {
namespace {

using testing::TempFolder;

// A male flock grown three days: males 100, 200 and 300 g eating 20, 30 and 40 g a day; the
// females weigh nothing from day 2 on; the market day is day 3, though the tables go on beyond it.
std::unique_ptr<DataModel> shortRun(const TempFolder& folder) {
    auto m = std::make_unique<DataModel>();
    for (int n = 0; n <= 1599; ++n) m->Lingafranca(0, n) = '[' + std::to_string(n).append("]");
    m->Lingafranca(0, 247) = "Males";
    m->Lingafranca(0, 161) = "Females";
    m->Lingafranca(0, 261) = "Mixed";
    m->Lingafranca(0, 185) = "  Feed";
    m->LocationName = "Farm";
    m->LocationFolder = folder.path().string();
    m->FlockSex = kMales;
    m->MarketDay = 3;
    const double males[5] = {42, 100, 200, 300, 400};
    const double females[5] = {40, 90, 0, 0, 0};
    const double mixed[5] = {41, 95, 100, 150, 200};
    for (int d = 0; d <= 4; ++d) {
        m->BodyWeight(kMales, d) = males[d];
        m->BodyWeight(kFemales, d) = females[d];
        m->BodyWeight(kMixed, d) = mixed[d];
    }
    const double maleFeed[5] = {0, 0.02, 0.03, 0.04, 0.05};
    const double maleCost[5] = {0, 0.012, 0.027, 0.047, 0.07};
    for (int d = 1; d <= 4; ++d) {
        m->FeedIntake(kMales, d) = maleFeed[d];
        m->FeedIntake(kFemales, d) = d == 1 ? 0.018 : 0;
        m->FeedIntake(kMixed, d) = 0.5 * (maleFeed[d] + m->FeedIntake(kFemales, d));
        m->CumFeedCost(kMales, d) = maleCost[d];
        m->CumFeedCost(kFemales, d) = 0.0099;
        m->CumFeedCost(kMixed, d) = 0.5 * maleCost[d] + 0.00495;
    }
    return m;
}

TEST(DailyFileTest, ShortRunGivesTheGoldenFile) {
    TempFolder folder;
    auto m = shortRun(folder);
    // A decimal-comma user still gets "." in the file.
    m->DecimalComma = 1;
    const SaveResult written = writeDailyFile(*m);
    ASSERT_TRUE(written.saved()) << written.message;
    EXPECT_EQ(written.path, folder / "FarmDaily.txt");

    // Cost per weight is the cumulative cost over the live weight in kg: males 0.012 / 0.1, 0.027 /
    // 0.2, 0.047 / 0.3; a sex without weight shows 0. Day 4 lies past the market day.
    const std::string golden =
        "Farm\r\n"
        "Age  Live Wt Males   Live Wt Females Live Wt Mixed  Feed In Males   Feed In Females Feed In Mixed"
        " Total Feed In Males Total Feed In Females Total Feed In Mixed Cost per WT Males Cost per Wt"
        " Females Cost per Wt Mixed\r\n"
        " 1 \t0.100\t0.090\t0.095\t0.020\t0.018\t0.019\t0.020\t0.018\t0.019\t0.1200\t0.1100\t0.1153\r\n"
        " 2 \t0.200\t0\t0.100\t0.030\t0\t0.015\t0.050\t0.018\t0.034\t0.1350\t0\t0.1845\r\n"
        " 3 \t0.300\t0\t0.150\t0.040\t0\t0.020\t0.090\t0.018\t0.054\t0.1567\t0\t0.1897\r\n";
    EXPECT_EQ(TempFolder::read(written.path), golden);
}

// The day lines end at the market day, or before the first day the flock's own sex has no weight;
// a growout that missed its target (market day 98) gets no line past the days it grew.
TEST(DailyFileTest, DayLinesStopAtTheMarketDayOrTheOwnSexsLastWeight) {
    TempFolder folder;
    struct Case {
        int sex, marketDay;
        std::size_t days;
    };
    const Case cases[] = {
        {kMales, 3, 3},  {kMales, 2, 2}, {kFemales, 3, 1},  // females weigh nothing from day 2
        {kMixed, 98, 4},                                    // the tables end at day 4
        {kMales, 0, 4},                                     // no market day recorded: the weights decide
    };
    for (const Case& c : cases) {
        auto m = shortRun(folder);
        m->FlockSex = c.sex;
        m->MarketDay = c.marketDay;
        EXPECT_EQ(dailyFileLines(*m).size(), 2 + c.days) << "sex " << c.sex << ", market day " << c.marketDay;
    }
}

TEST(DailyFileTest, NoLocationWritesNothingAndAnUnwritableFolderIsReported) {
    TempFolder folder;
    auto m = shortRun(folder);
    m->LocationName.clear();
    EXPECT_EQ(writeDailyFile(*m).status, SaveResult::Status::Cancelled);

    m->LocationName = "Farm";
    m->LocationFolder = (folder / "no such folder").string();
    const SaveResult failed = writeDailyFile(*m);
    EXPECT_EQ(failed.status, SaveResult::Status::Failed);
    EXPECT_NE(failed.message.find("FarmDaily.txt"), std::string::npos) << failed.message;
}

struct FlockReportTest : ::testing::Test {
    TempFolder folder;
    std::unique_ptr<DataModel> model = shortRun(folder);
    DataModel& m = *model;
    FlockReportBoxes boxes{"DemoFarm", "Males", "2.800", "38.5", "1.934", "1.612"};

    void SetUp() override { m.DietCount = 4; }
};

// The text with every "~" made a no-break space, which joins a label to its value.
std::string joined(std::string text) {
    for (std::size_t at; (at = text.find('~')) != std::string::npos;) text.replace(at, 1, "\xC2\xA0");
    return text;
}

TEST_F(FlockReportTest, FirstReportHasTheTitleLaterOnesAppendTheirSummary) {
    newreport(m, boxes, "03-14-2024");
    const std::string first = joined(
        "[239]DemoFarm\n03-14-2024\n"
        "[196]Males   \t[1278]~~~~~~4   \t[1279]~~~2.800   \t[178]~~~38.5\n"
        "[74]~~~1.934   \tKestovarn~~~~1.612\n\n");
    EXPECT_EQ(m.ReportText, first);

    boxes.textCurrLivewt = "2.750";
    OLDReport(m, boxes);
    EXPECT_EQ(m.ReportText, first + joined("\n[196]Males   \t[1278]~~~~~~4   \t[1279]~~~2.750   \t[178]~~~"
                                           "38.5   \t[74]~~~1.934   \tKestovarn~~~~1.612\n"))
        << "two empty lines between the first and the second summary";

    // While the feed is diluted on the farm the summary names the diluting ingredient.
    m.DilutionOn = true;
    m.DilutionIng = 3;
    m.IngName(3) = "Wheat";
    m.DilutionFeed(kMales, 0) = 0.25;
    const std::string before = m.ReportText;
    OLDReport(m, boxes);
    EXPECT_TRUE(m.ReportText.ends_with("1.612\n[115]Wheat  0.2500 kg\n"))
        << m.ReportText.substr(before.size());
}

// The heading names the location and puts the date on the next line, so that the two never run
// together, whatever the language makes of the words before the name.
TEST_F(FlockReportTest, TheHeadingKeepsTheDateApartFromTheLocationInEitherLanguage) {
    avistrel::testing::useShippedPortuguese(m);
    const std::pair<int, std::string> headings[] = {{1, "Relat\xC3\xB3rio do Lote de DemoFarm"},
                                                    {0, "[239]DemoFarm"}};
    for (const auto& [language, heading] : headings) {
        m.Language = language;
        newreport(m, boxes, "13/12/2026");
        EXPECT_EQ(m.ReportText.substr(0, m.ReportText.find('\n', heading.size() + 1) + 1),
                  heading + "\n13/12/2026\n");
    }
}

// A printed line or a narrow window may break the summary only between its pairs (at a Tab and the
// blanks before it): in either language no label is torn from its value or split inside, as
// "Cost / Bird" would be at its blanks.
TEST_F(FlockReportTest, EachLabelStaysWithItsValueInEitherLanguage) {
    for (const int n :
         {kTextFlockSexLead, kTextNoOfDiets, kTextFinalFlockWt, kTextFlockAge, kTextCostPerBird})
        m.Lingafranca(0, n).clear();
    avistrel::testing::useShippedEnglish(m);
    avistrel::testing::useShippedPortuguese(m);
    for (const int language : {0, 1}) {
        m.Language = language;
        newreport(m, boxes, "14/12/2026");
        OLDReport(m, boxes);
        const std::string& report = m.ReportText;
        const std::string lines = report.substr(report.find("14/12/2026\n") + 11);
        int fields = 0;
        for (std::size_t start = 0; start < lines.size();) {
            std::size_t end = lines.find_first_of("\t\n", start);
            if (end == std::string::npos) end = lines.size();
            std::string field = lines.substr(start, end - start);
            while (!field.empty() && field.back() == ' ') field.pop_back();
            if (!field.empty()) ++fields;
            EXPECT_EQ(field.find(' '), std::string::npos) << "a blank that may break \"" << field << '"';
            start = end + 1;
        }
        EXPECT_EQ(fields, 12) << "two summaries of six pairs each\n" << report;
        std::string label = langText(m, kTextCostPerBird);
        for (std::size_t at; (at = label.find(' ')) != std::string::npos;) label.replace(at, 1, "\xC2\xA0");
        EXPECT_NE(report.find(joined(label + "~~~1.934")), std::string::npos) << report;
    }
}

TEST_F(FlockReportTest, ResultsNameWhatTheCostPerBirdHolds) {
    m.FeedCostPerBird = 1.33;
    m.ChickCost = 0.4;
    m.MillCostPerBird = 0.204;
    // Every word comes from the language table (shown here by number), as the report's other lines.
    EXPECT_EQ(flockResultsText(m, boxes),
              "[751] DemoFarm\n"
              "[752]  2.800 kg    [753]  38.5[93]    [754]  1.612\n"
              "[755]  1.934  =  [756] 1.330  +  [757] 0.400  +  [758] 0.204\n"
              "[759]\n");

    // A thinned flock's cost is shared over its catches: no single sum to show.
    m.ThinType = 2;
    const std::string thinned = flockResultsText(m, boxes);
    EXPECT_NE(thinned.find("[755]  1.934\n"), std::string::npos) << thinned;
    EXPECT_EQ(thinned.find("[757]"), std::string::npos) << thinned;

    // The calibration flock has no cost: the weight and the age alone.
    boxes.Text8.clear();
    boxes.TextCurrFG.clear();
    EXPECT_EQ(flockResultsText(m, boxes), "[751] DemoFarm\n[752]  2.800 kg    [753]  38.5[93]\n");
}

TEST_F(FlockReportTest, CatchesOfASplitAndOfAThinnedFlock) {
    // Split at 35 days: the males taken out at 2.1 kg, the rest grown on.
    m.ThinType = 1;
    m.NumThin = 1;
    m.FlockTarget(1) = 35;
    m.ThinLiveWt(1, kMales) = 2.1;
    m.ThinWeight(1, kMales) = 1.55;
    m.ThinWeight(2, kMales) = 1.7;
    m.ThinResult(1, kMales) = 1.61;
    m.ThinResult(2, kMales) = 2.02;
    newreport(m, boxes, "03-14-2024");
    EXPECT_NE(
        m.ReportText.find("38.5\n[191]35.00[93][175]2.100\n[187]1.550  1.700\n[181]1.6100  2.0200\n[66][74]"),
        std::string::npos)
        << m.ReportText;

    // Thinned three times: each value followed by two blanks.
    m.ThinType = 2;
    m.NumThin = 3;
    const double ages[4] = {0, 28, 32, 36};
    for (int i = 1; i <= 3; ++i) {
        m.FlockTarget(i) = ages[i];
        m.ThinLiveWt(i, kMales) = 1 + 0.5 * i;
        m.ThinWeight(i, kMales) = 1.4 + 0.1 * i;
        m.ThinResult(i, kMales) = 1.2 + 0.2 * i;
    }
    newreport(m, boxes, "03-14-2024");
    EXPECT_NE(m.ReportText.find(joined("38.5\n[192]3[1332]28.00 [142]  32.00 [142]  36.00 [142]  \n"
                                       "[194]1.500  2.000  2.500  \n"
                                       "[187]1.500  1.600  1.700  \n"
                                       "[181]1.4000  1.6000  1.8000  \n"
                                       "[66][74]~~~1.934")),
              std::string::npos)
        << m.ReportText;
}

}  // namespace
}  // namespace avistrel::core
