// Qt's own texts follow the system language: the standard buttons of the program's message boxes
// read in the user's language when Qt ships a translation for it, in English otherwise.
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPushButton>
#include <string>

#include "platform/qt/qt_translations.h"

namespace avistrel::platform {
namespace {

// The captions of a Yes / No / Cancel box's buttons, without their access-key marks.
std::string buttonCaptions() {
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel | QMessageBox::Ok);
    QString captions;
    for (auto b : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel, QMessageBox::Ok})
        captions += box.button(b)->text().remove('&') + "|";
    return captions.toStdString();
}

TEST(QtTranslationTest, StandardButtonsSpeakTheSystemLanguage) {
    const struct {
        const char* locale;
        bool translated;
        std::string captions;
    } cases[] = {
        {"pt_BR", true, "Sim|Não|Cancelar|OK|"},
        {"de_DE", true, "Ja|Nein|Abbrechen|OK|"},
        // English needs no translation, and a language Qt ships none for keeps the English texts.
        {"en_US", false, "Yes|No|Cancel|OK|"},
        {"sw_KE", false, "Yes|No|Cancel|OK|"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        const auto installed = installQtTranslation(QLocale(c.locale));
        EXPECT_EQ(installed != nullptr, c.translated);
        EXPECT_EQ(buttonCaptions(), c.captions);
    }
    // Once the translation is gone, Qt's texts are English again.
    EXPECT_EQ(buttonCaptions(), "Yes|No|Cancel|OK|");
}

}  // namespace
}  // namespace avistrel::platform
