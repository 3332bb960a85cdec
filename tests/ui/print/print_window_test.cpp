// The print window on the demo farm: each kind of report printed to a PDF file and read back, and the
// window's zoom, page columns, borders, orientation and custom paper.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPageSize>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <filesystem>
#include <iterator>
#include <regex>

#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_ids.h"
#include "support/fresh_install.h"
#include "support/pdf_text.h"
#include "ui/print/print_setup.h"

namespace avistrel::ui {
namespace {

namespace fs = std::filesystem;
using testing::FreshInstall;
using testing::pdfPageCount;
using testing::pdfText;

// Prints the kind of report to a PDF file and gives its text.
std::string printed(FreshInstall& s, int kind, const char* name) {
    s.model->PrintKind = kind;
    PrintSetup window(*s.model, s.window->grids, s.prompter, "DemoFarm", s.window.get());
    const fs::path file = s.program / name;
    EXPECT_TRUE(window.printToPdf(file)) << name;
    EXPECT_GE(pdfPageCount(file), 1) << name;
    return pdfText(file);
}

bool holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The printed text with the lines of a wrapped cell joined again: a name wrapped within its column
// is still printed whole.
std::string joinedLines(std::string text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n') {
            out += text[i];
        } else if (out.empty() || out.back() != '-') {
            out += ' ';
        }
    }
    return out;
}

TEST(PrintWindowTest, EachKindOfReportPrintsItsText) {
    FreshInstall s("print_kinds");
    s.choose("DemoFarm");
    const std::string header = langText(*s.model, 486);

    const std::string matrix = printed(s, 3, "matrix.pdf");
    EXPECT_TRUE(holds(matrix, header)) << matrix;
    EXPECT_TRUE(holds(matrix, "DemoFarm  " + langText(*s.model, 251))) << matrix;
    EXPECT_TRUE(holds(matrix, "Price")) << matrix;
    EXPECT_TRUE(holds(joinedLines(matrix), s.model->IngName(s.model->IngCount))) << matrix;
    EXPECT_DOUBLE_EQ(s.model->NutMatrix(1, 1), 100) << "the matrix keeps its amounts";

    // The current formulas come after the report text, with the diets' nutrients.
    core::Grid& formula = s.window->grids.Gridformula;
    formula.setTextMatrix(0, 2, "Diet 1");
    formula.setTextMatrix(1, 1, "Maize");
    formula.setTextMatrix(1, 2, "61.25");
    s.model->ReportText = "Flock report of the run";
    const std::string current = printed(s, 2, "current.pdf");
    for (const char* part : {"Flock report of the run", "Ingredient Formulas for 4 diets", "Maize", "61.25",
                             "Nutrients in Diets", "Starter", "Withdrawal"})
        EXPECT_TRUE(holds(current, part)) << part << "\n" << current;

    // The formulas alone, the nutrients only on request.
    s.prompter.expectYesNo("Do you want Nutrients in the Diets as Well?", false);
    const std::string formulas = printed(s, 8, "formulas.pdf");
    EXPECT_TRUE(holds(formulas, "Maize"));
    EXPECT_FALSE(holds(formulas, "Nutrients in Diets"));
    EXPECT_FALSE(holds(formulas, "Flock report of the run"));

    // A report file.
    fs::copy_file(AVISTREL_FIXTURE_DIR "/optimisation_report/OPTNorthMAR 25.TXT", s.program / "report.txt");
    s.model->PrintFileName = (s.program / "report.txt").string();
    const std::string report = printed(s, 1, "report.pdf");
    for (const char* part : {"Location Name", "North", "Optimized", "Fish meal"})
        EXPECT_TRUE(holds(report, part)) << part << "\n" << report;
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
}

TEST(PrintWindowTest, ThePrintedCurrentCalcHoldsTheFlocksResultsAndWhatItsCostHolds) {
    FreshInstall s("print_current_calc");
    s.runDemoCurrentCalc();
    MainWindow& w = *s.window;
    w.PrintCurr->trigger();
    auto* window = w.findChild<PrintSetup*>("frmSetup");
    ASSERT_NE(window, nullptr);
    const fs::path file = s.program / "current_calc.pdf";
    ASSERT_TRUE(window->printToPdf(file));
    const std::string printed = pdfText(file);
    const DataModel& m = *s.model;
    for (const std::string& part :
         {"Live weight  " + w.textCurrLivewt->text().toStdString(), "Age  " + w.Text6->text().toStdString(),
          "Feed to gain  " + w.TextCurrFG->text().toStdString(),
          "Cost per bird  " + w.Text8->text().toStdString(), "feed " + FormatSig4(m.FeedCostPerBird),
          "chick " + FormatSig4(m.ChickCost), "milling and hauling " + FormatSig4(m.MillCostPerBird),
          std::string("Ingredient Formulas for 4 diets")})
        EXPECT_TRUE(holds(printed, part)) << part << "\n" << printed;
    window->close();
}

