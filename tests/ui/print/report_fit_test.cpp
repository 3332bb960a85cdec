// The printed reports of a Current Calc on the demo location: names printed whole, and every table
// within the page's width on narrow paper and in two page columns.
#include <gtest/gtest.h>

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <filesystem>

#include "support/fresh_install.h"
#include "support/pdf_text.h"
#include "ui/diets/diet_window.h"
#include "ui/main_window/current_flock_commands.h"
#include "ui/print/print_setup.h"

namespace avistrel::ui {
namespace {

namespace fs = std::filesystem;
using testing::FreshInstall;

TEST(ReportFitTest, CurrentCalcPrintsIngredientNamesWhole) {
    FreshInstall s("fit_names");
    ASSERT_NO_FATAL_FAILURE(s.runDemoCurrentCalc());
    s.model->PrintKind = 2;
    PrintSetup window(*s.model, s.window->grids, s.prompter, "DemoFarm", s.window.get());
    const fs::path file = s.program / "current.pdf";
    ASSERT_TRUE(window.printToPdf(file));
    const std::string text = testing::pdfText(file);
    for (const char* name : {"Meat and bone meal", "Dicalcium phosphate", "Vitamin-mineral premix"})
        EXPECT_NE(text.find(name), std::string::npos) << name << "\n" << text;
}

TEST(ReportFitTest, EveryTableFitsTheWidthOfThePage) {
    FreshInstall s("fit_width");
    ASSERT_NO_FATAL_FAILURE(s.runDemoCurrentCalc());
    for (int kind : {2, 3}) {
        s.model->PrintKind = kind;
        PrintSetup window(*s.model, s.window->grids, s.prompter, "DemoFarm", s.window.get());
        // Letter with inch margins: 6.5 inches of 96 pixels, and half of that less the gap in two
        // page columns.
        window.printer().setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                                   QMarginsF(1, 1, 1, 1), QPageLayout::Inch));
        for (double column : {6.5 * 96, (6.5 * 96 - 24) / 2})
            EXPECT_LE(window.laidOutWidth(column), column) << "kind " << kind << ", column of " << column;
    }
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
}

}  // namespace
}  // namespace avistrel::ui
