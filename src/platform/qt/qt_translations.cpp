// Qt's own texts in the user's language, from the translations shipped with Qt.
#include "platform/qt/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace avistrel::platform {

std::unique_ptr<QTranslator> installQtTranslation(const QLocale& locale) {
    auto translator = std::make_unique<QTranslator>();
    // load() tries the locale's UI languages from the most to the least specific name.
    if (!translator->load(locale, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return nullptr;
    if (!QCoreApplication::installTranslator(translator.get())) return nullptr;
    return translator;
}

}  // namespace avistrel::platform
