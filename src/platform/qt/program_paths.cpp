// Where the installation keeps its read-only defaults and where the user's program folder lives.
#include "platform/qt/program_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include "core/main_window/program_folder.h"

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

void nameProgram() { QCoreApplication::setApplicationName("Avistrel"); }

fs::path userProgramFolder() {
    // Built from the program's name alone: with an organisation of the same name the standard
    // application folder would hold the name twice.
    const fs::path data =
        fs::path(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdU16String());
    const fs::path name = fs::path(QCoreApplication::applicationName().toStdU16String());
    const fs::path folder = data / name;
    core::moveProgramFolder(folder / name, folder);
    QDir().mkpath(QString::fromStdU16String(folder.u16string()));
    return folder;
}

}  // namespace avistrel::platform
