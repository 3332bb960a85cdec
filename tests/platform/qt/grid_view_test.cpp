// The grid view: what it shows of a grid, user edits, the shared keys, selection and the wheel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <optional>
#include <string>
#include <vector>

#include "core/grid/grid_commands.h"
#include "platform/qt/grid_view.h"
#include "platform/qt/qt_clipboard.h"
#include "support/memory_clipboard.h"

namespace avistrel::platform {
namespace {

struct Shown {
    core::Grid grid{"GridCurrFeed", 30, 4, 1, 1};
    GridView view;
    Shown() {
        grid.setTextMatrix(0, 1, "Diet 1");
        grid.setTextMatrix(1, 0, "Energy");
        grid.setEditable(true);
        view.setGrid(&grid);
        view.resize(400, 300);
        view.show();
    }
    QModelIndex at(int row, int col) { return view.model()->index(row - grid.fixedRows(), col); }
    QRect rectOf(int row, int col) { return view.visualRect(at(row, col)); }
};

TEST(GridViewTest, ShowsTheGridAndFollowsChangesMadeByCode) {
    Shown s;
    auto* m = s.view.model();
    EXPECT_EQ(m->rowCount(), 29) << "the fixed row is the header";
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), "Diet 1");
    EXPECT_EQ(m->data(s.at(1, 0)).toString(), "Energy");
    s.grid.setTextMatrix(2, 2, "3.5");
    EXPECT_EQ(m->data(s.at(2, 2)).toString(), "3.5");
    s.grid.setColWidth(2, 1500);
    EXPECT_EQ(s.view.columnWidth(2), gridTwipsToPixels(1500, &s.view));
    s.grid.setRows(10);
    EXPECT_EQ(m->rowCount(), 9);
    EXPECT_FALSE(m->flags(s.at(1, 0)) & Qt::ItemIsEditable) << "fixed column";
    EXPECT_TRUE(m->flags(s.at(1, 1)) & Qt::ItemIsEditable);
    s.grid.setFixedRows(0);
    EXPECT_EQ(m->rowCount(), 10);
    EXPECT_TRUE(s.view.horizontalHeader()->isHidden());
}

TEST(GridViewTest, OnlyUserEditsRaiseAfterEdit) {
    Shown s;
    QSignalSpy edits(&s.view, &GridView::afterEdit);
    s.grid.setTextMatrix(3, 1, "by code");
    EXPECT_EQ(edits.count(), 0);
    s.view.setCurrentIndex(s.at(3, 2));
    QTest::keyClick(&s.view, Qt::Key_4);  // typing starts the editor
    auto* editor = s.view.viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "2");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();  // the editor commits after the key
    ASSERT_EQ(edits.count(), 1);
    EXPECT_EQ(edits.at(0).at(0).toInt(), 3);
    EXPECT_EQ(edits.at(0).at(1).toInt(), 2);
    EXPECT_EQ(s.grid.textMatrix(3, 2), "42");
}

// Typing into a cell, as a user does: a leading "-" starts the editor like a digit does ("-1" keeps an
// ingredient out), and the program's check of typed text refuses what a number cell cannot take, the
// cell keeping its text and raising no AfterEdit.
TEST(GridViewTest, TypedTextStartsTheEditorAndPassesTheCellCheck) {
    const struct {
        Qt::Key first;  // the key that starts the editor
        const char* rest;
        const char* kept;
    } cases[] = {
        {Qt::Key_Minus, "1", "-1"},
        {Qt::Key_Minus, "5", "old"},  // refused by the check below
        {Qt::Key_A, "bc", "old"},
        {Qt::Key_Period, "5", ".5"},
    };
    std::vector<std::string> checked;
    GridView::setTypedCellCheck([&](const core::Grid& grid, int row, int col, const std::string& text) {
        checked.push_back(grid.name() + " " + std::to_string(row) + "," + std::to_string(col) + " " + text);
        return text == "-1" || text == ".5" ? std::optional<std::string>(text) : std::nullopt;
    });
    for (const auto& c : cases) {
        Shown s;
        s.grid.setTextMatrix(3, 2, "old");
        QSignalSpy edits(&s.view, &GridView::afterEdit);
        s.view.setFocus();
        s.view.setCurrentIndex(s.at(3, 2));
        QTest::keyClick(&s.view, c.first);
        auto* editor = s.view.viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr) << c.kept;
        QTest::keyClicks(editor, c.rest);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(s.grid.textMatrix(3, 2), c.kept);
        EXPECT_EQ(edits.count(), std::string(c.kept) == "old" ? 0 : 1) << c.kept;
    }
    GridView::setTypedCellCheck(nullptr);
    EXPECT_EQ(checked, (std::vector<std::string>{"GridCurrFeed 3,2 -1", "GridCurrFeed 3,2 -5",
                                                 "GridCurrFeed 3,2 abc", "GridCurrFeed 3,2 .5"}));
}

