// Numbers typed and pasted into the grids of the dilution, observed-weight and ratio windows and the
// matrix editor, through the views the user types in, on the demo farm: a text that is no number of
// the cell's range is refused with a message naming the cell's column and the range, and the cell
// keeps what it held; a paste refuses cell by cell and says so once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <string>
#include <vector>

#include "core/data/language.h"
#include "core/matrix/matrix_editor.h"
#include "support/fresh_install.h"
#include "ui/main_window/calibration_commands.h"
#include "ui/matrix/matrix_window.h"
#include "ui/requirements/dilution_window.h"
#include "ui/requirements/observed_weights_window.h"
#include "ui/requirements/ratio_windows.h"

namespace avistrel::ui {
namespace {

using testing::FreshInstall;

// A text typed into a cell, and what the message says ("" when the cell takes it).
struct Typed {
    int row, col;
    const char* text;
    const char* says;
};

QModelIndex indexOf(platform::GridView* view, int row, int col) {
    return view->model()->index(row - view->grid()->fixedRows(), col);
}

// Types the text into the cell through its editor, as the user does, and ends it with Return.
void typeInto(platform::GridView* view, int row, int col, const QString& text) {
    const QModelIndex at = indexOf(view, row, col);
    view->setFocus();
    view->setCurrentIndex(at);
    view->edit(at);
    // The editor just opened: one that closed before may wait to be deleted.
    QLineEdit* editor = nullptr;
    for (auto* e : view->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible()) editor = e;
    ASSERT_NE(editor, nullptr) << row << "," << col;
    editor->clear();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
}

// Each case typed into a cell that holds "7": a refused text leaves "7" and one message that names
// the cell's column (its heading) and the range; a taken one leaves the text and says nothing.
void expectTyped(FreshInstall& s, platform::GridView* view, const std::vector<Typed>& cases) {
    core::Grid& g = *view->grid();
    for (const Typed& c : cases) {
        SCOPED_TRACE(g.name() + " " + std::to_string(c.row) + "," + std::to_string(c.col) + " " + c.text);
        g.setTextMatrix(c.row, c.col, "7");
        const std::size_t before = s.prompter.shown().size();
        typeInto(view, c.row, c.col, QString::fromUtf8(c.text));
        if (std::string(c.says).empty()) {
            EXPECT_EQ(g.textMatrix(c.row, c.col), c.text);
            EXPECT_EQ(s.prompter.shown().size(), before);
            continue;
        }
        EXPECT_EQ(g.textMatrix(c.row, c.col), "7");
        ASSERT_EQ(s.prompter.shown().size(), before + 1);
        const std::string& said = s.prompter.shown().back();
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        const std::string heading = g.textMatrix(0, c.col);
        if (!heading.empty()) {
            EXPECT_EQ(said.rfind("In " + heading, 0), 0u) << said;
        }
    }
}

// Pastes the text at the cell with Ctrl+V on the view.
void pasteAt(FreshInstall& s, platform::GridView* view, int row, int col, const std::string& text) {
    s.clipboard.setText(text);
    view->setFocus();
    view->setCurrentIndex(indexOf(view, row, col));
    view->grid()->select(row, col, row, col);
    QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::processEvents();
}

TEST(TypedNumbers, TheRequirementWindowsAndTheMatrixEditorKeepWhatTheyHeldWhenTheTextIsNoNumberOfTheCell) {
    FreshInstall s("typed_numbers_" + std::to_string(getpid()));
    MainWindow& w = *s.window;
    s.choose("DemoFarm");

    w.DietDilution->trigger();
    auto* dilution = w.findChild<DilutionWindow*>("frmDilution");
    ASSERT_NE(dilution, nullptr);
    expectTyped(s, dilution->GridDilution,
                {
                    {1, 1, "2,5", ""},
                    {1, 1, "", ""},
                    {1, 1, "abc", "abc is not a number. Type a number from 0 to 100;"},
                    {1, 1, "-1", "-1 is outside the range 0 to 100."},
                    {1, 2, "-0.5", ""},
                    {1, 2, "-100", "-100 is outside the range -99 to 100."},
                    {2, 3, "150", "150 is outside the range 0 to 100."},
                });
    // A paste: the cells that take their text take it, the others keep theirs, and one message.
    core::Grid& dil = dilution->dialog.GridDilution;
    for (int c = 1; c <= 3; ++c) dil.setTextMatrix(3, c, "7");
    const std::size_t before = s.prompter.shown().size();
    pasteAt(s, dilution->GridDilution, 3, 1, "1\tfast\t120");
    EXPECT_EQ(dil.textMatrix(3, 1), "1");
    EXPECT_EQ(dil.textMatrix(3, 2), "7");
    EXPECT_EQ(dil.textMatrix(3, 3), "7");
    ASSERT_EQ(s.prompter.shown().size(), before + 1);
    EXPECT_NE(s.prompter.shown().back().find("fast is not a number"), std::string::npos);
    EXPECT_NE(s.prompter.shown().back().find("120 is outside the range 0 to 100"), std::string::npos);
    // The ingredient number box: a number that is no ingredient of the list is named on applying, and
    // the window stays open with nothing saved.
    dilution->Text1->clear();
    QTest::keyClicks(dilution->Text1, "4x");
    EXPECT_EQ(s.model->DilutionIng, 4) << "the choice stays with the last ingredient typed";
    dilution->Command1->click();
    EXPECT_EQ(s.prompter.shown().back().rfind("In Diluting Ingredient No., 4x is not a number.", 0), 0u)
        << s.prompter.shown().back();
    EXPECT_TRUE(dilution->isVisible());
    dilution->close();

    w.SSTab1->setCurrentIndex(core::kCalibrationTab);
    w.CommandCalibWts->click();
    ObservedWeightsWindow* weights = w.calibration->observedWeightsWindow();
    ASSERT_NE(weights, nullptr);
    expectTyped(s, weights->Grid1View,
                {
                    {1, 0, "21", ""},
                    {1, 0, "three", "three is not a number. Type a number from 0 to 100;"},
                    {1, 0, "120", "120 is outside the range 0 to 100."},
                    {1, 1, "1,05", ""},
                    {1, 2, "-0.2", "-0.2 is outside the range 0 to 20."},
                    {1, 3, "heavy", "heavy is not a number. Type a number from 0 to 20;"},
                });
    // The window's own paste key goes through the same check.
    weights->Grid1.setTextMatrix(2, 0, "7");
    weights->Grid1.setTextMatrix(2, 1, "7");
    pasteAt(s, weights->Grid1View, 2, 0, "14\t-1");
    EXPECT_EQ(weights->Grid1.textMatrix(2, 0), "14");
    EXPECT_EQ(weights->Grid1.textMatrix(2, 1), "7");
    EXPECT_NE(s.prompter.shown().back().find("-1 is outside the range 0 to 20"), std::string::npos);
    weights->close();

    w.SeeRatio->trigger();
    auto* ratios = w.findChild<LysineRatioWindow*>("LysineRatio");
    ASSERT_NE(ratios, nullptr);
    expectTyped(s, ratios->GridAA,
                {
                    {4, 2, "65", ""},
                    {4, 2, "1200", "1200 is outside the range 0 to 1000."},
                    {4, 2, "x", "x is not a number. Type a number from 0 to 1000;"},
                });
    expectTyped(s, ratios->Grid2,
                {
                    {1, 1, "1,2", ""},
                    {1, 1, "12", "12 is outside the range 0 to 10."},
                    {1, 1, "-0.1", "-0.1 is outside the range 0 to 10."},
                });
    ratios->close();
    w.SetRatio->trigger();
    auto* add = w.findChild<AARatioWindow*>("frmAARatio");
    ASSERT_NE(add, nullptr);
    expectTyped(s, add->GridAA, {{3, 1, "lots", "lots is not a number. Type a number from 0 to 1000;"}});
    add->close();

    w.CmdIng->click();
    MatrixWindow* matrix = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* editor = qobject_cast<MatrixWindow*>(top); editor && editor->isVisible()) matrix = editor;
    ASSERT_NE(matrix, nullptr);
    core::Grid& g = matrix->editor.GridImport;
    const std::string maize = g.textMatrix(1, 0);
    expectTyped(s, matrix->GridImport,
                {
                    {1, 1, "0,25", ""},
                    {1, 1, "cheap", "cheap is not a number. Type a number from 0 to 100000;"},
                    {1, 1, "-0.1", "-0.1 is outside the range 0 to 100000."},
                    {1, 2, "3300", ""},
                    {1, 2, "n/a", "n/a is not a number. Type a number from 0 to 10000;"},
                });
    // The cell is named with its ingredient.
    EXPECT_NE(s.prompter.shown().back().find("(" + maize + ")"), std::string::npos)
        << s.prompter.shown().back();

