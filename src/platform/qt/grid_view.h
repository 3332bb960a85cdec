// A table view that shows and edits a core::Grid and reports the grid events the windows handle.
#pragma once

#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/grid/clipboard.h"
#include "core/grid/grid.h"
#include "core/grid/grid_drag.h"

namespace avistrel::platform {

class GridItemModel;

// Converts between the twips the program measures in and the screen's pixels.
int twipsToPixels(int twips, const QWidget* widget);
int pixelsToTwips(int pixels, const QWidget* widget);

// The same for the widths and heights of grid columns and rows. Their twips were chosen for a
// small 8-point font whose digits are 90 twips wide; with the widget's font wider than that, the
// grid grows with it, so that a column keeps room for as many characters.
int gridTwipsToPixels(int twips, const QWidget* widget);
int gridPixelsToTwips(int pixels, const QWidget* widget);

// Shows a core::Grid. The grid's fixed title rows become the column header (so they stay in view
// while the rows scroll); fixed columns are shown as header-coloured cells that cannot be edited.
// A column is shown at least as wide as its titles and, in a fixed column, its captions need, so
// that none of them is cut; the grid's own width of the column stays as it was set.
// Changes made to the grid by code show at once. Events come out as signals in the program's own
// terms: rows and columns of the grid, key codes and shift states as core/grid/grid_commands.h
// defines them (shift 1 Shift, 2 Ctrl, 4 Alt).
class GridView : public QTableView, private core::GridObserver {
    Q_OBJECT

  public:
    explicit GridView(QWidget* parent = nullptr);
    ~GridView() override;

    // The grid shown; it must outlive the view or be replaced first. nullptr shows nothing.
    void setGrid(core::Grid* grid);
    core::Grid* grid() const { return grid_; }

    // Every text of the grid shown whole, not only its titles and captions: each column is at least
    // as wide as its widest text (a report whose headings stand in its rows).
    void setWholeTextShown(bool whole);

    // Let the grid take the shared copy, cut and paste keys itself, after keyDown's handlers
    // (a handler that calls consumeKey() stops them).
    void useSharedKeys(core::Clipboard* clipboard) { sharedKeysClipboard_ = clipboard; }

    // Called by a keyDown or wheelTurned handler: the view does nothing more with the event.
    void consumeKey() { consumed_ = true; }
    void consumeWheel() { consumed_ = true; }

    // Watch presses for drags (import windows): a plain left press inside the selection that
    // moves more than threshold pixels raises dragStarted instead of changing the selection.
    void setDragThreshold(std::optional<int> threshold);

    // Pixels the view needs to show its shown columns 0 to lastCol side by side at their set widths,
    // with its frame and vertical scroll bar.
    int widthForColumns(int lastCol) const;

    // The grid cell at a point of the viewport, or (-1, -1).
    std::pair<int, int> cellAt(const QPoint& viewportPos) const;

    // The width the grid's columns and the frame take: what the view needs to show every column.
    int columnsWidth() const;

    // Columns first to last give way when the view is too narrow to show the columns before them
    // and them at their set widths: they narrow, down to what their text needs, so that they stay
    // in view; they take their set widths back once the view has room. last < first lets none give
    // way. The grid's own widths stay as they were set.
    void fitColumnsToView(int first, int last);
    // Pixels the view needs to show columns 0 to lastCol at the narrowest the columns that give way
    // can be (their text whole), with its frame and vertical scroll bar.
    int narrowestWidthForColumns(int lastCol) const;

    // The check every view makes of a text typed into a cell before the cell takes it: the text the
    // cell takes (a number written plainly where the typed text held a thousands separator), or
    // none to refuse it (the check has told the user why) and the cell keeps what it held. The
    // program sets one for all of its grids; without one every text is taken.
    using TypedCellCheck = std::function<std::optional<std::string>(const core::Grid& grid, int row, int col,
                                                                    const std::string& text)>;
    static void setTypedCellCheck(TypedCellCheck check);
    // The cell being typed in, if any, takes the text typed as leaving the cell does, or refuses it
    // (the check told the user why, and the cell keeps what it held); its editor closes either way.
    // False when the text was refused.
    bool takeTypedCell();
    // The same for every grid of every window; false when one refused its text.
    static bool takeTypedCells();

