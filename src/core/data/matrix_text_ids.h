// Names of the language texts that the matrix and restriction commands word their questions and
// notes with, beside the wording (text n is line n of data/English.txt, counting from 0).
#pragma once

namespace avistrel {

inline constexpr int kTextEnterPriceOf = 2250;         // "Enter the price of #1"
inline constexpr int kTextRestrictionsDropped = 2251;  // "These restrictions name no nutrient or i ..."

}  // namespace avistrel
