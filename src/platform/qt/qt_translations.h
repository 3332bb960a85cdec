// Qt's own texts (message-box buttons, file dialogs) in the user's language, from the translations
// shipped with Qt.
#pragma once

#include <QLocale>
#include <QTranslator>
#include <memory>

namespace avistrel::platform {

// Loads and installs Qt's translation for the locale's language (qtbase_pt_BR for Brazilian
// Portuguese, qtbase_de for German, ...) from Qt's translations folder. Null when Qt ships none for
// it or the file is not installed: Qt's texts then stay in English. The translation stays installed
// for as long as the returned object lives.
std::unique_ptr<QTranslator> installQtTranslation(const QLocale& locale);

}  // namespace avistrel::platform
