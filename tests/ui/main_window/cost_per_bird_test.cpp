// The cost per bird after Current Calc on the demo location: its tool tip names what it holds, and
// its double-click explanation gives the parts, which add up to the box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <regex>

#include "core/data/number_text.h"
#include "support/fresh_install.h"
#include "ui/diets/diet_window.h"
#include "ui/main_window/current_flock_commands.h"

namespace avistrel::ui {
namespace {

using testing::FreshInstall;

// Stands in for the fixture's prompter during the double-click and keeps each message's text,
// dropping the second argument, so the explanation can be parsed.
class Recorder : public core::ScriptedPrompter {
  public:
    void message(const std::string& text, const std::string&) override { said.push_back(text); }
    std::vector<std::string> said;
};

// Reads the first number that follows the label and at least one space: "Chick Cost  0.47" gives
// 0.47. The label is used as a regex pattern, and a missing one gives -1, which the test's checks
// above 0 turn into a failure.
double after(const std::string& text, const std::string& label) {
    std::smatch found;
    if (!std::regex_search(text, found, std::regex(label + " +([0-9.]+)"))) return -1;
    return TextToDouble(found[1].str());
}

TEST(CostPerBirdTest, TheBoxSaysItHoldsFeedMillingAndChickAndItsPartsAddUp) {
    FreshInstall s("cost_per_bird");
    MainWindow& w = *s.window;
    ASSERT_NO_FATAL_FAILURE(s.runDemoCurrentCalc());

    const QString tip = w.Text8->toolTip().toLower();
    for (const char* part : {"feed", "milling", "chick"}) EXPECT_TRUE(tip.contains(part)) << part;

    Recorder recorder;
    s.workspace.usePrompter(recorder);
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(5, 5), w.Text8->mapToGlobal(QPointF(5, 5)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers synchronously, so the explanation is recorded before the fixture's
    // prompter returns. That prompter must be restored because recorder is destroyed before s.
    QApplication::sendEvent(w.Text8, &twice);
    s.workspace.usePrompter(s.prompter);
    ASSERT_EQ(recorder.said.size(), 1u);
    const std::string& parts = recorder.said[0];
    const double feed = after(parts, "Feed Cost per Bird"), chick = after(parts, "Chick Cost"),
                 mill = after(parts, "Milling Cost");
    ASSERT_GT(feed, 0) << parts;
    ASSERT_GT(chick, 0) << parts;
    ASSERT_GT(mill, 0) << parts;
    // Both sides are parsed from displayed text, so the tolerance leaves room for rounding.
    EXPECT_NEAR(feed + chick + mill, TextToDouble(w.Text8->text().toStdString()), 0.001) << parts;
}

}  // namespace
}  // namespace avistrel::ui
