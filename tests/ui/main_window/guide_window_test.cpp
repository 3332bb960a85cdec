// Help opens the user guide shipped with the program, in the language in use, in a window of its own.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTextBrowser>

#include "support/fresh_install.h"
#include "ui/main_window/guide_window.h"

namespace avistrel::ui {
namespace {

using testing::FreshInstall;

TEST(GuideWindowTest, HelpOpensTheGuideOfTheLanguageInUse) {
    FreshInstall s("guide");
    MainWindow& w = *s.window;
    struct Case {
        int language;
        std::vector<QString> headings;
    };
    const Case cases[] = {
        {0, {"The main road", "The tabs", "The files of a location", "Pasting from a spreadsheet"}},
        {1, {"O caminho principal", "As abas", "Os arquivos de um local", "Colar de uma planilha"}},
    };
    for (const Case& c : cases) {
        s.model->Language = c.language;
        w.HelpClk->trigger();
        QApplication::processEvents();
        const auto windows = w.findChildren<GuideWindow*>();
        ASSERT_EQ(windows.size(), 1) << c.language;
        const QString text = windows.front()->browser->toPlainText();
        for (const QString& heading : c.headings)
            EXPECT_TRUE(text.contains(heading)) << heading.toStdString();
        EXPECT_FALSE(windows.front()->windowTitle().isEmpty());
    }
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
}

TEST(GuideWindowTest, HelpWithoutAGuideSaysWhereItLooked) {
    FreshInstall s("guide_missing");
    std::filesystem::remove_all(s.program / "help");
    s.prompter.expectMessage("The user guide (help/index.html) is not in " + (s.program / "").string());
    s.window->HelpClk->trigger();
    EXPECT_TRUE(s.window->findChildren<GuideWindow*>().isEmpty());
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
}

}  // namespace
}  // namespace avistrel::ui
