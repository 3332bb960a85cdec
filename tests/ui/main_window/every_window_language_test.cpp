// Every window of the program, opened by the main window's own commands, follows a change of language
// while it is open: Português and back re-caption each window from its own tables with none of their
// entries missing, and what the user typed in a box stays.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QWindow>
#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/data/language.h"
#include "core/data/text_ids.h"
#include "core/main_window/test_ingredient.h"
#include "core/requirements/units_breeds.h"
#include "core/workspace/main_form.h"
#include "platform/qt/grid_view.h"
#include "platform/qt/window_language.h"
#include "support/fresh_install.h"
#include "ui/diets/diets_commands.h"
#include "ui/flock/flock_commands.h"
#include "ui/main_window/calibration_commands.h"
#include "ui/main_window/location_commands.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/optimisation_commands.h"
#include "ui/main_window/test_ingredient_commands.h"
#include "ui/matrix/matrix_commands.h"
#include "ui/print/print_setup.h"
#include "ui/reports/report_commands.h"
#include "ui/reports/report_window.h"
#include "ui/reports/response_plot_commands.h"
#include "ui/reports/run_comparison_window.h"
#include "ui/requirements/requirements_commands.h"

namespace avistrel::ui {
namespace {

using testing::FreshInstall;

// A window's words: its title, every caption of its labels, buttons and tabs, the items of its lists,
// and its grids' headings and row captions as they show them.
std::vector<std::string> wordsOf(QWidget& window) {
    std::vector<std::string> words{window.windowTitle().toStdString()};
    for (QWidget* control : window.findChildren<QWidget*>())
        if (!control->toolTip().isEmpty()) words.push_back(control->toolTip().toStdString());
    for (QLabel* l : window.findChildren<QLabel*>()) words.push_back(l->text().toStdString());
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>())
        words.push_back(b->text().toStdString());
    for (QTabWidget* t : window.findChildren<QTabWidget*>())
        for (int i = 0; i < t->count(); ++i) words.push_back(t->tabText(i).toStdString());
    for (QComboBox* c : window.findChildren<QComboBox*>()) {
        words.push_back(c->placeholderText().toStdString());
        for (int i = 0; i < c->count(); ++i) words.push_back(c->itemText(i).toStdString());
    }
    for (platform::GridView* g : window.findChildren<platform::GridView*>()) {
        const QAbstractItemModel* cells = g->model();
        if (!cells || !g->grid()) continue;
        words.push_back(g->grid()->toolTipText());
        for (int c = 0; c < cells->columnCount(); ++c)
            words.push_back(cells->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().toStdString());
        for (int c = 0; c < g->grid()->fixedCols() && c < cells->columnCount(); ++c)
            for (int r = 0; r < cells->rowCount(); ++r)
                words.push_back(cells->data(cells->index(r, c), Qt::DisplayRole).toString().toStdString());
    }
    return words;
}

bool hasLetters(const std::string& word) {
    return std::any_of(word.begin(), word.end(), [](unsigned char ch) { return std::isalpha(ch) != 0; });
}

// Everything a window shows in words: its words, and the cells of its grids as they are shown.
std::vector<std::string> shownTexts(QWidget& window) {
    std::vector<std::string> shown = wordsOf(window);
    for (platform::GridView* view : window.findChildren<platform::GridView*>()) {
        const QAbstractItemModel* cells = view->model();
        if (!cells) continue;
        for (int r = 0; r < std::min(cells->rowCount(), 60); ++r)
            for (int c = 0; c < std::min(cells->columnCount(), 30); ++c)
                shown.push_back(cells->data(cells->index(r, c)).toString().toStdString());
    }
    return shown;
}

std::string trimmed(const std::string& text) { return QString::fromStdString(text).trimmed().toStdString(); }

// The windows open beside the main window.
std::vector<QWidget*> openWindows(const QWidget& main) {
    std::vector<QWidget*> open;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != &main && w->isVisible() && w->isWindow() && !w->windowTitle().isEmpty()) open.push_back(w);
    return open;
}

// The texts of the table that read otherwise in Portuguese, as English shows them.
std::set<std::string> englishOnlyTexts(const DataModel& m) {
    std::set<std::string> english;
    for (int n = 0; n < kLanguageTexts; ++n) {
        const std::string en = trimmed(m.Lingafranca(0, n)), pt = trimmed(m.Lingafranca(1, n));
        if (!en.empty() && !pt.empty() && en != pt) english.insert(en);
    }
    for (int n = 0; n < kLanguageTexts; ++n) english.erase(trimmed(m.Lingafranca(1, n)));
    return english;
}

