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

// Checks how typed or stored text becomes a number, from the bare reading up to the message a user
// sees. wholeNumberText and readNumberText turn text into a value. readNumberField adds the range,
// the rule for blanks and for whole numbers, and the refusal in the chosen language, taking
// decimal sign, unit and language from the model. Refusals of typed text come back as messages,
// while fileValueIn throws a FileError. Many wordings are compared literally, so a changed text or
// range shows up here.
TEST(NumberField, OnlyAWholeNumberTextIsANumber) {
    // Either sign may separate the decimals here, so "12,5" is 12.5, but a second one, as in
    // "1,5,0", leaves no number. Blanks, Tabs and line ends around the number are ignored.
    // Anything left over after it refuses the whole text, and a number too large for a double
    // gives no value instead of infinity.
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
    // The decimal sign comes first and the grouping sign second; the two formats swap them, so the
    // same text can mean two things: "25,000" is 25000 with point and 25 with comma.
    const NumberFormat point{'.', ','}, comma{',', '.'};
    using F = NumberTextFault;
    // A text of exactly the longest length still counts as a number. The cases below show that
    // blanks around it are not counted, and that one more digit makes it TooLong.
    const std::string longest(kLongestNumberText, '1');
    // A grouping sign must have exactly three digits after it and must stand before the decimal
    // sign. "2,8" and "1,50,000" break the first rule, "1.500,5" under a decimal point breaks the
    // second. "0,500" is refused although its group has three digits, because a thousands number
    // does not start with a zero group.
    const struct {
        std::string text;
        NumberFormat format;
        std::optional<double> value;
        NumberTextFault fault;
        // Tells that a decimal sign was written, not that the value has a fraction: "1.5e2" is 150
        // and "25,000" with a decimal comma is 25, yet both have it set. It is also set on some
        // refused texts, such as "1.2.3", so it must be read together with the fault.
        bool decimalPart = false;
    } cases[] = {
        // A decimal point: "," only groups thousands, in threes before the point.
        {"25,000", point, 25000, F::None},
        {"12,500", point, 12500, F::None},
        {"100,001", point, 100001, F::None},
        {"1,234,567.25", point, 1234567.25, F::None, true},
        {"-12,345", point, -12345, F::None},
        {"2.5", point, 2.5, F::None, true},
        {"+3", point, 3, F::None},
        {".5", point, 0.5, F::None, true},
        {" 7 ", point, 7, F::None},
        {"1.5e2", point, 150, F::None, true},
        {"2D3", point, 2000, F::None},
        {"1e-999", point, 0, F::None},
        {"2,8", point, {}, F::Misgrouped},
        {"19,99", point, {}, F::Misgrouped},
        {"0,500", point, {}, F::Misgrouped},
        {"1,5,0", point, {}, F::Misgrouped},
        {"1,50,000", point, {}, F::Misgrouped},
        {"1.500,5", point, {}, F::Misgrouped, true},
        {"1,5.3", point, {}, F::Misgrouped, true},
        {"1.2.3", point, {}, F::Misgrouped, true},
        // A decimal comma: "." only groups thousands; "25,000" is twenty-five with a decimal part.
        {"25.000", comma, 25000, F::None},
        {"1.500,5", comma, 1500.5, F::None, true},
        {"1.234.567", comma, 1234567, F::None},
        {"2,5", comma, 2.5, F::None, true},
        {",5", comma, 0.5, F::None, true},
        {"25,000", comma, 25, F::None, true},
        {"1,5E-2", comma, 0.015, F::None, true},
        {"2.8", comma, {}, F::Misgrouped},
        {"12.5", comma, {}, F::Misgrouped},
        {"1,500.5", comma, {}, F::Misgrouped, true},
        {"1,2,3", comma, {}, F::Misgrouped, true},
        // Blanks, texts that are no number, and a paste too long to be one.
        {"", point, {}, F::Empty},
        {"  \t", comma, {}, F::Empty},
        {"abc", point, {}, F::NotNumber},
        {"12abc", point, {}, F::NotNumber},
        {"-", point, {}, F::NotNumber},
        {",", point, {}, F::NotNumber},
        {"1 000", point, {}, F::NotNumber},
        {"1e", point, {}, F::NotNumber},
        {"1e999", point, {}, F::NotNumber},
        {longest, point, 1.1111111111111111e63, F::None},
        {"  " + longest + "  ", comma, 1.1111111111111111e63, F::None},
        {longest + "1", point, {}, F::TooLong},
    };
    for (const auto& c : cases) {
        const NumberTextReading r = readNumberText(c.text, c.format);
        const std::string trace = '"' + c.text + "\" with decimal " + c.format.decimal;
        // Two values are compared with the small tolerance of EXPECT_DOUBLE_EQ. When one side has
        // no value the optionals themselves are compared, so a number where none is expected, or
        // the reverse, still fails without reading an empty optional.
        if (c.value && r.value)
            EXPECT_DOUBLE_EQ(*r.value, *c.value) << trace;
        else
            EXPECT_EQ(r.value, c.value) << trace;
        EXPECT_EQ(r.fault, c.fault) << trace;
        EXPECT_EQ(r.decimalPart, c.decimalPart) << trace;
    }
}

