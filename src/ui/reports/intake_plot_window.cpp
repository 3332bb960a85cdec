// The intake per unit of gain window: the list, the line chart by age and the equalising grid.
#include "ui/reports/intake_plot_window.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_ids.h"
#include "platform/qt/chart_numbers.h"
#include "platform/qt/command_dispatch.h"
#include "platform/qt/grid_view.h"
#include "platform/qt/qt_helpers.h"
#include "platform/qt/window_language.h"

namespace avistrel::ui {

using platform::qs;

// The series of the entry chosen in the list is drawn as a line by age, with a grid of equalized
// intakes beside it on request. Form_Load must run first: it passes plot to Datain, and
// intakeSeries and equalizeIntake then work with that same plot. Choosing an entry replaces the
// chart's series and axes, while the button equalizes for the entry chosen and reveals Grid1,
// which is tied to plot.Grid1 from construction on.
IntakePlotWindow::IntakePlotWindow(core::Workspace& workspace, QWidget* parent)
    : QWidget(parent, Qt::Window), workspace_(workspace) {
    AV_NAMED(Label1, QLabel);
    AV_NAMED(Label2, QLabel);
    AV_NAMED(Combo1, QComboBox);
    Combo1->setMinimumContentsLength(18);
    AV_NAMED(Command1, QPushButton);
    Chart2D1 = new QChartView(new QChart);
    Chart2D1->setObjectName("Chart2D1");
    Chart2D1->setMinimumSize(640, 380);
    Chart2D1->chart()->legend()->hide();
    AV_NAMED(Grid1, platform::GridView);
    Grid1->setGrid(&plot.Grid1);
    Grid1->setMinimumWidth(260);
    Grid1->hide();
    auto* top = new QHBoxLayout;
    top->addWidget(Combo1);
    top->addWidget(Command1);
    top->addStretch();
    auto* body = new QHBoxLayout;
    body->addWidget(Chart2D1, 1);
    body->addWidget(Grid1);
    auto* page = new QVBoxLayout(this);
    page->addWidget(Label1);
    page->addLayout(top);
    page->addLayout(body);
    page->addWidget(Label2);
    platform::followLanguage(*this, workspace.model(), captionMisses_)
        .captions(core::intakePlotCaptions())
        .title(kTextTitleNutrientsPerGain)
        .retranslate([this] {
            // The equalized intakes' headings, once shown; the list's items and the chart's titles.
            if (Grid1->isVisibleTo(this)) core::headEqualizedIntake(workspace_.model(), plot);
            // Before Form_Load the list is empty, and there is neither an item to rename nor a
            // series to draw.
            if (Combo1->count() == 0) return;
            const std::vector<std::string> items = core::intakeChoices(workspace_.model());
            // Renaming the items in place keeps the user's choice, which clearing the list would
            // lose.
            for (int i = 0; i < Combo1->count() && i < static_cast<int>(items.size()); ++i)
                Combo1->setItemText(i, qs(items[static_cast<std::size_t>(i)]));
            Combo1_Click();
        })
        .apply();
    platform::onCommand(workspace_, Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    platform::onCommand(workspace_, Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

// The view is a child widget, deleted only by the QWidget base after the member plot is gone, so
// it must let go of plot's grid here.
IntakePlotWindow::~IntakePlotWindow() { Grid1->setGrid(nullptr); }

void IntakePlotWindow::Form_Load() {
    core::Datain(workspace_.model(), plot);
    Combo1->clear();
    for (const std::string& item : core::intakeChoices(workspace_.model())) Combo1->addItem(qs(item));
    Combo1->setCurrentIndex(0);
    Grid1->hide();
    // Called directly, since setCurrentIndex does not send the activated signal.
    Combo1_Click();
}

void IntakePlotWindow::Combo1_Click() {
    const auto points = core::intakeSeries(workspace_.model(), plot, Combo1->currentIndex());
    QChart* chart = Chart2D1->chart();
    platform::showNumbersWith(*chart, decimalSeparator(workspace_.model()));
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
    auto* series = new QLineSeries;
    double lo = 0, hi = 0;
    for (const auto& p : points) {
        series->append(p[0], p[1]);
        // The first point sets both limits; starting from 0 would stretch the range of values such
        // as 3 to 5 down to zero.
        lo = series->count() == 1 ? p[1] : std::min(lo, p[1]);
        hi = series->count() == 1 ? p[1] : std::max(hi, p[1]);
    }
    chart->addSeries(series);
    auto* x = new QValueAxis;
    x->setTitleText(qs(langText(workspace_.model(), kTextAgeDays)));
    x->setLabelFormat("%.0f");  // whole days; the form the chart writes in the locale given
    // Ends one day after the last point, so a series up to day 42 runs from 0 to 43; without
    // points the axis is 0 to 1.
    x->setRange(0, points.empty() ? 1 : points.back()[0] + 1);
    auto* y = new QValueAxis;
    y->setTitleText(Combo1->currentText());
    // Leaves 5 % of the span free at each end: values from 2 to 4 give 1.9 to 4.1. A flat series
    // takes 5 % of its value instead, and one of zeros takes 1e-6, so the range never has zero
    // height.
    const double pad = hi > lo ? (hi - lo) * 0.05 : std::max(std::abs(hi) * 0.05, 1e-6);
    // Values that are none below zero start at zero, not at a "-0" a little below it.
    y->setRange(lo >= 0 ? std::max(0.0, lo - pad) : lo - pad, hi + pad);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
    chart->setTitle(Combo1->currentText());
}

void IntakePlotWindow::Command1_Click() {
    core::equalizeIntake(workspace_.model(), plot, Combo1->currentIndex());
    // Stays visible when another entry is chosen, until Form_Load hides it again.
    Grid1->show();
}

}  // namespace avistrel::ui
