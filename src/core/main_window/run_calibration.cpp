// Run Calibration: checks, preparation, the fit and the results of the calibration tab, and the
// tab's small procedures.
#include "core/main_window/run_calibration.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>

#include "core/data/display_format.h"
#include "core/data/kept_fields.h"
#include "core/data/language.h"
#include "core/data/location_load.h"
#include "core/data/location_paths.h"
#include "core/data/number_text.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"
#include "core/data/units.h"
#include "core/data/value_ranges.h"
#include "core/main_window/current_calc.h"

namespace avistrel::core {

namespace {

// A number as the program shows it at full precision: up to 15 significant digits.
std::string fullNumber(double x) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.15g", x);
    return buffer;
}

// The growth curves and maintenance adjustments of both sexes, kept to be put back.
struct Curves {
    double param[3][4] = {};
    double maint[3] = {};
    explicit Curves(const DataModel& m) {
        for (int s = kMales; s <= kFemales; ++s) {
            for (int i = 0; i <= 3; ++i) param[s][i] = m.GrowthParam(s, i);
            maint[s] = m.MaintAdj(s);
        }
    }
    void put(DataModel& m) const {
        for (int s = kMales; s <= kFemales; ++s) {
            for (int i = 0; i <= 3; ++i) m.GrowthParam(s, i) = param[s][i];
            m.MaintAdj(s) = maint[s];
        }
    }
};

// The weight the tab holds is one a flock can have, for its unit.
bool plausibleWeight(const DataModel& m, double w) {
    switch (m.Units(1)) {
        case 1:
            return w <= 15;
        case 2:
            return w >= 800 && w <= 10000;
        default:
            return w <= 10;
    }
}

std::string days(const DataModel& m, double d) { return showNumber(m, d, "0.0#"); }
std::string ratio(const DataModel& m, double x) { return showNumber(m, x, "0.000"); }

// The line for the limit a sex's fit ended on: its maintenance first, since that is what sets how
// well the flock converts feed, then its growth curve; empty when it ended on none.
std::string limitLine(const DataModel& m, const CalibrationResult& r, int sex) {
    const std::string& name = langText(m, sex == kMales ? kTextMales : kTextFemales);
    switch (r.limitOf(sex, CalibParam::Maintenance)) {
        case CalibLimit::Upper:
            return name + ": " + langText(m, kTextCalibMaintUpper);
        case CalibLimit::Lower:
            return name + ": " + langText(m, kTextCalibMaintLower);
        case CalibLimit::Inside:
            break;
    }
    for (const CalibParam p :
         {CalibParam::StartWeight, CalibParam::Exponent, CalibParam::MatureWeight, CalibParam::Rate}) {
        if (r.limitOf(sex, p) == CalibLimit::Upper) return name + ": " + langText(m, kTextCalibCurveUpper);
        if (r.limitOf(sex, p) == CalibLimit::Lower) return name + ": " + langText(m, kTextCalibCurveLower);
    }
    return {};
}

}  // namespace

void calibgo(CalibrationTab& tab) {
    const auto positive = [](const std::string& t) { return TextToDouble(t) > 0; };
    if (positive(tab.Text3) && positive(tab.Text4) && positive(tab.Text5)) {
        tab.Command4Enabled = true;
        if (positive(tab.TextCalibDiet)) tab.Command4Colour = kCalibColourReady;
    }
}

void calibrationFeedTargets(DataModel& m, int sex, double x) {
    m.FeedIntake(sex, 100) = x;
    switch (sex) {
        case kMales:
            m.FeedIntake(kFemales, 100) = 0.839616786 * x + 0.176727089;
            m.FeedIntake(kMixed, 100) = (x + m.FeedIntake(kFemales, 100)) / 2;
            break;
        case kFemales:
            m.FeedIntake(kMales, 100) = 1.190908069 * x - 0.209886308;
            m.FeedIntake(kMixed, 100) = (x + m.FeedIntake(kMales, 100)) / 2;
            break;
        default:
            m.FeedIntake(kMales, 100) = 1.0844 * x - 0.0893;
            m.FeedIntake(kFemales, 100) = 2 * x - m.FeedIntake(kMales, 100);
            break;
    }
}

