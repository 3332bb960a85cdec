// Reading and writing numbers as text: the leading-number reader shared by every file reader.
#pragma once

#include <cstddef>
#include <string_view>

namespace avistrel {

// Reads the longest number at the start of s: blanks, tabs and line ends before it are skipped, then
// an optional sign, digits with at most one ".", and an exponent ("E" or "D", optional sign, digits).
// The rest of s is ignored. A text that does not begin with a number gives 0. When used is given it
// receives the count of characters taken, skipped blanks included (0 when no number was found).
// A magnitude beyond the range of a Double gives an infinity of its sign.
double readLeadingNumber(std::string_view s, std::size_t* used = nullptr);

}  // namespace avistrel
