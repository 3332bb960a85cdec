// A table view that shows and edits a core::Grid and reports the grid events the windows handle.
#include "platform/qt/grid_view.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>
#include <QWheelEvent>
#include <cmath>
#include <vector>

#include "core/grid/grid_commands.h"

namespace avistrel::platform {

namespace {

// Shows a core::Grid in a Qt table view and carries changes both ways. The grid's fixed rows
// become the horizontal header and the rest become model rows, so a model row is the grid row less
// fixedRows(). Changes in the grid arrive through cellsChanged, shapeChanged and cursorChanged and
// are repeated in the view; the user's edits, selection, scrolling and column drags are written
// back to the grid. Both directions share the counter syncing_: while it is above zero the
// handlers ignore the echo of a change the view is making itself. Column widths start from the
// grid's twips, grow for text, and may give way to fit the view.
constexpr int kFloodColourRole = Qt::UserRole + 1;
constexpr int kFloodPercentRole = Qt::UserRole + 2;
constexpr int kBackColourRole = Qt::UserRole + 3;

QColor toQColor(core::Colour c) { return QColor(core::redOf(c), core::greenOf(c), core::blueOf(c)); }

// Codes 0 to 8 run down the columns of a three by three square: code / 3 picks left, centre or
// right and code % 3 picks top, middle or bottom. Code 7 gives right and vertically centred. With
// another code, numbers go to the right and other text to the left.
Qt::Alignment alignmentOf(int code, bool number) {
    Qt::Alignment h = Qt::AlignLeft;
    Qt::Alignment v = Qt::AlignVCenter;
    if (code >= 0 && code <= 8) {
        h = code < 3 ? Qt::AlignLeft : code < 6 ? Qt::AlignHCenter : Qt::AlignRight;
        const int k = code % 3;
        v = k == 0 ? Qt::AlignTop : k == 1 ? Qt::AlignVCenter : Qt::AlignBottom;
    } else if (number) {
        h = Qt::AlignRight;
    }
    return h | v;
}

// A decimal comma counts as a point, so "1,5" is numeric, while "1,234.5" becomes "1.234.5" and is
// not. Empty text is not a number either.
bool looksNumeric(const std::string& s) {
    bool ok = false;
    QString::fromStdString(s).trimmed().replace(',', '.').toDouble(&ok);
    return ok;
}

int dpiOf(const QWidget* w) {
    const int dpi = w ? w->logicalDpiX() : 96;
    return dpi > 0 ? dpi : 96;
}

// The width in twips of a digit of the 8-point font the grids' widths were chosen for.
constexpr double kDesignDigitTwips = 90.0;

// Takes the larger of the screen's scale and the scale of the widget's own font, so columns grow
// with a wider font. At 96 dpi the plain scale is 1/15 pixel per twip; a digit 9 pixels wide gives
// 9 / 90 = 0.1, and a column of 1500 twips becomes 150 pixels instead of 100.
double gridPixelsPerTwip(const QWidget* w) {
    const double plain = dpiOf(w) / 1440.0;
    if (!w) return plain;
    const double digit = w->fontMetrics().horizontalAdvance(QStringLiteral("0123456789")) / 10.0;
    return std::max(plain, digit / kDesignDigitTwips);
}

}  // namespace

// An inch has 1440 twips, so at 96 dpi 1500 twips are 100 pixels. This is the plain screen scale,
// used for row heights; column widths go through gridTwipsToPixels, which also follows the font.
int twipsToPixels(int twips, const QWidget* widget) {
    return static_cast<int>(std::lround(twips * static_cast<double>(dpiOf(widget)) / 1440.0));
}

int pixelsToTwips(int pixels, const QWidget* widget) {
    return static_cast<int>(std::lround(pixels * 1440.0 / dpiOf(widget)));
}

int gridTwipsToPixels(int twips, const QWidget* widget) {
    return static_cast<int>(std::lround(twips * gridPixelsPerTwip(widget)));
}

// The inverse of gridTwipsToPixels up to rounding. Both must use the same scale, or a column the
// user drags would come back at another width on the next layout.
int gridPixelsToTwips(int pixels, const QWidget* widget) {
    return static_cast<int>(std::lround(pixels / gridPixelsPerTwip(widget)));
}

// One check for the whole program, held in a function static: GridItemModel::setData consults it
// whichever view the edit came from.
GridView::TypedCellCheck& typedCellCheck() {
    static GridView::TypedCellCheck check;
    return check;
}

// The grid's cells below its fixed rows, as rows of a table model; the fixed rows are its header.
class GridItemModel : public QAbstractTableModel {
  public:
    explicit GridItemModel(GridView* view) : view_(view) {}

