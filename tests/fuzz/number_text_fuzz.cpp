// Fuzz target: number text as boxes and files give it: the number readers, the checked readers of
// files, and the formatters on what was read (whose text must read back to about the same value).
#include <cmath>
#include <string>
#include <utility>

#include "core/data/number_text.h"
#include "core/data/text_file.h"
#include "fuzz_support.h"

using namespace avistrel;

namespace {

// What a magnitude formatter may lose: half its last decimal, the decimals chosen by the size of x
// as the formatter chooses its pattern.
double formatTolerance(double x, bool sig4) {
    const double a = std::fabs(x);
    int decimals = sig4 ? 3 : 6;
    if (a >= 0.1) decimals = sig4 ? 3 : 4;
    if (a > 9.999) decimals = sig4 ? 2 : 3;
    if (a > 99.99) decimals = sig4 ? 1 : 2;
    if (a > 999.9) decimals = sig4 ? 0 : 1;
    return 0.5 * std::pow(10.0, -decimals);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(fuzz::asText(data, size));
    std::size_t used = 0;
    const double lead = readLeadingNumber(text, &used);
    if (used > text.size()) fuzz::fault("the number took more characters than the text has");
    if (std::isnan(lead)) fuzz::fault("a text read as NaN");

    const double value = TextToDouble(text);
    GetLeadingNumber(text);
    if (const auto whole = TextToInteger(text); whole && (*whole < -32768 || *whole > 32767))
        fuzz::fault("TextToInteger beyond 16 bits");
    // A file refuses a number beyond the range of a Double and a word where a number belongs, and
    // takes any text that begins with a finite number, or holds only blanks.
    bool beginsWithNumber = false;
    try {
        std::size_t taken = 0;
        fileNumber(text, "Fuzz.txt", 1, &taken);
        beginsWithNumber = taken > 0 || text.find_first_not_of(" \t\r\n") == std::string::npos;
    } catch (const FileError&) {
    }
    try {
        const double checked = fileNumber(text, "Fuzz.txt", 1);
        if (!std::isfinite(checked)) fuzz::fault("a file number that is not finite");
    } catch (const FileError& e) {
        if (beginsWithNumber && std::isfinite(value))
            fuzz::fault(std::string("a finite number refused: ") + e.what());
    }
    try {
        fileLeadingNumber(text, "Fuzz.txt", 1);
    } catch (const FileError& e) {
        if (beginsWithNumber && std::isfinite(value) && std::isfinite(GetLeadingNumber(text)))
            fuzz::fault(std::string("a finite leading number refused: ") + e.what());
    }
    try {
        if (!std::isfinite(fileFieldNumber(text, "Fuzz.txt", 1)))
            fuzz::fault("a file field that is not finite");
    } catch (const FileError&) {
    }
    if (const auto w = wholeNumberIn(value, -2147483647, 2147483647); w && std::fabs(*w - value) > 0.5)
        fuzz::fault("a whole number far from its value");

    SwapDecimalSeparator(text, true);
    SwapDecimalSeparator(text, false);
    FormatMonthYear(text, true, "M/d/yyyy");
    FormatMonthYear(text, false, "MM/dd/yy");
    if (!std::isfinite(value) || std::fabs(value) > 1e12) return 0;
    for (const char sep : {'.', ','}) {
        const std::pair<std::string, bool> formatted[] = {{FormatSig4(value, sep), true},
                                                          {FormatSig5(value, sep), false},
                                                          {FormatSig5Trim(value, sep), false}};
        for (const auto& [f, sig4] : formatted)
            if (std::fabs(TextToDouble(f) - value) >
                formatTolerance(value, sig4) * 1.000001 + 1e-9 * std::fabs(value))
                fuzz::fault("\"" + f + "\" does not read back as " + std::to_string(value));
        FormatSig3(value, sep);
    }
    // A pattern from the text itself, as a format string typed elsewhere could be.
    formatNumber(value, text.substr(0, 16));
    return 0;
}
