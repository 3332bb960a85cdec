// The flock report that every Current Calc extends, and the location's daily growth file.
#include "core/main_window/flock_report.h"

#include <algorithm>
#include <ctime>
#include <string_view>

#include "core/data/display_format.h"
#include "core/data/language.h"
#include "core/data/location_paths.h"
#include "core/data/number_text.h"
#include "core/data/seq_file.h"
#include "core/data/text_ids.h"
#include "core/data/units.h"

namespace avistrel::core {

namespace {

// A label with its value, joined by blanks that never break a line ("\xC2\xA0", the no-break space):
// a printed line or a narrow window breaks the summary between its pairs only, never inside "Cost / Bird"
// or between a label and its figure.
std::string pair(std::string_view label, std::string_view gap, std::string_view value) {
    std::string r;
    for (const std::string_view part : {label, gap, value})
        for (const char c : part) {
            if (c == ' ' || c == '\t')
                r += "\xC2\xA0";
            else
                r += c;
        }
    return r;
}

// The summary of the flock as both reports start it: sex, number of diets, live weight and age.
std::string summary(const DataModel& m, const FlockReportBoxes& b) {
    return pair(langText(m, kTextFlockSexLead), "", b.ComboCurrSex) + "   \t" +
           pair(langText(m, kTextNoOfDiets), "     ", integerText(m.DietCount)) + "   \t" +
           pair(langText(m, kTextFinalFlockWt), "   ", b.textCurrLivewt) + "   \t" +
           pair(langText(m, kTextFlockAge), "   ", b.Text6);
}

std::string costAndFeedGain(const DataModel& m, const FlockReportBoxes& b) {
    return pair(langText(m, kTextCostPerBird), "   ", b.Text8) + "   \t" +
           pair("Kestovarn", "    ", b.TextCurrFG);
}

// The catches of a split flock (the split and the birds grown on) or of a thinned one.
std::string catches(const DataModel& m) {
    const int S = std::clamp(m.FlockSex, 0, 2);
    auto weight = [&m](double kg) { return showSig4(m, ConvertWeight(m, 2, kg)); };
    std::string r;
    if (m.ThinType == 1) {
        r += langText(m, kTextFlockSplitAt) + showSig4(m, m.FlockTarget(1)) + langText(m, kTextDaysAfterAge);
        r += langText(m, kTextAtLiveWeightOf) + weight(m.ThinLiveWt(1, S)) + "\n";
        r += langText(m, kTextEachCatchFeedToGain) + showSig4(m, m.ThinWeight(1, S)) + "  " +
             showSig4(m, m.ThinWeight(2, S)) + "\n";
        r += langText(m, kTextEachCatchCost) + showSig5(m, m.ThinResult(1, S)) + "  " +
             showSig5(m, m.ThinResult(2, S)) + "\n";
        r += langText(m, kTextWholeFlock);
    } else if (m.ThinType > 1) {
        const int n = std::clamp(m.NumThin, 0, kMaxThin);
        r += langText(m, kTextThinnedLead) + std::to_string(m.NumThin) + langText(m, kTextTimesAt);
        for (int i = 1; i <= n; ++i) r += showSig4(m, m.FlockTarget(i)) + " " + langText(m, kTextDays) + "  ";
        r += '\n';
        r += langText(m, kTextEachCatchLiveWeight);
        for (int i = 1; i <= n; ++i) r += weight(m.ThinLiveWt(i, S)) + "  ";
        r += '\n';
        r += langText(m, kTextEachCatchFeedToGain);
        for (int i = 1; i <= n; ++i) r += showSig4(m, m.ThinWeight(i, S)) + "  ";
        r += '\n';
        r += langText(m, kTextEachCatchCost);
        for (int i = 1; i <= n; ++i) r += showSig5(m, m.ThinResult(i, S)) + "  ";
        r += '\n';
        r += langText(m, kTextWholeFlock);
    }
    return r;
}

}  // namespace

std::string flockSexText(const DataModel& m, int sex) {
    constexpr int kSexTexts[3] = {kTextMixed, kTextMales, kTextFemales};
    return langText(m, kSexTexts[std::clamp(sex, 0, 2)]);
}

void newreport(DataModel& m, const FlockReportBoxes& boxes, std::string_view date) {
    // The date on a line of its own: after a tab it could stand right against a long location name.
    std::string r = langText(m, kTextFlockReportFor) + boxes.List1 + "\n" + std::string(date) + "\n";
    r += summary(m, boxes) + "\n";
    r += catches(m);
    r += costAndFeedGain(m, boxes) + "\n\n";
    m.ReportText = std::move(r);
}

void OLDReport(DataModel& m, const FlockReportBoxes& boxes) {
    m.ReportText += '\n';
    m.ReportText += summary(m, boxes) + "   \t" + costAndFeedGain(m, boxes) + "\n";
    if (m.DilutionOn)
        m.ReportText +=
            langText(m, kTextDilutedOnFarmWith) + m.IngName(std::clamp(m.DilutionIng, 0, kMaxIng)) + "  " +
            showSig5(m, m.DilutionFeed(std::clamp(m.FlockSex, 0, 2), 0)) + weightUnitLabel(m) + "\n";
}

std::string flockResultsText(const DataModel& m, const FlockReportBoxes& boxes) {
    auto text = [&m](int n) -> const std::string& { return langText(m, n); };
    std::string r = text(kTextResultsOfFlockFor) + " " + boxes.List1 + "\n";
    r += text(kTextResultsLiveWeight) + "  " + boxes.textCurrLivewt + weightUnitLabel(m) + "    " +
         text(kTextResultsAge) + "  " + boxes.Text6 + text(kTextDaysAfterAge);
    if (!boxes.TextCurrFG.empty()) r += "    " + text(kTextResultsFeedToGain) + "  " + boxes.TextCurrFG;
    r += '\n';
    if (boxes.Text8.empty()) return r;
    r += text(kTextResultsCostPerBird) + "  " + boxes.Text8;
    // A thinned or split flock's cost is shared over its catches, which the report lists.
    if (m.ThinType == 0)
        r += "  =  " + text(kTextResultsFeed) + " " + showSig4(m, m.FeedCostPerBird) + "  +  " +
             text(kTextResultsChick) + " " + showSig4(m, m.ChickCost) + "  +  " + text(kTextResultsMillHaul) +
             " " + showSig4(m, m.MillCostPerBird);
    r += '\n';
    r += text(kTextResultsCostNote) + "\n";
    return r;
}

std::vector<std::string> dailyFileLines(const DataModel& m) {
    SeqWriter out;
    out.text(m.LocationName).endLine();
    const std::string& males = langText(m, kTextMales);
    const std::string& females = langText(m, kTextFemales);
    const std::string& mixed = langText(m, kTextMixed);
    out.text("Age  Live Wt " + males + "   Live Wt " + females + " Live Wt " + mixed +
             langText(m, kTextFeedColumn) + " In " + males + "   Feed In " + females + " Feed In " + mixed +
             " Total Feed In " + males + " Total Feed In " + females + " Total Feed In " + mixed +
             " Cost per WT " + males + " Cost per Wt " + females + " Cost per Wt " + mixed)
        .endLine();

    // Columns in the order males, females, mixed.
    constexpr int kSexes[3] = {kMales, kFemales, kMixed};
    const int own = std::clamp(m.FlockSex, 0, 2);
    // The growout's days end on the market day; nothing after it belongs to this flock.
    const int lastDay = m.MarketDay > 0 ? std::min(m.MarketDay, kMaxDay) : kMaxDay;
    double eaten[3] = {0, 0, 0};
    for (int d = 1; d <= lastDay && m.BodyWeight(own, d) > 0; ++d) {
        std::string weight[3], intake[3], total[3], cost[3];
        for (int i = 0; i < 3; ++i) {
            const int s = kSexes[i];
            const double live = ConvertWeight(m, 2, m.BodyWeight(s, d) / 1000);
            const double feed = ConvertWeight(m, 2, m.FeedIntake(s, d));
            eaten[i] += feed;
            weight[i] = CommaToPoint(FormatSig4(live));
            intake[i] = CommaToPoint(FormatSig4(feed));
            total[i] = CommaToPoint(FormatSig4(eaten[i]));
            cost[i] = CommaToPoint(FormatSig5(m.BodyWeight(s, d) > 0 ? m.CumFeedCost(s, d) / live : 0.0));
        }
        out.integer(d);
        for (const std::string* field : {weight, intake, total, cost})
            for (int i = 0; i < 3; ++i) out.tab().text(field[i]);
        out.endLine();
    }
    return out.lines();
}

std::filesystem::path dailyFilePath(const DataModel& m) {
    return locationFile(m, m.LocationName + "Daily.txt");
}

SaveResult writeDailyFile(const DataModel& m) {
    if (m.LocationName.empty()) return SaveResult{};
    return saveTextLines(dailyFilePath(m), dailyFileLines(m));
}

std::string reportDate(const DataModel& m) { return showToday(m); }

}  // namespace avistrel::core