    core::Grid* grid() const { return view_->grid_; }
    // With two fixed rows, model row 0 is grid row 2. Columns need no such shift, as fixed columns
    // stay ordinary model columns.
    int offset() const { return grid() ? grid()->fixedRows() : 0; }

    int rowCount(const QModelIndex& parent = {}) const override {
        if (parent.isValid() || !grid()) return 0;
        return grid()->rows() - grid()->fixedRows();
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        if (parent.isValid() || !grid()) return 0;
        return grid()->cols();
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || !grid()) return {};
        const int r = index.row() + offset();
        const int c = index.column();
        if (!grid()->inside(r, c)) return {};
        const core::Cell& cell = grid()->cell(r, c);
        switch (role) {
            case Qt::DisplayRole:
                return view_->shownText(r, c);
            case Qt::EditRole:
                // With a typedText_ conversion set, the editor opens on the shown text, because
                // setData turns what was typed back into the grid's form. Without one it opens on
                // the stored text, which is then stored as typed.
                return view_->typedText_ ? view_->shownText(r, c) : QString::fromStdString(cell.text);
            case Qt::ForegroundRole:
                if (cell.foreColour != core::kDefaultColour) return toQColor(cell.foreColour);
                return {};
            case kBackColourRole:
                if (cell.backColour != core::kDefaultColour) return toQColor(cell.backColour);
                // A fixed column without a colour of its own gets the button colour, which makes
                // it look like a header.
                if (c < grid()->fixedCols()) return view_->palette().color(QPalette::Button);
                return {};
            case kFloodColourRole:
                if (cell.floodColour != core::kDefaultColour) return toQColor(cell.floodColour);
                return {};
            case kFloodPercentRole:
                return cell.floodPercent;
            case Qt::TextAlignmentRole:
                return QVariant::fromValue(alignmentOf(grid()->colAlignment(c), looksNumeric(cell.text)));
            default:
                return {};
        }
    }

    // All fixed rows share one header section per column, their texts joined as lines. A section
    // has just one pair of colours, so these are taken from the first fixed row.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (!grid() || orientation != Qt::Horizontal || section < 0 || section >= grid()->cols()) return {};
        if (role == Qt::DisplayRole) {
            QStringList lines;
            for (int r = 0; r < grid()->fixedRows(); ++r) lines << view_->shownText(r, section);
            return lines.join('\n');
        }
        if (grid()->fixedRows() > 0) {
            const core::Cell& cell = grid()->cell(0, section);
            if (role == Qt::BackgroundRole && cell.backColour != core::kDefaultColour)
                return toQColor(cell.backColour);
            if (role == Qt::ForegroundRole && cell.foreColour != core::kDefaultColour)
                return toQColor(cell.foreColour);
        }
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid() || !grid()) return Qt::NoItemFlags;
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (grid()->editable() && index.column() >= grid()->fixedCols()) f |= Qt::ItemIsEditable;
        return f;
    }

    // Only the cell editor writes through here: a user's edit.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (!index.isValid() || role != Qt::EditRole || !grid()) return false;
        const int r = index.row() + offset();
        const int c = index.column();
        if (!grid()->inside(r, c)) return false;
        const std::string typed = value.toString().toStdString();
        // The order matters: the typed text is first converted to the grid's form, then checked,
        // and the check may hand back a different text to store.
        const std::string text = view_->typedText_ ? view_->typedText_(r, c, typed) : typed;
        std::string taken = text;
        if (typedCellCheck()) {
            std::optional<std::string> checked = typedCellCheck()(*grid(), r, c, text);
            if (!checked) {
                // A refusal leaves the grid as it was. The flag tells takeTypedCell, which cannot
                // see this return value through commitData.
                view_->typedRefused_ = true;
                return false;
            }
            taken = std::move(*checked);
        }
        grid()->setTextMatrix(r, c, taken);
        // Sent after the text is stored, so a handler that reads the grid finds the new value.
        emit view_->afterEdit(r, c);
        return true;
    }

    void reset() {
        beginResetModel();
        endResetModel();
    }
    // Takes grid coordinates and splits the range between header and body. With two fixed rows, a
    // change of rows 1 to 4 refreshes the header and model rows 0 to 2; a change of rows 0 to 1
    // gives m2 = -1 and touches the header alone.
    void cellsChanged(int r1, int c1, int r2, int c2) {
        const int fixed = offset();
        if (r1 < fixed) emit headerDataChanged(Qt::Horizontal, c1, c2);
        const int m1 = std::max(r1 - fixed, 0);
        const int m2 = r2 - fixed;
        if (m2 >= m1) emit dataChanged(index(m1, c1), index(m2, c2));
    }

  private:
    GridView* view_;
};

