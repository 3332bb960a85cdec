// The calibration-inputs file: its lines, its round trip and its faults.
#include "core/data/calib_inputs_file.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/data/text_file.h"
#include "support/temp_folder.h"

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
        dir.write("Flock.cal", std::string(" 0 \r\n2.5\r\n1.6\r\n40\r\n2\r\n39.9\r\n\"Calibration Diets\"\r\n"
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

}  // namespace
}  // namespace avistrel