RunCalibrationResult RunCalibration(DataModel& m, MainGrids& grids, Prompter& prompter, CalibrationTab& tab,
                                    CalibrationColour colour) {
    RunCalibrationResult result;
    Grid& feed = grids.GridCalibFeed;
    // The calibration flock's diets change by the feed eaten on each (row 3 of its grid is a feed
    // amount, as its settings and inputs files keep it). The location's end ages and its number of
    // diets belong to the current flock's programme (its box shows the number, Current Calc grows
    // the flock on that many) and are saved with it: a calibration leaves them as they were.
    const KeptFields<&DataModel::DietEndAge, &DataModel::DietCount> keepCurrentProgramme(m);
    const auto recolour = [&](int rgb) {
        tab.Command4Colour = rgb;
        if (colour) colour(rgb);
    };
    const auto refuse = [&](const std::string& text) {
        prompter.message(text);
        return result;
    };

    // Checks.
    const double typedAge = TextToDouble(tab.Text5);
    if (typedAge > 70) prompter.message(langText(m, kTextCalibrateNotOlderThan70));
    m.GrowthErrorCode = 0;
    m.GrowthError = false;
    m.TraditionalBreed = false;
    tab.Label38 = langText(m, kTextLeanBreeds);
    tab.CommandSaveColour = kCalibColourButtonFace;
    tab.accepted = false;
    tab.verdict.clear();

    m.DietCount = std::clamp(TextToInteger(tab.TextCalibDiet).value_or(0), 0, kMaxDiet);
    if (m.DietCount == 0) {
        int count = 0;
        while (count < kMaxDiet && count + 1 < feed.cols() && TextToDouble(feed.textMatrix(4, count + 1)) > 0)
            ++count;
        m.CalcRunMode = 3;
        if (count == 0) return refuse(langText(m, kTextNoCalibDietsFound));
        if (!prompter.askYesNo(langTextWith(m, kTextFoundDietsRight, {std::to_string(count)}))) return result;
        m.DietCount = count;
    }
    tab.TextCalibDiet = std::to_string(m.DietCount);

    const double weight = TextToDouble(tab.Text3);
    const double feedGain = TextToDouble(tab.Text4);
    if (tab.comboCalibSex < kMixed || tab.comboCalibSex > kFemales)
        return refuse(langText(m, kTextSetFlockSex));
    if (tab.TextBox2.find_first_not_of(' ') == std::string::npos)
        return refuse(langText(m, kTextTypeNewLocationName));
    if (weight == 0) return refuse(langText(m, kTextSetFlockWeight));
    if (TextToDouble(tab.Text4) > 4) return refuse(langText(m, kTextLookAtKvo));
    if (!plausibleWeight(m, weight)) return refuse(langText(m, kTextCheckVavurizWeight));
    if (feedGain == 0) return refuse(langText(m, kTextSetFeedGain));
    if (typedAge == 0) return refuse(langText(m, kTextSetFlockAge));
    if (typedAge > 89) return refuse(langText(m, kTextSetFlockAgeLower));
    if (TextToDouble(feed.textMatrix(4, 1)) == 0) return refuse(langText(m, kTextSetDiet1Energy));

    // From here the button and the "Working" label show the run; they are put back on every way out.
    struct Restore {
        CalibrationTab& tab;
        DataModel& m;
        const std::function<void(int)>& recolour;
        ~Restore() {
            tab.Label32 = false;
            m.CalcRunMode = 0;
            recolour(kCalibColourButtonFace);
        }
    };
    const std::function<void(int)> recolourFn = recolour;
    const Restore restore{tab, m, recolourFn};

    // Preparation.
    recolour(kCalibColourPreparing);
    const bool comma = m.DecimalComma != 0;
    tab.Text3 = SwapDecimalSeparator(tab.Text3, comma);
    tab.Text4 = SwapDecimalSeparator(tab.Text4, comma);
    tab.Text5 = SwapDecimalSeparator(tab.Text5, comma);
    m.CalibInputs(0, 0) = typedAge;
    for (int r = 2; r <= 16 && r < feed.rows(); ++r)
        for (int c = 1; c <= m.DietCount && c < feed.cols(); ++c)
            feed.setTextMatrix(r, c, SwapDecimalSeparator(feed.textMatrix(r, c), comma));
    tab.Label32 = true;
    tab.Text7.clear();
    tab.TextFinalAge.clear();

    const int sex = tab.comboCalibSex;
    // The fit grows the calibration flock; the location's own flock keeps its sex, under which its
    // diet programme is kept and saved, whichever way the fit ends.
    const KeptFields<&DataModel::FlockSex> keepFlockSex(m);
    // The fit grows it in the calibration's weekly temperatures; the current flock's, which its
    // grid shows and Save All Current writes, stay as the user left them.
    const KeptFields<&DataModel::WeekTemp> keepWeekTemps(m);
    m.SavedFlockSex = sex;
    const double target = ConvertWeight(m, 1, weight) * 1000;
    m.FinalWeight = target / 1000;
    m.BodyWeight(sex, 100) = target;

    Grid& temps = grids.gridCalibTemp;
    for (int w = 1; w <= 15; ++w) {
        double t = w < temps.rows() ? TextToDouble(temps.textMatrix(w, 1)) : 0;
        ConvertTemperature(m, 1, t);
        if (t == 0) t = m.WeekTempDefault(w);
        m.CalibTempByWeek(w) = t;
        m.WeekTemp(w) = t;
        double shown = t;
        if (w < temps.rows()) temps.setTextMatrix(w, 1, temperatureText(m, ConvertTemperature(m, 2, shown)));
    }

    // The location's curves stay as they are unless the fit is accepted.
    const Curves before(m);
    m.MaintAdj(1) = 0;
    m.MaintAdj(2) = 0;
    for (int d = 1; d <= m.DietCount; ++d)
        for (int s = kMixed; s <= kFemales; ++s)
            m.DietEnergy(s, d) = ConvertEnergy(m, 1, TextToDouble(feed.textMatrix(4, d)));
    m.CalibMode = 1;

    const auto stop = [&](const std::string& text) {
        before.put(m);
        return refuse(text);
    };
    for (int d = 1; d <= m.DietCount; ++d) {
        const std::string energyText = feed.textMatrix(4, d);
        // A diet of the count without an energy would be grown on another diet's values.
        if (!(TextToDouble(energyText) > 0)) return stop(langText(m, kTextCheckCalibDietEnergyProtein));
        const double c = TextToDouble(feed.textMatrix(3, d));
        m.DietAmount(d) = ConvertWeight(m, 1, c);
        m.DietTable(d, 0) = ConvertWeight(m, 1, c);
        m.DietTable(d, 1) = ConvertEnergy(m, 1, TextToDouble(energyText));
        if (m.DietTable(d, 1) < 2000) {
            const auto answer = prompter.inputText(langTextWith(m, kTextCalibEnergyIs, {energyText}), {},
                                                   showNumberText(m, fullNumber(m.DietTable(d, 1))));
            // The energy typed is read as a box reads it, in the format in force: "3,100" is 3100
            // with a decimal point, never 3.1.
            m.DietTable(d, 1) = 0;
            if (answer) {
                NumberField field = valueRange(ValueRange::DietEnergy);
                if (const std::string row = feed.textMatrix(4, 0); !row.empty()) field.name = row;
                const FieldReading read = readNumberField(m, field, *answer);
                if (!read) return stop(read.message);
                m.DietTable(d, 1) = *read.value;
            }
        }
        for (int k = 2; k <= 13; ++k) m.DietTable(d, k) = TextToDouble(feed.textMatrix(k + 3, d));
        if (m.DietTable(d, 0) == 0) return stop(langText(m, kTextSetCalibDietFeedAmount));
        if (m.DietTable(d, 1) == 0 || m.DietTable(d, 2) == 0)
            return stop(langText(m, kTextCheckCalibDietEnergyProtein));
    }
    for (int d = 1; d <= m.DietCount; ++d) {
        const double e = m.DietTable(d, 1), p = m.DietTable(d, 2);
        if (e < 1900 || e > 4600 || p < 13 || p > 30)
            return stop(langText(m, kTextCheckCalibDietEnergyProtein));
    }
    for (int d = 1; d <= m.DietCount; ++d)
        for (int k = 1; k <= 15; ++k) m.EnzTestBase(d, k) = m.DietTable(d, k);

    // Targets.
    m.FeedGainCalc = feedGain;
    calibrationFeedTargets(m, sex, target * feedGain / 1000);

    // The fit.
    m.CalibMode = 1;
    recolour(kCalibColourFitting);
    m.FlockSex = kMixed;
    const CalibrationBoxes boxes{tab.Text3, tab.Text4, tab.Text5, tab.TextCalibDiet, sex};
    result.fit = CalibrateFlock(m, 1, boxes, feed, [&](int rgb) { recolour(rgb); });
    tab.verdict = calibrationVerdict(m, result.fit);

    switch (result.fit.end) {
        case CalibrationEnd::Accepted:
            break;
        case CalibrationEnd::NotAccepted:
            before.put(m);
            prompter.message(tab.verdict);
            result.end = RunCalibrationEnd::NotAccepted;
            return result;
        case CalibrationEnd::TargetsInvalid:
            before.put(m);
            // An age above 70 days was named before the fit; anything else the checks let through.
            if (!(typedAge > 70)) prompter.message(langText(m, kTextCalibrationFitFailed));
            return result;
        case CalibrationEnd::NoFeedIntake:
            before.put(m);
            prompter.message(langText(m, kTextFeedIntakeError));
            result.end = RunCalibrationEnd::Failed;
            return result;
        case CalibrationEnd::GrowoutFailed: {
            before.put(m);
            // The growout's own failure is what to put right, not the flock's age.
            const std::string why = growthFailureText(m, result.fit.lastRun);
            prompter.message(why.empty() ? langText(m, kTextCalibrationFitFailed) : why);
            result.end = RunCalibrationEnd::Failed;
            return result;
        }
    }

    // Results.
    m.TargetValue = target;
    m.FinalWeight = target / 1000;
    tab.Text7 = showNumber(m, m.FeedIntake(sex, 99) * 1000 / target, "#.##0");
    tab.TextFinalAge = showSig4(m, m.FinalAge);
    tab.CommandSaveColour = kCalibColourReady;
    tab.CommandSaveVisible = true;
    showFittedNumbers(grids.GridCalibNo, m);
    // The grid's tip, which follows a change of language (languageChanged).
    grids.GridCalibNo.setToolTipText(langText(m, kTextDoubleClickToClose));
    tab.accepted = true;
    ++m.CalibFitsAccepted;
    result.end = RunCalibrationEnd::Accepted;
    return result;
}

