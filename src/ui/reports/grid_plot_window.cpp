// The outcome grid plot window: lists and options, the classed grid with its axes and legend, the
// cost against feed conversion chart, a cell's outcomes and the transfer to the current feed.
#include "ui/reports/grid_plot_window.h"

#include <QBrush>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScatterSeries>
#include <QScreen>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_ids.h"
#include "platform/qt/captions.h"
#include "platform/qt/chart_numbers.h"
#include "platform/qt/command_dispatch.h"
#include "platform/qt/qt_helpers.h"
#include "platform/qt/window_language.h"

namespace avistrel::ui {

using platform::qs;

namespace {

// One diet's outcomes are shown either as a 21 by 21 table coloured by class or as a scatter
// chart. Form_Load comes first: it keeps the main window's choices, fills both lists and draws.
// The list, option and check box handlers then go through redraw, which reads the controls into
// state_, draws the table and, for the chart option, puts the chart in its place. A double click
// and the transfer hand state_ and a cell's position to the core functions. The colours handled by
// bgr have red in the lowest byte, so 0x0000FF is pure red.
QColor bgr(unsigned c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

// Rows as high as a line of the grid's text needs, so that all 21 fit on a 768-pixel screen.
constexpr int kRowHeight = 18;
// A window frame's border, in pixels; its title bar is taken as three of them.
constexpr int kFrameGuess = 8;

}  // namespace

// Fits the window to its screen at the first showing only; placed_ keeps later showings from
// overriding a size or position the user has chosen since.
void GridPlotWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    const QScreen* shown = screen();
    if (placed_ || !shown) return;
    placed_ = true;
    // A new window opens at most two thirds of the screen high, which shows about half the grid:
    // take the room the whole window asks for, as far as the screen has it, wholly on the screen.
    const QRect room = shown->availableGeometry();
    QSize frame = frameGeometry().size() - size();
    // The guess allows a border on both sides, 2 x 8 = 16 pixels, and a title bar of three borders
    // above a bottom border, 4 x 8 = 32.
    if (frame.height() <= 0) frame = QSize(2 * kFrameGuess, 4 * kFrameGuess);  // before the frame is known
    // The grid's own scroll bar widths beside it, so that its last column is not cut by a few pixels.
    const QSize want =
        (sizeHint() + QSize(2 * kFrameGuess, 0)).expandedTo(size()).boundedTo(room.size() - frame);
    resize(want);
    // QRect::right() is the last pixel inside, hence the + 1: on a screen of pixels 0 to 1919, a
    // 900-pixel window with a 16-pixel frame may start at 1004 at most. The std::max keeps the
    // upper limit from falling below the lower one, which std::clamp requires.
    const int x = std::clamp(pos().x(), room.left(),
                             std::max(room.left(), room.right() + 1 - want.width() - frame.width()));
    const int y = std::clamp(pos().y(), room.top(),
                             std::max(room.top(), room.bottom() + 1 - want.height() - frame.height()));
    // Both pos() and move() refer to the corner of the frame, not of the contents, which is why
    // the frame's size counts in the limits above.
    move(x, y);
}

// Builds and lays out the controls, sets their captions and connects the handlers last. Combo1 is
// still empty at this point, so a retranslation during construction draws nothing; the first
// drawing belongs to Form_Load.
GridPlotWindow::GridPlotWindow(core::Workspace& workspace, QWidget* parent)
    : QWidget(parent, Qt::Window), workspace_(workspace) {
    AV_NAMED(Label1, QLabel);
    AV_NAMED(Combo1, QComboBox);
    AV_NAMED(Label5, QLabel);
    Label5->setWordWrap(true);
    static const char* names[] = {"Option1_0", "Option1_1", "Option1_2", "Option1_3", "Option1_4"};
    // A button's index is the value readChoices stores in state_.option. The order on screen is
    // set separately, in the layout below.
    for (int i = 0; i < 5; ++i) {
        Option1[i] = new QRadioButton;
        Option1[i]->setObjectName(names[i]);
    }
    AV_NAMED(Label7, QLabel);
    AV_NAMED(ComboCarcass, QComboBox);
    AV_NAMED(CheckBest, QCheckBox);
    AV_NAMED(Command1, QPushButton);
    AV_NAMED(Gridplot, QTableWidget, 21, 21);
    // The levels label the rows and columns themselves, so each stands beside its cells.
    Gridplot->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Gridplot->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Gridplot->horizontalHeader()->setDefaultSectionSize(40);
    Gridplot->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Gridplot->verticalHeader()->setDefaultSectionSize(kRowHeight);
    // The whole grid where the screen has room for it; scroll bars where it has not.
    Gridplot->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Gridplot->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Makes the table's size hint follow its rows and columns, so that the window's sizeHint() in
    // showEvent asks for the whole grid.
    Gridplot->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    // Ten columns by eight rows, 400 x 144 pixels, is as far as the table shrinks before the
    // window itself stops getting smaller.
    Gridplot->setMinimumSize(10 * 40, 8 * kRowHeight);
    AV_NAMED(Labely, QLabel);
    AV_NAMED(Label4, QLabel);
    Label4->hide();  // shown as the grid's row headings
    AV_NAMED(Label3, QLabel);
    Label3->hide();  // shown as the grid's column headings
    AV_NAMED(Label2, QLabel);
    QFont fixed("Monospace");
    fixed.setStyleHint(QFont::TypeWriter);
    Label2->setFont(fixed);
    // Keeps room for six lines even while the legend is empty, so the first size hint already
    // counts it: a line spacing of 15 gives 94 pixels.
    Label2->setMinimumHeight(QFontMetrics(fixed).lineSpacing() * 6 + 4);
    AV_NAMED(Label6, QLabel);
    Chart2D2 = new QChartView(new QChart);
    Chart2D2->setObjectName("Chart2D2");
    // At 840 x 402 pixels the chart takes at least the area of the table's 21 x 21 cells.
    Chart2D2->setMinimumSize(21 * 40, 21 * kRowHeight + 24);
    Chart2D2->hide();

    // The carcass option carries the carcass list's caption and stands just before the list, which
    // chooses its part.
    Label7->hide();
    auto* top = new QHBoxLayout;
    top->addWidget(Label1);
    top->addWidget(Combo1);
    top->addSpacing(16);
    for (int i : {core::kPlotFeedGain, core::kPlotAge, core::kPlotCost, core::kPlotChart, core::kPlotCarcass})
        top->addWidget(Option1[i]);
    top->addWidget(ComboCarcass);
    top->addStretch();
    auto* second = new QHBoxLayout;
    second->addWidget(CheckBest);
    second->addWidget(Command1);
    second->addStretch();
    auto* plot = new QGridLayout;
    plot->addWidget(Labely, 0, 0);
    plot->addWidget(Gridplot, 1, 0);
    // Shares the table's layout cell; drawGrid and drawChart see to it that only one of the two is
    // visible.
    plot->addWidget(Chart2D2, 1, 0);
    plot->addWidget(Label3, 2, 0);
    plot->addWidget(Label4, 1, 1);
    auto* page = new QVBoxLayout(this);
    page->addLayout(top);
    page->addWidget(Label5);
    page->addLayout(second);
    page->addLayout(plot);
    page->addWidget(Label2);
    page->addWidget(Label6);

    platform::followLanguage(*this, workspace_.model(), captionMisses_)
        .captions(core::gridPlotCaptions())
        .captions(core::gridPlotFixedCaptions())
        .captions(core::gridPlotToolTips())
        .title(kTextTitlePredictedOutcomes)
        .retranslate([this] { retranslate(); })
        .apply();

    // The activated and clicked signals come from the user's actions, not from setCurrentIndex or
    // setChecked, so filling the lists and presetting options in code starts no drawing of its
    // own.
    platform::onCommand(workspace_, Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    platform::onCommand(workspace_, ComboCarcass, &QComboBox::activated, this,
                        [this] { ComboCarcass_Click(); });
    for (int i = 0; i < 5; ++i)
        platform::onCommand(workspace_, Option1[i], &QRadioButton::clicked, this,
                            [this, i] { Option1_Click(i); });
    platform::onCommand(workspace_, CheckBest, &QCheckBox::clicked, this, [this] { CheckBest_Click(); });
    platform::onCommand(workspace_, Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    platform::onCommand(workspace_, Gridplot, &QTableWidget::cellDoubleClicked, this,
                        [this](int r, int c) { Gridplot_DblClick(r, c); });
}

void GridPlotWindow::retranslate() {
    // The carcass list's parts, the part chosen kept; the plot's headings, legend and chart composed
    // again in the language chosen.
    const int part = ComboCarcass->currentIndex();
    {
        // Without the blocker, emptying and refilling the list would send index changes for a
        // choice the user has not altered.
        const QSignalBlocker quiet(ComboCarcass);
        ComboCarcass->clear();
        for (const std::string& item : core::carcassChoices(workspace_.model()))
            ComboCarcass->addItem(qs(item));
        // The part is kept by position, since its text changes with the language. No choice (-1)
        // stays no choice, and a position past the end of the new list becomes -1 too.
        ComboCarcass->setCurrentIndex(part < ComboCarcass->count() ? part : -1);
    }
    // An empty diet list means Form_Load has not run yet, so there is no diet to draw.
    if (Combo1->count() > 0) redraw();
}

// Resets the lists and the option to their opening state and draws once, at the end, when all the
// choices stand.
void GridPlotWindow::Form_Load(const MainChoices& choices) {
    loading_ = true;
    choices_ = choices;
    const DataModel& m = workspace_.model();
    Combo1->clear();
    for (const std::string& item : core::dietChoices(m, workspace_.grids().GridCurrFeed))
        Combo1->addItem(qs(item));
    // The diet number counts from 1 and is held within the list: with four diets, 7 becomes diet 4
    // at index 3. For an empty list the inner std::max keeps the limits at 1 and 1, and nothing
    // gets selected.
    Combo1->setCurrentIndex(std::clamp(choices.firstDiet, 1, std::max(1, Combo1->count())) - 1);
    ComboCarcass->clear();
    for (const std::string& item : core::carcassChoices(m)) ComboCarcass->addItem(qs(item));
    ComboCarcass->setCurrentIndex(-1);
    Option1[core::kPlotFeedGain]->setChecked(true);
    // Set before the drawing because drawGrid replaces this heading only when the plot brings a
    // title of its own.
    Label5->setText(qs(langText(m, kTextPlotOutcomesTitle) + choices.liveWeight));
    loading_ = false;
    Combo1_Click();
}

// Copies the controls into state_, the one place the drawing functions take them from. The diet
// counts from 1, with 0 for an empty list; the carcass part counts from 0, with -1 for none.
void GridPlotWindow::readChoices() {
    state_.diet = Combo1->currentIndex() + 1;
    state_.carcass = ComboCarcass->currentIndex();
    state_.best = CheckBest->isChecked();
    for (int i = 0; i < 5; ++i)
        if (Option1[i]->isChecked()) state_.option = i;
}

std::string GridPlotWindow::carcassName() const { return ComboCarcass->currentText().toStdString(); }

// The table is drawn even for the chart option, because drawGrid also renews the title and legend
// that stay visible beside the chart; drawChart must therefore come second.
void GridPlotWindow::redraw() {
    readChoices();
    drawGrid();
    if (state_.option == core::kPlotChart) drawChart();
}

void GridPlotWindow::Combo1_Click() { redraw(); }

void GridPlotWindow::ComboCarcass_Click() {
    if (ComboCarcass->currentIndex() < 0) return;
    // A part chosen in the list selects the carcass option with it. Since setChecked sends no
    // clicked signal, Option1_Click does not run and the plot is drawn just once, below.
    Option1[core::kPlotCarcass]->setChecked(true);
    redraw();
}

void GridPlotWindow::Option1_Click(int index) {
    // Lets a call from code select the option as a click would; an index outside 0 to 4 leaves the
    // buttons alone and redraws the option in force.
    if (index >= 0 && index < 5) Option1[index]->setChecked(true);
    redraw();
}

void GridPlotWindow::CheckBest_Click() { redraw(); }

void GridPlotWindow::drawGrid() {
    const DataModel& m = workspace_.model();
    const core::CurrentRun run = core::currentRunOf(workspace_.grids().griddiff);
    const core::GridPlotDrawing g =
        core::currentPlot(m, state_, run, choices_.aminoRatio, choices_.liveWeight, carcassName());
    // Undoes what drawChart hid and showed, whichever option was drawn last.
    Chart2D2->hide();
    Gridplot->show();
    Labely->show();
    Label6->setText(qs(g.hint));
    // With a measure of 0 only the hint has been renewed, and the table keeps its earlier
    // contents. The chart option has no need of a measure and goes on.
    if (g.measure == 0 && state_.option != core::kPlotChart) return;
    if (!g.title.empty()) Label5->setText(qs(g.title));
    Labely->setText(qs(g.verticalCaption));
    Label4->setText(qs(g.verticalAxis));
    Label3->setText(qs(g.energyAxis));
    // The vertical levels come one to a line and the energy levels with spaces between. Skipping
    // empty parts keeps a doubled separator from pushing the later headings one place along.
    Gridplot->setVerticalHeaderLabels(qs(g.verticalAxis).split('\n', Qt::SkipEmptyParts));
    Gridplot->setHorizontalHeaderLabels(qs(g.energyAxis).split(' ', Qt::SkipEmptyParts));
    Label2->setText(qs(g.legend));
    const QColor windowText = palette().color(QPalette::WindowText);
    for (int r = 0; r < 21; ++r) {
        for (int k = 0; k < 21; ++k) {
            const core::PlotCell& cell = g.cells[r][k];
            auto* item = new QTableWidgetItem(cell.mark == ' ' ? QString() : QString(QChar(cell.mark)));
            item->setTextAlignment(Qt::AlignCenter);
            // Infeasible cells are tested first, so they show in the window's colours reversed
            // whatever their class.
            if (cell.infeasible) {
                item->setBackground(windowText);
                item->setForeground(palette().color(QPalette::Window));
            } else if (cell.cls > 0) {
                // Classes count from 1, so class 1 takes colour 0; a cell of class 0 keeps the
                // table's own background.
                item->setBackground(bgr(core::kClassColours[static_cast<std::size_t>(cell.cls - 1)]));
                // Black is fixed because the class colours do not change with the palette, whose
                // text may be light.
                item->setForeground(Qt::black);
            }
            // The table takes ownership of the item and deletes the one it replaces, so each
            // drawing can create new ones.
            Gridplot->setItem(r, k, item);
        }
    }
}

void GridPlotWindow::drawChart() {
    const DataModel& m = workspace_.model();
    chart_ = core::costChart(m, state_.diet);
    Label6->setText(qs(langText(m, kTextPlotChartHint)));
    QChart* chart = Chart2D2->chart();
    platform::showNumbersWith(*chart, decimalSeparator(m));
    chart->removeAllSeries();
    // removeAllSeries deletes the old series itself, but removeAxis hands the axis back to the
    // caller, hence the delete. The loop runs over the list axes() returned, which the removals do
    // not alter.
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
    auto* series = new QScatterSeries;
    series->setName(qs(langText(m, kTextCostVsKestovarn)));
    series->setMarkerSize(7);
    for (const auto& p : chart_.points) series->append(p[0], p[1]);
    chart->addSeries(series);
    auto* x = new QValueAxis;
    x->setRange(chart_.xMin, chart_.xMax);
    x->setTitleText("Kestovarn");
    auto* y = new QValueAxis;
    y->setRange(chart_.yMin, chart_.yMax);
    y->setTitleText(qs(langText(workspace_.model(), kTextCost)));
    // An axis can be attached only to a series in the same chart, so series and axes are added
    // first. Unattached, the points would not be scaled to the ranges set above.
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
    chart->setTitle(qs(chart_.header));
    Labely->hide();
    chart->legend()->hide();
    Gridplot->hide();
    Chart2D2->show();
}

// Uses state_ as the last redraw left it, so the text belongs to the plot on show. Row and column
// count from 0, as the table reports them.
void GridPlotWindow::Gridplot_DblClick(int row, int col) {
    workspace_.prompter().message(core::cellOutcomeText(workspace_.model(), state_, row, col, carcassName()));
}

void GridPlotWindow::Command1_Click() {
    // Reads the controls afresh before the transfer. With no current cell the table gives -1 for
    // row and column, and these are passed on as they are.
    readChoices();
    core::transferDiet(workspace_.model(), state_, Gridplot->currentRow(), Gridplot->currentColumn(),
                       workspace_.grids().GridCurrFeed, choices_.aminoRatio, workspace_.prompter());
}

}  // namespace avistrel::ui