// What a window may show in English with Português chosen: the texts of the table that read the same
// in both languages, and the location's own names.
std::set<std::string> ownWords(FreshInstall& s) {
    const DataModel& m = *s.model;
    std::set<std::string> own = {"OK", "Avistrel", "Kestovarn", "Total", "B0", "B1", "B2", "B3"};
    // The location's name (the paste-and-sort window lists it among the locations).
    own.insert(m.LocationName);
    // The feed data base window names the program's nutrient rows as the feed database's own columns
    // are named; an unmatched row gives its name to the new location's matrix, so they are the
    // database's data and read the same in every language.
    for (const char* column :
         {"ENERGY", "PROTEIN", "ARGININE", "HISTIDINE", "LYSINE", "TRYPTOPHANE", "PHE_TYROSINE",
          "PHENYLALANINE", "MET_CYS", "METHIONINE", "THREONINE", "LEUCINE", "ISOLEUCINE", "VALINE"})
        own.insert(column);
    for (int i = 0; i <= m.IngCount; ++i) {
        own.insert(m.IngName(i));
        own.insert(" " + std::to_string(i) + " " + m.IngName(i));  // an ingredient with its number
    }
    for (int b = 0; b <= m.BreedCount && b <= m.BreedNames.upper(); ++b) own.insert(m.BreedNames(b));
    for (int p = 0; p <= m.CustPartNames.upper(); ++p) own.insert(m.CustPartNames(p));
    for (int r = 1; r <= m.LysRatioNames.upper(); ++r) own.insert(m.LysRatioNames(r));
    for (const std::string& unit : core::energyUnitItems()) own.insert(unit);
    const core::Grid& diets = s.workspace.grids().GridCurrFeed;
    for (int c = 1; c < diets.cols(); ++c) own.insert(diets.textMatrix(0, c));
    // The location's nutrients and body parts are its own only where the table has no Portuguese name
    // for them: a nutrient or a part the program knows reads in Portuguese.
    for (int k = 0; k <= m.NutName.upper(); ++k)
        if (nutrientNameShown(m, m.NutName(k)) == m.NutName(k)) own.insert(m.NutName(k));
    for (int p = 0; p <= m.PartName.upper(); ++p)
        if (partNameShown(m, m.PartName(p)) == m.PartName(p)) own.insert(m.PartName(p));
    for (int n = 0; n < kLanguageTexts; ++n)
        if (langText(m, n) == m.Lingafranca(0, n)) own.insert(m.Lingafranca(0, n));
    return own;
}

