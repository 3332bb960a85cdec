// Numbers typed as a user does in each number format the program meets: English and Portuguese on a
// desktop with a decimal point (the C locale) and on one with a decimal comma (pt_BR). Boxes, a grid
// cell, a prompt and a pasted grid all read a text one way, the format's: a number of the format is
// taken and shown at once as taken; a misplaced separator, or a decimal part in a box of whole numbers,
// is refused with the box's name and an example of the format, and the old value stays.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTabWidget>
#include <QTest>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/data/display_format.h"
#include "core/data/language.h"
#include "core/data/number_field.h"
#include "core/data/number_text.h"
#include "core/data/text_ids.h"
#include "core/main_window/menu_commands.h"
#include "core/main_window/run_calibration.h"
#include "platform/qt/command_dispatch.h"
#include "platform/qt/number_box.h"
#include "support/fresh_install.h"
#include "support/typing.h"
#include "ui/main_window/calibration_commands.h"
#include "ui/requirements/dilution_window.h"

// A namespace of its own: the unity build compiles this file with the other tests of the folder.
namespace avistrel::ui::number_formats {
namespace {

using testing::cellIndex;
using testing::FreshInstall;
using testing::typeInCell;
using testing::typeOverAndLeave;

// The desktop's locale for the program's start: what the program reads its number format from.
class DesktopLocale {
  public:
    explicit DesktopLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~DesktopLocale() { QLocale::setDefault(was_); }

  private:
    QLocale was_;
};

struct Format {
    const char* name;
    QLocale desktop;
    bool portuguese;
};

// Where a text is typed: a box of the main window, a cell of the dilution grid, the chick price
// asked for, or a row pasted into the dilution grid.
enum class Where { FlockSize, FinalWeight, DoseCell, ChickPrice, PastedRow };

struct Case {
    Where where;
    const char* typed;
    const char* taken;  // what the box or cell shows once it takes the text; nullptr: refused
    const char* says;   // a piece of the refusal, in either language: the example of the format
};

void expectCases(const Format& format, const std::vector<Case>& cases) {
    DesktopLocale desktop(format.desktop);
    FreshInstall s(std::string("number_formats_") + std::to_string(getpid()));
    MainWindow& w = *s.window;
    ASSERT_NO_FATAL_FAILURE(s.runDemoCurrentCalc());
    if (format.portuguese) w.switchLanguage(1);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    DataModel& m = *s.model;
    const char sep = format.desktop.decimalPoint() == "," ? ',' : '.';
    ASSERT_EQ(decimalSeparator(m), sep);

    w.DietDilution->trigger();
    auto* dilution = w.findChild<DilutionWindow*>("frmDilution");
    ASSERT_NE(dilution, nullptr);
    core::Grid& dose = dilution->dialog.GridDilution;

    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(format.name) + ": \"" + c.typed + "\" in case " +
                     std::to_string(static_cast<int>(c.where)));
        const std::size_t before = s.prompter.shown().size();
        std::string shows, held = "3", name;
        if (c.where == Where::DoseCell || c.where == Where::PastedRow) {
            dilution->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(dilution));
        }
        switch (c.where) {
            case Where::FlockSize:
            case Where::FinalWeight: {
                w.SSTab1->setCurrentIndex(core::kCurrentFlockTab);
                const bool birds = c.where == Where::FlockSize;
                // The box is left within the main window, in front, as the user does.
                w.activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
                QLineEdit* box = birds ? w.TextFlockSize : w.textCurrLivewt;
                name = platform::NumberBox::captionOf(birds ? w.Label35 : w.Label4, "");
                platform::runCommandOf(box, [&] { box->setText("3"); });
                typeOverAndLeave(box, QString::fromUtf8(c.typed), w.List1);
                shows = box->text().toStdString();
                break;
            }
            case Where::DoseCell:
                dose.setTextMatrix(1, 1, "3");
                name = dose.textMatrix(0, 1);
                typeInCell(dilution->GridDilution, 1, 1, QString::fromUtf8(c.typed));
                shows = dose.textMatrix(1, 1);
                break;
            case Where::PastedRow:
                // The typed text goes first, then a number of the format that is always taken.
                for (int col = 1; col <= 3; ++col) dose.setTextMatrix(2, col, "3");
                name = dose.textMatrix(0, 1);
                s.clipboard.setText(std::string(c.typed) + "\t0" + sep + "25\t20");
                dilution->GridDilution->setFocus();
                dilution->GridDilution->setCurrentIndex(cellIndex(dilution->GridDilution, 2, 1));
                dose.select(2, 1, 2, 1);
                QTest::keyClick(dilution->GridDilution, Qt::Key_V, Qt::ControlModifier);
                QCoreApplication::processEvents();
                shows = dose.textMatrix(2, 1);
                EXPECT_EQ(dose.textMatrix(2, 2), std::string("0") + sep + "25");
                EXPECT_EQ(dose.textMatrix(2, 3), "20");
                break;
            case Where::ChickPrice: {
                platform::runCommandOf(&w, [&] { m.ChickCost = 0.3; });
                held = plainNumberText(m.ChickCost, sep);
                s.prompter.expectInput(langTextWith(m, kTextEnterChickPrice, {showSig4(m, m.ChickCost)}),
                                       c.typed);
                w.ChickCost->trigger();
                shows = plainNumberText(m.ChickCost, sep);
                break;
            }
        }
        // The prompt asks first; a price taken is then offered to the location's files (answered No).
        const std::size_t asked = c.where == Where::ChickPrice ? 1 : 0;
        if (c.taken) {
            EXPECT_EQ(shows, c.taken);
            EXPECT_EQ(s.prompter.shown().size(), before + 2 * asked)
                << (s.prompter.shown().size() > before ? s.prompter.shown().back() : "");
            continue;
        }
        EXPECT_EQ(shows, held);
        ASSERT_EQ(s.prompter.shown().size(), before + 1 + asked);
        const std::string& said = s.prompter.shown().back();
        EXPECT_NE(said.find(c.typed), std::string::npos) << said;
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        if (!name.empty()) {
            EXPECT_NE(said.find(name), std::string::npos) << said;
        }
    }
    dilution->close();
}

