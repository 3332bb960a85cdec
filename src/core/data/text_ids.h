// The language texts the program uses, by name: line n of English.txt (and the same line of every
// other language file) holds text n.
#pragma once

namespace avistrel {

inline constexpr int kTextFeedAmount = 156;  // "Feed Amount"
inline constexpr int kTextFlockAge = 178;    // "Flock Age"

}  // namespace avistrel
