// The main window's number boxes, typed into and left as the user does on the demo farm: a text that
// is no number of the box's range is refused once, with a message naming the box by its caption and
// the range, the box shows its old value again and the focus stays where the user went; a command
// run while a refused text is still in its box does not run on it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/workspace/main_form.h"
#include "platform/qt/command_dispatch.h"
#include "platform/qt/number_box.h"
#include "support/active_window.h"
#include "support/fresh_install.h"
#include "support/typing.h"

namespace avistrel::ui {
namespace {

using testing::FreshInstall;

struct Case {
    int tab;
    QLineEdit* MainWindow::*box;
    bool ageTarget;  // the growth target is the final age
    const char* typed;
    const char* says;            // a piece of the message; "" when the box takes the text
    const char* kept = nullptr;  // the text a box that takes it keeps, when not the one typed
};

// Enters the box holding `old` (shown as a command of its window shows it), types the text over it and
// leaves it for `next`, as a click does.
void typeAndLeave(QLineEdit* box, const QString& old, const QString& typed, QWidget* next) {
    platform::runCommandOf(box, [&] { box->setText(old); });
    testing::typeOverAndLeave(box, typed, next);
}

class NumberBoxesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(s.runDemoCurrentCalc());
        avistrel::testing::makeActive(w);
        ASSERT_EQ(QApplication::activeWindow(), &w);
    }
    void setTarget(int target) {
        const QSignalBlocker quiet(w.combotarget);
        w.combotarget->setCurrentIndex(target);
    }

    FreshInstall s{"number_boxes"};
    MainWindow& w = *s.window;
};

TEST_F(NumberBoxesTest, ARefusedTextIsToldOnceAndTheBoxKeepsItsOldValue) {
    const Case cases[] = {
        {1, &MainWindow::TextFlockSize, false, "abc", "In Flock Size, abc is not a number"},
        {1, &MainWindow::TextFlockSize, false, "-5", "outside the range 1 to 10000000"},
        {1, &MainWindow::TextFlockSize, false, "20000000", "outside the range 1 to 10000000"},
        {1, &MainWindow::TextFlockSize, false, "2.5", "has a decimal part"},
        {1, &MainWindow::TextFlockSize, false, "5000", ""},
        {1, &MainWindow::TextFlockSize, false, "", "Nothing is typed in Flock Size"},
        {1, &MainWindow::TextFlockSize, false, "25,000", "", "25000"},
        {1, &MainWindow::TextFlockSize, false, "1.500,5", "is not a number as written here"},
        {1, &MainWindow::textCurrLivewt, false, "abc", "In Flock Final Weight, kg, abc is not a number"},
        {1, &MainWindow::textCurrLivewt, false, "25", "outside the range 0.05 to 20"},
        {1, &MainWindow::textCurrLivewt, false, "0", "outside the range 0.05 to 20"},
        {1, &MainWindow::textCurrLivewt, false, "2.6", "", "2.600"},
        {1, &MainWindow::textCurrLivewt, false, "", "Nothing is typed in Flock Final Weight, kg"},
        {1, &MainWindow::Text6, true, "120", "In Final Age, 120 is outside the range 1 to 100"},
        {1, &MainWindow::Text6, true, "40", ""},
        {1, &MainWindow::Text6, false, "abc", "In Final Age, abc is not a number"},  // checked always
        {1, &MainWindow::textCurrDiet, false, "7", "In Number of Diets, 7 is outside the range 1 to 5"},
        {0, &MainWindow::Text3, false, "2,5kg", "In Flock Weight, kg, 2,5kg is not a number"},
        {0, &MainWindow::Text4, false, "12", "In Flock Feed Conversion, 12 is outside the range 0.5 to 10"},
        {0, &MainWindow::Text5, false, "-3", "outside the range 1 to 100"},
        {0, &MainWindow::Text5, false, "0", "outside the range 1 to 100"},
        {0, &MainWindow::TextCalibDiet, false, "0", "outside the range 1 to 5"},
        {2, &MainWindow::Text9, false, "x", "In Final Live Weight, kg, x is not a number"},
        {2, &MainWindow::TextOptDiet, false, "3", ""},
        {3, &MainWindow::TextTestWt, false, "-1", "outside the range 0.05 to 20"},
        {3, &MainWindow::TextTestKvo, false, "1.7", ""},
        {3, &MainWindow::TextTestAge, false, "abc", "In Final Age, abc is not a number"},
    };
    for (const Case& c : cases) {
        QLineEdit* box = w.*c.box;
        SCOPED_TRACE(box->objectName().toStdString() + " \"" + c.typed + "\"");
        w.SSTab1->setCurrentIndex(c.tab);
        setTarget(c.ageTarget ? core::kTargetAge : core::kTargetLiveWeight);
        QApplication::processEvents();
        // Leaving goes to the tab's own list or box that takes any text.
        QWidget* next = c.tab == 0   ? static_cast<QWidget*>(w.TextBox2)
                        : c.tab == 1 ? static_cast<QWidget*>(w.List1)
                        : c.tab == 2 ? static_cast<QWidget*>(w.Text2)
                                     : static_cast<QWidget*>(w.GridEnzIngred);
        const std::size_t before = s.prompter.shown().size();
        typeAndLeave(box, "3", QString::fromUtf8(c.typed), next);
        EXPECT_TRUE(next->hasFocus());
        if (std::string(c.says).empty()) {
            EXPECT_EQ(box->text().toStdString(), c.kept ? c.kept : c.typed);
            EXPECT_EQ(s.prompter.shown().size(), before) << s.prompter.shown().back();
            continue;
        }
        EXPECT_EQ(box->text().toStdString(), "3");
        ASSERT_EQ(s.prompter.shown().size(), before + 1);
        EXPECT_NE(s.prompter.shown().back().find(c.says), std::string::npos) << s.prompter.shown().back();
        // Clicking about afterwards asks nothing more.
        box->setFocus(Qt::MouseFocusReason);
        next->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(s.prompter.shown().size(), before + 1);
    }
}