std::string calibNumberShown(const DataModel& m, int row, int sex) {
    // As the calibration numbers window shows them.
    if (row <= 4) return showNumber(m, m.GrowthParam(sex, row - 1), "#.####0");
    return showSig5(m, m.MaintAdj(sex));
}

void sizeCalibNumbers(Grid& calibNo) {
    calibNo.setColWidth(0, 900);
    for (int s = kMales; s <= kFemales; ++s) calibNo.setColWidth(s, 1000);
}

void showFittedNumbers(Grid& calibNo, const DataModel& m) {
    if (calibNo.rows() < 6) calibNo.setRows(6);
    if (calibNo.cols() < 3) calibNo.setCols(3);
    sizeCalibNumbers(calibNo);
    for (int r = 1; r <= 5; ++r) calibNo.setTextMatrix(r, 0, "Calib " + std::to_string(r));
    for (int s = kMales; s <= kFemales; ++s)
        for (int r = 1; r <= 5; ++r) calibNo.setTextMatrix(r, s, calibNumberShown(m, r, s));
}

void refreshCalibNumbers(Grid& calibNo, const DataModel& m) {
    if (!calibNo.inside(1, 1) || calibNo.textMatrix(1, 1).empty()) return;
    // The numbers shown by the menu are headed "Calib B" in the language they were shown in.
    const std::string& heading = calibNo.textMatrix(1, 0);
    if (heading == m.Lingafranca(0, kTextCalibB) || heading == m.Lingafranca(1, kTextCalibB)) {
        for (int r = 1; r <= 5; ++r)
            for (int s = kMales; s <= kFemales; ++s) calibNo.setTextMatrix(r, s, calibNumberShown(m, r, s));
        return;
    }
    showFittedNumbers(calibNo, m);
}

