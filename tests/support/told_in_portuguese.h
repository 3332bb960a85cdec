// Messages shown to a Brazilian user: a model in Portuguese with the shipped texts, and the English a
// message shown there still holds.
#pragma once

#include <cctype>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "core/data/data_model.h"
#include "core/data/text_file.h"
#include "support/english_texts.h"

namespace avistrel::testing {

// Takes the shipped texts of both languages into m and puts it in Portuguese with the decimal comma,
// as the program runs on a Brazilian desktop.
inline void showInPortuguese(DataModel& m) {
    useShippedEnglish(m);
    useShippedPortuguese(m);
    m.Language = 1;
    m.DecimalComma = 1;
}

inline std::unique_ptr<DataModel> portugueseModel() {
    auto m = std::make_unique<DataModel>();
    showInPortuguese(*m);
    return m;
}

// The English of a message shown in Portuguese: each run of two words or more of a shipped English
// text whose Portuguese is another (the words between the text's marks) that the message holds, once
// the values it shows as read from a file (a nutrient's name, say) are taken out.
inline std::vector<std::string> englishIn(std::string message, const std::vector<std::string>& asRead = {}) {
    for (const std::string& value : asRead)
        for (auto at = message.find(value); !value.empty() && at != std::string::npos;
             at = message.find(value))
            message.erase(at, value.size());
    struct Phrase {
        int text;
        std::string words;
    };
    static const std::vector<Phrase> phrases = [] {
        const auto data = std::filesystem::path(AVISTREL_DATA_DIR);
        const auto english = readTextLines(data / "English.txt");
        const auto portuguese = readTextLines(data / "Portug.txt");
        std::vector<Phrase> found;
        const std::regex mark("#[0-9]+");
        for (std::size_t n = 0; n < english.size() && n < portuguese.size(); ++n) {
            if (english[n].empty() || portuguese[n].empty() || english[n] == portuguese[n]) continue;
            for (std::sregex_token_iterator it(english[n].begin(), english[n].end(), mark, -1), end;
                 it != end; ++it) {
                std::string piece = *it;
                const auto isEdge = [](unsigned char c) { return !std::isalnum(c); };
                while (!piece.empty() && isEdge(static_cast<unsigned char>(piece.back()))) piece.pop_back();
                std::size_t first = 0;
                while (first < piece.size() && isEdge(static_cast<unsigned char>(piece[first]))) ++first;
                piece.erase(0, first);
                if (piece.find(' ') == std::string::npos) continue;  // one word: it may be either language's
                if (portuguese[n].find(piece) != std::string::npos) continue;
                found.push_back({static_cast<int>(n), piece});
            }
        }
        return found;
    }();
    std::vector<std::string> held;
    for (const Phrase& p : phrases)
        if (message.find(p.words) != std::string::npos)
            held.push_back("text " + std::to_string(p.text) + ": \"" + p.words + "\"");
    return held;
}

}  // namespace avistrel::testing
