// The outside-matrix sorting dialog: opened from the main window's menu, a matrix with its
// ingredients across pasted, transposed, a column matched, the export and Save Matrix, and closing
// without saving leaving the location as it was.
#include "ui/matrix/sort_matrix_window.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include "core/data/language.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"
#include "core/workspace/model_changes.h"
#include "core/workspace/workspace.h"
#include "support/fresh_install.h"
#include "ui/matrix/matrix_commands.h"

namespace avistrel::ui {
namespace {

TEST(SortMatrixWindowRoad, PastedTransposedMatchedAndSavedAsANewLocationsMatrix) {
    testing::FreshInstall s("sortmat_" + std::to_string(::getpid()));
    MainWindow& w = *s.window;
    s.choose("DemoFarm");
    DataModel& m = *s.model;
    const std::string folder = m.LocationFolder, name = m.LocationName, energy = m.NutName(2);
    const int ings = m.IngCount;

    ASSERT_TRUE(w.MatCopy->isEnabled());
    w.MatCopy->trigger();
    SortMatrixWindow* dialog = w.matrixCommands->sorter();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->captionMisses().empty()) << ::testing::PrintToString(dialog->captionMisses());
    EXPECT_FALSE(dialog->Command2->isEnabled());
    EXPECT_TRUE(dialog->Option2->isChecked());
    EXPECT_EQ(dialog->List1->currentText(), "Location");
    EXPECT_NE(dialog->List1->findText("DemoFarm"), -1);

    s.clipboard.setText("Name\tCorn\tSoy\nLys\t0.24\t2.9\nPrice\t0.21\t0.45\nME\t3350\t2400\n");
    dialog->Paste_Click();
    EXPECT_TRUE(dialog->Option1->isChecked()) << "names fixed after a paste";
    dialog->Command4->click();
    EXPECT_EQ(dialog->sort.GridMat.textMatrix(1, 0), "Corn");
    dialog->GridNutnames_DblClick(1);
    dialog->GridMat_DblClick(2);  // the price under "Price"
    dialog->GridNutnames_DblClick(2);
    dialog->GridMat_DblClick(3);  // the energy under "Met. Energy"
    EXPECT_EQ(dialog->sort.GridMat.textMatrix(0, 1), "Price");
    EXPECT_EQ(dialog->sort.GridMat.textMatrix(0, 2), "ME");
    EXPECT_EQ(dialog->sort.GridMat.textMatrix(0, 3), "Lys");
    // Soy dragged by its gray name above Corn, then back; a header dragged onto the names stays.
    dialog->moveIngredients(2, 1);
    EXPECT_EQ(dialog->sort.GridMat.textMatrix(1, 0), "Soy");
    dialog->moveIngredients(1, 2);
    // A gray header dragged: Lys in front of ME, and back.
    dialog->GridMat->horizontalHeader()->moveSection(3, 2);
    EXPECT_EQ(dialog->sort.GridMat.textMatrix(0, 2), "Lys");
    EXPECT_EQ(dialog->GridMat->horizontalHeader()->visualIndex(3), 3) << "the grid moved, not the view";
    dialog->moveNutrient(2, 3);
    dialog->moveNutrient(3, 0);
    EXPECT_EQ(dialog->sort.GridMat.textMatrix(0, 0), "Name");
    dialog->show();
    dialog->grab().save("/tmp/m18units_sort_window.png");

    // Nothing of the location has changed so far; closing now keeps it so.
    EXPECT_EQ(m.LocationFolder, folder);
    EXPECT_EQ(m.LocationName, name);
    EXPECT_EQ(m.NutName(2), energy);
    EXPECT_EQ(m.IngCount, ings);

    // The export, then the matrix saved for a new name typed in the location box.
    const std::filesystem::path exported = std::filesystem::path(s.program) / "NewFarm MatrixA.txt";
    dialog->List1->setEditText("NewFarm");
    s.prompter.expectInput("Saving the Results to Excel File, change name here " + exported.string(),
                           exported.string());
    dialog->SaveExcel_Click();
    ASSERT_TRUE(std::filesystem::exists(exported));
    EXPECT_EQ(readTextLines(exported)[1].substr(0, 15), "Corn\t0.21\t3350\t");