int savegomp(DataModel& m, const Grid& calibNo) {
    int taken = 0;
    for (int r = 1; r <= 5; ++r) {
        for (int s = kMales; s <= kFemales; ++s) {
            if (!calibNo.inside(r, s)) continue;
            // The grid shows the separator in force: a decimal comma reads as the point.
            // A cell that still shows the number in force keeps it with every digit it holds.
            if (calibNo.textMatrix(r, s) == calibNumberShown(m, r, s)) {
                ++taken;
                continue;
            }
            std::string text = CommaToPoint(calibNo.textMatrix(r, s));
            text.erase(0, std::min(text.size(), text.find_first_not_of(' ')));
            std::size_t used = 0;
            const double v = readLeadingNumber(text, &used);
            // Only a cell that is a number is taken: a blank cell must not wipe a calibration.
            if (text.empty() || used == 0 || !std::isfinite(v)) continue;
            if (r <= 4)
                m.GrowthParam(s, r - 1) = v;
            else
                m.MaintAdj(s) = v;
            ++taken;
        }
    }
    return taken;
}

std::string finalAgeSummary(const DataModel& m) {
    const double males = ConvertWeight(m, 2, m.BodyWeight(kMales, 100) / 1000);
    const double females = ConvertWeight(m, 2, m.BodyWeight(kFemales, 100) / 1000);
    return langTextWith(m, kTextCalibWeightsMales, {showSig4(m, males)}) + "\t" +
           langTextWith(m, kTextCalibWeightsFemales, {showSig4(m, females)}) + "\n" +
           langTextWith(m, kTextResultingKestovarn,
                        {showSig4(m, m.CalibFeedGain(kMales)), showSig4(m, m.CalibFeedGain(kFemales))});
}

