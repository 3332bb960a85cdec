// Every road that saves a location, walked through the main window: the program started afresh on
// the same folder and the location chosen from its list holds the model of the session, field for
// field, and gives the same Current Calc; the save leaves nothing unsaved that it wrote, and no file
// of its own making behind. Names with blanks and accents, English and Portuguese with the decimal
// comma, no location in force, a name typed for a new location, a flock sold before its last diet.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/data/diet_file.h"
#include "core/data/display_format.h"
#include "core/data/language.h"
#include "core/data/text_ids.h"
#include "core/grid/grid.h"
#include "core/main_window/diet_grid.h"
#include "core/main_window/location_choice.h"
#include "core/main_window/location_list.h"
#include "core/main_window/location_save.h"
#include "core/workspace/model_changes.h"
#include "platform/qt/command_dispatch.h"
#include "support/cell_edit.h"
#include "support/fresh_install.h"
#include "support/model_diff.h"
#include "support/restart.h"
#include "support/temp_folder.h"
#include "ui/main_window/box_commands.h"
#include "ui/main_window/calibration_commands.h"
#include "ui/main_window/current_flock_commands.h"
#include "ui/main_window/location_commands.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/number_boxes.h"

namespace avistrel::ui {
namespace location_save_restart {

namespace fs = std::filesystem;
using testing::currentCalcOnItsDiets;
using testing::FreshInstall;
using testing::Restart;

// What the window shows of a Current Calc: the flock's boxes, the result boxes and the diet grid's
// price, feed and energy rows.
std::vector<std::string> figures(MainWindow& w) {
    std::vector<std::string> r;
    r.push_back("sex=" + std::to_string(w.ComboCurrSex->currentIndex()));
    for (QLineEdit* box : {w.textCurrLivewt, w.textCurrDiet, w.TextFlockSize, w.TextCurrFG, w.Text8, w.Text6,
                           w.TextCostperTon, w.TextProfitperBird})
        r.push_back(box->objectName().toStdString() + "=" + box->text().toStdString());
    for (int k = 1; k <= w.model().DietCount; ++k)
        for (int row = 0; row <= 4; ++row)
            r.push_back("diet" + std::to_string(k) + "." + std::to_string(row) + "=" +
                        w.grids.GridCurrFeed.textMatrix(row, k));
    return r;
}

// Every cell of a grid, as a list that a failure shows.
std::vector<std::string> filledCellsOf(const core::Grid& g) {
    std::vector<std::string> out;
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c)
            if (!g.textMatrix(r, c).empty())
                out.push_back(std::to_string(r) + "," + std::to_string(c) + " " + g.textMatrix(r, c));
    return out;
}

void closeOtherWindows(const QWidget& main) {
    for (QWidget* other : QApplication::topLevelWidgets())
        if (other != &main && other->isVisible() && other->isWindow()) other->close();
    QApplication::processEvents();
}

void typeOver(QLineEdit* box, const QString& text) {
    box->selectAll();
    QTest::keyClicks(box, text);
}

struct Language {
    const char* name;
    int language;
    bool decimalComma;
};
const Language kEnglish{"en", 0, false};
const Language kPortuguese{"pt", 1, true};

void useLanguage(MainWindow& w, const Language& l) {
    if (l.language != 0) w.switchLanguage(l.language);
    w.model().DecimalComma = l.decimalComma ? 1 : 0;
}

void growDemo(FreshInstall& s) {
    s.choose("DemoFarm");
    currentCalcOnItsDiets(*s.window, s.prompter);
}

void calibrate(FreshInstall& s) {
    MainWindow& w = *s.window;
    w.SSTab1->setCurrentIndex(core::kCalibrationTab);
    w.Command4->click();
    ASSERT_EQ(w.calibration->lastRun().end, core::RunCalibrationEnd::Accepted)
        << ::testing::PrintToString(s.prompter.shown());
}

// Save All Current to a new location in the same folder, carrying on with it.
void saveAllCurrentAs(FreshInstall& s, const std::string& typed, const std::string& name) {
    const DataModel& m = *s.model;
    s.prompter.expectYesNo(langTextWith(m, kTextSaveToLocation, {"DemoFarm"}), false)
        .expectInput(langText(m, kTextEnterNewName), typed)
        .expectYesNo(langText(m, kTextStoreInSameFolder), true)
        .expectYesNo(langTextWith(m, kTextContinueWithLocation, {name, "DemoFarm"}), true);
    s.window->CommandSaveCurr->click();
}

struct Road {
    const char* name;
    Language language;
    // Works on the session up to the save; the save itself, its questions scripted.
    std::function<void(FreshInstall&)> work, save;
    const char* location;  // the location saved, as the list names it
    // What the session did besides the location's own work: the location saved opened afresh, as a
    // choice of it opens it (its model is compared before either side runs a Current Calc, whose
    // formulations start from the solver's own history); a calibration run.
    enum Kind { Worked, Opened, Calibrated } kind = Worked;
    bool grows = true;  // the location has diets to run a Current Calc on
};

const Road kRoads[] = {
    {"calibration_named_in_the_dialog", kEnglish,
     [](FreshInstall& s) {
         growDemo(s);
         calibrate(s);
     },
     [](FreshInstall& s) {
         s.prompter.expectSaveFile(langText(*s.model, kTextSaveNewLocation),
                                   s.program / "Granja São João.clb");
         s.window->CommandSave->click();
     },
     "GranjaSãoJoão", Road::Calibrated},
    {"calibration_named_in_the_dialog_pt", kPortuguese,
     [](FreshInstall& s) {
         growDemo(s);
         calibrate(s);
     },
     [](FreshInstall& s) {
         s.prompter.expectSaveFile(langText(*s.model, kTextSaveNewLocation),
                                   s.program / "Granja São João.clb");
         s.window->CommandSave->click();
     },
     "GranjaSãoJoão", Road::Calibrated},
    {"calibration_in_place_pt", kPortuguese,
     [](FreshInstall& s) {
         growDemo(s);
         calibrate(s);
     },
     [](FreshInstall& s) {
         s.prompter.expectSaveFile(langText(*s.model, kTextSaveNewLocation), s.program / "DemoFarm.clb");
         s.window->CommandSave->click();
     },
     "DemoFarm", Road::Calibrated},
    {"all_current_in_place", kEnglish,
     [](FreshInstall& s) {
         growDemo(s);
         typeOver(s.window->TextFlockSize, "31000");
         ASSERT_TRUE(s.window->numberBoxes->allTaken());
     },
     [](FreshInstall& s) {
         s.prompter.expectYesNo("Save to DemoFarm?", true);
         s.window->CommandSaveCurr->click();
     },
     "DemoFarm"},
    {"all_current_new_name_with_blanks_pt", kPortuguese, growDemo,
     [](FreshInstall& s) { saveAllCurrentAs(s, "Granja Nova", "GranjaNova"); }, "GranjaNova"},
    // A name typed for a new location on the calibration tab names no files: the new location is a
    // copy of the location in force.
    {"all_current_after_a_name_typed", kEnglish,
     [](FreshInstall& s) {
         growDemo(s);
         MainWindow& w = *s.window;
         w.SSTab1->setCurrentIndex(core::kCalibrationTab);
         w.TextBox2->setText("MyFarm");
         w.boxCommands->TextBox2_LostFocus();
         closeOtherWindows(w);  // its units stay as they are
     },
     [](FreshInstall& s) { saveAllCurrentAs(s, "GranjaX", "GranjaX"); }, "GranjaX"},
    // The flock reaches its target weight before its last diet starts.
    {"all_current_flock_sold_before_its_last_diet", kEnglish,
     [](FreshInstall& s) {
         s.choose("DemoFarm");
         MainWindow& w = *s.window;
         w.SSTab1->setCurrentIndex(core::kCurrentFlockTab);
         typeOver(w.textCurrLivewt, "2.0");
         currentCalcOnItsDiets(w, s.prompter);
         ASSERT_LT(s.model->FinalAge, s.model->DietEndAge(s.model->FlockSex, 3));
     },
     [](FreshInstall& s) {
         s.prompter.expectYesNo("Save to DemoFarm?", true);
         s.window->CommandSaveCurr->click();
     },
     "DemoFarm"},
    {"without_calibration_new_name_with_blanks", kEnglish,
     [](FreshInstall& s) {
         growDemo(s);
         s.window->SSTab1->setCurrentIndex(core::kCalibrationTab);
         s.window->TextBox2->setText("Granja Sul");
     },
     [](FreshInstall& s) { s.window->CommandSAveNew->click(); }, "GranjaSul", Road::Opened},
    // With no location in force the save makes the first one, opened as a choice of it opens it;
    // then a flock size typed and saved in place.
    {"all_current_with_no_location_in_force", kEnglish, [](FreshInstall&) {},
     [](FreshInstall& s) {
         MainWindow& w = *s.window;
         s.prompter.expectInput("Enter the New Name", "RoadNew")
             .expectYesNo("Store in Same Directory?", true);
         w.CommandSaveCurr->click();
         ASSERT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
         typeOver(w.TextFlockSize, "34000");
         ASSERT_TRUE(w.numberBoxes->allTaken());
         s.prompter.expectYesNo("Save to RoadNew?", true);
         w.CommandSaveCurr->click();
     },
     "RoadNew", Road::Opened, false},
    // The first location saved without a matrix, then a matrix file opened and the location saved
    // again: its diets' nutrient rows, which no figure filled, stay empty.
    {"all_current_with_no_location_then_a_matrix_file", kEnglish, [](FreshInstall&) {},
     [](FreshInstall& s) {
         MainWindow& w = *s.window;
         s.prompter.expectInput("Enter the New Name", "RoadNew")
             .expectYesNo("Store in Same Directory?", true);
         w.CommandSaveCurr->click();
         ASSERT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
         s.prompter.expectOpenFile(langText(*s.model, kTextOpenMatrixFile), s.program / "DemoFarmMatrix.txt");
         w.DIetFile->trigger();
         ASSERT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
         closeOtherWindows(w);
         s.prompter.expectYesNo("Save to RoadNew?", true);
         w.CommandSaveCurr->click();
     },
     "RoadNew", Road::Opened, false},
};

// The fields that differ, one line for all of them.
std::string differing(const DataModel& a, const DataModel& b) {
    std::string names;
    for (const std::string& f : avistrel::testing::fieldsThatDiffer(a, b)) names += f + " ";
    return names;
}

// What the session keeps of its own, which no location's file holds and a fresh start has not:
// the report, the linear programme's work arrays of the last formulation solved, the folder and
// the kind of the last file it wrote.
void takeSessionWork(DataModel& reopened, const DataModel& session, bool calibrated) {
    if (calibrated) {
        // What Run Calibration of the session worked out on its way: the fits it tried and
        // accepted, the flocks it grew and the inputs it took. The fit itself is the location's
        // growth curve now, which is compared.
        reopened.CalibFitsAccepted = session.CalibFitsAccepted;
        reopened.BodyWeight = session.BodyWeight;
        reopened.FeedIntake = session.FeedIntake;
        reopened.CumFeedCost = session.CumFeedCost;
        reopened.AANeeds = session.AANeeds;
        reopened.LimitingAAByDay = session.LimitingAAByDay;
        reopened.DayRecordB = session.DayRecordB;
        reopened.FeedGainCalc = session.FeedGainCalc;
        reopened.OptPass = session.OptPass;
        reopened.OptLowLimit = session.OptLowLimit;
        reopened.OptHighLimit = session.OptHighLimit;
        reopened.SolNutValue = session.SolNutValue;
        reopened.DayProteinDamping = session.DayProteinDamping;
        reopened.EnergyReqParts = session.EnergyReqParts;
        reopened.EnergyPartsStore = session.EnergyPartsStore;
        reopened.CalibSexTerm = session.CalibSexTerm;
        reopened.CalibSexValue = session.CalibSexValue;
        reopened.CalibTargetAge = session.CalibTargetAge;
        reopened.CalibMode = session.CalibMode;
        reopened.SavedFlockSex = session.SavedFlockSex;
        reopened.SimplexFirstValue = session.SimplexFirstValue;
        reopened.EnzTestBase = session.EnzTestBase;
        reopened.CalibFeedGain = session.CalibFeedGain;
        reopened.CalibInputs = session.CalibInputs;
        reopened.TabFieldCount = session.TabFieldCount;
    }
    reopened.ReportText = session.ReportText;
    reopened.LPMatrix = session.LPMatrix;
    reopened.LPRowType = session.LPRowType;
    reopened.LPRowSource = session.LPRowSource;
    reopened.LPRowCount = session.LPRowCount;
    reopened.LPRowKindCount = session.LPRowKindCount;
    reopened.LPNutValues = session.LPNutValues;
    reopened.StopFileFolder = session.StopFileFolder;
    reopened.DataExt = session.DataExt;
}

class LocationSaveRestart : public ::testing::TestWithParam<Road> {};

TEST_P(LocationSaveRestart, TheLocationOpensAgainAsTheSessionHeldIt) {
    const Road& road = GetParam();
    FreshInstall s(std::string("save_restart_") + road.name);
    MainWindow& w = *s.window;
    useLanguage(w, road.language);
    road.work(s);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());

