// The rule of a box or cell that takes a number: what is one number, what its range lets through, and
// how a number read from a file outside its range is refused with the file and line.
#include "core/data/number_field.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/data/language.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"
#include "core/data/value_ranges.h"
#include "support/english_texts.h"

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

TEST(NumberField, ATypedNumberIsReadInTheFormatInForce) {
    const NumberFormat point{'.', ','}, comma{',', '.'};
    using F = NumberTextFault;
    const struct {
        const char* text;
        NumberFormat format;
        std::optional<double> value;
        NumberTextFault fault;
    } cases[] = {
        // Thousands separators group the whole part in threes.
        {"25,000", point, 25000, F::None},
        {"1,500", point, 1500, F::None},
        {"1,234,567.25", point, 1234567.25, F::None},
        {"-12,345", point, -12345, F::None},
        {"25.000", comma, 25000, F::None},
        {"1.500,5", comma, 1500.5, F::None},
        {"1.234.567", comma, 1234567, F::None},
        // Plain numbers in either setting.
        {"2.5", point, 2.5, F::None},
        {"2,5", comma, 2.5, F::None},
        {"+3", point, 3, F::None},
        {".5", point, 0.5, F::None},
        {",5", comma, 0.5, F::None},
        {" 7 ", point, 7, F::None},
        // One separator of the other kind that groups nothing is a decimal separator typed the
        // other way.
        {"12,5", point, 12.5, F::None},
        {"0,500", point, 0.5, F::None},
        {"1.5", comma, 1.5, F::None},
        // "25,000" with a decimal comma is twenty-five, as the user's own setting writes it.
        {"25,000", comma, 25, F::None},
        // Exponents.
        {"1.5e2", point, 150, F::None},
        {"1,5E-2", comma, 0.015, F::None},
        {"2D3", point, 2000, F::None},
        {"1e", point, {}, F::NotNumber},
        // Both separators in the other order could be read two ways.
        {"1.500,5", point, {}, F::Ambiguous},
        {"1,500.5", comma, {}, F::Ambiguous},
        {"1,5.3", point, {}, F::Ambiguous},
        // Separators that group nothing and are no decimal separator.
        {"1,5,0", point, {}, F::NotNumber},
        {"1,50,000", point, {}, F::NotNumber},
        {"1.2.3", point, {}, F::NotNumber},
        {"1,2,3", comma, {}, F::NotNumber},
        // Blanks and texts that are no number.
        {"", point, {}, F::Empty},
        {"  \t", comma, {}, F::Empty},
        {"abc", point, {}, F::NotNumber},
        {"12abc", point, {}, F::NotNumber},
        {"-", point, {}, F::NotNumber},
        {",", point, {}, F::NotNumber},
        {"1 000", point, {}, F::NotNumber},
        {"1e999", point, {}, F::NotNumber},
    };
    for (const auto& c : cases) {
        const NumberTextReading r = readNumberText(c.text, c.format);
        EXPECT_EQ(r.value, c.value) << '"' << c.text << "\" with decimal " << c.format.decimal;
        EXPECT_EQ(r.fault, c.fault) << '"' << c.text << "\" with decimal " << c.format.decimal;
    }
}

TEST(NumberField, AWholeNumberFieldTakesThousandsAndARefusalShowsALongTextCutShort) {
    auto m = std::make_unique<DataModel>();
    const NumberField& birds = valueRange(ValueRange::FlockSize);
    EXPECT_EQ(readNumberField(*m, birds, "25,000").value, 25000);
    EXPECT_EQ(readNumberField(*m, birds, "1,500").value, 1500);
    EXPECT_FALSE(readNumberField(*m, birds, "2,5").value);
    EXPECT_FALSE(readNumberField(*m, birds, "0").value);
    EXPECT_FALSE(readNumberField(*m, birds, "").value);
    m->DecimalComma = 1;
    EXPECT_EQ(readNumberField(*m, birds, "25.000").value, 25000);
    EXPECT_EQ(readNumberField(*m, valueRange(ValueRange::LiveWeightKg), "2,8").value, 2.8);
    const FieldReading ambiguous = readNumberField(*m, birds, "1,500.5");
    EXPECT_FALSE(ambiguous.value);
    EXPECT_NE(ambiguous.message.find("can be read two ways"), std::string::npos) << ambiguous.message;
    // A long paste: the message holds its start, cut short, and stays one line.
    const std::string paste(10000, '7');
    const FieldReading pasted = readNumberField(*m, birds, paste + "x\n" + paste);
    EXPECT_FALSE(pasted.value);
    EXPECT_LT(pasted.message.size(), 200u) << pasted.message;
    EXPECT_NE(pasted.message.find("7777..."), std::string::npos) << pasted.message;
    EXPECT_EQ(pasted.message.find('\n'), std::string::npos);
    // Cut on whole characters.
    EXPECT_EQ(shortenedText("\xc3\xa1\xc3\xa1\xc3\xa1", 2), "\xc3\xa1\xc3\xa1...");
}

