// Choosing a location: every file of it read into the data model and the main window's grids, in a
// fixed order; and the restriction file or calibration file the user picks from any folder.
#include "core/main_window/location_choice.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <system_error>

#include "core/data/calib_inputs_file.h"
#include "core/data/diet_file.h"
#include "core/data/display_format.h"
#include "core/data/language.h"
#include "core/data/location_files.h"
#include "core/data/location_load.h"
#include "core/data/number_text.h"
#include "core/data/restriction_tables.h"
#include "core/data/seq_file.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"
#include "core/data/units.h"
#include "core/diets/diet_display.h"
#include "core/diets/enzyme_top_off.h"
#include "core/formulation/restriction_file.h"
#include "core/main_window/current_calc.h"
#include "core/main_window/diet_grid.h"
#include "core/main_window/location_list.h"
#include "core/main_window/side_files.h"
#include "core/model/body_parts.h"

namespace avistrel::core {

namespace fs = std::filesystem;

namespace {

bool locationHas(const DataModel& m, const std::string& fileName) {
    return FileExists(findFileCaseInsensitive(fs::path(m.LocationFolder), fileName));
}

void addNotes(LocationShown& shown, const std::vector<std::string>& notes) {
    shown.notes.insert(shown.notes.end(), notes.begin(), notes.end());
}

// A note of a file read twice in one load (the restriction file: once on the question, once with the
// diets) is told once.
void addNote(LocationShown& shown, const std::string& note) {
    if (std::find(shown.notes.begin(), shown.notes.end(), note) == shown.notes.end())
        shown.notes.push_back(note);
}

// Whether two models hold the same limits for every diet, item and side.
bool sameRestrictions(const DataModel& a, const DataModel& b) {
    for (int d = 1; d <= kMaxDiet; ++d)
        for (int k = kMin; k <= kMax; ++k) {
            for (int n = 1; n <= kMaxNut; ++n)
                if (a.NutRestrict(d, k, n) != b.NutRestrict(d, k, n)) return false;
            for (int i = 1; i <= kMaxIng; ++i)
                if (a.IngRestrict(d, k, i) != b.IngRestrict(d, k, i)) return false;
        }
    return true;
}

}  // namespace

void showTemperatures(const DataModel& m, Grid& temps) {
    temps.setTextMatrix(0, 0, langText(m, kTextWeek));
    temps.setTextMatrix(0, 1, langText(m, kTextTemperature));
    temps.setColWidth(1, 430);
    temps.setColWidth(0, 430);
    for (int k = 1; k <= 15 && k < temps.rows(); ++k) {
        temps.setTextMatrix(k, 0, integerText(k));
        temps.setTextMatrix(k, 1, temperatureTextKept(m, m.WeekTemp(k)));
    }
}

void clearDietCells(Grid& feed) {
    for (int r = 0; r < feed.rows(); ++r)
        for (int c = 1; c < feed.cols(); ++c) {
            feed.setTextMatrix(r, c, "");
            feed.setCellBackColour(r, c, kDefaultColour);
        }
}

std::unique_ptr<DataModel> modelForLocation(const DataModel& started, const DataModel& inUse) {
    auto fresh = std::make_unique<DataModel>(started);
    DataModel& m = *fresh;
    m.Lingafranca = inUse.Lingafranca;
    m.Language = inUse.Language;
    m.LocaleName = inUse.LocaleName;
    m.DecimalComma = inUse.DecimalComma;
    m.ShortDateFormat = inUse.ShortDateFormat;
    ApplyLanguageTexts(m);
    SetSettingsLabels(m);
    m.ProgramFolder = inUse.ProgramFolder;
    m.LocationFolder = inUse.LocationFolder;
    m.LocationList = inUse.LocationList;
    m.WindowOptions = inUse.WindowOptions;
    m.NutNameFile = inUse.NutNameFile;
    m.LysRatio = inUse.LysRatio;
    m.LysRatioNames = inUse.LysRatioNames;
    m.LysRatioAgeLabel = inUse.LysRatioAgeLabel;
    m.LysRatioCols = inUse.LysRatioCols;
    m.BreedNames = inUse.BreedNames;
    m.BreedParams = inUse.BreedParams;
    m.BreedCount = inUse.BreedCount;
    // The ratio boxes of the main window, which the program folder's settings keep, and what they set.
    m.LysineMode = inUse.LysineMode;
    m.ProteinMode = inUse.ProteinMode;
    m.ReportText = inUse.ReportText;
    return fresh;
}

std::string incompleteLocationText(const DataModel& m, const std::string& fileName) {
    return langTextWith(m, kTextLocationIncomplete, {fileName});
}

LocationShown chooseLocation(DataModel& model, MainGrids& shownGrids, Prompter& prompter,
                             std::string_view listText, bool reload, std::string_view flockSizeText,
                             const DataModel* started, bool justSaved) {
    LocationShown shown;
    const std::string name = locationFilesName(fs::path(model.LocationFolder), listText);
    // A save killed part way is finished or undone first, so that the files read are of one save.
    if (const auto error = settleLocationFiles(fs::path(model.LocationFolder), name)) {
        prompter.message(toldText(model, *error) + "\n" + langTextWith(model, kTextSaveNotFinished, {name}));
        return shown;
    }
    // Nothing of the location in force changes until the new one is known to be complete.
    for (const char* ending : {".stg", ".cal"}) {
        if (!locationHas(model, name + ending)) {
            prompter.message(incompleteLocationText(model, name + ending));
            return shown;
        }
    }
    // The location is read into a model as the program started and a copy of the grids, which take
    // the place of the location in force only when every file it cannot do without was read: a
    // refused file leaves the model, the grids and the window as they were.
    const bool restrictionsInForce = model.NutRestrict(1, kMin, 2) > 0;
    const auto work = modelForLocation(started ? *started : model, model);
    const auto workGrids = std::make_unique<MainGrids>(shownGrids);
    DataModel& m = *work;
    MainGrids& grids = *workGrids;
    const auto refuse = [&](const std::string& why) {
        prompter.message(why + "\n" + langTextWith(model, kTextLocationNotOpened, {name}));
        return LocationShown{};
    };

    // Choosing the location shown again reloads its growth curve whole.
    if (reload) m.GrowthParam(1, 1) = 0;
    const LoadResult load = LoadLocationInto(m, name);
    if (!load.ok) return refuse(toldText(m, load.told, load.message));
    // The calibration tab shows the location's calibration inputs (their weights in its weight unit):
    // a file of them that cannot be read whole refuses the location, as its other files do.
    try {
        readCalibInputs(findFileCaseInsensitive(fs::path(m.LocationFolder), name + ".cal"), m);
    } catch (const FileError& e) {
        return refuse(failureText(m, e));
    }
    // The diet grid has rows for this location's nutrients only: a row the location before had past
    // them (a nutrient this matrix lacks) would show its name and values as this location's.
    clearRowsPastNutrients(grids.GridCurrFeed, m);
    clearDietCells(grids.GridCurrFeed);
    shown.breedLabel = load.breedLabel;
    if (!load.message.empty()) shown.notes.push_back(toldText(m, load.told, load.message));
    addNotes(shown, load.notes);

    // The side files after the settings: the thinning weights are in the location's weight unit.
    addNotes(shown, thinin(m));
    addNotes(shown, dilutin(m));
    addNotes(shown, DensityIn(m));
    addNotes(shown, readvalues(m));
    addNotes(shown, priceIn(m));
    shown.thinning = m.ThinType > 0;

    shown.textCurrDiet = std::to_string(m.DietCount);
    shown.sexIndex = m.FlockSex;
    shown.TextCalibDiet = std::to_string(m.PhaseColumns);
    shown.textCurrLivewt = liveWeightTextKept(m, m.FinalWeight);
    shown.LabelCostperTon = langText(m, m.Units(1) == 1 ? kTextCostPerTon : kTextCostPerTonne);
    shown.Label6 = weightUnitLabel(m);
    // The box shows the flock size the location's settings hold, which Current Calc and the
    // economics then take from it; a location without one keeps the box's.
    shown.TextFlockSize = m.FlockSize >= 1 ? std::to_string(m.FlockSize) : std::string(flockSizeText);

    grids.Gridformula.setTextMatrix(0, 1, langText(m, kTextIngredientColumn));
    InitPartModel(m);
    showTemperatures(m, grids.GridCurrTemp);
    for (int k = 1; k <= 5; ++k) {
        m.CarcMode(k) = 0;
        m.CalibDietChanged(k) = 0;
    }
    if (!m.ReportText.empty())
        m.ReportText += langText(m, kTextLocationChosen) + std::string(listText) + "\n";

    // With restrictions in force the user may take the location without its own: No leaves it none.
    // Yes reads it as a fresh start does, its restrictions coming with its diets. Where the location's
    // restrictions are those in force (the location just saved with them) the question is about
    // work already in its files: they come with it unasked.
    if (restrictionsInForce)
        for (int d = 1; d <= kMaxDiet; ++d)
            for (int k = kMin; k <= kMax; ++k) {
                for (int n = 2; n <= kMaxNut; ++n) m.NutRestrict(d, k, n) = 0;
                for (int i = 1; i <= kMaxIng; ++i) m.IngRestrict(d, k, i) = 0;
            }
    // Asked once the diets are read with the location's limits, which are then compared with those
    // in force.
    const auto takeLimits = [&](const DataModel& read) {
        return !restrictionsInForce || justSaved || sameRestrictions(read, model) ||
               prompter.askYesNo(langText(read, kTextLoadSavedRestrictions));
    };

    shown.fourDiets = m.DietCount == 4;
    for (int k = 1; k <= 8; ++k)
        if (m.CalibTempByWeek(k) != m.WeekTempDefault(k) || m.WeekTemp(k) != m.WeekTempDefault(k))
            shown.showTemperatures = true;

    m.DataExt = ".dts";
    m.DietFileName = name + ".dts";
    // A location without a diet file opens without diets; one whose diet file is refused does not
    // open, since Current Calc and the diet commands would have no diets to work on.
    if (locationHas(m, m.DietFileName)) {
        const std::size_t before = shown.notes.size();
        if (!openLocationDiets(m, grids, shown, takeLimits))
            return refuse(shown.notes.size() > before ? shown.notes.back() : m.DietFileName);
    }
    enzymeOffForLocation(m);
    model = std::move(m);
    shownGrids = grids;
    shown.loaded = true;
    return shown;
}

bool openLocationDiets(DataModel& m, MainGrids& grids, LocationShown& shown,
                       const std::function<bool(const DataModel&)>& takeLimits) {
    m.DataExt = ".dts";
    m.DietFileName = m.LocationName + ".dts";
    const DietFileResult diets = LoadDietFile(m);
    if (!diets.read()) {
        shown.notes.push_back(
            diets.status == DietFileResult::Status::NotFound
                ? langTextWith(m, kTextCouldNotFind, {locationFile(m, m.DietFileName).string()})
                : toldText(m, diets.told, diets.message));
        return false;
    }
    // The diets come with the location's limits. A restriction file that is refused is told, and the
    // diets come without its limits, as on a fresh start choosing the location.
    try {
        const RestrictionLoad r = LoadRestrictions(m);
        if (!r.found) addNote(shown, r.message);
    } catch (const FileError& e) {
        addNote(shown, failureText(m, e));
    }
    if (!m.ReportText.empty())
        m.ReportText += langText(m, kTextDietsOpenedFrom) + m.LocationFolder + m.DietFileName + "\n";

    // A location with fewer diets than the one before keeps nothing of the latter's further diets.
    Grid& feed = grids.GridCurrFeed;
    for (int d = std::max(m.DietCount, 0) + 1; d <= kMaxDiet && d < feed.cols(); ++d)
        for (int r = 0; r < feed.rows(); ++r) feed.setTextMatrix(r, d, "");
    // Until the diet window is shown, its diets go to the current-diet grid in their order.
    DietDisplay window;
    CurrentFlockForm form;
    form.tab = kCurrentFlockTab;
    form.textCurrDiet = shown.textCurrDiet;
    form.TextFlockSize = shown.TextFlockSize;
    Gridload(m, window, grids, form);
    const auto nut = m.NutRestrict;
    const auto ing = m.IngRestrict;
    const auto delta = m.DietDelta;
    loadAllDietsInOrder(m, window, grids, form);
    // The restriction file holds the limits of every diet, of those past the programme too (a diet
    // the count leaves out now, raised again later): the location has them all, as saved.
    for (int d = std::clamp(m.DietCount, 0, kMaxDiet) + 1; d <= kMaxDiet; ++d)
        for (int n = 1; n <= std::min(m.ImpNutCount, kMaxNut); ++n) {
            m.NutRestrict(d, kMin, n) = m.NutRestrictEdit(d, kMin, n);
            m.NutRestrict(d, kMax, n) = m.NutRestrictEdit(d, kMax, n);
        }
    CalcDietDeltas(m);
    if (takeLimits && !takeLimits(m)) {
        // The user declined the location's restrictions: its diets come without them.
        m.NutRestrict = nut;
        m.IngRestrict = ing;
        m.DietDelta = delta;
    }
    shown.textCurrDiet = std::to_string(m.DietCount);
    shown.TextFlockSize = form.TextFlockSize;
    shown.fourDiets = m.DietCount == 4;
    shown.dietsRead = true;
    return true;
}

std::optional<PathParts> chooseCalibrationFile(const DataModel& m, Prompter& prompter) {
    FileChoice choice;
    choice.title = langText(m, kTextCalibrationFile);
    choice.filter = langText(m, kTextCalibrationFile) + "|*.clb";
    choice.folder = fs::path(m.LocationFolder);
    const auto chosen = prompter.chooseOpenFile(choice);
    if (!chosen) return std::nullopt;
    PathParts parts = SplitPathName(chosen->string());
    if (parts.name.size() > 4 && parts.name.compare(parts.name.size() - 4, 4, ".clb") == 0)
        parts.name.resize(parts.name.size() - 4);
    if (parts.name.empty()) return std::nullopt;
    return parts;
}

std::optional<ModelParts> OpenRestrict(DataModel& m, Prompter& prompter) {
    FileChoice choice;
    choice.title = langText(m, kTextOpenRestrictionFile);
    choice.filter = langText(m, kTextRestrictionFile) + "|*.dat";
    choice.folder = fs::path(m.LocationFolder);
    const auto chosen = prompter.chooseOpenFile(choice);
    if (!chosen) return std::nullopt;
    std::error_code ec;
    const bool own = utf8Length(m.RestrictFileName) >= 3 &&
                     fs::equivalent(*chosen, locationFile(m, m.RestrictFileName), ec);

    // The file is read where it lies; the location keeps its own folder and restriction file.
    bool read = false;
    try {
        const RestrictionLoad r =
            readChosenFile(m, *chosen, m.RestrictFileName, [&] { return LoadRestrictions(m); });
        read = r.found;
        if (!r.found) prompter.message(r.message);
    } catch (const FileError& e) {
        prompter.message(failureText(m, e));
    }
    if (!read) return std::nullopt;
    for (int d = 1; d <= kMaxDiet; ++d)
        for (int k = kMin; k <= kMax; ++k)
            for (int n = 1; n <= m.NutCount; ++n) m.NutRestrict(d, k, n) = m.NutRestrictEdit(d, k, n);
    if (!own) return ModelParts{};
    // The location's own file, read again: its restrictions are as the file holds them.
    return kRestrictionFileParts;
}

}  // namespace avistrel::core