    road.save(s);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    // No message: the save wrote every file, and the location it stands on opened without one.
    ASSERT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    EXPECT_EQ(s.workspace.changes().unsaved(), core::ModelParts{}) << "what the save wrote is saved";
    EXPECT_EQ(w.Text1->text().toStdString(), road.location) << "the location saved is in force";
    // The location's files are named as it is, and no temporary file stayed.
    EXPECT_GE(core::locationFilesPresent(s.program, road.location).size(), 6u);
    for (const auto& e : fs::directory_iterator(s.program)) {
        const std::string f = e.path().filename().string();
        EXPECT_EQ(f.find(".tmp"), std::string::npos) << f;
        EXPECT_EQ(f.find(' '), std::string::npos) << f;
    }
    const bool growFirst = road.grows && road.kind != Road::Opened;
    if (growFirst) currentCalcOnItsDiets(w, s.prompter);
    const auto session = std::make_unique<DataModel>(*s.model);
    if (road.grows && !growFirst) currentCalcOnItsDiets(w, s.prompter);
    const std::vector<std::string> shown = figures(w);
    const std::vector<std::string> diets = filledCellsOf(w.grids.GridCurrFeed);
    s.window.reset();

    Restart again(s.program);
    useLanguage(*again.window, road.language);
    again.choose(QString::fromStdString(road.location));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    if (growFirst) currentCalcOnItsDiets(*again.window, again.prompter);
    EXPECT_TRUE(again.prompter.done()) << ::testing::PrintToString(again.prompter.problems());
    const auto reopened = std::make_unique<DataModel>(again.workspace.model());
    takeSessionWork(*reopened, *session, road.kind == Road::Calibrated);
    EXPECT_EQ(differing(*session, *reopened), "");
    EXPECT_TRUE(*session == *reopened);
    if (road.grows && !growFirst) currentCalcOnItsDiets(*again.window, again.prompter);
    EXPECT_EQ(figures(*again.window), shown);
    EXPECT_EQ(filledCellsOf(again.window->grids.GridCurrFeed), diets);
    EXPECT_EQ(again.workspace.changes().unsaved(), core::ModelParts{});
}