    // What a cell shows in place of its text, for a grid whose names are shown in the user's
    // language; the grid keeps its own text, and edits, copies and the program read that. Without
    // one every cell shows its text.
    using ShownText = std::function<std::string(int row, int col, const std::string& text)>;
    void setShownText(ShownText shown);
    // What a text typed into a cell that shows another text than its own becomes before the grid
    // keeps it (a date typed in the locale's order, kept in the order of the files): with one, a
    // cell's editor starts from the text the cell shows, and what is typed goes through it.
    using TypedText = std::function<std::string(int row, int col, const std::string& typed)>;
    void setTypedText(TypedText typed);
    // The shown texts changed (the language did): the view shows them again and fits its columns.
    void shownTextChanged();

    // Maps a program key code and shift state from a Qt key event.
    static int keyCodeOf(const QKeyEvent* event);
    static int shiftStateOf(Qt::KeyboardModifiers modifiers);

  signals:
    // Focus came to the grid, or it was clicked.
    void focused();
    void keyDown(int key, int shift);
    // button: 1 left, 2 right, 4 middle; the cell is (-1, -1) off the cells.
    void mouseDown(int button, int shift, int row, int col);
    void cellClicked(int row, int col);
    void cellDoubleClicked(int row, int col);
    // The user finished editing a cell (never raised for changes made by code).
    void afterEdit(int row, int col);
    // The user changed a column's width (the grid holds the new width).
    void columnWidthChanged(int col);
    // The current cell or the selection changed.
    void rowColChanged();
    // A wheel turn over the grid (amount as Qt reports it); unless consumed, the top row moves by one.
    void wheelTurned(int amount);
    void dragStarted(int row, int col);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    friend class GridItemModel;
    // GridObserver
    void cellsChanged(int row1, int col1, int row2, int col2) override;
    void shapeChanged() override;
    void cursorChanged() override;

    void applyLayout();
    // The pixels column c needs for its titles (and captions, in a fixed column) of rows first to
    // last, or 0 when it holds no such text there.
    int textWidthNeeded(int c, int first, int last) const;
    // The pixels column c needs for all its text, titles and cells of its shown rows.
    int allTextWidthNeeded(int c) const;
    // The width column c is shown at before any giving way: the grid's width, or its titles' need.
    int setWidthOf(int c) const;
    // Narrows or widens the columns that give way to the view's width.
    void fitToView();
    // Widens a column whose titles or captions changed and no longer fit.
    void fitChangedText(int row1, int col1, int row2, int col2);
    // The text cell (row, col) of the grid shows.
    QString shownText(int row, int col) const;
    void showCursor();
    void takeSelection();
    void onSectionResized(int logicalIndex, int oldSize, int newSize);

    core::Grid* grid_ = nullptr;
    ShownText shownText_;
    TypedText typedText_;
    bool wholeText_ = false;
    std::unique_ptr<GridItemModel> model_;
    core::Clipboard* sharedKeysClipboard_ = nullptr;
    bool consumed_ = false;
    bool typedRefused_ = false;  // the check refused the text the editor last gave the cell
    int syncing_ = 0;            // >0 while the view follows the grid, so its own signals are not echoed back
    int shapeRows_ = -1, shapeCols_ = -1, shapeFixedRows_ = -1;
    std::optional<core::DragDetector> drag_;
    bool dragPending_ = false;
    int wheelPending_ = 0;
    int fitFirst_ = 1, fitLast_ = 0;  // the columns that give way to a narrow view
    bool fitPending_ = false;         // cells changed: the columns are fitted once events run
};

// Paints a cell's back colour and its partial flood under the text.
class GridCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

}  // namespace avistrel::platform
