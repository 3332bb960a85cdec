// Damaged and wrong-valued location files chosen through the main window's location list, and a
// location save that cannot write: each fault is told once, naming the file and line (or the folder
// and the cause), and what the file would have changed stays as it was.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <QComboBox>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/data/language.h"
#include "core/data/text_ids.h"
#include "support/fresh_install.h"
#include "support/full_disk.h"
#include "support/scripted_prompter.h"
#include "ui/main_window/calibration_commands.h"
#include "ui/main_window/location_commands.h"
#include "ui/main_window/main_window.h"

namespace avistrel::ui {
namespace {

namespace fs = std::filesystem;
using testing::FreshInstall;

const fs::path kDamaged = fs::path(AVISTREL_FIXTURE_DIR) / "damaged";

// The demo's files copied as the location "Damaged", one of them replaced by a fixture, and listed.
void damagedLocation(FreshInstall& s, const char* fixture, const std::string& ending) {
    for (const auto& e : fs::directory_iterator(s.program)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("DemoFarm", 0) == 0)
            fs::copy_file(e.path(), s.program / ("Damaged" + name.substr(8)),
                          fs::copy_options::overwrite_existing);
    }
    fs::copy_file(kDamaged / fixture, s.program / ("Damaged" + ending), fs::copy_options::overwrite_existing);
    s.window->locationCommands->AddList1();
}

std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

using avistrel::testing::FullDisk;

// A value its box would refuse: a location file holding one does not open and the demo stays in force;
// a side file holding one is not taken and the location opens with a note, as does a settings file
// holding the flock size 0 that earlier versions wrote for none. Either way the message names the
// file, the line and the field.
TEST(LocationFileFaultsTest, AValueItsBoxWouldRefuseIsToldAndNotTaken) {
    const struct {
        const char* fixture;
        const char* ending;
        const char* says;
        bool opens;
    } cases[] = {
        {"range-flock-size-zero.stg", ".stg", ".stg, line 44: a flock size of 0 is read as none given", true},
        {"range-part-factor-negative.crc", ".crc",
         ".crc, line 24: Part calibration factor -0.5 lies outside its range", false},
        {"range-change-ages-falling.clb", ".clb", ".clb, line 7: the end age 22 of diet 3 lies before",
         false},
        {"range-protein-150.dts", ".dts", ".dts, line 6: Protein 150 lies outside its range 0 to 100", false},
        {"range-initial-dose-150.dil", ".dil", ".dil, line 2: Initial dose 150 lies outside its range", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        FreshInstall s("file_ranges");
        s.choose("DemoFarm");
        damagedLocation(s, c.fixture, c.ending);
        const auto before = std::make_unique<DataModel>(*s.model);

        s.prompter.expectYesNo(langText(*s.model, kTextLoadSavedRestrictions), true);
        s.choose("Damaged");
        ASSERT_FALSE(s.prompter.shown().empty());
        const std::string said = s.prompter.shown().back();
        EXPECT_EQ(count(said, (s.program / "Damaged").string() + c.says), 1u) << said;
        EXPECT_EQ(s.model->LocationName, c.opens ? "Damaged" : "DemoFarm");
        if (!c.opens) {
            EXPECT_TRUE(*s.model == *before) << "the demo in force changed";
        } else if (std::string(c.ending) == ".dil") {
            // Nothing of the refused file is taken, and nothing of the location before.
            EXPECT_TRUE(std::all_of(s.model->Dilution.begin(), s.model->Dilution.end(),
                                    [](double v) { return v == 0; }));
            EXPECT_EQ(s.model->DilutionIng, 0);
        }
    }
}

// A restriction file refused while the location is chosen again is told once, though it is read both
// on the question and with the diets, and the location comes with what a fresh start choosing it
// has: nothing of the refused file, and nothing of the limits in force before.
TEST(LocationFileFaultsTest, ARefusedRestrictionFileIsToldOnceAndGivesWhatAFreshStartGives) {
    const auto damage = [](FreshInstall& install) {
        fs::copy_file(kDamaged / "range-ingredient-minimum-negativerestrict.dat",
                      install.program / "DemoFarmrestrict.dat", fs::copy_options::overwrite_existing);
    };
    FreshInstall s("refused_limits");
    s.choose("DemoFarm");
    ASSERT_TRUE(std::any_of(s.model->IngRestrict.begin(), s.model->IngRestrict.end(),
                            [](double v) { return v > 0; }));
    damage(s);
    s.prompter.expectYesNo(langText(*s.model, kTextLoadSavedRestrictions), true);
    s.choose("DemoFarm");
    ASSERT_FALSE(s.prompter.shown().empty());
    const std::string said = s.prompter.shown().back();
    EXPECT_EQ(count(said, (s.program / "DemoFarmrestrict.dat").string() + ", line "), 1u) << said;

    FreshInstall fresh("refused_limits_fresh");
    damage(fresh);
    fresh.choose("DemoFarm");
    EXPECT_TRUE(s.model->NutRestrict == fresh.model->NutRestrict);
    EXPECT_TRUE(s.model->IngRestrict == fresh.model->IngRestrict);
}

// A refused matrix is told as a damaged file, not as a fault of the program; a save of the location
// that cannot write is told in one message naming the folder and the cause.
TEST(LocationFileFaultsTest, AFileFaultIsToldAsSuchAndAFailedSaveOnce) {
    FreshInstall s("file_fault_messages");
    s.choose("DemoFarm");
    damagedLocation(s, "infinity-FuzzFarmMatrix.txt", "Matrix.txt");
    s.prompter.expectYesNo(langText(*s.model, kTextLoadSavedRestrictions), true);
    s.choose("Damaged");
    ASSERT_FALSE(s.prompter.shown().empty());
    const std::string refused = s.prompter.shown().back();
    EXPECT_EQ(refused.rfind((s.program / "DamagedMatrix.txt").string() + ", line 48: ", 0), 0u) << refused;
    EXPECT_EQ(refused.find("procedure"), std::string::npos) << refused;
    EXPECT_EQ(s.model->LocationName, "DemoFarm");

    const std::size_t shownBefore = s.prompter.shown().size();
    s.prompter.expectYesNo(langTextWith(*s.model, kTextSaveToLocation, {"DemoFarm"}), true);
    bool saved = true;
    {
        const FullDisk full;
        saved = s.window->calibration->saveAllCurrent();
    }
    EXPECT_FALSE(saved);
    const std::vector<std::string>& shown = s.prompter.shown();
    // The question, then one message.
    ASSERT_EQ(shown.size(), shownBefore + 2) << ::testing::PrintToString(shown);
    const std::string& said = shown.back();
    // The folder, the first file that failed and the cause; no other file's own message.
    EXPECT_EQ(said.rfind("The folder " + s.program.string() +
                             " cannot be written to (DemoFarm.stg): " + std::strerror(EFBIG) + "\n",
                         0),
              0u)
        << said;
    EXPECT_NE(said.find(langTextWith(*s.model, kTextNothingSaved, {"DemoFarm"})), std::string::npos) << said;
    for (const char* file : {"DemoFarm.dts", "DemoFarmMatrix.txt", "DemoFarmrestrict.dat"})
        EXPECT_EQ(said.find(file), std::string::npos) << said;
}

}  // namespace
}  // namespace avistrel::ui
