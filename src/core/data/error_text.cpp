// The text of an unexpected error as the program reports it.
#include "core/data/error_text.h"

#include <new>

#include "core/base/fixed_array.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"

namespace avistrel {

int errorNumber(const std::exception& e) {
    if (dynamic_cast<const IndexError*>(&e) != nullptr) return 9;
    if (dynamic_cast<const std::bad_alloc*>(&e) != nullptr) return 7;
    return 5;
}

std::string errorDescription(const std::exception& e) { return inEnglish(toldErrorDescription(e)); }

Told toldErrorDescription(const std::exception& e) {
    switch (errorNumber(e)) {
        case 9:
            return told(kTextSubscriptOutOfRange);
        case 7:
            return told(kTextOutOfMemory);
        default:
            if (const auto* fileError = dynamic_cast<const FileError*>(&e)) return fileError->told();
            return toldValue(e.what());
    }
}

std::string procedureErrorText(const std::exception& e, std::string_view where) {
    return inEnglish(toldProcedureError(e, where));
}

Told toldProcedureError(const std::exception& e, std::string_view where) {
    return told(kTextProcedureError,
                {toldNumber(errorNumber(e)), toldErrorDescription(e), toldValue(std::string(where))});
}

}  // namespace avistrel