TEST(NumberField, ATypedTextIsTakenAsWrittenInTheFormatInForceOrRefusedWithAnExample) {
    auto m = std::make_unique<DataModel>();
    // Flock size takes only whole numbers and live weight takes decimals, which also changes the
    // example in a refusal: "12,500" for the first, "1,234.5" for the second.
    const NumberField& birds = valueRange(ValueRange::FlockSize);
    const NumberField& weight = valueRange(ValueRange::LiveWeightKg);
    // Each row sets either taken or says. A refused row needs its piece of message, since the loop
    // searches for it and must not be handed a null pointer.
    const struct {
        int decimalComma;
        const NumberField& field;
        const char* typed;
        // The kept text is the number written afresh in the current format: blanks and grouping
        // signs go, and so do closing zeros, so "2,50" with a decimal comma becomes "2,5".
        const char* taken;  // the text the box keeps; nullptr when refused
        const char* says;   // a piece of the refusal
    } cases[] = {
        {0, birds, "25,000", "25000", nullptr},
        {0, birds, "1,500", "1500", nullptr},
        {0, birds, " 700 ", "700", nullptr},
        {0, birds, "2,5", nullptr,
         "In Flock size, 2,5 is not a number as written here, where '.' separates the "
         "decimals and ',' groups thousands in threes, as in 12,500. Type a number from 1 "
         "to 10000000"},
        {0, birds, "25000.0", nullptr,
         "In Flock size, 25000.0 has a decimal part ('.' separates the decimals "
         "here), but Flock size takes only whole numbers. Type a whole number from "
         "1 to 10000000, as in 12,500"},
        {0, birds, "15e-1", nullptr, "In Flock size, 15e-1 is not a whole number."},
        {0, birds, "0", nullptr, "outside the range"},
        {0, birds, "", nullptr, "Nothing is typed in Flock size"},
        {0, weight, "2.50", "2.5", nullptr},
        {0, weight, "2,8", nullptr,
         "2,8 is not a number as written here, where '.' separates the decimals and ',' "
         "groups thousands in threes, as in 1,234.5. Type a number from 0.05 to 20"},
        {0, weight, "19,99", nullptr, "as in 1,234.5"},
        {1, birds, "25.000", "25000", nullptr},
        {1, birds, "25,000", nullptr,
         "In Flock size, 25,000 has a decimal part (',' separates the decimals "
         "here), but Flock size takes only whole numbers. Type a whole number from 1 "
         "to 10000000, as in 12.500"},
        {1, birds, "1.500,5", nullptr, "has a decimal part"},
        {1, birds, "1,500.5", nullptr, "where ',' separates the decimals and '.' groups thousands"},
        {1, weight, "2,8", "2,8", nullptr},
        {1, weight, "2,50", "2,5", nullptr},
        {1, weight, "2.8", nullptr,
         "In Live weight, kg, 2.8 is not a number as written here, where ',' separates "
         "the decimals and '.' groups thousands in threes, as in 1.234,5. Type a number "
         "from 0,05 to 20"},
    };
    for (const auto& c : cases) {
        // The format is taken from the model, so it has to be set before the reading. One model
        // serves all rows, and each row sets the sign again.
        m->DecimalComma = c.decimalComma;
        const FieldReading r = readNumberField(*m, c.field, c.typed);
        SCOPED_TRACE(std::string(c.typed) + " with decimal comma " + std::to_string(c.decimalComma));
        if (c.taken) {
            EXPECT_TRUE(r.value);
            EXPECT_EQ(r.text, c.taken);
        } else {
            EXPECT_FALSE(r.value);
            // A whole-number field refuses "25000.0" for its decimal part although the value is
            // whole. "15e-1" has no decimal sign but is 1.5, so it gets the plainer message that
            // it is not a whole number.
            EXPECT_NE(r.message.find(c.says), std::string::npos) << r.message;
        }
    }
}