// With a decimal point the comma only groups thousands, in threes.
const std::vector<Case> kDecimalPoint = {
    {Where::FlockSize, "12,500", "12500", nullptr},    {Where::FlockSize, "100,001", "100001", nullptr},
    {Where::FlockSize, "1,500", "1500", nullptr},      {Where::FlockSize, "2,8", nullptr, "12,500"},
    {Where::FlockSize, "25000.0", nullptr, "12,500"},  {Where::FinalWeight, "2,8", nullptr, "1,234.5"},
    {Where::FinalWeight, "19,99", nullptr, "1,234.5"}, {Where::FinalWeight, "2.50", "2.500", nullptr},
    {Where::DoseCell, "2,8", nullptr, "1,234.5"},      {Where::DoseCell, "2.8", "2.8", nullptr},
    {Where::ChickPrice, "0,45", nullptr, "1,234.5"},   {Where::ChickPrice, "0.45", "0.45", nullptr},
    {Where::PastedRow, "12,5", nullptr, "1,234.5"},    {Where::PastedRow, "12.5", "12.5", nullptr},
};

// With a decimal comma the point only groups thousands; "25,000" birds has a decimal part.
const std::vector<Case> kDecimalComma = {
    {Where::FlockSize, "25.000", "25000", nullptr},  {Where::FlockSize, "25,000", nullptr, "12.500"},
    {Where::FlockSize, "2,8", nullptr, "12.500"},    {Where::FlockSize, "12,500.5", nullptr, "12.500"},
    {Where::FinalWeight, "2,8", "2,800", nullptr},   {Where::FinalWeight, "2,50", "2,500", nullptr},
    {Where::FinalWeight, "2.8", nullptr, "1.234,5"}, {Where::DoseCell, "2.8", nullptr, "1.234,5"},
    {Where::DoseCell, "2,8", "2,8", nullptr},        {Where::ChickPrice, "0.45", nullptr, "1.234,5"},
    {Where::ChickPrice, "0,45", "0,45", nullptr},    {Where::PastedRow, "12.5", nullptr, "1.234,5"},
    {Where::PastedRow, "12,5", "12,5", nullptr},
};

TEST(NumberFormats, EnglishOnADecimalPointDesktop) {
    expectCases({"English, C", QLocale::c(), false}, kDecimalPoint);
}

TEST(NumberFormats, PortugueseOnADecimalPointDesktop) {
    expectCases({"Portuguese, C", QLocale::c(), true}, kDecimalPoint);
}

TEST(NumberFormats, EnglishOnADecimalCommaDesktop) {
    expectCases({"English, pt_BR", QLocale(QLocale::Portuguese, QLocale::Brazil), false}, kDecimalComma);
}

TEST(NumberFormats, PortugueseOnADecimalCommaDesktop) {
    expectCases({"Portuguese, pt_BR", QLocale(QLocale::Portuguese, QLocale::Brazil), true}, kDecimalComma);
}

