// Text files: encodings, line ends, safe replacement and the lookup of stored file names.
#include "core/data/text_file.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace avistrel {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;
using Lines = std::vector<std::string>;

// Tries the text-file functions on real files in a temporary folder, comparing raw bytes on disk
// with lines in memory. Reading turns bytes into UTF-8 lines without their ends; writing turns
// such lines into Windows-1252 with CR LF. Writes made while a FileBatch is open reach their files
// together at commit, and its journal lets finishInterruptedSave complete a commit that was cut
// off. The last test covers finding files whose stored names differ in separators or letter case.
TEST(TextFileTest, ReadsLineEndsAndEncodings) {
    struct Case {
        const char* what;
        std::string bytes;
        Lines lines;
    };
    // The encoding is settled for the file as a whole: bytes that are valid UTF-8 throughout are
    // kept, otherwise each byte is one Windows-1252 character. In the last case the lone E9
    // therefore turns the pair C3 A9 into two characters instead of one.
    const Case cases[] = {
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"LF", "a\nb\n", {"a", "b"}},
        {"mixed, last line unended", "a\r\nb\nc", {"a", "b", "c"}},
        {"empty lines kept", "\r\n\r\nx\r\n", {"", "", "x"}},
        {"empty file", "", {}},
        {"CR inside a line stays", "a\rb\r\n", {"a\rb"}},
        {"Windows-1252 e acute", "Caf\xE9\r\n", {"Caf\xC3\xA9"}},
        {"Windows-1252 euro and quote", "\x80 \x93x\x94", {"\xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D"}},
        {"valid UTF-8 kept", "Caf\xC3\xA9\n", {"Caf\xC3\xA9"}},
        {"byte-order mark dropped", "\xEF\xBB\xBFx\r\n", {"x"}},
        {"one stray byte makes the whole file Windows-1252", "\xC3\xA9 \xE9", {"\xC3\x83\xC2\xA9 \xC3\xA9"}},
    };
    TempFolder dir;
    for (const auto& c : cases) {
        const auto file = dir.write("f.txt", c.bytes);
        EXPECT_EQ(readTextLines(file), c.lines) << c.what;
    }
}

TEST(TextFileTest, WritesWindows1252WithCrLfAfterEveryLine) {
    TempFolder dir;
    const auto file = dir / "out.txt";
    writeTextLines(file, {"Caf\xC3\xA9 \xE2\x82\xAC", "",
                          "\xE4\xB8\xAD"
                          " end"});
    // A character outside Windows-1252 becomes one question mark, not one for each of its three
    // UTF-8 bytes.
    EXPECT_EQ(TempFolder::read(file), "Caf\xE9 \x80\r\n\r\n? end\r\n");

    writeTextLines(file, {});
    EXPECT_EQ(TempFolder::read(file), "");
}

TEST(TextFileTest, RoundTripKeepsEveryWindows1252Character) {
    std::string all;
    // LF would split the line and CR could merge with its end, so both are left out. The bytes
    // from 80 up are not valid UTF-8 in this sequence, which makes the reader take them as
    // Windows-1252.
    for (int b = 1; b < 256; ++b)
        if (b != '\r' && b != '\n') all += static_cast<char>(b);
    TempFolder dir;
    const auto file = dir.write("all.txt", all + "\r\n");
    const Lines lines = readTextLines(file);
    writeTextLines(dir / "copy.txt", lines);
    EXPECT_EQ(TempFolder::read(dir / "copy.txt"), all + "\r\n");
}

TEST(TextFileTest, ReplacingAFileLeavesNoTemporaryFile) {
    TempFolder dir;
    // Longer than the new text, so a tail left over from the old contents would show.
    const auto file = dir.write("loc.clb", "old contents that are longer\r\n");
    writeTextLines(file, {"new"});
    EXPECT_EQ(TempFolder::read(file), "new\r\n");
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(entries, 1);
}