TEST(NumberField, AnOverlongPasteIsRefusedByItsLengthOnOneLine) {
    auto m = std::make_unique<DataModel>();
    // As pasted: digits, a line break, more digits; the message names the box and the length.
    const std::string paste(5000, '7');
    // The line break counts as a character: 5000 + 1 + 5000 = 10001. The paste itself must not be
    // repeated in the message, which would otherwise break over two lines.
    const FieldReading pasted = readNumberField(*m, valueRange(ValueRange::FlockSize), paste + "\n" + paste);
    EXPECT_FALSE(pasted.value);
    EXPECT_NE(
        pasted.message.find("In Flock size, the text typed is 10001 characters long, too long for a number"),
        std::string::npos)
        << pasted.message;
    EXPECT_EQ(pasted.message.find('\n'), std::string::npos);
    // Characters, not bytes.
    const FieldReading accents = readNumberField(
        *m, valueRange(ValueRange::FlockSize),
        std::string(40, '1') + std::string(20, 'x') + "\xc3\xa1\xc3\xa1\xc3\xa1\xc3\xa1\xc3\xa1");
    // 40 digits, 20 letters and 5 accented letters make 65 characters. Each accented letter takes
    // two bytes in UTF-8, so counting bytes would give 70.
    EXPECT_NE(accents.message.find("65 characters"), std::string::npos) << accents.message;
    // A shorter text that is no number is shown cut short.
    const FieldReading cut =
        readNumberField(*m, valueRange(ValueRange::FlockSize), std::string(50, '7') + "x");
    // The text has 51 characters, short enough to be judged as a number, so the message is about
    // its content and not its length. The blank before the sevens fixes how many are shown:
    // without it a longer run would match as well.
    EXPECT_NE(cut.message.find(" 7777777777777777777777777777777777777777... is not a number"),
              std::string::npos)
        << cut.message;
    // Cut on whole characters where a message shows a text.
    EXPECT_EQ(shortenedText("\xc3\xa1\xc3\xa1\xc3\xa1", 2), "\xc3\xa1\xc3\xa1...");
}

TEST(NumberField, EveryValueHasOneRangeAndWeightsFollowTheUserUnit) {
    // The enumerators are walked by number from 0, so they must be contiguous, and a value placed
    // after ObservedWeightKg is not checked by this loop.
    for (int v = 0; v <= static_cast<int>(ValueRange::ObservedWeightKg); ++v) {
        const NumberField& f = valueRange(static_cast<ValueRange>(v));
        EXPECT_FALSE(f.name.empty()) << v;
        // A row with its bounds swapped, or with both the same, fails here.
        EXPECT_LT(f.min, f.max) << f.name;
    }
    // A broiler house and a farm's prices.
    EXPECT_LE(valueRange(ValueRange::Temperature).max, 113);
    EXPECT_GE(valueRange(ValueRange::Temperature).min, 0);
    EXPECT_LE(valueRange(ValueRange::IngredientPrice).max, 100000);
    auto m = std::make_unique<DataModel>();
    // Switches the model to pounds; weightRange then converts the kilogram row and puts the unit
    // in its name.
    m->Units(1) = 1;  // pounds
    const NumberField lb = weightRange(*m, ValueRange::LiveWeightKg);
    EXPECT_NEAR(lb.max, 44.1, 1e-9);  // 20 kg at 2.205 lb
    // 0.05 kg is 0.11025 lb. Rounding to the nearest hundredth would give 0.11, which is less than
    // 0.05 kg, so the lower bound goes up to 0.12.
    EXPECT_NEAR(lb.min, 0.12, 1e-9);  // 0.05 kg, rounded inwards
    EXPECT_NE(lb.name.find("lb"), std::string::npos) << lb.name;
    // The range follows the unit written in the nutrient's name: a percentage ends at 100, while
    // an energy in kcal needs room up to 10000.
    EXPECT_EQ(nutrientRange("Lysine %").max, 100);
    EXPECT_EQ(nutrientRange("ME kcal/kg").max, 10000);
    // A nutrient's value may lie below zero, but a limit set on the same nutrient starts at 0.
    EXPECT_LT(nutrientRange("Choline mg").min, 0);
    EXPECT_EQ(nutrientLimitRange("Choline mg").min, 0);
}