// The growth numbers a calibration fitted are shown in the format in force, with the digits of the
// calibration numbers window: saved from the grid as shown, they give the whole fit back.
TEST(NumberFormats, TheFittedCalibrationNumbersShowTheDecimalCommaAndSaveBackWhole) {
    DesktopLocale desktop(QLocale(QLocale::Portuguese, QLocale::Brazil));
    FreshInstall s(std::string("calib_numbers_") + std::to_string(getpid()));
    MainWindow& w = *s.window;
    ASSERT_NO_FATAL_FAILURE(s.runDemoCurrentCalc());
    w.switchLanguage(1);
    DataModel& m = *s.model;
    ASSERT_EQ(decimalSeparator(m), ',');
    w.SSTab1->setCurrentIndex(core::kCalibrationTab);
    w.Command4->click();
    ASSERT_EQ(w.calibration->lastRun().end, core::RunCalibrationEnd::Accepted);
    const core::Grid& numbers = w.grids.GridCalibNo;
    const auto fitted = m.GrowthParam;
    const auto maintenance = m.MaintAdj;
    int fractions = 0;
    for (int r = 1; r <= 5; ++r)
        for (int sex = kMales; sex <= kFemales; ++sex) {
            const std::string& shown = numbers.textMatrix(r, sex);
            SCOPED_TRACE("row " + std::to_string(r) + ", sex " + std::to_string(sex) + ": " + shown);
            EXPECT_EQ(shown.find('.'), std::string::npos);
            fractions += shown.find(',') != std::string::npos;
            // The digits the calibration numbers window shows them with.
            EXPECT_EQ(shown, core::calibNumberShown(m, r, sex));
        }
    EXPECT_GT(fractions, 0);
    // Saved from the grid as shown: the fit as it was, every digit of it.
    s.prompter.expectMessage(langText(m, kTextSavedValues));
    w.calibration->GridCalibNo_DblClick(core::kCalibNoSaveRow);
    for (int sex = kMales; sex <= kFemales; ++sex) {
        for (int p = 0; p <= 3; ++p) EXPECT_EQ(m.GrowthParam(sex, p), fitted(sex, p));
        EXPECT_EQ(m.MaintAdj(sex), maintenance(sex));
    }
    // Back in English on the same desktop, the numbers are shown again with the comma.
    w.switchLanguage(0);
    EXPECT_EQ(numbers.textMatrix(1, kMales).find('.'), std::string::npos);
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
}

// A long paste into a number box is refused for its length, naming the box; the weight boxes take no
// paste at all and keep what they hold.
TEST(NumberFormats, AnOverlongPasteIsRefusedAndTheWeightBoxesTakeNoPaste) {
    FreshInstall s(std::string("number_paste_") + std::to_string(getpid()));
    MainWindow& w = *s.window;
    ASSERT_NO_FATAL_FAILURE(s.runDemoCurrentCalc());
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    const QString paste(10000, QChar('7'));

    w.SSTab1->setCurrentIndex(core::kCurrentFlockTab);
    platform::runCommandOf(&w, [&] { w.TextFlockSize->setText("5000"); });
    w.TextFlockSize->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    w.TextFlockSize->selectAll();
    QApplication::clipboard()->setText(paste);
    QTest::keyClick(w.TextFlockSize, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(w.TextFlockSize->text().size(), paste.size());
    const std::size_t before = s.prompter.shown().size();
    w.List1->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(s.prompter.shown().size(), before + 1);
    EXPECT_EQ(s.prompter.shown().back().rfind("In Flock Size, the text typed is 10000 characters long", 0),
              0u)
        << s.prompter.shown().back();
    EXPECT_EQ(w.TextFlockSize->text(), "5000");

    w.SSTab1->setCurrentIndex(core::kCalibrationTab);
    for (QLineEdit* box : {w.Text3, w.textCurrLivewt}) {
        SCOPED_TRACE(box->objectName().toStdString());
        w.SSTab1->setCurrentIndex(box == w.Text3 ? core::kCalibrationTab : core::kCurrentFlockTab);
        platform::runCommandOf(box, [&] { box->setText("2.5"); });
        box->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        box->selectAll();
        QApplication::clipboard()->setText(paste);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), "2.5");
        w.List1->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(box->text(), "2.5");
        EXPECT_EQ(s.prompter.shown().size(), before + 1) << s.prompter.shown().back();
    }
}

}  // namespace
}  // namespace avistrel::ui::number_formats