TEST(TextFileTest, FailuresNameTheFile) {
    TempFolder dir;
    const auto missing = dir / "nope.txt";
    try {
        readTextLines(missing);
        FAIL() << "no error";
    } catch (const FileError& e) {
        EXPECT_EQ(e.path, missing);
        EXPECT_EQ(e.line, 0);
        EXPECT_NE(std::string(e.what()).find("nope.txt"), std::string::npos);
    }
    EXPECT_THROW(writeTextLines(dir / "no_folder" / "x.txt", {"a"}), FileError);

    const FileError withLine(dir / "a.thn", 7, "not a number");
    EXPECT_EQ(std::string(withLine.what()), (dir / "a.thn").string() + ", line 7: not a number");
}

// Step at which the child process ends. At namespace scope the hook's lambda can read it without a
// capture; only the child sets it.
int journalStop = 0;

// A batch of two files of a location whose name needs escaping in the journal, killed after the
// journal was put in place (a child process ends there), is finished by the next open; a journal
// this program did not write is left alone.
TEST(TextFileTest, ASaveKilledAfterItsJournalIsFinishedAtTheNextOpen) {
    TempFolder dir;
    const std::string name = "A%1\tB";
    const fs::path stg = dir / (name + ".stg"), dts = dir / (name + ".dts");
    writeTextLines(stg, {"old"});
    writeTextLines(dts, {"old"});
    // Two files made and written (4), their folder synced (5), the journal written (6) and in place (7).
    const pid_t child = ::fork();
    if (child == 0) {
        journalStop = 7;
        setSaveStepHook([](int step) {
            // _exit runs no destructors and flushes no buffers, so the batch gets no chance to
            // tidy up, much as if the process had been killed.
            if (step == journalStop) ::_exit(0);
        });
        FileBatch batch(dir.path(), name);
        writeTextLines(stg, {"new"});
        writeTextLines(dts, {"new"});
        batch.commit();
        ::_exit(1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Status 0 can only come from the hook; a commit that ran to its end without step 7 would give
    // 1.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(TempFolder::read(stg), "old\r\n");
    ASSERT_TRUE(fs::exists(saveJournalPath(dir.path(), name)));
    EXPECT_EQ(locationsWithSaveJournal(dir.path()), std::vector<std::string>{name});

    const InterruptedSave finished = finishInterruptedSave(dir.path(), name);
    EXPECT_TRUE(finished.found && finished.finished) << finished.error;
    EXPECT_EQ(TempFolder::read(stg), "new\r\n");
    EXPECT_EQ(TempFolder::read(dts), "new\r\n");
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(dir.path())) left.push_back(e.path().filename().string());
    // Directory entries come in no fixed order, so they are sorted before the comparison.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{name + ".dts", name + ".stg"}));

    const fs::path foreign = dir.write(".Notes.journal", "my own notes\n");
    EXPECT_FALSE(finishInterruptedSave(dir.path(), "Notes").found);
    EXPECT_TRUE(fs::exists(foreign));
}

TEST(TextFileTest, StoredNamesAndLetterCase) {
    EXPECT_EQ(pathFromLegacyName("Farm\\Loc1\\Loc1.clb"), fs::path("Farm") / "Loc1" / "Loc1.clb");
    EXPECT_EQ(pathFromLegacyName("Loc1.clb"), fs::path("Loc1.clb"));

    TempFolder dir;
    fs::create_directories(dir / "Farm");
    dir.write("LOC1.CLB", "x");
    dir.write("Farm/Data.txt", "x");
    EXPECT_EQ(findFileCaseInsensitive(dir.path(), "LOC1.CLB"), dir / "LOC1.CLB");
    EXPECT_EQ(findFileCaseInsensitive(dir.path(), "loc1.clb"), dir / "LOC1.CLB");
    EXPECT_EQ(findFileCaseInsensitive(dir.path(), "farm\\DATA.TXT"), dir.path() / "Farm" / "Data.txt");
    // Without a match the path comes back as asked for, so a result does not prove that the file
    // exists.
    EXPECT_EQ(findFileCaseInsensitive(dir.path(), "other.clb"), dir / "other.clb");

    EXPECT_TRUE(FileExists(dir / "LOC1.CLB"));
    // Letter case counts here, unlike in findFileCaseInsensitive, so a stored name has to be
    // looked up first.
    EXPECT_FALSE(FileExists(dir / "loc1.clb"));
    EXPECT_FALSE(FileExists(dir / "Farm"));  // a folder is not a file
    EXPECT_FALSE(FileExists(""));
}

}  // namespace
}  // namespace avistrel
