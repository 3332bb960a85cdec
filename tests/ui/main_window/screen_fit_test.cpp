// The main window at the screen sizes users have (a laptop's 1366 x 768 and a desktop's
// 1920 x 1080), after Current Calc on the demo location: on every tab, no cell of a grid, no button
// caption and no menu title is cut, and no column that holds text is out of view sideways. The
// screenshots of each tab are left in the build folder for review.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTabWidget>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/qt/grid_view.h"
#include "support/fresh_install.h"
#include "ui/main_window/main_window.h"

namespace avistrel::ui {
namespace {

using testing::FreshInstall;

QString withoutMnemonic(QString text) { return text.remove(QRegularExpression("&(?!&)")); }

// What is cut in a grid: a cell whose text is wider than its column; a diet column (up to lastDiet)
// not wholly in view; and, when the view is wide enough to show every column that holds text, one
// of them not wholly in view.
std::vector<std::string> cutInGrid(const platform::GridView& view, int lastDiet) {
    std::vector<std::string> cut;
    const core::Grid* grid = view.grid();
    if (!grid) return cut;
    const std::string name = view.objectName().toStdString();
    const int cellPad = 2 * (view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1);
    const QFontMetrics cells = view.fontMetrics();
    int lastText = -1;
    for (int c = 0; c < grid->cols(); ++c)
        for (int r = 0; r < grid->rows(); ++r)
            if (!grid->textMatrix(r, c).empty()) lastText = c;
    const bool roomForAll = view.narrowestWidthForColumns(lastText) <= view.width();
    for (int c = 0; c < grid->cols(); ++c) {
        if (view.isColumnHidden(c) || view.columnWidth(c) == 0) continue;
        bool holdsText = false;
        for (int r = 0; r < grid->rows(); ++r) {
            if (grid->textMatrix(r, c).empty()) continue;
            const bool title = r < grid->fixedRows();
            if (!title && view.isRowHidden(r - grid->fixedRows())) continue;
            holdsText = true;
            if (title) continue;  // the view widens a column to its titles itself
            // The text as the cell shows it (a nutrient's name in the language chosen).
            const std::string text =
                view.model()->data(view.model()->index(r - grid->fixedRows(), c)).toString().toStdString();
            const int need = cells.horizontalAdvance(QString::fromStdString(text)) + cellPad;
            if (need > view.columnWidth(c))
                cut.push_back(name + " (" + std::to_string(r) + ", " + std::to_string(c) + ") \"" + text +
                              "\" needs " + std::to_string(need) + " px of " +
                              std::to_string(view.columnWidth(c)));
        }
        const int right = view.columnViewportPosition(c) + view.columnWidth(c);
        const bool mustShow = c <= lastDiet || roomForAll;
        if (holdsText && mustShow && (view.columnViewportPosition(c) < 0 || right > view.viewport()->width()))
            cut.push_back(name + " column " + std::to_string(c) + " ends at " + std::to_string(right) +
                          " px, beyond the view's " + std::to_string(view.viewport()->width()));
    }
    return cut;
}

std::vector<std::string> cutButtons(const QWidget& tab) {
    std::vector<std::string> cut;
    for (const QPushButton* b : tab.findChildren<QPushButton*>()) {
        if (!b->isVisibleTo(&tab) || b->text().isEmpty()) continue;
        const QStyle* style = b->style();
        const int pad = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) +
                        2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
        int need = 0;
        for (const QString& line : withoutMnemonic(b->text()).split('\n'))
            need = std::max(need, b->fontMetrics().horizontalAdvance(line) + pad);
        if (need > b->width())
            cut.push_back(b->objectName().toStdString() + " \"" + b->text().toStdString() + "\" needs " +
                          std::to_string(need) + " px of " + std::to_string(b->width()));
    }
    return cut;
}

// Grids that lie over one another or under a button: a layout with less room than its parts need.
std::vector<std::string> overlaps(const QWidget& tab) {
    std::vector<std::pair<std::string, QRect>> grids, others;
    for (const platform::GridView* v : tab.findChildren<platform::GridView*>())
        if (v->isVisibleTo(&tab))
            grids.emplace_back(v->objectName().toStdString(), QRect(v->mapTo(&tab, QPoint(0, 0)), v->size()));
    for (const QPushButton* b : tab.findChildren<QPushButton*>())
        if (b->isVisibleTo(&tab))
            others.emplace_back(b->objectName().toStdString(),
                                QRect(b->mapTo(&tab, QPoint(0, 0)), b->size()));
    std::vector<std::string> found;
    for (std::size_t i = 0; i < grids.size(); ++i) {
        for (std::size_t j = i + 1; j < grids.size(); ++j)
            if (grids[i].second.intersects(grids[j].second))
                found.push_back(grids[i].first + " overlaps " + grids[j].first);
        for (const auto& [name, rect] : others)
            if (grids[i].second.intersects(rect)) found.push_back(grids[i].first + " lies under " + name);
    }
    return found;
}

std::vector<std::string> cutMenuTitles(const QMenuBar& bar) {
    std::vector<std::string> cut;
    for (QAction* a : bar.actions()) {
        if (!a->isVisible() || a->isSeparator()) continue;
        const QRect r = bar.actionGeometry(a);
        const int need = bar.fontMetrics().horizontalAdvance(withoutMnemonic(a->text()));
        if (r.isEmpty() || !bar.rect().contains(r) || need > r.width())
            cut.push_back("menu \"" + a->text().toStdString() + "\"");
    }
    return cut;
}

struct Screen {
    QSize size;
    bool portuguese = false;
};

class ScreenFitTest : public ::testing::TestWithParam<Screen> {};

TEST_P(ScreenFitTest, NothingIsCutOnAnyTabAfterCurrentCalcOnTheDemo) {
    const QSize screen = GetParam().size;
    const bool portuguese = GetParam().portuguese;
    const std::string size = std::to_string(screen.width()) + "x" + std::to_string(screen.height()) +
                             (portuguese ? "_portuguese" : "");
    FreshInstall s("screen_fit_" + size + "_" + std::to_string(::getpid()));
    MainWindow& w = *s.window;
    w.resize(screen);
    w.show();
    QApplication::processEvents();
    s.runDemoCurrentCalc();
    ASSERT_EQ(s.model->DietCount, 4);
    if (portuguese) {
        w.PortChoice->trigger();
        QApplication::processEvents();
    }

    const std::filesystem::path folder = AVISTREL_SCREENSHOT_DIR;
    std::filesystem::create_directories(folder);
    // Every tab, and the current flock's once more with its formulas in place of the temperatures.
    ASSERT_TRUE(w.CheckTemp->isChecked()) << "the demo's temperatures are its own";
    for (int step = 0; step <= w.SSTab1->count(); ++step) {
        const bool formulas = step == w.SSTab1->count();
        const int tab = formulas ? core::kCurrentFlockTab : step;
        w.SSTab1->setCurrentIndex(tab);
        if (formulas) w.CheckTemp->click();
        QApplication::processEvents();
        const std::string shot = (folder / ("main_window_" + size + "_tab" + std::to_string(tab) +
                                            (formulas ? "_formulas" : "") + ".png"))
                                     .string();
        EXPECT_TRUE(w.grab().save(QString::fromStdString(shot))) << shot;
        if (formulas) {
            EXPECT_TRUE(w.Gridformula->isVisibleTo(w.SSTab1->widget(tab)));
        }

        std::vector<std::string> cut = cutButtons(*w.SSTab1->widget(tab));
        for (std::string& o : overlaps(*w.SSTab1->widget(tab))) cut.push_back(std::move(o));
        for (const platform::GridView* view : w.SSTab1->widget(tab)->findChildren<platform::GridView*>())
            if (view->isVisibleTo(w.SSTab1->widget(tab))) {
                // The diet columns: the captions and the four diets; the formulas' number and name first.
                const int diets = s.model->DietCount;
                const int lastDiet = view == w.Gridformula                               ? diets + 1
                                     : view == w.GridCurrFeed || view == w.GridCalibFeed ? diets
                                                                                         : -1;
                for (std::string& c : cutInGrid(*view, lastDiet)) cut.push_back(std::move(c));
            }
        EXPECT_TRUE(cut.empty()) << "tab " << tab << " at " << size << " (" << shot << "):\n"
                                 << ::testing::PrintToString(cut);
    }
    const std::vector<std::string> menus = cutMenuTitles(*w.menuBar());
    EXPECT_TRUE(menus.empty()) << size << ": " << ::testing::PrintToString(menus);
}

// A laptop's and a desktop's screen, each in English and with the longer Portuguese captions.
INSTANTIATE_TEST_SUITE_P(UsersScreens, ScreenFitTest,
                         ::testing::Values(Screen{QSize(1366, 768)}, Screen{QSize(1366, 768), true},
                                           Screen{QSize(1920, 1080)}, Screen{QSize(1920, 1080), true}),
                         [](const auto& info) {
                             return std::to_string(info.param.size.width()) + "x" +
                                    std::to_string(info.param.size.height()) +
                                    (info.param.portuguese ? "Portuguese" : "");
                         });

}  // namespace
}  // namespace avistrel::ui