CalibInputsText calibInputsOf(const CalibrationTab& tab, const MainGrids& grids) {
    // The file holds its numbers with a point, whatever separator the boxes and grids show.
    CalibInputsText t{tab.comboCalibSex,
                      fileNumberText(tab.Text3),
                      fileNumberText(tab.Text4),
                      fileNumberText(tab.Text5),
                      tab.TextCalibDiet,
                      fileNumberText(tab.TextFinalAge),
                      {},
                      {}};
    const Grid& feed = grids.GridCalibFeed;
    for (int k = 1; k <= kMaxDiet && k < feed.cols() && TextToDouble(feed.textMatrix(4, k)) > 0; ++k) {
        std::vector<std::string> diet;
        for (int r = 0; r < kCalibDietRows && r < feed.rows(); ++r)
            diet.push_back(fileNumberText(feed.textMatrix(r, k)));
        t.diets.push_back(std::move(diet));
    }
    const Grid& temps = grids.gridCalibTemp;
    for (int w = 1; w <= kCalibTempWeeks && w < temps.rows(); ++w)
        t.temperatures.push_back(fileNumberText(temps.textMatrix(w, 1)));
    return t;
}

void showCalibInputs(const DataModel& m, const CalibInputsText& inputs, CalibrationTab& tab,
                     MainGrids& grids) {
    tab.comboCalibSex = inputs.sexIndex;
    tab.Text3 = showNumberText(m, inputs.liveWeight);
    tab.Text4 = showNumberText(m, inputs.feedGain);
    tab.Text5 = showNumberText(m, inputs.age);
    tab.TextCalibDiet = inputs.dietCount;
    tab.TextFinalAge = showNumberText(m, inputs.fittedAge);
    Grid& feed = grids.GridCalibFeed;
    if (!inputs.diets.empty()) {
        // The file's diets replace the grid's, and no diet of before stays beside them.
        for (int k = 1; k <= kMaxDiet && k < feed.cols(); ++k) {
            const auto i = static_cast<std::size_t>(k - 1);
            for (int r = 0; r < kCalibDietRows && r < feed.rows(); ++r) {
                const auto j = static_cast<std::size_t>(r);
                feed.setTextMatrix(r, k,
                                   i < inputs.diets.size() && j < inputs.diets[i].size()
                                       ? dietCellTextOf(m, r, showNumberText(m, inputs.diets[i][j]))
                                       : std::string());
            }
        }
    }
    Grid& temps = grids.gridCalibTemp;
    for (std::size_t w = 0; w < inputs.temperatures.size(); ++w) {
        const int row = static_cast<int>(w) + 1;
        if (row < temps.rows())
            temps.setTextMatrix(row, 1, temperatureTextOf(m, showNumberText(m, inputs.temperatures[w])));
    }
}

