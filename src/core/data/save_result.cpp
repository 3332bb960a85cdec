// What a command that writes a file did: saved, cancelled by the user, or failed.
#include "core/data/save_result.h"

#include "core/data/text_file.h"
#include "core/data/text_ids.h"

namespace avistrel {

SaveResult saveTextLines(const std::filesystem::path& path, const std::vector<std::string>& lines) {
    SaveResult r;
    r.path = path;
    try {
        writeTextLines(path, lines);
        r.status = SaveResult::Status::Saved;
    } catch (const FileError& e) {
        r.fail(e.told());
    }
    return r;
}

SaveResult refusedSave(const std::filesystem::path& path, const Told& fault) {
    SaveResult r;
    r.path = path;
    r.fail(told(kTextNotSavedUnreadable, {fault}));
    if (FileBatch* batch = FileBatch::current()) batch->refuse(r.told);
    return r;
}

}  // namespace avistrel
