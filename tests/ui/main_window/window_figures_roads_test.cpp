// Roads through the main window and the windows beside it on which a window could show another run's
// or another location's figures, or a limit the program moved: the carcass window after a search,
// a location chosen after another, a matrix pasted and saved for a new location, the diet grid's
// marks after every run and a maximum below a typed minimum. Each compares the numbers at its end
// with those at its start.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"
#include "core/main_window/diet_grid.h"
#include "core/main_window/grid_events.h"
#include "core/main_window/location_list.h"
#include "core/main_window/run_optimisation.h"
#include "support/fresh_install.h"
#include "support/nutrient_minimum.h"
#include "support/typing.h"
#include "ui/diets/diets_commands.h"
#include "ui/diets/enzyme_set_up_window.h"
#include "ui/flock/carcass_data_window.h"
#include "ui/main_window/location_commands.h"
#include "ui/main_window/optimisation_commands.h"
#include "ui/matrix/matrix_commands.h"
#include "ui/matrix/sort_matrix_window.h"

namespace avistrel::ui {
namespace {

namespace fs = std::filesystem;
using testing::FreshInstall;

const char* const kCreateMinMax =
    "Do you want the program to create a set of min and max values? Click no if you have saved a set.  "
    "Be sure to adjust what is created to suit your own needs!";

// A file's bytes.
std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The result boxes and the diet grid's price and feed rows, as the window shows them.
std::vector<std::string> resultsOf(MainWindow& w) {
    std::vector<std::string> r;
    for (QLineEdit* box : {w.textCurrLivewt, w.TextCurrFG, w.Text8, w.Text6, w.TextCostperTon})
        r.push_back(box->objectName().toStdString() + "=" + box->text().toStdString());
    for (int k = 1; k <= 4; ++k) {
        r.push_back("price" + std::to_string(k) + "=" + w.grids.GridCurrFeed.textMatrix(2, k));
        r.push_back("feed" + std::to_string(k) + "=" + w.grids.GridCurrFeed.textMatrix(3, k));
    }
    return r;
}

void currentCalc(FreshInstall& s) {
    MainWindow& w = *s.window;
    w.SSTab1->setCurrentIndex(core::kCurrentFlockTab);
    w.Command1->click();
    ASSERT_TRUE(w.currentFlock->lastCurrentCalc().completed())
        << ::testing::PrintToString(s.prompter.shown());
}

CarcassDataWindow* openCarcassCalibration(MainWindow& w) {
    w.CommandCarcYield->click();
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* c = qobject_cast<CarcassDataWindow*>(top); c && c->isVisible()) return c;
    return nullptr;
}

// The "Current Calc." tab of the carcass window: every part's and sub-part's weight.
std::vector<std::string> carcassWeights(const CarcassDataWindow& c) {
    std::vector<std::string> r;
    const core::Grid& g = c.data.GridCurrCarc;
    for (int row = 1; row < g.rows(); ++row)
        r.push_back(g.textMatrix(row, 0) + g.textMatrix(row, 2) + "=" + g.textMatrix(row, 1) + "|" +
                    g.textMatrix(row, 3));
    return r;
}

// The demo location's files copied to a location of another name whose matrix lacks its last
// nutrient (with the limits of that nutrient): a farm that does not measure linoleic acid.
void makeFarmWithoutLastNutrient(const DataModel& m, const fs::path& program, const std::string& name) {
    ASSERT_TRUE(core::copyLocationFiles(m, program, "DemoFarm", program, name).ok());
    const fs::path matrix = program / (name + "Matrix.txt");
    std::vector<std::string> lines = readTextLines(matrix);
    const std::string last = "Linoleic Acid %";
    std::vector<std::string> kept;
    for (const std::string& line : lines)
        if (line != last && line.find("\t" + last + "\t") == std::string::npos) kept.push_back(line);
    ASSERT_EQ(kept.front(), " 25            22 ");
    kept.front() = " 25            21 ";
    writeTextLines(matrix, kept);
    // Restriction item 21 is that nutrient, in the nutrient sections only (before the ingredients').
    const fs::path restrict = program / (name + "restrict.dat");
    std::vector<std::string> limits;
    int section = 0;
    for (const std::string& line : readTextLines(restrict)) {
        if (line.rfind("0  0  0", 0) == 0) ++section;
        int diet = 0, item = 0;
        if (section < 2 && std::sscanf(line.c_str(), "%d %d", &diet, &item) == 2 && item == 21) continue;
        limits.push_back(line);
    }
    writeTextLines(restrict, limits);
}

// After Run Optimization the carcass window's "Current Calc." tab shows the current run's carcass,
// as before the search, and Adjust Values works from it; a location chosen after another shows no
// row of a nutrient its matrix lacks and none of the other location's results; back on the demo,
// Current Calc gives the numbers it gave at the start.
TEST(WindowFiguresRoads, CarcassAndLocationWindowsShowTheRunAndLocationInForce) {
    FreshInstall s("figures_carcass_" + std::to_string(::getpid()));
    MainWindow& w = *s.window;
    DataModel& m = *s.model;
    s.runDemoCurrentCalc();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const std::vector<std::string> start = resultsOf(w);

    CarcassDataWindow* carcass = openCarcassCalibration(w);
    ASSERT_NE(carcass, nullptr);
    const std::vector<std::string> carcassStart = carcassWeights(*carcass);
    ASSERT_GT(carcassStart.size(), 3u);
    carcass->close();
    QApplication::processEvents();

    w.SSTab1->setCurrentIndex(core::kOptimisationTab);
    s.prompter.expectYesNo(kCreateMinMax, true);
    w.Command12->click();
    w.CommandOpt->click();
    ASSERT_EQ(w.optimisation->lastRun().end, core::RunOptimisationEnd::Accepted)
        << ::testing::PrintToString(s.prompter.shown());
    ASSERT_NE(m.PartWtAtAge(12), m.PartWtByDay(m.FlockSex, 12, 0)) << "the search grew other birds";

    w.SSTab1->setCurrentIndex(core::kCalibrationTab);
    carcass = openCarcassCalibration(w);
    ASSERT_NE(carcass, nullptr);
    EXPECT_EQ(carcassWeights(*carcass), carcassStart);
    // The birds weighed as the current run predicts them: the new predictions are those weights.
    core::Grid& g = carcass->data.GridCurrCarc;
    for (int row = 1; row < g.rows(); ++row)
        if (!g.textMatrix(row, 1).empty()) g.setTextMatrix(row, core::kActualCol, g.textMatrix(row, 1));
    carcass->Commandcal->click();
    for (int row = 1; row < g.rows(); ++row) {
        if (g.textMatrix(row, 1).empty()) continue;
        EXPECT_NEAR(g.valueMatrix(row, core::kNewPredictCol), g.valueMatrix(row, 1), 0.0015)
            << g.textMatrix(row, 0);
    }
    EXPECT_EQ(carcassWeights(*carcass), carcassStart) << "the current run's column stays";
    carcass->close();
    QApplication::processEvents();

    // Another farm, whose matrix has no linoleic acid: its row goes, and so do the demo's results.
    makeFarmWithoutLastNutrient(m, s.program, "HillFarm");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    w.locationCommands->AddList1();
    const int linoleicRow = m.NutCount + 2;
    ASSERT_EQ(w.grids.GridCurrFeed.textMatrix(linoleicRow, 0), "Linoleic Acid %");
    testing::expectWorkDropped(s.prompter, s.workspace);
    s.prompter.expectYesNo(langText(m, kTextLoadSavedRestrictions), true);
    s.choose("HillFarm");
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    EXPECT_EQ(m.NutCount, 21);
    for (int c = 0; c <= 4; ++c) EXPECT_EQ(w.grids.GridCurrFeed.textMatrix(linoleicRow, c), "") << c;
    for (QLineEdit* box : {w.TextCurrFG, w.Text8, w.Text6, w.TextCostperTon})
        EXPECT_EQ(box->text().toStdString(), "") << box->objectName().toStdString();
    EXPECT_EQ(w.Text2->text().toStdString(), "HillFarm");
    currentCalc(s);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_EQ(w.grids.GridCurrFeed.textMatrix(linoleicRow, 0), "");

    testing::expectWorkDropped(s.prompter, s.workspace);
    s.prompter.expectYesNo(langText(m, kTextLoadSavedRestrictions), true);
    s.runDemoCurrentCalc();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_EQ(w.grids.GridCurrFeed.textMatrix(linoleicRow, 0), "Linoleic Acid %");
    EXPECT_EQ(resultsOf(w), start);
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
}

// The demo's matrix as another program gives it: a heading row, then one ingredient a row with its
// price and values; columns maps each pasted column to a matrix nutrient (1 the price).
std::string pastedMatrix(const DataModel& m, const std::vector<int>& columns) {
    std::string text = "Name";
    for (int j : columns) text += "\t" + m.NutName(j);
    text += "\n";
    for (int i = 1; i <= m.IngCount; ++i) {
        text += m.IngName(i);
        for (int j : columns) {
            char value[32];
            std::snprintf(value, sizeof value, "%.10g", j == 1 ? m.IngPrice(i) : m.NutMatrix(j, i));
            text += std::string("\t") + value;
        }
        text += "\n";
    }
    return text;
}

// A matrix pasted with lysine where arginine belongs is named and not saved; put in order through
// the dialog's own matching and saved for a new name, it makes the whole program work on that
// location: the list, the name boxes, the editors' title and a location whole on disk, while the
// demo's files stay as they were; Save All Current saves to it, and its Current Calc, in the program
// and after a restart, gives the demo's numbers.
// An enzyme topped on the demo's diets is the demo's: its number names an ingredient of the demo's
// matrix and its limits were parked in the demo's restrictions. Choosing the location again starts
// without it, notice and button included, and Current Calc gives the figures of the diets alone.
TEST(WindowFiguresRoads, AnEnzymeOnTopGoesWithTheLocationItWasSetFor) {
    FreshInstall s("figures_enzyme_" + std::to_string(::getpid()));
    MainWindow& w = *s.window;
    DataModel& m = *s.model;
    s.runDemoCurrentCalc();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const std::vector<std::string> start = resultsOf(w);
    const QString buttonOff = w.CommandEnzyme2->text();

    w.dietsCommands->CommandEnzyme2_Click();
    EnzymeSetUpWindow& set = *EnzymeSetUpWindow::instance();
    set.TextNumber->setText("25");
    set.TextNumber_KeyUp();
    for (int d = 1; d <= m.DietCount; ++d) set.TextDose[d]->setText("0.1");
    set.OKButton->click();
    ASSERT_TRUE(m.EnzymeAddOn);
    ASSERT_FALSE(w.LabelEnz1->isHidden());
    s.prompter.expectYesNo(langTextWith(m, kTextEnzymeOnTopQuestion, {m.IngName(25)}), true);
    currentCalc(s);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_NE(resultsOf(w), start) << "the enzyme on top changed nothing";

    testing::expectWorkDropped(s.prompter, s.workspace);
    s.prompter.expectYesNo(langText(m, kTextLoadSavedRestrictions), true);
    s.runDemoCurrentCalc();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_FALSE(m.EnzymeAddOn);
    EXPECT_EQ(m.EnzymeIng, 0);
    EXPECT_TRUE(w.LabelEnz1->isHidden());
    EXPECT_EQ(w.CommandEnzyme2->text(), buttonOff);
    EXPECT_EQ(resultsOf(w), start);
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
}

TEST(WindowFiguresRoads, AMatrixSavedForANewNameTakesTheWholeProgramThere) {
    FreshInstall s("figures_paste_" + std::to_string(::getpid()));
    MainWindow& w = *s.window;
    DataModel& m = *s.model;
    s.runDemoCurrentCalc();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const std::vector<std::string> start = resultsOf(w);
    std::vector<std::pair<fs::path, std::string>> demoFiles;
    for (const auto& e : fs::directory_iterator(s.program))
        if (e.path().filename().string().rfind("DemoFarm", 0) == 0)
            demoFiles.emplace_back(e.path(), bytesOf(e.path()));

    std::vector<int> columns;
    for (int j = 1; j <= m.NutCount; ++j) columns.push_back(j);
    std::swap(columns[3], columns[5]);  // "Lysine %" under ARGININE, "Arginine %" under LYSINE
    w.MatCopy->trigger();
    SortMatrixWindow* dialog = w.matrixCommands->sorter();
    ASSERT_NE(dialog, nullptr);
    s.clipboard.setText(pastedMatrix(m, columns));
    dialog->Paste_Click();
    dialog->List1->setEditText("PasteFarm");
    s.prompter.expectMessage(
        langText(m, kTextSortHeadingsRefused) + "\n" +
        langTextWith(m, kTextSortHeadingMisplaced, {"Lysine %", "ARGININE", "LYSINE"}) + "\n" +
        langTextWith(m, kTextSortHeadingMisplaced, {"Arginine %", "LYSINE", "ARGININE"}));
    dialog->Command1->click();
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    EXPECT_EQ(m.LocationName, "DemoFarm") << "nothing saved";
    EXPECT_FALSE(fs::exists(s.program / "PasteFarmMatrix.txt"));

    // Lysine under LYSINE (arginine and histidine move up one), then arginine under ARGININE.
    dialog->GridNutnames_DblClick(6);
    dialog->GridMat_DblClick(4);
    dialog->GridNutnames_DblClick(4);
    dialog->GridMat_DblClick(5);
    const fs::path matrix = s.program / "PasteFarmMatrix.txt";
    s.prompter.expectInput(langText(m, kTextMatrixFileLead) + langText(m, 165) + matrix.string(),
                           matrix.string());
    dialog->Command1->click();
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    dialog->close();

    EXPECT_EQ(m.LocationName, "PasteFarm");
    EXPECT_EQ(w.List1->currentText().toStdString(), "PasteFarm");
    EXPECT_EQ(w.Text1->text().toStdString(), "PasteFarm");
    EXPECT_EQ(w.Text2->text().toStdString(), "PasteFarm");
    for (const char* ending : {".clb", ".stg", ".cal", ".dts", "restrict.dat", "Matrix.txt"})
        EXPECT_TRUE(fs::exists(s.program / (std::string("PasteFarm") + ending))) << ending;
    for (int j = 2; j <= 15; ++j)
        EXPECT_EQ(core::fixedNutrientOf(m.NutName(j)), j) << m.NutName(j) << " once, in its place";
    for (const auto& [file, text] : demoFiles) EXPECT_EQ(bytesOf(file), text) << file;

    currentCalc(s);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_EQ(resultsOf(w), start);

    s.prompter.expectYesNo("Save to PasteFarm?", true);
    w.CommandSaveCurr->click();
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    for (const auto& [file, text] : demoFiles) EXPECT_EQ(bytesOf(file), text) << file;

    // The program started again over the same folder opens the new location as it was saved.
    const fs::path program = s.program;
    s.window.reset();
    core::ScriptedPrompter prompter;
    platform::QtClipboard clipboard;
    core::Workspace workspace{prompter, clipboard};
    MainWindow again(workspace, ProgramPaths{AVISTREL_DATA_DIR, program});
    ASSERT_TRUE(again.startUp());
    const int item = again.List1->findText("PasteFarm");
    ASSERT_GE(item, 0);
    again.List1->setCurrentIndex(item);
    emit again.List1->activated(item);
    again.SSTab1->setCurrentIndex(core::kCurrentFlockTab);
    again.Command15->click();
    ASSERT_NE(again.currentFlock->dietWindow(), nullptr);
    again.currentFlock->dietWindow()->Command4->click();
    again.Command1->click();
    ASSERT_TRUE(again.currentFlock->lastCurrentCalc().completed())
        << ::testing::PrintToString(prompter.shown());
    EXPECT_EQ(resultsOf(again), start);
}

// The colours of the diet grid's nutrient cells, one text a diet.
std::vector<std::string> marks(MainWindow& w, const DataModel& m) {
    std::vector<std::string> r;
    for (int k = 1; k <= m.DietCount; ++k) {
        std::string diet;
        for (int row = core::kEnergyRow; row <= m.NutCount + 2; ++row)
            diet += std::to_string(w.grids.GridCurrFeed.cellBackColour(row, k)) + " ";
        r.push_back(diet);
    }
    return r;
}

// The marks of the diet grid show the formulation after every run as after the first: Current Calc
// again, a level typed and typed back, Run LP.
TEST(WindowFiguresRoads, TheDietGridsMarksShowTheFormulationAfterEveryRun) {
    FreshInstall s("figures_marks_" + std::to_string(::getpid()));
    MainWindow& w = *s.window;
    DataModel& m = *s.model;
    s.runDemoCurrentCalc();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const std::vector<std::string> start = resultsOf(w);
    const std::vector<std::string> first = marks(w, m);
    constexpr int kLysineRow = 8;
    ASSERT_EQ(w.grids.GridCurrFeed.cellBackColour(kLysineRow, 1), core::kAtMinimumColour);

    currentCalc(s);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_EQ(marks(w, m), first);
    currentCalc(s);
    EXPECT_EQ(marks(w, m), first);

    // Lysine typed up in diet 1: at its minimum still; typed back, the grid is as after the first run.
    const std::string lysine = w.grids.GridCurrFeed.textMatrix(kLysineRow, 1);
    EXPECT_TRUE(testing::editCell(w.GridCurrFeed, kLysineRow, 1, "1.40"));
    EXPECT_EQ(w.grids.GridCurrFeed.cellBackColour(kLysineRow, 1), core::kAtMinimumColour);
    currentCalc(s);
    EXPECT_EQ(w.grids.GridCurrFeed.cellBackColour(kLysineRow, 1), core::kAtMinimumColour);
    EXPECT_TRUE(testing::editCell(w.GridCurrFeed, kLysineRow, 1, QString::fromStdString(lysine)));
    currentCalc(s);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_EQ(marks(w, m), first);
    w.Command14->click();  // Run LP
    EXPECT_EQ(marks(w, m), first);
    EXPECT_EQ(resultsOf(w), start);
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
}

// A lysine minimum set above the diet's maximum (pasted in Diet Nutrient Restrictions, which refuses
// one typed so) is formulated with the maximum at the minimum, and the user is told; the maximum itself
// is never moved, so that with the level typed back the diet's limits, its More Information and the
// results are those of the start.
TEST(WindowFiguresRoads, AMaximumBelowATypedMinimumIsToldAndNotMoved) {
    FreshInstall s("figures_limit_" + std::to_string(::getpid()));
    MainWindow& w = *s.window;
    DataModel& m = *s.model;
    s.runDemoCurrentCalc();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const std::vector<std::string> start = resultsOf(w);
    constexpr int kLysineRow = 8, kLysineItem = kLysineRow - 3;
    const double minimum = m.NutRestrict(1, kMin, kLysineItem), maximum = m.NutRestrict(1, kMax, kLysineItem);
    ASSERT_GT(maximum, minimum);
    const auto moreInformation = [&] {
        return core::currFeedDoubleClick(w.grids, m, kLysineRow, 1, "").text;
    };
    const std::string information = moreInformation();
    ASSERT_NE(information.find("Max  " + FormatSig4(maximum)), std::string::npos) << information;

    const std::string lysine = w.grids.GridCurrFeed.textMatrix(kLysineRow, 1);
    testing::setMinimumInNutrientSpecs(w, "Lysine %", 1, "1.60", true);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    s.prompter.expectMessage(
        langTextWith(m, kTextMaximumBelowMinimum, {"Lysine %", "1", FormatSig4(maximum), FormatSig4(1.6)}));
    currentCalc(s);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    EXPECT_EQ(w.grids.GridCurrFeed.textMatrix(kLysineRow, 1), "1.600") << "formulated at the minimum";
    EXPECT_EQ(m.NutRestrict(1, kMax, kLysineItem), maximum);

    EXPECT_TRUE(testing::editCell(w.GridCurrFeed, kLysineRow, 1, QString::fromStdString(lysine)));
    currentCalc(s);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_EQ(m.NutRestrict(1, kMin, kLysineItem), minimum);
    EXPECT_EQ(m.NutRestrict(1, kMax, kLysineItem), maximum);
    EXPECT_EQ(moreInformation(), information);
    EXPECT_EQ(resultsOf(w), start);
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
}

}  // namespace
}  // namespace avistrel::ui