    // A spreadsheet pasted into the emptied editor: its names, and the values its cells take.
    s.prompter.expectOkCancel(core::kStartSheetQuestion, true);
    matrix->CmdSheet->click();
    ASSERT_EQ(matrix->editor.formMode, core::kSheetMode);
    s.prompter.expectInput("Are Ingredient Names in the first Column  (1) or in the top Row(2)", "1");
    const std::size_t shownBefore = s.prompter.shown().size();
    pasteAt(s, matrix->GridImport, 1, 1, "Name\tPrice\tEnergy\r\nOats\t0.2\thigh\r\nRye\tfree\t2900\r\n");
    EXPECT_EQ(g.textMatrix(2, 1), "Oats");
    EXPECT_EQ(g.textMatrix(2, 2), "0.2");
    EXPECT_EQ(g.textMatrix(2, 3), "");
    EXPECT_EQ(g.textMatrix(3, 2), "");
    EXPECT_EQ(g.textMatrix(3, 3), "2900");
    ASSERT_EQ(s.prompter.shown().size(), shownBefore + 2);  // the question and one message
    const std::string& said = s.prompter.shown().back();
    EXPECT_NE(said.find("In Energy (Oats), high is not a number."), std::string::npos) << said;
    EXPECT_NE(said.find("In Price (Rye), free is not a number."), std::string::npos) << said;
    // Typed cells of the sheet are named from its own names row and column.
    expectTyped(s, matrix->GridImport, {{3, 3, "warm", "In Energy (Rye), warm is not a number."}});
    matrix->editor.moves.clear();
}

}  // namespace
}  // namespace avistrel::ui
