// Sequential files: how numbers print, print-zone lines and the free-field reader.
#include "core/data/seq_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/data/text_file.h"
#include "support/temp_folder.h"

namespace avistrel {
namespace {

using testing::TempFolder;

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

TEST(SeqFileTest, NumbersPrintAsTheOldFilesHoldThem) {
    struct Case {
        double value;
        const char* text;
    };
    const Case doubles[] = {
        {0.0, " 0"},
        {-0.0, " 0"},
        {3, " 3"},
        {-1, "-1"},
        {100, " 100"},
        {0.5, " .5"},
        {-0.25, "-.25"},
        {42.85, " 42.85"},
        {1.0 / 3, " .333333333333333"},
        {2.0 / 3, " .666666666666667"},
        {0.1 + 0.2, " .3"},
        {0.0001, " .0001"},
        {0.00001, " 1E-05"},
        {-2.5e-7, "-2.5E-07"},
        {123456789012345, " 123456789012345"},
        {1e15, " 1E+15"},
        {-1.5e20, "-1.5E+20"},
        {1.25e200, " 1.25E+200"},
        {99999.99999999999, " 100000"},
    };
    for (const auto& c : doubles) EXPECT_EQ(numberText(c.value), c.text) << c.value;

    EXPECT_EQ(singleText(10100.0f), " 10100");
    EXPECT_EQ(singleText(1.1f), " 1.1");
    EXPECT_EQ(singleText(1.0f / 3), " .3333333");
    EXPECT_EQ(singleText(12345678.0f), " 1.234568E+07");
    EXPECT_EQ(integerText(0), " 0");
    EXPECT_EQ(integerText(-32768), "-32768");
}

TEST(SeqFileTest, PrintZoneLinesAreExact) {
    SeqWriter out;
    // Restriction line: diet in zone 1, item from column 15, value text from column 29.
    out.integer(2).zone().integer(5).zone().text("0.25").endLine();
    // Matrix counts: each number with sign blank and trailing blank, the second at column 15.
    out.integer(12).zone().integer(15).endLine();
    // Thinning head line: text, then numbers joined and zoned.
    out.text("Thinning Control ,").integer(2).zone().integer(3).endLine();
    // Quoted names: a 12-letter name (14 characters quoted) keeps its flag at column 15, a
    // 13-letter name pushes it to column 29; a name with an accent counts its letters, not bytes.
    out.quoted("Lysine").zone().integer(1).endLine();
    out.quoted("Phenylalanin").zone().integer(0).endLine();
    out.quoted("Phenylalanine").zone().integer(0).endLine();
    out.quoted("Lys\xC3\xA9").zone().integer(1).endLine();
    // A zone move at the start of a line skips the first zone; negative numbers take the sign place.
    out.zone().number(-1.5).tab().number(0.5).endLine();

    const std::vector<std::string> expected = {
        " 2 " + blanks(11) + " 5 " + blanks(11) + "0.25",
        " 12 " + blanks(10) + " 15 ",
        "Thinning Control , 2 " + blanks(7) + " 3 ",
        "\"Lysine\"" + blanks(6) + " 1 ",
        "\"Phenylalanin\" 0 ",
        "\"Phenylalanine\"" + blanks(13) + " 0 ",
        "\"Lys\xC3\xA9\"" + blanks(8) + " 1 ",
        blanks(14) + "-1.5 \t .5 ",
    };
    EXPECT_EQ(out.lines(), expected);
    EXPECT_EQ(expected[2].find(" 3 "), 28u);  // the third zone starts at column 29
}

TEST(SeqFileTest, SaveEndsTheLastLineAndWritesWindows1252) {
    TempFolder dir;
    SeqWriter out;
    out.quoted("Caf\xC3\xA9").tab().integer(7).endLine();
    out.number(0.5);  // left unfinished: save ends it
    out.save(dir / "x.stg");
    EXPECT_EQ(TempFolder::read(dir / "x.stg"), "\"Caf\xE9\"\t 7 \r\n .5 \r\n");
}

TEST(SeqFileTest, ReaderTakesFieldsAsTheWritersLeaveThem) {
    SeqReader in("mem.txt", {
                                "Thinning Control , 2" + blanks(7) + " 3 ",
                                "\"Lysine\"" + blanks(6) + " 1 ",
                                "\"a, b\",  4.5\t-2E-3 ,7",
                                " 12            15 ",
                                "Corn, yellow  ",
                                "",
                                "\"2,45\", .5 ",
                                "  last line  ",
                            });
    EXPECT_EQ(in.readField(), "Thinning Control");
    EXPECT_EQ(in.readInteger(), 2);
    EXPECT_EQ(in.readInteger(), 3);
    EXPECT_EQ(in.lineNumber(), 1);
    EXPECT_EQ(in.readField(), "Lysine");
    EXPECT_EQ(in.readInteger(), 1);
    EXPECT_EQ(in.readField(), "a, b");
    EXPECT_DOUBLE_EQ(in.readNumber(), 4.5);
    EXPECT_DOUBLE_EQ(in.readNumber(), -0.002);
    EXPECT_EQ(in.readInteger(), 7);
    // Numbers run on across lines; a whole line read after a field starts on the next line.
    EXPECT_EQ(in.readInteger(), 12);
    EXPECT_EQ(in.readInteger(), 15);
    EXPECT_EQ(in.readLine(), "Corn, yellow  ");
    // An empty line where a field starts is an empty field.
    EXPECT_DOUBLE_EQ(in.readNumber(), 0.0);
    EXPECT_EQ(in.lineNumber(), 6);
    // A comma inside a quoted number serves as decimal point.
    EXPECT_DOUBLE_EQ(in.readNumber(), 2.45);
    EXPECT_DOUBLE_EQ(in.readNumber(), 0.5);
    EXPECT_FALSE(in.eof());
    EXPECT_EQ(in.readField(), "last line");
    EXPECT_TRUE(in.eof());
}

TEST(SeqFileTest, ReaderFaultsNameFileAndLine) {
    TempFolder dir;
    // A thinning plan that ends in the middle of its second record.
    const auto file = dir.write("Loc1.thn", "Thinning Control , 2  3 \r\n 10  50  2.1\r\n 20  50\r\n");
    SeqReader in(file);
    in.readField();
    in.readInteger();
    in.readInteger();
    for (int k = 0; k < 5; ++k) in.readNumber();
    try {
        in.readNumber();
        FAIL() << "no error";
    } catch (const FileError& e) {
        EXPECT_EQ(e.path, file);
        EXPECT_EQ(e.line, 3);
    }

    SeqReader bad("Loc1.den", {" 1 ", " x2 "});
    EXPECT_EQ(bad.readInteger(), 1);
    try {
        bad.readNumber();
        FAIL() << "no error";
    } catch (const FileError& e) {
        EXPECT_EQ(e.line, 2);
        EXPECT_NE(e.message.find("x2"), std::string::npos);
    }

    // Whole numbers round halves to the even neighbour; values beyond 32 bits are refused.
    SeqReader ints("i.txt", {"2.5, 3.5, -2.5, 1E10"});
    EXPECT_EQ(ints.readInteger(), 2);
    EXPECT_EQ(ints.readInteger(), 4);
    EXPECT_EQ(ints.readInteger(), -2);
    EXPECT_THROW(ints.readInteger(), FileError);
    EXPECT_THROW(SeqReader(dir / "missing.txt"), FileError);
}

TEST(SeqFileTest, WrittenNumbersReadBackExactly) {
    const double values[] = {0, 0.5, -0.25, 1.0 / 3, 1e-5, -1.5e20, 42.85, 123456789012345, 2205};
    SeqWriter out;
    for (double v : values) out.number(v).zone();
    out.endLine();
    out.quoted("name, with comma").zone().integer(-3).endLine();

    TempFolder dir;
    out.save(dir / "r.txt");
    // The same file with LF line ends reads the same.
    std::string lf = TempFolder::read(dir / "r.txt");
    for (std::size_t p; (p = lf.find("\r\n")) != std::string::npos;) lf.erase(p, 1);
    dir.write("lf.txt", lf);

    for (const char* name : {"r.txt", "lf.txt"}) {
        SeqReader in(dir / name);
        // Files keep 15 significant digits.
        for (double v : values) EXPECT_NEAR(in.readNumber(), v, std::fabs(v) * 1e-15) << name;
        EXPECT_EQ(in.readField(), "name, with comma");
        EXPECT_EQ(in.readInteger(), -3);
        EXPECT_TRUE(in.eof());
    }
}

}  // namespace
}  // namespace avistrel