// Each window as the main window opens it (its command objects' handlers, as its controls do), by a
// name of its own.
using Opener = std::pair<const char*, std::function<void()>>;
std::vector<Opener> windowOpeners(FreshInstall& s) {
    return {
        {"nutrient restrictions", [&w = *s.window] { w.dietsCommands->CmdDiet1_Click(); }},
        {"ingredient restrictions", [&w = *s.window] { w.dietsCommands->CommandRest1_Click(); }},
        {"enzyme set-up", [&w = *s.window] { w.dietsCommands->CommandEnzyme2_Click(); }},
        {"shadow prices", [&w = *s.window] { w.dietsCommands->commandShadow_Click(); }},
        {"ingredient list", [&w = *s.window] { w.dietsCommands->Command18_Click(); }},
        {"matrix editor", [&w = *s.window] { w.matrixCommands->CmdIng_Click(); }},
        {"paste and sort", [&w = *s.window] { w.matrixCommands->MatCopy_Click(); }},
        {"feed data base", [&w = *s.window] { w.matrixCommands->ImportOFM_Click(); }},
        {"location values", [&w = *s.window] { w.requirementsCommands->openUnitsWindow(); }},
        {"amino acids not tracked", [&w = *s.window] { w.requirementsCommands->AAIgnore_Click(); }},
        {"amino acid ratios", [&w = *s.window] { w.requirementsCommands->SeeRatio_Click(); }},
        {"new ratio set", [&w = *s.window] { w.requirementsCommands->SetRatio_Click(); }},
        {"diet dilution", [&w = *s.window] { w.requirementsCommands->DietDilution_Click(); }},
        {"amino acid minimums", [&w = *s.window] { w.requirementsCommands->AALimit_Click(); }},
        {"amino acid impacts", [&w = *s.window] { w.requirementsCommands->AAImpact_Click(); }},
        {"amino acid needs", [&w = *s.window] { w.requirementsCommands->showNeeds(); }},
        {"flock splitting", [&w = *s.window] { w.flockCommands->openFlockDefinition(0); }},
        {"flock density", [&w = *s.window] { w.flockCommands->openFlockDefinition(1); }},
        {"carcass data", [&w = *s.window] { w.flockCommands->openCarcassData(0, false); }},
        {"carcass values", [&w = *s.window] { w.flockCommands->openCarcassValues(); }},
        {"mill and haul", [&w = *s.window] { w.flockCommands->MillHaul_Click(); }},
        {"report", [&w = *s.window] { w.reportCommands->CMDReport_Click(); }},
        {"keep track", [&w = *s.window] { w.reportCommands->CmdKeepTrack_Click(); }},
        {"print", [&w = *s.window] { w.reportCommands->reportWindow().CmdPrint_Click(); }},
        {"calibration numbers", [&w = *s.window] { w.calibration->CommandCalibNo_Click(); }},
        {"calibration weights", [&w = *s.window] { w.calibration->CommandCalibWts_Click(); }},
        {"plot ranges", [&w = *s.window] { w.responsePlots->PlotRange_Click(); }},
        {"nutrients per unit of gain", [&w = *s.window] { w.responsePlots->CmdPlot1_Click(); }},
        // Plot Current Feed asks first whether the scan may take a little time; the user says Yes.
        {"predicted outcomes",
         [&s, &w = *s.window] {
             s.prompter.forget();
             s.prompter.expectYesNo(langText(*s.model, kTextTakesALittleTime), true);
             w.responsePlots->cmdPlotFeed1_Click();
             s.prompter.forget();
         }},
        {"age limits", [&w = *s.window] { w.optimisation->CheckAge_Click(true); }},
        {"feed-to-gain target", [&w = *s.window] { w.optimisation->Checkkvo_Click(true); }},
        {"diet window", [&w = *s.window] { w.currentFlock->Command15_Click(); }},
        {"test-ingredient values", [&w = *s.window] { w.testIngredient->Command20_Click(); }},
        {"more information", [&w = *s.window] { emit w.GridCurrFeed->cellDoubleClicked(2, 1); }},
        {"about", [&w = *s.window] { w.About->trigger(); }},
        {"delete a location", [&w = *s.window] { w.locationCommands->Deletefile_Click(); }},
    };
}