// Each run adds a summary to the report; on the page its lines break between pairs only, so that
// every label is printed on the line of its value, in the first summary and in the repeated ones.
TEST(PrintWindowTest, EveryPrintedSummaryKeepsEachLabelOnTheLineOfItsValue) {
    FreshInstall s("print_summary_pairs");
    s.runDemoCurrentCalc();
    MainWindow& w = *s.window;
    w.Command1->click();
    ASSERT_TRUE(w.currentFlock->lastCurrentCalc().completed());
    w.PrintCurr->trigger();
    auto* window = w.findChild<PrintSetup*>("frmSetup");
    ASSERT_NE(window, nullptr);
    const fs::path file = s.program / "summaries.pdf";
    ASSERT_TRUE(window->printToPdf(file));
    std::string printed = pdfText(file);
    for (std::size_t at; (at = printed.find("\xC2\xA0")) != std::string::npos;) printed.replace(at, 2, " ");
    const std::string cost = w.Text8->text().toStdString();
    const std::string age = w.Text6->text().toStdString();
    for (const std::string& pair :
         {"Cost / Bird +" + cost, "Flock Age +" + age, std::string("Kestovarn +[0-9]")}) {
        const std::regex onOneLine(pair);
        const auto found = std::distance(std::sregex_iterator(printed.begin(), printed.end(), onOneLine),
                                         std::sregex_iterator());
        EXPECT_EQ(found, 2) << pair << "\n" << printed;
    }
    window->close();
}