// The final weight taken shows as choosing the location shows the weight its files keep, with the
// decimal separator in force; digits beyond those it shows are kept, written plainly, never dropped.
TEST_F(NumberBoxesTest, AFinalWeightTakenShowsAsTheLocationShowsIt) {
    struct Shown {
        int decimalComma;
        const char* typed;
        const char* shown;
        double weight;
    };
    const Shown cases[] = {
        {0, "2.4", "2.400", 2.4},   {0, "2.41234", "2.41234", 2.41234}, {0, "3", "3.000", 3},
        {0, "2.400", "2.400", 2.4}, {1, "2,4", "2,400", 2.4},           {1, "2,41234", "2,41234", 2.41234},
        {1, "12,5", "12,50", 12.5},
    };
    w.SSTab1->setCurrentIndex(1);
    setTarget(core::kTargetLiveWeight);
    for (const Shown& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.decimalComma ? " with a decimal comma" : ""));
        platform::runCommandOf(&w, [&] { s.model->DecimalComma = c.decimalComma; });
        const std::size_t before = s.prompter.shown().size();
        typeAndLeave(w.textCurrLivewt, "5", QString::fromUtf8(c.typed), w.List1);
        EXPECT_EQ(s.prompter.shown().size(), before);
        EXPECT_EQ(w.textCurrLivewt->text().toStdString(), c.shown);
        EXPECT_EQ(s.model->FlockWeightTarget, c.weight);
        EXPECT_EQ(platform::NumberBox::takenText(w.textCurrLivewt).toStdString(), c.shown);
    }
}

TEST_F(NumberBoxesTest, AWeightInPoundsIsHeldToTwentyKilograms) {
    platform::runCommandOf(&w, [&] { s.model->Units(1) = 1; });
    w.SSTab1->setCurrentIndex(1);
    const std::size_t before = s.prompter.shown().size();
    typeAndLeave(w.textCurrLivewt, "5", "50", w.List1);
    ASSERT_EQ(s.prompter.shown().size(), before + 1);
    EXPECT_NE(
        s.prompter.shown().back().find("Flock Final Weight, lbs., 50 is outside the range 0.12 to 44.1"),
        std::string::npos)
        << s.prompter.shown().back();
    EXPECT_EQ(w.textCurrLivewt->text(), "5");
    typeAndLeave(w.textCurrLivewt, "5", "44", w.List1);
    EXPECT_EQ(s.prompter.shown().size(), before + 1);
}

