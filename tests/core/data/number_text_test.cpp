// Numbers as text: patterns, magnitude formatters, rounding, number reading and text routines.
#include "core/data/number_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "core/data/text_file.h"
#include "core/data/told.h"

namespace avistrel {
namespace {

// Covers the step between doubles and text in both directions: patterns and size-based formatters,
// rounding, lenient and strict reading, and small text helpers. Two rounding rules live side by
// side and must not be mixed: patterns round halves away from zero, while roundHalfEven,
// RoundValue, TextToInteger and wholeNumberIn go to the even neighbour. Reading has two sides as
// well: TextToDouble turns a word into 0, while the file readers throw a FileError with file and
// line, unless the caller asks how much was read.
TEST(NumberTextTest, PatternsShowForcedAndNeededDigits) {
    struct Case {
        double x;
        const char* pattern;
        const char* text;
    };
    // The last "0" after the separator sets how many digits are forced, and "#" beyond it adds
    // digits only if needed: 0.05 is "0.050000" under "0.#####0", while 0.1 stays "0.1" under
    // "0.######". Rounding goes by the decimal digits as written: the double nearest 2.675 lies
    // slightly below it, and rounding that binary value would give 2.67.
    const Case cases[] = {
        {1.5, "0.#0", "1.50"},  // digits up to the last "0" always shown
        {0.05, "0.#0", "0.05"},
        {0.004, "0.#0", "0.00"},
        {-0.004, "0.#0", "0.00"},  // rounds to zero: no minus sign
        {2.675, "0.#0", "2.68"},   // half away from zero on the written value
        {-2.675, "0.#0", "-2.68"},
        {0.125, "0.##0", "0.125"},
        {12.345, "##.#0", "12.35"},  // half away from zero
        {5.5, "##.#0", "5.50"},
        {123456, "###", "123456"},    // every whole digit shows
        {999.95, "###.0", "1000.0"},  // a carry adds a digit
        {0.5, "#.##0", ".500"},       // a zero whole part under "#" is left out
        {0, "##", ""},
        {2, "#.###", "2"},  // no fraction digit: no separator
        {0.1234567, "0.######", "0.123457"},
        {0.1, "0.######", "0.1"},
        {0.05, "0.#####0", "0.050000"},
        {1.25, " #.##0", " 1.250"},  // literal text around the placeholders
        {2.25, "0.0 kg", "2.3 kg"},
        {1e20, "####", "100000000000000000000"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatNumber(c.x, c.pattern), c.text) << c.x << " " << c.pattern;
    EXPECT_EQ(formatNumber(1.5, "0.#0", ','), "1,50");
}

TEST(NumberTextTest, MagnitudeFormattersChooseThePatternBySize) {
    struct Case {
        std::string (*format)(double, char);
        double x;
        const char* text;
    };
    // The pattern is chosen from the value before rounding and without its sign. So 9.999 still
    // gets two decimals and shows as "10.00", while 10.04 gets one and shows as "10.0". The Trim
    // variant drops closing zeros for small values such as 0.05, but 2.5 keeps its four decimals.
    const Case cases[] = {
        {FormatSig3, 0, "0"},
        {FormatSig4, 0, "0"},
        {FormatSig5, 0, "0"},
        {FormatSig5Trim, 0, "0"},
        {FormatSig3, 0.05, "0.05"},
        {FormatSig3, 9.999, "10.00"},  // exactly 9.999 keeps "0.#0"
        {FormatSig3, 10.04, "10.0"},   // "##.0"
        {FormatSig3, 150.4, "150"},
        {FormatSig3, -1234.5, "-1235"},
        {FormatSig4, 2.5, "2.500"},
        {FormatSig4, 42.857, "42.86"},  // between 9.999 and 99.99: "##.#0"
        {FormatSig4, 99.99, "99.99"},   // exactly 99.99 stays on "##.#0"
        {FormatSig4, 150.44, "150.4"},
        {FormatSig4, 3150, "3150"},
        {FormatSig5, 0.05, "0.050000"},  // below 0.1: "0.#####0"
        {FormatSig5, 0.1, "0.1000"},
        {FormatSig5, 1.23456, "1.2346"},
        {FormatSig5, 12.34567, "12.346"},
        {FormatSig5, 123.456, "123.46"},
        {FormatSig5, 3150.25, "3150.3"},
        {FormatSig5, 12345.67, "12345.7"},
        {FormatSig5, -0.0123, "-0.012300"},
        {FormatSig5Trim, 0.05, "0.05"},
        {FormatSig5Trim, 0.0000001, "0"},
        {FormatSig5Trim, 2.5, "2.5000"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.format(c.x, '.'), c.text) << c.x;
    EXPECT_EQ(FormatSig4(0.2, ','), "0,200");

    auto m = std::make_unique<DataModel>();
    // A new model writes a decimal point until DecimalComma is set.
    EXPECT_EQ(decimalSeparator(*m), '.');
    m->DecimalComma = 1;
    EXPECT_EQ(decimalSeparator(*m), ',');
}

TEST(NumberTextTest, RoundingRules) {
    struct Case {
        double x, rounded;
    };
    // Larger numbers keep fewer decimals: three for 9.87654, two for 123.456, none for 950.6. The
    // size is judged with the sign, so -950.6 counts as small and keeps its decimal instead of
    // becoming -951.
    const Case roundValue[] = {
        {9.87654, 9.877}, {123.456, 123.46}, {950.6, 951},  {-15.1234, -15.123},
        {-950.6, -950.6}, {900.5, 900.0},    {0.0005, 0.0},  // halves go to the even neighbour
    };
    for (const auto& c : roundValue) {
        double x = c.x;
        // The argument is changed in place, so the loop hands over a copy of the constant table
        // value.
        RoundValue(x);
        EXPECT_DOUBLE_EQ(x, c.rounded) << c.x;
    }
    EXPECT_DOUBLE_EQ(roundHalfEven(2.5), 2.0);
    EXPECT_DOUBLE_EQ(roundHalfEven(3.5), 4.0);
    EXPECT_DOUBLE_EQ(roundHalfEven(-2.5), -2.0);
    // Only an exact half goes to the even digit: 0.125 gives 0.12, but 0.1251 is past the half and
    // gives 0.13.
    EXPECT_DOUBLE_EQ(roundHalfEven(0.125, 2), 0.12);
    EXPECT_DOUBLE_EQ(roundHalfEven(0.135, 2), 0.14);
    EXPECT_DOUBLE_EQ(roundHalfEven(0.1251, 2), 0.13);
}

TEST(NumberTextTest, ReadingNumbers) {
    struct Case {
        const char* text;
        double value;
    };
    // The first comma becomes a point and reading stops at the first character that does not fit,
    // so "1,5,0" turns into "1.5,0" and yields 1.5. "D" works as an exponent sign like "E", and an
    // exponent without digits is dropped, as in "7e".
    const Case toDouble[] = {
        {"12,5", 12.5},      {"1,5,0", 1.5},  {"abc", 0},     {"  36.5  ", 36.5},
        {"\t-3.2e2x", -320}, {"1.5D3", 1500}, {".5", 0.5},    {"-.25", -0.25},
        {"7e", 7},           {"", 0},         {"1.2.3", 1.2}, {"+4", 4},
    };
    for (const auto& c : toDouble) EXPECT_DOUBLE_EQ(TextToDouble(c.text), c.value) << c.text;

    const Case leading[] = {
        {"36.5\tstarting weight", 36.5},
        {"3.2", 3.2},
        {"\t4,5 per bird", 4.0},  // a Tab first: the text before the first comma
        {"\t7.5", 7.5},           // a Tab first, no comma: the whole line
        {"2,75", 2.75},           // no Tab: the whole line
    };
    for (const auto& c : leading) EXPECT_DOUBLE_EQ(GetLeadingNumber(c.text), c.value) << c.text;

    EXPECT_EQ(TextToInteger(" 2 "), 2);
    EXPECT_EQ(TextToInteger("2.5"), 2);
    EXPECT_EQ(TextToInteger("3.5"), 4);
    EXPECT_EQ(TextToInteger("2,7"), 2);  // no comma conversion here
    EXPECT_EQ(TextToInteger("x"), 0);
    EXPECT_EQ(TextToInteger("-32768"), -32768);
    // The range is checked after rounding: 32767.4 becomes 32767 and fits, while 32767.5 goes to
    // the even 32768 and does not.
    EXPECT_EQ(TextToInteger("32767.4"), 32767);
    // Out of the 16-bit range: no value instead of an overflow.
    EXPECT_EQ(TextToInteger("32767.5"), std::nullopt);
    EXPECT_EQ(TextToInteger("-40000"), std::nullopt);
    EXPECT_EQ(TextToInteger("1E300"), std::nullopt);
}

TEST(NumberTextTest, NumbersOfFilesAreFiniteAndWholeNumbersInRange) {
    const std::filesystem::path file = "North.stg";
    EXPECT_EQ(fileNumber(" 2,5 kg", file, 3), 2.5);
    EXPECT_EQ(fileNumber("1e-999", file, 3), 0.0) << "too small is zero, not a fault";
    EXPECT_EQ(fileLeadingNumber("3100\tEnergy\tCorn", file, 9), 3100);
    // Too large for a double in each spelling of the exponent; all three must be refused, not
    // stored as infinity.
    for (const char* text : {"1e999", " -1E999 x", "1D400"}) {
        try {
            fileNumber(text, file, 7);
            ADD_FAILURE() << text;
        } catch (const FileError& e) {
            EXPECT_EQ(e.line, 7);
            EXPECT_NE(std::string(e.what()).find("North.stg, line 7: the number"), std::string::npos)
                << e.what();
        }
    }
    EXPECT_THROW(fileLeadingNumber("1e999\tCost\tMaize", file, 48), FileError);

    // A word where a number belongs is refused, never read as 0; an empty field is 0, and a reader
    // that tells the fault itself finds no number taken.
    for (const std::string word : {"abc", "nan", "inf", "-Infinity", "."}) {
        EXPECT_THROW(fileNumber(word, file, 4), FileError) << word;
        EXPECT_THROW(fileFieldNumber(word, file, 4), FileError) << word;
        EXPECT_THROW(fileLeadingNumber(word + "\tCost\tMaize", file, 48), FileError) << word;
        // Starts at 1, so the 0 expected below proves that the call wrote to it. With this
        // argument the reader returns 0.0 instead of throwing.
        std::size_t used = 1;
        EXPECT_EQ(fileNumber(word, file, 4, &used), 0.0) << word;
        EXPECT_EQ(used, 0u) << word;
    }
    try {
        // A field must be a number from end to end, whereas fileNumber above takes "2,5 kg" as
        // 2.5. The callable supplies the value's name for the message, and the faulty text is
        // quoted without its blanks.
        fileFieldNumber(" 12abc ", file, 4, [] { return toldValue("Crude Protein % of Maize"); });
        ADD_FAILURE() << "12abc was read";
    } catch (const FileError& e) {
        EXPECT_STREQ(e.what(),
                     "North.stg, line 4: a number was expected for Crude Protein % of Maize, not \"12abc\"");
    }
    EXPECT_EQ(fileFieldNumber(" 2,5 ", file, 4), 2.5);
    EXPECT_EQ(fileFieldNumber(" \t", file, 4), 0.0);
    EXPECT_EQ(fileNumber("", file, 4), 0.0);

    // Rounding comes before the range check, so -0.4 becomes 0 and fits while 1.6 becomes 2 and
    // does not. Infinity, NaN and 1e300 have to be caught before the conversion to long, which is
    // undefined for values it cannot hold.
    const struct {
        double value;
        long lo, hi;
        std::optional<long> whole;
    } cases[] = {
        {2.5, 0, 5, 2},
        {3.5, 0, 5, 4},
        {-0.4, 0, 1, 0},
        {1.6, 0, 1, std::nullopt},
        {1e300, 0, 1, std::nullopt},
        {-2.6e10, -2147483647, 2147483647, std::nullopt},
        {std::numeric_limits<double>::infinity(), 0, 1, std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), 0, 1, std::nullopt},
        {-25000, 0, 2147483647, std::nullopt},
        {2147483647, 0, 2147483647, 2147483647},
    };
    for (const auto& c : cases) EXPECT_EQ(wholeNumberIn(c.value, c.lo, c.hi), c.whole) << c.value;
}

TEST(NumberTextTest, TextRoutines) {
    EXPECT_EQ(CommaToPoint("1,5,0 \t\r\n"), "1.5,0");
    // The length 4 is given because a plain literal would end at the first null character.
    EXPECT_EQ(StripNulls(std::string("a\0b\0", 4)), "ab");
    EXPECT_EQ(TrimTrailingBlanks("ab \t\x01"), "ab");

    std::string text = "Corn\t12.5\tfeed";
    // The old content shows that first is emptied when the text has no Tab, while the text itself
    // then stays whole.
    std::string first = "old";
    SplitAtTab(text, first);
    EXPECT_EQ(first, "Corn");
    EXPECT_EQ(text, "12.5\tfeed");
    text = "no tab";
    SplitAtTab(text, first);
    EXPECT_EQ(first, "");
    EXPECT_EQ(text, "no tab");

    // Counts separators, not pieces, so it is the index of the last piece: "a" gives 0, and an
    // empty text gives -1.
    EXPECT_EQ(CountSplitItems("", "\t"), -1);
    EXPECT_EQ(CountSplitItems("a", "\t"), 0);
    EXPECT_EQ(CountSplitItems("a\tb\t", "\t"), 2);
    EXPECT_EQ(CountSplitItems("a--b--c", "--"), 2);
    EXPECT_EQ(CountSplitItems("a", ""), 0);

    struct Swap {
        const char* in;
        bool comma;
        const char* out;
    };
    // The flag asks for a decimal comma. The sign that groups thousands is dropped first, so
    // "1.234,5" becomes "1234.5", but a lone "12.5" is read as a decimal and not as grouping.
    const Swap swaps[] = {
        {"1.234,5", false, "1234.5"}, {"12,5", false, "12.5"}, {"12.5", false, "12.5"},
        {"1,234.5", true, "1234,5"},  {"12.5", true, "12,5"},  {"12,5", true, "12,5"},
    };
    for (const auto& s : swaps) EXPECT_EQ(SwapDecimalSeparator(s.in, s.comma), s.out) << s.in;

    std::string blanks = " a b\tc ";
    // Only blanks go; the Tab stays, since it separates fields.
    RemoveBlanks(blanks);
    EXPECT_EQ(blanks, "ab\tc");

    std::string name = "Farm1.clb";
    StripExtension(name);
    EXPECT_EQ(name, "Farm1");
    // With only two characters before the dot the name is left whole.
    name = "AB.clb";
    StripExtension(name);
    EXPECT_EQ(name, "AB.clb");
    name = "NoDot";
    StripExtension(name);
    EXPECT_EQ(name, "NoDot");
}

TEST(NumberTextTest, MonthAndYear) {
    struct Case {
        const char* date;
        bool dayFirst;
        const char* format;
        const char* text;
    };
    // The format tells where the separators and the year stand. A four-digit year is cut to its
    // last two digits, so "12/01/2023" gives "DEC 23", and a date that does not fit gives an empty
    // text, not an error.
    const Case cases[] = {
        {"03/15/24", false, "MM/dd/yy", "MAR 24"},
        {"12/01/2023", false, "MM/dd/yyyy", "DEC 23"},
        {"13/01/24", false, "MM/dd/yy", "JAN 24"},  // above 12 counts as 1
        {"3/15/24", false, "M/d/yy", ""},           // "3/" is not a number
        {"15/03/24", true, "dd/MM/yy", "MAR 24"},
        {"15-11-2024", true, "dd-MM-yyyy", "NOV 24"},
        {"15/13/24", true, "dd/MM/yy", ""},  // no month 13 when day first
        {"15/03", true, "dd/MM", ""},        // no second separator
    };
    for (const auto& c : cases) EXPECT_EQ(FormatMonthYear(c.date, c.dayFirst, c.format), c.text) << c.date;
}

}  // namespace
}  // namespace avistrel
