// The language menu on a fresh installation: Português puts the window's captions, menus, lists,
// grid headings, help pages and the labels of the files it saves in Portuguese, English puts them
// back.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <filesystem>
#include <functional>
#include <string>

#include "core/data/today.h"
#include "core/data/restriction_tables.h"
#include "core/data/text_ids.h"
#include "core/grid/grid_commands.h"
#include "platform/qt/grid_view.h"
#include "support/fresh_install.h"
#include "ui/flock/optimisation_limits_windows.h"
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
     "Idioma"},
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

// The diets' dates, kept as the diet file writes them (month first), read in the locale's order;
// what is saved and copied stays the file's.
TEST(LanguageWindowTest, DietDatesReadInTheLocalesOrder) {
    FreshInstall s("language_diet_dates");
    MainWindow& w = *s.window;
    s.choose("DemoFarm");
    core::Grid& feed = w.grids.GridCurrFeed;
    ASSERT_EQ(feed.textMatrix(1, 1), "06/01/25");
    auto shown = [&](int col) {
        return w.GridCurrFeed->model()
            ->index(1 - feed.fixedRows(), col)
            .data(Qt::DisplayRole)
            .toString()
            .toStdString();
    };
    s.model->ShortDateFormat = "dd/MM/yyyy";
    w.GridCurrFeed->shownTextChanged();
    EXPECT_EQ(shown(1), "01/06/25") << "the year as the file gives it";
    EXPECT_EQ(feed.textMatrix(1, 1), "06/01/25");
    EXPECT_EQ(shown(0), feed.textMatrix(1, 0)) << "the row's label is no date";

    // An edit of a diet dates it today, as the files write it, and it reads in the locale's order.
    const FixedToday fixed({2026, 3, 7});
    const QModelIndex energy = w.GridCurrFeed->model()->index(4 - feed.fixedRows(), 2);
    ASSERT_TRUE(w.GridCurrFeed->model()->setData(energy, QString("3000"), Qt::EditRole));
    EXPECT_EQ(feed.textMatrix(1, 2), "03/07/26");
    EXPECT_EQ(shown(2), "07/03/26");
}

// The formulas a run wrote before the language changed are headed in the language chosen.
TEST(LanguageWindowTest, FormulaHeadingsFollowTheLanguage) {
    FreshInstall s("language_formula_headings");
    MainWindow& w = *s.window;
    s.choose("DemoFarm");
    core::Grid& formula = w.grids.Gridformula;
    formula.setTextMatrix(0, 0, s.model->Lingafranca(0, kTextNumberShort));
    formula.setTextMatrix(0, 1, s.model->Lingafranca(0, kTextIngredient));
    w.PortChoice->trigger();
    EXPECT_EQ(formula.textMatrix(0, 0), s.model->Lingafranca(1, kTextNumberShort));
    EXPECT_EQ(formula.textMatrix(0, 1), s.model->Lingafranca(1, kTextIngredient));
    EXPECT_NE(formula.textMatrix(0, 1), s.model->Lingafranca(0, kTextIngredient));
}

