// The optimisation report file: settings, optimised diets, the growout day by day and the limits
// the diets were formulated with.
#include "core/formulation/optimisation_report.h"

#include <cstdio>
#include <initializer_list>
#include <vector>

#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"
#include "core/data/units.h"
#include "core/model/body_parts.h"

namespace avistrel {

namespace {

// Appends a Tab and a cell's text to a line.
void cell(std::string& line, const std::string& text) {
    line += '\t';
    line += text;
}

std::string dateText(const OptimisationReportChoices& c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", c.day, c.month, c.year);
    return buf;
}

std::string settingsSummary(const DataModel& m, const OptimisationReportChoices& c) {
    std::string s = langText(m, kTextOptRestrictions) + " ";
    if (c.feedGainLimited) s += langText(m, kTextOptKestovarnLimited) + "  ";
    if (c.carcassSet) s += langText(m, kTextOptCarcassSet) + "  ";
    if (c.totalEnergy) s += langText(m, kTextOptTotalEnergy) + " ";
    if (!c.feedGainLimited && !c.carcassSet && !c.totalEnergy) s += langText(m, kTextOptNoRestrictions);
    return s;
}

// A section's title: its kind, then what it holds.
std::string sectionTitle(const DataModel& m, int kind, int what) {
    return langText(m, kind) + "          " + langText(m, what);
}

const std::string& sexLabel(const DataModel& m) {
    if (m.FlockSex == kMales) return langText(m, kTextMales);
    if (m.FlockSex == kFemales) return langText(m, kTextFemales);
    return langText(m, kTextMixed);
}

// The two heading lines of the growth table, a text per cell; the texts hold the blanks that line the
// cells up under the tab stops. The second line has always ended with a double quote.
std::string growthHeading(const DataModel& m, std::initializer_list<int> texts, const char* end) {
    std::string line;
    for (int n : texts) {
        if (n != *texts.begin()) line += '\t';
        line += langText(m, n);
    }
    return line + end;
}

// The report's text, line by line.
class Report {
  public:
    explicit Report(const DataModel& m) : m_(m) {}

    std::vector<std::string> build(const OptimisationReportChoices& c) {
        const DataModel& m = m_;
        add(langText(m, kTextLocationName) + "\t" + m.LocationName + "\t" + langText(m, kTextOptDate) + "\t" +
            dateText(c) + ";");
        add(langText(m, kTextFlockSex) + "\t" + sexLabel(m) + "  " + settingsSummary(m, c));
        add(langText(m, kTextFlockWeight) + "\t" + FormatSig5(ConvertWeight(m, 2, m.FinalWeight)) + "\t" +
            langText(m, kTextFlockAge) + "\t" + FormatSig4(m.FinalAge) + ";");
        add(langText(m, kTextCurrentCostPerBird) + "\t" + FormatSig5(m.BaselineCost) + "\t\t" +
            langText(m, kTextOptimised) + "\t" + FormatSig5(m.BestCost));
        if (m.CarcValueOn) {
            // The carcass values sit at the end of the table: the current run's at (0, 100), the
            // optimised run's at (1, 100); (1, 0) holds the baseline cost.
            const double current = m.OptCarcTable(0, 100), optimised = m.OptCarcTable(1, 100);
            add(langText(m, kTextCarcassValuePerBird) + "\t" + FormatSig5(current) + "\t\t" +
                langText(m, kTextOptimised) + "\t" + FormatSig5(optimised));
            add(langText(m, kTextCarcassValueLessCost) + "\t" + FormatSig5(current - m.OptCarcTable(1, 0)) +
                "\t\t" + langText(m, kTextOptimised) + "\t" + FormatSig5(optimised - m.BestCost));
        }
        add("  ");

        add(sectionTitle(m, kTextOptDietResults, kTextOptDietContents));
        add("  ");
        add(dietHeading());
        std::string line = langText(m, kTextOptFeedPerBird);
        for (int d = 1; d <= m.DietCount; ++d) cell(line, FormatSig4(ConvertWeight(m, 2, m.DietAmount(d))));
        add(line + ";");
        line = langText(m, kTextCost) + feedPriceUnitText(m);
        for (int d = 1; d <= m.DietCount; ++d) cell(line, FormatSig4(m.OptDietNutValue(d, 0)));
        add(line + ";");
        for (int n = 2; n <= m.NutCount; ++n) {
            line = m.NutName(n);
            for (int d = 1; d <= m.DietCount; ++d) cell(line, FormatSig4(m.OptDietNutValue(d, n - 1)));
            add(line + ";");
        }

        add(" ");
        add(" ");
        add(sectionTitle(m, kTextOptDietResults, kTextOptIngredientWeights));
        add("  ");
        add(dietHeading());
        for (int i = 1; i <= m.IngCount; ++i) {
            line = m.IngName(i);
            for (int d = 1; d <= m.DietCount; ++d) cell(line, FormatSig4(m.IngInclusion(d, i)));
            add(line + ";");
        }

        add(" ");
        add(sectionTitle(m, kTextOptGrowthResults, kTextOptWeightAndIntake));
        add("  ");
        add(growthHeading(m,
                          {kTextOptAgeHeading, kTextOptLiveWeightHeading, kTextOptDailyHeading,
                           kTextOptAccumulatedHeading, kTextOptZeroMortHeading, kTextBreastMuscle},
                          ";"));
        add(growthHeading(m,
                          {kTextOptDaysUnit, kTextOptLiveWeightUnit, kTextOptDailyFeedUnit,
                           kTextOptAccumulatedFeedUnit, kTextOptKestovarnUnit, kTextOptBreastMuscleUnit},
                          "\";"));
        const int s = m.FlockSex;
        double eaten = 0;
        for (int day = 1; day <= m.FinalAge && day < kMaxDay; ++day) {
            const double weight = m.BodyWeight(s, day);
            const double daily = ConvertWeight(m, 1, m.OptDayTable(s, day)) * 1000;
            eaten += daily;
            add(formatNumber(day, "##") + "\t" + formatNumber(weight, "####.0") + "\t" +
                formatNumber(daily, "####.0") + "\t" + formatNumber(eaten, "####.0") + "\t" +
                formatNumber(weight > 0 ? eaten / weight : 0, "##.##0 ") + "\t" +
                formatNumber(m.OptCarcTable(s, day), "###.#0") + "\t" +
                FormatSig4(m.PartWt(s, kPectoral, day)) + ";");
        }

        add(" ");
        add(sectionTitle(m, kTextOptDietInputs, kTextOptNutrientLimits));
        add("  ");
        add(dietHeading());
        for (int n = 1; n <= m.NutCount; ++n) add(limits(m.NutName(n), m.OptNutRestrict, n - 1));
        add(" ");
        add(" ");
        add(sectionTitle(m, kTextOptDietInputs, kTextOptIngredientLimits));
        add("  ");
        add(dietHeading());
        for (int i = 1; i <= m.IngCount; ++i) add(limits(m.IngName(i), m.OptIngRestrict, i));
        return std::move(lines_);
    }

