// Saving a location: Save Calibration, Save All Current and the chick cost.
#include "core/main_window/location_save.h"
#include "core/data/display_format.h"
#include "core/data/number_field.h"
#include "core/data/value_ranges.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/data/calib_inputs_file.h"
#include "core/data/carcass_file.h"
#include "core/data/diet_file.h"
#include "core/data/file_name_prompt.h"
#include "core/data/kept_fields.h"
#include "core/data/language.h"
#include "core/data/location_files.h"
#include "core/data/location_paths.h"
#include "core/data/matrix_file.h"
#include "core/data/number_text.h"
#include "core/data/seq_file.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"
#include "core/data/units.h"
#include "core/flock/flock_definition.h"
#include "core/formulation/restriction_file.h"
#include "core/main_window/location_list.h"
#include "core/main_window/side_files.h"
#include "core/main_window/window_boxes.h"

namespace avistrel::core {

namespace fs = std::filesystem;

namespace {

// A write that failed within a save of several files is told once for all of them, by the save
// when it finishes (finishLocationSave): the folder and the cause.
bool toldByTheSave() {
    const FileBatch* batch = FileBatch::current();
    return batch && batch->failed();
}

bool sameFolder(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    return fs::equivalent(a, b, ec) || (a / "").lexically_normal() == (b / "").lexically_normal();
}

void addNotes(LocationShown& shown, const std::vector<std::string>& notes) {
    shown.notes.insert(shown.notes.end(), notes.begin(), notes.end());
}

// The files of the location name in folder that the save of batch neither copies nor writes: those
// of a location the save replaces, which opening the location saved would read as its own (a
// thinning plan, a density, a sale price the session does not hold). Taken before the batch commits.
std::vector<fs::path> filesLeftOfReplaced(const FileBatch& batch, const fs::path& folder, const std::string& name) {
    std::vector<fs::path> left;
    for (const fs::path& file : locationFilesPresent(folder, name, true))
        if (!batch.writes(file)) left.push_back(file);
    return left;
}

// Once the save is in place, the files of the location it replaced go; one that stays is told.
void removeFilesOfReplaced(const DataModel& m, Prompter& prompter, const std::vector<fs::path>& files) {
    std::string failed;
    for (const fs::path& file : files) {
        std::error_code e;
        if (!fs::remove(file, e) && e)
            failed += (failed.empty() ? "" : "\n") +
                      toldText(m, toldJoined({toldValue(file.string() + ": "), told(kTextFileNotRemoved),
                                              toldValue(" (" + e.message() + ")")}));
    }
    if (!failed.empty()) prompter.message(failed);
}

// The thinning plan in force goes with a location saved under a new name, as opening it reads it
// back; a flock without one leaves no file, as opening it then finds none.
void saveThinningPlan(DataModel& m, Prompter& prompter, const std::string& name) {
    if (m.ThinType <= kNoThinning) return;
    try {
        writeThinningFile(m, locationFile(m, name + ".thn"));
        thinningAsItsFileGivesItBack(m, m.Units(1));
    } catch (const FileError& e) {
        if (!toldByTheSave()) prompter.message(failureText(m, e));
    }
}

}  // namespace

void tellSaveFailure(const DataModel& m, Prompter& prompter, const SaveResult& r) {
    if (r.status == SaveResult::Status::Failed && !toldByTheSave())
        prompter.message(toldText(m, r.told, r.message));
}

bool finishLocationSave(const DataModel& m, FileBatch& batch, Prompter& prompter, const std::string& name) {
    std::string error;
    Told why;
    if (batch.commit(&error, &why)) return true;
    prompter.message(
        (error.empty() ? std::string() : toldText(m, why, error) + "\n") +
        langTextWith(m, batch.finishedLater() ? kTextSaveFinishedLater : kTextNothingSaved, {name}));
    return false;
}

bool settleBeforeSave(const DataModel& m, Prompter& prompter, const std::filesystem::path& folder,
                      const std::string& name) {
    const std::optional<Told> error = settleLocationFiles(folder, name);
    if (!error) return true;
    prompter.message(toldText(m, *error) + "\n" + langTextWith(m, kTextSaveNotFinished, {name}));
    return false;
}

bool replaceLocationFiles(const DataModel& m, Prompter& prompter, const std::filesystem::path& folder,
                          const std::string& name) {
    if (!settleBeforeSave(m, prompter, folder, name)) return false;
    if (locationFilesPresent(folder, name).empty()) return true;
    return prompter.askYesNo(langTextWith(m, kTextReplaceLocationFiles, {name}));
}

ModelParts LocationFilesWritten::parts() const {
    ModelParts p;
    if (settings)
        p |= ModelParts{ModelPart::Costs, ModelPart::FlockSize, ModelPart::WeekTemperatures,
                        ModelPart::FlockTarget};
    if (settings && diets) p |= ModelParts{ModelPart::Diets};
    if (calibration) p |= ModelParts{ModelPart::CalibrationNumbers};
    if (calibration && inputs) p |= ModelParts{ModelPart::Calibration};
    if ((calibration || calibrationUnits) && settings) p |= ModelParts{ModelPart::Units};
    if (carcass) p |= ModelParts{ModelPart::CarcassParts};
    if (matrix) p |= ModelParts{ModelPart::Matrix};
    if (restrictions) p |= ModelParts{ModelPart::NutrientRestrictions, ModelPart::IngredientRestrictions};
    if (matrix && restrictions) p |= ModelParts{ModelPart::EnzymeTopOff};
    return p;
}

namespace {

// No ingredient is named: there is no matrix in force (the matrix save counts the ingredients by
// their names).
bool noMatrix(const DataModel& m) {
    for (int i = 1; i <= kMaxIng; ++i)
        if (utf8Length(m.IngName(i)) > 2) return false;
    return true;
}

// The diet file just written is the diet file as last read: the Diet Display shows what it holds,
// as it shows it once the location is opened again. (A file that cannot be read changes nothing.)
void readBackDiets(DataModel& m) { LoadDietFile(m); }

}  // namespace

void saveMatrixAndRestrictions(DataModel& m, Prompter& prompter, int tab, const std::string& locationBox,
                               LocationFilesWritten& written) {
    try {
        if (noMatrix(m)) {
            // The matrix as it is, empty, under the location's name, where opening it looks.
            m.MatrixFileName = m.LocationName + "Matrix.txt";
            writeMatrixFile(locationFile(m, m.MatrixFileName), m);
            written.matrix = true;
        } else {
            written.matrix = !SaveMatrix(m, prompter, MatrixSaveContext{tab, locationBox}).empty();
        }
    } catch (const FileError& e) {
        if (!toldByTheSave()) prompter.message(failureText(m, e));
    }
    written.restrictions = !SaveRestrictionsForLocation(m, prompter, locationBox).empty();
}

namespace {

// The model holds a carcass set: customer parts, carcass value in use, or calibration factors of the
// parts or of the cuts.
bool yieldFactorsSet(const DataModel& m) {
    for (int k = 1; k <= 16; ++k)
        if (m.CarcAdjFactor(k) > 0) return true;
    return false;
}

bool holdsCarcassSet(const DataModel& m) {
    if (m.CarcValueOn || m.CustPartDef(0, 0) > 0 || yieldFactorsSet(m)) return true;
    for (int sex = kMales; sex <= kFemales; ++sex)
        for (int part = 1; part <= 28; ++part)
            if (m.PartAdj(sex, part) != 1.0) return true;
    return false;
}

}  // namespace

void saveCarcassSet(DataModel& m, Prompter& prompter, const std::string& name, LocationFilesWritten& written) {
    const fs::path folder(m.LocationFolder);
    const fs::path set = findFileCaseInsensitive(folder, name + ".crc");
    const fs::path calibration = findFileCaseInsensitive(folder, name + "CarcCal.txt");
    // A file of the location, on disk or about to be put there by this save (a copy of the location
    // in force).
    const FileBatch* batch = FileBatch::current();
    const auto present = [&](const fs::path& f) { return fs::exists(f) || (batch && batch->writes(f)); };
    if (!holdsCarcassSet(m)) {
        // Nothing to write: the location opens without a carcass set when it has no file of one.
        written.carcass = !present(set);
        return;
    }
    // The files keep a part's value with four significant figures and the factors with three: the
    // program goes on with the figures they keep, as the location opened again has them.
    for (int p = 1; p <= 16; ++p) m.CustPartValue(p) = TextToDouble(FormatSig4(m.CustPartValue(p)));
    for (int sex = kMales; sex <= kFemales; ++sex)
        for (int part = 1; part <= 28; ++part)
            if (m.PartAdj(sex, part) != 1.0) m.PartAdj(sex, part) = TextToDouble(FormatSig3(m.PartAdj(sex, part)));
    for (int k = 1; k <= 16; ++k)
        if (m.CarcAdjFactor(k) > 0) m.CarcAdjFactor(k) = TextToDouble(FormatSig3(m.CarcAdjFactor(k)));
    try {
        WriteCarcassFile(m, set);
        // Factors of a file read before are replaced, even by none.
        if (yieldFactorsSet(m) || present(calibration)) WriteCarcassCalibration(m, calibration);
    } catch (const FileError& e) {
        if (!toldByTheSave()) prompter.message(failureText(m, e));
        return;
    }
    m.CarcFileName = set.string();
    written.carcass = m.CarcValueOn;
}

namespace {

// The names a location's writers take their files from.
struct LocationNames {
    std::string LocationName, LocationFolder, CalibFileName, SettingsFileName, MatrixFileName, MatFileName,
        DietFileName, RestrictFileName, CalFileName, CarcFileName;
    explicit LocationNames(const DataModel& m)
        : LocationName(m.LocationName),
          LocationFolder(m.LocationFolder),
          CalibFileName(m.CalibFileName),
          SettingsFileName(m.SettingsFileName),
          MatrixFileName(m.MatrixFileName),
          MatFileName(m.MatFileName),
          DietFileName(m.DietFileName),
          RestrictFileName(m.RestrictFileName),
          CalFileName(m.CalFileName),
          CarcFileName(m.CarcFileName) {}
    void put(DataModel& m) const {
        m.LocationName = LocationName;
        m.LocationFolder = LocationFolder;
        m.CalibFileName = CalibFileName;
        m.SettingsFileName = SettingsFileName;
        m.MatrixFileName = MatrixFileName;
        m.MatFileName = MatFileName;
        m.DietFileName = DietFileName;
        m.RestrictFileName = RestrictFileName;
        m.CalFileName = CalFileName;
        m.CarcFileName = CarcFileName;
    }
};

}  // namespace

LocationShown takeSavedFlock(DataModel& model, MainGrids& shownGrids) {
    LocationShown shown;
    // Read into copies, which take the place of the flock in force only when both files were read.
    const auto work = std::make_unique<DataModel>(model);
    const auto workGrids = std::make_unique<MainGrids>(shownGrids);
    DataModel& m = *work;
    try {
        addNotes(shown, readSettingsFile(m, locationFile(m, m.LocationName + ".stg")));
    } catch (const FileError& e) {
        shown.notes.push_back(failureText(m, e));
        return shown;
    }
    // The location opened again holds the diet programme of its flock's sex alone, and a diet grid
    // with nothing of the flock before: the same here.
    for (int sex = 0; sex <= 3; ++sex)
        if (sex != m.FlockSex)
            for (int d = 0; d <= kMaxDiet; ++d) m.DietEndAge(sex, d) = 0;
    clearDietCells(workGrids->GridCurrFeed);
    shown.sexIndex = m.FlockSex;
    shown.textCurrLivewt = liveWeightTextKept(m, m.FinalWeight);
    shown.textCurrDiet = std::to_string(m.DietCount);
    shown.TextCalibDiet = std::to_string(m.PhaseColumns);
    shown.TextFlockSize = std::to_string(m.FlockSize);
    if (!openLocationDiets(m, *workGrids, shown)) {
        LocationShown failed;
        failed.notes = shown.notes;
        return failed;
    }
    showTemperatures(m, workGrids->GridCurrTemp);
    model = std::move(m);
    shownGrids = *workGrids;
    shown.loaded = true;
    return shown;
}

namespace {

CalibrationSave writeCalibrationSave(DataModel& m, MainGrids& grids, Prompter& prompter, CalibrationTab& tab,
                                     const std::string& sexText, const std::string& today,
                                     std::string_view inForce) {
    CalibrationSave saved;
    const fs::path fromFolder(m.LocationFolder);
    const std::string from = locationFilesName(fromFolder, inForce);
    tab.CommandSaveColour = kCalibColourButtonFace;
    std::string typed = tab.TextBox2;
    RemoveBlanks(typed);
    // A location without a name would be files called ".clb", ".cal" and so on.
    if (!isLocationName(typed)) {
        prompter.message(langText(m, kTextTypeNewLocationName));
        return saved;
    }
    const std::string name = complexnamer(m, tab.TextBox2, today);
    const auto chosen = SaveNewLocationDialog(m, prompter, name);
    if (!chosen || chosen->empty()) return saved;
    std::string stem = *chosen;
    if (const auto dot = stem.find('.'); dot != std::string::npos) stem.resize(dot);
    if (chosen->find(tab.TextBox2) == std::string::npos) tab.TextBox2 = stem;
    // The files go under the name chosen in the dialog, all of them.
    // A location's name holds no blanks, on every save: its files are named without them. Only the
    // location in force, saved in place, keeps the names its files have.
    if (!(stem == from && sameFolder(fromFolder, fs::path(m.LocationFolder)))) RemoveBlanks(stem);
    if (isLocationName(stem)) {
        m.LocationName = stem;
        SetLocationFileNames(m);
    }
    // Its carcass set is the location's own, where opening the location finds it.
    m.CarcFileName = findFileCaseInsensitive(fs::path(m.LocationFolder), m.LocationName + ".crc").string();

    // The file dialog asked about replacing the chosen location; every file of the save is written
    // before any of them replaces the location's own.
    if (!settleBeforeSave(m, prompter, fs::path(m.LocationFolder), m.LocationName)) return saved;
    FileBatch batch(fs::path(m.LocationFolder), m.LocationName);
    // Under another name or in another folder the save makes a new location: it starts with the
    // files of the location in force (its carcass set, its sale price, its plans), which this save's
    // files then replace.
    saved.newLocation = isLocationName(from) &&
                        !(from == m.LocationName && sameFolder(fromFolder, fs::path(m.LocationFolder)));
    if (saved.newLocation && !locationFilesPresent(fromFolder, from).empty()) {
        const LocationCopy copy =
            copyLocationFiles(m, fromFolder, from, fs::path(m.LocationFolder), m.LocationName);
        if (!copy.ok()) {
            std::string text =
                copy.refused.empty() ? langTextWith(m, kTextFilesNotWritten, {m.LocationName}) : copy.refused;
            for (const std::string& f : copy.failed) text += "\n" + f;
            prompter.message(text);
            finishLocationSave(m, batch, prompter, m.LocationName);
            return saved;
        }
        saved.filesCopied = true;
    }
    // The calibration file keeps the growth curves and the maintenance adjustments to the figures it
    // writes: the program goes on with them as the location opened again has them.
    for (int s = kMales; s <= kFemales; ++s) {
        for (int p = 0; p <= 3; ++p) m.GrowthParam(s, p) = TextToDouble(numberText(m.GrowthParam(s, p)));
        m.TissueParam(s, 1) = TextToDouble(numberText(m.TissueParam(s, 1)));
        m.MaintAdj(s) = TextToDouble(FormatSig5(m.MaintAdj(s)));
    }
    // The unit the location's files keep their weights in until this save puts its own in place.
    const std::optional<int> weightUnitWas =
        locationWeightUnit(m, fs::path(m.LocationFolder), m.LocationName);
    m.DataExt = ".clb";
    saved.calibration = SaveCalibration(m, prompter, m.LocationName);
    tellSaveFailure(m, prompter, saved.calibration);
    if (!saved.calibration.saved()) {
        finishLocationSave(m, batch, prompter, m.LocationName);
        return saved;
    }

    Grid& temps = grids.gridCalibTemp;
    temps.setTextMatrix(0, 0, langText(m, kTextWeek));
    temps.setTextMatrix(0, 1, langText(m, kTextTemperature));
    // The calibration flock's own temperatures: a Current Calc since may have changed WeekTemp.
    for (int w = 1; w <= 15 && w < temps.rows(); ++w) {
        temps.setTextMatrix(w, 0, std::to_string(w));
        temps.setTextMatrix(w, 1, temperatureTextKept(m, m.CalibTempByWeek(w)));
    }

    m.DataExt = ".cal";
    saved.inputs = calibstore(m, m.LocationName + ".cal", calibInputsOf(tab, grids));
    tellSaveFailure(m, prompter, saved.inputs);
    if (!saved.inputs.saved()) {
        finishLocationSave(m, batch, prompter, m.LocationName);
        return saved;
    }

    m.DataExt = ".stg";
    SettingsFlock flock;
    flock.currentFlock = false;
    flock.sexText = sexText;
    flock.liveWeightText = tab.Text3;
    flock.dietCountText = tab.TextCalibDiet;
    for (int k = 1; k <= kMaxDiet && k < grids.GridCalibFeed.cols(); ++k)
        flock.dietAmountTexts.push_back(grids.GridCalibFeed.textMatrix(3, k));
    {
        // The settings are the calibration flock's, its weekly temperatures with them; the flock in
        // force keeps its own until the saved flock is read back.
        const KeptFields<&DataModel::WeekTemp> currentTemps(m);
        for (int w = 1; w <= kCalibTempWeeks; ++w)
            if (m.CalibTempByWeek(w) != 0) m.WeekTemp(w) = m.CalibTempByWeek(w);
        saved.settings = SaveSettings(m, prompter, m.LocationName + ".stg", flock);
    }
    tellSaveFailure(m, prompter, saved.settings);

    m.DataExt = ".dts";
    m.DietFileName = m.LocationName + ".dts";
    {
        // The diet file holds the calibration flock's diets, as many as its settings say; the flock in
        // force keeps its own number until the saved flock is read back.
        const KeptFields<&DataModel::DietCount> currentCount(m);
        m.DietCount = std::clamp(TextToInteger(tab.TextCalibDiet).value_or(0), 0, kMaxDiet);
        saved.diets = SaveGridAsText(m, prompter, grids.GridCalibFeed);
    }
    tellSaveFailure(m, prompter, saved.diets);

    LocationFilesWritten files;
    saveMatrixAndRestrictions(m, prompter, 0, tab.TextBox2, files);
    saved.matrix = files.matrix && files.restrictions;
    const bool inPlace = from == m.LocationName && sameFolder(fromFolder, fs::path(m.LocationFolder));
    if (!inPlace) {
        saveThinningPlan(m, prompter, m.LocationName);
    } else if (weightUnitWas) {
        // The location's own thinning plan follows the weight unit its files are saved in now.
        tellSaveFailure(m, prompter, convertThinningPlan(m, m.LocationName, *weightUnitWas));
    }
    const std::vector<fs::path> replaced =
        inPlace ? std::vector<fs::path>{} : filesLeftOfReplaced(batch, fs::path(m.LocationFolder), m.LocationName);
    if (!finishLocationSave(m, batch, prompter, m.LocationName)) {
        saved = CalibrationSave{};
        saved.calibration.status = SaveResult::Status::Failed;
    } else {
        files.calibration = saved.calibration.saved();
        files.inputs = saved.inputs.saved();
        files.settings = saved.settings.saved();
        files.diets = saved.diets.saved();
        saved.wrote = files.parts();
        if (saved.saved()) removeFilesOfReplaced(m, prompter, replaced);
    }
    AddList1(m);
    // The location now opens with the calibration flock as its flock, on the calibration diets:
    // the program works on them from now on, as it would after opening the location again.
    if (saved.saved()) {
        saved.flock = takeSavedFlock(m, grids);
        std::string notes;
        for (const std::string& note : saved.flock.notes) notes += (notes.empty() ? "" : "\n") + note;
        if (!notes.empty()) prompter.message(notes);
    }
    return saved;
}

}  // namespace

CalibrationSave CommandSaveClick(DataModel& m, MainGrids& grids, Prompter& prompter, CalibrationTab& tab,
                                 const std::string& sexText, const std::string& today,
                                 std::string_view inForce) {
    // A save that does not put every file in place leaves the location in force as it was: the
    // program goes on with the files it has, not under the name of files never written.
    const LocationNames before(m);
    CalibrationSave saved = writeCalibrationSave(m, grids, prompter, tab, sexText, today, inForce);
    if (!saved.saved()) before.put(m);
    return saved;
}

SaveResult convertLocationWeights(DataModel& m, const std::string& name, int was, bool thinningPlan,
                                  const fs::path& inputsFrom) {
    const int now = m.Units(1);
    SaveResult done;
    done.status = SaveResult::Status::Saved;
    if (was == now) return done;
    const fs::path folder(m.LocationFolder);
    // The calibration flock: its final weight, its diets' feed amounts and the weights observed.
    const fs::path inputsFile =
        inputsFrom.empty() ? findFileCaseInsensitive(folder, name + ".cal") : inputsFrom;
    if (FileExists(inputsFile)) {
        const std::string target = inputsFrom.empty() ? inputsFile.filename().string() : name + ".cal";
        const SaveResult saved = storeCalibInputsInUnit(m, inputsFile, target, was);
        if (!saved.saved()) return saved;
    }
    return thinningPlan ? convertThinningPlan(m, name, was) : done;
}

SaveResult convertThinningPlan(DataModel& m, const std::string& name, int was) {
    const int now = m.Units(1);
    SaveResult done;
    done.status = SaveResult::Status::Saved;
    if (was == now) return done;
    const fs::path folder(m.LocationFolder);
    auto plan = std::make_unique<DataModel>(m);
    plan->LocationName = name;
    plan->Units(1) = was;
    const fs::path thinning = findFileCaseInsensitive(folder, name + ".thn");
    if (FileExists(thinning) && thinin(*plan).empty()) {
        // The file holds the plan in force to the digits it keeps: the plan in force is written, so
        // that the weights the file gives back are the session's, not those rounded in the old unit.
        auto session = std::make_unique<DataModel>(m);
        session->Units(1) = was;
        const bool inForce = thinningFileLines(*session) == thinningFileLines(*plan);
        if (inForce) plan = std::move(session);
        plan->Units(1) = now;
        try {
            writeThinningFile(*plan, thinning);
        } catch (const FileError& e) {
            return refusedSave(thinning, e.told());
        }
        if (inForce) thinningAsItsFileGivesItBack(m, now);
    }
    return done;
}

SaveAllCurrentResult CommandSaveCurrClick(DataModel& m, MainGrids& grids, Prompter& prompter,
                                          const SaveAllCurrentBoxes& boxes) {
    SaveAllCurrentResult result;
    result.List1 = boxes.List1;
    // The location in force is the one saved to, or copied from: a name typed for a new location
    // names no files yet.
    const std::string inForce = locationFilesName(fs::path(m.LocationFolder), boxes.inForce);
    // With no location in force (none chosen yet, or the one chosen was refused) there is no
    // location to save to: the save asks for a name, whatever the list shows.
    const bool noLocation = !isLocationName(inForce);
    if (!noLocation) m.LocationName = inForce;
    m.StopFileFolder = m.LocationFolder;
    // Saved under a new name the location's files are written afresh, not those of the location in
    // force saved in place.
    bool underNewName = false;
    // unitsFrom: the calibration file whose growth curves the location saved to keeps (its own, or
    // that of the location it is a copy of).
    // inputsFrom: the calibration inputs the location saved to gets (a copy of them saved under a new
    // name), or empty for its own.
    const auto writeAll = [&](const std::string& name, const fs::path& unitsFrom, const fs::path& inputsFrom) {
        LocationFilesWritten files;
        // A file the user put elsewhere in a file dialog is written, but the location, which opens
        // its own files, does not hold it: its part stays unsaved work.
        const std::string locationFolder = m.LocationFolder;
        const fs::path ownSettings = locationFile(m, name + ".stg");
        const fs::path ownDiets = locationFile(m, name + ".dts");
        const auto own = [](const SaveResult& r, const fs::path& file) {
            return r.saved() && r.path.lexically_normal() == file.lexically_normal();
        };
        // The settings and the diet file hold the programme as a start takes it back.
        endProgrammeAtItsLastDiet(grids.GridCurrFeed, m);
        m.DataExt = ".stg";
        const SaveResult settings = SaveSettings(m, prompter, name, boxes.flock);
        tellSaveFailure(m, prompter, settings);
        files.settings = own(settings, ownSettings);
        // The diets go into the location's own diet file, wherever the diets shown were opened from.
        m.DataExt = ".dts";
        m.DietFileName = name + ".dts";
        const SaveResult diets = SaveGridAsText(m, prompter, grids.GridCurrFeed);
        tellSaveFailure(m, prompter, diets);
        files.diets = own(diets, ownDiets);
        // The location's folder stays the location's, whatever folder the diets' dialog chose.
        m.LocationFolder = locationFolder;
        saveMatrixAndRestrictions(m, prompter, 1, boxes.TextBox2, files);
        saveCarcassSet(m, prompter, name, files);
        if (underNewName) saveThinningPlan(m, prompter, name);
        m.DataExt = ".clb";
        // The units, breeds and amino-acid basis go into the calibration file the location has.
        if (!noLocation && fs::exists(unitsFrom)) {
            // Read before the save puts its files in place: the unit the location's files hold now.
            const std::optional<int> weightUnitWas =
                locationWeightUnit(m, unitsFrom.parent_path(), unitsFrom.stem().string());
            const SaveResult units =
                saveCalibrationUnits(m, unitsFrom, findFileCaseInsensitive(fs::path(m.LocationFolder), name + ".clb"));
            tellSaveFailure(m, prompter, units);
            files.calibrationUnits = units.saved();
            // The location's other files keep their weights in the unit its calibration file names:
            // another unit saved takes them along as the same weights.
            if (units.saved() && weightUnitWas) {
                const SaveResult weights =
                    convertLocationWeights(m, name, *weightUnitWas, !underNewName, inputsFrom);
                tellSaveFailure(m, prompter, weights);
                files.calibrationUnits = weights.saved();
            }
        }
        // A location is listed by its calibration file and opened with its calibration inputs: the
        // new location made with no location in force has none to copy, so it gets its own, of the
        // growth curves in use and the calibration tab.
        if (noLocation) {
            // Written from a copy: what no calibration has set yet is taken from the current flock
            // (its diets), or the defaults a new location starts with (energy, temperatures).
            const auto calib = std::make_unique<DataModel>(m);
            DataModel& c = *calib;
            if (c.PhaseColumns < 1) c.PhaseColumns = std::clamp(c.DietCount, 1, kMaxDiet);
            for (int k = 1; k <= c.PhaseColumns; ++k)
                if (c.DietEnergy(1, k) <= 0) c.DietEnergy(1, k) = 3100;
            for (int k = 1; k <= kCalibTempWeeks; ++k)
                if (c.WeekTemp(k) == 0) c.WeekTemp(k) = c.WeekTempDefault(k);
            const SaveResult clb = SaveCalibration(c, prompter, name);
            m.CalibFileName = c.CalibFileName;
            tellSaveFailure(m, prompter, clb);
            m.DataExt = ".cal";
            const SaveResult inputs = calibstore(m, name + ".cal", boxes.calibInputs);
            tellSaveFailure(m, prompter, inputs);
            m.DataExt = ".clb";
            files.calibration = clb.saved();
            files.inputs = inputs.saved();
        }
        return files;
    };
    // Every file the save means to write was written.
    const auto whole = [&](const LocationFilesWritten& f) {
        return f.settings && f.diets && f.matrix && f.restrictions &&
               (!noLocation || (f.calibration && f.inputs));
    };

    if (!noLocation && prompter.askYesNo(langTextWith(m, kTextSaveToLocation, {boxes.List1}))) {
        if (!settleBeforeSave(m, prompter, fs::path(m.LocationFolder), m.LocationName)) return result;
        FileBatch batch(fs::path(m.LocationFolder), m.LocationName);
        const LocationFilesWritten files =
            writeAll(m.LocationName, findFileCaseInsensitive(fs::path(m.LocationFolder), m.LocationName + ".clb"), {});
        if (!finishLocationSave(m, batch, prompter, m.LocationName)) return result;
        if (files.diets) readBackDiets(m);
        result.wrote = files.parts();
        result.saved = whole(files);
        return result;
    }

    const auto answer = prompter.inputText(langText(m, kTextEnterNewName));
    if (!answer) return result;
    std::string name = *answer;
    RemoveBlanks(name);
    StripExtension(name);
    if (!isLocationName(name)) {
        prompter.message(langText(m, kTextTypeNewLocationName));
        return result;
    }
    fs::path folder = fs::path(m.LocationFolder);
    if (!prompter.askYesNo(langText(m, kTextStoreInSameFolder))) {
        FileChoice choice;
        choice.title = langText(m, kTextSaveNewLocation);
        choice.filter = langText(m, kTextCalibrationFile) + "|*.clb";
        choice.folder = folder;
        choice.fileName = name + ".clb";
        const auto chosen = prompter.chooseSaveFile(choice);
        if (!chosen) return result;
        folder = chosen->parent_path();
    }
    std::error_code ec;
    const bool self =
        !noLocation && name == m.LocationName && fs::equivalent(folder, fs::path(m.StopFileFolder), ec);
    if (self) {
        prompter.message(langText(m, kTextCopyOntoItself));
        return result;
    }
    // The one question about files of this save: those of a location of that name already there.
    if (!replaceLocationFiles(m, prompter, folder, name)) return result;
    // Without a location in force the new one becomes it, and there are no files to copy.
    const bool continueWithNew =
        noLocation || prompter.askYesNo(langTextWith(m, kTextContinueWithLocation, {name, boxes.List1}));
    FileBatch batch(folder, name);
    const LocationCopy copy =
        noLocation ? LocationCopy{}
                   : copyLocationFiles(m, fs::path(m.StopFileFolder), m.LocationName, folder, name);
    if (!copy.ok()) {
        if (!copy.refused.empty() || !batch.failed()) {
            std::string text =
                copy.refused.empty() ? langTextWith(m, kTextFilesNotWritten, {name}) : copy.refused;
            for (const std::string& f : copy.failed) text += "\n" + f;
            prompter.message(text);
        }
        finishLocationSave(m, batch, prompter, name);
        return result;
    }

    // Everything is written under the new name: the old location keeps the files it had.
    const LocationNames old(m);
    const fs::path oldCalibration =
        noLocation ? fs::path()
                   : findFileCaseInsensitive(fs::path(m.StopFileFolder), m.LocationName + ".clb");
    // The copy of the calibration inputs waits in the save's batch: the weights are taken from the
    // location copied, where they lie.
    const fs::path oldInputs =
        noLocation ? fs::path() : findFileCaseInsensitive(fs::path(m.StopFileFolder), m.LocationName + ".cal");
    m.LocationName = name;
    std::string folderText = folder.string();
    if (!folderText.empty() && folderText.back() != '/') folderText += '/';
    m.LocationFolder = folderText;
    SetLocationFileNames(m);
    // The carcass set is the new location's copy, where opening the location finds it.
    m.CarcFileName = findFileCaseInsensitive(fs::path(m.LocationFolder), name + ".crc").string();
    underNewName = true;
    const LocationFilesWritten files = writeAll(name, oldCalibration, oldInputs);
    const std::vector<fs::path> replaced = filesLeftOfReplaced(batch, folder, name);
    const bool saved = finishLocationSave(m, batch, prompter, name) && whole(files);
    if (saved) removeFilesOfReplaced(m, prompter, replaced);
    if (!saved || !continueWithNew) {
        old.put(m);
        if (!saved) return result;
    }
    result.saved = true;
    result.newLocation = name;
    result.continueWithNew = continueWithNew;
    result.firstLocation = noLocation;
    result.filesCopied = !noLocation;
    if (continueWithNew) {
        result.List1 = name;
        result.wrote = files.parts();
        if (files.diets) readBackDiets(m);
    }
    return result;
}

NumberField chickCostField() { return valueRange(ValueRange::ChickCost); }

ChickCostResult ChickCostClick(DataModel& m, Prompter& prompter, std::string_view inForce) {
    ChickCostResult result;
    const std::string current = showSig4(m, m.ChickCost);
    const auto answer = prompter.inputText(langTextWith(m, kTextEnterChickPrice, {current}), {}, current);
    // Cancel, or no answer, keeps the price: a chick is never free by accident.
    if (!answer || answer->find_first_not_of(' ') == std::string::npos || *answer == current) return result;
    const FieldReading read = readNumberField(m, chickCostField(), *answer);
    if (!read) {
        prompter.message(read.message);
        return result;
    }
    const double price = *read.value;
    if (price == m.ChickCost) return result;
    m.ChickCost = price;
    result.end = ChickCostEnd::Changed;
    // The price goes into the location in force: the files it was read from, never those of a name
    // typed for a new location, which no file holds yet.
    const fs::path folder(m.LocationFolder);
    const std::string name = locationFilesName(folder, inForce);
    if (!isLocationName(name) || locationFilesPresent(folder, name).empty()) return result;
    // The price as the user writes numbers, with the decimal separator in force.
    if (!prompter.askYesNo(
            langTextWith(m, kTextSaveChickCost, {plainNumberText(price, decimalSeparator(m))})))
        return result;
    const fs::path own = findFileCaseInsensitive(folder, name + ".stg");
    const auto chosen = askSaveFileName(m, prompter, own, own.string());
    if (!chosen || chosen->size() < 4) return result;
    const fs::path to = locationFile(m, *chosen);
    const SaveResult saved = saveSettingsCosts(m, own, to);
    tellSaveFailure(m, prompter, saved);
    if (!saved.saved()) return result;
    result.end = ChickCostEnd::Saved;
    // Written into another file than the location's own, the costs are not the location's yet.
    std::error_code ec;
    if (fs::equivalent(to, own, ec)) result.wrote = ModelParts{ModelPart::Costs};
    return result;
}

}  // namespace avistrel::core
