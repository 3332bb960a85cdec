// The user's work is never thrown away without a question: another location or matrix chosen with
// unsaved work asks as closing asks; OK on either tab of the flock definition keeps both tabs; a
// save cancelled at its file's name changes nothing; a value being typed outlives a change of
// language; every box of the current flock that the settings keep is work to save.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QModelIndex>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/data/language.h"
#include "core/data/model_parts.h"
#include "core/data/text_ids.h"
#include "core/diets/nutrient_restrictions.h"
#include "core/flock/flock_definition.h"
#include "core/workspace/model_changes.h"
#include "platform/qt/window_opening.h"
#include "support/fresh_install.h"
#include "support/restart.h"
#include "support/typing.h"
#include "ui/diets/diets_commands.h"
#include "ui/diets/ingredient_restriction_window.h"
#include "ui/diets/nutrient_editor_window.h"
#include "ui/flock/flock_definition_window.h"
#include "ui/main_window/location_commands.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/number_boxes.h"
#include "ui/matrix/matrix_commands.h"
#include "ui/matrix/matrix_window.h"
#include "ui/requirements/requirements_commands.h"
#include "ui/requirements/units_window.h"

namespace avistrel::ui {
namespace {

namespace fs = std::filesystem;
using core::ModelPart;
using core::ModelParts;
using core::YesNoCancel;
using testing::FreshInstall;
using testing::Restart;
using testing::typeInCell;
using testing::typeOverAndLeave;

// A second location beside the demo, "Farm2": the demo's files, with a lighter target.
void makeFarm2(FreshInstall& s) {
    for (const char* ending : {".stg", ".cal", ".clb", ".crc", ".dts", "Matrix.txt", "restrict.dat"}) {
        const fs::path from = s.program / (std::string("DemoFarm") + ending);
        if (fs::exists(from)) fs::copy_file(from, s.program / (std::string("Farm2") + ending));
    }
    std::ifstream in(s.program / "Farm2.stg", std::ios::binary);
    std::string stg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    for (const auto& [from, to] :
         {std::pair<std::string, std::string>{"DemoFarm\r\n", "Farm2\r\n"},
          {"\"Final Live Weight\"\r\n2.8\r\n", "\"Final Live Weight\"\r\n2.4\r\n"}}) {
        const std::size_t at = stg.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        stg.replace(at, from.size(), to);
    }
    std::ofstream(s.program / "Farm2.stg", std::ios::binary) << stg;
    s.window->locationCommands->AddList1();
}

int rowStarting(const core::Grid& g, const std::string& lead, int col) {
    for (int r = 1; r < g.rows(); ++r)
        if (g.textMatrix(r, col).rfind(lead, 0) == 0) return r;
    return -1;
}

// A weight box's number, however many places it shows.
double weight(const QLineEdit* box) { return box->text().trimmed().toDouble(); }

// DemoFarm with the work of a session on it: diet 1's lysine typed in the diet grid and the flock's
// final weight typed, neither saved.
struct DemoWithWork {
    FreshInstall s;
    MainWindow& w = *s.window;
    DataModel& m = *s.model;
    int lysine = -1;

