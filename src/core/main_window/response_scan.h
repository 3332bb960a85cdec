// The response scan of the current feed ("Plot Current Feed"): each diet's energy and protein (or
// lysine) moved over a 21 x 21 grid around the current levels, every point formulated and grown,
// the outcomes kept for the outcome grid plot and written to the location's "DietPlot.txt" and
// "Plot.txt"; and the plot range file "plotdat.dat" that sets the grid's steps.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/data_model.h"
#include "core/data/function_ref.h"
#include "core/data/kept_fields.h"
#include "core/data/number_field.h"
#include "core/data/told.h"
#include "core/formulation/diet_formulation.h"
#include "core/model/growth_run.h"
#include "core/workspace/command_context.h"
#include "core/workspace/main_form.h"

namespace avistrel::core {

inline constexpr int kScanSteps = 21;    // levels per axis, 0..20
inline constexpr int kScanCentre = 10;   // the current level
inline constexpr int kScanMeasures = 9;  // measures 1..9 of ScanResults

// Kinds of ScanLevels.
inline constexpr int kScanLysine = 0;
inline constexpr int kScanEnergy = 1;
inline constexpr int kScanProtein = 2;

// The measures of ScanResults.
inline constexpr int kMeasureFeedGain = 1;
inline constexpr int kMeasureAge = 2;
inline constexpr int kMeasureCost = 3;
inline constexpr int kMeasureBreast = 4;
inline constexpr int kMeasureLegThigh = 5;
inline constexpr int kMeasureWing = 6;
inline constexpr int kMeasureCarcass = 7;
inline constexpr int kMeasureFatPad = 8;
inline constexpr int kMeasureBirdValue = 9;

// What a scan moves and how far.
struct ResponseScanSettings {
    bool leastCost = true;    // formulate every point; otherwise the diets are taken as given
    bool lysineMode = false;  // the second axis is lysine, and the amino-acid minimums follow it
    double energyStep = 20;   // between neighbouring energy levels, in the user's energy unit
    double aminoStep = 0.01;  // between neighbouring protein or lysine levels, a share of the base
    double targetGrams = 0;   // the live weight every point is grown to
};

// The energy step of a scan without a plot range file, by energy unit (Units(0)).
double defaultEnergyStep(int energyUnit);

// The two factors of the plot range file: the energy factor (in the user's energy unit, scaled as
// the plot range window shows it) and the lysine factor (per cent either way of the current level).
struct PlotFactors {
    double energy = 10;
    double lysine = 10;
};
// The energy that one unit of the energy factor moves the range on each side, by energy unit.
double energyPerFactorUnit(int energyUnit);
// The scan steps that reproduce the range the plot range window shows for these factors: ten steps
// either way cover 20 x the factor's energy and the factor's per cent of lysine.
void applyPlotFactors(const DataModel& m, const PlotFactors& factors, ResponseScanSettings& s);

// The plot range file, kept in the program folder (the window and the scan read and write the same
// file). Reading needs two number lines; anything else reads as no file.
inline constexpr std::string_view kPlotRangeFileName = "plotdat.dat";
// The factors' ranges, for the plot range window's cells and the file alike: the energy factor 0.1 to
// 100 units, the lysine and feed-intake factors 0.1 to 99 per cent either way.
enum class PlotFactor { Energy = 0, Lysine, FeedIntake };
const NumberField& plotFactorField(PlotFactor factor);
// A factor outside its range (or a file that does not read) gives no factors, and, when problem is
// given, the reason naming the file and line, for the language in use to word: the scan then keeps
// its default steps.
std::optional<PlotFactors> readPlotFactors(const std::filesystem::path& file, Told* problem = nullptr);
// Three lines: the two factors and the line that explains them. Throws FileError.
void writePlotFactors(const std::filesystem::path& file, const PlotFactors& factors);

// The levels printed for each point, and each diet's cost per feed unit there (index k = diet k).
struct ResponseScanRecord {
    Dbl<kMaxDiet, 20, 20> energy;
    Dbl<kMaxDiet, 20, 20> amino;
    Dbl<kMaxDiet, 20, 20, kMaxDiet> dietCost;
};

struct ResponseScanTally {
    int points = 0;          // points scanned
    int infeasible = 0;      // the scanned diet could not be formulated, or its lysine was over-supplied
    int growthFailures = 0;  // the growout failed or did not reach its target
};

// Fills ScanLevels and WorkValues(0..1) for diets 1..DietCount from the settings. With given costs
// the diets' energy, protein and lysine contents are first copied into their minimums (the bases).
void fillScanLevels(DataModel& m, const ResponseScanSettings& s);

// Keeps every diet as it stands (contents, minimums and maximums, formula, cost, programme, target)
// and puts them all back when it goes, however the work ends.
using DietStateGuard = KeptFields<&DataModel::DietTable, &DataModel::DietTableSave, &DataModel::NutRestrict,
                                  &DataModel::DietCost, &DataModel::IngInclusion, &DataModel::LPErrorsByDiet,
                                  &DataModel::DietEndAge, &DataModel::DietAmount, &DataModel::TargetKind,
                                  &DataModel::TargetValue>;

// One scan. Construction keeps every diet as it stands (contents, minimums and maximums, formula,
// cost, programme); destruction puts them all back, however the scan ends. In least-cost mode the
// diets must have been formulated at their restrictions already (a Current Calc); the other diets
// keep those formulas while one diet is scanned. Fill ScanLevels first (fillScanLevels).
class ResponseScan {
  public:
    ResponseScan(DataModel& m, Formulation& lp, const ResponseScanSettings& s, ResponseScanRecord& record);
    ~ResponseScan();
    ResponseScan(const ResponseScan&) = delete;
    ResponseScan& operator=(const ResponseScan&) = delete;