TEST(PrintWindowTest, PaperLayoutZoomAndPages) {
    FreshInstall s("print_layout");
    s.choose("DemoFarm");
    s.model->PrintKind = 3;
    PrintSetup w(*s.model, s.window->grids, s.prompter, "DemoFarm", s.window.get());
    EXPECT_EQ(w.cmbDevice->currentIndex(), w.pdfEntry());
    EXPECT_EQ(w.printer().outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(w.zoom(), 50);
    for (int z : {75, 100, 100}) {
        w.CMDZOOMIN_Click();
        EXPECT_EQ(w.zoom(), z);
    }
    for (int z : {75, 50, 30}) {
        w.CMDzoomout_Click();
        EXPECT_EQ(w.zoom(), z);
    }

    const fs::path one = s.program / "one.pdf", two = s.program / "two.pdf";
    ASSERT_TRUE(w.printToPdf(one));
    w.cmbColumns->setCurrentIndex(1);
    emit w.cmbColumns->activated(1);
    EXPECT_EQ(w.pageColumns(), 2);
    ASSERT_TRUE(w.printToPdf(two));
    // The matrix's tables are split to fit the narrower column, so two columns take no more sheets,
    // and every ingredient is still printed.
    EXPECT_LE(pdfPageCount(two), pdfPageCount(one));
    EXPECT_TRUE(holds(joinedLines(pdfText(two)), s.model->IngName(s.model->IngCount)));

    EXPECT_EQ(w.cmbBorders->count(), 4);
    w.cmbBorders->setCurrentIndex(3);
    emit w.cmbBorders->activated(3);
    EXPECT_EQ(w.tableBorder(), 3);

    w.opOrient[1]->click();
    EXPECT_EQ(w.printer().pageLayout().orientation(), QPageLayout::Landscape);

    EXPECT_FALSE(w.txtPaperSize[0]->isEnabled());
    const int custom = w.cmbPaperSizes->findText("Custom");
    ASSERT_GE(custom, 0);
    w.cmbPaperSizes->setCurrentIndex(custom);
    emit w.cmbPaperSizes->activated(custom);
    EXPECT_TRUE(w.txtPaperSize[0]->isEnabled());

    // Typed over what the box shows, and left.
    w.txtMargin[0]->selectAll();
    QTest::keyClicks(w.txtMargin[0], "1.5");
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(w.txtMargin[0], &out);
    QCoreApplication::processEvents();
    EXPECT_NEAR(w.printer().pageLayout().margins(QPageLayout::Inch).left(), 1.5, 1e-9);
    EXPECT_EQ(w.txtMargin[0]->text(), "1.5\"");

    // A margin or paper size that is no number of its range is named with its range; the box shows
    // the value in force again and the page keeps it.
    const struct {
        QLineEdit* box;
        const char* typed;
        const char* says;  // "" when taken
        const char* shows;
    } cases[] = {
        {w.txtMargin[0], "abc", "In Left margin, inches, abc is not a number. Type a number from 0 to 5;",
         "1.5\""},
        {w.txtMargin[0], "-1", "In Left margin, inches, -1 is outside the range 0 to 5.", "1.5\""},
        {w.txtMargin[0], "7", "In Left margin, inches, 7 is outside the range 0 to 5.", "1.5\""},
        {w.txtMargin[0], "1.5\"", "", "1.5\""},  // left as shown
        {w.txtMargin[3], "0.75", "", "0.75\""},
        {w.txtMargin[3], "0,75", "In Bottom margin, inches, 0,75 is not a number as written here", "0.75\""},
        {w.txtPaperSize[0], "0.5", "In Paper height, inches, 0.5 is outside the range 1 to 100.", nullptr},
        {w.txtPaperSize[1], "wide", "In Paper width, inches, wide is not a number.", nullptr},
    };
    for (const auto& c : cases) {
        const QString before = c.box->text();
        const QSizeF paper = w.printer().pageLayout().pageSize().size(QPageSize::Inch);
        c.box->selectAll();
        QTest::keyClicks(c.box, c.typed);
        const std::size_t told = s.prompter.shown().size();
        QCoreApplication::sendEvent(c.box, &out);
        QCoreApplication::processEvents();
        if (*c.says == 0) {
            EXPECT_EQ(s.prompter.shown().size(), told) << c.typed;
        } else {
            ASSERT_EQ(s.prompter.shown().size(), told + 1) << c.typed;
            EXPECT_EQ(s.prompter.shown().back().rfind(c.says, 0), 0u) << s.prompter.shown().back();
            EXPECT_EQ(c.box->text(), c.shows ? QString(c.shows) : before) << c.typed;
        }
        if (c.shows) {
            EXPECT_EQ(c.box->text(), c.shows) << c.typed;
        }
        EXPECT_EQ(w.printer().pageLayout().pageSize().size(QPageSize::Inch), paper) << c.typed;
    }
    EXPECT_NEAR(w.printer().pageLayout().margins(QPageLayout::Inch).left(), 1.5, 1e-9);
    EXPECT_NEAR(w.printer().pageLayout().margins(QPageLayout::Inch).bottom(), 0.75, 1e-9);
}

// The margins and the paper's size show and take numbers in the format of the windows: the separator
// of the decimal-comma setting.
TEST(PrintWindowTest, MeasuresInTheNumberFormatInForce) {
    FreshInstall s("print_measures");
    s.choose("DemoFarm");
    s.model->PrintKind = 3;
    const struct {
        int decimalComma;
        const char* typed;
        const char* margin;
        const char* a4Height;
    } cases[] = {
        {0, "1.5", "1.5\"", "11.69\""}, {1, "1,5", "1,5\"", "11,69\""}, {1, "0,25\"", "0,25\"", "11,69\""}};
    for (const auto& c : cases) {
        s.model->DecimalComma = c.decimalComma;
        PrintSetup w(*s.model, s.window->grids, s.prompter, "DemoFarm", s.window.get());
        w.show();
        const int a4 = w.cmbPaperSizes->findData(9);
        ASSERT_GE(a4, 0);
        w.cmbPaperSizes->setCurrentIndex(a4);
        emit w.cmbPaperSizes->activated(a4);
        EXPECT_EQ(w.txtPaperSize[0]->text().toStdString(), c.a4Height) << c.typed;
        w.txtMargin[0]->setFocus();
        w.txtMargin[0]->selectAll();
        QTest::keyClicks(w.txtMargin[0], c.typed);
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(w.txtMargin[0], &out);
        QCoreApplication::processEvents();
        EXPECT_NEAR(w.printer().pageLayout().margins(QPageLayout::Inch).left(), TextToDouble(c.typed), 1e-9)
            << c.typed;
        EXPECT_EQ(w.txtMargin[0]->text().toStdString(), c.margin) << c.typed;
    }
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.shown());
}

