// The main window: built and captioned at start-up, pastes spreadsheet text, keeps its settings
// from one run to the next, and ends cleanly.
#include <gtest/gtest.h>
#include <string>

#include "core/data/today.h"
#include "core/main_window/program_folder.h"

#include <unistd.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <filesystem>
#include <memory>

#include "core/data/text_file.h"
#include "core/main_window/window_settings.h"
#include "core/workspace/workspace.h"
#include "platform/qt/command_dispatch.h"
#include "platform/qt/qt_clipboard.h"
#include "support/scripted_prompter.h"
#include "support/typing.h"
#include "ui/diets/enzyme_set_up_window.h"
#include "ui/diets/ingredient_restriction_window.h"
#include "ui/diets/nutrient_editor_window.h"
#include "ui/main_window/main_window.h"

namespace avistrel::ui {
namespace {

namespace fs = std::filesystem;

struct Folder {
    fs::path path;
    explicit Folder(const std::string& name) {
        path = fs::temp_directory_path() / ("avistrel_ui_" + name + "_" + std::to_string(::getpid()));
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Folder() { fs::remove_all(path); }
};

struct Started {
    core::ScriptedPrompter prompter;
    platform::QtClipboard clipboard;
    core::Workspace workspace{prompter, clipboard};
    DataModel* model = &workspace.model();
    std::unique_ptr<MainWindow> window;
    bool ok = false;
    Started(const fs::path& defaults, const fs::path& program) {
        window = std::make_unique<MainWindow>(workspace, ProgramPaths{defaults, program});
        ok = window->startUp();
    }
};

TEST(MainWindowTest, StartsUpWithCaptionsFromTheLanguageFile) {
    Folder program("start");
    Started s(AVISTREL_DATA_DIR, program.path);
    ASSERT_TRUE(s.ok) << ::testing::PrintToString(s.prompter.shown());
    MainWindow& w = *s.window;
    EXPECT_TRUE(fs::exists(program.path / "English.txt")) << "the program folder is seeded";
    const std::vector<std::string> english = readTextLines(fs::path(AVISTREL_DATA_DIR) / "English.txt");
    EXPECT_EQ(w.Command1->text().toStdString(), english[81]);
    EXPECT_EQ(w.SSTab1->tabText(0).toStdString(), english[42]);
    EXPECT_EQ(w.SSTab1->tabText(3), "Ingredient Testing");
    EXPECT_EQ(w.findChild<QPushButton*>("CommandRest1")->text(), "View ING Restrict.");
    // The flock size of the demo location the program opens on, which the economics then use.
    EXPECT_EQ(w.TextFlockSize->text(), "25000");
    EXPECT_EQ(w.SSTab1->currentIndex(), 0);
    EXPECT_EQ(w.grids.GridOpt.textMatrix(0, 2), english[284]);
    EXPECT_EQ(w.grids.GridCurrTemp.textMatrix(15, 0), " 15");
    EXPECT_EQ(w.List1->itemText(w.List1->count() - 1).toStdString(), english[337]);
    EXPECT_DOUBLE_EQ(s.model->WeekTempDefault(1), 35);
    // Commands of windows not in the program yet say so.
    EXPECT_FALSE(w.Command3->isEnabled());
    EXPECT_EQ(w.Command3->toolTip(), "Not available yet");
    for (const char* name :
         {"GridCurrFeed", "Gridformula", "GridOpt", "Text6", "Check3", "List1", "Popup1", "BailOut"})
        EXPECT_NE(w.findChild<QObject*>(name), nullptr) << name;
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
}

// With no location chosen there is no dilution, enzyme, thinning or run to report, so none of
// their notices may show on any tab; the current-feed plot button shows, and Ctrl+G hides and shows
// it again.
TEST(MainWindowTest, StateNoticesStartHiddenAndCtrlGTogglesThePlotButton) {
    Folder program("notices");
    Started s(AVISTREL_DATA_DIR, program.path);
    ASSERT_TRUE(s.ok);
    MainWindow& w = *s.window;
    w.show();
    for (int tab : {2, 1, 0, 3, 0}) {
        w.SSTab1->setCurrentIndex(tab);
        for (const char* name :
             {"LabelCalibDilut", "LabelDilution", "LabelDiluteOpt", "Label32", "LabelWorkPlot",
              "Labelworking", "LabelEnz1", "Label37", "LabelThin", "LblOptThin", "LblOptThin1"}) {
            const auto* c = w.findChild<QWidget*>(name);
            ASSERT_NE(c, nullptr) << name;
            EXPECT_TRUE(c->isHidden()) << name << " on tab " << tab;
        }
        // A box shows with its label or not at all.
        EXPECT_EQ(w.LabelProfitperBird->isHidden(), w.TextProfitperBird->isHidden()) << "tab " << tab;
        EXPECT_EQ(w.findChild<QWidget*>("Label27")->isHidden(), w.TextTestKvo->isHidden()) << "tab " << tab;
    }
    auto* plotKey = w.findChild<QShortcut*>();
    ASSERT_NE(plotKey, nullptr);
    ASSERT_EQ(plotKey->key(), QKeySequence(Qt::CTRL | Qt::Key_G));
    EXPECT_FALSE(w.cmdPlotFeed1->isHidden());
    emit plotKey->activated();
    EXPECT_TRUE(w.cmdPlotFeed1->isHidden());
    emit plotKey->activated();
    EXPECT_FALSE(w.cmdPlotFeed1->isHidden());
}

// 768 pixels less a panel and the title bar leave about 700 for the window.
TEST(MainWindowTest, FitsAScreenOf1366By768) {
    Folder program("fit");
    Started s(AVISTREL_DATA_DIR, program.path);
    ASSERT_TRUE(s.ok);
    for (int tab = 0; tab < 4; ++tab) {
        s.window->SSTab1->setCurrentIndex(tab);
        const QSize need = s.window->minimumSizeHint();
        EXPECT_LE(need.width(), 1366) << "tab " << tab;
        EXPECT_LE(need.height(), 700) << "tab " << tab;
    }
}

TEST(MainWindowTest, PopupPasteFillsTheActiveGridFromSpreadsheetText) {
    Folder program("paste");
    // A later start: the current diet grid is empty until a location is chosen.
    core::seedProgramFolder(AVISTREL_DATA_DIR, program.path);
    Started s(AVISTREL_DATA_DIR, program.path);
    ASSERT_TRUE(s.ok);
    MainWindow& w = *s.window;
    emit w.GridCurrFeed->focused();
    ASSERT_EQ(w.ActiveGrid, &w.grids.GridCurrFeed);
    // The feed costs and amounts of the first two diets (the nutrient rows name no nutrient until a
    // matrix is read).
    w.grids.GridCurrFeed.select(2, 1, 2, 1);
    w.clipboard().setText("0.35\t0.36\r\n1.5\t2\r\n");
    w.aPaste->trigger();
    EXPECT_EQ(w.grids.GridCurrFeed.textMatrix(2, 1), "0.3500");
    EXPECT_EQ(w.grids.GridCurrFeed.textMatrix(3, 2), "2.000");
    w.grids.GridCurrFeed.select(2, 1, 3, 2);
    w.CopyHot->trigger();
    EXPECT_EQ(w.clipboard().text(), "0.3500\t0.3600\n1.500\t2.000");
}

TEST(MainWindowTest, GridEditsReachTheirRules) {
    Folder program("edits");
    Started s(AVISTREL_DATA_DIR, program.path);
    ASSERT_TRUE(s.ok);
    MainWindow& w = *s.window;
    EXPECT_TRUE(testing::editCell(w.GridCurrTemp, 2, 1, "95"));
    EXPECT_DOUBLE_EQ(s.model->WeekTemp(2), 35);
    EXPECT_EQ(s.model->TempFahrenheit, 1);

    platform::runCommandOf(&w, [&] {
        s.model->DietCount = 2;
        s.model->ShortDateFormat = "dd/MM/yyyy";  // a Brazilian desktop's
    });
    const FixedToday fixed({2026, 3, 7});
    EXPECT_TRUE(testing::editCell(w.GridCurrFeed, 8, 2, "1.2"));
    EXPECT_DOUBLE_EQ(s.model->NutRestrict(2, kMin, 5), 1.2);
    // The diet is dated today as the diet files write dates, month first, whatever the locale; the
    // grid shows it in the locale's order.
    EXPECT_EQ(w.grids.GridCurrFeed.textMatrix(1, 2), "03/07/26");
    EXPECT_TRUE(s.prompter.done());
}

TEST(MainWindowTest, RatioBoxesParkProteinOnceAndGivenDietsFollowTheirProtein) {
    Folder program("ratios");
    Started s(AVISTREL_DATA_DIR, program.path);
    ASSERT_TRUE(s.ok);
    MainWindow& w = *s.window;
    DataModel& m = *s.model;
    platform::runCommandOf(&w, [&] {
        m.DietCount = 2;
        for (int d = 1; d <= 2; ++d) {
            m.NutRestrict(d, kMin, 2) = 20 + d;
            m.NutRestrict(d, kMax, 2) = 25;
        }
    });
    w.Check3->setChecked(true);
    w.Check5->setChecked(true);
    EXPECT_FALSE(w.Check3->isChecked());
    EXPECT_EQ(m.NutRestrict(1, kMin, 2), 0);
    w.Check2->setChecked(true);
    EXPECT_FALSE(w.Check5->isChecked());
    EXPECT_EQ(m.NutRestrict(1, kMin, 2), 21);
    EXPECT_EQ(m.NutRestrict(2, kMax, 2), 25);

    // Given costs: a protein edit takes the diet's amino acids along.
    w.LPCHOICE->setCurrentIndex(1);
    m.DietTable(2, 2) = 20;
    m.DietTable(2, 5) = 1.0;
    EXPECT_TRUE(testing::editCell(w.GridCurrFeed, 5, 2, "22"));
    EXPECT_EQ(w.grids.GridCurrFeed.textMatrix(8, 2), "1.100");
    EXPECT_TRUE(s.prompter.done() && s.prompter.problems().empty());
}

// Each restriction button opens its window; the enzyme top-off, once on, shows on both tabs and in
// its button's caption.
TEST(MainWindowTest, RestrictionButtonsOpenTheirEditorsAndTheTopOffShows) {
    Folder program("editors");
    Started s(AVISTREL_DATA_DIR, program.path);
    ASSERT_TRUE(s.ok);
    MainWindow& w = *s.window;
    const std::pair<QPushButton*, QWidget* (*)()> buttons[] = {
        {w.CmdDiet1, [] { return static_cast<QWidget*>(NutrientEditorWindow::instance()); }},
        {w.CMDDiet2, [] { return static_cast<QWidget*>(NutrientEditorWindow::instance()); }},
        {w.CommandRest1, [] { return static_cast<QWidget*>(IngredientRestrictionWindow::instance()); }},
        {w.CommandEnzyme2, [] { return static_cast<QWidget*>(EnzymeSetUpWindow::instance()); }},
    };
    for (const auto& [button, opened] : buttons) {
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_TRUE(button->isEnabled());
        button->click();
        ASSERT_NE(opened(), nullptr);
        EXPECT_TRUE(opened()->isVisible());
        EXPECT_EQ(opened()->parentWidget(), &w);
        opened()->close();
        EXPECT_EQ(opened(), nullptr);
    }

    platform::runCommandOf(&w, [&] {
        s.model->IngCount = 1;
        s.model->IngName(1) = "Phytase";
    });
    w.CommandEnzyme2->click();
    EnzymeSetUpWindow& enzyme = *EnzymeSetUpWindow::instance();
    enzyme.TextNumber->setText("1");
    enzyme.OKButton->click();
    for (QLabel* notice : {w.LabelEnz1, w.Label37}) {
        EXPECT_FALSE(notice->isHidden());
        EXPECT_EQ(notice->text(), "Top Addition of Phytase is ON");
    }
    // The notice keeps naming the enzyme in each language chosen.
    for (const auto& [language, said] :
         {std::pair{1, "Adição de Phytase por Cima LIGADA"}, std::pair{0, "Top Addition of Phytase is ON"}}) {
        w.switchLanguage(language);
        QApplication::processEvents();
        for (QLabel* notice : {w.LabelEnz1, w.Label37}) {
            EXPECT_FALSE(notice->isHidden());
            EXPECT_EQ(notice->text().toStdString(), said) << language;
        }
    }
    EXPECT_EQ(w.CommandEnzyme2->text(), "Enzyme Turn OFF");
    w.CommandEnzyme2->click();
    EnzymeSetUpWindow::instance()->CancelButton->click();
    EXPECT_TRUE(w.LabelEnz1->isHidden() && w.Label37->isHidden());
    EXPECT_EQ(w.CommandEnzyme2->text(), "Enzyme Top Off");
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
}

TEST(MainWindowTest, SettingsWrittenAtTheEndComeBackAtTheNextStart) {
    Folder program("settings");
    {
        Started s(AVISTREL_DATA_DIR, program.path);
        ASSERT_TRUE(s.ok);
        MainWindow& w = *s.window;
        w.CheckColor->setChecked(true);
        w.Check2->setChecked(true);
        w.Check3->setChecked(true);
        EXPECT_FALSE(w.Check2->isChecked()) << "the ratio boxes exclude each other";
        w.grids.GridCurrFeed.setColWidth(0, 2200);
        s.model->NutNameFile = "/data/names.nut";
        // Amino acids following lysine park the protein minimum: the restrictions are not saved.
        s.prompter.expectYesNoCancel(
            core::unsavedWorkQuestion(*s.model, {core::ModelPart::NutrientRestrictions}),
            core::YesNoCancel::No);
        w.close();
        EXPECT_TRUE(w.ended());
        EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
        w.EndProgram(-1);  // a second call does nothing
    }
    const core::WindowSettings saved = core::readWindowSettings(program.path / core::kWindowSettingsFileName);
    EXPECT_EQ(saved.checkColor, 1);
    EXPECT_EQ(saved.ratioOption, 2);
    EXPECT_EQ(saved.colWidthCurrFeed, 2200);
    EXPECT_EQ(saved.nutNameFile, "/data/names.nut");

    Started again(AVISTREL_DATA_DIR, program.path);
    ASSERT_TRUE(again.ok);
    EXPECT_TRUE(again.window->CheckColor->isChecked());
    EXPECT_TRUE(again.window->Check3->isChecked());
    EXPECT_FALSE(again.window->Check2->isChecked());
    EXPECT_EQ(again.window->grids.GridCurrFeed.colWidth(0), 2200);
    EXPECT_EQ(again.window->ChangeMarkColour, core::rgb(255, 128, 128));
}

TEST(MainWindowTest, MissingLanguageFileEndsWithItsMessage) {
    Folder program("nolanguage");
    Folder defaults("nodefaults");
    Started s(defaults.path, program.path);
    EXPECT_FALSE(s.ok);
    ASSERT_EQ(s.prompter.shown().size(), 1u);
    EXPECT_EQ(s.prompter.shown()[0].rfind("Cannot find English.txt file.  Please copy it to ", 0), 0u);
    EXPECT_TRUE(s.window->ended());
    EXPECT_FALSE(fs::exists(program.path / core::kWindowSettingsFileName));
}

}  // namespace
}  // namespace avistrel::ui
