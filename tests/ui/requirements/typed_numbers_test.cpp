// Numbers typed and pasted into the grids of the dilution, observed-weight and ratio windows and the
// matrix editor, through the views the user types in, on the demo farm: a text that is no number of
// the cell's range is refused with a message naming the cell's column and the range, and the cell
// keeps what it held; a paste refuses cell by cell and says so once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPageLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "core/data/display_format.h"
#include "core/data/language.h"
#include "core/data/text_ids.h"
#include "core/matrix/matrix_editor.h"
#include "core/matrix/test_ingredient_values.h"
#include "platform/qt/number_box.h"
#include "support/active_window.h"
#include "support/fresh_install.h"
#include "support/typing.h"
#include "ui/diets/enzyme_set_up_window.h"
#include "ui/main_window/calibration_commands.h"
#include "ui/matrix/matrix_window.h"
#include "ui/matrix/test_ingredient_values_window.h"
#include "ui/print/print_setup.h"
#include "ui/requirements/dilution_window.h"
#include "ui/requirements/observed_weights_window.h"
#include "ui/requirements/ratio_windows.h"

namespace avistrel::ui {
namespace {

using testing::cellIndex;
using testing::FreshInstall;
using testing::typeInCell;
using testing::typeOverAndLeave;

// A text typed into a cell, and what the message says ("" when the cell takes it).
struct Typed {
    int row, col;
    const char* text;
    const char* says;
};

// Each case typed into a cell that holds "7": a refused text leaves "7" and one message that names
// the cell's column (its heading) and the range; a taken one leaves its number, with the decimal
// separator in force whichever the user typed, and says nothing.
void expectTyped(FreshInstall& s, platform::GridView* view, const std::vector<Typed>& cases) {
    core::Grid& g = *view->grid();
    for (const Typed& c : cases) {
        SCOPED_TRACE(g.name() + " " + std::to_string(c.row) + "," + std::to_string(c.col) + " " + c.text);
        g.setTextMatrix(c.row, c.col, "7");
        const std::size_t before = s.prompter.shown().size();
        typeInCell(view, c.row, c.col, QString::fromUtf8(c.text));
        if (std::string(c.says).empty()) {
            EXPECT_EQ(g.textMatrix(c.row, c.col), showNumberText(*s.model, fileNumberText(c.text)));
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
    view->setCurrentIndex(cellIndex(view, row, col));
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
                    {1, 1, "2.5", ""},
                    {1, 1, "2,5", "2,5 is not a number as written here, where '.' separates the decimals"},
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
                    {1, 1, "1.05", ""},
                    {1, 1, "1,05", "1,05 is not a number as written here"},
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
                    {1, 1, "1.2", ""},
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
                    {1, 1, "0.25", ""},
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

// Shows the window in front, so that its boxes gain and lose the focus as the user moves.
void showDialogActive(QWidget& window) {
    avistrel::testing::makeActive(window);
    ASSERT_EQ(QApplication::activeWindow(), &window);
}

// A box of a dialog: the text typed, a piece of the one message it gives ("" when it takes the text),
// and what the box shows then.
struct DialogBoxCase {
    const char* typed;
    std::string says;
    std::string shows;
};

void expectDialogBox(FreshInstall& s, QLineEdit* box, QWidget* next, const std::vector<DialogBoxCase>& cases,
                     const std::function<void(const DialogBoxCase&)>& then = {}) {
    for (const DialogBoxCase& c : cases) {
        SCOPED_TRACE(box->objectName().toStdString() + " \"" + c.typed + "\"");
        const std::size_t before = s.prompter.shown().size();
        typeOverAndLeave(box, QString::fromUtf8(c.typed), next);
        if (c.says.empty()) {
            EXPECT_EQ(s.prompter.shown().size(), before) << s.prompter.shown().back();
        } else {
            ASSERT_EQ(s.prompter.shown().size(), before + 1);
            EXPECT_NE(s.prompter.shown().back().find(c.says), std::string::npos) << s.prompter.shown().back();
        }
        EXPECT_EQ(box->text().toStdString(), c.shows);
        if (then) then(c);
    }
}

TEST(TypedNumbers, TheDialogsNumberBoxesNameTheBoxWithItsRangeAndKeepTheValueInForce) {
    FreshInstall s("dialog_numbers_" + std::to_string(getpid()));
    MainWindow& w = *s.window;
    s.choose("DemoFarm");
    DataModel& m = *s.model;

    // The dilution window's ingredient number: the list follows what is typed, and goes back with the
    // box when the number is no ingredient of the list.
    w.DietDilution->trigger();
    auto* dilution = w.findChild<DilutionWindow*>("frmDilution");
    ASSERT_NE(dilution, nullptr);
    ASSERT_NO_FATAL_FAILURE(showDialogActive(*dilution));
    ASSERT_GE(m.IngCount, 9);
    dilution->Text1->setText("2");
    dilution->Text1_Change("2");
    const std::string count = std::to_string(m.IngCount);
    expectDialogBox(
        s, dilution->Text1, dilution->GridDilution,
        {
            {"3", "", "3"},
            {"999", "In Diluting Ingredient No., 999 is outside the range 0 to " + count + ".", "3"},
            {"9x", "In Diluting Ingredient No., 9x is not a number.", "3"},
            {"1.5", "In Diluting Ingredient No., 1.5 has a decimal part", "3"},
            {"1,5", "In Diluting Ingredient No., 1,5 is not a number as written here", "3"},
        },
        [&](const DialogBoxCase&) {
            EXPECT_EQ(m.DilutionIng, 3);
            EXPECT_EQ(dilution->Combo1->currentIndex(), 3);
        });
    dilution->close();

    // The test ingredient's dose: its thousands separator is one, never a dose of 1 %.
    TestIngredientValuesWindow review(s.workspace, w, &w);
    ASSERT_NO_FATAL_FAILURE(showDialogActive(review));
    const std::string dose = "In Dose of the test ingredient (%), ";
    expectDialogBox(s, review.Text3, review.Text2,
                    {
                        {"1,000", dose + "1,000 is outside the range 0.001 to 100.", core::dosePrompt(m)},
                        {"lots", dose + "lots is not a number.", core::dosePrompt(m)},
                        {"0,5 %", dose + "0,5 is not a number as written here", core::dosePrompt(m)},
                        {"0.5 %", "", "0.5%"},  // shown as taken
                        {"0", dose + "0 is outside the range 0.001 to 100.", "0.5%"},
                    });
    m.DecimalComma = 1;
    expectDialogBox(s, review.Text3, review.Text2,
                    {
                        {"2.500", dose + "2.500 is outside the range 0,001 to 100.", "0.5%"},
                        {"2,5%", "", "2,5%"},
                    });
    m.DecimalComma = 0;
    review.close();

    // The ratio window's own Paste goes through the cells' check: a ratio with a thousands separator
    // is a thousand times larger, and out of range.
    w.SeeRatio->trigger();
    auto* ratios = w.findChild<LysineRatioWindow*>("LysineRatio");
    ASSERT_NE(ratios, nullptr);
    core::Grid& aa = ratios->state.GridAA;
    for (int c = 1; c <= 3; ++c) aa.setTextMatrix(4, c, "7");
    aa.select(4, 1, 4, 1);
    emit ratios->GridAA->mouseDown(1, 0, 0, 0);
    s.clipboard.setText("65\t1,200\tx");
    std::size_t told = s.prompter.shown().size();
    ratios->aPaste->trigger();
    EXPECT_EQ(aa.textMatrix(4, 1), "65");
    EXPECT_EQ(aa.textMatrix(4, 2), "7");
    EXPECT_EQ(aa.textMatrix(4, 3), "7");
    ASSERT_EQ(s.prompter.shown().size(), told + 1);
    EXPECT_NE(s.prompter.shown().back().find("1,200 is outside the range 0 to 1000"), std::string::npos)
        << s.prompter.shown().back();
    EXPECT_NE(s.prompter.shown().back().find("x is not a number"), std::string::npos);
    ratios->close();

    // The enzyme's ingredient number: the name beside it follows the box back.
    EnzymeSetUpWindow& enzyme = EnzymeSetUpWindow::open(s.workspace, w, &w);
    ASSERT_NO_FATAL_FAILURE(showDialogActive(enzyme));
    enzyme.TextNumber->setText("1");
    enzyme.TextNumber_KeyUp();
    const std::string first = m.IngName(1);
    expectDialogBox(s, enzyme.TextNumber, enzyme.TextDose[1],
                    {
                        {"999", "In Ingredient No., 999 is outside the range 0 to " + count + ".", "1"},
                        {"1x", "In Ingredient No., 1x is not a number.", "1"},
                    },
                    [&](const DialogBoxCase&) { EXPECT_EQ(enzyme.TextName->text().toStdString(), first); });
    enzyme.hide();

    // Print margins and paper size, through the same box: a value taken is applied to the page, a
    // refused one leaves the page as it was; a step of the scroll bar is held to the range as well.
    PrintSetup print(m, w.grids, s.prompter, "DemoFarm", &w);
    ASSERT_NO_FATAL_FAILURE(showDialogActive(print));
    auto margins = [&] { return print.printer().pageLayout().margins(QPageLayout::Inch); };
    expectDialogBox(s, print.txtMargin[0], print.cmbColumns,
                    {
                        {"1.5", "", "1.5\""},
                        {"1,5", "In Left margin, inches, 1,5 is not a number as written here", "1.5\""},
                        {"7", "In Left margin, inches, 7 is outside the range 0 to 5.", "1.5\""},
                        {"abc", "In Left margin, inches, abc is not a number.", "1.5\""},
                    },
                    [&](const DialogBoxCase&) { EXPECT_NEAR(margins().left(), 1.5, 1e-9); });
    expectDialogBox(s, print.txtMargin[3], print.cmbColumns, {{"0\"", "", "0\""}},
                    [&](const DialogBoxCase&) { EXPECT_NEAR(margins().bottom(), 0, 1e-9); });
    // The scroll bar steps a tenth of an inch and stops at the range's ends, saying nothing; a text
    // typed in the box is checked before a step goes from it.
    std::size_t before = s.prompter.shown().size();
    for (int k = 0; k < 2; ++k) print.scrlMargin[3]->setValue(print.scrlMargin[3]->value() + 1);
    QApplication::processEvents();
    EXPECT_EQ(s.prompter.shown().size(), before);
    EXPECT_NEAR(margins().bottom(), 0, 1e-9);
    EXPECT_EQ(print.txtMargin[3]->text(), "0\"");
    print.scrlMargin[3]->setValue(print.scrlMargin[3]->value() - 1);
    QApplication::processEvents();
    EXPECT_NEAR(margins().bottom(), 0.1, 1e-9);
    print.txtMargin[0]->selectAll();
    QTest::keyClicks(print.txtMargin[0], "4.95");
    for (int k = 0; k < 2; ++k) print.scrlMargin[0]->setValue(print.scrlMargin[0]->value() - 1);
    QApplication::processEvents();
    EXPECT_EQ(s.prompter.shown().size(), before);
    EXPECT_NEAR(margins().left(), 5, 1e-9);
    print.txtMargin[0]->selectAll();
    QTest::keyClicks(print.txtMargin[0], "wide");
    print.scrlMargin[0]->setValue(print.scrlMargin[0]->value() - 1);
    QApplication::processEvents();
    ASSERT_EQ(s.prompter.shown().size(), before + 1);
    EXPECT_NE(s.prompter.shown().back().find("In Left margin, inches, wide is not a number."),
              std::string::npos)
        << s.prompter.shown().back();
    EXPECT_EQ(print.txtMargin[0]->text(), "5\"");
    EXPECT_NEAR(margins().left(), 5, 1e-9);
    // Typed again as the test goes on.
    print.txtMargin[0]->selectAll();
    QTest::keyClicks(print.txtMargin[0], "1.5");
    ASSERT_TRUE(print.marginBox[0]->check());
    EXPECT_NEAR(margins().left(), 1.5, 1e-9);
    // Return takes the margin and leaves the user in the window.
    print.txtMargin[2]->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    print.txtMargin[2]->selectAll();
    before = s.prompter.shown().size();
    QTest::keyClicks(print.txtMargin[2], "0.25");
    QTest::keyClick(print.txtMargin[2], Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(s.prompter.shown().size(), before) << s.prompter.shown().back();
    EXPECT_NEAR(margins().top(), 0.25, 1e-9);
    EXPECT_TRUE(print.isVisible());
    EXPECT_TRUE(print.txtMargin[2]->hasFocus());
    // In Portuguese the box is named in Portuguese.
    w.switchLanguage(1);
    before = s.prompter.shown().size();
    typeOverAndLeave(print.txtMargin[0], "9", print.cmbColumns);
    ASSERT_EQ(s.prompter.shown().size(), before + 1);
    EXPECT_NE(s.prompter.shown().back().find(langText(m, kTextLeftMarginInches) + ", 9"), std::string::npos)
        << s.prompter.shown().back();
    EXPECT_NEAR(margins().left(), 1.5, 1e-9);
    w.switchLanguage(0);
}

}  // namespace
}  // namespace avistrel::ui
