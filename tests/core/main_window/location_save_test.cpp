// Saving a location: a calibration saved after Run Calibration reloads to the same numbers, Save All
// Current to a new location leaves the old location's files exactly as they were, and the chick
// cost is kept on Cancel.
#include "core/main_window/location_save.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "core/data/breeds.h"
#include "core/data/diet_file.h"
#include "core/data/language.h"
#include "core/data/location_load.h"
#include "core/data/number_text.h"
#include "core/data/text_file.h"
#include "core/main_window/location_choice.h"
#include "core/main_window/location_list.h"
#include "core/model/body_parts.h"
#include "support/demo_start.h"
#include "support/scripted_prompter.h"
#include "support/temp_folder.h"

namespace avistrel {
namespace {

namespace fs = std::filesystem;
using core::Prompter;

const fs::path kData = AVISTREL_DATA_DIR;

// Takes every proposed file name, answers the questions in turn (Yes when none is left) and chooses
// the given file in the file dialogs.
class AnsweringPrompter : public Prompter {
  public:
    std::deque<bool> answers;
    std::deque<std::optional<std::string>> texts;  // answers to prompts that propose nothing
    std::optional<fs::path> file;
    std::vector<std::string> shown;
    void message(const std::string& text, const std::string& = {}) override { shown.push_back(text); }
    bool askYesNo(const std::string& text, const std::string& = {}) override {
        shown.push_back(text);
        if (answers.empty()) return true;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    bool askOkCancel(const std::string& text, const std::string& t = {}) override {
        return askYesNo(text, t);
    }
    std::optional<std::string> inputText(const std::string& prompt, const std::string& = {},
                                         const std::string& defaultText = {}) override {
        shown.push_back(prompt);
        if (!defaultText.empty() || texts.empty()) return defaultText;
        auto a = texts.front();
        texts.pop_front();
        return a;
    }
    std::optional<fs::path> chooseOpenFile(const core::FileChoice& c) override {
        shown.push_back(c.title);
        return file;
    }
    std::optional<fs::path> chooseSaveFile(const core::FileChoice& c) override {
        shown.push_back(c.title);
        return file;
    }
};

// The program started, no location open.
struct Program {
    std::unique_ptr<DataModel> model = std::make_unique<DataModel>();
    core::MainGrids grids;
    DataModel& m() { return *model; }
    Program() { EXPECT_TRUE(testing::startOnShippedData(*model, kData.string() + "/")); }
};

// The demo location copied into a folder of its own, open, with its diets on the current-flock tab
// and its calibration flock on the calibration tab.
struct OpenDemo {
    testing::TempFolder dir;
    std::unique_ptr<DataModel> model = std::make_unique<DataModel>();
    core::MainGrids grids;
    core::CalibrationTab tab;
    DataModel& m() { return *model; }

    OpenDemo() {
        for (const auto& e : fs::directory_iterator(kData))
            if (e.path().filename().string().starts_with("DemoFarm"))
                fs::copy_file(e.path(), dir.path() / e.path().filename());
        DataModel& m = *model;
        EXPECT_TRUE(testing::startOnShippedData(m, dir.path().string() + "/"));
        AnsweringPrompter p;
        const core::LocationShown shown = core::chooseLocation(m, grids, p, "DemoFarm", false, "25000");
        EXPECT_TRUE(shown.loaded);
        p.file = dir / "DemoFarm.cal";
        EXPECT_TRUE(core::CmdCalibReload(m, grids, p, tab));
        tab.TextBox2 = "DemoFarm";
    }

