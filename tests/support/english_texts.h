// The shipped English texts in a hand-built model, for tests whose commands ask the language table
// for their messages: every text the test has not set itself takes its line of English.txt.
#pragma once

#include <filesystem>
#include <memory>

#include "core/data/data_model.h"
#include "core/data/language.h"
#include "core/data/text_file.h"

namespace avistrel::testing {

inline void useShippedEnglish(DataModel& m) {
    const auto lines = readTextLines(std::filesystem::path(AVISTREL_DATA_DIR) / "English.txt");
    for (int n = 0; n < static_cast<int>(lines.size()) && n < kLanguageTexts; ++n)
        if (m.Lingafranca(0, n).empty()) m.Lingafranca(0, n) = lines[static_cast<std::size_t>(n)];
}

// The shipped Portuguese texts beside them, for a test that chooses Portuguese (Language 1).
inline void useShippedPortuguese(DataModel& m) {
    const auto lines = readTextLines(std::filesystem::path(AVISTREL_DATA_DIR) / "Portug.txt");
    for (int n = 0; n < static_cast<int>(lines.size()) && n < kLanguageTexts; ++n)
        if (m.Lingafranca(1, n).empty()) m.Lingafranca(1, n) = lines[static_cast<std::size_t>(n)];
}

// The question a window closed with edits asks, as the shipped English words it (Yes saves, No drops
// the edits, Cancel keeps the window open with them).
inline constexpr const char* kSaveChangesQuestion = "Do you want to save your changes?";

// A new model holding the shipped English texts.
inline std::unique_ptr<DataModel> englishModel() {
    auto m = std::make_unique<DataModel>();
    useShippedEnglish(*m);
    return m;
}

}  // namespace avistrel::testing
