// The language menu after real work (the demo location chosen, Current Calc run, a male calibration
// flock): Português and back change the words only. Every control keeps its state, every box its
// value, every list its choice and the window its title; in Portuguese no caption of the window is
// left in English; and every menu title stays in view on a laptop's screen in both languages.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabWidget>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/workspace/command_context.h"
#include "support/fresh_install.h"

namespace avistrel::ui {
namespace {

using testing::FreshInstall;

// A control's place in the window, stable between two looks: the names (or kinds) of it and its
// parents, with its position among its parent's children.
std::string placeOf(const QObject* o, const QObject* root) {
    std::string place;
    for (; o && o != root; o = o->parent()) {
        const QObject* p = o->parent();
        const int at = p ? static_cast<int>(p->children().indexOf(const_cast<QObject*>(o))) : 0;
        const QString name =
            o->objectName().isEmpty() ? QString(o->metaObject()->className()) : o->objectName();
        place = name.toStdString() + "#" + std::to_string(at) + (place.empty() ? "" : "/" + place);
    }
    return place;
}

struct Look {
    std::map<std::string, std::string> state;     // what the control allows and holds
    std::map<std::string, std::string> captions;  // its words
};

QString caption(const QObject* o) {
    if (auto* menu = qobject_cast<const QMenu*>(o)) return menu->title();
    if (auto* a = qobject_cast<const QAction*>(o)) return a->isSeparator() ? QString() : a->text();
    if (auto* l = qobject_cast<const QLabel*>(o)) return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(o)) return b->text();
    return {};
}

// The inner parts of a grid view (its headers, scroll bars and corner button) come and go with the
// grid's shape; the grid's text is the grid's business.
bool insideGrid(const QObject* o, const QObject* root) {
    for (o = o->parent(); o && o != root; o = o->parent())
        if (qobject_cast<const QAbstractItemView*>(o)) return true;
    return false;
}

// This window's own controls and menu entries, not those of the windows it opened.
bool ofWindow(const QObject* o, const QWidget* w) {
    const QObject* owner = qobject_cast<const QAction*>(o) ? o->parent() : o;
    const auto* widget = qobject_cast<const QWidget*>(owner);
    return widget && widget->window() == w && !insideGrid(o, w);
}

Look look(MainWindow& w) {
    Look l;
    l.state["window title"] = w.windowTitle().toStdString();
    for (QObject* o : w.findChildren<QObject*>()) {
        if (!ofWindow(o, &w)) continue;
        const std::string place = placeOf(o, &w);
        std::string s;
        if (auto* x = qobject_cast<QWidget*>(o)) {
            s = std::string(x->isHidden() ? "hidden" : "shown") + (x->isEnabled() ? " enabled" : " disabled");
            if (auto* b = qobject_cast<QAbstractButton*>(x); b && b->isCheckable())
                s += b->isChecked() ? " checked" : " unchecked";
            if (auto* e = qobject_cast<QLineEdit*>(x)) s += " text '" + e->text().toStdString() + "'";
            if (auto* c = qobject_cast<QComboBox*>(x)) s += " item " + std::to_string(c->currentIndex());
            if (auto* t = qobject_cast<QTabWidget*>(x)) {
                s += " tab " + std::to_string(t->currentIndex());
                for (int i = 0; i < t->count(); ++i)
                    l.captions[place + " tab " + std::to_string(i)] = t->tabText(i).toStdString();
            }
            if (auto* bar = qobject_cast<QScrollBar*>(x)) s += " value " + std::to_string(bar->value());
        } else if (auto* a = qobject_cast<QAction*>(o)) {
            s = std::string(a->isVisible() ? "shown" : "hidden") +
                (a->isEnabled() ? " enabled" : " disabled");
            if (a->isCheckable()) s += a->isChecked() ? " checked" : " unchecked";
        } else {
            continue;
        }
        l.state[place] = s;
        const QString c = caption(o);
        if (!c.trimmed().isEmpty()) l.captions[place] = c.toStdString();
    }
    return l;
}

std::string lines(const std::vector<std::string>& v) {
    std::string out;
    for (const std::string& s : v) out += "  " + s + "\n";
    return out;
}

std::vector<std::string> differences(const std::map<std::string, std::string>& before,
                                     const std::map<std::string, std::string>& after) {
    std::vector<std::string> d;
    for (const auto& [place, s] : before) {
        const auto it = after.find(place);
        if (it == after.end())
            d.push_back(place + ": gone");
        else if (it->second != s)
            d.push_back(place + ": " + s + " -> " + it->second);
    }
    return d;
}

TEST(LanguageSwitchTest, PortugueseAndBackChangeTheWordsOnly) {
    FreshInstall s("language_switch");
    MainWindow& w = *s.window;
    w.resize(1300, 700);
    w.show();
    s.runDemoCurrentCalc();
    // A male calibration flock, and the user on the current flock's tab with the formulas shown.
    w.SSTab1->setCurrentIndex(core::kCalibrationTab);
    w.comboCalibSex->setCurrentIndex(1);
    w.SSTab1->setCurrentIndex(core::kCurrentFlockTab);
    ASSERT_TRUE(w.Command1->isEnabled());
    ASSERT_FALSE(w.TextCurrFG->text().isEmpty());
    const Look english = look(w);

    w.PortChoice->trigger();
    QApplication::processEvents();
    const Look portuguese = look(w);
    EXPECT_EQ(s.model->Language, 1);
    EXPECT_EQ(w.comboCalibSex->currentIndex(), 1);
    const std::vector<std::string> changed = differences(english.state, portuguese.state);
    EXPECT_TRUE(changed.empty()) << "Português changed:\n" << lines(changed);

    // Words that read the same in both languages.
    static const std::set<std::string> same = {"English", "Português", "Kg",   "Lb",    "Total",
                                               "Normal",  "Popup",     "Help", "About", "%",
                                               "Min",     "Max",       "kg"};
    std::vector<std::string> english_left;
    for (const auto& [place, text] : portuguese.captions) {
        const auto was = english.captions.find(place);
        const QString plain = QString::fromStdString(text).remove('&').trimmed();
        bool number = false;
        plain.toDouble(&number);
        if (was != english.captions.end() && was->second == text && !number &&
            !same.count(plain.toStdString()))
            english_left.push_back(place + " \"" + text + "\"");
    }
    EXPECT_TRUE(english_left.empty()) << "still in English:\n" << lines(english_left);

    w.EnglishChoice->trigger();
    QApplication::processEvents();
    const Look back = look(w);
    EXPECT_EQ(s.model->Language, 0);
    const std::vector<std::string> stateBack = differences(english.state, back.state);
    EXPECT_TRUE(stateBack.empty()) << "back in English:\n" << lines(stateBack);
    const std::vector<std::string> wordsBack = differences(english.captions, back.captions);
    EXPECT_TRUE(wordsBack.empty()) << "back in English:\n" << lines(wordsBack);

    // The window still works as before: Current Calc runs from its button.
    w.Command1->click();
    EXPECT_TRUE(w.currentFlock->lastCurrentCalc().completed());
    EXPECT_TRUE(s.prompter.shown().empty()) << ::testing::PrintToString(s.prompter.shown());
}

// Every menu title in view, none pushed into the menu bar's overflow, on a laptop's 1366-pixel-wide
// screen, in English and in Portuguese.
TEST(LanguageSwitchTest, EveryMenuTitleIsInViewOnALaptopScreenInBothLanguages) {
    FreshInstall s("language_menus");
    MainWindow& w = *s.window;
    w.resize(1366 - 2, 700);
    w.show();
    QApplication::processEvents();
    for (QAction* language : {w.EnglishChoice, w.PortChoice}) {
        language->trigger();
        QApplication::processEvents();
        const QMenuBar& bar = *w.menuBar();
        std::vector<std::string> out;
        for (QAction* a : bar.actions()) {
            if (!a->isVisible() || a->isSeparator()) continue;
            const QRect r = bar.actionGeometry(a);
            if (r.isEmpty() || !bar.rect().contains(r)) out.push_back(a->text().toStdString());
        }
        EXPECT_TRUE(out.empty()) << language->text().toStdString() << ": " << ::testing::PrintToString(out);
    }
}

}  // namespace
}  // namespace avistrel::ui