// Paints in layers: the cell's background, then the flood bar over its left part, then the text
// drawn by the style. The style must come last, and without a background brush, or it could cover
// the colours beneath.
void GridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const QVariant back = index.data(kBackColourRole);
    if (back.isValid()) painter->fillRect(option.rect, back.value<QColor>());
    const int percent = index.data(kFloodPercentRole).toInt();
    const QVariant flood = index.data(kFloodColourRole);
    if (percent > 0 && flood.isValid()) {
        QRect r = option.rect;
        // The bar is a share of the cell's width in whole pixels: 25 percent of an 80 pixel cell
        // fills 20.
        r.setWidth(r.width() * percent / 100);
        painter->fillRect(r, flood.value<QColor>());
    }
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    opt.backgroundBrush = Qt::NoBrush;
    // Dark text cannot be read on a dark cell (the blue of a value at its maximum): such a cell
    // without a text colour of its own writes in white.
    if (back.isValid() && !index.data(Qt::ForegroundRole).isValid()) {
        const QColor c = back.value<QColor>();
        // The weighted sum is the brightness as the eye sees it. Pure blue gives 0.114 * 255,
        // about 29, and gets white text; yellow gives about 226 and keeps the normal colour.
        if (0.299 * c.red() + 0.587 * c.green() + 0.114 * c.blue() < 128)
            opt.palette.setColor(QPalette::Text, Qt::white);
    }
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : nullptr;
    if (style)
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    else
        QStyledItemDelegate::paint(painter, option, index);
}

GridView::GridView(QWidget* parent) : QTableView(parent), model_(std::make_unique<GridItemModel>(this)) {
    setModel(model_.get());
    setItemDelegate(new GridCellDelegate(this));
    verticalHeader()->hide();
    // A minimum of one pixel lets rows and columns be as small as the grid asks, where the style's
    // own minimum could be larger.
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    // Scrolling by item makes the vertical bar count rows instead of pixels. scrollContentsBy and
    // showCursor rely on this when they convert between its value and the grid's top row.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    setTabKeyNavigation(false);
    // No editing at first; applyLayout turns it on once a grid is set that allows it.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &GridView::onSectionResized);
}

GridView::~GridView() {
    // Another view may have become the grid's observer since, and its registration must not be
    // removed.
    if (grid_ && grid_->observer() == this) grid_->setObserver(nullptr);
}

void GridView::setTypedCellCheck(TypedCellCheck check) { typedCellCheck() = std::move(check); }

// Ends an edit still open in this view, for callers about to read the grid. Returns false when the
// check refused the typed text; with no edit open there is nothing to refuse and the answer is
// true.
bool GridView::takeTypedCell() {
    if (state() != QAbstractItemView::EditingState) return true;
    // The cell's editor lies on the viewport; a text the user has not touched is no typing, and the
    // editor goes as it would on leaving the cell without a change.
    for (QLineEdit* editor : viewport()->findChildren<QLineEdit*>()) {
        if (!editor->isVisible()) continue;
        // Cleared before the commit, because commitData reaches setData at once and setData raises
        // the flag on refusal. An old refusal would otherwise be reported again.
        typedRefused_ = false;
        if (editor->isModified()) commitData(editor);
        // The editor closes after a refusal too: the refused text is dropped and the cell shows
        // what the grid still holds.
        closeEditor(editor, QAbstractItemDelegate::NoHint);
        return !typedRefused_;
    }
    return true;
}

// takeTypedCell stands before "&& taken" so that it runs for the remaining views even after one
// has refused; the other way round, their open edits would be skipped.
bool GridView::takeTypedCells() {
    bool taken = true;
    for (QWidget* top : QApplication::topLevelWidgets())
        for (GridView* view : top->findChildren<GridView*>()) taken = view->takeTypedCell() && taken;
    return taken;
}

void GridView::setShownText(ShownText shown) {
    shownText_ = std::move(shown);
    shownTextChanged();
}

void GridView::setTypedText(TypedText typed) { typedText_ = std::move(typed); }

