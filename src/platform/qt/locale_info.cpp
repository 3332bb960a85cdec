// The user's regional settings: language name, short-date pattern and decimal separator.
#include "platform/qt/locale_info.h"

#include <clocale>

#include <QLocale>

namespace avistrel::platform {

std::string GetInfo(int item) {
    const QLocale locale = QLocale::system();
    switch (item) {
        case kLocaleNativeLanguageName:
            return locale.nativeLanguageName().toStdString();
        case kLocaleEnglishLanguageName:
            return QLocale::languageToString(locale.language()).toStdString();
        case kLocaleShortDate:
            // A desktop without regional settings (the C locale) has no order of its own: the dates
            // keep the order the program's files use.
            if (locale.language() == QLocale::C) return {};
            return locale.dateFormat(QLocale::ShortFormat).toStdString();
        default:
            return {};
    }
}

char localeDecimalPoint() {
    const QString point = QLocale().decimalPoint();
    return point.size() == 1 && point[0].unicode() < 128 ? static_cast<char>(point[0].unicode()) : '.';
}

void keepPlainNumbersInTheCLibrary() { std::setlocale(LC_NUMERIC, "C"); }

}  // namespace avistrel::platform