// The optimisation's dialogs read in the language chosen: those left open when the language
// changes, and those opened after; what their boxes hold stays. Their messages follow too.
TEST(LanguageWindowTest, OptimisationDialogsFollowTheLanguage) {
    FreshInstall s("language_dialogs");
    MainWindow& w = *s.window;
    w.TextCurrFG->setText("1.72");
    w.CheckAge->click();
    w.Checkkvo->click();
    auto* ages = w.findChild<AgeLimitWindow*>("FrmAgeLimit");
    auto* target = w.findChild<FeedGainWindow*>("frmFeedGain");
    w.MillHaul->trigger();
    auto* mill = w.findChild<MillHaulWindow*>("frmMillHaul");
    ASSERT_TRUE(ages && target && mill);
    ages->Text2->setText("abc");
    target->Text1->setText("1,65");

    struct Seen {
        const char* what;
        std::function<QString()> read;
        const char* english;
        const char* portuguese;
    };
    const Seen seen[] = {
        {"age limits title", [&] { return ages->windowTitle(); }, "Input Age Limits", "Limites de Idade"},
        {"minimum age", [&] { return ages->findChild<QLabel*>("Label1")->text(); }, "Minimum Age, days",
         "Idade M\xC3\xADnima, dias"},
        {"maximum withdrawal", [&] { return ages->findChild<QLabel*>("Label4")->text(); },
         "Maximum Withdrawal, days", "Retirada M\xC3\xA1xima, dias"},
        {"age limits note", [&] { return ages->findChild<QLabel*>("Label5")->text().left(18); },
         "Setting Age Limits", "Definir Limites de"},
        {"withdrawal note names the button",
         [&] { return ages->Label6->text().mid(ages->Label6->text().indexOf('"')); }, "\"Save and Close\"",
         "\"Salvar e Fechar\""},
        {"age limits button", [&] { return ages->Command1->text(); }, "Save and Close", "Salvar e Fechar"},
        {"target title", [&] { return target->windowTitle(); }, "Kestovarn Target", "Meta de Kestovarn"},
        {"target explanation", [&] { return target->Label1->text().section("  ", -1); },
         "The current Kestovarn, 1.72, is given as a starting place.",
         "O Kestovarn atual, 1.72, \xC3\xA9 dado como ponto de partida."},
        {"target check box", [&] { return target->Check1->text(); }, "Look for Lower Values if  Lower Cost",
         "Buscar Valores Menores se o Custo for Menor"},
        {"target button", [&] { return target->Command1->text(); }, "Save and Close", "Salvar e Fechar"},
        {"mill cost title", [&] { return mill->windowTitle(); }, "Milling and Hauling Costs",
         "Custos de Fabricação e Frete"},
        {"mill cost unit", [&] { return mill->Combo1->itemText(1); }, "Cost/Tonne", "Custo/Tonelada"},
        {"mill cost button", [&] { return mill->Command1->text(); }, "Save and Close", "Salvar e Fechar"},
    };
    auto expectDialogs = [&](bool portuguese) {
        for (const Seen& x : seen)
            EXPECT_EQ(x.read().toStdString(), portuguese ? x.portuguese : x.english) << x.what;
        EXPECT_EQ(ages->Text2->text(), "abc");
        EXPECT_EQ(target->Text1->text(), "1,65");
        EXPECT_TRUE(ages->captionMisses().empty()) << ::testing::PrintToString(ages->captionMisses());
        EXPECT_TRUE(target->captionMisses().empty()) << ::testing::PrintToString(target->captionMisses());
    };
    expectDialogs(false);

    w.PortChoice->trigger();
    expectDialogs(true);
    // A box refused is named as its label reads; a zero target warns in Portuguese.
    ages->Command1->click();
    ASSERT_FALSE(s.prompter.shown().empty());
    EXPECT_EQ(s.prompter.shown().back().rfind("Em Idade M\xC3\xA1xima, dias, abc", 0), 0u)
        << s.prompter.shown().back();
    s.prompter.expectMessage("Kestovarn n\xC3\xA3o definido");
    target->Text1->setText("0");
    target->Command1->click();
    EXPECT_EQ(s.prompter.shown().back(), "Kestovarn n\xC3\xA3o definido");

    // Opened again in Portuguese, then back in English while open.
    QApplication::processEvents();
    w.Checkkvo->click();
    w.Checkkvo->click();
    target = nullptr;
    for (FeedGainWindow* open : w.findChildren<FeedGainWindow*>())
        if (open->isVisible()) target = open;
    ASSERT_TRUE(target);
    target->Text1->setText("1,65");
    expectDialogs(true);
    w.EnglishChoice->trigger();
    expectDialogs(false);
}

// Commands refused or asking tell it in the language chosen, a file dialog's title too.
TEST(LanguageWindowTest, CommandsAskAndTellInTheLanguageChosen) {
    FreshInstall s("language_copy");
    MainWindow& w = *s.window;
    w.PortChoice->trigger();
    s.prompter.expectMessage("Copia o Local Atual para outro Nome de sua Escolha, Por Favor Abra o Local");
    w.CopyComplex->trigger();
    s.choose("DemoFarm");
    s.prompter.expectSaveFile("Salvar Novo Local", std::nullopt)
        .expectMessage("Execute Primeiro o C\xC3\xA1lculo Atual.");
    w.CopyComplex->trigger();
    w.EnzUse->trigger();
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
}

// Notes, messages and captions built around a file's path or a typed value read in the language
// chosen; the path and the value stay as they are.
TEST(LanguageWindowTest, NotesAroundPathsAndValuesReadInTheLanguageChosen) {
    FreshInstall s("language_notes");
    MainWindow& w = *s.window;
    w.TextCurrFG->setText("1.72");
    w.Checkkvo->click();
    auto* target = w.findChild<FeedGainWindow*>("frmFeedGain");
    ASSERT_TRUE(target);
    const std::string folder = w.model().LocationFolder;
    struct Case {
        const char* what;
        std::function<std::string()> show;
        std::string english;
        std::string portuguese;
    };
    const Case cases[] = {
        {"current path",
         [&] {
             emit w.GridCurrFeed->keyDown(116, core::kAltKey);
             return s.prompter.shown().empty() ? std::string() : s.prompter.shown().back();
         },
         "Current Path - " + folder, "Caminho Atual - " + folder},
        {"feed-to-gain target caption",
         [&] {
             target->Text1->setText("1.65");
             emit target->Text1->editingFinished();
             return w.Checkkvo->text().toStdString();
         },
         "Set Kestovarn to 1.65", "Definir Kestovarn para 1.65"},
        {"daily growth before a Current Calc",
         [&] {
             w.Daily1->trigger();
             return s.prompter.shown().empty() ? std::string() : s.prompter.shown().back();
         },
         "Run the Current Calc first", "Execute o C\xC3\xA1lculo Atual primeiro"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.show(), c.english) << c.what;
    w.PortChoice->trigger();
    for (const Case& c : cases) EXPECT_EQ(c.show(), c.portuguese) << c.what;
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
