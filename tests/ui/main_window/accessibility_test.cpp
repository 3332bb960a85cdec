// Assistive tools read the main window: every box, list, grid, button and spin bar of it has an
// accessible name, in English and in Portuguese, and the names follow the language.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <string>
#include <vector>

#include "platform/qt/grid_view.h"
#include "support/fresh_install.h"

namespace avistrel::ui {
namespace {

using testing::FreshInstall;

std::string accessibleName(QWidget* w) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name).toStdString() : std::string();
}

// The window's own controls (each carries its name), without the parts that Qt builds inside them.
std::vector<std::string> unnamed(MainWindow& w) {
    std::vector<std::string> missing;
    for (QWidget* c : w.findChildren<QWidget*>()) {
        const QString name = c->objectName();
        if (name.isEmpty() || name.startsWith("qt_") || c->window() != &w) continue;
        const bool box = qobject_cast<QLineEdit*>(c) && !qobject_cast<QComboBox*>(c->parent());
        const bool control = box || qobject_cast<QComboBox*>(c) || qobject_cast<QAbstractButton*>(c) ||
                             qobject_cast<platform::GridView*>(c) || qobject_cast<QScrollBar*>(c);
        if (control && accessibleName(c).empty()) missing.push_back(name.toStdString());
    }
    return missing;
}

TEST(AccessibilityTest, EveryControlOfTheMainWindowHasANameInBothLanguages) {
    FreshInstall s("accessibility");
    MainWindow& w = *s.window;
    EXPECT_TRUE(unnamed(w).empty()) << ::testing::PrintToString(unnamed(w));
    EXPECT_EQ(accessibleName(w.textCurrLivewt), "Flock Final Weight");
    EXPECT_EQ(accessibleName(w.ScrollCurrDiet), accessibleName(w.textCurrDiet));
    EXPECT_EQ(accessibleName(w.Command18),
              "Click Here for List of Ingredients to select One Added to The Control");

    w.PortChoice->trigger();
    EXPECT_TRUE(unnamed(w).empty()) << ::testing::PrintToString(unnamed(w));
    EXPECT_EQ(accessibleName(w.textCurrLivewt), "Peso Final do Lote");
    EXPECT_EQ(accessibleName(w.Command19).substr(0, 18), "Escolha os Ingredi");
}

}  // namespace
}  // namespace avistrel::ui
