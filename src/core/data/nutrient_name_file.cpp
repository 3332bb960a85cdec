// The nutrient-name file: read into a copy of the order and names, which replaces the model's only
// when the whole file was taken.
#include "core/data/nutrient_name_file.h"

#include <cctype>
#include <charconv>
#include <memory>

#include "core/data/text_file.h"
#include "core/data/text_trim.h"

namespace avistrel {
namespace {

// The nutrients the program names itself; numbers 1..14 of the file rename them.
constexpr int kFixedNames = 14;
// The nutrients that always get a place in the order.
constexpr int kOrderedNutrients = 20;

}  // namespace

NutrientNameRead readNutrientNameFile(DataModel& m) {
    NutrientNameRead result;
    const std::filesystem::path path(m.NutNameFile);
    if (m.NutNameFile.empty() || !FileExists(path)) return result;

    auto order = std::make_unique<Int<kMaxNut>>();
    Str<kMaxNut> names = m.NutShortName;
    int records = 0;
    int last = 0;
    std::string duplicates;
    try {
        const std::vector<std::string> lines = readTextLines(path);
        int lineNo = 0;
        for (const std::string& line : lines) {
            ++lineNo;
            const std::string text = trimBlanksAndTabs(line);
            if (text.empty()) continue;
            long n = 0;
            const char* begin = text.data();
            const char* end = text.data() + text.size();
            if (*begin == '+') ++begin;
            const auto [stop, fault] = std::from_chars(begin, end, n);
            if (fault != std::errc{})
                throw FileError(path, lineNo, "the line does not start with a nutrient number");
            if (++records > kMaxNut)
                throw FileError(path, lineNo, "the file holds more than 121 nutrient names");
            std::string_view rest(stop, static_cast<std::size_t>(end - stop));
            const std::size_t start = rest.find_first_not_of(" \t");
            rest = start == std::string_view::npos ? std::string_view{} : rest.substr(start);
            if (!rest.empty() && rest.front() == ',') rest.remove_prefix(1);
            last = static_cast<int>(n);
            if (n < 1) continue;
            if (n > kMaxNut)
                throw FileError(path, lineNo, "nutrient number " + std::to_string(n) + " lies above 121");
            if ((*order)(n) != 0) {
                if (duplicates.empty()) duplicates = std::to_string(n);
            }
            (*order)(n) = records;
            if (n <= kFixedNames) names(n) = trimBlanksAndTabs(rest);
        }
    } catch (const FileError& e) {
        result.error = e.what();
        return result;
    }

    int next = records;
    for (int n = 1; n <= kOrderedNutrients; ++n)
        if ((*order)(n) == 0) (*order)(n) = ++next;
    m.NutOrder = *order;
    m.NutShortName = names;
    m.NutDirection(10) = last;
    result.read = true;
    result.records = records;
    if (!duplicates.empty())
        result.warning =
            "In the Nutrient Name file, there are more than one nutrient with the number " + duplicates;
    return result;
}

}  // namespace avistrel