    std::map<std::string, std::string> filesOf(const std::string& name) const {
        std::map<std::string, std::string> files;
        for (const fs::path& f : core::locationFilesPresent(dir.path(), name, true))
            files[f.filename().string()] = testing::TempFolder::read(f);
        return files;
    }
};

TEST(SaveCalibration, ASavedLocationReloadsToTheSameNumbers) {
    OpenDemo d;
    core::ScriptedPrompter quiet;
    ASSERT_EQ(core::RunCalibration(d.m(), d.grids, quiet, d.tab).end, core::RunCalibrationEnd::Accepted);

    // Saved as a new location, South, beside the demo.
    d.tab.TextBox2 = "South";
    AnsweringPrompter p;
    p.file = d.dir / "South.clb";
    const core::CalibrationSave saved = core::CommandSaveClick(d.m(), d.grids, p, d.tab, "Males", "06/01/25");
    ASSERT_TRUE(saved.saved()) << ::testing::PrintToString(p.shown);
    EXPECT_TRUE(saved.matrix);
    EXPECT_EQ(p.shown.front(), "Save New Location");
    EXPECT_EQ(d.tab.CommandSaveColour, core::kCalibColourButtonFace);
    EXPECT_EQ(d.grids.gridCalibTemp.textMatrix(0, 0), "Week");
    EXPECT_EQ(d.grids.gridCalibTemp.textMatrix(2, 1), "29");

    // A fresh program opens South: the fitted curves, the flock and its diets come back.
    Program fresh;
    DataModel& f = fresh.m();
    f.LocationFolder = d.dir.path().string() + "/";
    ASSERT_TRUE(LoadLocation(f, "South").ok);
    const DataModel& m = d.m();
    for (int s = 1; s <= 2; ++s) {
        for (int i = 0; i <= 3; ++i)
            EXPECT_NEAR(f.GrowthParam(s, i), m.GrowthParam(s, i), 1e-12 * std::abs(m.GrowthParam(s, i)))
                << s << i;
        EXPECT_NEAR(f.MaintAdj(s), m.MaintAdj(s), 1e-5) << s;
    }
    EXPECT_EQ(f.FinalWeight, 2.8);
    EXPECT_EQ(f.FlockSex, kMales);
    EXPECT_EQ(f.PhaseColumns, 4);
    for (int w = 1; w <= 15; ++w) EXPECT_EQ(f.CalibTempByWeek(w), m.CalibTempByWeek(w)) << w;

    core::CalibrationTab reloaded;
    AnsweringPrompter r;
    r.file = d.dir / "South.cal";
    ASSERT_TRUE(core::CmdCalibReload(f, fresh.grids, r, reloaded));
    EXPECT_EQ(core::calibInputsOf(reloaded, fresh.grids), core::calibInputsOf(d.tab, d.grids));
    EXPECT_EQ(reloaded.TextFinalAge, d.tab.TextFinalAge);

    f.DietFileName = "South.dts";
    ASSERT_TRUE(LoadDietFile(f).read());
    for (int k = 1; k <= 4; ++k)
        for (int n = 1; n <= 15; ++n)
            EXPECT_EQ(f.DietFileValues(k, n), TextToDouble(d.grids.GridCalibFeed.textMatrix(n + 2, k)))
                << k << n;
}

TEST(SaveCalibration, NoNameOrACancelledDialogSavesNothing) {
    OpenDemo d;
    const auto before = d.filesOf("DemoFarm");
    for (const char* name : {"  ", "North"}) {
        d.tab.TextBox2 = name;
        AnsweringPrompter p;  // the dialog is cancelled
        const core::CalibrationSave saved =
            core::CommandSaveClick(d.m(), d.grids, p, d.tab, "Males", "06/01/25");
        EXPECT_FALSE(saved.saved());
        EXPECT_EQ(saved.calibration.status, SaveResult::Status::Cancelled);
        EXPECT_EQ(p.shown.front(), std::string(name) == "  " ? langText(d.m(), 362) : "Save New Location");
    }
    EXPECT_EQ(d.filesOf("DemoFarm"), before);
    EXPECT_TRUE(d.filesOf("North").empty());
}

// The current flock on three diets (its box says so), the calibration flock on the location's four:
// Run Calibration leaves the current flock's number, which Current Calc grows it on, and Save
// Calibration writes all four calibration diets, the flock then in force holding four, as a fresh
// start opening the location has it.
TEST(SaveCalibration, TheCalibrationFlocksDietsAreSavedWhateverTheCurrentFlocksNumber) {
    OpenDemo d;
    DataModel& m = d.m();
    m.DietCount = 3;
    d.tab.comboCalibSex = kMixed;
    core::ScriptedPrompter quiet;
    ASSERT_EQ(core::RunCalibration(m, d.grids, quiet, d.tab).end, core::RunCalibrationEnd::Accepted)
        << ::testing::PrintToString(quiet.shown());
    EXPECT_EQ(d.tab.TextCalibDiet, "4");
    EXPECT_EQ(m.DietCount, 3) << "the current flock's number of diets";

    AnsweringPrompter p;
    p.file = d.dir / "DemoFarm.clb";
    const core::CalibrationSave saved = core::CommandSaveClick(m, d.grids, p, d.tab, "Mixed", "06/01/25", "DemoFarm");
    ASSERT_TRUE(saved.saved()) << ::testing::PrintToString(p.shown);
    ASSERT_TRUE(saved.flock.loaded) << ::testing::PrintToString(saved.flock.notes);
    EXPECT_EQ(saved.flock.textCurrDiet, "4");
    EXPECT_EQ(m.DietCount, 4);

    Program fresh;
    DataModel& f = fresh.m();
    f.LocationFolder = d.dir.path().string() + "/";
    AnsweringPrompter r;
    const core::LocationShown opened = core::chooseLocation(f, fresh.grids, r, "DemoFarm", false, "25000");
    ASSERT_TRUE(opened.loaded) << ::testing::PrintToString(r.shown);
    EXPECT_EQ(opened.textCurrDiet, "4");
    EXPECT_EQ(f.DietCount, 4);
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(fresh.grids.GridCurrFeed.textMatrix(0, k), d.grids.GridCalibFeed.textMatrix(0, k)) << k;
    EXPECT_EQ(fresh.grids.GridCurrFeed.textMatrix(0, 4), "Withdrawal");
}

// A calibration of a mixed flock saved under its own name or a new one: the new location starts as
// a copy of every file of the location in force (its carcass set and sale price among them) with the
// save's own files in their place, and the location in force keeps every byte. The flock saved, the
// calibration flock, is then the flock in force, field for field as a fresh program opening the saved
// location has it, on the same diets.
TEST(SaveCalibration, TheLocationSavedIsWholeAndItsFlockIsTheFlockInForce) {
    for (const char* name : {"DemoFarm", "South"}) {
        SCOPED_TRACE(name);
        const bool newName = std::string(name) != "DemoFarm";
        OpenDemo d;
        d.dir.write("DemoFarmPrice.txt", "3.5\r\n");
        const auto demo = d.filesOf("DemoFarm");
        d.tab.comboCalibSex = kMixed;
        d.tab.Text3 = "3";
        d.tab.Text4 = "1.72";
        d.tab.Text5 = "42";
        core::ScriptedPrompter quiet;
        ASSERT_EQ(core::RunCalibration(d.m(), d.grids, quiet, d.tab).end, core::RunCalibrationEnd::Accepted)
            << ::testing::PrintToString(quiet.shown());
        ASSERT_EQ(d.m().FlockSex, kMales);

        d.tab.TextBox2 = name;
        AnsweringPrompter p;
        p.file = d.dir / (std::string(name) + ".clb");
        const core::CalibrationSave saved =
            core::CommandSaveClick(d.m(), d.grids, p, d.tab, "Mixed", "06/01/25", "DemoFarm");
        ASSERT_TRUE(saved.saved()) << ::testing::PrintToString(p.shown);
        EXPECT_EQ(p.shown, std::vector<std::string>{"Save New Location"});
        EXPECT_EQ(saved.newLocation, newName);
        EXPECT_EQ(saved.filesCopied, newName);
        if (newName) {
            EXPECT_EQ(d.filesOf("DemoFarm"), demo);
            const auto south = d.filesOf(name);
            EXPECT_EQ(south.size(), demo.size());
            for (const char* ending : {".crc", "Price.txt"})
                EXPECT_EQ(south.at(name + std::string(ending)), demo.at("DemoFarm" + std::string(ending)))
                    << ending;
        }

        const DataModel& m = d.m();
        ASSERT_TRUE(saved.flock.loaded) << ::testing::PrintToString(saved.flock.notes);
        EXPECT_EQ(saved.flock.sexIndex, kMixed);
        EXPECT_EQ(m.FlockSex, kMixed);
        EXPECT_EQ(m.LocationName, name);

        Program fresh;
        DataModel& f = fresh.m();
        f.LocationFolder = d.dir.path().string() + "/";
        AnsweringPrompter r;
        const core::LocationShown opened = core::chooseLocation(f, fresh.grids, r, name, false, "25000");
        ASSERT_TRUE(opened.loaded) << ::testing::PrintToString(r.shown);
        EXPECT_EQ(saved.flock.sexIndex, opened.sexIndex);
        EXPECT_EQ(saved.flock.textCurrLivewt, opened.textCurrLivewt);
        EXPECT_EQ(saved.flock.textCurrDiet, opened.textCurrDiet);
        EXPECT_EQ(f.BirdPrice, 3.5);
        EXPECT_EQ(f.FlockSex, m.FlockSex);
        EXPECT_EQ(f.FinalWeight, m.FinalWeight);
        ASSERT_EQ(f.DietCount, m.DietCount);
        EXPECT_EQ(f.DietChangeBasis, m.DietChangeBasis);
        for (int k = 1; k <= m.DietCount; ++k) {
            EXPECT_EQ(f.DietEndAge(kMixed, k), m.DietEndAge(kMixed, k)) << k;
            EXPECT_EQ(f.DietAmount(k), m.DietAmount(k)) << k;
            for (int n = 0; n <= 14; ++n) {
                EXPECT_EQ(f.NutRestrict(k, kMin, n), m.NutRestrict(k, kMin, n)) << k << " " << n;
                EXPECT_EQ(f.NutRestrict(k, kMax, n), m.NutRestrict(k, kMax, n)) << k << " " << n;
            }
            for (int row = 0; row <= f.NutCount + 2; ++row)
                EXPECT_EQ(fresh.grids.GridCurrFeed.textMatrix(row, k),
                          d.grids.GridCurrFeed.textMatrix(row, k))
                    << row << " " << k;
        }
        for (int w = 1; w <= 15; ++w) EXPECT_EQ(f.WeekTemp(w), m.WeekTemp(w)) << w;
    }
}

// The user's changes go to the new location; the old one keeps every byte it had.
TEST(SaveAllCurrent, ANewLocationLeavesTheOldFilesByteForByte) {
    for (const bool carryOn : {false, true}) {
        OpenDemo d;
        const auto before = d.filesOf("DemoFarm");
        ASSERT_GE(before.size(), 7u);
        DataModel& m = d.m();
        m.IngPrice(1) *= 2;
        m.NutRestrict(1, kMin, 2) = 23.5;
        m.ChickCost = 0.55;

        AnsweringPrompter p;
        p.answers = {false, true, carryOn};  // not the same location; same folder; carry on?
        p.texts = {std::string("West")};
        const core::SaveAllCurrentResult r = core::CommandSaveCurrClick(m, d.grids, p, testing::demoSaveBoxes());
        EXPECT_TRUE(r.saved) << ::testing::PrintToString(p.shown);
        EXPECT_EQ(r.newLocation, std::optional<std::string>("West"));
        EXPECT_EQ(p.shown.at(0), "Save to DemoFarm?");
        EXPECT_EQ(p.shown.at(1), "Enter the New Name");
        EXPECT_EQ(p.shown.at(2), "Store in Same Directory?");
        EXPECT_EQ(p.shown.at(3), "Continue to work with Location West not DemoFarm");

        EXPECT_EQ(d.filesOf("DemoFarm"), before) << "carry on " << carryOn;
        const auto west = d.filesOf("West");
        EXPECT_TRUE(west.contains("West.stg") && west.contains("WestMatrix.txt") &&
                    west.contains("Westrestrict.dat"));
        EXPECT_NE(west.at("WestMatrix.txt"), before.at("DemoFarmMatrix.txt"));
        EXPECT_NE(west.at("West.stg").find(".55"), std::string::npos);
        EXPECT_EQ(m.LocationName, carryOn ? "West" : "DemoFarm");
        EXPECT_EQ(r.List1, carryOn ? "West" : "DemoFarm");
        EXPECT_EQ(m.DataExt, ".clb");
    }
}

TEST(SaveAllCurrent, TheSameLocationOrNoNewName) {
    OpenDemo d;
    DataModel& m = d.m();
    m.ChickCost = 0.61;
    core::SaveAllCurrentBoxes boxes;
    boxes.inForce = "DemoFarm";
    boxes.List1 = "DemoFarm";
    boxes.flock.sexIndex = kMales;
    boxes.flock.liveWeightText = "2.8";
    AnsweringPrompter same;
    EXPECT_TRUE(core::CommandSaveCurrClick(m, d.grids, same, boxes).saved);
    EXPECT_NE(testing::TempFolder::read(d.dir / "DemoFarm.stg").find(".61"), std::string::npos);

    const auto before = d.filesOf("DemoFarm");
    for (const std::optional<std::string>& name :
         {std::optional<std::string>(), std::optional<std::string>("  ")}) {
        AnsweringPrompter p;
        p.answers = {false};
        p.texts = {name};
        const core::SaveAllCurrentResult r = core::CommandSaveCurrClick(m, d.grids, p, boxes);
        EXPECT_FALSE(r.saved);
        EXPECT_FALSE(r.newLocation);
    }
    EXPECT_EQ(d.filesOf("DemoFarm"), before);
}

// The location as a start of the program on its folder opens it.
std::unique_ptr<DataModel> openedAgain(const fs::path& folder, const std::string& name) {
    auto model = std::make_unique<DataModel>();
    EXPECT_TRUE(testing::startOnShippedData(*model, folder.string() + "/"));
    core::MainGrids grids;
    AnsweringPrompter p;
    EXPECT_TRUE(core::chooseLocation(*model, grids, p, name, false, "25000").loaded);
    return model;
}

// The units, breeds and amino-acid basis chosen, and the carcass set kept for the session (a part's
// value, calibration factors of the parts and of the cuts), are what the location opens with after
// Save All Current, to the location itself or to a new one carried on with; the growth curves of the
// calibration file stay as they were, and the program goes on with the figures the files keep.
TEST(SaveAllCurrent, TheUnitsAndTheCarcassSetInForceAreWhatTheLocationOpensWith) {
    for (const bool newName : {false, true}) {
        SCOPED_TRACE(newName ? "to a new location" : "to the location itself");
        OpenDemo d;
        DataModel& m = d.m();
        const std::vector<std::string> calibrationBefore = readTextLines(d.dir / "DemoFarm.clb");
        // (The flock's weight stays in kg, as the live weight box of demoBoxes gives it.)
        m.Units(0) = 1 - m.Units(0);
        m.Units(2) = m.Units(2) == 1 ? 0 : 1;
        m.AABasis = 1 - m.AABasis;
        m.BreedMale = m.BreedMale == 3 ? 4 : 3;
        m.BreedYieldAdj(m.BreedMale) = 0;
        ASSERT_GE(m.CustPartDef(0, 0), 1);
        m.CustPartValue(1) = 21.23456;
        m.PartAdj(kMales, 12) = 1.23456;
        m.CarcAdjFactor(3) = 0.876543;

        AnsweringPrompter p;
        p.answers = newName ? std::deque<bool>{false, true, true} : std::deque<bool>{true};
        p.texts = {std::string("West")};
        const core::SaveAllCurrentResult r = core::CommandSaveCurrClick(m, d.grids, p, testing::demoSaveBoxes());
        ASSERT_TRUE(r.saved) << ::testing::PrintToString(p.shown);
        EXPECT_TRUE(r.wrote.has(core::ModelPart::Units));
        EXPECT_TRUE(r.wrote.has(core::ModelPart::CarcassParts));
        const std::string name = newName ? "West" : "DemoFarm";

        // The figures the files keep: four significant figures of a value, three of a factor.
        EXPECT_DOUBLE_EQ(m.CustPartValue(1), 21.23);
        EXPECT_DOUBLE_EQ(m.PartAdj(kMales, 12), 1.23);
        EXPECT_DOUBLE_EQ(m.CarcAdjFactor(3), 0.88);
        const auto again = openedAgain(d.dir.path(), name);
        for (int u = 0; u <= 3; ++u) EXPECT_EQ(again->Units(u), m.Units(u)) << "unit " << u;
        EXPECT_EQ(again->AABasis, m.AABasis);
        EXPECT_EQ(again->BreedMale, m.BreedMale);
        EXPECT_EQ(again->BreedFemale, m.BreedFemale);
        EXPECT_EQ(again->BreedYieldAdj, m.BreedYieldAdj);
        EXPECT_EQ(again->TissueParam, m.TissueParam);
        EXPECT_EQ(again->TraditionalBreed, m.TraditionalBreed);
        EXPECT_EQ(again->CustPartDef, m.CustPartDef);
        EXPECT_EQ(again->CustPartNames, m.CustPartNames);
        EXPECT_EQ(again->CustPartValue, m.CustPartValue);
        EXPECT_EQ(again->PartAdj, m.PartAdj);
        EXPECT_EQ(again->CarcAdjFactor, m.CarcAdjFactor);
        EXPECT_EQ(again->CarcValueOn, m.CarcValueOn);
        // The growth curves and the calibration flock of the calibration file are as they were.
        const std::vector<std::string> calibration = readTextLines(d.dir / (name + ".clb"));
        ASSERT_EQ(calibration.size(), calibrationBefore.size());
        for (std::size_t n = 0; n < calibration.size(); ++n) {
            const std::size_t line = n + 1;
            if (line == 2 || (line >= 12 && line <= 14) || line == 30 || line == 31) continue;
            const std::string& was = calibrationBefore[n];
            EXPECT_EQ(calibration[n].substr(0, line <= 4 ? calibration[n].rfind('\t') : std::string::npos),
                      was.substr(0, line <= 4 ? was.rfind('\t') : std::string::npos))
                << "line " << line;
        }
    }
}

// A location without a carcass set, and none in force: Save All Current makes no carcass file, and
// the carcass set is as the location opens.
TEST(SaveAllCurrent, NoCarcassSetWritesNoCarcassFile) {
    OpenDemo d;
    fs::remove(d.dir / "DemoFarm.crc");
    DataModel& m = d.m();
    m.CustPartDef.fill(0);
    m.CustPartNames.fill("");
    m.CustPartValue.fill(0);
    m.CarcValueOn = false;
    AnsweringPrompter p;
    const core::SaveAllCurrentResult r = core::CommandSaveCurrClick(m, d.grids, p, testing::demoSaveBoxes());
    ASSERT_TRUE(r.saved);
    EXPECT_TRUE(r.wrote.has(core::ModelPart::CarcassParts));
    EXPECT_FALSE(fs::exists(d.dir / "DemoFarm.crc"));
    EXPECT_FALSE(fs::exists(d.dir / "DemoFarmCarcCal.txt"));
}

// A disk that takes files of up to limit bytes for this process while the object lives: the small
// files of a save are written, the large matrix is not.
class NearlyFullDisk {
  public:
    explicit NearlyFullDisk(rlim_t limit) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit some = old_;
        some.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &some);
    }
    ~NearlyFullDisk() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldSignal_);
    }

  private:
    rlimit old_{};
    void (*oldSignal_)(int) = nullptr;
};

