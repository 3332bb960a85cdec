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
#include <string>

#include "core/grid/prompter.h"
#include "platform/qt/qt_prompter.h"
#include "support/fresh_install.h"

namespace avistrel::ui {
namespace {

using testing::FreshInstall;

// The captions of the buttons of the dialog the prompter shows next, without their access-key
// marks, read while it waits for the user; the dialog is then cancelled.
std::string buttonsOfNextDialog() {
    std::string captions;
    QTimer::singleShot(0, [&captions] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog) return;
        QAbstractButton* cancel = nullptr;
        if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
            for (QAbstractButton* b : box->buttons()) captions += b->text().remove('&').toStdString() + "|";
            cancel = box->button(QMessageBox::Cancel);
        } else if (auto* buttons = dialog->findChild<QDialogButtonBox*>()) {
            for (QAbstractButton* b : buttons->buttons())
                captions += b->text().remove('&').toStdString() + "|";
            cancel = buttons->button(QDialogButtonBox::Cancel);
        }
        if (cancel)
            cancel->click();
        else
            dialog->close();
    });
    return captions;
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
            std::string captions = buttonsOfNextDialog();
            EXPECT_EQ(prompter.askYesNoCancel("Save?"), core::YesNoCancel::Cancel);
            return captions;
        };
        const auto chooseFile = [&] {
            std::string captions = buttonsOfNextDialog();
            EXPECT_FALSE(prompter.chooseOpenFile({.title = "Open", .filter = "All|*.*"}));
            return captions;
        };
        // The program starts in English.
        EXPECT_EQ(ask(), "Yes|No|Cancel|");
        EXPECT_EQ(chooseFile(), "Open|Cancel|");
        w.switchLanguage(1);
        EXPECT_EQ(ask(), "Sim|Não|Cancelar|");
        EXPECT_EQ(chooseFile(), "Abrir|Cancelar|");
        w.switchLanguage(0);
        EXPECT_EQ(ask(), "Yes|No|Cancel|");
        EXPECT_EQ(chooseFile(), "Open|Cancel|");
    }
    QLocale::setDefault(desktopBefore);
}

}  // namespace
}  // namespace avistrel::ui