void GridView::setWholeTextShown(bool whole) {
    wholeText_ = whole;
    applyLayout();
}

void GridView::shownTextChanged() {
    if (!grid_ || grid_->rows() == 0 || grid_->cols() == 0) return;
    cellsChanged(0, 0, grid_->rows() - 1, grid_->cols() - 1);
    // A column widened for a longer text of the other language goes back to what its texts need now.
    ++syncing_;
    // syncing_ is raised here so that onSectionResized does not store these widths in the grid.
    // The grid keeps the width it was given, from which the next layout starts afresh.
    applyLayout();
    --syncing_;
}

// Needs a grid and a cell inside it; the callers check both first. The conversion affects what is
// displayed and measured, not the text in the grid.
QString GridView::shownText(int row, int col) const {
    const std::string& text = grid_->textMatrix(row, col);
    return QString::fromStdString(shownText_ ? shownText_(row, col, text) : text);
}

void GridView::setGrid(core::Grid* grid) {
    // The old grid is let go only while this view is still its observer, as in the destructor.
    if (grid_ && grid_->observer() == this) grid_->setObserver(nullptr);
    grid_ = grid;
    if (grid_) grid_->setObserver(this);
    // No grid has -1 rows, so shapeChanged is bound to see a new shape and reset the model, even
    // when the new grid has the same counts as the old one.
    shapeRows_ = shapeCols_ = shapeFixedRows_ = -1;
    shapeChanged();
}

// Without a threshold drag_ is empty, and mouse presses go straight to the table's own selection.
void GridView::setDragThreshold(std::optional<int> threshold) {
    if (threshold)
        drag_.emplace(*threshold);
    else
        drag_.reset();
}

void GridView::fitColumnsToView(int first, int last) {
    if (first == fitFirst_ && last == fitLast_) return;
    fitFirst_ = first;
    fitLast_ = last;
    applyLayout();
}

// The least width that shows the columns up to lastCol without cutting texts: columns that may
// give way count at what their texts need, the others at their set width. A column set to 200
// pixels that needs 120 counts as 120 if it may give way, else as 200. Frame and scroll bar are
// added.
int GridView::narrowestWidthForColumns(int lastCol) const {
    int width = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    for (int c = 0; c <= std::min(lastCol, model()->columnCount() - 1); ++c) {
        if (isColumnHidden(c)) continue;
        const int set = setWidthOf(c);
        width += c >= fitFirst_ && c <= fitLast_ && set > 0 ? std::min(set, allTextWidthNeeded(c)) : set;
    }
    return width;
}

// The width before any giving way: the grid's own, raised where the texts that count in
// textWidthNeeded need more. A column the grid gives no width stays at 0, however long its texts.
int GridView::setWidthOf(int c) const {
    if (!grid_ || c < 0 || c >= grid_->cols()) return 0;
    const int width = gridTwipsToPixels(grid_->colWidth(c), this);
    return width > 0 ? std::max(width, textWidthNeeded(c, 0, grid_->rows() - 1)) : 0;
}

// Measures all rows that are not hidden, whereas textWidthNeeded may stop at the headings, and
// adds less margin. fitToView uses it as the floor a column may shrink to.
int GridView::allTextWidthNeeded(int c) const {
    if (!grid_ || c < 0 || c >= grid_->cols()) return 0;
    // The margins the header and the cells draw their text within, and a pixel either side.
    const QHeaderView* header = horizontalHeader();
    const int headerPad = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 2;
    const int cellPad = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 2;
    const QFontMetrics titles = header->fontMetrics();
    const QFontMetrics cells = fontMetrics();
    int need = 0;
    for (int r = 0; r < grid_->rows(); ++r) {
        if (grid_->textMatrix(r, c).empty()) continue;
        const QString shown = shownText(r, c);
        if (r < grid_->fixedRows())
            need = std::max(need, titles.horizontalAdvance(shown) + headerPad);
        else if (!isRowHidden(r - grid_->fixedRows()))
            need = std::max(need, cells.horizontalAdvance(shown) + cellPad);
    }
    return need;
}

