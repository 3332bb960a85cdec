// Which language text captions which control of the main window.
#pragma once

#include <string>
#include <vector>

#include "core/data/caption_table.h"

namespace avistrel::core {

// The captions, tool tips and texts set from the language table, in the order they are set.
const std::vector<Caption>& languageCaptions();

// Captions that read the same in every language.
const std::vector<FixedCaption>& fixedCaptions();

// The language menu's own caption: it is never taken from the table.
std::string languageMenuCaption(int language);

// The items of the window's lists, in their order (item index = position).
struct ListItems {
    const char* control;
    std::vector<int> texts;
};
const std::vector<ListItems>& languageLists();

// Captions are set only for the languages that have a column in the table.
inline bool languageHasCaptions(int language) { return language < 3; }

}  // namespace avistrel::core