std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
}

// With no location in force the list may show the prompt to choose one (after a refused choice):
// the save asks for a name and writes only files of that name, whatever the list shows.
TEST(SaveAllCurrent, WithNoLocationInForceItAsksForAName) {
    testing::TempFolder dir;
    auto m = std::make_unique<DataModel>();
    // The program as it starts: its texts, its breeds, and a growth curve before any location sets one.
    ASSERT_TRUE(testing::startOnShippedData(*m, dir.path().string() + "/"));
    InitPartModel(*m);
    core::MainGrids grids;
    core::SaveAllCurrentBoxes boxes;
    boxes.List1 = "Click on Desired Location";
    boxes.flock.sexIndex = kMales;
    boxes.flock.liveWeightText = "2.8";

    core::ScriptedPrompter cancelled;
    cancelled.expectInput("Enter the New Name", std::nullopt);
    EXPECT_FALSE(core::CommandSaveCurrClick(*m, grids, cancelled, boxes).saved);
    EXPECT_TRUE(cancelled.done()) << ::testing::PrintToString(cancelled.problems());
    EXPECT_TRUE(namesIn(dir.path()).empty());

    core::ScriptedPrompter named;
    named.expectInput("Enter the New Name", "North").expectYesNo("Store in Same Directory?", true);
    const core::SaveAllCurrentResult r = core::CommandSaveCurrClick(*m, grids, named, boxes);
    EXPECT_TRUE(named.done()) << ::testing::PrintToString(named.problems());
    EXPECT_TRUE(r.saved);
    EXPECT_TRUE(r.continueWithNew) << "the location saved is the one in force";
    EXPECT_EQ(m->LocationName, "North");
    for (const std::string& f : namesIn(dir.path())) EXPECT_EQ(f.rfind("North", 0), 0u) << f;
    EXPECT_TRUE(fs::exists(dir / "North.stg"));

    // A whole location: listed by its calibration file, and opened by a fresh start that chooses it.
    const auto listed = core::AddList1(*m);
    EXPECT_NE(std::find(listed.begin(), listed.end(), "North"), listed.end());
    auto fresh = std::make_unique<DataModel>();
    ASSERT_TRUE(testing::startOnShippedData(*fresh, m->LocationFolder));
    core::MainGrids freshGrids;
    core::ScriptedPrompter opening;
    const core::LocationShown opened = core::chooseLocation(*fresh, freshGrids, opening, "North", false, "");
    EXPECT_TRUE(opened.loaded) << ::testing::PrintToString(opening.problems());
    EXPECT_EQ(fresh->LocationName, "North");
    EXPECT_EQ(opened.sexIndex, kMales);
}

