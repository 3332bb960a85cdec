// The questions and messages a window puts to the user, behind one interface so rules can be tested.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace avistrel::core {

// What the user is asked to choose in a file dialog.
struct FileChoice {
    std::string title;
    // Filter in the program's "Description|*.ext|Description|*.ext" form; empty for all files.
    std::string filter;
    // Folder to start in and proposed file name (either may be empty).
    std::filesystem::path folder;
    std::string fileName;
};

// The answer to a question with Yes, No and Cancel.
enum class YesNoCancel { Yes, No, Cancel };

class Prompter {
  public:
    virtual ~Prompter() = default;
    // A message with an OK button. An empty title means the program's name.
    virtual void message(const std::string& text, const std::string& title = {}) = 0;
    // True for Yes, false for No (and for closing the box).
    virtual bool askYesNo(const std::string& text, const std::string& title = {}) = 0;
    // True for OK, false for Cancel (and for closing the box).
    virtual bool askOkCancel(const std::string& text, const std::string& title = {}) = 0;
    // Yes, No or Cancel (closing the box is Cancel). A prompter that cannot offer the third button
    // answers Cancel, which leaves everything as it was.
    virtual YesNoCancel askYesNoCancel(const std::string& text, const std::string& title = {}) {
        (void)text;
        (void)title;
        return YesNoCancel::Cancel;
    }
    // A text answer; nullopt when the user cancels.
    virtual std::optional<std::string> inputText(const std::string& prompt, const std::string& title = {},
                                                 const std::string& defaultText = {}) = 0;
    // A file to read or to write; nullopt when the user cancels.
    virtual std::optional<std::filesystem::path> chooseOpenFile(const FileChoice& choice) = 0;
    virtual std::optional<std::filesystem::path> chooseSaveFile(const FileChoice& choice) = 0;
};

}  // namespace avistrel::core
