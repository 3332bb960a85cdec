// The diet window on its own, as every window is tested: a workspace of its own, a stand-in for
// the main window, and one road through its real handlers without a display. Its rules are tested
// in the core; here the wiring: captions, the diets shown, and "Load All Diets in Order" handing
// them to the main grids and the main window.
#include "ui/diets/diet_window.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QPushButton>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_ids.h"
#include "platform/qt/window_language.h"
#include "support/english_texts.h"
#include "support/memory_clipboard.h"
#include "support/scripted_prompter.h"
#include "support/temp_folder.h"
#include "ui/diets/ingredient_list_window.h"

namespace avistrel::ui {
namespace {

// The main window as the diet window sees it: a form, a tab and what was asked of it.
struct FakeMainWindow : core::MainWindowAccess {
    core::CurrentFlockForm form;
    int formsShown = 0;
    int widenedTo = 0;
    core::CurrentFlockForm readForm() const override { return form; }
    void showForm(const core::CurrentFlockForm& f) override {
        form = f;
        ++formsShown;
    }
    int currentTab() const override { return form.tab; }
    void showTab(int tab) override { form.tab = tab; }
    void widenCurrentDiets(int twips) override { widenedTo = twips; }
    void runCurrentCalc() override {}
    void showStatus(const std::string&) override {}
    void showEnzymeTopOff(const std::optional<std::string>&, const std::string&) override {}
    void bringForward() override {}
};

struct DietWindowRoad : ::testing::Test {
    core::ScriptedPrompter prompter;
    core::MemoryClipboard clipboard;
    core::Workspace workspace{prompter, clipboard};
    FakeMainWindow main;