// Where the locale measures in metres the margins and the paper's height and width are in
// millimetres, on A4 as on any paper: shown, typed, refused with their range in millimetres and
// stepped a millimetre at a time; a locale that measures in inches, and the plain C locale, keep
// inches.
TEST(PrintWindowTest, MarginsAndPaperSizeInMillimetresWhereTheLocaleIsMetric) {
    FreshInstall s("print_metric");
    s.choose("DemoFarm");
    s.model->PrintKind = 3;
    const QLocale before;
    const struct {
        QLocale locale;
        int decimalComma;
        const char* typed;
        double inches;
        const char* shows;
        const char* refusal;
        const char* a4[2];         // A4's height and width as shown
        const char* customHeight;  // typed for a custom paper, and read in inches
        double customInches;
    } cases[] = {
        {QLocale(QLocale::Portuguese, QLocale::Brazil),
         1,
         "20",
         20 / 25.4,
         "20 mm",
         "In Left margin, mm, 200 is outside the range 0 to 127.",
         {"297 mm", "210 mm"},
         "300",
         300 / 25.4},
        {QLocale(QLocale::German, QLocale::Germany),
         0,
         "12.7mm",
         0.5,
         "12.7 mm",
         "In Left margin, mm, 200 is outside the range 0 to 127.",
         {"297 mm", "210 mm"},
         "254",
         10},
        {QLocale(QLocale::English, QLocale::UnitedStates),
         0,
         "1.5",
         1.5,
         "1.5\"",
         "In Left margin, inches, 200 is outside the range 0 to 5.",
         {"11.69\"", "8.27\""},
         "10",
         10},
        {QLocale::c(),
         0,
         "1.5",
         1.5,
         "1.5\"",
         "In Left margin, inches, 200 is outside the range 0 to 5.",
         {"11.69\"", "8.27\""},
         "10",
         10},
    };
    for (const auto& c : cases) {
        QLocale::setDefault(c.locale);
        s.model->DecimalComma = c.decimalComma;
        PrintSetup w(*s.model, s.window->grids, s.prompter, "DemoFarm", s.window.get());
        w.show();
        const int a4 = w.cmbPaperSizes->findData(9);
        ASSERT_GE(a4, 0);
        w.cmbPaperSizes->setCurrentIndex(a4);
        emit w.cmbPaperSizes->activated(a4);
        const std::string name = c.locale.name().toStdString();
        EXPECT_EQ(w.txtPaperSize[0]->text().toStdString(), c.a4[0]) << name;
        EXPECT_EQ(w.txtPaperSize[1]->text().toStdString(), c.a4[1]) << name;
        QFocusEvent out(QEvent::FocusOut);
        for (const char* typed : {c.typed, "200"}) {
            w.txtMargin[0]->setFocus();
            w.txtMargin[0]->selectAll();
            QTest::keyClicks(w.txtMargin[0], typed);
            QCoreApplication::sendEvent(w.txtMargin[0], &out);
            QCoreApplication::processEvents();
            EXPECT_NEAR(w.printer().pageLayout().margins(QPageLayout::Inch).left(), c.inches, 1e-9) << name;
            EXPECT_EQ(w.txtMargin[0]->text().toStdString(), c.shows) << name;
        }
        ASSERT_FALSE(s.prompter.shown().empty());
        EXPECT_EQ(s.prompter.shown().back().rfind(c.refusal, 0), 0u) << s.prompter.shown().back();
        // A click of the scroll bar's lower arrow raises the margin a step: a millimetre or a tenth of an
        // inch.
        w.scrlMargin[0]->setValue(w.scrlMargin[0]->value() - 1);
        const double step = std::string(c.shows).ends_with("mm") ? 1 / 25.4 : 0.1;
        EXPECT_NEAR(w.printer().pageLayout().margins(QPageLayout::Inch).left(), c.inches + step, 1e-9)
            << name;

        // A custom paper's height typed in the unit shown.
        const int custom = w.cmbPaperSizes->findData(core::kCustomPaper);
        ASSERT_GE(custom, 0);
        w.cmbPaperSizes->setCurrentIndex(custom);
        emit w.cmbPaperSizes->activated(custom);
        w.txtPaperSize[0]->setFocus();
        w.txtPaperSize[0]->selectAll();
        QTest::keyClicks(w.txtPaperSize[0], c.customHeight);
        QCoreApplication::sendEvent(w.txtPaperSize[0], &out);
        QCoreApplication::processEvents();
        EXPECT_NEAR(w.printer().pageLayout().pageSize().size(QPageSize::Inch).height(), c.customInches, 0.01)
            << name;
    }
    QLocale::setDefault(before);
}

