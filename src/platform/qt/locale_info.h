// The user's regional settings: language name, short-date pattern and decimal separator.
#pragma once

#include <string>

namespace avistrel::platform {

// Locale item numbers the program asks for.
inline constexpr int kLocaleNativeLanguageName = 4;
inline constexpr int kLocaleEnglishLanguageName = 4097;
inline constexpr int kLocaleShortDate = 31;

// One item of the user's locale as text ("" for an item this platform does not know). The
// short-date pattern uses "d", "M" and "y" with the locale's separators ("dd/MM/yyyy").
std::string GetInfo(int item);

// The user's decimal separator.
char localeDecimalPoint();

// Gives the C library back its plain number format (a decimal point), which the application object
// replaced with the desktop's: the core reads and writes the location's numbers with the C library,
// and on a desktop with a decimal comma it would stop reading "22.62" at the point and write commas
// into the files. The windows keep the desktop's separator, which they take from the model
// (DecimalComma). Call it once the application object is made.
void keepPlainNumbersInTheCLibrary();

}  // namespace avistrel::platform