    void SetUp() override {
        DataModel& m = workspace.model();
        m.ProgramFolder = AVISTREL_DATA_DIR;
        ASSERT_TRUE(LoadLanguage(m).loaded);
        // Three diets of a diet file: name, feed cost, amount and energy.
        struct FileDiet {
            const char* name;
            double cost, amount, energy;
        };
        const FileDiet diets[] = {
            {"Starter", 0.31, 1, 3000}, {"Grower", 0.32, 2, 3100}, {"Finisher", 0.33, 3, 3200}};
        int k = 0;
        for (const FileDiet& d : diets) {
            ++k;
            m.DietFileLabels(k, 1) = d.name;
            m.DietFileLabels(k, 2) = "06/01/25";
            m.DietFileValues(k, 0) = d.cost;
            m.DietFileValues(k, 1) = d.amount;
            m.DietFileValues(k, 2) = d.energy;
        }
        m.DietCountCopy = 3;
        main.form.textCurrDiet = "3";
    }
};

TEST_F(DietWindowRoad, CaptionsFindTheirControlsAndLoadingTheDietsFillsTheMainGrids) {
    DietWindow window(workspace, main);
    EXPECT_TRUE(window.captionMisses().empty()) << ::testing::PrintToString(window.captionMisses());
    EXPECT_EQ(window.Command4->text(), "Load All Diets in Order");

    window.Gridload();
    EXPECT_EQ(window.display.Grid2.textMatrix(2, 1), "Grower");
    window.show();
    window.Command4->click();
    EXPECT_EQ(workspace.grids().GridCurrFeed.textMatrix(0, 3), "Finisher");
    EXPECT_EQ(workspace.model().DietCount, 3);
    EXPECT_GT(main.widenedTo, 0) << "the current-diet grid widens for the diets";
    EXPECT_EQ(main.formsShown, 2) << "the load and the transfer each show the form";
    EXPECT_FALSE(window.isVisible()) << "the window closes once the diets are taken";
    EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
}

// A diet's date, kept as the diet file holds it (month first), is shown and edited in the locale's
// order, and a date typed over it is read in that order; a text that is no date stays as typed.
TEST_F(DietWindowRoad, DatesAreShownAndTypedInTheLocalesOrder) {
    const struct {
        const char* pattern;
        const char* shown;
        const char* typed;
        const char* kept;
    } cases[] = {
        {"dd/MM/yyyy", "01/06/25", "13/12/2026", "12/13/2026"},  // pt_BR
        {"dd/MM/yyyy", "01/06/25", "2/3/26", "03/02/26"},
        {"M/d/yy", "6/1/25", "12/13/26", "12/13/26"},  // en_US
        {"M/d/yy", "6/1/25", "13/12/2026", "13/12/2026"},
        {"", "06/01/25", "2/3/26", "02/03/26"},  // no regional settings: the files' order
        {"dd/MM/yyyy", "01/06/25", "Starter", "Starter"},
    };
    for (const auto& c : cases) {
        workspace.model().ShortDateFormat = c.pattern;
        DietWindow window(workspace, main);
        window.Gridload();
        core::Grid& grid = window.display.Grid2;
        ASSERT_EQ(grid.textMatrix(1, 2), "06/01/25");
        const QModelIndex cell = window.Grid2->model()->index(1 - grid.fixedRows(), 2);
        EXPECT_EQ(cell.data(Qt::DisplayRole).toString().toStdString(), c.shown) << c.pattern;
        EXPECT_EQ(cell.data(Qt::EditRole).toString().toStdString(), c.shown) << "the editor starts from it";
        ASSERT_TRUE(window.Grid2->model()->setData(cell, QString::fromUtf8(c.typed), Qt::EditRole));
        EXPECT_EQ(grid.textMatrix(1, 2), c.kept) << c.pattern << ' ' << c.typed;
        // A name is no date: it is kept as typed whatever the locale.
        const QModelIndex name = window.Grid2->model()->index(1 - grid.fixedRows(), 1);
        ASSERT_TRUE(window.Grid2->model()->setData(name, QString("13/12/2026"), Qt::EditRole));
        EXPECT_EQ(grid.textMatrix(1, 1), "13/12/2026");
    }
    EXPECT_TRUE(prompter.done());
}

// The diets' nutrients are headed as the main window's diet grid names them, in the language chosen,
// the matrix keeping its own names; the restrictions' check row shows its label whole.
TEST_F(DietWindowRoad, NutrientsAreHeadedInTheLanguageChosenAndTheLabelsShowWhole) {
    DataModel& m = workspace.model();
    avistrel::testing::useShippedPortuguese(m);
    const char* const matrix[] = {"Cost",         "ME kcal/kg",    "Crude Protein %", "Lysine %",
                                  "Phosphorus %", "Crude Fibre %", "Linoleic Acid %"};
    m.NutCount = 7;
    for (int n = 1; n <= 7; ++n) m.NutName(n) = matrix[n - 1];
    DietWindow window(workspace, main);
    window.Gridload();
    window.show();
    const auto heading = [&](int col) {
        return window.Grid2->model()
            ->headerData(col, Qt::Horizontal, Qt::DisplayRole)
            .toString()
            .toStdString();
    };
    const struct {
        int language;
        std::vector<std::string> headings;  // columns 5 to 10: nutrients 2 to 7
    } cases[] = {
        {1,
         {"Energia kcal/kg", "Prote\xC3\xADna %", "Lisina %", "F\xC3\xB3sforo %", "Fibra Bruta %",
          "\xC3\x81"
          "cido Linoleico %"}},
        {0,
         {"ME kcal/kg", "Crude Protein %", "Lysine %", "Phosphorus %", "Crude Fibre %", "Linoleic Acid %"}},
    };
    for (const auto& c : cases) {
        m.Language = c.language;
        ApplyLanguageTexts(m);
        platform::announceLanguageChange();
        for (int col = core::kEnergyColumn; col <= 10; ++col)
            EXPECT_EQ(heading(col), c.headings[static_cast<std::size_t>(col - core::kEnergyColumn)]) << col;
        EXPECT_EQ(window.display.Grid2.textMatrix(0, core::kEnergyColumn), "ME kcal/kg");
        const core::Grid& grid = window.display.Grid2;
        const std::string label = grid.textMatrix(core::kShowLimitsRow, 1);
        ASSERT_EQ(label, langText(m, kTextSeeMinAndMaxValues));
        EXPECT_GT(window.Grid2->columnWidth(1),
                  window.Grid2->fontMetrics().horizontalAdvance(QString::fromStdString(label)))
            << label;
    }
    EXPECT_TRUE(window.captionMisses().empty()) << ::testing::PrintToString(window.captionMisses());
}

TEST_F(DietWindowRoad, OnTheCalibrationTabTheDietsGoToTheCalibrationGrid) {
    main.form.tab = core::kCalibrationTab;
    DietWindow window(workspace, main);
    window.Gridload();
    window.Command4->click();
    EXPECT_EQ(workspace.grids().GridCalibFeed.textMatrix(4, 2), "3100");
    EXPECT_EQ(main.widenedTo, 0) << "the current diets are left as they are";
}

// A diet typed and not moved to the main window is not dropped by closing the window unasked:
// Cancel keeps it typed, Yes writes the diets to the file chosen (a file not chosen keeps the
// window open), No drops them. Moving the diets leaves nothing to ask about.
TEST_F(DietWindowRoad, ClosingWithATypedDietAsksFirst) {
    DataModel& m = workspace.model();
    testing::TempFolder folder;
    const auto file = folder.path() / "Typed.dts";
    const std::string question = langText(m, kTextSaveYourChanges);
    const std::string choose = langText(m, kTextChooseDietFile);
    DietWindow window(workspace, main);
    window.Gridload();
    const auto typeADiet = [&] {
        window.display.Grid2.setTextMatrix(3, 2, "0.35");
        emit window.Grid2->afterEdit(3, 2);
    };
    window.show();
    typeADiet();

    prompter.expectYesNoCancel(question, core::YesNoCancel::Cancel);
    EXPECT_FALSE(window.close());
    prompter.expectYesNoCancel(question, core::YesNoCancel::Yes).expectSaveFile(choose, std::nullopt);
    EXPECT_FALSE(window.close()) << "no file chosen";
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.display.Grid2.textMatrix(3, 2), "0.35");

