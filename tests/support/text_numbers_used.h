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
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/main_window/captions.h"

namespace avistrel::testing {

// A declaration of a source text: "name = number;" or "name[...] = {numbers};".
struct Declared {
    bool table;
    std::vector<int> numbers;
};

// Every declaration of a source text, by name, found in one pass over the text: the sources are
// read whole with the text-name header behind each, so a search per name would read that header
// once per use.
inline std::unordered_multimap<std::string, Declared> declarationsIn(const std::string& s) {
    const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    const auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    std::unordered_multimap<std::string, Declared> declared;
    for (std::size_t e = s.find('='); e != std::string::npos; e = s.find('=', e + 1)) {
        // What follows: a number or a braced list, then ";".
        std::size_t p = e + 1;
        while (p < s.size() && space(s[p])) ++p;
        if (p >= s.size()) break;
        std::size_t valuesBegin = p, valuesEnd;
        if (s[p] == '{') {
            valuesEnd = s.find('}', p);
            if (valuesEnd == std::string::npos) continue;
            p = ++valuesEnd;
        } else if (std::isdigit(static_cast<unsigned char>(s[p]))) {
            while (p < s.size() && std::isdigit(static_cast<unsigned char>(s[p]))) ++p;
            valuesEnd = p;
        } else {
            continue;
        }
        while (p < s.size() && space(s[p])) ++p;
        if (p >= s.size() || s[p] != ';') continue;
        // What comes before: a name, maybe with an index on its line.
        std::size_t q = e;
        while (q > 0 && space(s[q - 1])) --q;
        const bool table = q > 0 && s[q - 1] == ']';
        if (table) {
            std::size_t open = q - 1;
            while (open > 0 && s[open - 1] != '[' && s[open - 1] != ']' && s[open - 1] != '\n') --open;
            if (open == 0 || s[open - 1] != '[') continue;
            q = open - 1;
            while (q > 0 && space(s[q - 1])) --q;
        }
        std::size_t nameBegin = q;
        while (nameBegin > 0 && word(s[nameBegin - 1])) --nameBegin;
        if (nameBegin == q) continue;
        Declared d{s[valuesBegin] == '{', {}};
        for (std::size_t v = valuesBegin; v < valuesEnd; ++v) {
            if (!std::isdigit(static_cast<unsigned char>(s[v]))) continue;
            std::size_t w = v;
            while (w < valuesEnd && std::isdigit(static_cast<unsigned char>(s[w]))) ++w;
            d.numbers.push_back(std::stoi(s.substr(v, w - v)));
            v = w;
        }
        declared.emplace(s.substr(nameBegin, q - nameBegin), std::move(d));
    }
    return declared;
}

// The numbers a text-number argument that is not a literal stands for: a named constant
// ("kPriceCaption", set to a number in the same source) or a table ("headings[c]", "kCaption[s]",
// set to a braced list of numbers in the same source).
inline void numbersOfNamedArgument(const std::unordered_multimap<std::string, Declared>& declared,
                                   const std::string& arg, std::vector<int>& numbers) {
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
    const auto [from, to] = declared.equal_range(name);
    for (auto d = from; d != to; ++d)
        if (d->second.table == table)
            numbers.insert(numbers.end(), d->second.numbers.begin(), d->second.numbers.end());
}

// The text numbers of langText(<anything>, <number>) and Lingafranca(<anything>, <number>) in a
// source text: the number after the last comma before the call's closing parenthesis, or the
// numbers of the constant or table named there.
inline std::vector<int> textNumbersUsed(const std::string& source) {
    std::vector<int> numbers;
    const auto declared = declarationsIn(source);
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
            numbersOfNamedArgument(declared, arg, numbers);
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