TEST(GridViewTest, ClicksSetTheGridsCellAndSharedKeysCopyAndPaste) {
    Shown s;
    QtClipboard clip;
    s.view.useSharedKeys(&clip);
    QSignalSpy focus(&s.view, &GridView::focused);
    QTest::mouseClick(s.view.viewport(), Qt::LeftButton, {}, s.rectOf(2, 1).center());
    EXPECT_GE(focus.count(), 1);
    EXPECT_EQ(s.grid.row(), 2);
    EXPECT_EQ(s.grid.col(), 1);
    QTest::mouseClick(s.view.viewport(), Qt::LeftButton, Qt::ShiftModifier, s.rectOf(3, 2).center());
    EXPECT_EQ(std::vector<int>({s.grid.row(), s.grid.col(), s.grid.rowSel(), s.grid.colSel()}),
              std::vector<int>({2, 1, 3, 2}));

    clip.setText("1\t2\r\n3\t4\r\n");
    QTest::keyClick(&s.view, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(s.grid.textMatrix(2, 1), "1");
    EXPECT_EQ(s.grid.textMatrix(3, 2), "4");
    EXPECT_EQ(s.grid.textMatrix(4, 1), "");
    EXPECT_EQ(s.view.model()->data(s.at(3, 2)).toString(), "4");

    s.grid.select(2, 1, 3, 2);
    QTest::keyClick(&s.view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clip.text(), "1\t2\n3\t4");
}

TEST(GridViewTest, KeyDownCarriesProgramKeyCodesAndCanStopTheSharedKeys) {
    Shown s;
    core::MemoryClipboard clip;
    clip.setText("x");
    s.view.useSharedKeys(&clip);
    s.grid.select(1, 1, 1, 1);
    QList<QList<QVariant>> keys;  // modifier keys on their own are left out
    QObject::connect(&s.view, &GridView::keyDown, &s.view, [&](int key, int shift) {
        if (key < 16 || key > 18) keys.append({key, shift});
        if (key == core::kKeyV) s.view.consumeKey();
    });
    QTest::keyClick(&s.view, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(&s.view, Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
    QTest::keyClick(&s.view, Qt::Key_F4, Qt::ShiftModifier);
    ASSERT_EQ(keys.count(), 3);
    EXPECT_EQ(keys.at(0), (QList<QVariant>{core::kKeyV, core::kCtrlKey}));
    EXPECT_EQ(keys.at(1), (QList<QVariant>{107, core::kCtrlKey}));
    EXPECT_EQ(keys.at(2), (QList<QVariant>{115, core::kShiftKey}));
    EXPECT_EQ(s.grid.textMatrix(1, 1), "") << "the handler stopped the paste";
}

TEST(GridViewTest, WheelMovesTheTopRowByOneNotch) {
    Shown s;
    s.view.resize(300, 120);
    s.grid.setTopRow(5);
    auto turn = [&](int delta) {
        QWheelEvent e(QPointF(20, 20), s.view.viewport()->mapToGlobal(QPointF(20, 20)), {}, {0, delta},
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(s.view.viewport(), &e);
    };
    turn(-120);
    EXPECT_EQ(s.grid.topRow(), 6);
    turn(60);
    EXPECT_EQ(s.grid.topRow(), 6) << "half a notch waits";
    turn(60);
    EXPECT_EQ(s.grid.topRow(), 5);
    for (int i = 0; i < 10; ++i) turn(120);
    EXPECT_EQ(s.grid.topRow(), 1);
    EXPECT_EQ(s.view.verticalScrollBar()->value(), 0);
}

// Back colours fill their cells; a flood paints only its share of the cell, from the left.
TEST(GridViewTest, BackColoursAndThePartialFloodArePainted) {
    Shown s;
    s.grid.setRow(6);
    s.grid.setCol(3);
    s.grid.setCellBackColour(2, 1, core::rgb(154, 255, 255));
    s.grid.setCellFlood(2, 2, core::rgb(245, 152, 152), 25);
    QApplication::processEvents();
    const QImage image = s.view.viewport()->grab().toImage();
    const auto colourAt = [&](int row, int col, double across) {
        const QRect r = s.rectOf(row, col);
        return image.pixelColor(QPoint(r.left() + static_cast<int>(r.width() * across), r.center().y()));
    };
    EXPECT_EQ(colourAt(2, 1, 0.2), QColor(154, 255, 255));
    EXPECT_EQ(colourAt(2, 1, 0.8), QColor(154, 255, 255));
    EXPECT_EQ(colourAt(2, 2, 0.1), QColor(245, 152, 152));
    EXPECT_NE(colourAt(2, 2, 0.6), QColor(245, 152, 152)) << "the flood covers a quarter of the cell";
    EXPECT_EQ(colourAt(2, 2, 0.6), colourAt(3, 2, 0.6)) << "the rest of the cell keeps the plain background";
}

// Column widths in twips keep room for as many digits whatever the font, and a narrow column still
// shows its whole title and, in the caption column, its whole captions; data cells widen nothing.
TEST(GridViewTest, ColumnsKeepTheirTextsWhole) {
    Shown s;
    const QFontMetrics fm(s.view.font());
    EXPECT_GE(gridTwipsToPixels(900, &s.view), fm.horizontalAdvance("0000000000"));
    EXPECT_GE(gridTwipsToPixels(900, &s.view), twipsToPixels(900, &s.view));
    EXPECT_NEAR(gridPixelsToTwips(gridTwipsToPixels(1234, &s.view), &s.view), 1234, 15);

    s.grid.setColWidth(0, 300);
    s.grid.setColWidth(1, 300);
    s.grid.setColWidth(2, 300);
    s.grid.setTextMatrix(5, 0, "Phenylalanine + Tyrosine %");
    s.grid.setTextMatrix(0, 1, "Withdrawal diet");
    s.grid.setTextMatrix(5, 2, "a long text in a data cell");
    EXPECT_GT(s.view.columnWidth(0), fm.horizontalAdvance("Phenylalanine + Tyrosine %"));
    EXPECT_GT(s.view.columnWidth(1),
              s.view.horizontalHeader()->fontMetrics().horizontalAdvance("Withdrawal diet"));
    EXPECT_EQ(s.view.columnWidth(2), gridTwipsToPixels(300, &s.view));
    EXPECT_EQ(s.grid.colWidth(0), 300) << "the grid keeps the width it was given";
    s.grid.setRows(4);  // the long caption's row is gone: the column narrows to what is left
    EXPECT_LT(s.view.columnWidth(0), fm.horizontalAdvance("Phenylalanine + Tyrosine %"));
    EXPECT_GT(s.view.columnWidth(0), fm.horizontalAdvance("Energy"));
    EXPECT_GE(s.view.columnsWidth(), s.view.columnWidth(0) + s.view.columnWidth(1) + s.view.columnWidth(2));
}

TEST(GridViewTest, ColumnsThatGiveWayNarrowToTheirTextInANarrowViewAndWidenAgain) {
    Shown s;
    for (int c = 0; c < 4; ++c) s.grid.setColWidth(c, 1500);
    s.grid.setTextMatrix(0, 2, "Diet 2");
    s.grid.setTextMatrix(0, 3, "Diet 3");
    s.grid.setTextMatrix(4, 3, "a longer cell text");
    const int set = gridTwipsToPixels(1500, &s.view);
    s.view.fitColumnsToView(1, 3);
    const int narrowest = s.view.narrowestWidthForColumns(3);
    EXPECT_LT(narrowest, s.view.widthForColumns(3));

    // Room for all at their set widths: nothing gives way.
    s.view.resize(s.view.widthForColumns(3) + 10, 300);
    for (int c = 0; c < 4; ++c) EXPECT_EQ(s.view.columnWidth(c), set) << c;

    // Too narrow: columns 1 to 3 narrow (never the caption column), down to their text, and all fit.
    s.view.resize(narrowest, 300);
    EXPECT_EQ(s.view.columnWidth(0), set);
    const QFontMetrics fm(s.view.font());
    EXPECT_GT(s.view.columnWidth(3), fm.horizontalAdvance("a longer cell text"));
    EXPECT_LT(s.view.columnWidth(1), set);
    int shown = 0;
    for (int c = 0; c < 4; ++c) shown += s.view.columnWidth(c);
    EXPECT_LE(shown, s.view.viewport()->width() + 1);
    EXPECT_EQ(s.grid.colWidth(1), 1500) << "the grid keeps the width it was given";

    // Wider again: the set widths come back.
    s.view.resize(s.view.widthForColumns(3) + 10, 300);
    EXPECT_EQ(s.view.columnWidth(1), set);

    // No columns give way once the range is empty.
    s.view.fitColumnsToView(1, 0);
    s.view.resize(narrowest, 300);
    EXPECT_EQ(s.view.columnWidth(1), set);
}

TEST(GridViewTest, TextOnADarkCellIsWrittenLight) {
    Shown s;
    s.grid.setCellBackColour(2, 1, core::rgb(0, 0, 255));
    s.grid.setCellBackColour(2, 2, core::rgb(154, 255, 255));
    s.grid.setTextMatrix(2, 1, "8888");
    s.grid.setTextMatrix(2, 2, "8888");
    QApplication::processEvents();
    const QImage image = s.view.viewport()->grab().toImage();
    // The lightest and the darkest red component in the cell: the background has none or all of it.
    const auto redRange = [&](int col) {
        const QRect r = s.rectOf(2, col).adjusted(2, 2, -2, -2);
        int low = 255, high = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                low = std::min(low, image.pixelColor(x, y).red());
                high = std::max(high, image.pixelColor(x, y).red());
            }
        return std::pair{low, high};
    };
    EXPECT_GT(redRange(1).second, 200) << "light text on blue";
    EXPECT_LT(redRange(2).first, 100) << "dark text on light blue";
}

// A double click names its cell; a column dragged wider reaches the grid in twips.
TEST(GridViewTest, DoubleClickAndColumnWidthEvents) {
    Shown s;
    QSignalSpy doubles(&s.view, &GridView::cellDoubleClicked);
    QSignalSpy widths(&s.view, &GridView::columnWidthChanged);
    QTest::mouseDClick(s.view.viewport(), Qt::LeftButton, {}, s.rectOf(3, 2).center());
    ASSERT_EQ(doubles.count(), 1);
    EXPECT_EQ(doubles.at(0), (QList<QVariant>{3, 2}));

    s.grid.setColWidth(2, 1000);  // a width set by code raises nothing
    EXPECT_EQ(widths.count(), 0);
    s.view.horizontalHeader()->resizeSection(2, gridTwipsToPixels(1800, &s.view));
    ASSERT_EQ(widths.count(), 1);
    EXPECT_EQ(widths.at(0).at(0).toInt(), 2);
    EXPECT_NEAR(s.grid.colWidth(2), 1800, 15);
}

}  // namespace
}  // namespace avistrel::platform