TEST_F(NumberBoxesTest, ReturnChecksTheBoxAndLeavesTheUserInIt) {
    w.SSTab1->setCurrentIndex(1);
    w.TextFlockSize->setText("1000");
    w.TextFlockSize->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    w.TextFlockSize->selectAll();
    QTest::keyClicks(w.TextFlockSize, "0");
    const std::size_t before = s.prompter.shown().size();
    QTest::keyClick(w.TextFlockSize, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(s.prompter.shown().size(), before + 1);
    EXPECT_NE(s.prompter.shown().back().find("In Flock Size, 0 is outside the range 1 to 10000000"),
              std::string::npos)
        << s.prompter.shown().back();
    EXPECT_EQ(w.TextFlockSize->text(), "1000");
    EXPECT_TRUE(w.TextFlockSize->hasFocus());
    // Leaving the box now asks nothing: the old value is no typed text.
    w.List1->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(s.prompter.shown().size(), before + 1);
}

TEST_F(NumberBoxesTest, InPortugueseTheBoxIsNamedByItsPortugueseCaption) {
    w.switchLanguage(1);
    w.SSTab1->setCurrentIndex(1);
    const std::string caption = w.Label35->text().toStdString();
    ASSERT_NE(caption, "Flock Size");
    const std::size_t before = s.prompter.shown().size();
    typeAndLeave(w.TextFlockSize, "1000", "abc", w.List1);
    ASSERT_EQ(s.prompter.shown().size(), before + 1);
    const std::string& said = s.prompter.shown().back();
    EXPECT_NE(said.find(caption + ", abc"), std::string::npos) << said;
    EXPECT_EQ(said.find("is not a number"), std::string::npos) << said;
    EXPECT_EQ(w.TextFlockSize->text(), "1000");
}

// A box is named by its caption as it reads, without its access key, colon or closing stop; an
// abbreviation keeps its stop.
TEST(NumberBoxCaption, NamesTheBoxByItsCaptionWithoutItsClosingMarks) {
    const struct {
        const char* label;
        const char* name;
    } cases[] = {
        {" Birds per sq. meter.", "Birds per sq. meter"},
        {" Aves por m².", "Aves por m²"},
        {"&Flock Size:", "Flock Size"},
        {"Live weight, lbs.", "Live weight, lbs."},
        {"  ", "the field's own"},
        {"Peso, kg", "Peso, kg"},
    };
    for (const auto& c : cases) {
        QLabel label(QString::fromUtf8(c.label));
        EXPECT_EQ(platform::NumberBox::captionOf(&label, "the field's own"), c.name) << c.label;
    }
    EXPECT_EQ(platform::NumberBox::captionOf(nullptr, "the field's own"), "the field's own");
}

TEST_F(NumberBoxesTest, CurrentCalcDoesNotRunOnARefusedText) {
    w.SSTab1->setCurrentIndex(1);
    const QString feedGain = w.TextCurrFG->text();
    ASSERT_FALSE(feedGain.trimmed().isEmpty());
    const QString weight = w.textCurrLivewt->text();
    w.textCurrLivewt->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    w.textCurrLivewt->selectAll();
    QTest::keyClicks(w.textCurrLivewt, "abc");
    // Run as another window runs it, the box still being typed in.
    const std::size_t before = s.prompter.shown().size();
    w.runCurrentCalc();
    QApplication::processEvents();
    ASSERT_EQ(s.prompter.shown().size(), before + 1) << ::testing::PrintToString(s.prompter.shown());
    EXPECT_NE(s.prompter.shown().back().find("In Flock Final Weight, kg, abc is not a number"),
              std::string::npos)
        << s.prompter.shown().back();
    EXPECT_EQ(w.textCurrLivewt->text(), weight);
    // The last run's results stand: a run that stopped would have cleared them.
    EXPECT_EQ(w.TextCurrFG->text(), feedGain);
}

TEST_F(NumberBoxesTest, TheClickThatLeavesABoxWithARefusedTextRunsNothing) {
    // A quick click on Current Calc: the box loses the focus on the press and the button is clicked
    // on the release, before the refusal's message has come. The run waits for the user's value.
    w.SSTab1->setCurrentIndex(1);
    w.TextCurrFG->setText("before");
    w.TextFlockSize->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    w.TextFlockSize->selectAll();
    QTest::keyClicks(w.TextFlockSize, "abc");
    const std::size_t before = s.prompter.shown().size();
    w.Command1->setFocus(Qt::MouseFocusReason);
    w.Command1->click();
    QApplication::processEvents();
    ASSERT_EQ(s.prompter.shown().size(), before + 1) << ::testing::PrintToString(s.prompter.shown());
    EXPECT_NE(s.prompter.shown().back().find("In Flock Size, abc is not a number"), std::string::npos)
        << s.prompter.shown().back();
    // The flock size the demo's settings hold, shown since the location was opened.
    EXPECT_EQ(w.TextFlockSize->text().trimmed(), "25000");
    EXPECT_EQ(w.TextCurrFG->text(), "before") << "Current Calc ran on the value put back";

    // The next click runs.
    w.Command1->click();
    QApplication::processEvents();
    EXPECT_NE(w.TextCurrFG->text(), "before");
}

// Whatever the user does next, with the mouse or a key, waits for the typed number: a button that
// reads no box itself, the menu bar and a menu's access key. The refusal is told once, the box shows
// its old value, and what was clicked or pressed did nothing; the next click works.
TEST_F(NumberBoxesTest, NothingElseRunsWhileATypedTextIsRefused) {
    w.SSTab1->setCurrentIndex(1);
    const auto keepTrackOpen = [] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->inherits("avistrel::ui::RunComparisonWindow") && top->isVisible()) return true;
        return false;
    };
    QMenuBar* bar = w.menuBar();
    const QPoint files = bar->actionGeometry(bar->actions().front()).center();
    struct Action {
        const char* what;
        std::function<void()> act;
        std::function<bool()> done;
    };
    const std::vector<Action> actions = {
        {"a click on Keep Track", [&] { QTest::mouseClick(w.CmdKeepTrack, Qt::LeftButton); }, keepTrackOpen},
        {"a click on the menu bar", [&] { QTest::mouseClick(bar, Qt::LeftButton, {}, files); },
         [&] { return bar->activeAction() && bar->activeAction()->menu()->isVisible(); }},
        {"the Files menu's access key", [&] { QTest::keyClick(&w, Qt::Key_F, Qt::AltModifier); },
         [&] { return bar->activeAction() && bar->activeAction()->menu()->isVisible(); }},
    };
    for (const Action& a : actions) {
        const QString size = w.TextFlockSize->text();
        w.TextFlockSize->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        w.TextFlockSize->selectAll();
        QTest::keyClicks(w.TextFlockSize, "abc");
        const std::size_t before = s.prompter.shown().size();
        a.act();
        QApplication::processEvents();
        ASSERT_EQ(s.prompter.shown().size(), before + 1)
            << a.what << ": " << ::testing::PrintToString(s.prompter.shown());
        EXPECT_NE(s.prompter.shown().back().find("In Flock Size, abc is not a number"), std::string::npos)
            << a.what << ": " << s.prompter.shown().back();
        EXPECT_EQ(w.TextFlockSize->text(), size) << a.what;
        EXPECT_FALSE(a.done()) << a.what << " ran on the value put back";
        // With the box's value taken, the same action does what it does.
        a.act();
        QApplication::processEvents();
        EXPECT_TRUE(a.done()) << a.what;
        EXPECT_EQ(s.prompter.shown().size(), before + 1) << a.what;
        if (QMenu* open = QApplication::activePopupWidget()
                              ? qobject_cast<QMenu*>(QApplication::activePopupWidget())
                              : nullptr)
            open->close();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != &w && top->isVisible()) top->close();
        avistrel::testing::makeActive(w);
        QApplication::processEvents();
    }
}