    const std::filesystem::path matrix = std::filesystem::path(s.program) / "NewFarmMatrix.txt";
    // Only price, energy and lysine pasted, lysine standing under Protein: named, and nothing saved.
    s.prompter.expectMessage(langText(m, kTextSortHeadingsRefused) + "\n" +
                             langTextWith(m, kTextSortHeadingMisplaced, {"Lys", "Protein", "LYSINE"}));
    dialog->Command1->click();
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    EXPECT_EQ(m.LocationName, name);
    // Headed as protein, the column stands in its place; the amino acids the paste lacks are named
    // with the question, and saved as they stand they are 0.
    dialog->sort.GridMat.setTextMatrix(0, 3, "CP");
    std::string unsure = langText(m, kTextSortHeadingsUnsure);
    for (const char* acid :
         {"ARGININE", "HISTIDINE", "LYSINE", "TRYPTOPHANE", "PHE + TYROSINE", "PHENYLALANINE", "MET + CYS",
          "METHIONINE", "THREONINE", "LEUCINE", "ISOLEUCINE", "VALINE"})
        unsure += "\n" + langTextWith(m, kTextSortNutrientMissing, {acid});
    // The chick cost changed and not saved in the location before: the new location, a copy of its
    // files, does not hold it either.
    {
        core::Change chickCost(s.workspace, s.window.get());
        m.ChickCost += 0.05;
        chickCost.commit();
    }
    ASSERT_EQ(s.workspace.changes().unsaved(), core::ModelParts{core::ModelPart::Costs});
    const std::uint64_t unitsRead = s.workspace.changes().counter(core::ModelPart::Units);
    s.prompter.expectYesNo(unsure + "\n" + langText(m, kTextSortSaveAsItStands), true);
    s.prompter.expectInput(langText(m, kTextMatrixFileLead) + langText(m, 165) + matrix.string(),
                           matrix.string());
    dialog->Command1->click();
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    EXPECT_TRUE(std::filesystem::exists(matrix));
    EXPECT_EQ(m.LocationName, "NewFarm");
    EXPECT_EQ(w.List1->currentText().toStdString(), "NewFarm") << "the main window is on it too";
    EXPECT_EQ(s.workspace.changes().unsaved(), core::ModelParts{core::ModelPart::Costs});
    EXPECT_NE(s.workspace.changes().counter(core::ModelPart::Units), unitsRead)
        << "every window shows the new location afresh";
    for (const char* ending : {".clb", ".stg", ".cal", "restrict.dat"})
        EXPECT_TRUE(
            std::filesystem::exists(std::filesystem::path(s.program) / ("NewFarm" + std::string(ending))))
            << ending;
    EXPECT_EQ(m.IngCount, 2);
    EXPECT_DOUBLE_EQ(m.NutMatrix(3, 1), 0.24);
    EXPECT_TRUE(dialog->Command2->isEnabled());
    dialog->close();
}

}  // namespace
}  // namespace avistrel::ui