TEST(PrintWindowTest, CaptionsFollowPortugueseAndBack) {
    FreshInstall s("print_language");
    s.choose("DemoFarm");
    s.model->PrintKind = 3;
    PrintSetup w(*s.model, s.window->grids, s.prompter, "DemoFarm", s.window.get());
    w.show();
    EXPECT_TRUE(w.captionMisses().empty()) << ::testing::PrintToString(w.captionMisses());
    const int custom = w.cmbPaperSizes->findData(core::kCustomPaper);
    ASSERT_GE(custom, 0);
    w.txtMargin[0]->setText("1.5");
    w.CMDZOOMIN_Click();
    // A report another window built: its words are its own, the program's title follows.
    core::PrintDocument given;
    given.header = langText(*s.model, kTextProgramTitle);
    given.blocks.push_back({false, "Flock report of the run", {}});
    PrintSetup other(*s.model, s.prompter, given, s.window.get());

    struct Shown {
        const char* control;
        const char* english;
        const char* portuguese;
    };
    const Shown shown[] = {
        {"fraPaperSize", "Paper Size", "Tamanho do Papel"}, {"lblMargin0", "Le&ft", "&Esquerda"},
        {"opOrient1", "&Landscape", "&Paisagem"},           {"CMDZOOMIN", "Zoom In", "Ampliar"},
        {"cmdOK", "Print and Exit", "Imprimir e Sair"},     {"CmdCancel", "Cancel", "Cancelar"},
    };
    auto captionOf = [&](const char* control) -> QString {
        QObject* o = w.findChild<QObject*>(control);
        if (auto* group = qobject_cast<QGroupBox*>(o)) return group->title();
        if (auto* label = qobject_cast<QLabel*>(o)) return label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(o)) return button->text();
        return "(no control)";
    };
    auto expectLanguage = [&](bool portuguese) {
        for (const Shown& c : shown)
            EXPECT_EQ(captionOf(c.control), portuguese ? c.portuguese : c.english) << c.control;
        EXPECT_EQ(w.cmbPaperSizes->itemText(custom), portuguese ? "Personalizado" : "Custom");
        EXPECT_EQ(w.cmbPaperSizes->itemText(w.cmbPaperSizes->findData(1)),
                  portuguese ? "Carta 8 1/2 x 11 pol." : "Letter 8 1/2 x 11 in");
        EXPECT_EQ(w.cmbPaperSizes->itemText(w.cmbPaperSizes->findData(9)), "A4 210 x 297 mm");
        EXPECT_EQ(w.cmbDevice->itemText(w.pdfEntry()), portuguese ? "Arquivo PDF" : "PDF file");
        EXPECT_EQ(w.windowTitle().toStdString(), langText(*s.model, kTextTitlePrint));
        EXPECT_TRUE(w.captionMisses().empty()) << ::testing::PrintToString(w.captionMisses());
        // Only words change: the margin typed, the orientation and the paper chosen stay.
        EXPECT_EQ(w.txtMargin[0]->text(), "1.5");
        EXPECT_TRUE(w.opOrient[0]->isChecked());
        EXPECT_EQ(w.cmbPaperSizes->findData(core::kCustomPaper), custom);
        EXPECT_EQ(w.cmbPaperSizes->currentData(), 9);
        EXPECT_EQ(w.printer().pageLayout().pageSize().id(), QPageSize::A4);
        // The PDF file chosen again in either language prints to the PDF file still.
        EXPECT_EQ(w.cmbDevice->currentIndex(), w.pdfEntry());
        emit w.cmbDevice->activated(w.pdfEntry());
        EXPECT_EQ(w.printer().outputFormat(), QPrinter::PdfFormat);
        // The matrix is laid out again with its headings in the language chosen, at the zoom chosen.
        const std::string title = s.model->Lingafranca(portuguese ? 1 : 0, kTextProgramTitle);
        EXPECT_EQ(w.document().header, title);
        EXPECT_NE(w.document().plainText().find("DemoFarm  " + langText(*s.model, kTextMatrixReport)),
                  std::string::npos);
        EXPECT_EQ(w.zoom(), 75);
        EXPECT_EQ(other.document().header, title);
        EXPECT_EQ(other.document().plainText(), title + "\nFlock report of the run\n");
    };
    expectLanguage(false);
    s.window->switchLanguage(1);
    QCoreApplication::processEvents();
    expectLanguage(true);
    // The settings beside the preview widen to the longer captions.
    auto* settings = w.findChild<QScrollArea*>();
    ASSERT_NE(settings, nullptr);
    EXPECT_GE(settings->minimumWidth(), settings->widget()->sizeHint().width());
    s.window->switchLanguage(0);
    QCoreApplication::processEvents();
    expectLanguage(false);
}

