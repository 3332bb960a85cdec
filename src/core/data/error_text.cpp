// The text of an unexpected error as the program reports it.
#include "core/data/error_text.h"

#include <new>

#include "core/base/fixed_array.h"

namespace avistrel {

int errorNumber(const std::exception& e) {
    if (dynamic_cast<const IndexError*>(&e) != nullptr) return 9;
    if (dynamic_cast<const std::bad_alloc*>(&e) != nullptr) return 7;
    return 5;
}

std::string errorDescription(const std::exception& e) {
    switch (errorNumber(e)) {
        case 9:
            return "Subscript out of range";
        case 7:
            return "Out of memory";
        default:
            return e.what();
    }
}

std::string procedureErrorText(const std::exception& e, std::string_view where) {
    std::string text =
        "Error " + std::to_string(errorNumber(e)) + " (" + errorDescription(e) + ") in procedure ";
    text += where;
    return text;
}

}  // namespace avistrel