    prompter.expectYesNoCancel(question, core::YesNoCancel::Yes)
        .expectSaveFile(choose, file)
        .expectInput(langText(m, kTextFileWillBeCreated) + file.string(), file.string());
    EXPECT_TRUE(window.close());
    EXPECT_TRUE(std::filesystem::exists(file));

    window.show();
    typeADiet();
    prompter.expectYesNoCancel(question, core::YesNoCancel::No);
    EXPECT_TRUE(window.close());

    window.show();
    typeADiet();
    window.Command4->click();
    EXPECT_FALSE(window.isVisible()) << "the diets moved, nothing asked";
    EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
}

TEST_F(DietWindowRoad, FeedsOfIngredientsGoToTheMainGridsAndTheirFile) {
    DataModel& m = workspace.model();
    m.IngCount = 3;
    m.NutCount = 3;
    m.DietCount = 2;
    const char* names[] = {"Maize", "Soybean meal", "Limestone"};
    const double protein[] = {8, 46, 0}, price[] = {0.2, 0.4, 0.05};
    for (int i = 1; i <= 3; ++i) {
        m.IngName(i) = names[i - 1];
        m.NutMatrix(2, i) = 3000;
        m.NutMatrix(3, i) = protein[i - 1];
        m.IngPrice(i) = price[i - 1];
    }
    DietWindow window(workspace, main);
    EXPECT_TRUE(window.captionMisses().empty()) << ::testing::PrintToString(window.captionMisses());
    window.SSTab1->setCurrentIndex(1);
    EXPECT_FALSE(window.Command8->isHidden());
    EXPECT_TRUE(window.CmdClear->isHidden());

    // Two ingredients typed, a third chosen from the ingredient list.
    core::Grid& feeds = window.feeds.GridIng;
    const char* typed[][3] = {{"1", "60", "70"}, {"2", "40", "30"}};
    for (int r = 1; r <= 2; ++r) {
        for (int c = 0; c < 3; ++c) feeds.setTextMatrix(r, c == 0 ? 0 : c + 1, typed[r - 1][c]);
        emit window.GridIngView->afterEdit(r, 0);
    }
    EXPECT_EQ(feeds.textMatrix(2, 1), "Soybean meal");
    window.Command5->click();
    ASSERT_NE(window.ingredientList(), nullptr);
    feeds.setRow(3);
    window.ingredientList()->list.setRow(3);
    window.ingredientList()->gridIngList_DblClick();
    EXPECT_EQ(feeds.textMatrix(3, 1), "Limestone");
    feeds.setTextMatrix(3, 2, "0");

    window.Command9->click();
    EXPECT_EQ(main.form.textCurrDiet, "2");
    EXPECT_EQ(main.form.costChoice, core::kGivenCosts);
    EXPECT_EQ(workspace.grids().GridCurrFeed.textMatrix(5, 1), FormatSig4(23.2));
    EXPECT_EQ(workspace.grids().Gridformula.textMatrix(2, 1), "Soybean meal");
    if (const char* folder = std::getenv("AVISTREL_SHOTS"))
        window.grab().save(QString::fromStdString(std::string(folder) + "/feeds.png"));

    // Saved and opened again as the diets' formulas.
    testing::TempFolder folder;
    const auto file = folder.path() / "Farm.ing";
    prompter.expectSaveFile("Choose a Diet File", file);
    m.Lingafranca(0, 345) = "Choose a Diet File";
    m.Lingafranca(0, 1109) = "Select Ingredient defined Feeds Input File";
    window.CmdSave->click();
    prompter.expectOpenFile("Select Ingredient defined Feeds Input File", file);
    window.Command2->click();
    EXPECT_EQ(m.IngInclusion(2, 1), 70);
    EXPECT_EQ(window.feeds.GridIng.textMatrix(3, 0), " 3");
    EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
}

}  // namespace
}  // namespace avistrel::ui