TEST(SaveAllCurrent, ASaveThatFailsPartWayLeavesTheLocationWholeAndSaysSo) {
    // To the location itself and to a location of another name already in the folder.
    for (const bool newName : {false, true}) {
        OpenDemo d;
        DataModel& m = d.m();
        if (newName)
            for (const auto& [file, text] : d.filesOf("DemoFarm")) d.dir.write("West" + file.substr(8), text);
        const auto demo = d.filesOf("DemoFarm");
        const auto west = d.filesOf("West");
        const auto names = namesIn(d.dir.path());
        m.ChickCost = 0.77;
        m.IngPrice(1) *= 2;

        AnsweringPrompter p;
        p.answers = newName ? std::deque<bool>{false, true, true, true} : std::deque<bool>{true};
        p.texts = {std::string("West")};
        core::SaveAllCurrentBoxes boxes;
        boxes.inForce = "DemoFarm";
        boxes.List1 = "DemoFarm";
        boxes.flock.sexIndex = kMales;
        boxes.flock.liveWeightText = "2.8";
        core::SaveAllCurrentResult r;
        {
            const NearlyFullDisk disk(4000);
            r = core::CommandSaveCurrClick(m, d.grids, p, boxes);
        }
        EXPECT_FALSE(r.saved);
        EXPECT_EQ(d.filesOf("DemoFarm"), demo) << "new name " << newName;
        EXPECT_EQ(d.filesOf("West"), west) << "new name " << newName;
        EXPECT_EQ(namesIn(d.dir.path()), names) << "a temporary file stayed";
        const std::string told = ::testing::PrintToString(p.shown);
        EXPECT_NE(told.find("its files are as they were"), std::string::npos) << told;
        EXPECT_NE(told.find("Matrix.txt"), std::string::npos) << "the file that failed is named: " << told;
        // Only the questions of the command itself: none for each file written.
        for (const std::string& s : p.shown) EXPECT_EQ(s.find("will be"), std::string::npos) << s;
    }
}

