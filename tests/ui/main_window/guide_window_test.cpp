// Help opens the user guide shipped with the program, in the language in use, in a window of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFragment>

#include "core/workspace/main_form.h"
#include "support/fresh_install.h"
#include "ui/main_window/current_flock_commands.h"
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

// A guide page as it was installed.
std::string readGuide(const std::filesystem::path& page) {
    std::ifstream in(page, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The image names of a document, in the order they stand.
std::vector<QString> imageNames(const QTextDocument& document) {
    std::vector<QString> names;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                names.push_back(it.fragment().charFormat().toImageFormat().name());
    return names;
}

// The pictures of the main road come with the guide into the program folder, and the guide's window
// finds and shows each of them, in either language.
TEST(GuideWindowTest, TheGuideShowsItsPictures) {
    FreshInstall s("guide_pictures");
    MainWindow& w = *s.window;
    for (int language : {0, 1}) {
        s.model->Language = language;
        w.HelpClk->trigger();
        QApplication::processEvents();
        const auto windows = w.findChildren<GuideWindow*>();
        ASSERT_EQ(windows.size(), 1) << language;
        QTextDocument* document = windows.front()->browser->document();
        const std::vector<QString> names = imageNames(*document);
        EXPECT_GE(names.size(), 7u) << language;
        for (const QString& name : names) {
            const QVariant picture = document->resource(QTextDocument::ImageResource, QUrl(name));
            QImage image;
            if (picture.canConvert<QImage>()) image = picture.value<QImage>();
            if (image.isNull() && picture.canConvert<QPixmap>()) image = picture.value<QPixmap>().toImage();
            if (image.isNull()) image = QImage::fromData(picture.toByteArray());
            EXPECT_FALSE(image.isNull()) << language << ": " << name.toStdString();
        }
    }
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
}

// The figures the guide tells a newcomer to expect from the first Current Calc on the demo are the
// ones the program shows, in both guides: a change of the model or of the demo that moves them makes
// the guide wrong.
TEST(GuideWindowTest, TheGuidesDemoFiguresAreThoseOfTheFirstCurrentCalc) {
    FreshInstall s("guide_demo_figures");
    MainWindow& w = *s.window;
    s.choose("DemoFarm");
    w.SSTab1->setCurrentIndex(core::kCurrentFlockTab);
    w.Command1->click();
    ASSERT_TRUE(w.currentFlock->lastCurrentCalc().completed())
        << ::testing::PrintToString(s.prompter.shown());
    struct Box {
        const char* english;
        const char* portuguese;
        QLineEdit* box;
    };
    const Box boxes[] = {{"Flock Final Weight", "Peso Final do Lote", w.textCurrLivewt},
                         {"Final Age", "Idade Final", w.Text6},
                         {"Flock Feed Conversion", "Conv. Alimentar do Lote", w.TextCurrFG},
                         {"Cost / Bird", "Custo / Ave", w.Text8},
                         {"Cost/Tonne", "Custo/Tonelada", w.TextCostperTon}};
    const std::string english = readGuide(s.program / "help/index.html");
    const std::string portuguese = readGuide(s.program / "help/index-pt.html");
    for (const Box& b : boxes) {
        const std::string figure = b.box->text().toStdString();
        ASSERT_FALSE(figure.empty()) << b.english;
        // The Portuguese guide writes its figures with the decimal comma, as a Brazilian desktop shows them.
        std::string withComma = figure;
        std::replace(withComma.begin(), withComma.end(), '.', ',');
        for (const auto& [guide, caption, shown] :
             {std::tuple{&english, b.english, figure}, {&portuguese, b.portuguese, withComma}}) {
            const std::string row = "<b class=\"control\">" + std::string(caption) + "</b></td><td>" + shown;
            EXPECT_NE(guide->find(row), std::string::npos)
                << "the demo's table names no " << shown << " for " << caption;
        }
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
