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

}  // namespace avistrel::platform