// A settings file its reader would refuse (a diet that ends before the one it follows) refuses the
// whole save before any file is put in place, in place or under a new name: the location's files
// stay as they were, the save tells why, no temporary file of it stays, and nothing is marked written.
TEST(SaveAllCurrent, ASaveItsReaderWouldRefuseLeavesNoFileBehind) {
    for (const bool newName : {false, true}) {
        OpenDemo d;
        DataModel& m = d.m();
        m.DietEndAge(m.FlockSex, 2) = 5;
        const auto demo = d.filesOf("DemoFarm");
        const auto names = namesIn(d.dir.path());
        AnsweringPrompter p;
        p.answers = newName ? std::deque<bool>{false, true, true} : std::deque<bool>{true};
        p.texts = {std::string("West")};
        core::SaveAllCurrentBoxes boxes;
        boxes.inForce = "DemoFarm";
        boxes.List1 = "DemoFarm";
        boxes.flock.sexIndex = kMales;
        boxes.flock.liveWeightText = "2.8";
        const core::SaveAllCurrentResult r = core::CommandSaveCurrClick(m, d.grids, p, boxes);
        EXPECT_FALSE(r.saved);
        EXPECT_EQ(r.wrote, core::ModelParts{});
        EXPECT_EQ(d.filesOf("DemoFarm"), demo) << "new name " << newName;
        EXPECT_EQ(namesIn(d.dir.path()), names) << "new name " << newName;
        const std::string told = ::testing::PrintToString(p.shown);
        EXPECT_NE(told.find("the end age 5 of diet 2 lies before the end age of diet 1"), std::string::npos)
            << told;
    }
}

