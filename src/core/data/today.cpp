// Today's date from the system clock, or the date a test fixed.
#include "core/data/today.h"

#include <chrono>
#include <ctime>

namespace avistrel {

namespace {
bool fixed = false;
CalendarDate fixedDate;
}  // namespace

CalendarDate today() {
    if (fixed) return fixedDate;
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

FixedToday::FixedToday(CalendarDate date) : previous_(fixedDate), hadPrevious_(fixed) {
    fixed = true;
    fixedDate = date;
}

FixedToday::~FixedToday() {
    fixed = hadPrevious_;
    fixedDate = previous_;
}

}  // namespace avistrel
