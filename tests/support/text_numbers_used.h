// The language text numbers the program asks for: the numbers its sources pass to langText and
// Lingafranca, and those of the main window's caption and list tables.
#pragma once

#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/main_window/captions.h"

namespace avistrel::testing {

// The numbers a text-number argument that is not a literal stands for: a named constant
// ("kPriceCaption", set to a number in the same source) or a table ("headings[c]", "kCaption[s]",
// set to a braced list of numbers in the same source).
inline void numbersOfNamedArgument(const std::string& source, const std::string& arg,
                                   std::vector<int>& numbers) {
    const std::size_t first = arg.find_first_not_of(" \t\n");
    if (first == std::string::npos) return;
    std::size_t end = first;
    while (end < arg.size() && (std::isalnum(static_cast<unsigned char>(arg[end])) || arg[end] == '_')) ++end;
    const std::string name = arg.substr(first, end - first);
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return;
    const bool table = arg.find_first_not_of(" \t\n", end) != std::string::npos && arg[end] == '[';
    const bool constant =
        name.size() > 1 && name[0] == 'k' && std::isupper(static_cast<unsigned char>(name[1]));
    if (!table && !constant) return;
    // An index stays on its line: a "[" in a comment never has the rest of the sources scanned for
    // its "]" (the regex engine recurses once per character it takes).
    const std::regex declaration("\\b" + name + "\\s*(\\[[^\\]\\n]*\\])?\\s*=\\s*(\\{[^}]*\\}|\\d+)\\s*;");
    const std::regex number("\\d+");
    for (auto d = std::sregex_iterator(source.begin(), source.end(), declaration);
         d != std::sregex_iterator(); ++d) {
        const std::string values = (*d)[2].str();
        if (table != (values.front() == '{')) continue;
        for (auto n = std::sregex_iterator(values.begin(), values.end(), number); n != std::sregex_iterator();
             ++n)
            numbers.push_back(std::stoi(n->str()));
    }
}

// The text numbers of langText(<anything>, <number>) and Lingafranca(<anything>, <number>) in a
// source text: the number after the last comma before the call's closing parenthesis, or the
// numbers of the constant or table named there.
inline std::vector<int> textNumbersUsed(const std::string& source) {
    std::vector<int> numbers;
    for (const char* name : {"langText", "Lingafranca"}) {
        for (std::size_t at = source.find(name); at != std::string::npos; at = source.find(name, at + 1)) {
            std::size_t p = at + std::string_view(name).size();
            while (p < source.size() && source[p] == ' ') ++p;
            if (p >= source.size() || source[p] != '(') continue;
            // Find the closing parenthesis of the call and the last top-level comma inside it.
            int depth = 0;
            std::size_t comma = std::string::npos, close = std::string::npos;
            for (std::size_t q = p; q < source.size() && close == std::string::npos; ++q) {
                if (source[q] == '(')
                    ++depth;
                else if (source[q] == ')' && --depth == 0)
                    close = q;
                else if (source[q] == ',' && depth == 1)
                    comma = q;
                else if (source[q] == ';' || source[q] == '{')
                    break;
            }
            if (comma == std::string::npos || close == std::string::npos) continue;
            // A choice between two texts ("exists ? 164 : 165") names both of them.
            std::string arg = source.substr(comma + 1, close - comma - 1);
            numbersOfNamedArgument(source, arg, numbers);
            const std::size_t question = arg.find('?');
            if (question != std::string::npos) arg = arg.substr(question + 1);
            std::size_t start = 0;
            for (std::size_t colon = arg.find(':'); start <= arg.size(); colon = arg.find(':', start)) {
                const std::string choice =
                    arg.substr(start, colon == std::string::npos ? colon : colon - start);
                start = colon == std::string::npos ? arg.size() + 1 : colon + 1;
                const std::size_t first = choice.find_first_not_of(" \t\n");
                const std::size_t last = choice.find_last_not_of(" \t\n");
                if (first == std::string::npos) continue;
                const std::string digits = choice.substr(first, last - first + 1);
                if (digits.find_first_not_of("0123456789") == std::string::npos)
                    numbers.push_back(std::stoi(digits));
            }
        }
    }
    return numbers;
}

// One use of a text number, and where it is.
struct TextUse {
    std::string where;
    int text;
};

// Every use of a text number in the sources (.cpp and .h) under src and in the main window's
// caption and list tables. Texts are asked for by the names of one header (core/data/text_ids.h):
// every name there counts as a use, and a source passing a name uses the number it stands for.
inline std::vector<TextUse> textNumbersInProgram(const std::filesystem::path& src) {
    const auto readAll = [](const std::filesystem::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    std::vector<TextUse> uses;
    const std::string names = readAll(src / "core" / "data" / "text_ids.h");
    const std::regex named("\\b(kText\\w+)\\s*=\\s*(\\d+)\\s*;");
    for (auto d = std::sregex_iterator(names.begin(), names.end(), named); d != std::sregex_iterator(); ++d)
        uses.push_back({(*d)[1].str(), std::stoi((*d)[2].str())});
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
        const auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        for (int n : textNumbersUsed(readAll(entry.path()) + names))
            uses.push_back({entry.path().filename().string(), n});
    }
    // Captions and list items of the main window come from tables rather than literal calls.
    for (const core::Caption& c : core::languageCaptions())
        uses.push_back({std::string("caption of ") + c.control, c.text});
    for (const core::ListItems& l : core::languageLists())
        for (int t : l.texts) uses.push_back({std::string("item of ") + l.control, t});
    return uses;
}

}  // namespace avistrel::testing
