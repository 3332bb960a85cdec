// The language menu on a fresh installation: Português puts the window's captions, menus, lists,
// grid headings, help pages and the labels of the files it saves in Portuguese, English puts them
// back.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <filesystem>
#include <functional>
#include <string>

#include "core/data/restriction_tables.h"
#include "platform/qt/grid_view.h"
#include "support/fresh_install.h"
#include "ui/main_window/help_window.h"

namespace avistrel::ui {
namespace {

namespace fs = std::filesystem;
using testing::FreshInstall;

struct Shown {
    const char* what;
    std::function<std::string(MainWindow&)> read;
    std::string english;
    std::string portuguese;
};

// The page the first help option opens; the page is closed again as the user closes it, which
// unticks the option for the next look.
std::string helpPage(MainWindow& w) {
    w.OptionHelp->click();
    HelpWindow* page = w.helpWindow();
    if (!page) return "(no help window)";
    const QString text = page->Label1->text();
    page->close();
    return text.left(30).toStdString();
}

const Shown kShown[] = {
    {"language menu", [](MainWindow& w) { return w.LanguageChange->title().toStdString(); }, "Language",
     "Língua"},
    {"file menu", [](MainWindow& w) { return w.File1->title().toStdString(); }, "&Files", "&Arquivo"},
    {"open entry", [](MainWindow& w) { return w.Open1->text().toStdString(); }, "&Open a Location",
     "&Abrir um Local"},
    {"Current Calc button", [](MainWindow& w) { return w.Command1->text().toStdString(); }, "Current Calc.",
     "Cálculo Atual"},
    {"current flock tab", [](MainWindow& w) { return w.SSTab1->tabText(1).toStdString(); }, "Current Flock",
     "Lote Atual"},
    {"sex list", [](MainWindow& w) { return w.ComboCurrSex->itemText(2).toStdString(); }, "Females",
     "Fêmeas"},
    {"target list", [](MainWindow& w) { return w.combotarget->itemText(0).toStdString(); }, "Live Weight",
     "Peso Vivo"},
    {"location list's last item",
     [](MainWindow& w) { return w.List1->itemText(w.List1->count() - 1).toStdString(); },
     "Open a location in another folder...", "Abrir um local em outra pasta..."},
    {"temperature heading", [](MainWindow& w) { return w.grids.GridCurrTemp.textMatrix(0, 0); }, "Week",
     "Sem."},
    {"diet grid label", [](MainWindow& w) { return w.grids.GridCurrFeed.textMatrix(3, 0); }, "Feed Amount",
     "Qtde. Ração"},
    {"calibration grid label", [](MainWindow& w) { return w.grids.GridCalibFeed.textMatrix(5, 0); },
     "Protein", "Proteína"},
    {"optimisation heading", [](MainWindow& w) { return w.grids.GridOpt.textMatrix(0, 2); }, "Optimize",
     "Otimizar"},
    // Files saved from now on carry their labels in the language chosen.
    {"settings-file label", [](MainWindow& w) { return w.model().SettingsLabels2(1); }, "Flock Sex",
     "Sexo do Lote"},
    {"help page", helpPage, "This is the first step in accu", " Este é o primeiro passo para "},
};

void expectLanguage(MainWindow& w, bool portuguese) {
    for (const Shown& s : kShown) EXPECT_EQ(s.read(w), portuguese ? s.portuguese : s.english) << s.what;
}

TEST(LanguageWindowTest, PortugueseOnAFreshInstallAndBackToEnglish) {
    FreshInstall s("language");
    MainWindow& w = *s.window;
    EXPECT_TRUE(fs::exists(s.program / "KvoData1.mdb"));
    EXPECT_TRUE(fs::exists(s.program / "Portug.txt"));
    {
        SCOPED_TRACE("at start");
        expectLanguage(w, false);
    }

    w.PortChoice->trigger();
    EXPECT_EQ(s.model->Language, 1);
    EXPECT_EQ(w.windowTitle(), "Avistrel");
    {
        SCOPED_TRACE("Português");
        expectLanguage(w, true);
    }
    // A location chosen now reads in Portuguese too; the diets' values are the location's.
    s.choose("DemoFarm");
    {
        SCOPED_TRACE("Português, DemoFarm");
        expectLanguage(w, true);
    }
    EXPECT_EQ(w.grids.GridCurrFeed.textMatrix(0, 0), "Nome Dieta");
    EXPECT_EQ(w.Label38->text().toStdString(), "Linhagens Magras");

    w.EnglishChoice->trigger();
    EXPECT_EQ(s.model->Language, 0);
    EXPECT_EQ(w.windowTitle(), "Avistrel");
    {
        SCOPED_TRACE("back to English");
        expectLanguage(w, false);
    }
    EXPECT_EQ(w.grids.GridCurrFeed.textMatrix(0, 0), "Diet Name");
    EXPECT_EQ(w.Label38->text().toStdString(), "Lean Breeds");
    EXPECT_TRUE(s.prompter.shown().empty()) << ::testing::PrintToString(s.prompter.shown());
}

// The current diets' nutrient rows carry the location's own names. In Portuguese the known nutrients
// read in Portuguese with their units, a name of the user's own stays as typed, and the grid (what
// is saved) keeps the names as they were; back in English every row reads as the location names it.
TEST(LanguageWindowTest, NutrientRowsOfTheCurrentDietsReadInTheLanguageChosen) {
    FreshInstall s("language_nutrients");
    MainWindow& w = *s.window;
    s.choose("DemoFarm");
    core::Grid& feed = w.grids.GridCurrFeed;
    auto rowNamed = [&](const std::string& name) {
        for (int r = 4; r < feed.rows(); ++r)
            if (feed.textMatrix(r, 0) == name) return r;
        ADD_FAILURE() << "no row " << name;
        return 0;
    };
    const int energy = rowNamed("ME kcal/kg"), protein = rowNamed("Crude Protein %"),
              lysine = rowNamed("Lysine %"), valine = rowNamed("Valine %"), calcium = rowNamed("Calcium %"),
              fibre = rowNamed("Crude Fibre %");
    feed.setTextMatrix(valine, 0, "Valine, dig. %");  // a name of the user's own
    auto shown = [&](int row) {
        const QAbstractItemModel* view = w.GridCurrFeed->model();
        return view->index(row - feed.fixedRows(), 0).data(Qt::DisplayRole).toString().toStdString();
    };
    const std::pair<int, std::pair<std::string, std::string>> rows[] = {
        {energy, {"ME kcal/kg", "Energia kcal/kg"}},
        {protein, {"Crude Protein %", "Prote\xC3\xADna %"}},
        {lysine, {"Lysine %", "Lisina %"}},
        {valine, {"Valine, dig. %", "Valine, dig. %"}},
        {calcium, {"Calcium %", "C\xC3\xA1lcio %"}},
        {fibre, {"Crude Fibre %", "Fibra Bruta %"}},
        {3, {"Feed Amount", "Qtde. Ra\xC3\xA7\xC3\xA3o"}},
    };
    for (const auto& [row, names] : rows) EXPECT_EQ(shown(row), names.first);

    w.PortChoice->trigger();
    for (const auto& [row, names] : rows) {
        EXPECT_EQ(shown(row), names.second);
        if (row >= 4) {
            EXPECT_EQ(feed.textMatrix(row, 0), names.first);
        }
    }
    EXPECT_EQ(s.model->NutName(6), "Lysine %");
    // The optimisation table names its variables' nutrients by the location's matrix, as it does
    // once its tab is chosen; they read in Portuguese too.
    core::Grid& opt = w.grids.GridOpt;
    SetOptGridHeaders(*s.model, opt);
    ASSERT_EQ(opt.textMatrix(3, 1), "Crude Protein %");
    EXPECT_EQ(
        w.GridOpt->model()->index(3 - opt.fixedRows(), 1).data(Qt::DisplayRole).toString().toStdString(),
        "Prote\xC3\xADna %");
    // The row label column is wide enough for every name it shows.
    const QFontMetrics metrics(w.GridCurrFeed->font());
    for (const auto& [row, names] : rows)
        EXPECT_LT(metrics.horizontalAdvance(QString::fromStdString(names.second)),
                  w.GridCurrFeed->columnWidth(0))
            << names.second;

    w.EnglishChoice->trigger();
    for (const auto& [row, names] : rows) EXPECT_EQ(shown(row), names.first);
    EXPECT_TRUE(s.prompter.shown().empty()) << ::testing::PrintToString(s.prompter.shown());
}

TEST(LanguageWindowTest, PortugueseNeedsItsLanguageFile) {
    FreshInstall s("language_without_file");
    MainWindow& w = *s.window;
    fs::remove(s.program / "Portug.txt");
    const QString title = w.windowTitle();
    w.PortChoice->trigger();
    EXPECT_EQ(s.model->Language, 0);
    EXPECT_EQ(w.windowTitle(), title);
    expectLanguage(w, false);
}

}  // namespace
}  // namespace avistrel::ui
