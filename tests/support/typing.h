// Typing as the user does: over what a box holds, then leaving it for another control; into a cell of
// a grid through the cell's editor, or what that editor gives the cell.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QModelIndex>
#include <QString>
#include <QTest>
#include <QWidget>

#include "platform/qt/grid_view.h"
#include "support/cell_edit.h"

namespace avistrel::ui::testing {

// The view's index of a cell given by its row in the grid, fixed rows included.
inline QModelIndex cellIndex(platform::GridView* view, int row, int col) {
    return view->model()->index(row - view->grid()->fixedRows(), col);
}

// Types the text over what the box holds and leaves it for `next`, as a click does; an empty text
// deletes what the box holds.
inline void typeOverAndLeave(QLineEdit* box, const QString& typed, QWidget* next) {
    box->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    box->selectAll();
    if (typed.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    else
        QTest::keyClicks(box, typed);
    next->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
}

// What the cell's editor gives the cell as the user leaves it.
using avistrel::testing::editCell;

// Types the text into the cell through its editor, as the user does, and ends it with Return.
inline void typeInCell(platform::GridView* view, int row, int col, const QString& text) {
    const QModelIndex at = cellIndex(view, row, col);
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

}  // namespace avistrel::ui::testing