TEST(EveryWindowLanguage, OpenWindowsFollowPortugueseAndBackKeepingWhatWasTyped) {
    FreshInstall s("every_window_language");
    MainWindow& w = *s.window;
    w.show();
    s.runDemoCurrentCalc();

    const std::vector<Opener> openers = windowOpeners(s);
    std::map<QWidget*, std::string> opened;
    for (const auto& [name, open] : openers) {
        open();
        QApplication::processEvents();
        for (QWidget* window : openWindows(w)) opened.emplace(window, name);
    }
    ASSERT_GE(opened.size(), openers.size() - 4) << "windows opened";
    // Each stays above the main window as window managers keep a window above another: as its dialog,
    // or as the dialog of the window that opened it (the print window over the report).
    for (const auto& [window, name] : opened) {
        const QWindow* above = window->windowHandle() ? window->windowHandle()->transientParent() : nullptr;
        while (above && above != w.windowHandle()) above = above->transientParent();
        EXPECT_TRUE(window->windowType() == Qt::Dialog && above == w.windowHandle())
            << name << " can fall behind the main window";
    }

    struct Seen {
        QPointer<QWidget> window;
        std::string name;
        std::vector<std::string> english;
        QPointer<QLineEdit> box;
    };
    std::vector<Seen> seen;
    for (const auto& [window, name] : opened) {
        Seen v{window, name, wordsOf(*window), nullptr};
        for (QLineEdit* e : window->findChildren<QLineEdit*>())
            if (e->isVisible() && e->isEnabled() && !e->isReadOnly() && !e->parent()->inherits("QComboBox")) {
                v.box = e;
                e->setText("typed 123");
                break;
            }
        seen.push_back(v);
    }

    // Windows that show no English word in Portuguese: every word stays only where it reads the same in
    // both languages (a text of the table whose Portuguese is its English, a number, a sign) or is the
    // location's own (names of its ingredients, breeds, nutrients, parts, diets and ratio sets). The
    // splitting and density tabs are one window.
    const std::set<std::string> wholly = {
        "nutrient restrictions",
        "ingredient restrictions",
        "enzyme set-up",
        "shadow prices",
        "ingredient list",
        "matrix editor",
        "paste and sort",
        "feed data base",
        "location values",
        "amino acids not tracked",
        "amino acid ratios",
        "new ratio set",
        "diet dilution",
        "amino acid minimums",
        "amino acid impacts",
        "amino acid needs",
        "flock splitting",
        "flock density",
        "carcass data",
        "carcass values",
        "mill and haul",
        "keep track",
        "calibration numbers",
        "calibration weights",
        "plot ranges",
        "nutrients per unit of gain",
        "predicted outcomes",
        "age limits",
        "feed-to-gain target",
        "diet window",
        "test-ingredient values",
        "more information",
        "about",
        "delete a location",
        "print",
        "report",
    };
    // Windows whose captions and grids show no text of the table in English once in Portuguese.
    const std::set<std::string> tableTextsFollow = wholly;
    // The density tab is a tab of the splitting window: its command shows that window at the tab.
    const std::map<std::string, std::string> tabOf = {{"flock density", "flock splitting"}};
    for (const auto& [tab, name] : tabOf) {
        const auto window =
            std::find_if(seen.begin(), seen.end(), [&name = name](const Seen& v) { return v.name == name; });
        ASSERT_NE(window, seen.end()) << name << " did not open";
        const auto* tabs = window->window->findChild<QTabWidget*>();
        ASSERT_NE(tabs, nullptr) << name;
        EXPECT_EQ(tabs->currentIndex(), 1) << tab << " is not the tab shown";
        seen.push_back({window->window, tab, window->english, nullptr});
    }
    for (const std::string& name : wholly)
        EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [&](const Seen& v) { return v.name == name; }))
            << name << " did not open";
    w.switchLanguage(1);
    QApplication::processEvents();
    const std::set<std::string> own = ownWords(s);
    // The texts of the table that read otherwise in Portuguese: none of them may still show in
    // English, in a caption or in a grid's cell.
    const std::set<std::string> englishOnly = englishOnlyTexts(*s.model);
    for (const Seen& v : seen) {
        if (!v.window || !wholly.contains(v.name)) continue;
        const std::vector<std::string> now = wordsOf(*v.window);
        ASSERT_EQ(now.size(), v.english.size()) << v.name;
        for (std::size_t i = 0; i < now.size(); ++i)
            if (now[i] == v.english[i] && hasLetters(now[i]) && !own.contains(now[i]))
                ADD_FAILURE() << v.name << " still shows \"" << now[i] << "\" in Portuguese";
    }
    for (const Seen& v : seen) {
        ASSERT_TRUE(v.window) << v.name << " closed on the change of language";
        // The program's name reads the same in every language, but alone it tells the user nothing.
        EXPECT_NE(v.window->windowTitle().trimmed(), QApplication::applicationName())
            << v.name << " has no title of its own";
        const auto* language = v.window->findChild<platform::WindowLanguage*>("windowLanguage");
        ASSERT_NE(language, nullptr) << v.name << " does not follow the language";
        EXPECT_TRUE(language->misses().empty())
            << v.name << ": " << ::testing::PrintToString(language->misses());
        EXPECT_NE(wordsOf(*v.window), v.english) << v.name << " kept its English words";
        if (tableTextsFollow.contains(v.name)) {
            for (const std::string& text : shownTexts(*v.window)) {
                EXPECT_FALSE(englishOnly.contains(trimmed(text)) && !own.contains(text))
                    << v.name << " still shows \"" << text << "\"";
            }
        }
        if (v.box) {
            EXPECT_EQ(v.box->text(), "typed 123") << v.name;
        }
    }
    testing::shot(w, "every_window_portuguese.png");

    w.switchLanguage(0);
    QApplication::processEvents();
    for (const Seen& v : seen) {
        ASSERT_TRUE(v.window) << v.name;
        // Back in English each window reads as it did, apart from the box the user typed in.
        std::vector<std::string> now = wordsOf(*v.window);
        EXPECT_EQ(now, v.english) << v.name;
        if (v.box) {
            EXPECT_EQ(v.box->text(), "typed 123") << v.name;
        }
    }
    for (const Seen& v : seen)
        if (v.window) v.window->close();
}

