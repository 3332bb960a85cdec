// The question that settles the name of a file about to be saved.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/data/data_model.h"
#include "core/grid/prompter.h"

namespace avistrel {

// Shows the proposed path after the words for a file that will be replaced or for a new file,
// under the save-file title, and offers defaultText as the answer. lead, when given, comes before
// those words (the matrix file's prompt names itself). nullopt when the user cancels. Within a save
// of several files (a FileBatch) nothing is asked and defaultText is the answer.
std::optional<std::string> askSaveFileName(const DataModel& m, core::Prompter& prompter,
                                           const std::filesystem::path& proposed,
                                           const std::string& defaultText, std::string_view lead = {});

}  // namespace avistrel