    explicit DemoWithWork(const std::string& name) : s(name) {
        makeFarm2(s);
        s.choose("DemoFarm");
        lysine = rowStarting(s.workspace.grids().GridCurrFeed, "Lysine", 0);
        // The diet grid takes a typed cell as its editor gives it.
        EXPECT_TRUE(testing::editCell(w.GridCurrFeed, lysine, 1, "1.35"));
        typeOverAndLeave(w.textCurrLivewt, "2.9", w.TextFlockSize);
        EXPECT_TRUE(w.numberBoxes->allTaken());  // as the next click does
    }
    double lysineMinimum() const { return m.NutRestrict(1, kMin, lysine - 3); }
};

// Choosing another location with unsaved work asks as closing asks, with the list showing the
// location in force: Cancel stays on it with the work, No drops the work, Yes saves it first (a fresh
// start finds it in the files). The question about the restrictions in force comes after it, where
// the location chosen saved others.
TEST(WorkKeptRoad, ChoosingAnotherLocationAsksAboutTheUnsavedWork) {
    for (const YesNoCancel answer : {YesNoCancel::Cancel, YesNoCancel::No, YesNoCancel::Yes}) {
        const std::string name = "leave_" + std::to_string(static_cast<int>(answer));
        SCOPED_TRACE(name);
        DemoWithWork d(name);
        FreshInstall& s = d.s;
        MainWindow& w = d.w;
        ASSERT_GT(d.lysine, 0);
        ASSERT_DOUBLE_EQ(d.lysineMinimum(), 1.35);
        const ModelParts work{ModelPart::NutrientRestrictions, ModelPart::FlockTarget};
        ASSERT_EQ(s.workspace.changes().unsaved(), work);
        ASSERT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());

        s.prompter.expectYesNoCancel(core::unsavedWorkQuestion(d.m, work, kTextSaveBeforeLocation), answer);
        // Save All Current saves under the name of the location in force, not of the one chosen.
        if (answer == YesNoCancel::Yes)
            s.prompter.expectYesNo(langTextWith(d.m, kTextSaveToLocation, {"DemoFarm"}), true);
        // The lysine minimum typed is in force, saved or not, and Farm2 has the demo's first one.
        if (answer != YesNoCancel::Cancel)
            s.prompter.expectYesNo(langText(d.m, kTextLoadSavedRestrictions), true);
        s.choose("Farm2");
        ASSERT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());

        if (answer == YesNoCancel::Cancel) {
            EXPECT_EQ(d.m.LocationName, "DemoFarm");
            EXPECT_EQ(w.List1->currentText().toStdString(), "DemoFarm");
            EXPECT_EQ(w.Text1->text().toStdString(), "DemoFarm");
            EXPECT_DOUBLE_EQ(weight(w.textCurrLivewt), 2.9);
            EXPECT_DOUBLE_EQ(d.lysineMinimum(), 1.35);
            EXPECT_EQ(s.workspace.changes().unsaved(), work);
            continue;
        }
        EXPECT_EQ(d.m.LocationName, "Farm2");
        EXPECT_DOUBLE_EQ(weight(w.textCurrLivewt), 2.4);
        EXPECT_TRUE(s.workspace.changes().unsaved().empty());

        // Back on DemoFarm: its files hold the work only when it was saved. Farm2's restrictions in
        // force are the demo's as they were: asked about only where the save changed the demo's.
        const bool saved = answer == YesNoCancel::Yes;
        if (saved) s.prompter.expectYesNo(langText(d.m, kTextLoadSavedRestrictions), true);
        s.choose("DemoFarm");
        ASSERT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
        EXPECT_DOUBLE_EQ(weight(w.textCurrLivewt), saved ? 2.9 : 2.8);
        EXPECT_EQ(d.lysineMinimum() == 1.35, saved) << d.lysineMinimum();
        if (saved) {
            Restart again(s.program);
            again.choose("DemoFarm");
            EXPECT_DOUBLE_EQ(weight(again.window->textCurrLivewt), 2.9);
            EXPECT_DOUBLE_EQ(again.workspace.model().NutRestrict(1, kMin, d.lysine - 3), 1.35);
        }
    }
}