namespace avistrel::ui {
namespace {

// The demo matrix's first ingredients as another program copies them: a heading line, then a line
// per ingredient with its price and nutrients.
std::string copiedMatrix(const DataModel& m, int ingredients) {
    std::string text = "Ingredient\tPrice";
    for (int n = 2; n <= m.NutCount; ++n) text += "\t" + m.NutName(n);
    text += "\n";
    for (int i = 1; i <= ingredients; ++i) {
        text += m.IngName(i) + "\t" + std::to_string(m.IngPrice(i));
        for (int n = 2; n <= m.NutCount; ++n) text += "\t" + std::to_string(m.NutMatrix(n, i));
        text += "\n";
    }
    return text;
}

// Reset WorkSheet after a paste, then the matrix pasted again, as the user does after a wrong paste:
// the heading line is the headings again, each column stands under its own heading, and Save Matrix
// keeps the values.
TEST(SortMatrixWindowRoad, APasteAfterResetTakesItsHeadingLineAsHeadings) {
    testing::FreshInstall s("sortmat_reset_" + std::to_string(::getpid()));
    MainWindow& w = *s.window;
    s.choose("DemoFarm");
    DataModel& m = *s.model;
    const auto demo = std::make_unique<DataModel>(m);
    w.MatCopy->trigger();
    SortMatrixWindow* dialog = w.matrixCommands->sorter();
    ASSERT_NE(dialog, nullptr);
    dialog->show();

    s.clipboard.setText("Name\tCorn\nPrice\t0.21\n");
    dialog->Paste_Click();
    // The user resets the sheet and pastes the right matrix with a right click on a cell below the
    // corner, as the note invites.
    dialog->Command5->click();
    EXPECT_FALSE(dialog->Option1->isChecked());
    dialog->GridMat->setCurrentIndex(dialog->GridMat->model()->index(1, 0));
    ASSERT_EQ(dialog->sort.GridMat.row(), 1);
    s.clipboard.setText(copiedMatrix(*demo, 3));
    dialog->Paste_Click();
    const core::Grid& g = dialog->sort.GridMat;
    EXPECT_EQ(g.textMatrix(0, 0), "Ingredient");
    EXPECT_EQ(g.textMatrix(0, 2), demo->NutName(2));
    EXPECT_EQ(g.textMatrix(1, 0), demo->IngName(1));
    EXPECT_EQ(g.textMatrix(4, 0), "");

    dialog->List1->setEditText("DemoFarm");
    const std::filesystem::path matrix = std::filesystem::path(s.program) / "DemoFarmMatrix.txt";
    s.prompter.expectInput(langText(m, kTextMatrixFileLead) + langText(m, 164) + matrix.string(),
                           matrix.string());
    dialog->Command1->click();
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    ASSERT_EQ(m.IngCount, 3);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(m.IngName(i), demo->IngName(i));
        for (int n = 2; n <= demo->NutCount; ++n)
            EXPECT_NEAR(m.NutMatrix(n, i), demo->NutMatrix(n, i), 1e-5)
                << m.IngName(i) << " " << m.NutName(n);
    }
    dialog->close();
}

// The matrix changed elsewhere after the window opened (a price typed on the main window's side):
// Save Matrix, from its button or from the question on closing, asks before it replaces it. No keeps
// the pasted matrix on screen and the location's matrix as it is; Yes saves, and the window's own
// save is no change made elsewhere for its next one.
TEST(SortMatrixWindowRoad, SaveMatrixAsksBeforeReplacingAMatrixChangedElsewhere) {
    struct Case {
        const char* how;
        bool closing;    // asked for by closing the window with the paste not saved
        bool overwrite;  // the user's answer
    };
    const Case cases[] = {
        {"Save Matrix, No", false, false},
        {"closing, Save, No", true, false},
        {"Save Matrix, Yes", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        testing::FreshInstall s("sortmat_stale");
        MainWindow& w = *s.window;
        s.choose("DemoFarm");
        DataModel& m = *s.model;
        const auto demo = std::make_unique<DataModel>(m);
        w.MatCopy->trigger();
        SortMatrixWindow* dialog = w.matrixCommands->sorter();
        ASSERT_NE(dialog, nullptr);
        s.clipboard.setText(copiedMatrix(*demo, 3));
        dialog->Paste_Click();
        dialog->List1->setEditText("DemoFarm");

        {
            core::Change other(s.workspace, s.window.get());  // another window's command
            m.IngPrice(1) += 0.01;
            other.commit();
        }
        const double price = m.IngPrice(1);
        const std::filesystem::path matrix = std::filesystem::path(s.program) / "DemoFarmMatrix.txt";
        const std::string question = langText(m, kTextChangedAfterRead) + "\n  - " +
                                     core::partName(m, core::ModelPart::Matrix) + "\n\n" +
                                     langText(m, kTextSaveOverThem);
        if (c.closing)
            s.prompter.expectYesNoCancel(langText(m, kTextSaveYourChanges), core::YesNoCancel::Yes);
        s.prompter.expectYesNo(question, c.overwrite);
        if (c.overwrite)
            s.prompter.expectInput(langText(m, kTextMatrixFileLead) + langText(m, 164) + matrix.string(),
                                   matrix.string());
        QPointer<SortMatrixWindow> open = dialog;
        if (c.closing)
            dialog->close();
        else
            dialog->Command1->click();
        EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
        if (!c.overwrite) {
            EXPECT_EQ(m.IngCount, demo->IngCount) << "the location's matrix stays";
            EXPECT_DOUBLE_EQ(m.IngPrice(1), price);
            ASSERT_FALSE(open.isNull());
            EXPECT_TRUE(dialog->typedData->typed()) << "the paste stays on screen, not saved";
            EXPECT_EQ(dialog->sort.GridMat.textMatrix(1, 0), demo->IngName(1));
            dialog->typedData->taken();
            dialog->close();
            continue;
        }
        EXPECT_EQ(m.IngCount, 3);
        EXPECT_NEAR(m.IngPrice(1), demo->IngPrice(1), 1e-5) << "the pasted price, as the user chose";
        // Its own save changed nothing behind it: the next save asks only for the file.
        s.prompter.expectInput(langText(m, kTextMatrixFileLead) + langText(m, 164) + matrix.string(),
                               matrix.string());
        dialog->Command1->click();
        EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
        dialog->close();
    }
}

}  // namespace
}  // namespace avistrel::ui