INSTANTIATE_TEST_SUITE_P(Roads, LocationSaveRestart, ::testing::ValuesIn(kRoads),
                         [](const auto& info) { return std::string(info.param.name); });

// The first location saved with no location in force, changed and saved on closing: Yes to the
// question about unsaved work and to the save ends the program, and the next start finds the
// location in its list with the flock size typed.
TEST(LocationSaveRestartRoad, AFirstLocationChangedIsSavedOnClosing) {
    FreshInstall s("save_restart_on_closing");
    MainWindow& w = *s.window;
    s.prompter.expectInput("Enter the New Name", "RoadNew").expectYesNo("Store in Same Directory?", true);
    w.CommandSaveCurr->click();
    ASSERT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    typeOver(w.TextFlockSize, "34000");
    ASSERT_TRUE(w.numberBoxes->allTaken());
    ASSERT_EQ(s.workspace.changes().unsaved(), core::ModelParts{core::ModelPart::FlockSize});
    const auto session = std::make_unique<DataModel>(*s.model);
    s.prompter.expectYesNoCancel(core::unsavedWorkQuestion(*s.model, {core::ModelPart::FlockSize}),
                                 core::YesNoCancel::Yes);
    s.prompter.expectYesNo("Save to RoadNew?", true);
    w.close();
    EXPECT_TRUE(w.ended());
    ASSERT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    s.window.reset();

    Restart again(s.program);
    again.choose("RoadNew");
    EXPECT_TRUE(again.prompter.done()) << ::testing::PrintToString(again.prompter.problems());
    EXPECT_EQ(again.workspace.model().FlockSize, 34000);
    takeSessionWork(again.workspace.model(), *session, false);
    EXPECT_EQ(differing(*session, again.workspace.model()), "");
}