// Shrinks the columns fitFirst_ to fitLast_ when their set widths exceed the room left, and gives
// them their set widths when there is room. It starts from setWidthOf and not from the present
// widths, so repeated calls do not shrink them further. An empty range means that no column gives
// way.
void GridView::fitToView() {
    if (!grid_ || fitLast_ < fitFirst_) return;
    const int last = std::min(fitLast_, grid_->cols() - 1);
    // The room the columns that give way have: the view's, less what the columns before them take.
    int room = width() - 2 * frameWidth() - verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < fitFirst_ && c < grid_->cols(); ++c)
        if (!isColumnHidden(c)) room -= setWidthOf(c);
    int set = 0, need = 0;
    std::vector<std::pair<int, int>> widths;  // set width and need of each column that gives way
    for (int c = fitFirst_; c <= last; ++c) {
        const int s = isColumnHidden(c) ? 0 : setWidthOf(c);
        // The need is capped at the set width, so fitting never makes a column wider than its
        // setting.
        const int n = std::min(s, allTextWidthNeeded(c));
        widths.emplace_back(s, n);
        set += s;
        need += n;
    }
    // Widths chosen for lack of room must not reach onSectionResized, which would store them in
    // the grid as the column's own.
    ++syncing_;
    for (int c = fitFirst_; c <= last; ++c) {
        const auto [s, n] = widths[static_cast<std::size_t>(c - fitFirst_)];
        int w = s;
        // What remains above the needs is shared in proportion to what each column could give up.
        // Set widths 100 and 200, needs 60 and 100, room 230: the columns get 60 + 40 * 70 / 140 =
        // 80 and 100 + 100 * 70 / 140 = 150. If the room does not even cover the needs, each gets
        // its need and the view scrolls sideways. Testing set == need first avoids a division by
        // zero.
        if (set > room) w = set == need || room <= need ? n : n + (s - n) * (room - need) / (set - need);
        if (columnWidth(c) != w) setColumnWidth(c, w);
    }
    --syncing_;
}

void GridView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    fitToView();
}

// Columns that give way count at their set width, not at the width they have been shrunk to, so a
// window sized by this has room to show them in full.
int GridView::widthForColumns(int lastCol) const {
    int width = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    for (int c = 0; c <= std::min(lastCol, model()->columnCount() - 1); ++c)
        if (!isColumnHidden(c)) width += c >= fitFirst_ && c <= fitLast_ ? setWidthOf(c) : columnWidth(c);
    return width;
}

// Answers in grid coordinates, with {-1, -1} where there is no cell. The fixed rows lie in the
// header, outside the viewport, so a valid row is at least fixedRows().
std::pair<int, int> GridView::cellAt(const QPoint& viewportPos) const {
    const QModelIndex i = indexAt(viewportPos);
    if (!i.isValid() || !grid_) return {-1, -1};
    return {i.row() + grid_->fixedRows(), i.column()};
}

int GridView::shiftStateOf(Qt::KeyboardModifiers m) {
    int s = 0;
    if (m & Qt::ShiftModifier) s |= core::kShiftKey;
    if (m & Qt::ControlModifier) s |= core::kCtrlKey;
    if (m & Qt::AltModifier) s |= core::kAltKey;
    return s;
}

// Keypad keys are tested first because Qt gives them the same key values as the main ones: 7 on
// the keypad returns 96 + 7 = 103, the main 7 returns 55. Keypad keys not listed, such as Enter
// and the arrows, fall through to the common table. F5 returns 112 + 4 = 116; an unknown key
// returns 0.
int GridView::keyCodeOf(const QKeyEvent* e) {
    const int k = e->key();
    const bool keypad = e->modifiers() & Qt::KeypadModifier;
    if (keypad) {
        if (k >= Qt::Key_0 && k <= Qt::Key_9) return 96 + (k - Qt::Key_0);
        switch (k) {
            case Qt::Key_Asterisk:
                return 106;
            case Qt::Key_Plus:
                return 107;
            case Qt::Key_Minus:
                return 109;
            case Qt::Key_Period:
                return 110;
            case Qt::Key_Slash:
                return 111;
            default:
                break;
        }
    }
    if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9)) return k;
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return 112 + (k - Qt::Key_F1);
    switch (k) {
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return 9;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Shift:
            return 16;
        case Qt::Key_Control:
            return 17;
        case Qt::Key_Alt:
            return 18;
        case Qt::Key_Escape:
            return 27;
        case Qt::Key_Space:
            return 32;
        case Qt::Key_PageUp:
            return 33;
        case Qt::Key_PageDown:
            return 34;
        case Qt::Key_End:
            return 35;
        case Qt::Key_Home:
            return 36;
        case Qt::Key_Left:
            return 37;
        case Qt::Key_Up:
            return 38;
        case Qt::Key_Right:
            return 39;
        case Qt::Key_Down:
            return 40;
        case Qt::Key_Insert:
            return 45;
        case Qt::Key_Delete:
            return 46;
        default:
            return 0;
    }
}

