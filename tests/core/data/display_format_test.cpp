// Numbers and dates as the windows show them, in both settings of the decimal comma, and the way
// back to the file's point.
#include "core/data/today.h"
#include "core/data/display_format.h"

#include <gtest/gtest.h>

#include <memory>

namespace avistrel {
namespace {

std::unique_ptr<DataModel> modelWith(int decimalComma, std::string shortDate = {}) {
    auto m = std::make_unique<DataModel>();
    m->DecimalComma = decimalComma;
    m->ShortDateFormat = std::move(shortDate);
    return m;
}

TEST(DisplayFormatTest, NumbersTakeTheSeparatorInForce) {
    struct Case {
        double x;
        Shown how;
        const char* point;
        const char* comma;
    };
    const Case cases[] = {
        {2.8, Shown::Sig3, "2.80", "2,80"},
        {0.3223, Shown::Sig4, "0.322", "0,322"},
        {2975, Shown::Sig5, "2975.0", "2975,0"},
        {1.53, Shown::Sig4, "1.530", "1,530"},
        {39, Shown::Sig3, "39.0", "39,0"},
        {-0.05, Shown::Sig5, "-0.050000", "-0,050000"},
        {1234567, Shown::Sig4, "1234567", "1234567"},  // no thousands mark: it would read as a decimal
        {0, Shown::Sig5Trim, "0", "0"},
    };
    const auto point = modelWith(0), comma = modelWith(1);
    for (const Case& c : cases) {
        EXPECT_EQ(showNumber(*point, c.x, c.how), c.point) << c.x;
        EXPECT_EQ(showNumber(*comma, c.x, c.how), c.comma) << c.x;
    }
    // A fraction keeps its zero before the separator whatever the pattern, as every other number shows.
    EXPECT_EQ(showNumber(*comma, 0.3223, "#.####"), "0,3223");
    EXPECT_EQ(showNumber(*point, 0.3223, "#.####"), "0.3223");
    EXPECT_EQ(showNumber(*comma, -0.5, "#.0"), "-0,5");
    EXPECT_EQ(showNumber(*point, 39, "##.00"), "39.00");
    EXPECT_EQ(showNumber(*comma, 39, "##.00"), "39,00");
}

TEST(DisplayFormatTest, DatesFollowTheLocalesOrder) {
    struct Case {
        const char* pattern;
        const char* shown;
    };
    const Case cases[] = {
        {"", "12/13/26"},              // the program's own, before a locale is known
        {"M/d/yy", "12/13/26"},        // en_US
        {"dd/MM/yyyy", "13/12/2026"},  // pt_BR
        {"dd.MM.yy", "13.12.26"},      // de_DE
        {"yyyy-MM-dd", "2026-12-13"},  // ISO
        {"d 'de' MMMM 'de' yyyy", "13 de 12 de 2026"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(showDate(*modelWith(1, c.pattern), 2026, 12, 13), c.shown) << c.pattern;
    EXPECT_EQ(showDate(*modelWith(0, "d/M/yy"), 2007, 3, 4), "4/3/07");
    EXPECT_EQ(showDate(*modelWith(0, "dd/MM/yy"), 2007, 3, 4), "04/03/07");
}

// A diet file's date (month first) reads in the locale's order; any other text in its cell stays.
TEST(DisplayFormatTest, DietFileDatesReadInTheLocalesOrder) {
    const auto brazil = modelWith(1, "dd/MM/yyyy"), us = modelWith(0, "M/d/yy");
    const struct {
        const char* text;
        const char* brazil;
        const char* us;
    } cases[] = {
        {"06/01/25", "01/06/25", "6/1/25"},
        {"12/13/2026", "13/12/2026", "12/13/26"},
        {"6/1/25", "01/06/25", "6/1/25"},
        // Not a date as the files write it: left as typed.
        {"13/12/26", "13/12/26", "13/12/26"},
        {"06/01", "06/01", "06/01"},
        {"06/01/2025 ", "06/01/2025 ", "06/01/2025 "},
        {"0/1/25", "0/1/25", "0/1/25"},
        {"06-01-25", "06-01-25", "06-01-25"},
        {"Starter", "Starter", "Starter"},
        {"", "", ""},
        {"123/1/25", "123/1/25", "123/1/25"},
        {"1/1/125", "1/1/125", "1/1/125"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(showFileDate(*brazil, c.text), c.brazil) << '"' << c.text << '"';
        EXPECT_EQ(showFileDate(*us, c.text), c.us) << '"' << c.text << '"';
    }
}

// A date typed over a diet's date reads in the locale's order and is kept as the files hold it, month
// first; a text that is no date in that order stays as typed.
TEST(DisplayFormatTest, TypedDatesReadInTheLocalesOrder) {
    const auto brazil = modelWith(1, "dd/MM/yyyy"), us = modelWith(0, "M/d/yy"), plain = modelWith(0),
               iso = modelWith(0, "yyyy-MM-dd"), german = modelWith(1, "dd.MM.yy");
    const struct {
        const char* typed;
        const char* brazil;
        const char* us;
        const char* iso;
    } cases[] = {
        {"13/12/2026", "12/13/2026", "13/12/2026", "13/12/2026"},
        {"01/06/25", "06/01/25", "01/06/25", "06/25/01"},
        {"1/6/25", "06/01/25", "01/06/25", "1/6/25"},
        {"12/13/26", "12/13/26", "12/13/26", "12/13/26"},
        {" 13-12-26 ", "12/13/26", " 13-12-26 ", "12/26/13"},
        {"2026-12-13", "2026-12-13", "2026-12-13", "12/13/2026"},
        {"13.12.26", "12/13/26", "13.12.26", "12/26/13"},
        // No date: a separator that changes, a part missing or too long, a year of three digits.
        {"13/12-26", "13/12-26", "13/12-26", "13/12-26"},
        {"13/12", "13/12", "13/12", "13/12"},
        {"13/12/126", "13/12/126", "13/12/126", "13/12/126"},
        {"013/12/26", "013/12/26", "013/12/26", "013/12/26"},
        {"00/12/26", "00/12/26", "00/12/26", "12/26/00"},
        {"12/00/26", "12/00/26", "12/00/26", "12/00/26"},
        {"Starter", "Starter", "Starter", "Starter"},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fileDateOfTyped(*brazil, c.typed), c.brazil) << '"' << c.typed << '"';
        EXPECT_EQ(fileDateOfTyped(*us, c.typed), c.us) << '"' << c.typed << '"';
        EXPECT_EQ(fileDateOfTyped(*plain, c.typed), c.us) << '"' << c.typed << '"';
        EXPECT_EQ(fileDateOfTyped(*iso, c.typed), c.iso) << '"' << c.typed << '"';
    }
    EXPECT_EQ(fileDateOfTyped(*german, "13.12.26"), "12/13/26");
    // What a cell shows, typed back unchanged, is kept as the same date and shows as it did.
    for (const auto* m : {brazil.get(), us.get(), iso.get(), german.get()})
        for (const char* held : {"06/01/25", "12/13/26", "12/13/2026", "1/2/2025"}) {
            const std::string shown = showFileDate(*m, held);
            EXPECT_EQ(showFileDate(*m, fileDateOfTyped(*m, shown)), shown)
                << m->ShortDateFormat << ' ' << held;
        }
    EXPECT_EQ(fileDateOfTyped(*brazil, showFileDate(*brazil, "06/01/25")), "06/01/25");
    // Today as the files write it: month first, two digits each; shown in the locale's order.
    const FixedToday fixed({2026, 3, 7});
    EXPECT_EQ(fileToday(), "03/07/26");
    EXPECT_EQ(showToday(*modelWith(1, "dd/MM/yy")), "07/03/26");
    EXPECT_EQ(showFileDate(*brazil, fileToday()), showToday(*modelWith(1, "dd/MM/yy")));
}

TEST(DisplayFormatTest, NumberTextsSwapOnlyWhenTheyAreOneNumber) {
    const auto point = modelWith(0), comma = modelWith(1);
    EXPECT_EQ(showNumberText(*comma, "12.5"), "12,5");
    EXPECT_EQ(showNumberText(*comma, " -0.125 "), " -0,125 ");
    EXPECT_EQ(showNumberText(*point, "12.5"), "12.5");
    // A fraction the file writes without its whole part reads as showNumber writes it, in either
    // format: a diet's cost ".3223" beside the current diets' "0.3223".
    const struct {
        const char* file;
        const char* point;
        const char* comma;
    } fractions[] = {
        {".5", "0.5", "0,5"},        {".3223", "0.3223", "0,3223"},
        {"-.05", "-0.05", "-0,05"},  {" .261 ", " 0.261 ", " 0,261 "},
        {"0.994", "0.994", "0,994"},
    };
    for (const auto& f : fractions) {
        EXPECT_EQ(showNumberText(*point, f.file), f.point) << f.file;
        EXPECT_EQ(showNumberText(*comma, f.file), f.comma) << f.file;
        EXPECT_EQ(fileNumberText(showNumberText(*comma, f.file)), f.point) << "written back with its point";
    }
    for (const char* other : {"DemoFarm.dts", "1.2.3", "12.", "v1.5", "12", ""})
        EXPECT_EQ(showNumberText(*comma, other), other) << other;

    EXPECT_EQ(fileNumberText("2975,0"), "2975.0");
    EXPECT_EQ(fileNumberText("-0,05"), "-0.05");
    for (const char* other : {"Milho, moído", "1,5,0", "2975.0", "Dieta 1", ","})
        EXPECT_EQ(fileNumberText(other), other) << other;
    const std::vector<std::string> lines =
        withFilePoints({"Milho, moído\t2,8\t0,322\t12", "Preço\t1,5,0\t\t39,00", "no comma here"});
    EXPECT_EQ(lines, (std::vector<std::string>{"Milho, moído\t2.8\t0.322\t12", "Preço\t1,5,0\t\t39.00",
                                               "no comma here"}));
}

}  // namespace
}  // namespace avistrel