// The report takes a target the user leaves only when its value changed: the same value typed over
// it, however written, and a text the box refused (it holds its value again) add nothing; a new value
// adds one line as the box shows the value it took, in the language chosen.
TEST_F(NumberBoxesTest, TheReportTakesATargetOnlyWhenItsValueChanged) {
    ASSERT_FALSE(s.model->ReportText.empty()) << "the Current Calc started the report";
    const struct {
        int language;
        int decimalComma;
        bool ageTarget;
        const char* held;
        std::vector<const char*> typed;  // typed over the box in turn, each time leaving it
        const char* added;               // what the report takes of them all
    } cases[] = {
        {1, 1, false, "2,800", {"2,8", "2.800", "2,8", "2,75"}, "Nova meta de peso vivo: 2,750\t"},
        {1, 1, true, "38,5", {"38,50", "abc", "40"}, "Nova meta de idade: 40\t"},
        {0, 0, false, "2.800", {"2.8", "2,800", "2.750"}, "New live weight target: 2.750\t"},
        {0, 0, true, "38.5", {"38.5", "120"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.held) + (c.ageTarget ? " days" : " kg"));
        w.switchLanguage(c.language);
        s.model->DecimalComma = c.decimalComma;
        w.SSTab1->setCurrentIndex(1);
        setTarget(c.ageTarget ? core::kTargetAge : core::kTargetLiveWeight);
        QApplication::processEvents();
        QLineEdit* box = c.ageTarget ? w.Text6 : w.textCurrLivewt;
        platform::runCommandOf(box, [&] { box->setText(c.held); });
        const std::string before = s.model->ReportText;
        for (const char* typed : c.typed) typeAndLeave(box, box->text(), typed, w.List1);
        ASSERT_EQ(s.model->ReportText.substr(0, before.size()), before);
        EXPECT_EQ(s.model->ReportText.substr(before.size()), c.added);
    }
    w.switchLanguage(0);
}