// The cells of the diet grid that a diet file keeps: the diets' names, dates, prices, amounts, energy
// and first nutrients (the nutrients past them are a formulation's, which no file keeps).
std::vector<std::string> dietFileCellsOf(const core::Grid& g) {
    std::vector<std::string> out;
    for (int r = 0; r < std::min(g.rows(), kDietBlockLines); ++r)
        for (int c = 0; c < g.cols(); ++c)
            if (!g.textMatrix(r, c).empty())
                out.push_back(std::to_string(r) + "," + std::to_string(c) + " " + g.textMatrix(r, c));
    return out;
}

// A first location made with no location in force from a matrix file and a value typed in one
// diet, its diets then formulated (those asked nothing come out with an energy of 0) and another
// location chosen with Yes to the question about unsaved work: the next start opens the location
// with every diet the session held, the number of them and what the grid showed of them.
TEST(LocationSaveRestartRoad, DietsFormulatedToNoEnergyAreSavedWithTheFirstLocation) {
    FreshInstall s("save_restart_diets_of_no_energy");
    MainWindow& w = *s.window;
    s.prompter.expectOpenFile(langText(*s.model, kTextOpenMatrixFile), s.program / "DemoFarmMatrix.txt");
    w.DIetFile->trigger();
    ASSERT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    closeOtherWindows(w);
    w.SSTab1->setCurrentIndex(core::kCurrentFlockTab);
    const core::Grid& feed = w.grids.GridCurrFeed;
    int methionine = -1;
    for (int r = 1; r < feed.rows() && methionine < 0; ++r)
        if (feed.textMatrix(r, 0).starts_with("Methionine")) methionine = r;
    ASSERT_GT(methionine, 0);
    ASSERT_TRUE(avistrel::testing::editCell(w.GridCurrFeed, methionine, 3, "20"));
    s.prompter.expectInput("Enter the New Name", "RoadNew").expectYesNo("Store in Same Directory?", true);
    w.CommandSaveCurr->click();
    ASSERT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    w.Command14->click();
    closeOtherWindows(w);
    const int diets = s.model->DietCount;
    ASSERT_GT(diets, 3);
    ASSERT_GT(feed.valueMatrix(core::kEnergyRow, 3), 0);
    ASSERT_EQ(feed.textMatrix(core::kEnergyRow, diets), "0") << "the last diet, asked nothing, has no energy";
    const auto session = std::make_unique<DataModel>(*s.model);
    const std::vector<std::string> shown = dietFileCellsOf(feed);
    const std::string count = w.textCurrDiet->text().toStdString();
    ASSERT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    s.prompter.expectYesNoCancel(core::unsavedWorkQuestion(*s.model, s.workspace.changes().unsaved(),
                                                           kTextSaveBeforeLocation),
                                 core::YesNoCancel::Yes);
    s.prompter.expectYesNo("Save to RoadNew?", true);
    s.choose("DemoFarm");
    ASSERT_EQ(s.model->LocationName, "DemoFarm") << ::testing::PrintToString(s.prompter.shown());
    s.window.reset();

    Restart again(s.program);
    again.choose("RoadNew");
    EXPECT_TRUE(again.prompter.done()) << ::testing::PrintToString(again.prompter.problems());
    const DataModel& reopened = again.workspace.model();
    EXPECT_EQ(reopened.DietCount, diets);
    EXPECT_EQ(again.window->textCurrDiet->text().toStdString(), count);
    EXPECT_EQ(dietFileCellsOf(again.window->grids.GridCurrFeed), shown);
    EXPECT_EQ(again.workspace.changes().unsaved(), core::ModelParts{});
}

