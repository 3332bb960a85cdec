// The calibration-inputs file: its lines, its round trip and its faults.
#include "core/data/calib_inputs_file.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/data/language.h"
#include "core/data/text_file.h"
#include "support/temp_folder.h"
#include "support/told_in_portuguese.h"

namespace avistrel {
namespace {

using testing::TempFolder;

TEST(CalibInputsFile, WritesOneValuePerLineWithPointDecimals) {
    TempFolder dir;
    auto m = std::make_unique<DataModel>();
    m->LocationFolder = dir.path().string() + "/";
    const CalibInputsText in{kFemales, "2,45", "1.62", "39", "4", "38,7"};
    ASSERT_TRUE(calibstore(*m, "North.cal", in).saved());
    EXPECT_EQ(TempFolder::read(dir / "North.cal"), " 2 \r\n2.45\r\n1.62\r\n39\r\n4\r\n38.7\r\n");

    CalibInputsText expected = in;
    expected.liveWeight = "2.45";
    expected.fittedAge = "38.7";
    EXPECT_EQ(readCalibInputs(dir / "North.cal"), expected);
    EXPECT_EQ(locationOfCalibInputs(dir / "North.cal"), (dir / "North").string());
}

TEST(CalibInputsFile, AMissingShortOrGarbledFileIsAFault) {
    TempFolder dir;
    const struct {
        const char* text;  // null: no file
        int line;
    } cases[] = {
        {nullptr, 0},
        {" 1 \r\n2.8\r\n1.6\r\n", 3},
        {"Males\r\n2.8\r\n1.6\r\n40\r\n4\r\n39.5\r\n", 1},
        {" 7 \r\n2.8\r\n1.6\r\n40\r\n4\r\n39.5\r\n", 1},
        {" 1 \r\n2.8,1.6\r\n40\r\n4\r\n39.5\r\n", 2},
    };
    for (const auto& c : cases) {
        if (c.text) dir.write("North.cal", c.text);
        try {
            readCalibInputs(dir / "North.cal");
            ADD_FAILURE() << "read " << (c.text ? c.text : "(no file)");
        } catch (const FileError& e) {
            EXPECT_EQ(e.path, dir / "North.cal");
            EXPECT_EQ(e.line, c.line) << e.what();
        }
    }
}

// The flock's diets and temperatures after the six values: written with "." decimals, read back as
// they were; a program that reads six values reads the same six.
TEST(CalibInputsFile, KeepsTheFlocksDietsAndTemperaturesAfterTheSixValues) {
    TempFolder dir;
    auto m = std::make_unique<DataModel>();
    m->LocationFolder = dir.path().string() + "/";
    CalibInputsText in{kMixed, "2.5", "1.6", "40", "2", "39.9"};
    in.diets = {{"Starter", "06/01/25", ".32", "0,8", "2975", "22.6"},
                {"Grower", "", "", "1.9", "3075", "20.7"}};
    in.temperatures = {"32", "29,5", "", "23"};
    ASSERT_TRUE(calibstore(*m, "North.cal", in).saved());
    EXPECT_EQ(TempFolder::read(dir / "North.cal"),
              " 0 \r\n2.5\r\n1.6\r\n40\r\n2\r\n39.9\r\n\"Calibration Diets\"\r\n"
              "Starter\t06/01/25\t.32\t0.8\t2975\t22.6\r\nGrower\t\t\t1.9\t3075\t20.7\r\n"
              "\"Temperature by week\"\r\n32\r\n29.5\r\n\r\n23\r\n");
    CalibInputsText expected = in;
    expected.diets[0][3] = "0.8";
    expected.temperatures[1] = "29.5";
    EXPECT_EQ(readCalibInputs(dir / "North.cal"), expected);

    const struct {
        const char* tail;
        int line;
    } faults[] = {
        {"Diets\r\n", 7},
        {"\"Calibration Diets\"\r\nStarter\t1\r\n", 8},
        {"\"Calibration Diets\"\r\n\"Temperature by week\"\r\n32\r\nwarm\r\n", 10},
    };
    for (const auto& f : faults) {
        dir.write("Bad.cal", std::string(" 0 \r\n2.5\r\n1.6\r\n40\r\n2\r\n39.9\r\n") + f.tail);
        try {
            readCalibInputs(dir / "Bad.cal");
            ADD_FAILURE() << f.tail;
        } catch (const FileError& e) {
            EXPECT_EQ(e.line, f.line) << f.tail << e.what();
        }
    }
}

// The observed weights are held to the range the observed-weights grid takes in the location's weight
// unit, and their ages to the days of a growout: a row the grid would refuse refuses the file, naming
// its line and field.
TEST(CalibInputsFile, ObservedWeightsAreHeldToTheGridsRangeInTheWeightUnit) {
    TempFolder dir;
    auto m = std::make_unique<DataModel>();
    const struct {
        int unit;  // 0 kg, 1 lb, 2 g
        const char* row;
        const char* says;  // nullptr: taken
    } cases[] = {
        {0, "35\t1.9\t2.1\t1.7", nullptr},
        {0, "35\t1.9\t25\t1.7", "line 10: Live weight, kg 25 lies outside its range 0 to 20"},
        {1, "35\t4.2\t44\t4.1", nullptr},
        {1, "35\t4.2\t45\t4.1", "line 10: Live weight, lbs. 45 lies outside its range 0 to 44.1"},
        {2, "35\t1900\t2100\t1700", nullptr},
        {2, "35\t1900\t2100\t25000", "line 10: Live weight, g. 25000 lies outside its range 0 to 20000"},
        {0, "101\t1.9\t2.1\t1.7", "line 10: Age 101 lies outside its range 0 to 100"},
        {0, "0\t1.9\t2.1\t1.7", "line 10: an observed age must be a whole number of days from 1 on"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        m->Units(1) = c.unit;
        dir.write("Flock.cal", std::string(" 0 \r\n\r\n1.6\r\n40\r\n2\r\n39.9\r\n\"Calibration Diets\"\r\n"
                                           "\"Temperature by week\"\r\n\"Observed Weights\"\r\n") +
                                   c.row + "\r\n");
        try {
            const CalibInputsText read = readCalibInputs(dir / "Flock.cal", *m);
            EXPECT_EQ(c.says, nullptr) << "taken";
            EXPECT_EQ(read.observed.size(), 1u);
        } catch (const FileError& e) {
            ASSERT_NE(c.says, nullptr) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

// Every value of the file is held to the range of the box or grid cell of the calibration tab that
// shows it: a value the box would refuse refuses the file, naming its line and field; a box that may
// stand empty may be empty in the file, and a decimal comma of an older file reads as a number.
TEST(CalibInputsFile, EveryValueIsHeldToTheRangeOfTheBoxOrCellThatShowsIt) {
    TempFolder dir;
    auto m = std::make_unique<DataModel>();
    const std::string diets[2] = {"Starter\t06/01/25\t.32\t0.8\t2975\t22.6",
                                  "Grower\t\t1,5\t1.9\t3075\t20.7"};
    const struct {
        int line;           // 2..6 the boxes, 8 and 9 the diets, 11 on the weeks
        const char* value;  // the line as the file holds it
        const char* says;   // nullptr: taken
    } cases[] = {
        {2, "", nullptr},
        {2, "25", "line 2: Flock Weight, kg 25 lies outside its range 0.05 to 20"},
        {3, "12", "line 3: Flock Feed Conversion 12 lies outside its range 0.5 to 10"},
        {3, "\"1,62\"", nullptr},
        {4, "0", "line 4: Average Flock Age, Days 0 lies outside its range 1 to 100"},
        {5, "2.5", "line 5: Number of Diets must be a whole number from 1 to 5, not 2.5"},
        {5, "9", "line 5: Number of Diets 9 lies outside its range 1 to 5"},
        {6, "abc", "line 6: a number was expected for Final Age, not \"abc\""},
        {6, "", nullptr},
        {8, "Starter\t06/01/25\t-1\t0.8\t2975",
         "line 8: diet 1, Feed Cost -1 lies outside its range 0 to 100000"},
        {8, "Starter\t06/01/25\t.32\t25\t2975",
         "line 8: diet 1, Feed Amount 25 lies outside its range 0 to 20"},
        {8, "Starter\t06/01/25\t.32\t0.8\t12000",
         "line 8: diet 1, Energy 12000 lies outside its range 0 to 10000"},
        {9, "Grower\t\t\t1.9\t3075\t150", "line 9: diet 2, Protein 150 lies outside its range 0 to 100"},
        {9, "Grower\t\t\t1.9\t3075\t20.7\t1.2\t0.5\tlots",
         "line 9: a number was expected for diet 2, Lysine, not \"lots\""},
        {12, "200", "line 12: temperature of week 2 200 lies outside its range 5 to 113"},
        {12, "0", nullptr},
        {12, "", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        std::string lines[13] = {" 0 ",
                                 "2.5",
                                 "1.6",
                                 "40",
                                 "2",
                                 "39.9",
                                 "\"Calibration Diets\"",
                                 diets[0],
                                 diets[1],
                                 "\"Temperature by week\"",
                                 "32",
                                 "29.5",
                                 "23"};
        lines[c.line - 1] = c.value;
        std::string text;
        for (const std::string& line : lines) text += line + "\r\n";
        dir.write("Flock.cal", text);
        try {
            readCalibInputs(dir / "Flock.cal", *m);
            EXPECT_EQ(c.says, nullptr) << "taken";
        } catch (const FileError& e) {
            ASSERT_NE(c.says, nullptr) << e.what();
            EXPECT_EQ(e.what(), (dir / "Flock.cal").string() + ", " + c.says);
        }
    }
    // The field is named in the language in use.
    testing::showInPortuguese(*m);
    dir.write("Flock.cal", " 0 \r\n2.5\r\n1.6\r\n40\r\n2\r\n39.9\r\n\"Calibration Diets\"\r\n" + diets[0] +
                               "\r\nGrower\t\t\t1.9\t3075\t150\r\n\"Temperature by week\"\r\n");
    try {
        readCalibInputs(dir / "Flock.cal", *m);
        ADD_FAILURE() << "protein 150 taken";
    } catch (const FileError& e) {
        EXPECT_EQ(failureText(*m, e),
                  (dir / "Flock.cal").string() +
                      ", linha 9: dieta 2, Proteína 150 está fora da sua faixa de 0 a 100");
    }
}

// A file the reader would refuse is never written: the old file stays as it was and the user is told
// what is wrong; within a save of several files, none of them is put in place.
TEST(CalibInputsFile, ASaveItsReaderWouldRefuseWritesNothing) {
    TempFolder dir;
    auto m = std::make_unique<DataModel>();
    m->LocationFolder = dir.path().string() + "/";
    const std::string old = " 0 \r\n2.5\r\n1.6\r\n40\r\n2\r\n39.9\r\n";
    dir.write("North.cal", old);
    CalibInputsText in{kMixed, "2.5", "1.6", "40", "2", "39.9"};
    in.diets = {{"Starter", "", "", "0.8", "2975", "22.6"}, {"Grower", "", "", "1.9", "3075", "150"}};
    const std::string says = "The file is not saved: the program would refuse to read it back. " +
                             (dir / "North.cal").string() +
                             ", line 9: diet 2, Protein 150 lies outside its range 0 to 100";

    const SaveResult alone = calibstore(*m, "North.cal", in);
    EXPECT_EQ(alone.status, SaveResult::Status::Failed);
    EXPECT_EQ(alone.message, says);
    EXPECT_EQ(TempFolder::read(dir / "North.cal"), old);

    {
        FileBatch batch(dir.path(), "North");
        ASSERT_TRUE(saveTextLines(dir / "North.stg", {"North"}).saved());
        EXPECT_FALSE(calibstore(*m, "North.cal", in).saved());
        std::string error;
        EXPECT_FALSE(batch.commit(&error));
        EXPECT_EQ(error, says) << "the save tells the refusal once, for all its files";
    }
    EXPECT_EQ(TempFolder::read(dir / "North.cal"), old);
    EXPECT_FALSE(std::filesystem::exists(dir / "North.stg")) << "nothing of the save is put in place";

    in.diets[1][5] = "20.7";
    EXPECT_TRUE(calibstore(*m, "North.cal", in).saved());
}

}  // namespace
}  // namespace avistrel