// Load Least Cost > Open Existing Mat File with a price edited and saved for the session: asked
// once the file is chosen; Cancel keeps the matrix edited, No reads the file over it.
TEST(WorkKeptRoad, OpeningAnotherMatrixAsksAboutTheEditedMatrix) {
    FreshInstall s("matrix_over_edits");
    MainWindow& w = *s.window;
    DataModel& m = *s.model;
    s.choose("DemoFarm");
    const auto prices = m.IngPrice;
    w.matrixCommands->CmdIng_Click();
    MatrixWindow* editor = w.matrixCommands->editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(testing::editCell(editor->GridImport, 2, 1, "0.5"));
    editor->Command3->click();
    ASSERT_EQ(s.workspace.changes().unsaved(), ModelParts{ModelPart::Matrix});
    const auto edited = m.IngPrice;
    ASSERT_NE(edited, prices);

    const fs::path file = s.program / "DemoFarmMatrix.txt";
    for (const YesNoCancel answer : {YesNoCancel::Cancel, YesNoCancel::No}) {
        s.prompter.expectOpenFile(langText(m, kTextOpenMatrixFile), file)
            .expectYesNoCancel(core::unsavedWorkQuestion(m, {ModelPart::Matrix}, kTextSaveBeforeMatrix),
                               answer);
        w.DIetFile->trigger();
        ASSERT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
        EXPECT_EQ(m.IngPrice, answer == YesNoCancel::Cancel ? edited : prices);
    }
    EXPECT_TRUE(s.workspace.changes().unsaved().empty());
}

