// The requirement windows opened from the main window's menus on the demo farm: amino acids not
// tracked, farm dilution, the lysine-ratio sets, the daily needs (Ctrl+J) and the limiting amino
// acid by day, each driven through its own handlers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <filesystem>

#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"
#include "support/fresh_install.h"
#include "ui/requirements/amino_ignore_window.h"
#include "ui/requirements/amino_impact_window.h"
#include "ui/requirements/amino_needs_window.h"
#include "ui/requirements/dilution_window.h"
#include "ui/requirements/ratio_windows.h"

namespace avistrel::ui {
namespace {

using testing::FreshInstall;

template <typename Window>
Window* opened(MainWindow& w, const char* name) {
    auto* window = w.findChild<Window*>(name);
    EXPECT_NE(window, nullptr) << name;
    if (window) {
        EXPECT_TRUE(window->captionMisses().empty()) << ::testing::PrintToString(window->captionMisses());
    }
    return window;
}

// A picture of the window for a person to look at.
void picture(QWidget* window, const char* name) {
    if (const char* dir = std::getenv("AVISTREL_SCREENSHOTS"))
        window->grab().save(QString("%1/%2.png").arg(dir, name));
}

TEST(RequirementWindows, OpenedFromTheMainWindowOnTheDemoFarm) {
    FreshInstall s("requirements_" + std::to_string(getpid()));
    MainWindow& w = *s.window;
    DataModel& m = *s.model;
    for (QAction* a : {w.AAIgnore, w.SeeRatio, w.SetRatio, w.DietDilution, w.AALimit})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();

    // No cost per bird yet: the limiting amino acids wait for a Current Calc.
    s.prompter.expectMessage(langText(m, kTextLimitingAANeedsRun));
    w.AALimit->trigger();
    EXPECT_EQ(w.findChild<LimitingAAWindow*>("frmDialog1"), nullptr);
    s.prompter.expectMessage("Run Current Calc first");
    w.AAImpact->trigger();
    s.runDemoCurrentCalc();
    const int days = static_cast<int>(std::lround(TextToDouble(w.Text6->text().toStdString())));

    w.AALimit->trigger();
    auto* limiting = w.findChild<LimitingAAWindow*>("frmDialog1");
    ASSERT_NE(limiting, nullptr);
    EXPECT_EQ(limiting->grid.rows(), days + 1);
    EXPECT_EQ(limiting->grid.textMatrix(1, 2), langText(m, kTextDietLead) + "1");
    picture(limiting, "limiting_aa");
    limiting->OKButton->click();

    // Ctrl+J in the current diets: the listing is written and the needs shown.
    emit w.GridCurrFeed->keyDown(74, 2);
    auto* needs = opened<AANeedsWindow>(w, "frmAANeeds");
    ASSERT_NE(needs, nullptr);
    EXPECT_EQ(needs->view.GridMales.rows(), days + 3);
    EXPECT_EQ(needs->view.GridMales.textMatrix(10, 3), FormatSig4(m.AANeeds(kMales, 10, 3)));
    EXPECT_TRUE(needs->Label2->text().endsWith("XMIN.TXT"));
    needs->Combo1_Click(1);
    EXPECT_TRUE(needs->GridMales->isHidden());
    picture(needs, "aa_needs");

    // The impact study runs as its window opens, and leaves the Current Calc's results in place.
    const double feedGain = TextToDouble(w.TextCurrFG->text().toStdString());
    const double finalWeight = m.FinalWeight;
    w.AAImpact->trigger();
    auto* impact = opened<AminoImpactWindow>(w, "frmAminoAcids");
    ASSERT_NE(impact, nullptr);
    EXPECT_GT(impact->study.growouts, 0);
    EXPECT_NEAR(impact->study.baseFeedGain, feedGain, 0.001);
    EXPECT_EQ(m.FinalWeight, finalWeight);
    picture(impact, "aa_impact");
    impact->SSTab1->setCurrentIndex(1);
    picture(impact, "aa_impact_tab2");
    impact->close();

    // Amino acids not tracked: the last box ticked and saved.
    w.AAIgnore->trigger();
    auto* ignore = opened<AminoIgnoreWindow>(w, "frmAAIgnore");
    ASSERT_NE(ignore, nullptr);
    EXPECT_EQ(ignore->Check[2]->text().toStdString(), m.NutName(6));
    ignore->Check[8]->setChecked(true);  // threonine, the demo's limiting amino acid
    picture(ignore, "aa_ignore");
    ignore->Command1->click();
    EXPECT_EQ(m.AAIgnore(9), 1);
    EXPECT_EQ(readTextLines(s.program / "DemoFarm.val").size(), 12u);
    // The next Current Calc leaves threonine out of the first diet's limits.
    w.Command1->click();
    ASSERT_TRUE(w.currentFlock->lastCurrentCalc().completed());
    for (int d = 1; d < static_cast<int>(m.DietEndAge(m.FlockSex, 1)); ++d)
        EXPECT_NE(m.LimitingAAByDay(d), 9) << "day " << d;

    // Farm dilution: on, an ingredient typed, applied; the notices follow.
    w.DietDilution->trigger();
    auto* dilution = opened<DilutionWindow>(w, "frmDilution");
    ASSERT_NE(dilution, nullptr);
    dilution->Option1->click();
    EXPECT_TRUE(m.DilutionOn);
    EXPECT_FALSE(w.LabelDilution->isHidden());
    dilution->Text1->setText("2");
    dilution->Text1_Change("2");
    EXPECT_EQ(dilution->Combo1->currentIndex(), 2);
    dilution->dialog.GridDilution.setTextMatrix(1, 1, "1");
    dilution->dialog.GridDilution.setTextMatrix(1, 2, "0.5");
    picture(dilution, "dilution");
    dilution->Command1->click();
    EXPECT_EQ(m.Dilution(1, 2), 0.5);
    EXPECT_TRUE(FileExists(s.program / "DemoFarm.dil"));

    // The shipped ratio sets: the first chosen and its minimums written into the diets.
    w.SeeRatio->trigger();
    auto* ratios = opened<LysineRatioWindow>(w, "LysineRatio");
    ASSERT_NE(ratios, nullptr);
    ASSERT_GE(ratios->Combo1->count(), 2);
    ratios->Combo1_Click(0);
    picture(ratios, "lysine_ratio");
    const double threonine = TextToDouble(ratios->state.Grid2.textMatrix(4, 1));
    ratios->Command1->click();
    if (m.NutRestrict(1, kMin, 11) > 0) {
        EXPECT_DOUBLE_EQ(m.NutRestrict(1, kMin, 11), threonine);
    }

    // A new set saved to the program's ratio file.
    w.SetRatio->trigger();
    auto* add = opened<AARatioWindow>(w, "frmAARatio");
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->Combo1->currentIndex(), 0) << "opens on the set chosen last";
    add->Text1->setText("Farm set");
    s.prompter.expectYesNo("Have you set the correct Age Ranges for Applying the Ratios?", true);
    add->Command1->click();
    EXPECT_EQ(add->Combo1->currentText(), "Farm set");
    picture(add, "add_ratio");
    const auto lines = readTextLines(s.program / "LysineRatio.txt");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Farm set"), lines.end());

    // The next Current Calc feeds the farm's dilution and meets the minimums the ratio set gave.
    w.Command1->click();
    ASSERT_TRUE(w.currentFlock->lastCurrentCalc().completed())
        << ::testing::PrintToString(s.prompter.shown());
    EXPECT_GT(m.DilutionFeed(m.FlockSex, 0), 0);
    EXPECT_GE(m.DietTableSave(1, 11), m.NutRestrict(1, kMin, 11) - 1e-6);
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
}

}  // namespace
}  // namespace avistrel::ui