TEST(SaveAllCurrent, TemporaryFilesOfAKilledSaveGoWhenTheLocationIsSavedOrOpened) {
    OpenDemo d;
    DataModel& m = d.m();
    const char* stale[] = {".DemoFarm.stg.tmp123456", ".DemoFarmMatrix.txt.tmp42", ".DemoFarmPrice.txt.tmp7"};
    const char* kept[] = {".Other.stg.tmp123456", ".DemoFarm.stg.tmpx1", "notes.tmp5"};
    for (const char* f : stale) d.dir.write(f, "half");
    for (const char* f : kept) d.dir.write(f, "someone else's");
    AnsweringPrompter p;
    core::SaveAllCurrentBoxes boxes;
    boxes.inForce = "DemoFarm";
    boxes.List1 = "DemoFarm";
    boxes.flock.sexIndex = kMales;
    boxes.flock.liveWeightText = "2.8";
    EXPECT_TRUE(core::CommandSaveCurrClick(m, d.grids, p, boxes).saved);
    for (const char* f : stale) EXPECT_FALSE(fs::exists(d.dir / f)) << f;
    for (const char* f : kept) EXPECT_TRUE(fs::exists(d.dir / f)) << f;

    for (const char* f : stale) d.dir.write(f, "half");
    EXPECT_TRUE(core::chooseLocation(m, d.grids, p, "DemoFarm", true, "25000").loaded);
    for (const char* f : stale) EXPECT_FALSE(fs::exists(d.dir / f)) << f;
    for (const char* f : kept) EXPECT_TRUE(fs::exists(d.dir / f)) << f;
}

TEST(ChickCost, CancelOrTheSameValueKeepsItANewOneMayBeSaved) {
    OpenDemo d;
    DataModel& m = d.m();
    m.ChickCost = 0.4;
    struct Case {
        std::optional<std::string> answer;
        bool saveIt;
        double cost;
        core::ChickCostEnd end;
    };
    using End = core::ChickCostEnd;
    const Case cases[] = {{std::nullopt, false, 0.4, End::Kept},
                          {std::string(""), false, 0.4, End::Kept},
                          {std::string("0.400"), false, 0.4, End::Kept},
                          {std::string("0.45"), false, 0.45, End::Changed},
                          {std::string("0.5"), true, 0.5, End::Saved},
                          // No price of its range: told, and the price stays.
                          {std::string("0.5x"), false, 0.5, End::Kept},
                          {std::string("-0.3"), false, 0.5, End::Kept}};
    for (const Case& c : cases) {
        core::ScriptedPrompter p;
        p.expectInput("Enter the Price of a Chick - " + FormatSig4(m.ChickCost), c.answer);
        if (c.answer && (*c.answer == "0.5x" || *c.answer == "-0.3"))
            p.expectMessage(*c.answer == "0.5x"
                                ? "In Price of a chick, 0.5x is not a number. Type a number from 0 "
                                  "to 100000; the value stays as it was."
                                : "In Price of a chick, -0.3 is outside the range 0 to 100000. "
                                  "The value stays as it was.");
        if (c.end != End::Kept) {
            p.expectYesNo("The Chick Cost is " + *c.answer + ".  Do you want to save this to this location ?",
                          c.saveIt);
            if (c.saveIt) p.expectInput(langText(m, 164) + (d.dir / "DemoFarm.stg").string(), "DemoFarm.stg");
        }
        const core::ChickCostResult r = core::ChickCostClick(m, p, "DemoFarm");
        EXPECT_EQ(r.end, c.end);
        EXPECT_EQ(r.wrote, c.saveIt ? core::ModelParts{core::ModelPart::Costs} : core::ModelParts{});
        EXPECT_TRUE(p.done()) << ::testing::PrintToString(p.problems());
        EXPECT_EQ(m.ChickCost, c.cost);
    }
    EXPECT_NE(testing::TempFolder::read(d.dir / "DemoFarm.stg").find(".5\r\n"), std::string::npos);
}