void GridView::keyPressEvent(QKeyEvent* event) {
    if (!grid_) return QTableView::keyPressEvent(event);
    const int key = keyCodeOf(event);
    const int shift = shiftStateOf(event->modifiers());
    // Cleared before the signal, as a handler sets it while keyDown is being sent. The window thus
    // gets the first say, then the shared clipboard keys, then the table.
    consumed_ = false;
    emit keyDown(key, shift);
    if (consumed_) {
        event->accept();
        return;
    }
    if (sharedKeysClipboard_) {
        // The modifiers must be Ctrl alone; Ctrl+Shift+C goes on to the table. Handling copy here
        // matters because the table's own Ctrl+C would copy just the current cell.
        const bool copyKey = shift == core::kCtrlKey && (key == core::kKeyC || key == core::kKeyInsert ||
                                                         key == core::kKeyA || key == core::kKeyX);
        if (copyKey || core::isPasteKey(key, shift)) {
            core::GridKeyDown(*grid_, key, shift, *sharedKeysClipboard_);
            event->accept();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

void GridView::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    emit focused();
}

void GridView::mousePressEvent(QMouseEvent* event) {
    // focused goes out before mouseDown, so GridPopup already has this grid and its paste callback
    // when the press reaches it. Both precede the table's handling, so handlers still see the
    // selection from before the press.
    emit focused();
    const auto [r, c] = cellAt(event->position().toPoint());
    const int button = event->button() == Qt::LeftButton     ? 1
                       : event->button() == Qt::RightButton  ? 2
                       : event->button() == Qt::MiddleButton ? 4
                                                             : 0;
    const int shift = shiftStateOf(event->modifiers());
    emit mouseDown(button, shift, r, c);
    // When drag_ takes the press, the table never sees it and the selection stays as it is until
    // the mouse moves far enough or is released.
    if (drag_ && grid_ && drag_->press(*grid_, button, shift, r, c)) {
        dragPending_ = true;
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

void GridView::mouseMoveEvent(QMouseEvent* event) {
    if (dragPending_ && drag_) {
        const QPoint p = event->position().toPoint();
        if (drag_->move(p.x(), p.y())) {
            // Cleared before the signal, so moves that arrive while a handler runs the drag cannot
            // start a second one.
            dragPending_ = false;
            const auto [r, c] = cellAt(p);
            emit dragStarted(r, c);
        }
        event->accept();
        return;
    }
    QTableView::mouseMoveEvent(event);
}

void GridView::mouseReleaseEvent(QMouseEvent* event) {
    // The button came up before the drag began. The table did not get the press, so it does not
    // get the release either; drag_ settles it on the grid.
    if (dragPending_ && drag_ && grid_) {
        dragPending_ = false;
        drag_->release(*grid_);
        event->accept();
    } else {
        QTableView::mouseReleaseEvent(event);
    }
    const auto [r, c] = cellAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && r >= 0) emit cellClicked(r, c);
}

void GridView::mouseDoubleClickEvent(QMouseEvent* event) {
    // The edit triggers leave out double clicks, so this opens no cell editor and the signal is
    // free for the window's own action.
    QTableView::mouseDoubleClickEvent(event);
    const auto [r, c] = cellAt(event->position().toPoint());
    if (r >= 0) emit cellDoubleClicked(r, c);
}

void GridView::wheelEvent(QWheelEvent* event) {
    // Accepted even without a grid or a whole notch, so that a surrounding scroll area does not
    // scroll instead.
    event->accept();
    if (!grid_) return;
    // Touchpads send parts of a notch: count whole notches.
    wheelPending_ += event->angleDelta().y();
    // Three events of 50 make 150: one notch is used and 30 wait for the next event. A sum of -250
    // gives two notches the other way and leaves -10.
    while (std::abs(wheelPending_) >= 120) {
        const int amount = wheelPending_ > 0 ? 120 : -120;
        wheelPending_ -= amount;
        consumed_ = false;
        emit wheelTurned(amount);
        if (!consumed_) grid_->setTopRow(core::topRowAfterWheel(*grid_, amount));
    }
}

bool GridView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip && grid_) {
        auto* help = static_cast<QHelpEvent*>(event);
        // The tip belongs to the grid as a whole, so cells are not asked for one; returning true
        // keeps the table from doing so.
        if (grid_->toolTipText().empty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), QString::fromStdString(grid_->toolTipText()), viewport());
        return true;
    }
    return QTableView::viewportEvent(event);
}

void GridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // Qt reports the current cell and the selection separately, and either may change alone, so
    // both lead to takeSelection. One click can therefore send rowColChanged twice.
    takeSelection();
}

void GridView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    QTableView::selectionChanged(selected, deselected);
    takeSelection();
}

void GridView::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    // The sideways position is not part of the grid's state. A scroll made by showCursor comes
    // with syncing_ raised and is not written back.
    if (syncing_ || !grid_ || dy == 0) return;
    ++syncing_;
    grid_->setTopRow(verticalScrollBar()->value() + grid_->fixedRows());
    --syncing_;
}

// The user moved the current cell or the selection: the grid follows. The current cell of the
// view is the moving corner; the grid's current cell is the corner the selection started from.
void GridView::takeSelection() {
    if (syncing_ || !grid_) return;
    const QModelIndex cur = currentIndex();
    if (!cur.isValid()) return;
    const int fixed = grid_->fixedRows();
    int anchorRow = cur.row(), anchorCol = cur.column();
    const QItemSelection sel = selectionModel()->selection();
    for (const QItemSelectionRange& range : sel) {
        if (!range.contains(cur)) continue;
        // The start of the selection is the corner opposite the current cell. With one fixed row,
        // model rows 2 to 5 and columns 1 to 3 selected and the current cell at (5, 3), the start
        // is (2, 1) and the grid gets select(3, 1, 6, 3). For a single cell both corners are the
        // same.
        anchorRow = cur.row() == range.top() ? range.bottom() : range.top();
        anchorCol = cur.column() == range.left() ? range.right() : range.left();
        break;
    }
    ++syncing_;
    grid_->select(anchorRow + fixed, anchorCol, cur.row() + fixed, cur.column());
    --syncing_;
    // Sent after syncing_ is lowered, so that if a handler moves the grid's cursor, cursorChanged
    // shows it.
    emit rowColChanged();
}

void GridView::cellsChanged(int row1, int col1, int row2, int col2) {
    model_->cellsChanged(row1, col1, row2, col2);
    fitChangedText(row1, col1, row2, col2);
    // A run fills many cells one by one: the columns are fitted once, when it is done.
    if (col2 >= fitFirst_ && col1 <= fitLast_ && !fitPending_) {
        fitPending_ = true;
        // Tied to this view, so Qt drops the waiting call if the view is destroyed first.
        QMetaObject::invokeMethod(
            this,
            [this] {
                fitPending_ = false;
                fitToView();
            },
            Qt::QueuedConnection);
    }
}

int GridView::textWidthNeeded(int c, int first, int last) const {
    if (!grid_ || c < 0 || c >= grid_->cols()) return 0;
    const int fixedRows = grid_->fixedRows();
    const bool caption = c < grid_->fixedCols();
    // In an ordinary column just the headings count, unless whole texts are shown: with two fixed
    // rows, last drops from 9 to 1. A range that starts below the headings is then empty and the
    // need is 0.
    if (!caption && !wholeText_) last = std::min(last, fixedRows - 1);
    last = std::min(last, grid_->rows() - 1);
    const QHeaderView* header = horizontalHeader();
    const int headerPad = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 6;
    const int cellPad = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 3;
    int need = 0;
    for (int r = std::max(first, 0); r <= last; ++r) {
        if (grid_->textMatrix(r, c).empty()) continue;
        const QString shown = shownText(r, c);
        if (r < fixedRows) {
            need = std::max(need, header->fontMetrics().horizontalAdvance(shown) + headerPad);
        } else if (!isRowHidden(r - fixedRows)) {
            need = std::max(need, fontMetrics().horizontalAdvance(shown) + cellPad);
        }
    }
    return need;
}

// Widens at once but never narrows; narrowing waits for applyLayout. A change confined to ordinary
// cells returns early, since their texts do not count towards the width. Columns the grid has at
// no width stay so.
void GridView::fitChangedText(int row1, int col1, int row2, int col2) {
    if (!grid_ || (!wholeText_ && row1 >= grid_->fixedRows() && col1 >= grid_->fixedCols())) return;
    ++syncing_;
    for (int c = std::max(col1, 0); c <= col2 && c < grid_->cols(); ++c) {
        if (grid_->colWidth(c) <= 0) continue;
        const int need = textWidthNeeded(c, row1, row2);
        if (need > columnWidth(c)) setColumnWidth(c, need);
    }
    --syncing_;
}