// Grids filled in English before the switch, and a run made in Portuguese after it over the copies an
// English run left (Keep Track's previous diets, the ingredient-testing grid and its analysis, the
// formulas): in Portuguese none of them shows an English text of the table or nutrient name.
TEST(EveryWindowLanguage, GridsFilledInEnglishReadInPortugueseAfterTheSwitchAndTheNextRun) {
    FreshInstall s("grids_filled_in_english");
    MainWindow& w = *s.window;
    w.show();
    s.runDemoCurrentCalc();
    w.SSTab1->setCurrentIndex(core::kTestTab);
    w.Command19->click();  // the current formulas into the ingredient-testing grid
    // An analysis of the first ingredient against the current flock fills the results' diet rows.
    emit w.GridEnzIngred->cellClicked(1, core::kTestTickColumn);
    w.TextTestWt->setText(w.textCurrLivewt->text());
    w.TextTestKvo->setText(w.TextCurrFG->text());
    w.TextTestAge->setText(w.Text6->text());
    w.CommandEnzTest->click();
    ASSERT_EQ(w.testIngredient->state.fitted, 1) << ::testing::PrintToString(s.prompter.shown());
    QApplication::processEvents();

    w.switchLanguage(1);
    QApplication::processEvents();
    w.SSTab1->setCurrentIndex(core::kCurrentFlockTab);
    w.Command1->click();  // Current Calc again, now in Portuguese
    ASSERT_TRUE(w.currentFlock->lastCurrentCalc().completed())
        << ::testing::PrintToString(s.prompter.shown());
    w.reportCommands->CmdKeepTrack_Click();
    QApplication::processEvents();
    QWidget* keepTrack = w.reportCommands->runComparisonWindow();
    ASSERT_NE(keepTrack, nullptr);

    std::set<std::string> englishOnly = englishOnlyTexts(*s.model);
    // The location's diets keep the names it gave them (the demo's are the table's English words).
    const core::Grid& diets = s.workspace.grids().GridCurrFeed;
    for (int c = 1; c < diets.cols(); ++c) englishOnly.erase(trimmed(diets.textMatrix(0, c)));
    // A nutrient the program names in Portuguese, shown with its English name (the location's), is
    // English left as well, with or without its unit.
    std::set<std::string> ingredients;
    for (int i = 0; i <= s.model->IngCount; ++i) ingredients.insert(trimmed(s.model->IngName(i)));
    const auto englishNutrient = [&](const std::string& text) {
        return !ingredients.contains(trimmed(text)) && nutrientNameShown(*s.model, text) != text;
    };
    for (QWidget* window : {static_cast<QWidget*>(&w), keepTrack})
        for (platform::GridView* view : window->findChildren<platform::GridView*>()) {
            const QAbstractItemModel* cells = view->model();
            for (int c = 0; cells && c < cells->columnCount(); ++c) {
                const std::string heading = cells->headerData(c, Qt::Horizontal).toString().toStdString();
                EXPECT_FALSE(englishOnly.contains(trimmed(heading)))
                    << view->objectName().toStdString() << " still heads a column \"" << heading << "\"";
                for (int r = 0; r < cells->rowCount(); ++r) {
                    const std::string text = cells->data(cells->index(r, c)).toString().toStdString();
                    EXPECT_FALSE(englishOnly.contains(trimmed(text)) || englishNutrient(text))
                        << view->objectName().toStdString() << " still shows \"" << text << "\"";
                }
            }
        }
    keepTrack->close();
}

// Every window opened with Português chosen reads Portuguese from its start: its title, captions, tool
// tips, list items, grid headings and cells, and the messages and questions its opening shows.
TEST(EveryWindowLanguage, WindowsOpenedInPortugueseShowNoEnglishTextOfTheTable) {
    FreshInstall s("opened_in_portuguese");
    MainWindow& w = *s.window;
    w.show();
    s.runDemoCurrentCalc();
    w.switchLanguage(1);
    QApplication::processEvents();
    const std::set<std::string> own = ownWords(s);
    const std::set<std::string> englishOnly = englishOnlyTexts(*s.model);
    const auto english = [&](const std::string& text) {
        return englishOnly.contains(trimmed(text)) && !own.contains(text);
    };

    std::set<std::string> names;
    for (const auto& [name, open] : windowOpeners(s)) {
        const std::size_t asked = s.prompter.shown().size();
        open();
        QApplication::processEvents();
        names.insert(name);
        for (std::size_t i = asked; i < s.prompter.shown().size(); ++i)
            EXPECT_FALSE(english(s.prompter.shown()[i]))
                << name << " asks \"" << s.prompter.shown()[i] << "\"";
    }
    const std::vector<QWidget*> open = openWindows(w);
    ASSERT_GE(open.size(), names.size() - 4) << "windows opened";
    for (QWidget* window : open) {
        std::vector<std::string> texts = shownTexts(*window);
        for (const std::string& text : texts)
            EXPECT_FALSE(english(text)) << window->windowTitle().toStdString() << " shows \"" << text << "\"";
    }
    for (QWidget* window : open) window->close();
}

}  // namespace
}  // namespace avistrel::ui
