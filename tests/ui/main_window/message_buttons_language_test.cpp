// The standard buttons of the program's questions and file dialogs read in the language chosen in the
// program, whatever the desktop's language: English chosen on a Brazilian desktop asks with
// Yes / No / Cancel, Português chosen on an English or a plain C desktop with Sim / Não / Cancelar.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <set>
#include <string>

#include "core/grid/prompter.h"
#include "platform/qt/qt_prompter.h"
#include "support/fresh_install.h"

namespace avistrel::ui {
namespace {

using testing::FreshInstall;

// The captions of the buttons of the dialog that ask shows, without their access-key marks and in
// alphabetical order (the desktop's style orders the buttons), read while the dialog waits for the
// user; the dialog is then cancelled.
std::string buttonsOfDialogShownBy(const std::function<void()>& ask) {
    std::set<std::string> captions;
    QTimer::singleShot(0, [&captions] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog) return;
        QAbstractButton* cancel = nullptr;
        if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
            for (QAbstractButton* b : box->buttons()) captions.insert(b->text().remove('&').toStdString());
            cancel = box->button(QMessageBox::Cancel);
        } else if (auto* buttons = dialog->findChild<QDialogButtonBox*>()) {
            for (QAbstractButton* b : buttons->buttons())
                captions.insert(b->text().remove('&').toStdString());
            cancel = buttons->button(QDialogButtonBox::Cancel);
        }
        if (cancel)
            cancel->click();
        else
            dialog->close();
    });
    ask();
    std::string joined;
    for (const std::string& c : captions) joined += c + "|";
    return joined;
}

TEST(MessageButtonsLanguage, FollowTheLanguageChosenOnAnyDesktop) {
    const QLocale desktopBefore;
    for (const char* desktop : {"pt_BR", "en_US", "C"}) {
        SCOPED_TRACE(desktop);
        QLocale::setDefault(QLocale(desktop));
        FreshInstall s(std::string("message_buttons_") + desktop);
        MainWindow& w = *s.window;
        platform::QtPrompter prompter(&w);
        w.show();

        const auto ask = [&] {
            return buttonsOfDialogShownBy(
                [&] { EXPECT_EQ(prompter.askYesNoCancel("Save?"), core::YesNoCancel::Cancel); });
        };
        const auto chooseFile = [&] {
            return buttonsOfDialogShownBy([&] {
                EXPECT_FALSE(prompter.chooseOpenFile({"Open", "All|*.*", {}, {}}));
            });
        };
        // The program starts in English.
        EXPECT_EQ(ask(), "Cancel|No|Yes|");
        EXPECT_EQ(chooseFile(), "Cancel|Open|");
        w.switchLanguage(1);
        EXPECT_EQ(ask(), "Cancelar|Não|Sim|");
        EXPECT_EQ(chooseFile(), "Abrir|Cancelar|");
        w.switchLanguage(0);
        EXPECT_EQ(ask(), "Cancel|No|Yes|");
        EXPECT_EQ(chooseFile(), "Cancel|Open|");
    }
    QLocale::setDefault(desktopBefore);
}

}  // namespace
}  // namespace avistrel::ui