// The price saved goes into the settings of the location in force and changes nothing else of them:
// not the files of a name typed for a new location, not the flock the calibration tab shows. With no
// location in force there is nowhere to save it, and nothing is offered.
TEST(ChickCost, ThePriceSavedGoesIntoTheLocationInForceAlone) {
    OpenDemo d;
    DataModel& m = d.m();
    const std::string before = testing::TempFolder::read(d.dir / "DemoFarm.stg");
    m.LocationName = "MyFarm";  // typed on the calibration tab
    m.MillHaulCost = 7.25;
    m.FlockSize = 41000;  // typed, not saved
    m.FinalWeight = 1.9;
    core::ScriptedPrompter p;
    p.expectInput("Enter the Price of a Chick - " + FormatSig4(m.ChickCost), std::string("0.61"))
        .expectYesNo("The Chick Cost is 0.61.  Do you want to save this to this location ?", true)
        .expectInput(langText(m, 164) + (d.dir / "DemoFarm.stg").string(), (d.dir / "DemoFarm.stg").string());
    const core::ChickCostResult r = core::ChickCostClick(m, p, "DemoFarm");
    EXPECT_TRUE(p.done()) << ::testing::PrintToString(p.problems());
    EXPECT_EQ(r.end, core::ChickCostEnd::Saved);
    EXPECT_EQ(r.wrote, core::ModelParts{core::ModelPart::Costs});
    EXPECT_FALSE(fs::exists(d.dir / "MyFarm.stg"));
    EXPECT_EQ(m.LocationName, "MyFarm");

    // Line for line as before, but the two costs.
    const auto linesOf = [](const std::string& text) {
        std::vector<std::string> lines;
        std::size_t from = 0;
        for (std::size_t end; (end = text.find("\r\n", from)) != std::string::npos; from = end + 2)
            lines.push_back(text.substr(from, end - from));
        return lines;
    };
    const std::vector<std::string> was = linesOf(before),
                                   now = linesOf(testing::TempFolder::read(d.dir / "DemoFarm.stg"));
    ASSERT_EQ(now.size(), was.size());
    std::vector<std::string> changed;
    for (std::size_t k = 0; k < now.size(); ++k)
        if (now[k] != was[k]) changed.push_back(now[k]);
    EXPECT_EQ(changed, (std::vector<std::string>{"Mill Haul Cost\t 7.25", " .61"}));
    const auto back = std::make_unique<DataModel>(m);
    readSettingsFile(*back, d.dir / "DemoFarm.stg");
    EXPECT_EQ(back->ChickCost, 0.61);
    EXPECT_EQ(back->MillHaulCost, 7.25);

    // No location in force: the price is the session's, and no question is asked.
    core::ScriptedPrompter none;
    none.expectInput("Enter the Price of a Chick - " + FormatSig4(m.ChickCost), std::string("0.7"));
    const core::ChickCostResult kept = core::ChickCostClick(m, none, "");
    EXPECT_TRUE(none.done()) << ::testing::PrintToString(none.problems());
    EXPECT_EQ(kept.end, core::ChickCostEnd::Changed);
    EXPECT_EQ(kept.wrote, core::ModelParts{});
    EXPECT_EQ(m.ChickCost, 0.7);
}

// Every file of a folder by name, with its bytes.
std::map<std::string, std::string> folderFiles(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(folder))
        files[e.path().filename().string()] = testing::TempFolder::read(e.path());
    return files;
}

void putFolder(const fs::path& folder, const std::map<std::string, std::string>& files) {
    for (const auto& e : fs::directory_iterator(folder)) fs::remove(e.path());
    for (const auto& [name, bytes] : files) std::ofstream(folder / name, std::ios::binary) << bytes;
}

// The files of now that are neither as before nor as after, to say what went wrong.
std::string mixedFiles(const std::map<std::string, std::string>& now,
                       const std::map<std::string, std::string>& before,
                       const std::map<std::string, std::string>& after) {
    std::string text;
    std::set<std::string> names;
    for (const auto* files : {&now, &before, &after})
        for (const auto& [name, bytes] : *files) names.insert(name);
    for (const std::string& name : names) {
        const auto at = [&](const std::map<std::string, std::string>& files) {
            const auto it = files.find(name);
            return it == files.end() ? std::string("(none)") : it->second;
        };
        const std::string n = at(now);
        text += " " + name + (n == at(before) ? "=old" : "") + (n == at(after) ? "=new" : "");
        if (n != at(before) && n != at(after)) {
            std::size_t i = 0;
            const std::string a = at(after);
            while (i < n.size() && i < a.size() && n[i] == a[i]) ++i;
            text += "[at " + std::to_string(i) + ": " + n.substr(i > 20 ? i - 20 : 0, 60) + " | new " +
                    a.substr(i > 20 ? i - 20 : 0, 60) + "]";
        }
    }
    return text;
}

// One of the saves of a location, from the location in force with one of two sets of changes, each
// of which changes every file the save writes.
struct KilledSave {
    const char* what;
    const char* location;  // the location the save writes
    bool (*save)(OpenDemo& d, bool second);
};

void changeEverything(OpenDemo& d, bool second) {
    DataModel& m = d.m();
    m.ChickCost = second ? 0.55 : 0.45;
    m.IngPrice(1) = second ? 0.9 : 0.5;
    m.NutRestrict(1, kMin, 2) = second ? 23.5 : 21.5;
    m.MaintAdj(1) = second ? 0.03 : 0.01;
    d.grids.GridCurrFeed.setTextMatrix(0, 1, second ? "Start B" : "Start A");
    d.grids.GridCalibFeed.setTextMatrix(0, 1, second ? "Start B" : "Start A");
    d.tab.Text3 = second ? "2.9" : "2.7";
}

bool saveAllCurrent(OpenDemo& d, bool second, const std::string& to = {}) {
    changeEverything(d, second);
    AnsweringPrompter p;
    // To another location: not the same location, the same folder, replace its files (when there),
    // and work on with the location in force.
    const bool there = fs::exists(d.dir / (to + ".stg"));
    p.answers = to.empty() ? std::deque<bool>{true}
                : there    ? std::deque<bool>{false, true, true, false}
                           : std::deque<bool>{false, true, false};
    p.texts = {to};
    return core::CommandSaveCurrClick(d.m(), d.grids, p, testing::demoSaveBoxes(d.tab.Text3)).saved;
}