TEST(NumberField, EveryValueHasOneRangeAndWeightsFollowTheUserUnit) {
    for (int v = 0; v <= static_cast<int>(ValueRange::ObservedWeightKg); ++v) {
        const NumberField& f = valueRange(static_cast<ValueRange>(v));
        EXPECT_FALSE(f.name.empty()) << v;
        EXPECT_LT(f.min, f.max) << f.name;
    }
    // A broiler house and a farm's prices.
    EXPECT_LE(valueRange(ValueRange::Temperature).max, 113);
    EXPECT_GE(valueRange(ValueRange::Temperature).min, 0);
    EXPECT_LE(valueRange(ValueRange::IngredientPrice).max, 100000);
    auto m = std::make_unique<DataModel>();
    m->Units(1) = 1;  // pounds
    const NumberField lb = weightRange(*m, ValueRange::LiveWeightKg);
    EXPECT_NEAR(lb.max, 44.1, 1e-9);  // 20 kg at 2.205 lb
    EXPECT_NEAR(lb.min, 0.12, 1e-9);  // 0.05 kg, rounded inwards
    EXPECT_NE(lb.name.find("lb"), std::string::npos) << lb.name;
    EXPECT_EQ(nutrientRange("Lysine %").max, 100);
    EXPECT_EQ(nutrientRange("ME kcal/kg").max, 10000);
    EXPECT_LT(nutrientRange("Choline mg").min, 0);
    EXPECT_EQ(nutrientLimitRange("Choline mg").min, 0);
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

// A refusal names a value of the table in the language chosen: the row's own name, a weight in the
// user's unit, a nutrient limit; a caption a window gives, or a name a grid composed from the row's,
// stays as it was given.
TEST(NumberField, ARefusalNamesTheValueInTheLanguageChosen) {
    auto m = testing::englishModel();
    testing::useShippedPortuguese(*m);
    m->Units(1) = 1;  // pounds
    const struct {
        const char* what;
        NumberField (*field)(const DataModel&);  // the rule, asked as a box asks it
        const char* text;
        const char* english;
        const char* portuguese;
    } cases[] = {
        {"a row", [](const DataModel&) { return valueRange(ValueRange::DensityBirds); }, "150",
         "In Birds per sq. meter, 150 is outside the range 0 to 100. The value stays as it was.",
         "Em Aves por m², 150 está fora da faixa de 0 a 100. O valor continua como estava."},
        {"a row", [](const DataModel&) { return valueRange(ValueRange::DilutionDose); }, "x",
         "In Initial dose, x is not a number. Type a number from 0 to 100; the value stays as it was.",
         "Em Dose inicial, x não é um número. Digite um número de 0 a 100; o valor continua "
         "como estava."},
        {"a row", [](const DataModel&) { return valueRange(ValueRange::Temperature); }, "",
         "Nothing is typed in Temperature, °C or °F. Type a number from 5 to 113.",
         "Nada foi digitado em Temperatura, °C ou °F. Digite um número de 5 a 113."},
        {"a weight", [](const DataModel& m) { return weightRange(m, ValueRange::LiveWeightKg); }, "50",
         "In Live weight, lbs., 50 is outside the range 0.12 to 44.1. The value stays as it was.",
         "Em Peso vivo, lbs., 50 está fora da faixa de 0.12 a 44.1. O valor continua como estava."},
        {"a limit", [](const DataModel&) { return nutrientLimitRange("Lysine %"); }, "-1",
         "In Limit, -1 is outside the range 0 to 100. The value stays as it was.",
         "Em Limite, -1 está fora da faixa de 0 a 100. O valor continua como estava."},
        {"a row under a text of its own",
         [](const DataModel&) { return namedRange(ValueRange::AgeLimitDays, kTextMinimumAge); }, "200",
         "In Minimum Age, days, 200 is outside the range 0 to 100. The value stays as it was.",
         "Em Idade Mínima, dias, 200 está fora da faixa de 0 a 100. O valor continua como estava."},
        {"a caption", [](const DataModel&) { return namedRange(ValueRange::DietCount, "Diets to run"); },
         "2.5",
         "In Diets to run, 2.5 is not a whole number. Type a whole number from 1 to 5; the value stays as it "
         "was.",
         "Em Diets to run, 2.5 não é um número inteiro. Digite um número inteiro de 1 a 5; o "
         "valor continua como estava."},
        {"a composed name",
         [](const DataModel&) {
             NumberField f = valueRange(ValueRange::DilutionDose);
             f.name += " (Diet 1)";
             return f;
         },
         "101", "In Initial dose (Diet 1), 101 is outside the range 0 to 100. The value stays as it was.",
         "Em Initial dose (Diet 1), 101 está fora da faixa de 0 a 100. O valor continua como estava."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m->Language = 0;
        EXPECT_EQ(readNumberField(*m, c.field(*m), c.text).message, c.english);
        m->Language = 1;
        EXPECT_EQ(readNumberField(*m, c.field(*m), c.text).message, c.portuguese);
    }
    // A file reader's weight is named in English whatever the language, as its other faults are.
    EXPECT_EQ(fileWeightRange(*m, ValueRange::LiveWeightKg).name, "Live weight, lbs.");
}

// Every row's name, and the nutrient limit's, is its text's English wording and has its Portuguese.
TEST(NumberField, EveryValueIsNamedByATextOfBothLanguages) {
    auto m = testing::englishModel();
    testing::useShippedPortuguese(*m);
    std::vector<NumberField> fields;
    for (int v = 0; v <= static_cast<int>(ValueRange::CarcassMinimumG); ++v)
        fields.push_back(valueRange(static_cast<ValueRange>(v)));
    fields.push_back(nutrientLimitRange("Choline mg"));
    for (const NumberField& f : fields) {
        ASSERT_GT(f.nameText, 0) << f.name;
        EXPECT_EQ(m->Lingafranca(0, f.nameText), f.name) << f.nameText;
        EXPECT_FALSE(m->Lingafranca(1, f.nameText).empty()) << f.name;
        m->Language = 1;
        EXPECT_EQ(fieldName(*m, f), m->Lingafranca(1, f.nameText));
        m->Language = 0;
        EXPECT_EQ(fieldName(*m, f), f.name);
    }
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
