// Where the installation keeps its read-only defaults and where the user's program folder lives.
#include "platform/qt/program_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace avistrel::platform {

namespace fs = std::filesystem;

fs::path defaultsFolder() {
    const fs::path exe = fs::path(QCoreApplication::applicationDirPath().toStdU16String());
    for (const fs::path& candidate : {exe / "data", exe.parent_path() / "share" / "avistrel"}) {
        std::error_code ec;
        if (fs::is_directory(candidate, ec)) return candidate;
    }
    return {};
}

fs::path userProgramFolder() {
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(dir);
    return fs::path(dir.toStdU16String());
}

}  // namespace avistrel::platform
