// Messages as a Brazilian user meets them: the shipped Portuguese texts with the decimal comma, and
// a look for English wording left in what a message says.
#pragma once

#include <cctype>
#include <filesystem>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/data_model.h"
#include "core/data/text_file.h"
#include "support/english_texts.h"

namespace avistrel::testing {

// The model in Portuguese (Language 1) with the decimal comma in force, both languages' shipped
// texts beside whatever it already holds.
inline void usePortuguese(DataModel& m) {
    useShippedEnglish(m);
    useShippedPortuguese(m);
    m.Language = 1;
    m.DecimalComma = 1;
}

inline std::unique_ptr<DataModel> portugueseModel() {
    auto m = englishModel();
    usePortuguese(*m);
    return m;
}

// The first English wording found in a message: a phrase of an English text between its marks
// ("the plan holds ", " thinnings; the first ") of two words or more, where the text's Portuguese
// differs and does not hold that phrase. "" when the message holds none.
inline std::string englishLeftIn(std::string_view message) {
    static const std::vector<std::string> phrases = [] {
        const auto english = readTextLines(std::filesystem::path(AVISTREL_DATA_DIR) / "English.txt");
        const auto portuguese = readTextLines(std::filesystem::path(AVISTREL_DATA_DIR) / "Portug.txt");
        const std::regex mark("#[0-9]+");
        std::set<std::string> found;
        for (std::size_t n = 0; n < english.size() && n < portuguese.size(); ++n) {
            const std::string& e = english[n];
            const std::string& p = portuguese[n];
            if (e.empty() || p.empty() || e == p) continue;
            for (std::sregex_token_iterator it(e.begin(), e.end(), mark, -1), end; it != end; ++it) {
                std::string phrase = it->str();
                const std::size_t first = phrase.find_first_not_of(' ');
                if (first == std::string::npos) continue;
                phrase = phrase.substr(first, phrase.find_last_not_of(' ') - first + 1);
                int words = 0;
                for (std::size_t i = 0; i < phrase.size(); ++i)
                    if (std::isalpha(static_cast<unsigned char>(phrase[i])) &&
                        (i == 0 || !std::isalpha(static_cast<unsigned char>(phrase[i - 1]))))
                        ++words;
                if (words >= 2 && p.find(phrase) == std::string::npos) found.insert(phrase);
            }
        }
        return std::vector<std::string>(found.begin(), found.end());
    }();
    for (const std::string& phrase : phrases)
        if (message.find(phrase) != std::string_view::npos) return phrase;
    return {};
}

}  // namespace avistrel::testing
