// Leaving the target list at an age target: the age box takes the whole days before the user is
// told, so a Current Calc run while the message waits grows the flock to those days, and nothing is
// written over its results when the message is answered.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "core/data/number_text.h"
#include "core/data/units.h"
#include "core/main_window/current_calc.h"
#include "support/fresh_install.h"
#include "ui/diets/diet_window.h"
#include "ui/main_window/current_flock_commands.h"

namespace avistrel::ui {
namespace {

using testing::FreshInstall;

// Answers every message, and on the first runs Current Calc as the click that took the focus away
// from the target list would while the message waits.
class ClickDuringMessage : public core::ScriptedPrompter {
  public:
    explicit ClickDuringMessage(QPushButton* button) : button_(button) {}
    void message(const std::string& text, const std::string&) override {
        said.push_back(text);
        if (said.size() == 1) button_->click();
    }
    std::vector<std::string> said;

  private:
    QPushButton* button_;
};

TEST(AgeTargetWindowTest, CurrentCalcDuringTheWholeDaysMessageGrowsToThoseDaysAndIsShown) {
    FreshInstall s("age_target");
    MainWindow& w = *s.window;
    ASSERT_NO_FATAL_FAILURE(s.runDemoCurrentCalc());

    ClickDuringMessage prompter(w.Command1);
    s.workspace.usePrompter(prompter);
    w.Text6->setText("38.6");
    w.combotarget->setCurrentIndex(core::kTargetAge);
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(w.combotarget, &out);

    ASSERT_EQ(prompter.said.size(), 1u) << ::testing::PrintToString(prompter.said);
    EXPECT_EQ(prompter.said[0], core::wholeDaysText(*s.model, "39"));
    ASSERT_TRUE(w.currentFlock->lastCurrentCalc().completed());
    const DataModel& m = *s.model;
    EXPECT_NEAR(m.FinalAge, 39, 1e-9);
    EXPECT_EQ(w.Text6->text().toStdString(), FormatSig3(m.FinalAge));
    EXPECT_EQ(w.textCurrLivewt->text().toStdString(), FormatSig4(ConvertWeight(m, 2, m.FinalWeight)));
    for (int k = 1; k <= m.DietCount; ++k)
        EXPECT_EQ(w.grids.GridCurrFeed.textMatrix(3, k), FormatSig4Wide(ConvertWeight(m, 2, m.DietFeed(k))));
    s.workspace.usePrompter(s.prompter);
}

// An age run that stops empties the results, the weight box with them; back on the live-weight
// target the box shows the final weight the location keeps, and Current Calc grows to it.
TEST(AgeTargetWindowTest, BackOnTheLiveWeightAfterAStoppedAgeRunTheBoxShowsTheWeightKept) {
    FreshInstall s("age_target_back");
    MainWindow& w = *s.window;
    ASSERT_NO_FATAL_FAILURE(s.runDemoCurrentCalc());
    const std::string kept = w.textCurrLivewt->text().toStdString();
    ASSERT_FALSE(kept.empty());

    w.combotarget->setCurrentIndex(core::kTargetAge);
    w.Text6->setText("40");
    w.textCurrLivewt->clear();  // as a stopped age run leaves it
    w.combotarget->setCurrentIndex(core::kTargetLiveWeight);
    EXPECT_EQ(w.textCurrLivewt->text().toStdString(), kept);

    w.Command1->click();
    ASSERT_TRUE(w.currentFlock->lastCurrentCalc().completed());
    EXPECT_EQ(w.textCurrLivewt->text().toStdString(), kept);
}

}  // namespace
}  // namespace avistrel::ui