// The flock definition window, from the main window's menu: what is typed on one tab is kept by OK
// on the other; the tab shown is kept too, and a tab neither typed in nor shown writes no file, nor
// does the density tab shown with nothing in its boxes (a file of blanks no start reads). A fresh
// start finds the thinning.
TEST(WorkKeptRoad, OkOnEitherTabOfTheFlockDefinitionKeepsBothTabs) {
    struct Case {
        const char* name;
        int opened;  // the tab the menu opens
        bool thin;   // a thinning typed on the first tab
        bool dense;  // 12 birds a square metre typed on the second
        int okOn;
    };
    const Case cases[] = {{"thinning_ok_on_density", 0, true, false, 1},
                          {"density_ok_on_thinning", 1, false, true, 0},
                          {"density_only", 0, false, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshInstall s(c.name);
        MainWindow& w = *s.window;
        DataModel& m = *s.model;
        s.choose("DemoFarm");
        ASSERT_FALSE(fs::exists(s.program / "DemoFarm.thn"));
        ASSERT_FALSE(fs::exists(s.program / "DemoFarm.den"));
        (c.opened == 0 ? w.SplitThin : w.FlockDensity)->trigger();
        auto* flock = platform::openWindowOf<FlockDefinitionWindow>();
        ASSERT_NE(flock, nullptr);
        if (c.thin) {
            // Thin, one thinning: 2.0 kg, 20 % of the birds, all of them males.
            flock->SSTab1->setCurrentIndex(0);
            flock->optThinType[core::kThinFlock]->click();
            flock->cmbNumThinnings->setCurrentIndex(0);
            flock->cmbNumThinnings_Click(0);
            typeInCell(flock->vsFlexgrid1, 1, 0, "2.0");
            typeInCell(flock->vsFlexgrid1, 1, 1, "20");
            typeInCell(flock->vsFlexgrid1, 1, 2, "100");
            EXPECT_FALSE(w.LabelThin->isHidden());
        }
        if (c.dense) {
            flock->SSTab1->setCurrentIndex(1);
            typeOverAndLeave(flock->txtBirdNo, "12", flock->txtDaysOpen);
        }
        flock->SSTab1->setCurrentIndex(c.okOn);
        flock->cmdOK->click();
        QApplication::processEvents();
        ASSERT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
        EXPECT_FALSE(flock->isVisible());
        EXPECT_EQ(fs::exists(s.program / "DemoFarm.thn"), c.thin || c.okOn == 0);
        EXPECT_EQ(fs::exists(s.program / "DemoFarm.den"), c.dense);
        if (c.dense) {
            EXPECT_DOUBLE_EQ(m.Density(1), 12);
        }
        EXPECT_EQ(m.ThinType, c.thin ? core::kThinFlock : core::kNoThinning);
        EXPECT_EQ(w.LabelThin->isHidden(), !c.thin);
        if (!c.thin) continue;
        EXPECT_EQ(m.NumThin, 1);
        Restart again(s.program);
        again.choose("DemoFarm");
        const DataModel& read = again.workspace.model();
        EXPECT_EQ(read.ThinType, core::kThinFlock);
        EXPECT_EQ(read.NumThin, 1);
        EXPECT_DOUBLE_EQ(read.ThinPlan(1, 0), m.ThinPlan(1, 0));
        EXPECT_DOUBLE_EQ(read.ThinLiveWt(1, m.FlockSex), m.ThinLiveWt(1, m.FlockSex));
        EXPECT_FALSE(again.window->LabelThin->isHidden());
    }
}

// Save Changes to File in either restriction window, cancelled at "This file exists and will be
// replaced": the window stays open with its edit, and the session's limits, the diet grid, the
// location and what is unsaved are as they were.
TEST(WorkKeptRoad, ASaveToFileCancelledAtItsNameChangesNothing) {
    for (const bool nutrients : {true, false}) {
        FreshInstall s(nutrients ? "nutrients_cancelled" : "ingredients_cancelled");
        MainWindow& w = *s.window;
        DataModel& m = *s.model;
        s.choose("DemoFarm");
        const auto before = std::make_unique<DataModel>(m);
        const core::Grid feedBefore = s.workspace.grids().GridCurrFeed;
        QWidget* window = nullptr;
        QPushButton* toFile = nullptr;
        core::Grid* edited = nullptr;
        int row = 0, col = 0;
        if (nutrients) {
            w.dietsCommands->CmdDiet1_Click();
            NutrientEditorWindow* specs = NutrientEditorWindow::instance();
            ASSERT_NE(specs, nullptr);
            row = rowStarting(specs->editor.NUTS, "Lys", 1);
            col = 2 * 1 + kMin - 1;
            typeInCell(specs->NUTS, row, col, "1.45");
            window = specs;
            toFile = specs->CMDIngrid;
            edited = &specs->editor.NUTS;
        } else {
            w.dietsCommands->CommandRest1_Click();
            IngredientRestrictionWindow* limits = IngredientRestrictionWindow::instance();
            ASSERT_NE(limits, nullptr);
            row = 1;
            col = 2 * 1 - 2 + kMax;
            typeInCell(limits->GridRestrict, row, col, "30");
            window = limits;
            toFile = limits->CommandSaveFile;
            edited = &limits->editor.GridRestrict;
        }
        ASSERT_GT(row, 0);
        const std::string typed = edited->textMatrix(row, col);
        const ModelParts unsaved = s.workspace.changes().unsaved();
        const fs::path file = s.program / "DemoFarmrestrict.dat";
        s.prompter.expectInput(langText(m, kTextFileWillBeReplaced) + file.string(), std::nullopt);
        toFile->click();
        QApplication::processEvents();
        ASSERT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(edited->textMatrix(row, col), typed);
        EXPECT_EQ(m.NutRestrict, before->NutRestrict);
        EXPECT_EQ(m.IngRestrict, before->IngRestrict);
        EXPECT_EQ(m.LocationName, before->LocationName);
        EXPECT_EQ(m.LocationFolder, before->LocationFolder);
        EXPECT_EQ(m.RestrictFileName, before->RestrictFileName);
        for (int r = 0; r < feedBefore.rows(); ++r)
            for (int c = 0; c < feedBefore.cols(); ++c)
                EXPECT_EQ(s.workspace.grids().GridCurrFeed.textMatrix(r, c), feedBefore.textMatrix(r, c))
                    << r << "," << c;
        EXPECT_EQ(s.workspace.changes().unsaved(), unsaved);
        // The edit is still asked about as the window closes.
        s.prompter.expectYesNoCancel(langText(m, kTextSaveYourChanges), YesNoCancel::Cancel);
        window->close();
        EXPECT_TRUE(window->isVisible());
        ASSERT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
        s.prompter.expectYesNoCancel(langText(m, kTextSaveYourChanges), YesNoCancel::No);
        window->close();
    }
}

// The language chosen while a value is being typed in a cell of the diet grid or in the final
// weight's box: the value is taken first, as leaving it would take it, and stays; a value the cell
// refuses is told, the cell keeps what it held and the language stays as it was.
TEST(WorkKeptRoad, AValueBeingTypedIsTakenOrRefusedBeforeTheLanguageChanges) {
    FreshInstall s("typing_then_language");
    MainWindow& w = *s.window;
    DataModel& m = *s.model;
    s.choose("DemoFarm");
    w.show();
    QApplication::setActiveWindow(&w);
    const core::Grid& feed = s.workspace.grids().GridCurrFeed;
    const int lysine = rowStarting(feed, "Lysine", 0);
    ASSERT_GT(lysine, 0);
    w.SSTab1->setCurrentIndex(core::kCurrentFlockTab);
    const auto typeWithoutLeaving = [&](const char* typed) {
        w.GridCurrFeed->setFocus();
        QApplication::processEvents();
        const QModelIndex at = testing::cellIndex(w.GridCurrFeed, lysine, 1);
        w.GridCurrFeed->setCurrentIndex(at);
        w.GridCurrFeed->edit(at);
        QLineEdit* editor = nullptr;
        for (auto* e : w.GridCurrFeed->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible()) editor = e;
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, typed);
    };

    ASSERT_NO_FATAL_FAILURE(typeWithoutLeaving("1.4"));
    w.PortChoice->trigger();
    EXPECT_EQ(m.Language, 1);
    EXPECT_EQ(feed.textMatrix(lysine, 1), "1.400");
    EXPECT_DOUBLE_EQ(m.NutRestrict(1, kMin, lysine - 3), 1.4);
    ASSERT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());

    ASSERT_NO_FATAL_FAILURE(typeWithoutLeaving("1.4.0"));
    w.EnglishChoice->trigger();
    EXPECT_EQ(m.Language, 1) << "a refused value holds the change of language";
    EXPECT_EQ(feed.textMatrix(lysine, 1), "1.400");
    ASSERT_EQ(s.prompter.shown().size(), 1u) << ::testing::PrintToString(s.prompter.shown());
    EXPECT_NE(s.prompter.shown().back().find("1.4.0"), std::string::npos) << s.prompter.shown().back();
    s.prompter.forget();

    w.textCurrLivewt->setFocus();
    w.textCurrLivewt->selectAll();
    QTest::keyClicks(w.textCurrLivewt, "2.95");
    w.EnglishChoice->trigger();
    EXPECT_EQ(m.Language, 0);
    EXPECT_DOUBLE_EQ(weight(w.textCurrLivewt), 2.95);
    EXPECT_DOUBLE_EQ(m.FlockWeightTarget, 2.95);
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
}

