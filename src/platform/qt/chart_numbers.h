// The numbers of a chart's axes, written as the windows write numbers.
#pragma once

#include <QLocale>

class QChart;

namespace avistrel::platform {

// The locale whose numbers have the decimal separator given and no thousands marks: the desktop's
// own when its separator is that one, otherwise one that has it.
QLocale numberLocale(char decimalSeparator);

// The chart writes the numbers of its axes with the decimal separator the windows show (the
// program's decimal-comma setting), without thousands marks, as the grids do.
void showNumbersWith(QChart& chart, char decimalSeparator);

}  // namespace avistrel::platform
