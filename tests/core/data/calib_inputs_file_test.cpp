// The calibration-inputs file: its lines, its round trip and its faults.
#include "core/data/calib_inputs_file.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace avistrel
