// The question that settles the name of a file about to be saved.
#include "core/data/file_name_prompt.h"

#include "core/data/language.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"

namespace avistrel {

std::optional<std::string> askSaveFileName(const DataModel& m, core::Prompter& prompter,
                                           const std::filesystem::path& proposed,
                                           const std::string& defaultText, std::string_view lead) {
    // A save of several files asks once, before it writes, about the files it replaces.
    if (FileBatch::current()) return defaultText;
    const bool replaces = FileExists(proposed);
    const std::string prompt =
        std::string(lead) +
        (replaces ? langText(m, kTextFileWillBeReplaced) : langText(m, kTextFileWillBeCreated)) +
        proposed.string();
    return prompter.inputText(prompt, langText(m, kTextSaveFile), defaultText);
}

}  // namespace avistrel
