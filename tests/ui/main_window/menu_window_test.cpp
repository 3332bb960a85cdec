// The main window's menus: every item either does its work or says it is not available yet, and the
// items that work on the demo farm reach their file, print or message.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <filesystem>

#include "core/data/language.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"
#include "core/main_window/program_folder.h"
#include "support/fresh_install.h"
#include "ui/main_window/menu_commands.h"
#include "ui/print/print_setup.h"

namespace avistrel::ui {
namespace {

namespace fs = std::filesystem;
using testing::FreshInstall;

TEST(MenuWindowTest, EveryItemWorksOrSaysItIsNotAvailable) {
    FreshInstall s("menus");
    MainWindow& w = *s.window;
    int items = 0;
    for (QAction* a : w.findChildren<QAction*>()) {
        if (a->menu() || a->isSeparator() || a->objectName().isEmpty() || a->objectName().endsWith("Menu"))
            continue;
        ++items;
        if (!a->isEnabled() && a->isVisible()) {
            EXPECT_EQ(a->toolTip(), "Not available yet") << a->objectName().toStdString();
        }
    }
    EXPECT_GE(items, 45);
    for (QAction* a : {w.PrintCurr, w.CurrReport, w.ExistReport, w.MatPrint, w.DIetFile, w.OpenRestrict,
                       w.SetWithdrawal, w.PricedeBird, w.farmdist, w.HelpClk, w.EnzUse, w.ResetGrid,
                       w.SaveExcel, w.Open1, w.CopyComplex, w.Deletefile, w.ShowFiles})
        EXPECT_FALSE(a->property("notAvailable").toBool()) << a->objectName().toStdString();
}

TEST(MenuWindowTest, ItemsOnTheDemoFarm) {
    FreshInstall s("menus_demo");
    MainWindow& w = *s.window;
    s.choose("DemoFarm");

    s.prompter.expectMessage("Run Current Calc. First")
        .expectMessage("This Opens the Farm Distribution Program after Running The Current Calc button")
        .expectInput("Enter the Price Received on sale of the birds  -  0", "2.75")
        .expectInput("Enter Time in Days for withdrawal of Last Feed", "5");
    w.EnzUse->trigger();
    w.farmdist->trigger();
    w.PricedeBird->trigger();
    EXPECT_EQ(readTextLines(s.program / "DemoFarmPrice.txt"), (std::vector<std::string>{" 2.75 "}));
    w.SetWithdrawal->trigger();
    EXPECT_DOUBLE_EQ(s.model->WithdrawalLimit(2), 5.25);
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());

    // The matrix report opens the print window on the matrix.
    w.MatPrint->trigger();
    auto* print = w.findChild<PrintSetup*>("frmSetup");
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(s.model->PrintKind, 3);
    EXPECT_NE(print->document().plainText().find("Price"), std::string::npos);
    print->close();
}

// Show Farm Distribution tells what is missing: before a Current Calc, the run; after one, without the
// outside program, the program and the folder it was looked for in, in the language chosen.
TEST(MenuWindowTest, ShowFarmDistributionSaysWhatIsMissing) {
    FreshInstall s("menus_farm_distribution");
    MainWindow& w = *s.window;
    s.prompter.expectMessage("This Opens the Farm Distribution Program after Running The Current Calc button");
    w.farmdist->trigger();
    ASSERT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    s.runDemoCurrentCalc();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const std::string folder = core::folderText(s.model->ProgramFolder);
    for (int language : {0, 1}) {
        w.switchLanguage(language);
        s.prompter.expectMessage(langTextWith(*s.model, kTextFarmDistributionMissing, {folder}));
        w.farmdist->trigger();
    }
    EXPECT_NE(s.prompter.shown().back().find("Quintrel"), std::string::npos);
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
}

}  // namespace
}  // namespace avistrel::ui