namespace older_names {

// A location saved before names lost their blanks: DemoFarm's files under "Granja São João".
void makeOlderLocation(const fs::path& folder) {
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string file = e.path().filename().string();
        if (file.starts_with("DemoFarm"))
            fs::copy_file(e.path(), folder / ("Granja São João" + file.substr(8)));
    }
}

// Chosen from the list, or opened from its calibration file, the older location opens by the files
// it has; saved in place, it keeps them, and the next start finds it as the session held it. A file
// of it that is missing is named as it is missing.
TEST(LocationSaveRestartRoad, AnOlderLocationWithBlanksInItsNameOpensAndSavesInPlace) {
    FreshInstall s("save_restart_older_name");
    makeOlderLocation(s.program);
    MainWindow& w = *s.window;
    w.locationCommands->AddList1();
    s.choose("Granja São João");
    ASSERT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    EXPECT_EQ(w.Text1->text().toStdString(), "Granja São João");
    EXPECT_EQ(s.model->LocationName, "Granja São João");
    currentCalcOnItsDiets(w, s.prompter);
    typeOver(w.TextFlockSize, "27500");
    ASSERT_TRUE(w.numberBoxes->allTaken());

    s.prompter.expectYesNo("Save to Granja São João?", true);
    w.CommandSaveCurr->click();
    ASSERT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    EXPECT_EQ(s.workspace.changes().unsaved(), core::ModelParts{});
    // The save wrote the location's own files, and made no second location beside it.
    EXPECT_TRUE(core::locationFilesPresent(s.program, "GranjaSãoJoão").empty());
    EXPECT_NE(avistrel::testing::TempFolder::read(s.program / "Granja São João.stg").find("27500"),
              std::string::npos);
    currentCalcOnItsDiets(w, s.prompter);
    const auto session = std::make_unique<DataModel>(*s.model);
    const std::vector<std::string> shown = figures(w);
    s.window.reset();

    Restart again(s.program);
    again.prompter.expectOpenFile(langText(again.workspace.model(), kTextCalibrationFile),
                                  s.program / "Granja São João.clb");
    again.window->Open1->trigger();
    EXPECT_TRUE(again.prompter.done()) << ::testing::PrintToString(again.prompter.problems());
    EXPECT_EQ(again.window->Text1->text().toStdString(), "Granja São João");
    currentCalcOnItsDiets(*again.window, again.prompter);
    const auto reopened = std::make_unique<DataModel>(again.workspace.model());
    takeSessionWork(*reopened, *session, false);
    EXPECT_EQ(differing(*session, *reopened), "");
    EXPECT_TRUE(*session == *reopened);
    EXPECT_EQ(figures(*again.window), shown);

    // Its calibration inputs gone, choosing it again names the file that is missing and changes
    // nothing.
    fs::remove(s.program / "Granja São João.cal");
    again.prompter.expectMessage(
        core::incompleteLocationText(again.workspace.model(), "Granja São João.cal"));
    again.choose("Granja São João");
    EXPECT_TRUE(again.prompter.done()) << ::testing::PrintToString(again.prompter.problems());
    EXPECT_EQ(again.window->Text1->text().toStdString(), "Granja São João");
    EXPECT_EQ(again.workspace.model().FlockSize, 27500);
}

}  // namespace older_names

