// Numbers and dates as every window shows them: the decimal separator of the setting in force
// (DecimalComma, taken from the locale at start) and the date order of the locale's short-date
// pattern. Files never use these: numbers in files always carry ".".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/data/data_model.h"

namespace avistrel {

// The magnitude formatters of number_text.h, by name.
enum class Shown { Sig3, Sig4, Sig4Wide, Sig5, Sig5Trim };

// x as the windows show it: in a display pattern ("0.#0", see formatNumber) or by a magnitude
// formatter, with "," as the decimal separator when DecimalComma is 1 and "." otherwise. A fraction
// keeps its zero before the separator whatever the pattern ("#.##0" shows 0.37 as "0.370").
std::string showNumber(const DataModel& m, double x, std::string_view pattern);
std::string showNumber(const DataModel& m, double x, Shown how);
inline std::string showSig3(const DataModel& m, double x) { return showNumber(m, x, Shown::Sig3); }
inline std::string showSig4(const DataModel& m, double x) { return showNumber(m, x, Shown::Sig4); }
inline std::string showSig4Wide(const DataModel& m, double x) { return showNumber(m, x, Shown::Sig4Wide); }
inline std::string showSig5(const DataModel& m, double x) { return showNumber(m, x, Shown::Sig5); }
inline std::string showSig5Trim(const DataModel& m, double x) { return showNumber(m, x, Shown::Sig5Trim); }

// The flock's final live weight as its box shows it, in the user's weight unit: four significant
// digits ("2.400"), or the value written plainly where those would show another number, so that a
// weight typed, read from a file or shown by a start reads the same and keeps its value.
std::string liveWeightTextKept(const DataModel& m, double weight);

// The final live weight the settings file keeps, given the text of its box: the text, or, where the
// box stands empty (a run's results gone with another target in force), the final weight kept.
std::string liveWeightTextToKeep(const DataModel& m, const std::string& boxText);

// ---- The figures of the diet grids ----
// The row of a diet grid (the current flock's and the calibration flock's) that holds the diet's price;
// the feed, the energy and the nutrients follow it.
inline constexpr int kDietPriceRow = 2;

// A figure of a diet grid as every road writes it, whichever filled it: the price in five significant
// digits; the feed, the energy and the nutrients in four, and a fifth where the value has one that is
// not 0. The diet files keep five, so a diet saved and opened again shows as it did.
std::string dietCellText(const DataModel& m, int row, double x);

// A value given rather than worked out (read from a file, typed, copied from another grid) as
// dietCellText writes it where that reads back as the same number; otherwise written plainly, so that
// the cell never seems to hold a value other than the one it keeps.
std::string dietCellTextKept(const DataModel& m, int row, double x);

// The text of a diet grid's cell brought to dietCellTextKept's digits when it is one number in the
// format in force, from the price row on; any other text (a name, a date, a note) is returned as it is.
std::string dietCellTextOf(const DataModel& m, int row, const std::string& text);

// A week's temperature as the temperature grids show it, whichever road filled them: whole degrees,
// and a tenth where the value has one ("32", "26.5"). temperatureTextKept keeps a value given rather
// than worked out (read from a file, typed) as it is where that would round it, written plainly;
// temperatureTextOf does so for a cell's text that is one number in the format in force.
std::string temperatureText(const DataModel& m, double t);
std::string temperatureTextKept(const DataModel& m, double t);
std::string temperatureTextOf(const DataModel& m, const std::string& text);
// A week's temperature held in degrees C as the current flock's grid shows it: in the unit the user
// works in (temperatureShown), degrees C kept as temperatureTextKept keeps them, degrees F worked
// out as temperatureText writes them.
std::string weekTemperatureText(const DataModel& m, double celsius);

// A calendar date as the windows show it, in the order and with the separators of the locale's
// short-date pattern (ShortDateFormat: "d", "M" and "y" runs, as "dd/MM/yyyy" or "M/d/yy"); a
// one-letter run shows the number without a leading zero, "yy" the last two digits of the year, and
// longer runs of "M" the month's number in two digits. Without a pattern: "MM/dd/yy".
std::string showDate(const DataModel& m, int year, int month, int day);
// Today's date as showDate gives it.
std::string showToday(const DataModel& m);
// A date as the diet files hold it ("06/01/25": month, day, two or four digits of the year) in the
// order and separators of showDate, its year in as many digits as the file gives ("01/06/25" for
// "dd/MM/yyyy"); any other text is returned unchanged.
std::string showFileDate(const DataModel& m, std::string_view text);
// Today's date as the diet files hold it: "MM/dd/yy".
std::string fileToday();
// A date typed in the order of showDate's pattern (day, month and year as that pattern orders them,
// one "/", "-" or "." between them, two or four digits of the year) as the diet files hold it:
// "MM/dd/yy", the year in as many digits as typed ("13/12/2026" for "dd/MM/yyyy" gives
// "12/13/2026"). Any other text, and a day or month out of its range, is returned unchanged.
std::string fileDateOfTyped(const DataModel& m, std::string_view typed);

// A text holding one number written with "." (as files hold it, "12.5") as the windows show it: its
// point becomes "," when DecimalComma is 1, and a fraction written without its whole part (".3223")
// gets its zero before the separator ("0,3223"). Any other text is returned unchanged.
std::string showNumberText(const DataModel& m, std::string text);

// The other way, for a file written from what a window shows: a field that is a number written with
// a decimal comma ("-2,5") gets its point back; any other text is unchanged. withFilePoints does so
// for every Tab-separated field of each line.
std::string fileNumberText(std::string field);
std::vector<std::string> withFilePoints(std::vector<std::string> lines);

}  // namespace avistrel
