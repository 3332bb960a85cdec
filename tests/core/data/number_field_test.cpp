// The rule of a box or cell that takes a number: what is one number, what its range lets through, and
// how a number read from a file outside its range is refused with the file and line.
#include "core/data/number_field.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "core/data/language.h"
#include "core/data/text_file.h"

namespace avistrel {
namespace {

TEST(NumberField, OnlyAWholeNumberTextIsANumber) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"12", 12},      {" 3 ", 3},     {"12,5", 12.5},      {"-1", -1},  {".5", 0.5},
        {"-.25", -0.25}, {"1.5e2", 150}, {"\t7\r\n", 7},      {"", {}},    {"  ", {}},
        {"abc", {}},     {"12abc", {}},  {"-", {}},           {".", {}},   {"1,5,0", {}},
        {"1e999", {}},   {"-1e999", {}}, {"4.25 per kg", {}}, {"1 2", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(wholeNumberText(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumberField, ATypedNumberMustLieInItsRangeAndABlankOnlyWhereItMeansSomething) {
    auto m = std::make_unique<DataModel>();
    m->ProgramFolder = std::string(AVISTREL_DATA_DIR) + "/";
    ASSERT_TRUE(LoadLanguage(*m).loaded);
    const NumberField days{"Maximum Age, days", 0, 100, true, 0};
    const NumberField ingredient{"Maximum", -1, 100, false, 0};
    const NumberField item{"Ingredient No.", 0, 14, true, 0, true};
    // A range converted from kilograms; its bounds are shown rounded inwards.
    const NumberField pounds{"Live weight", 0.12345, 44.092452, false, 0};
    const struct {
        const NumberField* field;
        const char* text;
        std::optional<double> value;
        const char* says;
    } cases[] = {
        {&days, "45", 45, ""},
        {&days, "", 0, ""},
        {&days, "100", 100, ""},
        {&days,
         "100.5",
         {},
         "In Maximum Age, days, 100.5 is outside the range 0 to 100. The value stays as it was."},
        {&days,
         "abc",
         {},
         "In Maximum Age, days, abc is not a number. Type a number from 0 to 100; the value stays as it "
         "was."},
        {&ingredient, "-1", -1, ""},
        {&ingredient,
         "-1.5",
         {},
         "In Maximum, -1.5 is outside the range -1 to 100. The value stays as it was."},
        {&ingredient, " ", {}, "Nothing is typed in Maximum. Type a number from -1 to 100."},
        {&item, "14", 14, ""},
        {&item, "3,0", 3, ""},
        {&item,
         "2,5",
         {},
         "In Ingredient No., 2,5 is not a whole number. Type a whole number from 0 to 14; the value stays as "
         "it was."},
        {&item, "15", {}, "In Ingredient No., 15 is outside the range 0 to 14. The value stays as it was."},
        {&pounds, "44.09", 44.09, ""},
        {&pounds,
         "44.1",
         {},
         "In Live weight, 44.1 is outside the range 0.1235 to 44.09. The value stays as it was."},
    };
    for (const auto& c : cases) {
        const FieldReading r = readNumberField(*m, *c.field, c.text);
        EXPECT_EQ(r.value, c.value) << c.text;
        EXPECT_EQ(r.message, c.says) << c.text;
    }
    // With a decimal comma the range is shown with one too.
    m->DecimalComma = 1;
    EXPECT_EQ(readNumberField(*m, {"Factor", 0.1, 99.5, false, 0}, "x").message,
              "In Factor, x is not a number. Type a number from 0,1 to 99,5; the value stays as it was.");
}

TEST(NumberField, AFileValueOutsideItsRangeNamesFileLineAndRange) {
    const NumberField removed{"Percent of the birds caught", 0, 100, true, 0};
    EXPECT_EQ(fileValueIn(25, removed, "North.thn", 3), 25);
    for (const double v : {150.0, -0.5, std::numeric_limits<double>::quiet_NaN()}) {
        try {
            fileValueIn(v, removed, "North.thn", 3);
            ADD_FAILURE() << v << " was taken";
        } catch (const FileError& e) {
            EXPECT_EQ(e.line, 3);
            EXPECT_EQ(e.path, "North.thn");
            EXPECT_NE(e.message.find("Percent of the birds caught"), std::string::npos) << e.what();
            EXPECT_NE(e.message.find("lies outside its range 0 to 100"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace avistrel