namespace chick_cost {

// A chick cost saved after a name was typed for a new location goes into the location in force,
// the only file it writes, and the next start finds it there with the rest of the location as it
// was; the name typed names no file.
TEST(LocationSaveRestartRoad, AChickCostSavedAfterANameTypedGoesToTheLocationInForce) {
    FreshInstall s("save_restart_chick_cost");
    growDemo(s);
    MainWindow& w = *s.window;
    w.SSTab1->setCurrentIndex(core::kCalibrationTab);
    platform::runCommandOf(&w, [&] {
        w.TextBox2->setText("MyFarm");
        w.boxCommands->TextBox2_LostFocus();
    });
    closeOtherWindows(w);
    ASSERT_EQ(s.workspace.changes().unsaved(), core::ModelParts{});
    const DataModel& m = *s.model;
    const fs::path settings = s.program / "DemoFarm.stg";
    s.prompter
        .expectInput(langTextWith(m, kTextEnterChickPrice, {showSig4(m, m.ChickCost)}), std::string("0.61"))
        .expectYesNo(langTextWith(m, kTextSaveChickCost, {"0.61"}), true)
        .expectInput(langText(m, kTextFileWillBeReplaced) + settings.string(), settings.string());
    w.ChickCost->trigger();
    ASSERT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    EXPECT_EQ(s.workspace.changes().unsaved(), core::ModelParts{});
    EXPECT_TRUE(core::locationFilesPresent(s.program, "MyFarm").empty());
    // Current Calc again on the diets shown, with the new price.
    w.SSTab1->setCurrentIndex(core::kCurrentFlockTab);
    w.Command1->click();
    ASSERT_TRUE(w.currentFlock->lastCurrentCalc().completed());
    const auto session = std::make_unique<DataModel>(*s.model);
    const std::vector<std::string> shown = figures(w);
    s.window.reset();

    Restart again(s.program);
    again.currentCalc("DemoFarm");
    EXPECT_TRUE(again.prompter.done()) << ::testing::PrintToString(again.prompter.problems());
    const auto reopened = std::make_unique<DataModel>(again.workspace.model());
    EXPECT_EQ(reopened->ChickCost, 0.61);
    takeSessionWork(*reopened, *session, false);
    // The name typed names no location until a save makes one of it.
    reopened->LocationScratch = session->LocationScratch;
    // Diets changed by age: what each diet's feed came to is the run's, and the session's second run
    // started from its first.
    ASSERT_EQ(session->DietChangeBasis, 0);
    reopened->DietAmount = session->DietAmount;
    EXPECT_EQ(differing(*session, *reopened), "");
    EXPECT_EQ(figures(*again.window), shown);
}

}  // namespace chick_cost

