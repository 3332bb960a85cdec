// The desktops the demo is tried on: English with a decimal point and the month first, Portuguese
// with a decimal comma and the day first.
#pragma once

#include <QAction>
#include <string>

#include "support/fresh_install.h"
#include "ui/main_window/main_window.h"

namespace avistrel::ui::testing {

struct Desktop {
    const char* name;
    bool portuguese;
    int decimalComma;
    const char* datePattern;
};
inline constexpr Desktop kDesktops[] = {
    {"English, decimal point", false, 0, "M/d/yy"},
    {"Portuguese, decimal comma", true, 1, "dd/MM/yyyy"},
};

// The demo started on the desktop, in its language, with Current Calc run on its diets.
inline void startDemo(FreshInstall& s, const Desktop& d) {
    s.model->DecimalComma = d.decimalComma;
    s.model->ShortDateFormat = d.datePattern;
    if (d.portuguese) s.window->PortChoice->trigger();
    s.runDemoCurrentCalc();
}

// A number as the user types it on the desktop.
inline std::string typed(const Desktop& d, std::string text) {
    if (d.decimalComma)
        for (char& c : text)
            if (c == '.') c = ',';
    return text;
}

}  // namespace avistrel::ui::testing
