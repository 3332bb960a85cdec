// A grid's cell given a text as its editor gives it when the user leaves the cell.
#pragma once

#include <QAbstractItemModel>
#include <QModelIndex>
#include <QString>

#include "core/grid/grid.h"
#include "platform/qt/grid_view.h"

namespace avistrel::testing {

// Gives the cell (its row in the grid, fixed rows included) the text as its editor gives it when the
// user leaves the cell: the program's check of a typed cell, the grid taking the text and the
// window's own handling of the edit, as one command of the window. False when the check refused the
// text (the cell keeps what it held).
inline bool editCell(platform::GridView* view, int row, int col, const QString& text) {
    const QModelIndex at = view->model()->index(row - view->grid()->fixedRows(), col);
    return view->model()->setData(at, text, Qt::EditRole);
}

}  // namespace avistrel::testing
