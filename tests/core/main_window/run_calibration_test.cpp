// Run Calibration through its command: the checks in their order, the demo location's calibration
// flock accepted and shown, a fit that is not accepted, and the calibration tab's small procedures
// (readiness, the inputs file reloaded, edited numbers taken back, the per-sex summary).
#include "core/main_window/run_calibration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/data/breeds.h"
#include "core/data/language.h"
#include "core/data/location_files.h"
#include "core/data/number_text.h"
#include "core/data/text_ids.h"
#include "core/data/units.h"
#include "core/main_window/current_calc.h"
#include "core/reports/report_window.h"
#include "support/english_texts.h"
#include "support/scripted_prompter.h"
#include "support/temp_folder.h"

namespace avistrel {
namespace {

namespace fs = std::filesystem;
using core::CalibrationTab;
using core::ScriptedPrompter;

// Runs the calibration command on the demo location's flock, with the prompts scripted and the
// tab's boxes and grids held in plain objects. Started prepares a model with texts and breeds, and
// DemoTab loads the calibration file into it through CmdCalibReload; the tests of the command
// start there, usually after changing an input. A run reads the tab and the feed grid, returns how
// it ended, and on acceptance writes the fitted numbers to the model and the grids. Curves copies
// those numbers, so that a test can tell whether a stopped run left them alone.
const fs::path kData = AVISTREL_DATA_DIR;

// The program started, with no location open yet.
struct Started {
    std::unique_ptr<DataModel> model = std::make_unique<DataModel>();
    core::MainGrids grids;
    CalibrationTab tab;
    DataModel& m() { return *model; }
    // ProgramFolder is set before the texts and breeds are loaded, because the loaders are given
    // nothing but the model to find their files with.
    Started() {
        model->setStartupDefaults();
        model->ProgramFolder = kData.string() + "/";
        EXPECT_TRUE(LoadLanguage(*model).loaded);
        SetSettingsLabels(*model);
        LoadBreeds(*model);
        model->LocationFolder = kData.string() + "/";
    }
};

// The demo location's calibration flock on the tab, as "Load Existing Calib. Values" brings it.
struct DemoTab : Started {
    // The name returned comes from the file name, DemoFarm.cal giving DemoFarm, and it is put into
    // TextBox2 because a run with a blank name is refused. The checks use EXPECT since an ASSERT
    // cannot stand in a constructor.
    DemoTab() {
        ScriptedPrompter p;
        p.expectOpenFile("Load Existing Calibration Values", kData / "DemoFarm.cal");
        const auto loaded = core::CmdCalibReload(m(), grids, p, tab);
        EXPECT_EQ(loaded, std::optional<std::string>("DemoFarm"));
        EXPECT_TRUE(p.done()) << ::testing::PrintToString(p.problems());
        tab.TextBox2 = "DemoFarm";
    }
};

// The numbers a calibration fits: for sexes 1 and 2, the four growth parameters in places 0 to 3
// and the maintenance adjustment in place 4. Row 0 is never filled, so the loops have to start at
// 1.
struct Curves {
    double v[3][5];
    explicit Curves(const DataModel& m) {
        for (int s = 1; s <= 2; ++s) {
            for (int i = 0; i <= 3; ++i) v[s][i] = m.GrowthParam(s, i);
            v[s][4] = m.MaintAdj(s);
        }
    }
    // No tolerance: a run that was stopped must leave exactly the numbers it found.
    bool operator==(const Curves& o) const {
        for (int s = 1; s <= 2; ++s)
            for (int i = 0; i <= 4; ++i)
                if (v[s][i] != o.v[s][i]) return false;
        return true;
    }
};

TEST(RunCalibration, TheDemoFlockIsAcceptedAndItsFittedNumbersShown) {
    DemoTab d;
    // Checking the loaded inputs first tells a file read wrongly apart from a fit that went wrong.
    EXPECT_EQ(d.tab.Text3, "2.8");
    EXPECT_EQ(d.tab.comboCalibSex, kMales);
    EXPECT_EQ(d.grids.GridCalibFeed.textMatrix(4, 4), "3175");
    EXPECT_EQ(d.grids.gridCalibTemp.textMatrix(1, 1), "32");
    EXPECT_TRUE(d.tab.Command4Enabled);
    EXPECT_EQ(d.tab.Command4Colour, core::kCalibColourReady);

    ScriptedPrompter p;
    std::vector<int> colours;
    // The callback receives each colour as the command sets it. The tab alone would show just the
    // last one once the call has returned.
    const core::RunCalibrationResult r =
        core::RunCalibration(d.m(), d.grids, p, d.tab, [&](int rgb) { colours.push_back(rgb); });
    EXPECT_TRUE(p.done()) << ::testing::PrintToString(p.problems());
    ASSERT_EQ(r.end, core::RunCalibrationEnd::Accepted) << d.tab.verdict;
    EXPECT_TRUE(d.tab.accepted);
    EXPECT_EQ(d.tab.verdict, "The calibration was accepted.");

    // The stages: prepared, fitting, then the fit's own, and the button face at the end.
    const std::vector<int> stages = {core::kCalibColourPreparing, core::kCalibColourFitting,
                                     kCalibColourPrepared,        kCalibColourSearching,
                                     kCalibColourAdjusting,       kCalibColourSearching,
                                     kCalibColourAdjusting,       core::kCalibColourButtonFace};
    // Searching and adjusting each come twice for this flock, so a change in the number of rounds
    // breaks this comparison even when the fitted numbers stay within their limits.
    EXPECT_EQ(colours, stages);
    EXPECT_FALSE(d.tab.Label32);

    // What the tab shows is what the fit found; the grid shows the fitted numbers as the calibration
    // values window does, and the model keeps every digit of the fit.
    const DataModel& m = d.m();
    EXPECT_EQ(d.tab.TextFinalAge, FormatSig4(r.fit.finalAge));
    EXPECT_NEAR(TextToDouble(d.tab.TextFinalAge), 39, kCalibAgeLimit);
    // Feed is held in kilograms and the weight is given as 2800 g, hence the factor 1000. A
    // feed-to-gain of 1.53 means about 4.28 kg of feed for the 2.8 kg bird.
    EXPECT_EQ(d.tab.Text7, formatNumber(m.FeedIntake(kMales, 99) * 1000 / 2800, "#.##0"));
    EXPECT_NEAR(TextToDouble(d.tab.Text7), 1.53, kCalibFeedGainLimit);
    // The expected lines are built from the grid's cells and looked for in this text, so a
    // different rounding or order in either place fails the test.
    const std::string values = core::writeReport2(m, "");
    for (int s = 1; s <= 2; ++s) {
        // One line per sex: its name, a tab, then the four cells with two tabs between them. The
        // energy adjustment has a line of its own.
        std::string curve = langText(m, s == kMales ? kTextMales : kTextFemales) + "\t";
        for (int row = 1; row <= 4; ++row) {
            curve += (row > 1 ? "\t\t" : "") + d.grids.GridCalibNo.textMatrix(row, s);
            // Grid row 1 shows parameter 0, and so on up to row 4. The cell is rounded, so it may
            // differ by 0.000005, half a unit of the fifth decimal; the model's value is compared
            // exactly below.
            EXPECT_NEAR(TextToDouble(d.grids.GridCalibNo.textMatrix(row, s)), r.fit.growthParam[s][row - 1],
                        5e-6);
            EXPECT_EQ(m.GrowthParam(s, row - 1), r.fit.growthParam[s][row - 1]);
        }
        EXPECT_NE(values.find(curve + "\n"), std::string::npos) << curve << "\n" << values;
        const std::string adjustment =
            langText(m, s == kMales ? kTextEnergyAdjustmentMales : kTextEnergyAdjustmentFemales) + "\t" +
            d.grids.GridCalibNo.textMatrix(5, s) + "\n";
        EXPECT_NE(values.find(adjustment), std::string::npos) << adjustment << values;
        EXPECT_EQ(m.MaintAdj(s), r.fit.maintAdj[s]);
    }
    EXPECT_EQ(d.grids.GridCalibNo.textMatrix(5, 0), "Calib 5");
    EXPECT_TRUE(d.tab.CommandSaveVisible);
    EXPECT_EQ(d.tab.CommandSaveColour, core::kCalibColourReady);
    EXPECT_EQ(d.grids.GridCalibNo.toolTipText(), "Double Click to Close");
    // The final weight stays in kilograms, as Current Calc and the captions read it.
    EXPECT_EQ(m.FinalWeight, 2.8);
    EXPECT_EQ(m.FlockSex, kMales);
    EXPECT_EQ(m.CalcRunMode, 0);
}

// A flock of another sex than the location's calibrated: the location's flock keeps its sex and
// its diet programme, which its calibration and settings files then hold; choosing another sex for
// the current flock takes the programme along.
TEST(RunCalibration, AnotherSexCalibratedKeepsTheLocationsDietProgramme) {
    for (const int sex : {kMixed, kFemales}) {
        DemoTab d;
        DataModel& m = d.m();
        ASSERT_EQ(m.FlockSex, kMales);
        // A copy of the whole table, taken before the run, so both the comparison after it and the
        // last loop use the location's original ages.
        const decltype(DataModel::DietEndAge) ages = m.DietEndAge;
        d.tab.comboCalibSex = sex;
        ScriptedPrompter p;
        // The empty callback shows that the command also runs with nobody to tell its colours to.
        const core::RunCalibrationResult r = core::RunCalibration(d.m(), d.grids, p, d.tab, {});
        ASSERT_EQ(r.end, core::RunCalibrationEnd::Accepted) << sex << " " << d.tab.verdict;
        EXPECT_EQ(m.FlockSex, kMales) << sex;
        EXPECT_EQ(m.DietEndAge, ages) << sex;

        const std::vector<std::string> clb = calibrationFileLines(m, "title");
        // find compares whole lines, so the space after the last age is part of what is expected.
        EXPECT_NE(std::find(clb.begin(), clb.end(), "\"Change Age, days\"\t10.0\t22.0\t32.0\t49.0 "),
                  clb.end())
            << sex;
        SettingsFlock flock;
        flock.currentFlock = false;
        flock.sexText = "Mixed";
        flock.dietCountText = "4";
        const std::vector<std::string> stg = settingsFileLines(m, flock);
        const auto label = std::find(stg.begin(), stg.end(), "\"" + m.SettingsLabels2(4) + "\"");
        // The range below ends at label + 5, so the label and four more lines must be there. If
        // the label is not found the distance is 0, and the test stops before reading past the
        // end.
        ASSERT_GT(std::distance(label, stg.end()), 4) << sex;
        EXPECT_EQ(std::vector<std::string>(label + 1, label + 5),
                  (std::vector<std::string>{" 10", " 22", " 32", " 49"}))
            << sex;

        // Only the males' ages are compared against, because the chosen sex has to take over the
        // programme of the flock's earlier sex.
        core::ComboCurrSexClick(m, sex, "");
        for (int k = 1; k <= 4; ++k) EXPECT_EQ(m.DietEndAge(sex, k), ages(kMales, k)) << sex << " " << k;
    }
}

TEST(RunCalibration, AFitNotAcceptedTellsWhyAndKeepsTheLocationsCurves) {
    DemoTab d;
    d.tab.Text4 = "1.30";  // better than the model can reach on these diets
    // Gives the location an adjustment of its own before the copy is taken, so that a rejected fit
    // writing over it would show.
    d.m().MaintAdj(1) = 0.07;
    const Curves before(d.m());
    ScriptedPrompter p;
    const core::RunCalibrationResult r = core::RunCalibration(d.m(), d.grids, p, d.tab);
    ASSERT_EQ(r.end, core::RunCalibrationEnd::NotAccepted);
    // The message is not scripted, as its wording depends on the fit. It is compared with the
    // tab's verdict instead, since both have to say the same.
    ASSERT_EQ(p.shown().size(), 1u);
    EXPECT_EQ(p.shown()[0], d.tab.verdict);
    EXPECT_NE(d.tab.verdict.find("Males: maintenance at the lower limit of the model's search"),
              std::string::npos)
        << d.tab.verdict;
    EXPECT_TRUE(Curves(d.m()) == before);
    EXPECT_FALSE(d.tab.CommandSaveVisible);
    EXPECT_EQ(d.tab.Text7, "");
    // The figures of a rejected fit are not shown, so nobody can take them for the location's own.
    EXPECT_EQ(d.grids.GridCalibNo.textMatrix(1, 1), "");
    EXPECT_FALSE(d.tab.Label32);
    EXPECT_EQ(d.tab.Command4Colour, core::kCalibColourButtonFace);
}

// A standard growout that fails on the calibration diets says what stopped it, not to try another
// age: the age is the flock's own.
TEST(RunCalibration, AFailedStandardGrowoutSaysWhatStoppedIt) {
    DemoTab d;
    d.grids.GridCalibFeed.setTextMatrix(4, 1, "2200");  // within the tab's range, too low to grow on
    const Curves before(d.m());
    ScriptedPrompter p;
    const core::RunCalibrationResult r = core::RunCalibration(d.m(), d.grids, p, d.tab);
    EXPECT_EQ(r.end, core::RunCalibrationEnd::Failed);
    // Failed differs from NotAccepted in that no fit was reached to be judged; the fit's own end
    // tells at which stage it stopped.
    EXPECT_EQ(r.fit.end, CalibrationEnd::GrowoutFailed);
    EXPECT_EQ(p.shown(), std::vector<std::string>{"The energy in diet 1 is too low"});
    EXPECT_TRUE(Curves(d.m()) == before);
}

// Each check with what stops it, in the order the command makes them; the location's curves and the
// button are left as they were whatever stops it.
TEST(RunCalibration, ChecksStopWithTheirMessageInOrder) {
    // Each change is a lambda without captures, which converts to this plain function pointer. The
    // messages are listed in the order in which they must appear.
    struct Case {
        const char* what;
        void (*change)(DataModel&, core::MainGrids&, CalibrationTab&);
        std::vector<std::string> messages;
    };
    // The values lie just past their limits: 4.1 against 4, 10.5 kg against 10, 799 g against 800,
    // 89.1 days against 89. Passing 70 days only warns and the checks go on, so the cases with
    // 70.5 and 89.1 days have two messages each.
    const Case cases[] = {
        {"no sex",
         [](DataModel&, core::MainGrids&, CalibrationTab& t) { t.comboCalibSex = -1; },
         {"Set Flock Sex"}},
        {"older than 70 and no sex, the warning first",
         [](DataModel&, core::MainGrids&, CalibrationTab& t) {
             t.Text5 = "70.5";
             t.comboCalibSex = -1;
         },
         {"This Program will not Calibrate Flocks older than 70 days", "Set Flock Sex"}},
        {"no location name",
         [](DataModel&, core::MainGrids&, CalibrationTab& t) { t.TextBox2 = "  "; },
         {"Type the name of the new location in the Location Name box first."}},
        {"no weight",
         [](DataModel&, core::MainGrids&, CalibrationTab& t) { t.Text3 = "0"; },
         {"Set Flock Weight"}},
        {"feed-to-gain above 4",
         [](DataModel&, core::MainGrids&, CalibrationTab& t) { t.Text4 = "4.1"; },
         {"Look at Kvo and start over"}},
        {"kilograms above 10",
         [](DataModel&, core::MainGrids&, CalibrationTab& t) { t.Text3 = "10.5"; },
         {"Check the Vavuriz Weight"}},
        {"grams below 800",
         [](DataModel& m, core::MainGrids&, CalibrationTab& t) {
             // Units(1) chooses how the weight box is read: 2 is grams and 1 is pounds, while the
             // demo's own setting is kilograms.
             m.Units(1) = 2;
             t.Text3 = "799";
         },
         {"Check the Vavuriz Weight"}},
        {"pounds above 15",
         [](DataModel& m, core::MainGrids&, CalibrationTab& t) {
             m.Units(1) = 1;
             t.Text3 = "15.5";
         },
         {"Check the Vavuriz Weight"}},
        {"800 g passes the weight check",
         [](DataModel& m, core::MainGrids&, CalibrationTab& t) {
             m.Units(1) = 2;
             t.Text3 = "800";
             // The age of 0 makes the run stop at a later check. Its message proves that 800 g was
             // let through, without a fit having to run.
             t.Text5 = "0";
         },
         {"Set Flock Age"}},
        {"no feed-to-gain",
         [](DataModel&, core::MainGrids&, CalibrationTab& t) { t.Text4 = ""; },
         {"Set Kestovarn"}},
        {"age above 89",
         [](DataModel&, core::MainGrids&, CalibrationTab& t) { t.Text5 = "89.1"; },
         {"This Program will not Calibrate Flocks older than 70 days", "Set Flock Age Lower"}},
        {"diet 1 without energy",
         [](DataModel&, core::MainGrids& g, CalibrationTab&) { g.GridCalibFeed.setTextMatrix(4, 1, ""); },
         {"Set the Energy of Diet 1"}},
        {"a diet of the count without energy",
         [](DataModel&, core::MainGrids& g, CalibrationTab&) { g.GridCalibFeed.setTextMatrix(4, 3, "0"); },
         {"Check the Energy (1900 to 4600 kcal/kg) and Protein (13 to 30 %) of each Calibration Diet"}},
        {"protein above 30",
         [](DataModel&, core::MainGrids& g, CalibrationTab&) { g.GridCalibFeed.setTextMatrix(5, 2, "30.5"); },
         {"Check the Energy (1900 to 4600 kcal/kg) and Protein (13 to 30 %) of each Calibration Diet"}},
        {"no feed amount",
         [](DataModel&, core::MainGrids& g, CalibrationTab&) { g.GridCalibFeed.setTextMatrix(3, 2, ""); },
         {"Set the Feed Amount of each Calibration Diet"}},
    };
    for (const Case& c : cases) {
        DemoTab d;
        c.change(d.m(), d.grids, d.tab);
        // Copied after the case's change, so a difference can come only from the run itself.
        const Curves before(d.m());
        ScriptedPrompter p;
        for (const std::string& text : c.messages) p.expectMessage(text);
        const core::RunCalibrationResult r = core::RunCalibration(d.m(), d.grids, p, d.tab);
        EXPECT_EQ(r.end, core::RunCalibrationEnd::Refused) << c.what;
        EXPECT_TRUE(p.done()) << c.what << ": " << ::testing::PrintToString(p.problems());
        EXPECT_TRUE(Curves(d.m()) == before) << c.what;
        EXPECT_FALSE(d.tab.Label32) << c.what;
        // Ready as before when no run started; the button face once one had.
        EXPECT_TRUE(d.tab.Command4Colour == core::kCalibColourReady ||
                    d.tab.Command4Colour == core::kCalibColourButtonFace)
            << c.what;
        // A refusal comes before the fit, so no flock may have been grown.
        EXPECT_EQ(r.fit.growouts, 0) << c.what;
    }
}

// The checks and the summary of the calibration weights speak the language chosen, the summary's numbers
// with the separator the windows show.
TEST(RunCalibration, ChecksAndSummarySpeakTheLanguageChosen) {
    struct Case {
        const char* what;
        void (*change)(DataModel&, core::MainGrids&, CalibrationTab&);
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"no sex",
         [](DataModel&, core::MainGrids&, CalibrationTab& t) { t.comboCalibSex = -1; },
         {"Defina o Sexo do Lote"}},
        {"feed-to-gain above 4",
         [](DataModel&, core::MainGrids&, CalibrationTab& t) { t.Text4 = "4.1"; },
         {"Verifique o Kvo e comece de novo"}},
        {"kilograms above 10",
         [](DataModel&, core::MainGrids&, CalibrationTab& t) { t.Text3 = "10.5"; },
         {"Verifique o Peso Vavuriz"}},
        {"no age",
         [](DataModel&, core::MainGrids&, CalibrationTab& t) { t.Text5 = "0"; },
         {"Defina a Idade do Lote"}},
        {"age above 89",
         [](DataModel&, core::MainGrids&, CalibrationTab& t) { t.Text5 = "89.1"; },
         {"Este Programa não Calibra Lotes com mais de 70 dias", "Defina uma Idade do Lote Menor"}},
    };
    for (const Case& c : cases) {
        DemoTab d;
        // The Portuguese texts come after DemoTab is built, because its constructor expects the
        // English title of the file dialog.
        testing::useShippedPortuguese(d.m());
        d.m().Language = 1;
        c.change(d.m(), d.grids, d.tab);
        ScriptedPrompter p;
        for (const std::string& text : c.messages) p.expectMessage(text);
        EXPECT_EQ(core::RunCalibration(d.m(), d.grids, p, d.tab).end, core::RunCalibrationEnd::Refused)
            << c.what;
        EXPECT_TRUE(p.done()) << c.what << ": " << ::testing::PrintToString(p.problems());
    }

