// The user's program folder under a temporary data home: the program's name once, and locations kept
// in the folder of earlier versions (the name twice) found there after the move.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

#include "platform/qt/program_paths.h"

namespace avistrel::platform {
namespace {

namespace fs = std::filesystem;

// Points the user's data folder at a temporary one for the life of the object.
class DataHome {
  public:
    DataHome() : old_(qgetenv("XDG_DATA_HOME")) { qputenv("XDG_DATA_HOME", dir_.path().toLocal8Bit()); }
    ~DataHome() {
        if (old_.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", old_);
        QCoreApplication::setOrganizationName(QString());
    }
    fs::path path() const { return fs::path(dir_.path().toStdU16String()); }

  private:
    QTemporaryDir dir_;
    QByteArray old_;
};

TEST(ProgramPaths, FolderHoldsTheProgramNameOnceWhateverTheOrganisation) {
    for (const char* organisation : {"", "Avistrel"}) {
        DataHome home;
        nameProgram();
        QCoreApplication::setOrganizationName(organisation);
        const fs::path folder = userProgramFolder();
        EXPECT_EQ(folder, home.path() / "Avistrel") << organisation;
        EXPECT_TRUE(fs::is_directory(folder));
        EXPECT_FALSE(fs::exists(folder / "Avistrel")) << organisation;
    }
}

TEST(ProgramPaths, LocationsOfTheDoubledFolderAreFoundInTheProgramFolder) {
    DataHome home;
    nameProgram();
    const fs::path doubled = home.path() / "Avistrel" / "Avistrel";
    fs::create_directories(doubled);
    for (const char* name : {"Barn7.dts", "Barn7Matrix.txt", "ZedodorAdad.txt"})
        std::ofstream(doubled / name) << name;

    const fs::path folder = userProgramFolder();
    EXPECT_EQ(folder, home.path() / "Avistrel");
    for (const char* name : {"Barn7.dts", "Barn7Matrix.txt", "ZedodorAdad.txt"})
        EXPECT_TRUE(fs::exists(folder / name)) << name;
    EXPECT_FALSE(fs::exists(doubled));
}

}  // namespace
}  // namespace avistrel::platform