namespace typed_name {

// After a name is typed for a new location, the location in force keeps its name and its files:
// Open Diets reads its diet file, the calibration diets saved under the name typed write that file
// alone, and Save Diets writes the location's own diets and limits, which the next start finds as
// the session held them.
TEST(LocationSaveRestartRoad, ANameTypedForANewLocationLeavesTheLocationInForceItsFiles) {
    FreshInstall s("save_restart_typed_name");
    growDemo(s);
    MainWindow& w = *s.window;
    const DataModel& m = *s.model;
    w.SSTab1->setCurrentIndex(core::kCalibrationTab);
    typeOver(w.TextBox2, "My Farm");
    platform::runCommandOf(&w, [&] { w.boxCommands->TextBox2_LostFocus(); });
    closeOtherWindows(w);
    EXPECT_EQ(m.LocationName, "DemoFarm");

    const auto openDiets = [&] {
        w.SSTab1->setCurrentIndex(core::kCurrentFlockTab);
        w.Command15->click();
        closeOtherWindows(w);
        EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
        EXPECT_EQ(m.DietFileName, "DemoFarm.dts");
        EXPECT_EQ(m.LocationName, "DemoFarm");
    };
    openDiets();

    // The calibration diets go under the name typed, and nothing else of that name appears.
    w.SSTab1->setCurrentIndex(core::kCalibrationTab);
    const std::string calibDiets = (s.program / "MyFarm.dts").string();
    s.prompter.expectInput(langText(m, kTextFileWillBeCreated) + calibDiets, calibDiets);
    w.Command6->click();
    ASSERT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    EXPECT_EQ(core::locationFilesPresent(s.program, "MyFarm", true),
              std::vector<fs::path>{s.program / "MyFarm.dts"});
    openDiets();

    // Save Diets: the location's own diet file and limits.
    const std::string diets = (s.program / "DemoFarm.dts").string();
    const std::string limits = (s.program / "DemoFarmrestrict.dat").string();
    s.prompter.expectInput(langText(m, kTextFileWillBeReplaced) + diets, diets)
        .expectInput(langText(m, kTextFileWillBeReplaced) + limits, limits);
    w.Command7->click();
    ASSERT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    EXPECT_EQ(core::locationFilesPresent(s.program, "MyFarm", true),
              std::vector<fs::path>{s.program / "MyFarm.dts"});
    EXPECT_EQ(s.workspace.changes().unsaved(), core::ModelParts{});
    // The diets saved open from the location's file again.
    openDiets();
    // Current Calc again on the diets saved.
    w.SSTab1->setCurrentIndex(core::kCurrentFlockTab);
    w.Command1->click();
    ASSERT_TRUE(w.currentFlock->lastCurrentCalc().completed());
    const auto session = std::make_unique<DataModel>(m);
    const std::vector<std::string> shown = figures(w);
    s.window.reset();

    Restart again(s.program);
    again.currentCalc("DemoFarm");
    EXPECT_TRUE(again.prompter.done()) << ::testing::PrintToString(again.prompter.problems());
    const auto reopened = std::make_unique<DataModel>(again.workspace.model());
    takeSessionWork(*reopened, *session, false);
    reopened->LocationScratch = session->LocationScratch;
    // Diets changed by age: what each diet's feed came to is the run's, and the session's second run
    // started from its first.
    ASSERT_EQ(session->DietChangeBasis, 0);
    reopened->DietAmount = session->DietAmount;
    EXPECT_EQ(differing(*session, *reopened), "");
    EXPECT_EQ(figures(*again.window), shown);
}

}  // namespace typed_name

}  // namespace location_save_restart
}  // namespace avistrel::ui