std::optional<std::string> showLocationCalibInputs(DataModel& m, MainGrids& grids, CalibrationTab& tab) {
    const std::filesystem::path file = findFileCaseInsensitive(m.LocationFolder, m.LocationName + ".cal");
    CalibInputsText inputs;
    try {
        inputs = readCalibInputs(file, m);
    } catch (const FileError& e) {
        return failureText(m, e);
    }
    showCalibInputs(m, inputs, tab, grids);
    takeObservedWeights(m, inputs);
    tab.TextBox2 = m.LocationName;
    calibgo(tab);
    return std::nullopt;
}

std::optional<std::string> CmdCalibReload(DataModel& m, MainGrids& grids, Prompter& prompter,
                                          CalibrationTab& tab) {
    FileChoice choice;
    choice.title = langText(m, kTextLoadCalibValues);
    choice.filter = langText(m, kTextCalibrationFile) + "|*.cal";
    choice.folder = std::filesystem::path(m.LocationFolder);
    choice.fileName = "*.cal";
    const auto chosen = prompter.chooseOpenFile(choice);
    if (!chosen || chosen->filename() == "*.cal") return std::nullopt;
    const std::string path = chosen->string();
    if (!FileExists(*chosen)) {
        prompter.message(langTextWith(m, kTextCouldNotFind, {path}));
        return std::nullopt;
    }
    // Read whole before anything changes: a short or garbled file leaves the tab as it was.
    CalibInputsText inputs;
    try {
        inputs = readCalibInputs(*chosen);
    } catch (const FileError& e) {
        prompter.message(failureText(m, e));
        return std::nullopt;
    }
    const std::string location = locationOfCalibInputs(*chosen);
    const PathParts parts = SplitPathName(location);
    auto loaded = std::make_unique<DataModel>(m);
    if (!parts.folder.empty()) loaded->LocationFolder = parts.folder;
    const LoadResult load = LoadLocation(*loaded, parts.name);
    if (!load.ok) {
        prompter.message(toldText(m, load.told, load.message));
        return std::nullopt;
    }
    // The observed weights are kept in the weight unit of their location, known once it is read.
    try {
        inputs = readCalibInputs(*chosen, *loaded);
    } catch (const FileError& e) {
        prompter.message(failureText(m, e));
        return std::nullopt;
    }
    m = *loaded;
    if (!load.message.empty()) prompter.message(toldText(m, load.told, load.message));
    showCalibInputs(m, inputs, tab, grids);
    takeObservedWeights(m, inputs);
    m.PhaseColumns = std::clamp(TextToInteger(inputs.dietCount).value_or(0), 0, kMaxDiet);
    tab.Label38 = load.breedLabel;
    tab.Command4Enabled = true;
    calibgo(tab);
    return parts.name;
}

std::string calibrationVerdict(const DataModel& m, const CalibrationResult& r) {
    if (r.accepted()) return langText(m, kTextCalibAccepted);
    std::string t = langText(m, kTextCalibNotAccepted);
    const auto line = [&](const std::string& s) {
        if (!s.empty()) t += "\n" + s;
    };
    if (r.lastRun.outcome != GrowthOutcome::Reached) {
        line(langText(m, kTextCalibWeightNotReached));
    } else {
        if (r.ageMissed())
            line(langTextWith(m, r.ageDifference > 0 ? kTextCalibAgeLate : kTextCalibAgeEarly,
                              {days(m, r.finalAge), days(m, r.targetAge), days(m, std::abs(r.ageDifference)),
                               days(m, kCalibAgeLimit)}));
        if (r.feedGainMissed())
            line(langTextWith(m, r.feedGainDifference > 0 ? kTextCalibFeedGainHigh : kTextCalibFeedGainLow,
                              {ratio(m, r.feedGain), ratio(m, r.targetFeedGain),
                               ratio(m, std::abs(r.feedGainDifference)), ratio(m, kCalibFeedGainLimit)}));
    }
    bool onLimit = false;
    for (const int sex : {kMales, kFemales}) {
        if (r.sex != kMixed && r.sex != sex) continue;
        const std::string s = limitLine(m, r, sex);
        onLimit = onLimit || !s.empty();
        line(s);
    }
    if (!onLimit) line(langText(m, kTextCalibNoLimit));
    return t;
}

}  // namespace avistrel::core
