// The text of an unexpected error as the program reports it: number, description and procedure.
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "core/data/told.h"

namespace avistrel {

// The error number and description shown for a fault: 9 "Subscript out of range" for an index
// outside an array's bounds, 7 "Out of memory", else 5 with the fault's own text.
int errorNumber(const std::exception& e);
std::string errorDescription(const std::exception& e);
// The description told for the language in use to word: a file's fault as the file error tells it.
Told toldErrorDescription(const std::exception& e);

// "Error " number " (" description ") in procedure " where, e.g. where = "{LPCOST} of Calculations":
// in English, and told.
std::string procedureErrorText(const std::exception& e, std::string_view where);
Told toldProcedureError(const std::exception& e, std::string_view where);

}  // namespace avistrel
