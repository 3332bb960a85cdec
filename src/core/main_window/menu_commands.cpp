// The rules behind the main window's menus and small command buttons: the withdrawal time and the
// sale price asked for, restrictions reset from the grid, a grid saved as text, a matrix or report
// file chosen from any folder, the amino-acid needs listing and the calibration numbers.
#include "core/main_window/menu_commands.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "core/data/diet_file.h"
#include "core/data/display_format.h"
#include "core/data/function_ref.h"
#include "core/data/language.h"
#include "core/data/location_load.h"
#include "core/data/location_paths.h"
#include "core/data/matrix_file.h"
#include "core/data/number_field.h"
#include "core/data/number_text.h"
#include "core/data/restrictions_by_name.h"
#include "core/data/save_result.h"
#include "core/data/seq_file.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"
#include "core/data/units.h"
#include "core/data/value_ranges.h"
#include "core/main_window/location_choice.h"
#include "core/main_window/location_list.h"
#include "core/main_window/location_save.h"
#include "core/main_window/run_calibration.h"
#include "core/model/calibration_support.h"

namespace avistrel::core {

namespace fs = std::filesystem;

NumberField withdrawalField() { return valueRange(ValueRange::WithdrawalDays); }
NumberField birdPriceField() { return valueRange(ValueRange::BirdPrice); }

// True only when both limits were stored. A cancelled dialog or an answer that readNumberField
// turns down leaves the limits as they were; only the latter is told.
bool SetWithdrawal(DataModel& m, Prompter& prompter) {
    const auto answer = prompter.inputText(langText(m, kTextEnterWithdrawalDays));
    if (!answer) return false;
    const FieldReading read = readNumberField(m, withdrawalField(), *answer);
    if (!read) {
        prompter.message(read.message);
        return false;
    }
    const double days = *read.value;
    m.WithdrawalLimit(1) = days;
    // The second limit lies a quarter of a day after the first: an answer of 7 stores 7 and 7.25.
    // Only the typed number is checked against the field's range, the derived one is not.
    m.WithdrawalLimit(2) = days + 0.25;
    return true;
}

// The result tells whether the price file was written, not whether the price changed. The model
// takes the new price before the write, so it holds that price even when false comes back from a
// failed save.
bool PricedeBird(DataModel& m, Prompter& prompter) {
    if (m.LocationName.empty()) {
        prompter.message(langText(m, kTextOpenLocationForBirdPrice));
        return false;
    }
    const std::string current = numberText(m.BirdPrice);
    const auto answer = prompter.inputText(langTextWith(m, kTextEnterSalePrice, {current}), {}, current);
    if (!answer) return false;
    // An empty answer keeps the price in force but still goes on to write it to the file, whereas
    // a cancelled dialog has already left without writing.
    if (!answer->empty()) {
        const FieldReading read = readNumberField(m, birdPriceField(), *answer);
        if (!read) {
            prompter.message(read.message);
            return false;
        }
        m.BirdPrice = *read.value;
    }
    SeqWriter out;
    out.number(m.BirdPrice).endLine();
    // The file holds one line with the price and takes its name from the location, "North" giving
    // "NorthPrice.txt". This is why an empty location name is refused at the start.
    const SaveResult saved = saveTextLines(locationFile(m, m.LocationName + "Price.txt"), out.lines());
    if (!saved.saved()) prompter.message(toldText(m, saved.told, saved.message));
    return saved.saved();
}

// Takes the minimums shown in the grid back into the restrictions, diet d from column d and
// nutrient n from row n + 3. Only minimums already above zero are replaced, so the grid cannot add
// a limit where none was set.
void ResetGrid(DataModel& m, const Grid& currFeed) {
    for (int d = 1; d <= std::clamp(m.DietCount, 0, kMaxDiet); ++d) {
        for (int n = 1; n <= 14; ++n) {
            const double oldMin = m.NutRestrict(d, kMin, n);
            // The bounds keep a small grid from being read past its end: with 10 rows, nutrients 1
            // to 6 are reached (6 + 3 = 9, the last row) and the others keep their limits.
            if (oldMin <= 0 || n + 3 >= currFeed.rows() || d >= currFeed.cols()) continue;
            const double newMin = TextToDouble(currFeed.textMatrix(n + 3, d));
            m.NutRestrict(d, kMin, n) = newMin;
            // The maximum moves by as much as the minimum, so the span between them stays: minimum
            // 0.8 and maximum 1.0 with 0.9 in the grid give 0.9 and 1.1. A maximum of zero is left
            // alone, or the shift would turn it into a limit.
            if (m.NutRestrict(d, kMax, n) > 0) m.NutRestrict(d, kMax, n) += newMin - oldMin;
        }
    }
}

// Gives the path written, or nothing when the dialog was cancelled, the name was too short or the
// write failed. Only a failed write is told to the user.
std::optional<fs::path> SaveExcel(const DataModel& m, Prompter& prompter, Grid& grid,
                                  std::string_view listText) {
    FileChoice choice;
    choice.title = langText(m, kTextSavingResultsToText);
    choice.filter = langText(m, kTextTextFiles) + "|*.txt";
    choice.folder = fs::path(m.LocationFolder);
    choice.fileName = std::string(listText) + " Result.txt";
    const auto chosen = prompter.chooseSaveFile(choice);
    // The length counts the file name with its extension but without its folder: "abc.txt" has 7
    // characters and ends the command without a message, "abcd.txt" has 8 and passes.
    if (!chosen || utf8Length(chosen->filename().string()) < 8) return std::nullopt;
    // The whole grid goes out, its title rows and columns included.
    const int fixedRows = grid.fixedRows(), fixedCols = grid.fixedCols();
    grid.setFixedRows(0);
    grid.setFixedCols(0);
    std::vector<std::string> lines;
    for (int r = 0; r < grid.rows(); ++r) {
        std::string line;
        // The tab goes before each cell but the first, so an empty cell keeps its place and no
        // line gains a column at its end.
        for (int c = 0; c < grid.cols(); ++c) line += (c ? "\t" : "") + fileNumberText(grid.textMatrix(r, c));
        lines.push_back(std::move(line));
    }
    // The fixed rows and columns are put back before the write, so the grid looks as before even
    // when saving fails.
    grid.setFixedRows(fixedRows);
    grid.setFixedCols(fixedCols);
    const SaveResult saved = saveTextLines(*chosen, lines);
    if (!saved.saved()) {
        prompter.message(toldText(m, saved.told, saved.message));
        return std::nullopt;
    }
    return *chosen;
}

// The order matters: the limits are kept by name while the old matrix is still in the model, then
// the file is read, then the limits are carried over to the new names. True means the new matrix
// is in force.
bool openMatrixFile(DataModel& m, Prompter& prompter, FunctionRef<bool()> mayOpen) {
    FileChoice choice;
    choice.title = langText(m, kTextOpenMatrixFile);
    choice.filter = langText(m, kTextMatrixFile) + "|*Matrix.txt;*.mat";
    choice.folder = fs::path(m.LocationFolder);
    const auto chosen = prompter.chooseOpenFile(choice);
    // mayOpen is asked only after a file was chosen, so a cancelled dialog raises no further
    // question. An empty mayOpen counts as consent.
    if (!chosen || (mayOpen && !mayOpen())) return false;
    // The matrix is read where it lies: the location keeps its folder and its own matrix file.
    const auto kept = std::make_unique<RestrictionsByName>(keepRestrictionsByName(m));
    const MatrixLoad load = readChosenFile(m, *chosen, m.MatrixFileName, [&] { return LoadLP(m); });
    if (!load.message.empty()) prompter.message(toldText(m, load.told, load.message));
    // A load that fails without a reason of its own still gets a message here, so that the user is
    // not left with a silent refusal. A load that succeeds may have a message too, told just
    // above.
    if (!load.loaded && load.message.empty())
        prompter.message(langTextWith(m, kTextCouldNotFind, {chosen->string()}));
    if (!load.loaded) return false;
    // The file may hold its nutrients and ingredients in another order: each limit stays on the
    // name it was set for, and the user learns which limits found no name to stay on.
    const std::vector<std::string> dropped = carryRestrictionsByName(m, *kept);
    if (!dropped.empty()) {
        std::string names;
        for (const std::string& name : dropped)
            names += (names.empty() ? "" : ", ") + nutrientNameShown(m, name);
        prompter.message(langTextWith(m, kTextRestrictionsDropped, {chosen->filename().string(), names}));
    }
    // The editors and the diets' rows work on the matrix just read, as after a choice of a location.
    copyWorkingToImportSide(m);
    return true;
}

// Puts the chosen file into PrintFileName and sets PrintKind to 1 for the caller to go on with.
// PrintKind changes only when true is returned.
bool previousReport(DataModel& m, Prompter& prompter) {
    FileChoice choice;
    choice.title = langText(m, kTextPreviousReport);
    choice.filter = langText(m, kTextTextFiles) + "|*.TXT;*.txt";
    choice.folder = fs::path(m.LocationFolder);
    const auto chosen = prompter.chooseOpenFile(choice);
    if (!chosen) return false;
    // The bare pattern returned as a name means that no file was picked.
    if (chosen->string() == "*.txt") {
        prompter.message(langText(m, kTextNoFileChosen));
        return false;
    }
    m.PrintFileName = chosen->string();
    // Here the whole path is measured, not the file name alone as in SaveExcel. PrintFileName
    // already holds the path when a short one is turned down.
    if (utf8Length(m.PrintFileName) < 7) return false;
    m.PrintKind = 1;
    return true;
}

// Rows 0 to 3 and column 0 keep their colours. With 14 nutrients, rows 4 to 18 are reset, or fewer
// when the grid ends sooner.
void clearGivenCostMarks(Grid& currFeed, const DataModel& m) {
    for (int r = 4; r <= m.NutCount + 4 && r < currFeed.rows(); ++r)
        for (int c = 1; c <= kMaxDiet && c < currFeed.cols(); ++c)
            currFeed.setCellBackColour(r, c, kDefaultColour);
}

std::string ratioSwitchText(const DataModel& m) {
    return langTextWith(m, kTextRatioSwitchSaves, {"Avistrel \u2122"}) + "\n" +
           langText(m, kTextRatioSwitchBack);
}

// The name without an extension is tried first, and the first file found wins. Nothing is returned
// when neither is in the program folder.
std::optional<fs::path> farmDistributionProgram(const DataModel& m) {
    for (const char* name : {"Quintrel", "Quintrel.exe"}) {
        const fs::path program = findFileCaseInsensitive(fs::path(m.ProgramFolder), name);
        if (FileExists(program)) return program;
    }
    return std::nullopt;
}

// The list is in order of preference. Language 1 puts its own page in front, and the general
// guides still follow, so a missing translation falls back to them.
std::optional<fs::path> userGuideFile(const DataModel& m) {
    std::vector<const char*> names;
    if (m.Language == 1) names.push_back("help/index-pt.html");
    for (const char* name : {"help/index.html", "HelpAvistrel.html", "HelpAvistrel.chm"})
        names.push_back(name);
    for (const char* name : names) {
        const fs::path file = findFileCaseInsensitive(fs::path(m.ProgramFolder), name);
        if (FileExists(file)) return file;
    }
    return std::nullopt;
}

// Each line holds a day and its 12 needs, first all days of the males, then those of the females.
// The sex is not written: the day starting again at 1 is what separates the two blocks.
fs::path WriteXminFile(DataModel& m) {
    SeqWriter out;
    // Part days are dropped: a final age of 42.7 gives 42 lines for each sex. Below 1 there are no
    // lines, and kMaxDay caps the count so that AANeeds is not read past its last day.
    const int days = std::clamp(static_cast<int>(std::floor(m.FinalAge)), 0, kMaxDay);
    for (int s = kMales; s <= kFemales; ++s) {
        for (int d = 1; d <= days; ++d) {
            out.integer(d).tab();
            for (int a = 1; a <= 12; ++a) out.number(m.AANeeds(s, d, a)).tab();
            out.text(" ").endLine();
        }
    }
    // The listing goes beside the location's files, where the needs window looks for it.
    const fs::path file = locationFile(m, "XMIN.TXT");
    out.save(file);
    m.CalFileName = m.LocationFolder + "XMIN.TXT";
    return file;
}

// Runs in a fixed order: checks that change nothing, the question about replacing files, the
// model's values, then the files as one batch with the calibration first. Every early return gives
// a result with saved false and no parts written.
NewLocationSave SaveWithoutCalibration(DataModel& m, MainGrids& g, Prompter& prompter,
                                       const NewLocationBoxes& boxes) {
    NewLocationSave result;
    std::string typed = boxes.TextBox2;
    RemoveBlanks(typed);
    if (typed.empty()) {
        prompter.message(langText(m, kTextTypeNewLocationName));
        return result;
    }
    if (TextToDouble(boxes.Text3) == 0) {
        prompter.message(langText(m, kTextSetFlockWeight));
        return result;
    }
    // A calibration file without its diets could not be read back.
    if (m.PhaseColumns < 1 || m.PhaseColumns > kMaxDiet) {
        prompter.message(langText(m, kTextSetNumberOfDiets));
        return result;
    }
    // The one question about files of this save, asked before anything changes.
    std::string target = boxes.TextBox2;
    // The question must be about the name without blanks, as a typed "North Farm" would otherwise
    // be looked for under another name than "NorthFarm".
    RemoveBlanks(target);
    if (!replaceLocationFiles(m, prompter, fs::path(m.LocationFolder), target)) return result;
    complexnamer(m, boxes.TextBox2, boxes.today);
    // The batch has to be open before the first file is written and lasts until
    // finishLocationSave, which puts all files in place or none. It takes m.LocationName, so it
    // follows complexnamer.
    FileBatch batch(fs::path(m.LocationFolder), m.LocationName);
    m.DataExt = ".clb";
    for (int k = 1; k <= 15; ++k) {
        double t = g.gridCalibTemp.valueMatrix(k, 1);
        ConvertTemperature(m, 1, t);
        // ConvertTemperature changes t in place, and zero is tested after that. A week that comes
        // out as zero counts as not given and takes its default.
        m.CalibTempByWeek(k) = t == 0 ? m.WeekTempDefault(k) : t;
        m.WeekTemp(k) = m.CalibTempByWeek(k);
    }
    for (int d = 1; d <= std::clamp(m.DietCount, 0, kMaxDiet); ++d)
        for (int s = kMixed; s <= kFemales; ++s) m.DietEnergy(s, d) = 3100;
    m.MaintAdj(1) = 0;
    m.MaintAdj(2) = 0;
    // The breeds' standard curves become the location's growth curves.
    SetBreedGrowthParams(m);
    for (int p = 0; p < 4; ++p) {
        // OptPass holds the four male parameters at 1 to 4 and the four female ones at 5 to 8: p =
        // 2 takes 3 for the males and 7 for the females. This must precede SaveCalibration, which
        // writes the growth curves.
        m.GrowthParam(kMales, p) = m.OptPass(p + 1);
        m.GrowthParam(kFemales, p) = m.OptPass(p + 5);
    }
    const SaveResult calibration = SaveCalibration(m, prompter, m.LocationName);
    if (!calibration.saved()) {
        tellSaveFailure(m, prompter, calibration);
        // The batch is finished on this way out too: tellSaveFailure keeps quiet about a failed
        // write within a batch and leaves the telling to this call.
        finishLocationSave(m, batch, prompter, m.LocationName);
        return result;
    }

    g.gridCalibTemp.setTextMatrix(0, 0, langText(m, kTextWeek));
    g.gridCalibTemp.setTextMatrix(0, 1, langText(m, kTextTemperature));
    for (int k = 1; k <= 15 && k < g.gridCalibTemp.rows(); ++k) {
        // t is a copy because the conversion works in place; the model keeps its own unit while
        // the grid shows the user's. Weeks that took a default now show it.
        double t = m.CalibTempByWeek(k);
        g.gridCalibTemp.setTextMatrix(k, 0, integerText(k));
        g.gridCalibTemp.setTextMatrix(k, 1, temperatureText(m, ConvertTemperature(m, 2, t)));
    }
    m.DataExt = ".cal";
    const SaveResult inputs = calibstore(m, m.LocationName + ".cal", boxes.calibInputs);
    // A failure here does not stop the later files from being tried; finishLocationSave decides
    // for all of them together.
    tellSaveFailure(m, prompter, inputs);
    m.DataExt = ".stg";
    const SaveResult settings = SaveSettings(m, prompter, m.LocationName + ".stg", boxes.flock);
    tellSaveFailure(m, prompter, settings);
    // A location is opened with its diets, matrix and restrictions: without them a new location
    // saved so could not run the Current Calc it was saved from.
    m.DataExt = ".dts";
    // SaveGridAsText is given no file name, so DietFileName has to be set before the call.
    m.DietFileName = m.LocationName + ".dts";
    const SaveResult diets = SaveGridAsText(m, prompter, g.GridCalibFeed);
    tellSaveFailure(m, prompter, diets);
    LocationFilesWritten files;
    saveMatrixAndRestrictions(m, prompter, 0, boxes.TextBox2, files);
    g.GridCalibFeed.setFixedRows(0);
    // Nothing is reported as written before this point, since a file saved into the batch is not
    // in place until the batch is finished.
    if (!finishLocationSave(m, batch, prompter, m.LocationName)) return result;
    files.calibration = true;
    files.inputs = inputs.saved();
    files.settings = settings.saved();
    files.diets = diets.saved();
    result.wrote = files.parts();
    result.saved = files.inputs && files.settings && files.diets && files.matrix && files.restrictions;
    return result;
}

// Rows 1 to 5 show the numbers with one column for each sex, which is why at least 3 columns are
// needed. Rows 6 and 7 hold the instructions for closing and saving.
void ShowCalibNumbers(Grid& calibNo, const DataModel& m) {
    calibNo.setRows(8);
    if (calibNo.cols() < 3) calibNo.setCols(3);
    for (int r = 1; r <= 4; ++r) calibNo.setTextMatrix(r, 0, langText(m, kTextCalibB));
    calibNo.setTextMatrix(5, 0, langText(m, kTextEnergyAdj));
    for (int r = 1; r <= 5; ++r)
        for (int s = kMales; s <= kFemales; ++s) calibNo.setTextMatrix(r, s, calibNumberShown(m, r, s));
    calibNo.setTextMatrix(6, 0, langText(m, kTextDblClickTo));
    calibNo.setTextMatrix(6, 1, langText(m, kTextToClose));
    calibNo.setTextMatrix(7, 0, langText(m, kTextClickHere));
    calibNo.setTextMatrix(7, 1, langText(m, kTextToSave));
    calibNo.select(7, 1, 7, 1);
    calibNo.setCellBackColour(7, 1, rgb(255, 0, 0));
}

// True only when the numbers were handed to savegomp. On any other row nothing is changed, and
// false leaves the double click to the caller.
bool GridCalibNo_DblClick(DataModel& m, const Grid& calibNo, int row) {
    if (row != kCalibNoSaveRow) return false;
    savegomp(m, calibNo);
    return true;
}

}  // namespace avistrel::core