  private:
    void add(std::string line) { lines_.push_back(std::move(line)); }

    std::string dietHeading() const {
        const std::string* names[] = {&langText(m_, kTextDiet1), &langText(m_, kTextDiet2),
                                      &langText(m_, kTextDiet3), &langText(m_, kTextDiet4),
                                      &langText(m_, kTextDiet5)};
        std::string line;
        for (int d = 1; d <= m_.DietCount; ++d) cell(line, *names[d - 1]);
        return line + ";";
    }

    template <typename Table>
    std::string limits(const std::string& name, const Table& table, int item) const {
        std::string line = name;
        for (int d = 1; d <= m_.DietCount; ++d) {
            if (d > 1) line += "   ";
            cell(line, FormatSig4(table(d, kMin, item)));
            cell(line, FormatSig4(table(d, kMax, item)));
        }
        return line + ";";
    }

    const DataModel& m_;
    std::vector<std::string> lines_;
};

}  // namespace

std::string optimisationReportName(const DataModel& m, const OptimisationReportChoices& choices) {
    return "OPT" + m.LocationName + FormatMonthYear(dateText(choices), true, "") + ".TXT";
}

ReportOutcome WriteOptimizationReport(DataModel& m, const OptimisationReportChoices& choices,
                                      core::Prompter& prompter) {
    const std::filesystem::path folder(m.LocationFolder);
    std::filesystem::path path = folder / optimisationReportName(m, choices);
    if (std::filesystem::exists(path) && !prompter.askYesNo(langText(m, kTextReplaceOptimisationReport))) {
        core::FileChoice choice;
        choice.filter = langText(m, kTextTextFiles) + "|*.txt";
        choice.folder = folder;
        choice.fileName = path.filename().string();
        const auto chosen = prompter.chooseSaveFile(choice);
        if (!chosen) return {ReportStatus::Declined, {}};
        path = *chosen;
    }
    if (utf8Length(path.filename().string()) < 5) return {ReportStatus::NameTooShort, {}};

    writeTextLines(path, Report(m).build(choices));
    m.PrintFileName = path.string();
    m.ReportFileName = m.PrintFileName;
    return {ReportStatus::Written, path};
}

}  // namespace avistrel