// Every paper of the list is named with the size it prints, in inches or millimetres, in both
// languages: English in "in" with decimal points, Portuguese in "pol." with decimal commas.
TEST(PrintWindowTest, PaperNamesTellTheSizeThatPrints) {
    FreshInstall s("print_paper_names");
    s.choose("DemoFarm");
    s.model->PrintKind = 3;
    PrintSetup w(*s.model, s.window->grids, s.prompter, "DemoFarm", s.window.get());
    ASSERT_EQ(w.printer().outputFormat(), QPrinter::PdfFormat);
    const QRegularExpression size(
        R"((\d+(?:[.,]\d+)?(?: \d+/\d+)?) ?x ?(\d+(?:[.,]\d+)?(?: \d+/\d+)?)(?: (mm|in|pol\.))?$)");
    // "8 1/2", "3.875" or "3,875" as a number.
    auto number = [](QString text) {
        text.replace(',', '.');
        const QStringList parts = text.split(' ');
        double value = parts[0].toDouble();
        if (parts.size() == 2)
            value += parts[1].section('/', 0, 0).toDouble() / parts[1].section('/', 1).toDouble();
        return value;
    };
    int measured = 0;
    for (int language : {0, 1}) {
        s.window->switchLanguage(language);
        QCoreApplication::processEvents();
        for (int i = 0; i < w.cmbPaperSizes->count(); ++i) {
            const int code = w.cmbPaperSizes->itemData(i).toInt();
            if (code == core::kCustomPaper) continue;
            const QString name = w.cmbPaperSizes->itemText(i);
            EXPECT_EQ(name.toStdString(), langText(*s.model, core::paperSizeText(code))) << code;
            const QRegularExpressionMatch m = size.match(name);
            if (!m.hasMatch()) continue;  // the sheets named by their letter
            ++measured;
            const bool mm = m.captured(3) == "mm";
            if (!mm && !m.captured(3).isEmpty()) {
                EXPECT_EQ(m.captured(3), language == 1 ? "pol." : "in") << name.toStdString();
            }
            const QChar otherSeparator = language == 1 ? '.' : ',';
            EXPECT_FALSE(m.captured(1).contains(otherSeparator) || m.captured(2).contains(otherSeparator))
                << name.toStdString();
            const QSizeF paper =
                PrintSetup::paperOfCode(code).size(mm ? QPageSize::Millimeter : QPageSize::Inch);
            const double tolerance = mm ? 1 : 0.02;
            EXPECT_NEAR(number(m.captured(1)), paper.width(), tolerance) << name.toStdString();
            EXPECT_NEAR(number(m.captured(2)), paper.height(), tolerance) << name.toStdString();
        }
    }
    EXPECT_GE(measured, 2 * 60);
    // Chosen, the paper prints at the size its name tells: Tabloid Extra 11.69 x 18 in.
    const int tabloidExtra = w.cmbPaperSizes->findData(52);
    ASSERT_GE(tabloidExtra, 0);
    w.cmbPaperSizes->setCurrentIndex(tabloidExtra);
    emit w.cmbPaperSizes->activated(tabloidExtra);
    const QSizeF printed = w.printer().pageLayout().pageSize().size(QPageSize::Inch);
    EXPECT_NEAR(printed.width(), 11.69, 0.005);
    EXPECT_NEAR(printed.height(), 18, 0.005);
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.shown());
}

}  // namespace
}  // namespace avistrel::ui