TEST(NumberField, ATypedNumberMustLieInItsRangeAndABlankOnlyWhereItMeansSomething) {
    auto m = std::make_unique<DataModel>();
    m->ProgramFolder = std::string(AVISTREL_DATA_DIR) + "/";
    // The messages below are compared in full, so the test stops here if the language texts did
    // not load.
    ASSERT_TRUE(LoadLanguage(*m).loaded);
    // The fourth member lets a blank stand for the fifth: days reads "" as 0, while ingredient
    // refuses " ". The sixth, set only for item, admits whole numbers only, so "3.0" is refused
    // there while "100.5" in days fails merely for its range.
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
        {&item,
         "3.0",
         {},
         "In Ingredient No., 3.0 has a decimal part ('.' separates the decimals here), but Ingredient No. "
         "takes "
         "only whole numbers. Type a whole number from 0 to 14, as in 12,500; the value stays as it was."},
        {&item,
         "2,5",
         {},
         "In Ingredient No., 2,5 is not a number as written here, where '.' separates the decimals and ',' "
         "groups thousands in threes, as in 12,500. Type a number from 0 to 14; the value stays as it was."},
        {&item, "15", {}, "In Ingredient No., 15 is outside the range 0 to 14. The value stays as it was."},
        {&pounds, "44.09", 44.09, ""},
        {&pounds,
         "44.1",
         {},
         "In Live weight, 44.1 is outside the range 0.1235 to 44.09. The value stays as it was."},
    };
    for (const auto& c : cases) {
        // A number that is taken must leave the message empty. Both bounds belong to the range, as
        // "100" in days and "-1" in ingredient show.
        const FieldReading r = readNumberField(*m, *c.field, c.text);
        EXPECT_EQ(r.value, c.value) << c.text;
        EXPECT_EQ(r.message, c.says) << c.text;
    }
    // With a decimal comma the range is shown with one too.
    m->DecimalComma = 1;
    // The separator appears in the bounds even when the typed text itself holds no decimal sign.
    EXPECT_EQ(readNumberField(*m, {"Factor", 0.1, 99.5, false, 0}, "x").message,
              "In Factor, x is not a number. Type a number from 0,1 to 99,5; the value stays as it was.");
}

// A refusal names a value of the table in the language chosen: the row's own name, a weight in the
// user's unit, a nutrient limit; a caption a window gives, or a name a grid composed from the row's,
// stays as it was given.
TEST(NumberField, ARefusalNamesTheValueInTheLanguageChosen) {
    auto m = testing::englishModel();
    testing::useShippedPortuguese(*m);
    // Makes the live weight row read 0.12 to 44.1 lbs. in both languages; the other rows do not
    // depend on it.
    m->Units(1) = 1;  // pounds
    const struct {
        const char* what;
        // A function and not a finished field, because the weight row needs the model for its
        // unit. The lambdas capture nothing, which is what lets them convert to this plain
        // pointer.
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
         "In Diets to run, 2.5 has a decimal part ('.' separates the decimals here), but Diets to run takes "
         "only "
         "whole numbers. Type a whole number from 1 to 5, as in 12,500; the value stays as it was.",
         "Em Diets to run, 2.5 tem parte decimal (aqui '.' separa os decimais), mas Diets to run só aceita "
         "números inteiros. Digite um número inteiro de 1 a 5, como em 12,500; o valor continua como "
         "estava."},
        {"a composed name",
         [](const DataModel&) {
             // Works on a copy, so the shared row keeps its name. The copy still carries the row's
             // text number, but its name no longer matches that text, and the Portuguese message
             // has to show "Initial dose (Diet 1)" as given.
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
        // The field is asked for again after each change of language, so it does not matter
        // whether the name is translated when the field is made or when the message is written.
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
    // Here the walk ends at CarcassMinimumG; rows numbered after it are not checked for their
    // texts.
    for (int v = 0; v <= static_cast<int>(ValueRange::CarcassMinimumG); ++v)
        fields.push_back(valueRange(static_cast<ValueRange>(v)));
    fields.push_back(nutrientLimitRange("Choline mg"));
    for (const NumberField& f : fields) {
        // The number is used as an index in the next lines, so the test stops at a field without a
        // text.
        ASSERT_GT(f.nameText, 0) << f.name;
        // The English name stands both in the field and in the language table. If only one of them
        // is edited, this comparison fails.
        EXPECT_EQ(m->Lingafranca(0, f.nameText), f.name) << f.nameText;
        EXPECT_FALSE(m->Lingafranca(1, f.nameText).empty()) << f.name;
        m->Language = 1;
        // fieldName follows the model's language at the moment of the call; the same field gives
        // both names.
        EXPECT_EQ(fieldName(*m, f), m->Lingafranca(1, f.nameText));
        m->Language = 0;
        EXPECT_EQ(fieldName(*m, f), f.name);
    }
}

TEST(NumberField, AFileValueOutsideItsRangeNamesFileLineAndRange) {
    const NumberField removed{"Percent of the birds caught", 0, 100, true, 0};
    EXPECT_EQ(fileValueIn(25, removed, "North.thn", 3), 25);
    // One value above, one below, and NaN, which compares false with both bounds and would slip
    // through a check that only asked for "below the minimum or above the maximum".
    for (const double v : {150.0, -0.5, std::numeric_limits<double>::quiet_NaN()}) {
        try {
            fileValueIn(v, removed, "North.thn", 3);
            // Reached only when nothing was thrown, so a value that passes by mistake does not go
            // unnoticed.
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
