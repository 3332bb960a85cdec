// The numbers of a chart's axes, written as the windows write numbers.
#include "platform/qt/chart_numbers.h"

#include <QChart>

namespace avistrel::platform {

QLocale numberLocale(char decimalSeparator) {
    QLocale locale;
    if (locale.decimalPoint() != QChar(decimalSeparator))
        locale = decimalSeparator == ',' ? QLocale(QLocale::Portuguese, QLocale::Brazil) : QLocale::c();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

void showNumbersWith(QChart& chart, char decimalSeparator) {
    chart.setLocale(numberLocale(decimalSeparator));
    chart.setLocalizeNumbers(true);
}

}  // namespace avistrel::platform