const KilledSave kKilledSaves[] = {
    {"Save All Current", "DemoFarm", [](OpenDemo& d, bool second) { return saveAllCurrent(d, second); }},
    {"Save All Current over another location", "West",
     [](OpenDemo& d, bool second) { return saveAllCurrent(d, second, "West"); }},
    // Before: no such location.
    {"Save All Current to a new location", "North",
     [](OpenDemo& d, bool second) { return !second || saveAllCurrent(d, second, "North"); }},
    {"Save Calibration", "DemoFarm",
     [](OpenDemo& d, bool second) {
         changeEverything(d, second);
         AnsweringPrompter p;
         p.file = d.dir / "DemoFarm.clb";
         return core::CommandSaveClick(d.m(), d.grids, p, d.tab, "Males", "06/01/25").saved();
     }},
};

int stopAtStep = 0;
constexpr int kKilledExit = 77;

void stopHere(int step) {
    if (step == stopAtStep) ::_exit(kKilledExit);
}

// Runs the save in a child process that ends, as if killed, after step stopAt of the save (0: never).
// True when the child was stopped there, false when the save went through.
bool saveKilledAt(OpenDemo& d, const KilledSave& c, int stopAt) {
    const pid_t child = ::fork();
    if (child == 0) {
        stopAtStep = stopAt;
        setSaveStepHook(stopHere);
        ::_exit(c.save(d, true) ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status)) << c.what;
    EXPECT_NE(WEXITSTATUS(status), 1) << c.what << ": the save failed";
    return WEXITSTATUS(status) == kKilledExit;
}

// The location's files as the next start finds them: the list filled (which settles every location
// of the folder), or the location opened from the list. True when it was opened.
bool openAfterKill(OpenDemo& d, const KilledSave& c, bool byList) {
    // On a copy: the next save starts from the location as the test left it.
    const auto copy = std::make_unique<DataModel>(d.m());
    DataModel& m = *copy;
    if (byList) {
        core::AddList1(m);
        return false;
    }
    AnsweringPrompter p;
    core::MainGrids grids = d.grids;
    return core::chooseLocation(m, grids, p, c.location, false, "25000").loaded;
}

// A save killed after any of its steps leaves the location with the files of one save, the old or
// the new, once the folder is listed or the location opened: never some of each, never a temporary
// file. Up to the step that makes the save count the old files stay; from it on the new ones come.
TEST(KilledSave, AfterAKillAtAnyStepTheLocationHoldsOneWholeSave) {
    for (const KilledSave& c : kKilledSaves) {
        // The folder is listed after every other kill and the location opened after the others: both
        // meet kills before the save counts and after.
        OpenDemo d;
        ASSERT_TRUE(c.save(d, false)) << c.what;
        const auto before = folderFiles(d.dir.path());
        ASSERT_TRUE(c.save(d, true)) << c.what;
        const auto after = folderFiles(d.dir.path());
        // Every file the save writes differs between the two saves.
        int written = 0;
        for (const auto& [name, bytes] : after) {
            if (before.contains(name) && before.at(name) == bytes) continue;
            ++written;
            EXPECT_TRUE(name.starts_with(c.location)) << name;
        }
        EXPECT_GE(written, 4) << c.what;
        putFolder(d.dir.path(), before);

        bool sawNew = false;
        int steps = 0;
        for (int k = 1; k < 200; ++k) {
            const bool stopped = saveKilledAt(d, c, k);
            if (!stopped) {
                steps = k - 1;
                break;
            }
            const bool byList = k % 2 == 0;
            const bool opened = openAfterKill(d, c, byList);
            const auto now = folderFiles(d.dir.path());
            const bool isNew = now == after;
            if (!byList) {
                EXPECT_EQ(opened, isNew || before.contains(std::string(c.location) + ".stg"))
                    << c.what << " " << k;
            }
            EXPECT_TRUE(isNew || now == before)
                << c.what << ": killed after step " << k << (byList ? ", listed" : ", opened") << ":"
                << mixedFiles(now, before, after);
            EXPECT_FALSE(sawNew && !isNew) << c.what << ": the old files came back after step " << k;
            sawNew = sawNew || isNew;
            if (k == 1) {
                EXPECT_FALSE(isNew) << c.what;
            }
            putFolder(d.dir.path(), before);
        }
        EXPECT_GE(steps, 2 * written + 4) << c.what << ": every file written, the journal and each rename";
        EXPECT_TRUE(sawNew) << c.what << ": a kill after the journal was written keeps the new save";
        // The save that goes through leaves exactly the new files.
        EXPECT_EQ(folderFiles(d.dir.path()), after) << c.what;
    }
}

// The same with the program really killed: a child saves the two sets of changes in turn, over and
// over, and is killed at a random moment.
TEST(KilledSave, AProgramKilledWhileSavingLeavesOneWholeSave) {
    const KilledSave& c = kKilledSaves[0];
    OpenDemo d;
    ASSERT_TRUE(c.save(d, false));
    const auto first = folderFiles(d.dir.path());
    ASSERT_TRUE(c.save(d, true));
    const auto second = folderFiles(d.dir.path());
    ASSERT_NE(first, second);
    std::mt19937 random(20250601);
    int betweenSaves = 0;
    for (int round = 0; round < 25; ++round) {
        const pid_t child = ::fork();
        if (child == 0) {
            for (bool which = false;; which = !which) c.save(d, which);
        }
        ::usleep(2000 + random() % 30000);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status));
        if (fs::exists(saveJournalPath(d.dir.path(), "DemoFarm"))) ++betweenSaves;
        EXPECT_TRUE(openAfterKill(d, c, round % 2 == 0) || round % 2 == 0);
        const auto now = folderFiles(d.dir.path());
        EXPECT_TRUE(now == first || now == second) << "round " << round;
    }
    // Not a condition of the test, only what it saw: how often the kill came between the journal and
    // the last rename.
    RecordProperty("killedWhileFinishing", betweenSaves);
}

}  // namespace
}  // namespace avistrel