TEST_F(NumberBoxesTest, AFlockSizeTypedWithThousandsSeparatorsIsTheFlockTheEconomicsUse) {
    const struct {
        int decimalComma;
        const char* typed;
    } cases[] = {{0, "30,000"}, {1, "30.000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        s.model->DecimalComma = c.decimalComma;
        w.SSTab1->setCurrentIndex(1);
        typeAndLeave(w.TextFlockSize, "25000", c.typed, w.List1);
        EXPECT_EQ(w.TextFlockSize->text(), "30000");
        const std::size_t before = s.prompter.shown().size();
        w.Command1->click();
        QApplication::processEvents();
        EXPECT_EQ(s.prompter.shown().size(), before) << ::testing::PrintToString(s.prompter.shown());
        EXPECT_EQ(s.model->FlockSize, 30000);
    }
}

TEST_F(NumberBoxesTest, ALongPasteIsRefusedShortAndTheWeightStays) {
    w.SSTab1->setCurrentIndex(1);
    const QString weight = w.textCurrLivewt->text();
    typeAndLeave(w.textCurrLivewt, weight, QString(10000, '9') + "x", w.List1);
    EXPECT_EQ(w.textCurrLivewt->text(), weight);
    ASSERT_FALSE(s.prompter.shown().empty());
    EXPECT_LT(s.prompter.shown().back().size(), 300u);
    // A result is shown, never typed.
    EXPECT_TRUE(w.TextCostperTon->isReadOnly());
}

TEST_F(NumberBoxesTest, TheDietCommandsDoNotRunOnARefusedText) {
    // A number of diets typed and, still in the box, a diet command clicked: the refusal is told and
    // the command waits for a number the box takes.
    struct Command {
        const char* name;
        QPushButton* MainWindow::*button;
    };
    const Command commands[] = {{"Save Diets", &MainWindow::Command7},
                                {"Open Diets", &MainWindow::Command15}};
    w.SSTab1->setCurrentIndex(core::kCurrentFlockTab);
    for (const Command& c : commands) {
        SCOPED_TRACE(c.name);
        const QString diets = w.textCurrDiet->text();
        w.textCurrDiet->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        w.textCurrDiet->selectAll();
        QTest::keyClicks(w.textCurrDiet, "7");
        const std::size_t before = s.prompter.shown().size();
        (w.*c.button)->click();
        QApplication::processEvents();
        ASSERT_EQ(s.prompter.shown().size(), before + 1) << ::testing::PrintToString(s.prompter.shown());
        EXPECT_NE(s.prompter.shown().back().find("In Number of Diets, 7 is outside the range 1 to 5"),
                  std::string::npos)
            << s.prompter.shown().back();
        EXPECT_EQ(w.textCurrDiet->text(), diets);
    }
}

TEST_F(NumberBoxesTest, ANewLocationIsNotSavedWithARefusedText) {
    // Typed on the calibration tab and, still in the box, saved as a new location: the save waits for
    // a weight the box takes, and no file of the new location is written.
    w.SSTab1->setCurrentIndex(core::kCalibrationTab);
    w.TextBox2->setText("HillFarm");
    w.Text3->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    w.Text3->selectAll();
    QTest::keyClicks(w.Text3, "2,8kg");
    const std::size_t before = s.prompter.shown().size();
    w.CommandSAveNew->click();
    QApplication::processEvents();
    ASSERT_EQ(s.prompter.shown().size(), before + 1) << ::testing::PrintToString(s.prompter.shown());
    EXPECT_NE(s.prompter.shown().back().find("In Flock Weight, kg, 2,8kg is not a number"), std::string::npos)
        << s.prompter.shown().back();
    EXPECT_FALSE(std::filesystem::exists(s.program / "HillFarm.stg"));
}

}  // namespace
}  // namespace avistrel::ui
