// Cutting the blanks and tabs around a typed or read text.
#pragma once

#include <string>
#include <string_view>

namespace avistrel {

// The text without the blanks and tabs before and after it; empty when it holds nothing else.
inline std::string trimBlanksAndTabs(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

}  // namespace avistrel
