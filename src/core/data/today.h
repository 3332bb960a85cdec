// Today's date, the one place the program reads the calendar; a test fixes it so that a run across
// midnight sees one day.
#pragma once

namespace avistrel {

struct CalendarDate {
    int year = 0;   // e.g. 2026
    int month = 0;  // 1..12
    int day = 0;    // 1..31
};

// Today in the computer's time zone, or the date a FixedToday holds.
CalendarDate today();

// While one lives, today() gives this date.
class FixedToday {
  public:
    explicit FixedToday(CalendarDate date);
    ~FixedToday();
    FixedToday(const FixedToday&) = delete;
    FixedToday& operator=(const FixedToday&) = delete;

  private:
    CalendarDate previous_;
    bool hadPrevious_;
};

}  // namespace avistrel
