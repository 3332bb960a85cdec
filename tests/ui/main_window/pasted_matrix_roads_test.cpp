// Matrices pasted into the sorting sheet through the real main window. One with fewer nutrients than
// the location's, saved for a new name after a Current Calc: the diet grids name each row by the new
// matrix and hold nothing past its last nutrient, as the location chosen afresh shows them. One that
// lacks columns: the question names each place without a column as the strip above the sheet shows
// it, in the language in use.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/data/language.h"
#include "core/data/text_ids.h"
#include "core/grid/grid.h"
#include "support/fresh_install.h"
#include "support/typing.h"
#include "ui/matrix/matrix_commands.h"
#include "ui/matrix/sort_matrix_window.h"

namespace avistrel::ui {
namespace {

namespace fs = std::filesystem;
using testing::FreshInstall;

// The heading line and three ingredients of the demo's matrix, price and the first `nutrients`
// nutrients in the program's order, Tab between cells, as a text editor copies them.
std::string pastedText(const DataModel& m, int nutrients) {
    std::string text = "Ingredient";
    for (int j = 1; j <= nutrients; ++j) text += "\t" + (j == 1 ? std::string("Price") : m.NutName(j));
    text += "\n";
    for (int i = 1; i <= 3; ++i) {
        text += m.IngName(i);
        for (int j = 1; j <= nutrients; ++j) {
            char value[32];
            std::snprintf(value, sizeof value, "%.10g", j == 1 ? m.IngPrice(i) : m.NutMatrix(j, i));
            text += std::string("\t") + value;
        }
        text += "\n";
    }
    return text;
}

// Each nutrient row (from row 4): its name, then "x" for each diet cell holding a text or a colour.
std::vector<std::string> rowsOf(const core::Grid& feed) {
    std::vector<std::string> rows;
    for (int r = 4; r < feed.rows(); ++r) {
        std::string row = feed.textMatrix(r, 0) + "|";
        for (int c = 1; c < feed.cols(); ++c)
            if (!feed.textMatrix(r, c).empty() || feed.cellBackColour(r, c) != core::kDefaultColour)
                row += "x";
        rows.push_back(row);
    }
    return rows;
}

std::string nameOf(const std::string& row) { return row.substr(0, row.find('|')); }

TEST(PastedMatrixRoads, ASmallerMatrixSavedForANewNameLeavesNoDietRowPastItsNutrients) {
    FreshInstall s("paste_rows");
    MainWindow& w = *s.window;
    DataModel& m = *s.model;
    s.runDemoCurrentCalc();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const int nutrients = 15;  // price and the fourteen nutrients the sorting strip names
    ASSERT_GT(m.NutCount, nutrients) << "the demo's diets show nutrients the pasted matrix lacks";
    const core::Grid& feed = s.workspace.grids().GridCurrFeed;
    ASSERT_FALSE(feed.textMatrix(nutrients + 3, 1).empty()) << "a Current Calc filled the rows";

    w.MatCopy->trigger();
    SortMatrixWindow* dialog = w.matrixCommands->sorter();
    ASSERT_NE(dialog, nullptr);
    s.clipboard.setText(pastedText(m, nutrients));
    dialog->Command5->click();  // Reset WorkSheet
    dialog->Paste_Click();
    dialog->List1->setEditText("PasteShort");
    const fs::path matrix = s.program / "PasteShortMatrix.txt";
    s.prompter.expectInput(langText(m, kTextMatrixFileLead) + langText(m, 165) + matrix.string(),
                           matrix.string());
    dialog->Command1->click();
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    dialog->close();
    QApplication::processEvents();
    ASSERT_EQ(m.LocationName, "PasteShort");
    ASSERT_EQ(m.NutCount, nutrients);

    const std::vector<std::string> taken = rowsOf(feed);
    const std::vector<std::string> calibTaken = rowsOf(s.workspace.grids().GridCalibFeed);
    for (std::size_t i = 0; i < taken.size(); ++i) {
        const int n = static_cast<int>(i) + 2;  // row n + 2 is nutrient n's
        if (n <= nutrients) {
            EXPECT_FALSE(nameOf(taken[i]).empty()) << "nutrient " << n << " names its row";
        } else {
            EXPECT_EQ(taken[i], "|") << "row " << n + 2 << " past the last nutrient";
        }
    }

    s.choose("PasteShort");
    const std::vector<std::string> fresh = rowsOf(feed);
    ASSERT_EQ(fresh.size(), taken.size());
    for (std::size_t i = 0; i < taken.size(); ++i) {
        EXPECT_EQ(nameOf(taken[i]), nameOf(fresh[i])) << "row " << i + 4 << " named as chosen afresh";
        if (static_cast<int>(i) + 2 > nutrients) {
            EXPECT_EQ(taken[i], fresh[i]) << "row " << i + 4;
        }
    }
    EXPECT_EQ(rowsOf(s.workspace.grids().GridCalibFeed), calibTaken)
        << "the calibration diets as the location chosen afresh shows them";
}

// A sheet emptied with Reset WorkSheet holds nothing to save: it closes without a question, while a
// sheet holding a paste, or a cell typed after the reset, asks before it closes.
TEST(PastedMatrixRoads, AnEmptiedSheetClosesWithoutAQuestion) {
    FreshInstall s("paste_reset");
    MainWindow& w = *s.window;
    DataModel& m = *s.model;
    s.runDemoCurrentCalc();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    struct Case {
        const char* what;
        bool reset;
        const char* typedAfter;  // typed into a cell of the sheet after the paste (and reset)
        bool asks;
    };
    const Case cases[] = {
        {"pasted, reset", true, nullptr, false},
        {"pasted", false, nullptr, true},
        {"pasted, reset, a name typed", true, "Maize", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w.MatCopy->trigger();
        SortMatrixWindow* dialog = w.matrixCommands->sorter();
        ASSERT_NE(dialog, nullptr);
        s.clipboard.setText(pastedText(m, 6));
        dialog->Paste_Click();
        if (c.reset) dialog->Command5->click();  // Reset WorkSheet
        if (c.typedAfter) {
            EXPECT_TRUE(testing::editCell(dialog->GridMat, 1, 0, QString::fromStdString(c.typedAfter)));
        }
        if (c.asks) s.prompter.expectYesNoCancel(langText(m, kTextSaveYourChanges), core::YesNoCancel::No);
        EXPECT_TRUE(dialog->close());
        QApplication::processEvents();
        EXPECT_EQ(w.matrixCommands->sorter(), nullptr);
        EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
        s.prompter.forget();
    }
}

TEST(PastedMatrixRoads, APlaceWithoutAColumnIsNamedAsTheStripShowsIt) {
    struct Case {
        const char* language;
        std::vector<std::string> named;     // as the strip shows the places in that language
        std::vector<std::string> notNamed;  // the places in the other language
    };
    const Case cases[] = {
        {"English", {"TRYPTOPHANE", "PHE + TYROSINE"}, {"Triptofano", "Fen+Tir"}},
        {"Português", {"Triptofano", "Fen+Tir"}, {"TRYPTOPHANE", "PHE + TYROSINE"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        FreshInstall s("paste_missing");
        MainWindow& w = *s.window;
        DataModel& m = *s.model;
        s.choose("DemoFarm");
        if (std::string(c.language) != "English") w.PortChoice->trigger();
        w.MatCopy->trigger();
        SortMatrixWindow* dialog = w.matrixCommands->sorter();
        ASSERT_NE(dialog, nullptr);
        s.clipboard.setText(pastedText(m, 6));  // price to lysine: tryptophan on have no column
        dialog->Paste_Click();
        dialog->List1->setEditText("PasteShort");
        s.prompter.forget();
        const std::size_t before = s.prompter.shown().size();
        dialog->Command1->click();  // the question is answered No
        ASSERT_EQ(s.prompter.shown().size(), before + 1);
        const std::string question = s.prompter.shown().back();
        s.prompter.forget();
        for (const std::string& place : c.named)
            EXPECT_NE(question.find(place), std::string::npos) << question;
        for (const std::string& place : c.notNamed)
            EXPECT_EQ(question.find(place), std::string::npos) << question;
        EXPECT_EQ(m.LocationName, "DemoFarm") << "nothing saved on No";
        EXPECT_FALSE(fs::exists(s.program / "PasteShortMatrix.txt"));
        dialog->typedData->taken();
        dialog->close();
        QApplication::processEvents();
    }
}

}  // namespace
}  // namespace avistrel::ui
