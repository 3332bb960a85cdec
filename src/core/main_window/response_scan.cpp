// The response scan of the current feed, its two output files and the plot range file.
#include "core/main_window/response_scan.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "core/data/diet_file.h"
#include "core/data/error_text.h"
#include "core/data/language.h"
#include "core/data/location_paths.h"
#include "core/data/number_text.h"
#include "core/data/seq_file.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"
#include "core/data/units.h"
#include "core/data/value_ranges.h"
#include "core/main_window/current_calc.h"
#include "core/model/body_parts.h"

namespace avistrel::core {

namespace fs = std::filesystem;

namespace {

constexpr int kFirstScaledRow = 2;  // protein; rows 2..14 follow the amino-acid axis
constexpr int kLastScaledRow = 14;
constexpr int kLysineRow = 5;
constexpr int kProteinRow = 2;
constexpr int kEnergyItem = 1;
constexpr int kPointsPerDiet = kScanSteps * kScanSteps;

int scanDiets(const DataModel& m) { return std::clamp(m.DietCount, 0, kMaxDiet); }

double feedGainOf(const DataModel& m) {
    const double grams = m.BodyWeight(m.FlockSex, std::clamp(m.MarketDay, 0, kMaxDay));
    return grams > 0 ? m.TotalFeed * 1000 / grams : 0.0;
}

}  // namespace

double defaultEnergyStep(int energyUnit) {
    static constexpr double kSteps[] = {20, 10, 0.02, 0.01, 0.005};
    return kSteps[std::clamp(energyUnit, 0, 4)];
}

double energyPerFactorUnit(int energyUnit) {
    static constexpr double kPerUnit[] = {1, 0.5, 0.001, 0.0005, 0.0008};
    return kPerUnit[std::clamp(energyUnit, 0, 4)];
}

void applyPlotFactors(const DataModel& m, const PlotFactors& factors, ResponseScanSettings& s) {
    s.energyStep = 2 * factors.energy * energyPerFactorUnit(m.Units(0));
    s.aminoStep = factors.lysine / 1000;
}

const NumberField& plotFactorField(PlotFactor factor) {
    static const NumberField fields[] = {
        valueRange(ValueRange::PlotEnergy),
        valueRange(ValueRange::PlotLysine),
        valueRange(ValueRange::PlotFeedIntake),
    };
    return fields[static_cast<int>(factor)];
}

std::optional<PlotFactors> readPlotFactors(const fs::path& file, Told* problem) {
    if (!FileExists(file)) return std::nullopt;
    try {
        SeqReader in(file);
        PlotFactors f;
        const auto next = [&](PlotFactor factor) {
            const double v = in.readNumber();
            return fileValueIn(v, plotFactorField(factor), file, in.lineNumber());
        };
        f.energy = next(PlotFactor::Energy);
        f.lysine = next(PlotFactor::Lysine);
        return f;
    } catch (const FileError& e) {
        if (problem) *problem = toldJoined({e.told(), toldValue("; "), told(kTextDefaultRangesUsed)});
    } catch (const std::exception& e) {
        if (problem)
            *problem =
                toldJoined({toldValue(file.string() + ": " + e.what() + "; "), told(kTextDefaultRangesUsed)});
    }
    return std::nullopt;
}

void writePlotFactors(const fs::path& file, const PlotFactors& factors) {
    SeqWriter out;
    out.number(factors.energy).endLine();
    out.number(factors.lysine).endLine();
    out.text("top number is energy factor as energy units per step, second is lysine factor as percent")
        .endLine();
    out.save(file);
}

void fillScanLevels(DataModel& m, const ResponseScanSettings& s) {
    const int diets = scanDiets(m);
    for (int d = 1; d <= diets; ++d) {
        if (!s.leastCost) {
            m.NutRestrict(d, kMin, kEnergyItem) = m.DietTable(d, kEnergyItem);
            m.NutRestrict(d, kMin, kProteinRow) = m.DietTable(d, kProteinRow);
            m.NutRestrict(d, kMin, kLysineRow) = m.DietTable(d, kLysineRow);
        }
        const double energy = m.NutRestrict(d, kMin, kEnergyItem);
        const double protein = m.NutRestrict(d, kMin, kProteinRow);
        const double lysine = m.NutRestrict(d, kMin, kLysineRow);
        for (int step = 0; step < kScanSteps; ++step) {
            const double share = 1 + (step - kScanCentre) * s.aminoStep;
            m.ScanLevels(d, step, kScanEnergy) = energy + (step - kScanCentre) * s.energyStep;
            m.ScanLevels(d, step, kScanProtein) = protein * share;
            m.ScanLevels(d, step, kScanLysine) = lysine * share;
        }
    }
    m.WorkValues(0) = s.energyStep;
    m.WorkValues(1) = s.aminoStep;
    m.LysineMode = s.lysineMode;
}

// The diets as the scan starts from them: formulated at their own restrictions, energy in the user's
// unit, price per feed unit in item 0; and their restrictions and programme.
struct ResponseScan::Start {
    decltype(DataModel::DietTable) table;
    decltype(DataModel::NutRestrict) restrict;
    decltype(DataModel::DietEndAge) endAge;
    decltype(DataModel::DietAmount) amount;
};

ResponseScan::ResponseScan(DataModel& m, Formulation& lp, const ResponseScanSettings& s,
                           ResponseScanRecord& record)
    : m_(m), lp_(lp), s_(s), record_(record), guard_(m), start_(std::make_unique<Start>()) {
    Start& k = *start_;
    k.table = m.DietTable;
    k.restrict = m.NutRestrict;
    k.endAge = m.DietEndAge;
    k.amount = m.DietAmount;
    for (int d = 1; d <= scanDiets(m); ++d)
        if (m.DietCost(d) > 0) k.table(d, 0) = m.DietCost(d);
}

ResponseScan::~ResponseScan() = default;

bool ResponseScan::growPoint() {
    DataModel& m = m_;
    const int diets = scanDiets(m);
    // The growth model reads energy in kcal per kg; the programme's changes are those of the start.
    for (int k = 1; k <= diets; ++k)
        m.DietTable(k, kEnergyItem) = ConvertEnergy(m, 1, m.DietTable(k, kEnergyItem));
    m.DietEndAge = start_->endAge;
    m.DietAmount = start_->amount;
    m.BodyWeight(1, 0) = m.GrowthParam(1, 0);
    m.BodyWeight(2, 0) = m.GrowthParam(2, 0);
    m.TargetKind = 1;
    m.TargetValue = s_.targetGrams;
    m.GrowthError = false;
    m.GrowthErrorCode = 0;
    const FlockGrowth grown = growCurrentFlock(m, 0, &prefix_);
    return grown.ok() && !m.GrowthError && feedGainOf(m) > 0;
}

void ResponseScan::point(int d, int e, int p) {
    DataModel& m = m_;
    const Start& k = *start_;
    const int diets = scanDiets(m);
    // Every other diet as it was formulated at its own restrictions; diet d from its start.
    for (int j = 1; j <= diets; ++j)
        for (int n = 0; n <= kMaxNut; ++n) m.DietTable(j, n) = k.table(j, n);
    for (int n = 0; n <= kMaxNut; ++n) {
        m.NutRestrict(d, kMin, n) = k.restrict(d, kMin, n);
        m.NutRestrict(d, kMax, n) = k.restrict(d, kMax, n);
    }

    const double energy = m.ScanLevels(d, e, kScanEnergy);
    // The share of the base level, taken from the same base the level was made from.
    const double share = 1 + (p - kScanCentre) * s_.aminoStep;
    m.DietTable(d, kEnergyItem) = energy;
    m.NutRestrict(d, kMin, kEnergyItem) = energy;
    for (int n = kFirstScaledRow; n <= kLastScaledRow; ++n) {
        m.NutRestrict(d, kMin, n) = share * k.restrict(d, kMin, n);
        if (!s_.lysineMode) m.DietTable(d, n) = share * k.table(d, n);
    }
    if (!s_.leastCost) {
        // Given diets: the contents move with the axes, the minimums only label them.
        for (int n = kFirstScaledRow; n <= kLastScaledRow; ++n) m.DietTable(d, n) = share * k.table(d, n);
    }

    bool feasible = true;
    if (s_.leastCost) {
        // Between the points of a diet only its limits move: after its first point the programme
        // keeps its coefficients.
        if (firstPoint_) {
            lp_.BuildLPMatrix(d);
            firstPoint_ = false;
        } else {
            lp_.RebuildLPLimits(d);
        }
        lp_.LPCOSTAtNewLimits(d);
        feasible = m.LPErrorsByDiet(d) == 0;
        if (feasible) {
            m.DietTable(d, 0) = m.DietCost(d);
            if (m.EnzymeAddOn && m.EnzymeDoseOn(d) == 1) {
                const int ing = std::clamp(m.EnzymeIng, 0, kMaxIng);
                for (int n = 1; n <= std::min(m.NutCount, kMaxNut); ++n)
                    m.DietTable(d, n) +=
                        m.NutMatrix(std::min(n + 1, kMaxNut + 1), ing) * m.EnzymeDose(d) / 100;
                m.DietTable(d, 0) += ConvertFeedAmount(m, 1, m.IngPrice(ing) * m.EnzymeDose(d) / 100);
            }
        } else {
            // An infeasible point is labelled with its grid levels.
            m.DietTable(d, kEnergyItem) = energy;
            m.DietTable(d, kLysineRow) = share * k.table(d, kLysineRow);
            if (!s_.lysineMode) m.DietTable(d, kProteinRow) = share * k.table(d, kProteinRow);
        }
    }
    const bool oversupplied = feasible && m.DietTable(d, kLysineRow) > 3 * m.NutRestrict(d, kMin, kLysineRow);

    record_.energy(d, e, p) = m.DietTable(d, kEnergyItem);
    record_.amino(d, e, p) = m.DietTable(d, s_.lysineMode ? kLysineRow : kProteinRow);
    for (int j = 1; j <= diets; ++j) record_.dietCost(d, e, p, j) = m.DietTable(j, 0);

    ++tally_.points;
    bool grown = false;
    if (!feasible || oversupplied) {
        ++tally_.infeasible;
    } else if (growPoint()) {
        grown = true;
    } else {
        ++tally_.growthFailures;
    }
    if (!grown) {
        for (int measure = 1; measure <= kScanMeasures; ++measure)
            if (measure != kMeasureBirdValue || m.CarcValueOn) m.ScanResults(measure, d, e, p) = -1;
        return;
    }
    m.ScanResults(kMeasureFeedGain, d, e, p) = feedGainOf(m);
    m.ScanResults(kMeasureAge, d, e, p) = m.FinalAge;
    m.ScanResults(kMeasureCost, d, e, p) = m.FeedCostPerBird + m.MillCostPerBird + m.ChickCost;
    m.ScanResults(kMeasureBreast, d, e, p) = m.PartWtAtAge(kPectoral) / 1000;
    m.ScanResults(kMeasureLegThigh, d, e, p) = (m.PartWtAtAge(kThighMeat) + m.PartWtAtAge(kDrumMeat)) / 1000;
    m.ScanResults(kMeasureWing, d, e, p) = (m.PartWtAtAge(25) + m.PartWtAtAge(18)) / 1000;
    double carcass = 0;
    for (int part = 12; part <= 26; ++part) carcass += m.PartWtAtAge(part);
    m.ScanResults(kMeasureCarcass, d, e, p) = carcass / 1000;
    m.ScanResults(kMeasureFatPad, d, e, p) = m.PartWtAtAge(27) / 1000;
    if (m.CarcValueOn) m.ScanResults(kMeasureBirdValue, d, e, p) = m.CarcValuePerBird(0);
}

void ResponseScan::scanDiet(int d, FunctionRef<void(int, int)> progress) {
    if (d < 1 || d > scanDiets(m_)) return;
    prefix_.keepUntilDiet(d);
    firstPoint_ = true;
    int done = 0;
    for (int e = 0; e < kScanSteps; ++e) {
        for (int p = 0; p < kScanSteps; ++p) {
            point(d, e, p);
            ++done;
            if (progress) progress(done, kPointsPerDiet);
        }
    }
    prefix_.keepUntilDiet(0);
    // The next diet starts from the diets as they were.
    guard_.restore();
}

std::vector<std::string> dietPlotLines(const DataModel& m, const ResponseScanSettings& s,
                                       const ResponseScanRecord& record) {
    const int diets = scanDiets(m);
    SeqWriter out;
    out.text("Diet No.").tab().text("Energy.").tab().text(s.lysineMode ? "Lysine," : "Protein.").tab();
    out.text("Age,days.").tab().text("Kestovarn").tab();
    for (int k = 1; k <= diets; ++k) out.text("Diet " + std::to_string(k)).tab();
    if (s.leastCost) out.text("Cost/Bird.").tab();
    out.text("Br Meatyld").tab().text("Leg ThighYld").tab().text("Wing_yld").tab().text("fat_pad wt");
    if (m.CarcValueOn) {
        out.text("   Carc Value").endLine();
    } else {
        out.text(" ").endLine();
        out.text("Values of -1 indicate one of the diets was infeasible.").endLine();
    }
    for (int d = 1; d <= diets; ++d) {
        for (int e = 0; e < kScanSteps; ++e) {
            for (int p = 0; p < kScanSteps; ++p) {
                auto measure = [&](int n) { return m.ScanResults(n, d, e, p); };
                out.integer(d).zone();
                out.text(FormatSig4(record.energy(d, e, p))).tab();
                out.text(FormatSig4(record.amino(d, e, p))).tab();
                out.text(FormatSig3(measure(kMeasureAge))).tab();
                out.text(FormatSig5(measure(kMeasureFeedGain))).zone();
                out.text(FormatSig5(measure(kMeasureCost))).tab();
                for (int k = 1; k <= diets; ++k) out.text(FormatSig4(record.dietCost(d, e, p, k))).tab();
                if (s.leastCost) out.text(FormatSig4(measure(kMeasureCost))).tab();
                out.text(FormatSig5(measure(kMeasureBreast))).tab();
                out.text(FormatSig5(measure(kMeasureLegThigh))).tab();
                out.text(FormatSig5(measure(kMeasureWing))).tab();
                out.text(FormatSig5(measure(kMeasureFatPad)));
                if (m.CarcValueOn) out.tab().text(FormatSig5(measure(kMeasureBirdValue)));
                out.endLine();
            }
        }
    }
    return out.lines();
}

RunSummary runSummaryOf(const Grid& griddiff) {
    RunSummary run;
    for (int i = 1; i <= 5; ++i)
        for (int c = 0; c <= 1; ++c)
            if (i < griddiff.rows() && c < griddiff.cols()) run[i - 1][c] = griddiff.textMatrix(i, c);
    return run;
}

std::vector<std::string> plotSummaryLines(const DataModel& m, const RunSummary& run) {
    SeqWriter out;
    for (const auto& row : run) out.text(row[0]).zone().text(row[1]).endLine();
    const double f0 = TextToDouble(CommaToPoint(run[2][1]));
    const double c0 = TextToDouble(CommaToPoint(run[4][1]));
    struct Table {
        int measure;
        const char* label;
    };
    static constexpr Table kTables[] = {{kMeasureCost, "Feed Cost"},
                                        {kMeasureFeedGain, "Kestovarn"},
                                        {kMeasureAge, "Age, Days"},
                                        {kMeasureBreast, "Br. Meat Yield"},
                                        {kMeasureLegThigh, "Leg Thigh Yld"}};
    const int diets = scanDiets(m);
    for (const Table& t : kTables) {
        for (int d = 1; d <= diets; ++d) {
            out.text("Diet No. " + std::to_string(d) + "     " + t.label).endLine();
            out.tab().endLine();
            for (int e = 0; e < kScanSteps; ++e) {
                for (int p = 0; p < kScanSteps; ++p) {
                    const double fg = m.ScanResults(kMeasureFeedGain, d, e, p);
                    // The run's cost is feed and milling; the point's holds the chick as well.
                    const double cost = m.ScanResults(kMeasureCost, d, e, p) - m.ChickCost;
                    const bool feasible = fg > 0 && m.ScanResults(kMeasureCost, d, e, p) > 0;
                    if (feasible && fg <= f0 && cost <= c0)
                        out.text(FormatSig5(m.ScanResults(t.measure, d, e, p))).tab();
                    else
                        out.text("     ").tab();
                }
                out.text(" ").endLine();
            }
        }
    }
    return out.lines();
}

ResponseScanOutcome plotCurrentFeed(CommandContext& ctx, const CurrentFlockForm& form,
                                    const ResponseScanChoices& choices) {
    DataModel& m = ctx.m;
    Prompter& prompter = ctx.prompter;
    ResponseScanOutcome outcome;
    if (!flockResultsShown(ctx.values)) {
        prompter.message(langText(m, kTextCostPerBirdMissing));
        outcome.end = ResponseScanEnd::Refused;
        return outcome;
    }
    if (!prompter.askYesNo(langText(m, kTextTakesALittleTime))) {
        outcome.end = ResponseScanEnd::Declined;
        return outcome;
    }
    ResponseScanSettings s;
    s.leastCost = form.costChoice == kLeastCost;
    s.lysineMode = choices.lysineBox;
    if (s.lysineMode) prompter.message(langText(m, kTextProteinRatioedToLysine));

    const int diets = scanDiets(m);
    s.targetGrams = ConvertWeight(m, 1, TextToDouble(CommaToPoint(form.textCurrLivewt))) * 1000;
    if (!(s.targetGrams > 0) || diets == 0) {
        prompter.message(langText(m, kTextCostPerBirdMissing));
        outcome.end = ResponseScanEnd::Refused;
        return outcome;
    }

    // Whatever happens below, the diets end as they are now.
    DietStateGuard original(m);
    // Without protein minimums the diets' own contents are the bases of the amino-acid axis.
    if (m.NutRestrict(1, kMin, kProteinRow) == 0) {
        for (int d = 1; d <= diets; ++d) {
            if (m.NutRestrict(d, kMin, kProteinRow) == 0)
                m.NutRestrict(d, kMin, kProteinRow) = m.DietTable(d, kProteinRow);
            if (m.NutRestrict(d, kMin, kLysineRow) == 0)
                m.NutRestrict(d, kMin, kLysineRow) = m.DietTable(d, kLysineRow);
        }
    }
    for (int d = 1; d <= diets; ++d) {
        if (m.NutRestrict(d, kMin, kLysineRow) == 0) {
            prompter.message(langText(m, kTextLysineValuesNeeded));
            outcome.end = ResponseScanEnd::Refused;
            return outcome;
        }
    }
    s.energyStep = defaultEnergyStep(m.Units(0));
    const fs::path rangeFile = fs::path(m.ProgramFolder) / kPlotRangeFileName;
    if (FileExists(rangeFile) && prompter.askYesNo(langText(m, kTextAdjustedValuesExist))) {
        Told problem;
        if (const auto factors = readPlotFactors(rangeFile, &problem))
            applyPlotFactors(m, *factors, s);
        else if (const std::string said = toldText(m, problem); !said.empty())
            prompter.message(said);
    }

    auto record = std::make_unique<ResponseScanRecord>();
    try {
        // The diets as the scan starts from them: formulated at their restrictions (or as given),
        // energy in the user's unit.
        if (s.leastCost) {
            FormulationMessages messages;
            formulateDiets(m, ctx.lp, messages);
        } else {
            for (int d = 1; d <= diets; ++d) {
                m.DietTable(d, kEnergyItem) = m.DietTableSave(d, kEnergyItem);
                m.DietCost(d) = m.DietTable(d, 0);
            }
        }
        fillScanLevels(m, s);
        ResponseScan scan(m, ctx.lp, s, *record);
        if (choices.started) choices.started();
        int before = 0;
        auto progress = [&](int done, int) {
            if (choices.progress) choices.progress(before + done, diets * kPointsPerDiet);
        };
        for (int d = 1; d <= diets; ++d) {
            scan.scanDiet(d, progress);
            before += kPointsPerDiet;
        }
        outcome.tally = scan.tally();
    } catch (const std::exception& e) {
        prompter.message(langText(m, kTextError) + std::to_string(errorNumber(e)) + " (" +
                         (dynamic_cast<const FileError*>(&e) ? failureText(m, e) : errorDescription(e)) +
                         ")");
        outcome.end = ResponseScanEnd::Failed;
        return outcome;
    }
    original.restore();
    // The growth tables go back to the flock of the last Current Calc, which the window still shows
    // and the other commands (daily plot, calcium advice) read: its diets and programme are back,
    // and growing them again gives the same flock.
    m.GrowthError = false;
    growCurrentFlock(m, 0);

    try {
        writeTextLines(locationFile(m, m.LocationName + "DietPlot.txt"), dietPlotLines(m, s, *record));
        writeTextLines(locationFile(m, m.LocationName + "Plot.txt"),
                       plotSummaryLines(m, runSummaryOf(ctx.grids.griddiff)));
    } catch (const FileError& e) {
        prompter.message(failureText(m, e));
    }
    if (outcome.tally.growthFailures > 0)
        prompter.message(langTextWith(
            m, kTextPointsNotGrown,
            {std::to_string(outcome.tally.growthFailures), std::to_string(outcome.tally.points)}));
    ctx.values.PlotMode = 0;
    return outcome;
}

std::string scanResultsNote(const DataModel& m, bool feedIntakeAsked) {
    std::string note = langTextWith(m, kTextPlotFilesAre,
                                    {locationFile(m, m.LocationName + "DietPlot.txt").string(),
                                     locationFile(m, m.LocationName + "Plot.txt").string()});
    if (feedIntakeAsked) note = langText(m, kTextPlotVariesNoFeed) + "\n" + note;
    return note;
}

}  // namespace avistrel::core