int GridView::columnsWidth() const { return widthForColumns(model()->columnCount() - 1); }

void GridView::shapeChanged() {
    if (syncing_) return;  // the view itself changed the grid
    const int rows = grid_ ? grid_->rows() : 0;
    const int cols = grid_ ? grid_->cols() : 0;
    const int fixedRows = grid_ ? grid_->fixedRows() : 0;
    ++syncing_;
    // A reset throws away the table's current cell and selection, so it is kept for a real change
    // of the counts; otherwise the cells are just refreshed in place.
    if (rows != shapeRows_ || cols != shapeCols_ || fixedRows != shapeFixedRows_) {
        shapeRows_ = rows;
        shapeCols_ = cols;
        shapeFixedRows_ = fixedRows;
        model_->reset();
    } else if (rows > 0 && cols > 0) {
        model_->cellsChanged(0, 0, rows - 1, cols - 1);
    }
    applyLayout();
    --syncing_;
    // After a reset the table has no current cell, so it is taken from the grid again, once the
    // rows and their heights are in place.
    showCursor();
}

void GridView::applyLayout() {
    if (!grid_) return;
    horizontalHeader()->setVisible(grid_->fixedRows() > 0);
    for (int c = 0; c < grid_->cols(); ++c) {
        const int width = gridTwipsToPixels(grid_->colWidth(c), this);
        setColumnWidth(c, width > 0 ? std::max(width, textWidthNeeded(c, 0, grid_->rows() - 1)) : 0);
    }
    // Must follow the loop above, which puts the columns that give way back to their full set
    // widths.
    fitToView();
    const int minRow = fontMetrics().height() + 2;
    for (int r = grid_->fixedRows(); r < grid_->rows(); ++r) {
        const int h = grid_->rowHeight(r);
        const int m = r - grid_->fixedRows();
        // Height 0 hides the row. A negative height neither hides it nor sets a height, so the row
        // keeps the one it has; a positive one is raised to fit a line of text.
        setRowHidden(m, h == 0);
        if (h > 0) setRowHeight(m, std::max(twipsToPixels(h, this), minRow));
    }
    setEditTriggers(grid_->editable() ? QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed
                                      : QAbstractItemView::NoEditTriggers);
}

void GridView::cursorChanged() {
    if (syncing_) return;
    showCursor();
}

// Shows the grid's current cell, selection and top row.
void GridView::showCursor() {
    if (!grid_ || grid_->rows() == 0 || grid_->cols() == 0) return;
    ++syncing_;
    const int fixed = grid_->fixedRows();
    const int rowCount = model_->rowCount();
    // Grid rows inside the header have no model row and go to the first one: with two fixed rows,
    // grid row 0 gives -2, clamped to 0. A row past the end goes to the last.
    auto clampRow = [&](int r) { return std::clamp(r - fixed, 0, std::max(rowCount - 1, 0)); };
    if (rowCount > 0) {
        const QModelIndex a = model_->index(clampRow(std::min(grid_->row(), grid_->rowSel())),
                                            std::min(grid_->col(), grid_->colSel()));
        const QModelIndex b = model_->index(clampRow(std::max(grid_->row(), grid_->rowSel())),
                                            std::max(grid_->col(), grid_->colSel()));
        const QModelIndex moving = model_->index(clampRow(grid_->rowSel()), grid_->colSel());
        // NoUpdate moves the current cell without touching the selection, which the next line sets
        // as a whole. The current cell is the moving corner, as takeSelection expects when it
        // reads it back.
        selectionModel()->setCurrentIndex(moving, QItemSelectionModel::NoUpdate);
        selectionModel()->select(QItemSelection(a, b), QItemSelectionModel::ClearAndSelect);
    }
    // Comes last, because setting the current cell may scroll the table to show it; the grid's own
    // top row has to win.
    verticalScrollBar()->setValue(grid_->topRow() - fixed);
    --syncing_;
}

void GridView::onSectionResized(int logicalIndex, int, int newSize) {
    // With syncing_ raised the view set this width itself, perhaps widened for text or shrunk for
    // room, and the grid must keep its own.
    if (syncing_ || !grid_ || logicalIndex < 0 || logicalIndex >= grid_->cols()) return;
    ++syncing_;
    grid_->setColWidth(logicalIndex, gridPixelsToTwips(newSize, this));
    --syncing_;
    emit columnWidthChanged(logicalIndex);
}

}  // namespace avistrel::platform