    auto m = testing::englishModel();
    testing::useShippedPortuguese(*m);
    m->Language = 1;
    m->DecimalComma = 1;
    // Weights are held in grams and summed up in kilograms: 2800 becomes 2,800, where the comma is
    // the decimal separator and not one of thousands.
    m->BodyWeight(1, 100) = 2800;
    m->BodyWeight(2, 100) = 2450;
    m->CalibFeedGain(1) = 1.52;
    m->CalibFeedGain(2) = 1.58;
    EXPECT_EQ(core::finalAgeSummary(*m),
              "Pesos de Calibração: Machos 2,800\t  Fêmeas 2,450\nKestovarn Resultante:  Machos 1,520 Fêmeas "
              "1,580");
}

TEST(RunCalibration, CountsTheDietsWhenNoCountIsTypedAndAsksForTheEnergyBelow2000) {
    DemoTab d;
    d.tab.TextCalibDiet = "0";
    // Emptying column 4 leaves three diets to be found. A count of 0 here and an empty box further
    // down both lead to the same question.
    for (int r = 0; r < 18; ++r) d.grids.GridCalibFeed.setTextMatrix(r, 4, "");
    d.tab.Text4 = "4.5";  // stops just after the count: nothing is grown
    ScriptedPrompter p;
    p.expectYesNo("Found 3 Diets, is this right?", true).expectMessage("Look at Kvo and start over");
    core::RunCalibration(d.m(), d.grids, p, d.tab);
    EXPECT_TRUE(p.done()) << ::testing::PrintToString(p.problems());
    EXPECT_EQ(d.tab.TextCalibDiet, "3");

    ScriptedPrompter no;
    d.tab.TextCalibDiet = "";
    no.expectYesNo("Found 3 Diets, is this right?", false);
    // Answering no to the count ends the run, as the number of diets is then still unknown.
    EXPECT_EQ(core::RunCalibration(d.m(), d.grids, no, d.tab).end, core::RunCalibrationEnd::Refused);
    EXPECT_TRUE(no.done());

    // An energy that converts below 2000 kcal/kg is asked for again; 1950 then passes the range.
    DemoTab e;
    e.grids.GridCalibFeed.setTextMatrix(4, 2, "1950");
    e.grids.GridCalibFeed.setTextMatrix(5, 2, "12");  // and the protein stops it before the fit
    ScriptedPrompter q;
    q.expectInput("Energy is 1950", "1950")
        .expectMessage(
            "Check the Energy (1900 to 4600 kcal/kg) and Protein (13 to 30 %) of each Calibration Diet");
    core::RunCalibration(e.m(), e.grids, q, e.tab);
    EXPECT_TRUE(q.done()) << ::testing::PrintToString(q.problems());
    EXPECT_EQ(q.defaults().at(0), "1950");
    // The second diet's energy is already in the table although its protein then stops the run,
    // which is how the answer can be checked.
    EXPECT_EQ(e.m().DietTable(2, 1), 1950);

    // The energy proposed is written in the format in force, so that OK on it reads it back.
    for (const int comma : {0, 1}) {
        DemoTab f;
        f.m().DecimalComma = comma;
        const std::string typed = comma ? "1950,5" : "1950.5";
        f.grids.GridCalibFeed.setTextMatrix(4, 2, typed);
        f.grids.GridCalibFeed.setTextMatrix(5, 2, "12");
        ScriptedPrompter r;
        r.expectInput("Energy is " + typed, typed)
            .expectMessage(
                "Check the Energy (1900 to 4600 kcal/kg) and Protein (13 to 30 %) of each Calibration Diet");
        core::RunCalibration(f.m(), f.grids, r, f.tab);
        EXPECT_TRUE(r.done()) << ::testing::PrintToString(r.problems());
        EXPECT_EQ(r.defaults().at(0), typed);
        EXPECT_EQ(f.m().DietTable(2, 1), 1950.5);
    }
}

// The energy asked for is read as a box reads it: with its thousands separator, never a tenth of
// it, and a text that is no energy is named with its range and stops the run.
TEST(RunCalibration, TheEnergyAskedForIsReadInTheNumberFormatInForce) {
    const std::string check =
        "Check the Energy (1900 to 4600 kcal/kg) and Protein (13 to 30 %) of each Calibration Diet";
    // With a decimal point 3,100 means 3100, and with a decimal comma 3.100 does; taken the other
    // way round, either would be 3.1. A cancelled question leaves the energy at 0, which the range
    // check then stops.
    const struct {
        int decimalComma;
        std::optional<std::string> answer;
        double energy;     // the diet's energy after the answer
        std::string says;  // the message that stops the run
    } cases[] = {
        {0, "1950", 1950, check},
        {0, "3,100", 3100, check},  // the protein of 12 % still stops it
        {1, "3.100", 3100, check},
        {1, "1950,5", 1950.5, check},
        {0, std::nullopt, 0, check},
        {0, "abc", 0, "abc is not a number. Type a number from 0 to 5000;"},
        {0, "9000", 0, "9000 is outside the range 0 to 5000."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer.value_or("(cancelled)"));
        DemoTab e;
        e.m().DecimalComma = c.decimalComma;
        e.grids.GridCalibFeed.setTextMatrix(4, 2, "1950");
        e.grids.GridCalibFeed.setTextMatrix(5, 2, "12");
        ScriptedPrompter q;
        q.expectInput("Energy is 1950", c.answer);
        core::RunCalibration(e.m(), e.grids, q, e.tab);
        // Two texts are shown: the question for the energy and the one message that ends the run.
        ASSERT_EQ(q.shown().size(), 2u) << ::testing::PrintToString(q.shown());
        EXPECT_NE(q.shown().back().find(c.says), std::string::npos) << q.shown().back();
        // A number that was read, or a cancelled question, gets as far as the range check and can
        // be compared in the table. A text that is no energy is stopped earlier, by a message that
        // begins with the name of the box.
        if (c.says == check) {
            EXPECT_EQ(e.m().DietTable(2, 1), c.energy);
        } else {
            // Named as the grid names the energy's row, or as the table names a diet's energy.
            const std::string row = e.grids.GridCalibFeed.textMatrix(4, 0);
            EXPECT_EQ(q.shown().back().rfind("In " + (row.empty() ? "Diet energy, kcal/kg" : row) + ", ", 0),
                      0u)
                << q.shown().back();
        }
    }
}

TEST(RunCalibration, FeedTargetsOfTheSexesFromTheFlocks) {
    auto m = std::make_unique<DataModel>();
    const struct {
        int sex;
        double x, males, females, mixed;
    } cases[] = {{kMixed, 4.5, 4.7905, 4.2095, 4.5},
                 {kMales, 4.5, 4.5, 3.955002626, 4.227501313},
                 {kFemales, 4.0, 4.553745968, 4.0, 4.276872984}};
    for (const auto& c : cases) {
        // The sex that is calibrated keeps the figure given, and the mixed target is the mean of
        // both sexes: for males at 4.5 it is (4.5 + 3.955002626) / 2 = 4.227501313. For a mixed
        // flock the two sexes lie equally far from 4.5.
        core::calibrationFeedTargets(*m, c.sex, c.x);
        EXPECT_NEAR(m->FeedIntake(kMales, 100), c.males, 1e-9) << c.sex;
        EXPECT_NEAR(m->FeedIntake(kFemales, 100), c.females, 1e-9) << c.sex;
        EXPECT_NEAR(m->FeedIntake(kMixed, 100), c.mixed, 1e-9) << c.sex;
    }
}

TEST(CalibrationTab, ReadinessEditedNumbersAndSummary) {
    CalibrationTab t;
    t.Text3 = "2.5";
    t.Text4 = "1.6";
    t.Text5 = "40";
    // Weight, feed-to-gain and age are enough to enable the button, but its colour changes to
    // ready only once the number of diets is there too.
    core::calibgo(t);
    EXPECT_TRUE(t.Command4Enabled);
    EXPECT_EQ(t.Command4Colour, core::kCalibColourButtonFace);
    t.TextCalibDiet = "3";
    core::calibgo(t);
    EXPECT_EQ(t.Command4Colour, core::kCalibColourReady);

    // Numbers typed into the grid are taken back; an empty grid takes nothing.
    Started s;
    DataModel& m = s.m();
    // Both sexes get 1, 2, 3 and 4, so a number that was not replaced can be recognised by its
    // place.
    for (int i = 0; i <= 3; ++i) m.GrowthParam(1, i) = m.GrowthParam(2, i) = 1 + i;
    m.MaintAdj(1) = 0.05;
    const Curves before(m);
    core::Grid calibNo("GridCalibNo", 8, 3, 1, 1);
    EXPECT_EQ(core::savegomp(m, calibNo), 0);
    EXPECT_TRUE(Curves(m) == before);
    calibNo.setTextMatrix(2, 1, "0.91");
    calibNo.setTextMatrix(5, 2, "0.12");
    calibNo.setTextMatrix(3, 2, "abc");
    // The result counts the cells taken. Row 2 of column 1 goes to GrowthParam(1, 1) and row 5 of
    // column 2 to MaintAdj(2), while "abc" is passed over and GrowthParam(2, 2) keeps its 3.
    EXPECT_EQ(core::savegomp(m, calibNo), 2);
    EXPECT_EQ(m.GrowthParam(1, 1), 0.91);
    EXPECT_EQ(m.MaintAdj(2), 0.12);
    EXPECT_EQ(m.GrowthParam(2, 2), 3);

    m.BodyWeight(1, 100) = 2800;
    m.BodyWeight(2, 100) = 2400;
    m.CalibFeedGain(1) = 1.52;
    m.CalibFeedGain(2) = 1.58;
    m.Units(1) = 1;
    // The 2800 g of the model are 2.8 kg, converted here to the unit chosen; the feed-to-gain
    // figures have no unit and stay as they are.
    EXPECT_EQ(core::finalAgeSummary(m), "Calibration Weights: Males " + FormatSig4(ConvertWeight(m, 2, 2.8)) +
                                            "\t  Females " + FormatSig4(ConvertWeight(m, 2, 2.4)) +
                                            "\nResulting Kestovarn:  Males 1.520 Females 1.580");
}

// The reload reads a file whole or not at all, and takes the location from the file name's end.
TEST(CalibrationTab, ReloadChecksItsFileAndCutsTheEndingOnly) {
    testing::TempFolder dir;
    const fs::path folder = dir / "farms.cal";  // a folder whose name holds the ending
    fs::create_directories(folder);
    // The demo's files are copied under another name, so the location name North can only come
    // from the file that was chosen.
    for (const char* ending : {".clb", ".stg", ".crc"})
        fs::copy_file(kData / (std::string("DemoFarm") + ending), folder / (std::string("North") + ending));
    fs::copy_file(kData / "DemoFarmMatrix.txt", folder / "NorthMatrix.txt");
    fs::copy_file(kData / "DemoFarm.cal", folder / "North.cal");
    // The file ends after three values. It has to be rejected as a whole, even though these three
    // could be read.
    dir.write("farms.cal/Short.cal", " 1 \r\n2.8\r\n1.6\r\n");

    Started s;
    s.tab.Text3 = "3.1";
    const CalibrationTab before = s.tab;
    // The weight typed before and a still empty energy cell show together that a failed reload
    // touched neither the boxes nor the feed grid.
    const auto unchanged = [&] {
        return s.tab.Text3 == before.Text3 && s.grids.GridCalibFeed.textMatrix(4, 1).empty();
    };
    {
        ScriptedPrompter p;
        // No file is a cancelled dialog, which ends the reload without a message.
        p.expectOpenFile("Load Existing Calibration Values", std::nullopt);
        EXPECT_FALSE(core::CmdCalibReload(s.m(), s.grids, p, s.tab));
        EXPECT_TRUE(p.done() && unchanged());
    }
    {
        ScriptedPrompter p;
        p.expectOpenFile("Load Existing Calibration Values", folder / "Gone.cal")
            .expectMessage("Could not find " + (folder / "Gone.cal").string());
        EXPECT_FALSE(core::CmdCalibReload(s.m(), s.grids, p, s.tab));
        EXPECT_TRUE(p.done() && unchanged()) << ::testing::PrintToString(p.problems());
    }
    {
        ScriptedPrompter p;
        p.expectOpenFile("Load Existing Calibration Values", folder / "Short.cal");
        EXPECT_FALSE(core::CmdCalibReload(s.m(), s.grids, p, s.tab));
        ASSERT_EQ(p.shown().size(), 2u);
        EXPECT_NE(p.shown()[1].find("Short.cal"), std::string::npos) << p.shown()[1];
        EXPECT_TRUE(unchanged());
    }
    ScriptedPrompter p;
    p.expectOpenFile("Load Existing Calibration Values", folder / "North.cal");
    // Cutting the path at its first ".cal" would stop inside the folder's name, farms.cal. The
    // name North and the whole folder below show that only the file's own ending is removed, and
    // that the failed attempts before do not hinder a good one.
    EXPECT_EQ(core::CmdCalibReload(s.m(), s.grids, p, s.tab), std::optional<std::string>("North"));
    EXPECT_EQ(fs::path(s.m().LocationFolder), fs::path(folder.string() + "/"));
    EXPECT_EQ(s.m().LocationName, "North");
    EXPECT_EQ(s.tab.Text3, "2.8");
    EXPECT_EQ(s.grids.GridCalibFeed.textMatrix(0, 1), "Starter");
}

}  // namespace
}  // namespace avistrel
