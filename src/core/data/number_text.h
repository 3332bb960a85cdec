// Numbers as text: the magnitude formatters, the pattern formatter, rounding, and the small routines
// that read numbers typed with either decimal separator and tidy texts and names.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/data/data_model.h"
#include "core/data/function_ref.h"
#include "core/data/told.h"

namespace avistrel {

// The decimal separator of the user's locale as the model records it: "," when DecimalComma is 1.
char decimalSeparator(const DataModel& m);

// ---- Rounding ----

// x rounded to `decimals` decimals, a half going to the even neighbour (2.5 -> 2, 0.125 -> 0.12).
// The value is first taken to 15 significant digits, so that 2.675 counts as the half it is written as.
double roundHalfEven(double x, int decimals = 0);

// Cuts x in place to fewer decimals by its size: 3 decimals; 2 above 10; none above 900 (halves to
// even). Negative values keep 3 decimals.
void RoundValue(double& x);

// ---- Formatting ----

// x in a display pattern: "0" is a digit always shown, "#" a digit shown only when needed, "."
// the decimal separator. All digits of the whole part are shown, however few placeholders there are;
// a whole part of 0 under "#" placeholders only is left out (".5" for "#.#"). The fraction is rounded
// (half away from zero) to as many digits as it has placeholders; digits up to the last "0" are always
// shown, trailing zeros after it are dropped, and so is the separator when no digit follows it.
// Characters before the first and after the last placeholder are copied as they are (" #.##0").
// A value that rounds to zero carries no minus sign.
std::string formatNumber(double x, std::string_view pattern, char decimalSep = '.');

// Magnitude formatters: the pattern is chosen by |x| (strict comparisons, each later test overriding
// the earlier), 0 gives "0".
//              |x| < 0.1   0.1..9.999  > 9.999    > 99.99    > 999.9    > 9999
// FormatSig3   0.#0        0.#0        ##.0       ###        ####       ####
// FormatSig4   0.##0       0.##0       ##.#0      ###.0      ####       ####
// FormatSig5   0.#####0    0.###0      ##.##0     ###.#0     ####.0     #####.0
// FormatSig5Trim 0.######  0.###0      ##.##0     ###.#0     ####.0     #####.0
// FormatSig4Wide 0.##0###  0.##0#      ##.#0#     ###.0#     ####.#     #####.#
// FormatSig4Wide shows the digits of FormatSig4, and those of FormatSig5 beyond them that are not 0:
// a value FormatSig5 holds reads back the same, and one with no more digits looks as FormatSig4.
std::string FormatSig3(double x, char decimalSep = '.');
std::string FormatSig4(double x, char decimalSep = '.');
std::string FormatSig4Wide(double x, char decimalSep = '.');
std::string FormatSig5(double x, char decimalSep = '.');
std::string FormatSig5Trim(double x, char decimalSep = '.');

// ---- Reading numbers ----

// Reads the longest number at the start of s: blanks, tabs and line ends before it are skipped, then
// an optional sign, digits with at most one ".", and an exponent ("E" or "D", optional sign, digits).
// The rest of s is ignored. A text that does not begin with a number gives 0. When used is given it
// receives the count of characters taken, skipped blanks included (0 when no number was found).
// A magnitude beyond the range of a Double gives an infinity of its sign.
double readLeadingNumber(std::string_view s, std::size_t* used = nullptr);

// The first "," of s turned into ".", then trailing characters below code 33 removed.
std::string CommaToPoint(std::string s);
// The leading number of s after CommaToPoint: "12,5" -> 12.5, "1,5,0" -> 1.5, "abc" -> 0.
double TextToDouble(std::string_view s);
// The leading number of s (a "," ends it), rounded to the nearest whole number with halves to the
// even one. A value outside the 16-bit range -32768..32767 gives no result (std::nullopt): the
// caller reports the bad number instead of the program failing.
std::optional<int> TextToInteger(std::string_view s);
// The number at the start of a file line: the text before the first Tab (a comment may follow it);
// when the Tab comes first, the text before the first ","; otherwise the whole line.
double GetLeadingNumber(std::string_view line);

// ---- Numbers in files ----
// A file of the program holds only numbers a Double can hold: "1e999" (an infinity when read) marks
// a damaged or foreign file, and every file reader refuses it through these, with the file and line
// in the error. Nor is a word where a number belongs read as 0: "abc", "nan", "inf" and "Infinity"
// are refused as not numbers. fileNumber and fileLeadingNumber read as TextToDouble and
// GetLeadingNumber do, what follows the number left to the caller; fileFieldNumber takes a field
// that must be one number and nothing more.

// The number at the start of text (what follows it is the caller's: a label, a unit). A text
// holding more than blanks that does not begin with a number is refused, naming the field by name
// where given (toldNotANumber), unless used is given: the caller then tells that fault in its own
// words, finding used 0. used receives the count of characters of text taken by the number.
double fileNumber(std::string_view text, const std::filesystem::path& file, int line,
                  std::size_t* used = nullptr, FunctionRef<Told()> name = {});
// The number that begins a line, as GetLeadingNumber finds it, checked as fileNumber checks it.
double fileLeadingNumber(std::string_view line, const std::filesystem::path& file, int lineNo,
                         FunctionRef<Told()> name = {});
// A field that holds one number, with blanks around it at most ("," as decimal point taken too); an
// empty field reads as 0. Anything else ("abc", "nan", "12abc") is refused, the fault naming the
// field by name where given (toldNotANumber).
double fileFieldNumber(std::string_view text, const std::filesystem::path& file, int line,
                       FunctionRef<Told()> name = {});
// The fault of a field that should hold a number and does not, the field as the file holds it
// between double quotes: "a number was expected for <name>, not \"abc\"", or without a name "a
// number was expected, not \"abc\"".
Told toldNotANumber(std::string_view field, const Told& name = {});

// value rounded to a whole number (halves to the even one) when it is finite and the result lies in
// lo..hi; nothing otherwise. A number from a file or a box becomes an integer only through this,
// never through a cast that a value beyond the integer's range would make undefined. lo and hi lie
// within the range of a 32-bit integer.
std::optional<long> wholeNumberIn(double value, long lo, long hi);

// ---- Texts ----

// With a Tab in text: first = the text before the first Tab, text = the text after it.
// Without: first = "" and text unchanged.
void SplitAtTab(std::string& text, std::string& first);
// The number of delimiters in text (the highest index of text split at them): -1 for an empty text,
// 0 for an empty delimiter.
int CountSplitItems(std::string_view text, std::string_view delimiter);
// A number text brought to the locale's decimal separator. Without a decimal comma: a text holding
// "," loses its first "." (taken as a thousands separator) and its first "," becomes ".". With one:
// a text holding "." loses its first "," and its first "." becomes ",". Other texts are unchanged.
std::string SwapDecimalSeparator(std::string s, bool decimalComma);
// s without NUL characters.
std::string StripNulls(std::string s);
// s without trailing characters below code 33 (blanks, tabs, line ends).
std::string TrimTrailingBlanks(std::string s);
// Removes every blank (code 32) from s; tabs stay.
void RemoveBlanks(std::string& s);
// When name holds a "." and the part before the first "." is longer than 2 characters, name becomes
// that part; otherwise name is unchanged.
void StripExtension(std::string& name);
// A date text as month abbreviation, blank and two-digit year ("MAR 24"). With a decimal comma the
// date is day first and the month stands between its first two separators ("/", or "-" where there
// is no "/"); otherwise the month is the two characters at the first "M" of shortDateFormat (above
// 12 counts as 1). A month that cannot be read gives "".
std::string FormatMonthYear(std::string_view date, bool decimalComma, std::string_view shortDateFormat);

}  // namespace avistrel