    // Scans diet d over its 441 points into ScanResults and the record. progress(done, total) is
    // called after every point with the points done so far of this diet. Failures are counted, not
    // shown; GrowthError is cleared before every growout. Allocates nothing.
    void scanDiet(int d, FunctionRef<void(int done, int total)> progress = {});

    const ResponseScanTally& tally() const { return tally_; }

  private:
    struct Start;
    void point(int d, int e, int p);
    bool growPoint();

    DataModel& m_;
    Formulation& lp_;
    ResponseScanSettings s_;
    ResponseScanRecord& record_;
    DietStateGuard guard_;
    std::unique_ptr<Start> start_;
    // The days before the scanned diet comes in are the same at every point of its scan.
    GrowthPrefix prefix_;
    bool firstPoint_ = true;  // the next point is the first of its diet's scan
    ResponseScanTally tally_;
};

// The text of "DietPlot.txt" for diets 1..DietCount as the record and ScanResults hold them.
std::vector<std::string> dietPlotLines(const DataModel& m, const ResponseScanSettings& s,
                                       const ResponseScanRecord& record);

// The current run as the comparison grid shows it: rows 1..5 (caption, value): flock sex, live
// weight, feed-to-gain, age, and feed plus milling cost per bird.
using RunSummary = std::array<std::array<std::string, 2>, 5>;
RunSummary runSummaryOf(const Grid& griddiff);

// The text of "Plot.txt": the current run, then per measure (cost, feed-to-gain, age, breast meat,
// leg and thigh) and diet a 21 x 21 table holding the points that are feasible and at least as good
// as the current run in both feed-to-gain and cost (the cost without the chick, as the run's is).
std::vector<std::string> plotSummaryLines(const DataModel& m, const RunSummary& run);

// ---- The command ----

enum class ResponseScanEnd { Completed, Refused, Declined, Failed };

struct ResponseScanOutcome {
    ResponseScanEnd end = ResponseScanEnd::Completed;
    ResponseScanTally tally;
    bool completed() const { return end == ResponseScanEnd::Completed; }
};

// What the command reads of the main window besides the form.
struct ResponseScanChoices {
    bool lysineBox = false;  // Check3: amino acids follow lysine
    // Called once the questions are answered and the scan starts, so the window can show that it
    // is working; progress as for ResponseScan::scanDiet, with done counted over all diets.
    FunctionRef<void()> started;
    FunctionRef<void(int done, int total)> progress;
};

// "Plot Current Feed": the checks and questions, the scan of every diet, the two files in the
// location's folder, and PlotMode 0 for the outcome grid plot. The diets are as before afterwards.
// Failures inside the scan are counted and told once at the end; a file that cannot be written is
// told, and the results stay for the plot.
ResponseScanOutcome plotCurrentFeed(CommandContext& ctx, const CurrentFlockForm& form,
                                    const ResponseScanChoices& choices);

// Where a finished scan left its results: the files of every point and of the points that beat the
// last Current Calc. After "Feed Intake Effect" (feedIntakeAsked) it first says that the scan does
// not vary the amount of feed, so that no feed-intake file is looked for.
std::string scanResultsNote(const DataModel& m, bool feedIntakeAsked);

}  // namespace avistrel::core
