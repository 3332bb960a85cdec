// The optimisation's limits, target and mill cost dialogs opened from the main window's boxes and
// menu: their captions, what they show on opening, and what they keep.
#include "ui/flock/optimisation_limits_windows.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <string>

#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_ids.h"
#include "core/workspace/main_form.h"
#include "support/fresh_install.h"
#include "ui/flock/flock_commands.h"
#include "ui/main_window/optimisation_commands.h"

namespace avistrel::ui {
namespace {

TEST(OptimisationLimitsRoad, LimitsTargetAndMillCostFromTheMainWindow) {
    testing::FreshInstall fresh("optimisation_limits_" + std::to_string(getpid()));
    MainWindow& w = *fresh.window;
    DataModel& m = *fresh.model;

    // "Set Limits on Age or Withdrawal Time": the dialog opens on the limits kept; blank boxes
    // are no limit.
    m.AgeLimit(1) = 30;
    ASSERT_TRUE(w.CheckAge->isEnabled());
    w.CheckAge->click();
    auto* ages = w.findChild<AgeLimitWindow*>("FrmAgeLimit");
    ASSERT_NE(ages, nullptr);
    EXPECT_TRUE(ages->captionMisses().empty()) << ::testing::PrintToString(ages->captionMisses());
    EXPECT_EQ(ages->Text1->text().toStdString(), FormatSig4(30));
    // "abc" and "-5" are told by the box's name and range and change nothing; the dialog stays open.
    for (const char* typed : {"abc", "-5"}) {
        const std::size_t told = fresh.prompter.shown().size();
        ages->Text2->setText(typed);
        ages->Command1->click();
        QApplication::processEvents();
        ASSERT_EQ(fresh.prompter.shown().size(), told + 1) << typed;
        EXPECT_EQ(fresh.prompter.shown().back().rfind("In Maximum Age, days, " + std::string(typed), 0), 0u)
            << fresh.prompter.shown().back();
        EXPECT_EQ(m.AgeLimit(1), 30);
        EXPECT_TRUE(ages->isVisible());
    }
    ages->Text1->setText("");
    ages->Text2->setText("42");
    ages->Text3->setText("3");
    ages->Text4->clear();
    ages->Command1->click();
    EXPECT_EQ(m.AgeLimit(1), 0);
    EXPECT_EQ(m.AgeLimit(2), 42);
    EXPECT_EQ(m.WithdrawalLimit(1), 3);
    EXPECT_EQ(m.WithdrawalLimit(2), 0);
    // Cleared: no dialog, and the limits go with the tick, so that showing the optimisation tab
    // again does not tick the box for them.
    w.CheckAge->click();
    QApplication::processEvents();
    EXPECT_EQ(w.findChildren<AgeLimitWindow*>().size(), 0u);
    EXPECT_EQ(m.AgeLimit(2), 0);
    EXPECT_EQ(m.WithdrawalLimit(1), 0);
    w.SSTab1->setCurrentIndex(core::kCurrentFlockTab);
    w.SSTab1->setCurrentIndex(core::kOptimisationTab);
    EXPECT_FALSE(w.CheckAge->isChecked());
    // Cleared while its dialog is open, the box closes the dialog: a Save and Close after the box
    // was cleared would set limits the box no longer shows.
    w.CheckAge->click();
    ASSERT_NE(w.findChild<AgeLimitWindow*>("FrmAgeLimit"), nullptr);
    w.CheckAge->click();
    QApplication::processEvents();
    EXPECT_EQ(w.findChildren<AgeLimitWindow*>().size(), 0u);
    // A withdrawal time set from the menu is one of these limits: the box shows it at once.
    fresh.prompter.expectInput(langText(m, kTextEnterWithdrawalDays), "4");
    w.SetWithdrawal->trigger();
    EXPECT_EQ(m.WithdrawalLimit(1), 4);
    EXPECT_TRUE(w.CheckAge->isChecked());
    EXPECT_EQ(w.findChildren<AgeLimitWindow*>().size(), 0u) << "the menu opens no dialog";
    w.CheckAge->click();
    EXPECT_EQ(m.WithdrawalLimit(1), 0);

    // "Set Kestovarn": the target dialog starts from the current feed-to-gain; leaving the box
    // names the target on the main window's box; a zero target warns.
    w.TextCurrFG->setText("1.72");
    w.Checkkvo->click();
    EXPECT_EQ(m.FeedGainMode, 1);
    auto* target = w.findChild<FeedGainWindow*>("frmFeedGain");
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(target->captionMisses().empty());
    EXPECT_EQ(target->Text1->text(), "1.72");
    EXPECT_NE(target->Label1->text().indexOf("1.72"), -1);
    target->Text1->setText("1.65");
    target->Text1_LostFocus();
    EXPECT_EQ(m.FeedGainTarget, 1.65);
    EXPECT_EQ(w.Checkkvo->text().toStdString(), langText(m, kTextSetFeedGain) + " to 1.65");
    target->Check1->click();
    EXPECT_EQ(m.UseFgTarget, 1);
    fresh.prompter.expectMessage("Kestovarn not set");
    target->Text1->setText("0");
    target->Command1->click();
    EXPECT_EQ(m.FeedGainTarget, 0);
    EXPECT_EQ(fresh.prompter.shown().back(), "Kestovarn not set");
    w.Checkkvo->click();
    EXPECT_EQ(m.FeedGainMode, 0);
    EXPECT_EQ(w.Checkkvo->text().toStdString(), langText(m, kTextSetFeedGain));

    // "Feed Milling and Hauling Cost": a unit chosen and not confirmed changes nothing; the
    // confirm keeps the unit and the cost typed with a decimal comma.
    m.Units(3) = 0;
    m.MillHaulCost = 3;
    ASSERT_TRUE(w.MillHaul->isEnabled());
    w.MillHaul->trigger();
    auto* mill = w.findChild<MillHaulWindow*>("frmMillHaul");
    ASSERT_NE(mill, nullptr);
    EXPECT_TRUE(mill->captionMisses().empty()) << ::testing::PrintToString(mill->captionMisses());
    EXPECT_EQ(mill->Combo1->count(), 5);
    EXPECT_EQ(mill->Text1->text().toStdString(), FormatSig4(3));
    mill->Combo1->setCurrentIndex(1);
    mill->Combo1_Click();
    mill->close();
    QApplication::processEvents();
    EXPECT_EQ(m.Units(3), 0);
    mill = w.flockCommands->MillHaul_Click();
    mill->Combo1->setCurrentIndex(1);
    mill->Combo1_Click();
    // A cost that is no number, or below 0, is told and kept out; the dialog stays open on it.
    for (const char* typed : {"abc", "-1"}) {
        const std::size_t told = fresh.prompter.shown().size();
        mill->Text1->setText(typed);
        mill->Command1->click();
        QApplication::processEvents();
        ASSERT_EQ(fresh.prompter.shown().size(), told + 1) << typed;
        EXPECT_EQ(
            fresh.prompter.shown().back().rfind("In Milling and Hauling Costs, " + std::string(typed), 0), 0u)
            << fresh.prompter.shown().back();
        EXPECT_EQ(m.MillHaulCost, 3);
        EXPECT_EQ(m.Units(3), 0);
        EXPECT_TRUE(mill->isVisible());
    }
    mill->Text1->setText("2.5");
    mill->Command1->click();
    EXPECT_EQ(m.Units(3), 1);
    EXPECT_EQ(m.MillHaulCost, 2.5);
}

}  // namespace
}  // namespace avistrel::ui
