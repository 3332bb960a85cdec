// The guidance pages of the main window's tabs: shown while their option is ticked, and closed by
// unticking it, by a click on the page or by going to another tab.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <functional>

#include "support/fresh_install.h"
#include "ui/main_window/help_window.h"

namespace avistrel::ui {
namespace {

using testing::FreshInstall;

// Clicks an option on its round indicator, as a user does.
void tick(QRadioButton* option) {
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
}

TEST(HelpPageTest, EveryWayOfClosingThePageClosesItAndUnticksItsOption) {
    FreshInstall s("help_page");
    MainWindow& w = *s.window;
    w.show();
    struct Case {
        const char* how;
        std::function<void(HelpWindow&)> close;
    };
    const Case cases[] = {
        {"unticking the option", [&](HelpWindow&) { tick(w.OptionHelp1); }},
        {"clicking the page", [](HelpWindow& page) { QTest::mouseClick(page.Label1, Qt::LeftButton); }},
        {"going to another tab", [&](HelpWindow&) { w.SSTab1->setCurrentIndex(0); }},
    };
    for (const Case& c : cases) {
        w.SSTab1->setCurrentIndex(1);
        tick(w.OptionHelp1);
        QApplication::processEvents();
        HelpWindow* page = w.helpWindow();
        ASSERT_NE(page, nullptr) << c.how;
        EXPECT_TRUE(page->isVisible()) << c.how;
        EXPECT_TRUE(w.OptionHelp1->isChecked()) << c.how;
        EXPECT_EQ(s.model->HelpTopic, 1);

        c.close(*page);
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(w.helpWindow(), nullptr) << c.how;
        EXPECT_TRUE(w.findChildren<HelpWindow*>().isEmpty()) << c.how;
        EXPECT_FALSE(w.OptionHelp1->isChecked()) << c.how;
    }
}

TEST(HelpPageTest, AnotherTopicReplacesThePageOpen) {
    FreshInstall s("help_pages");
    MainWindow& w = *s.window;
    w.show();
    w.SSTab1->setCurrentIndex(1);
    tick(w.OptionHelp1);
    tick(w.OptionHelp2);
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w.findChildren<HelpWindow*>().size(), 1);
    EXPECT_FALSE(w.OptionHelp1->isChecked());
    EXPECT_TRUE(w.OptionHelp2->isChecked());
    EXPECT_EQ(s.model->HelpTopic, 3);
    w.close();
}

}  // namespace
}  // namespace avistrel::ui
