// A save that cannot be written (a read-only folder, a full disk) is reported with its file and leaves
// the old file exactly as it was, with no half-written or temporary file beside it.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "core/data/calib_inputs_file.h"
#include "core/data/carcass_file.h"
#include "core/data/matrix_file.h"
#include "core/data/save_result.h"
#include "core/data/text_file.h"
#include "core/formulation/restriction_file.h"
#include "support/full_disk.h"
#include "support/temp_folder.h"

namespace avistrel {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
}

// The folder read-only for as long as the object lives. Root writes into a folder whatever its
// permissions say, so for root the folder is made immutable instead; ok() is false when neither holds.
class ReadOnlyFolder {
  public:
    explicit ReadOnlyFolder(fs::path folder) : folder_(std::move(folder)) {
        fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
        if (!writable()) return;
        fs::permissions(folder_, fs::perms::owner_all);
        setImmutable(true);
        immutable_ = !writable();
    }
    ~ReadOnlyFolder() {
        if (immutable_) setImmutable(false);
        fs::permissions(folder_, fs::perms::owner_all);
    }
    bool ok() const { return !writable(); }

  private:
    bool writable() const {
        const fs::path probe = folder_ / ".probe";
        const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
        if (fd < 0) return false;
        ::close(fd);
        ::unlink(probe.c_str());
        return true;
    }
    void setImmutable(bool on) const {
        const int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0) return;
        int flags = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        ::close(fd);
    }

    fs::path folder_;
    bool immutable_ = false;
};

using avistrel::testing::FullDisk;

// A model with something in every table the writers below write.
std::unique_ptr<DataModel> modelIn(const TempFolder& dir) {
    auto m = std::make_unique<DataModel>();
    m->LocationFolder = dir.path().string() + "/";
    m->LocationName = "North";
    m->IngCount = 2;
    m->NutCount = 3;
    m->IngName(1) = "Corn";
    m->IngName(2) = "Soybean meal";
    m->NutName(2) = "Energy";
    m->NutName(3) = "Protein";
    m->IngPrice(1) = 245.37;
    m->NutMatrix(2, 1) = 3350;
    m->NutRestrict(1, kMin, 2) = 22;
    m->CustPartDef(0, 0) = 1;
    m->CustPartNames(1) = "Breast";
    m->CustPartValue(1) = 4.5;
    return m;
}

struct Writer {
    const char* name;
    const char* file;
    // Writes the file; returns the failure's message, or "" when the writer said it saved.
    std::function<std::string(const DataModel&, const fs::path&)> write;
};

std::string caught(const std::function<void()>& write) {
    try {
        write();
    } catch (const FileError& e) {
        return e.what();
    }
    return "";
}

std::string reported(const SaveResult& r) { return r.saved() ? "" : r.message; }

const Writer kWriters[] = {
    {"text lines", "North.stg",
     [](const DataModel&, const fs::path& p) {
         return caught([&] { writeTextLines(p, {"new", "lines"}); });
     }},
    {"saved text lines", "NorthPrice.txt",
     [](const DataModel&, const fs::path& p) { return reported(saveTextLines(p, {"Corn\t245.37"})); }},
    {"calibration inputs", "North.cal",
     [](const DataModel& m, const fs::path&) {
         CalibInputsText boxes;
         boxes.liveWeight = "2.8";
         return reported(calibstore(m, "North.cal", boxes));
     }},
    {"restriction file", "Northrestrict.dat",
     [](const DataModel& m, const fs::path& p) {
         return caught([&] { writeRestrictionFile(p, m, m.NutRestrict, false); });
     }},
    {"matrix file", "NorthMatrix.txt",
     [](const DataModel& m, const fs::path& p) { return caught([&] { writeMatrixFile(p, m); }); }},
    {"carcass set", "North.crc",
     [](const DataModel& m, const fs::path& p) { return caught([&] { WriteCarcassFile(m, p); }); }},
    {"copied location file", "South.clb",
     [](const DataModel& m, const fs::path& p) {
         return caught([&] { copyFileReplacing(fs::path(m.LocationFolder) / "source.clb", p); });
     }},
};

// Each writer in turn, in a folder of its own, over an old file, while Failure holds.
template <typename Failure>
void expectEveryWriterFailsCleanly(const char* how) {
    for (const Writer& w : kWriters) {
        TempFolder dir;
        auto m = modelIn(dir);
        const std::string old = "the old file, which must survive\r\n";
        dir.write(w.file, old);
        dir.write("source.clb", "a location's calibration\r\n");
        const auto before = namesIn(dir.path());
        std::string message;
        {
            const Failure failure(dir.path());
            if (!failure.ok()) GTEST_SKIP() << how << " cannot be brought about for this user";
            message = w.write(*m, dir / w.file);
        }
        EXPECT_NE(message, "") << how << ", " << w.name << ": the failure was not reported";
        EXPECT_NE(message.find(w.file), std::string::npos) << message;
        EXPECT_EQ(TempFolder::read(dir / w.file), old) << how << ", " << w.name;
        EXPECT_EQ(namesIn(dir.path()), before) << how << ", " << w.name << ": a temporary file stayed";
    }
}

TEST(FailedWrites, AFullDiskLeavesTheOldFileAndIsReported) {
    expectEveryWriterFailsCleanly<FullDisk>("a full disk");
}

// Root writes into a read-only folder: then the folder is made immutable; the test is skipped only
// when neither can be done (the full-disk test still covers a failed write).
TEST(FailedWrites, AReadOnlyFolderLeavesTheOldFileAndIsReported) {
    expectEveryWriterFailsCleanly<ReadOnlyFolder>("a read-only folder");
}

// A save of several files that cannot write tells one fault for all of them: the folder, the first
// file that failed and the system's words for the cause.
template <typename Failure>
void expectOneFaultForTheSave(const char* how) {
    TempFolder dir;
    auto m = modelIn(dir);
    std::string error;
    {
        const Failure failure(dir.path());
        if (!failure.ok()) GTEST_SKIP() << how << " cannot be brought about for this user";
        FileBatch batch(dir.path(), "North");
        EXPECT_FALSE(saveTextLines(dir / "North.stg", {"new", "lines"}).saved()) << how;
        EXPECT_THROW(writeMatrixFile(dir / "NorthMatrix.txt", *m), FileError) << how;
        EXPECT_FALSE(batch.commit(&error)) << how;
    }
    const std::string start = "The folder " + dir.path().string() + " cannot be written to (North.stg): ";
    EXPECT_EQ(error.rfind(start, 0), 0u) << how << ": " << error;
    EXPECT_GT(error.size(), start.size()) << how << ": the cause is missing";
    EXPECT_EQ(error.find("NorthMatrix.txt"), std::string::npos) << error;
}

TEST(FailedWrites, ASaveOfSeveralFilesThatCannotWriteTellsTheFolderOnce) {
    expectOneFaultForTheSave<FullDisk>("a full disk");
    expectOneFaultForTheSave<ReadOnlyFolder>("a read-only folder");
}

}  // namespace
}  // namespace avistrel