// The current flock's sex and final weight are work to save, as the settings keep them: closing asks
// about them by name, and Save All Current writes them, as a fresh start finds.
TEST(WorkKeptRoad, TheFlocksSexAndFinalWeightAreWorkToSave) {
    struct Case {
        const char* name;
        void (*change)(MainWindow&);
        void (*check)(const MainWindow&);
    };
    const Case cases[] = {
        {"final_weight",
         [](MainWindow& w) {
             typeOverAndLeave(w.textCurrLivewt, "3.1", w.TextFlockSize);
             EXPECT_TRUE(w.numberBoxes->allTaken());  // as the next click does
         },
         [](const MainWindow& w) { EXPECT_DOUBLE_EQ(weight(w.textCurrLivewt), 3.1); }},
        {"flock_sex",
         [](MainWindow& w) {
             w.ComboCurrSex->setCurrentIndex(kFemales);
             emit w.ComboCurrSex->activated(kFemales);
         },
         [](const MainWindow& w) { EXPECT_EQ(w.ComboCurrSex->currentIndex(), kFemales); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshInstall s(c.name);
        MainWindow& w = *s.window;
        DataModel& m = *s.model;
        s.choose("DemoFarm");
        c.change(w);
        EXPECT_TRUE(s.workspace.changes().unsaved().has(ModelPart::FlockTarget));
        const ModelParts unsaved = s.workspace.changes().unsaved();
        const std::string question = core::unsavedWorkQuestion(m, unsaved);
        EXPECT_NE(question.find(langText(m, kTextPartFlockTarget)), std::string::npos) << question;
        // Closing: Cancel keeps the program open; then Yes saves with Save All Current.
        s.prompter.expectYesNoCancel(question, YesNoCancel::Cancel);
        w.close();
        EXPECT_FALSE(w.ended());
        s.prompter.expectYesNoCancel(question, YesNoCancel::Yes)
            .expectYesNo(langTextWith(m, kTextSaveToLocation, {"DemoFarm"}), true);
        w.close();
        EXPECT_TRUE(w.ended());
        ASSERT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());

        Restart again(s.program);
        again.choose("DemoFarm");
        c.check(*again.window);
        EXPECT_TRUE(again.workspace.changes().unsaved().empty());
    }
}

// Another weight unit saved when the same location is chosen again, then another sex saved when
// another location is chosen: each save writes the session's work, and a fresh start on the location
// holds the sex, its diet programme and the calibration flock's weight in the unit saved.
TEST(WorkKeptRoad, AnotherWeightUnitSavedLeavesLaterSavesTheirWork) {
    FreshInstall s("unit_then_sex");
    MainWindow& w = *s.window;
    DataModel& m = *s.model;
    makeFarm2(s);
    s.choose("DemoFarm");
    const int unitBefore = m.Units(1);
    UnitsWindow& units = w.requirementsCommands->openUnitsWindow();
    units.Combo1->setCurrentIndex(units.Combo1->currentIndex() == 2 ? 1 : 2);
    units.OKButton->click();
    ASSERT_NE(m.Units(1), unitBefore);
    const auto leaveWithSave = [&](const QString& chosen) {
        s.prompter
            .expectYesNoCancel(
                core::unsavedWorkQuestion(m, s.workspace.changes().unsaved(), kTextSaveBeforeLocation),
                YesNoCancel::Yes)
            .expectYesNo(langTextWith(m, kTextSaveToLocation, {"DemoFarm"}), true);
        s.choose(chosen);
        ASSERT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
        EXPECT_EQ(m.LocationName, chosen.toStdString());
        EXPECT_TRUE(s.workspace.changes().unsaved().empty());
    };
    ASSERT_NO_FATAL_FAILURE(leaveWithSave("DemoFarm"));
    const double calibrationWeight = weight(w.Text3);
    w.SSTab1->setCurrentIndex(core::kCurrentFlockTab);
    w.ComboCurrSex->setCurrentIndex(kFemales);
    emit w.ComboCurrSex->activated(kFemales);
    const auto session = std::make_unique<DataModel>(m);
    ASSERT_NO_FATAL_FAILURE(leaveWithSave("Farm2"));

    Restart again(s.program);
    again.choose("DemoFarm");
    const DataModel& reopened = again.workspace.model();
    EXPECT_TRUE(again.prompter.done()) << ::testing::PrintToString(again.prompter.problems());
    EXPECT_EQ(reopened.Units(1), session->Units(1));
    EXPECT_EQ(reopened.FlockSex, kFemales);
    EXPECT_EQ(again.window->ComboCurrSex->currentIndex(), kFemales);
    EXPECT_TRUE(reopened.DietEndAge == session->DietEndAge);
    EXPECT_DOUBLE_EQ(weight(again.window->Text3), calibrationWeight);
    EXPECT_TRUE(again.workspace.changes().unsaved().empty());
}

}  // namespace
}  // namespace avistrel::ui
