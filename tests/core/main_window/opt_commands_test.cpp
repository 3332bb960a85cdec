// The optimisation tab's buttons around Run Optimization and its option boxes.
#include "core/main_window/opt_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "core/data/display_format.h"
#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_ids.h"
#include "core/data/units.h"
#include "core/main_window/opt_tab.h"
#include "core/main_window/run_optimisation.h"
#include "core/main_window/start_up.h"
#include "core/workspace/main_grids.h"
#include "support/english_texts.h"
#include "support/scripted_prompter.h"
#include "support/temp_folder.h"

namespace avistrel::core {
namespace {

// Gives a test its own model, grids and scripted prompter, so one case leaves nothing behind for
// the next. The order of the members matters: m is bound to *model while the members are being
// initialised, so model has to be declared before it.
struct OptTab {
    std::unique_ptr<DataModel> model = avistrel::testing::englishModel();
    DataModel& m = *model;
    MainGrids g;
    ScriptedPrompter prompter;

    // Three diets are in use, and the numbers are built from diet and item so that a copied cell
    // can be told from an untouched one. For diet 2, item 1, the current table holds 1001, the
    // answer 21, its minimum 201 and its maximum 401.
    OptTab() {
        m.DietCount = 3;
        m.NutCount = 6;
        // Texts are replaced by the letter t and their number, so a test can tell which text was
        // used without depending on its wording: text 16 reads "t16".
        for (int n : {16, 100, 314, 345, 346, 356, 400, 487})
            m.Lingafranca(m.Language, n) = std::string(1, 't').append(std::to_string(n));
        m.Lingafranca(m.Language, 1087) = "The feed weights are missing, try again";
        m.Lingafranca(m.Language, 1112) = "Change more than 10%";
        for (int k = 1; k <= 3; ++k) {
            // Both ends, 0 and 120, are filled because the transfer test looks at items 0, 1 and
            // 120.
            for (int n = 0; n <= 120; ++n) {
                m.DietTable(k, n) = 1000 + n;
                m.OptDietNutValue(k, n) = 10 * k + n;
                m.OptNutRestrict(k, kMin, n) = 100 * k + n;
                m.OptNutRestrict(k, kMax, n) = 200 * k + n;
            }
            m.IngInclusion(k, 0) = 1.5 * k;
        }
    }
};

// Only a diet in use, "ALL Diets" or "ALL" is transferred, with the price, the end age the answer
// gave it and the optimisation grid's start values; an answer naming no diet is told so and changes
// nothing, and the language table keeps its own text for the question.
TEST(TransferOptToCurrent, TakesADietInUseOrAllOfThem) {
    struct Case {
        const char* what;
        // A cancelled dialog is nullopt, while a dialog confirmed with nothing in it is an empty
        // string; both must end without a message.
        std::optional<std::string> answer;
        int transferred;
        // Where nothing moves, the range 0 to -1 is empty, so no diet counts as moved. firstItem
        // is the lowest item whose limits are copied: 0 for a single diet, 1 when the three go
        // together.
        int firstDiet, lastDiet, firstItem;
    };
    const Case cases[] = {
        {"cancelled", std::nullopt, 0, 0, -1, 0},
        {"empty", "", 0, 0, -1, 0},
        {"diet 0", "0", 0, 0, -1, 0},
        {"a diet not in use", "4", 0, 0, -1, 0},
        {"not a number", "two", 0, 0, -1, 0},
        {"diet 2, with its limits of item 0", "2", 1, 2, 2, 0},
        {"all, without the limits of item 0", "ALL Diets", 3, 1, 3, 1},
        {"all, shortened", "ALL", 3, 1, 3, 1},
        {"all, typed small", " all ", 3, 1, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OptTab t;
        // A bare pattern shows what the refusal fills in: the answer typed, then the number of
        // diets in use. Answer "4" gives "[4] 3".
        t.m.Lingafranca(t.m.Language, 800) = "[#1] #2";
        for (int k = 1; k <= 3; ++k) {
            // Current end ages are 10, 20 and 30, the answer's 7, 14 and 21, so no diet has the
            // same age before and after.
            t.m.DietEndAge(t.m.FlockSex, k) = 10 * k;
            t.m.OptDietEndAge(k) = 7 * k;
        }
        core::Grid& opt = t.g.GridOpt;
        // Diet k has three rows in the optimisation grid, starting at 3 * k - 2, which puts diet 2
        // on rows 4 to 6. Columns 3, 4 and 5 hold the start value, the lowest and the highest
        // value.
        opt.setTextMatrix(4, 3, "20");  // diet 2's change age and its range
        opt.setTextMatrix(4, 4, "15");
        opt.setTextMatrix(4, 5, "30");
        t.prompter.expectInput("t16", c.answer);
        // True also for a cancelled or empty answer: it marks the cases that bring no refusal.
        // When it is false the answer holds text, so reading *c.answer on the next line is valid.
        const bool named = !c.answer || c.answer->empty() || c.transferred > 0;
        if (!named) t.prompter.expectMessage("[" + *c.answer + "] 3");
        EXPECT_EQ(TransferOptToCurrent(t.m, t.g.GridCurrFeed, opt, true, t.prompter), c.transferred);
        EXPECT_TRUE(t.prompter.done()) << ::testing::PrintToString(t.prompter.problems());
        EXPECT_EQ(t.prompter.defaults(), std::vector<std::string>{"ALL Diets"});
        // The question comes under title text 400; a refusal adds a second dialog with an empty
        // title.
        const std::vector<std::string> titles =
            named ? std::vector<std::string>{"t400"} : std::vector<std::string>{"t400", ""};
        EXPECT_EQ(t.prompter.titles(), titles);
        EXPECT_EQ(langText(t.m, 16), "t16");
        for (int k = 1; k <= 3; ++k) {
            const bool moved = k >= c.firstDiet && k <= c.lastDiet;
            for (int n : {0, 1, 120}) {
                // The limits follow a narrower rule than the contents. With "ALL", item 0 of the
                // diet table moves but its limits stay 0; with "2", the limits of item 0 move as
                // well.
                const bool item = moved && n >= c.firstItem;
                EXPECT_EQ(t.m.DietTable(k, n), moved ? 10 * k + n : 1000 + n) << k << " " << n;
                EXPECT_EQ(t.m.NutRestrict(k, kMin, n), item ? 100 * k + n : 0) << k << " " << n;
                EXPECT_EQ(t.m.NutRestrict(k, kMax, n), item ? 200 * k + n : 0) << k << " " << n;
            }
            EXPECT_EQ(t.m.DietEndAge(t.m.FlockSex, k), moved ? 7 * k : 10 * k) << k;
        }
        // A refused or cancelled transfer must leave no trace: no report, nothing written to the
        // current diets' grid, and diet 2's start age still "20".
        if (c.transferred == 0) {
            EXPECT_EQ(t.m.ReportText, "");
            EXPECT_EQ(t.g.GridCurrFeed.textMatrix(3, 1), "");
            EXPECT_EQ(opt.textMatrix(4, 3), "20");
        } else {
            // For one diet the second line is text 100 followed by the diet number, so "t100" and
            // "2" give "t1002"; it is not text 1002. For several diets the line gives their count
            // instead.
            EXPECT_EQ(t.m.ReportText, c.transferred == 1 ? "t314\nt1002" : "t314\n3 diets.");
            EXPECT_EQ(t.g.GridCurrFeed.textMatrix(3, 2), FormatSig4Wide(3));
            // The current diets' grid has one column for each diet, here column 2. Item 1 is on
            // row 4 and the price, item 0, on row 2.
            EXPECT_EQ(t.g.GridCurrFeed.textMatrix(4, 2), FormatSig4Wide(t.m.DietTable(2, 1)));
            EXPECT_EQ(t.g.GridCurrFeed.textMatrix(2, 2), FormatSig5(t.m.DietTable(2, 0)));
            // The next search starts at the answer's change age, its range stretched to hold it.
            EXPECT_EQ(opt.textMatrix(4, 3), FormatSig4(14));
            // The answer's age 14 lies below the old lower limit of 15, so that limit moves down
            // to 14; the upper limit of 30 already holds it and stays.
            EXPECT_EQ(opt.textMatrix(4, 4), FormatSig4(14));
            EXPECT_EQ(opt.textMatrix(4, 5), "30");
            // Diet 2's start levels must read exactly as the current diets' grid now shows them,
            // hence the comparison of one grid's text with the other's.
            EXPECT_EQ(opt.textMatrix(5, 3), t.g.GridCurrFeed.textMatrix(4, 2));
            EXPECT_EQ(opt.textMatrix(6, 3), t.g.GridCurrFeed.textMatrix(5, 2));
        }
    }
}

// Formulated diets take the price of the answer's formulas, in the model in the program's cost unit
// and in the grid as the cost choice shows it, so that they are saved with the contents they have;
// diets at given prices keep the prices the user gave.
TEST(TransferOptToCurrent, TheDietsCostWhatTheAnswersFormulasCost) {
    // Follows one price through two units: price is what the model must hold, shown what the grid
    // must display. With cost unit 1 the shown number is 1000 times the model's, as 0.3045 becomes
    // 304.5.
    struct Case {
        const char* what;
        bool leastCost;
        int costUnit;
        const char* answer;
        double price;  // diet 2's in the model afterwards
        double shown;  // and in the grid
    };
    const Case cases[] = {
        {"least cost, per kg", true, 0, "ALL", 0.3045, 0.3045},
        {"least cost, per tonne", true, 1, "ALL", 0.3045, 304.5},
        {"least cost, one diet", true, 1, "2", 0.3045, 304.5},
        {"given prices", false, 1, "ALL", 0.3067, 306.7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OptTab t;
        t.m.Units(2) = c.costUnit;
        for (int k = 1; k <= 3; ++k) {
            // The diets start at 0.3067 and the answer costs 0.3045, so the result tells which of
            // the two prices was kept.
            t.m.DietTable(k, 0) = 0.3067;
            t.m.DietCost(k) = 0.3067;
            t.g.GridCurrFeed.setTextMatrix(2, k, showSig5(t.m, ConvertFeedAmount(t.m, 2, 0.3067)));
            // The answer carries its price twice: here in the unit shown, 304.5 per tonne, and in
            // OptDietCost in the program's unit, 0.3045. Copying the shown number into the diet
            // table unconverted would make diet 2 a thousand times too dear.
            t.m.OptDietNutValue(k, 0) = ConvertFeedAmount(t.m, 2, 0.3045);
            t.m.OptDietCost(k) = 0.3045;
        }
        t.prompter.expectInput("t16", std::string(c.answer));
        // If nothing were transferred, the price checks below would say nothing about the
        // transfer, so the test stops here.
        ASSERT_GT(TransferOptToCurrent(t.m, t.g.GridCurrFeed, t.g.GridOpt, c.leastCost, t.prompter), 0);
        // Diet 2 is the one checked because it moves both with "ALL" and with "2". The tolerance
        // only leaves room for rounding in the unit conversion.
        EXPECT_NEAR(t.m.DietTable(2, 0), c.price, 1e-12);
        EXPECT_NEAR(t.m.DietCost(2), c.price, 1e-12);
        EXPECT_EQ(t.g.GridCurrFeed.textMatrix(2, 2), showSig5(t.m, c.shown));
    }
}

// In Portuguese the question offers the Portuguese answer, names it as the answer to type, and the
// answer (or its first word, in any case) takes every diet; the English answer still works. The report
// tells of the transfer in Portuguese.
TEST(TransferOptToCurrent, TakesEveryDietByThePortugueseAnswer) {
    for (const char* typed : {"TODAS as Dietas", "todas", "ALL Diets"}) {
        SCOPED_TRACE(typed);
        OptTab t;
        avistrel::testing::useShippedPortuguese(t.m);
        t.m.Language = 1;
        // The expected answer is read from the language table, not spelled out, so the question,
        // the refusal text and the default offered are all held to the same wording.
        const std::string answer = langText(t.m, kTextAllDietsAnswer);
        EXPECT_NE(langText(t.m, 16).find(answer), std::string::npos) << langText(t.m, 16);
        EXPECT_NE(langText(t.m, 800).find(answer), std::string::npos) << langText(t.m, 800);
        t.prompter.expectInput(langText(t.m, 16), std::string(typed));
        EXPECT_EQ(TransferOptToCurrent(t.m, t.g.GridCurrFeed, t.g.GridOpt, true, t.prompter), 3);
        // The report counts the diets moved in Portuguese too.
        EXPECT_EQ(t.m.ReportText, "Dietas otimizadas transferidas para as dietas atuais:\n3 dietas.");
        EXPECT_EQ(t.prompter.defaults(), std::vector<std::string>{answer});
        EXPECT_TRUE(t.prompter.done()) << ::testing::PrintToString(t.prompter.problems());
    }
}

// The three names typed must give the same pair of files: the ending is recognised in capitals
// too, added when missing and never doubled, and the restrictions file is named from the part
// before it.
TEST(SaveOptimumDiets, NamesTheFilesOnceWhateverTheEndingTyped) {
    for (const char* chosen : {"Best.dts", "Best", "Best.DTS"}) {
        SCOPED_TRACE(chosen);
        // A new folder for each name, otherwise the files written for the first name would satisfy
        // the checks for the next two.
        testing::TempFolder folder;
        OptTab t;
        // Starts at a folder other than the one chosen, so the check below proves that saving
        // moved it.
        t.m.LocationFolder = "/nowhere/";
        t.prompter.expectSaveFile("t346", folder.path() / chosen);
        const SaveResult r = SaveOptimumDiets(t.m, t.g.GridCurrFeed, t.prompter, "01/02/26");
        EXPECT_TRUE(r.saved()) << r.message;
        EXPECT_TRUE(std::filesystem::exists(folder.path() / "Best.dts"));
        EXPECT_TRUE(std::filesystem::exists(folder.path() / "Bestrestrict.dat"));
        EXPECT_FALSE(std::filesystem::exists(folder.path() / "Best.dts.dts"));
        // Joining an empty name leaves a separator at the end, and paths with and without one
        // compare unequal. LocationFolder therefore has to end in a separator, as its starting
        // value does.
        EXPECT_EQ(std::filesystem::path(t.m.LocationFolder), folder.path() / "");
        EXPECT_EQ(t.m.DietFileName, "");
    }
    // Closing the file dialog is reported as Cancelled, a status of its own, so a caller can tell
    // it from a save that was made.
    OptTab t;
    t.prompter.expectSaveFile("t346", std::nullopt);
    EXPECT_EQ(SaveOptimumDiets(t.m, t.g.GridCurrFeed, t.prompter, "01/02/26").status,
              SaveResult::Status::Cancelled);
}

// A carcass minimum may be lowered freely and raised by at most 10 %; cancelling or typing nothing
// keeps it, and with no present value any value is taken.
TEST(ResetCarcassValues, RaisesOfMoreThanTenPercentAreRefused) {
    struct Case {
        const char* what;
        double breast, leg;
        std::optional<std::string> breastAnswer, legAnswer;  // nullopt: cancelled
        // False where the breast value is refused: the leg question is then not asked at all.
        bool legAsked;
        double breastAfter, legAfter;
        const char* refused;  // the refusal message, if any
    };
    // From 500 the highest breast value accepted is 550, and from 900 the highest leg value is
    // 990; both limits themselves pass. With a present value of 0 there is no 10 % limit, but the
    // range 0 to 10000 still holds. A refused leg value does not undo the breast value: in the
    // last case 450 stays although -900 is turned down.
    const Case cases[] = {
        {"lowered", 500, 900, "400", "800", true, 400, 800, nullptr},
        {"exactly 10 % more", 500, 900, "550", "990", true, 550, 990, nullptr},
        {"breast raised too far", 500, 900, "560", "", false, 500, 900, "Change more than 10%  560.00  "},
        {"leg raised too far", 500, 900, "500", "1000", true, 500, 900, "Change more than 10%  1000.0  "},
        {"cancelled", 500, 900, std::nullopt, std::nullopt, true, 500, 900, nullptr},
        {"nothing typed", 500, 900, " ", "", true, 500, 900, nullptr},
        {"no present value", 0, 0, "480", "870", true, 480, 870, nullptr},
        {"breast in letters", 500, 900, "5OO", "", false, 500, 900,
         "In Breast Muscle minimum, 5OO is not a number. Type a number from 0 to 10000; the value stays as "
         "it was."},
        {"no present value and more meat than any bird has", 0, 0, "20000", "", false, 0, 0,
         "In Breast Muscle minimum, 20000 is outside the range 0 to 10000. The value stays as it was."},
        {"thousands separator", 1000, 1500, "1,050", "1,600", true, 1050, 1600, nullptr},
        {"leg below 0", 500, 900, "450", "-900", true, 450, 900,
         "In Leg and Thigh Muscle minimum, -900 is outside the range 0 to 10000. The value stays as it was."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OptTab t;
        t.m.CarcMinima(1) = c.breast;
        t.m.CarcMinima(2) = c.leg;
        // The script follows the order in which the dialogs come: breast question, its refusal if
        // any, leg question, its refusal if any. A refusal is therefore queued before or after the
        // leg question, depending on which value it is about.
        t.prompter.expectInput("Change the Value Here", c.breastAnswer);
        if (!c.legAsked && c.refused) t.prompter.expectMessage(c.refused);
        if (c.legAsked) t.prompter.expectInput("Change the Value Here", c.legAnswer);
        if (c.legAsked && c.refused) t.prompter.expectMessage(c.refused);
        ResetCarcassValues(t.m, t.prompter);
        EXPECT_TRUE(t.prompter.done()) << ::testing::PrintToString(t.prompter.problems());
        EXPECT_EQ(t.m.CarcMinima(1), c.breastAfter);
        EXPECT_EQ(t.m.CarcMinima(2), c.legAfter);
    }
}

// In Portuguese the questions and the refusal name the meat in Portuguese.
TEST(ResetCarcassValues, AskInTheLanguageChosen) {
    OptTab t;
    avistrel::testing::useShippedPortuguese(t.m);
    t.m.Language = 1;
    t.m.DecimalComma = 1;
    t.m.CarcMinima(1) = 500;
    t.m.CarcMinima(2) = 900;
    t.prompter.expectInput(langText(t.m, kTextChangeTheValueHere), std::string("400"));
    // Only the leg value is out of range, so the refusal must name the leg meat while the breast
    // minimum still drops from 500 to 400.
    t.prompter.expectInput(langText(t.m, kTextChangeTheValueHere), std::string("-1"));
    t.prompter.expectMessage(
        "Em Mínimo de Músculo de Coxa e Sobrecoxa, -1 está fora da faixa de 0 a 10000. O valor continua "
        "como estava.");
    ResetCarcassValues(t.m, t.prompter);
    EXPECT_TRUE(t.prompter.done()) << ::testing::PrintToString(t.prompter.problems());
    EXPECT_EQ(t.m.CarcMinima(1), 400);
    EXPECT_EQ(t.m.CarcMinima(2), 900);
}

// The minimums are read from the part weights of the flock's sex on the market day, here males on
// day 40. Part 12 gives the breast minimum; parts 14 and 16 are added for the leg minimum, 200 +
// 260 = 460.
TEST(OptimisationOptions, FixCarcassTakesTheMinimumsOfTheLastRun) {
    OptTab t;
    t.m.FlockSex = kMales;
    t.m.MarketDay = 40;
    t.m.PartWt(kMales, 12, 40) = 610;
    t.m.PartWt(kMales, 14, 40) = 200;
    t.m.PartWt(kMales, 16, 40) = 260;
    t.prompter.expectMessage(
        "This sets the minimum breast meat weight and leg-thigh meat weight to at least the value from your "
        "current feeding program, as seen in the Keep Track window or Carcass Yield window");
    EXPECT_TRUE(FixCarcassClick(t.m, true, t.prompter));
    EXPECT_TRUE(t.m.FixCarcass);
    EXPECT_EQ(t.m.CarcMinima(1), 610);
    EXPECT_EQ(t.m.CarcMinima(2), 460);

    // With the carcass value on, ticking the box shows a different message and then asks how to
    // treat the feed cost, so two dialogs are queued instead of one.
    t.m.CarcValueOn = true;
    t.prompter.expectMessage(
        "This sets the Optimization to find the highest value carcass for the live weight and other "
        "restrictions "
        "set");
    t.prompter.expectYesNo(
        "Shall we set feed cost to be at or below current or let it float?  Yes to restrict, No "
        "to float",
        true);
    FixCarcassClick(t.m, true, t.prompter);
    // The weight changes between the two clicks, so a minimum of 620 can only come from the click
    // that clears the box. That click shows no dialog.
    t.m.PartWt(kMales, 12, 40) = 620;
    EXPECT_FALSE(FixCarcassClick(t.m, false, t.prompter));
    EXPECT_FALSE(t.m.FixCarcass);
    EXPECT_EQ(t.m.CarcMinima(1), 620) << "cleared, the minimums still follow the last run";
    EXPECT_TRUE(t.prompter.done()) << ::testing::PrintToString(t.prompter.problems());

    // Switching the target on returns no text; switching it off returns text 356. The mode follows
    // as 1 and 0.
    EXPECT_EQ(FeedGainTargetClick(t.m, true), std::nullopt);
    EXPECT_EQ(t.m.FeedGainMode, 1);
    EXPECT_EQ(FeedGainTargetClick(t.m, false), "t356");
    EXPECT_EQ(t.m.FeedGainMode, 0);
}

// Runs the transfer with an empty feed grid, by feed amount, by age and in lysine mode. Limits and
// names are numbered one apart: limit item 2 is protein and its name is NutName(3), limit item 5
// is lysine and its name is NutName(6).
TEST(TransferDietsFromCurrent, StartValuesFromTheCurrentDiets) {
    OptTab t;
    t.m.NutRestrict(1, kMin, 2) = 22;
    t.m.DietChangeBasis = 1;  // the diets change by amount: the change point is the feed amount
    Grid& feed = t.g.GridCurrFeed;
    t.prompter.expectMessage("The feed weights are missing, try again");
    EXPECT_FALSE(TransferDietsFromCurrent(t.g.GridOpt, feed, t.m, "3", t.prompter));
    for (int k = 1; k <= 3; ++k) {
        // Diet k gets amount k, energy 2950 + 100 * k and protein 23 - k, so diet 2 has 2, 3150
        // and 21. These are the numbers looked for on rows 4 to 6 of the optimisation grid.
        feed.setTextMatrix(3, k, FormatSig4(k * 1.0));
        feed.setTextMatrix(4, k, std::to_string(2950 + 100 * k));
        feed.setTextMatrix(5, k, std::to_string(23 - k));
        feed.setTextMatrix(8, k, "1.2");
    }
    t.prompter.expectYesNo(
        "Do you want the program to create a set of min and max values? Click no if you have "
        "saved a set.  Be sure to adjust what is created to suit your own needs!",
        true);
    t.m.NutName(3) = "Crude Protein %";
    EXPECT_TRUE(TransferDietsFromCurrent(t.g.GridOpt, feed, t.m, "3", t.prompter));
    EXPECT_TRUE(t.prompter.done()) << ::testing::PrintToString(t.prompter.problems());
    const Grid& opt = t.g.GridOpt;
    EXPECT_EQ(opt.textMatrix(4, 3), FormatSig4(2.0));
    EXPECT_EQ(opt.textMatrix(5, 3), "3150");
    EXPECT_EQ(opt.textMatrix(6, 3), FormatSig4(21));
    EXPECT_EQ(opt.textMatrix(6, 1), "Crude Protein %");
    // The range made around a level starts 3 % below it: 3150 * 0.97 = 3055.5 for diet 2's energy.
    EXPECT_EQ(opt.textMatrix(5, 4), FormatSig4(3150 * 0.97));
    // Diets that change by age: the change point is the diet's end age.
    t.m.DietChangeBasis = 0;
    t.m.FlockSex = 1;
    t.m.DietEndAge(1, 2) = 24;
    // No question is scripted this time, because the first transfer has already put ranges in the
    // grid.
    EXPECT_TRUE(TransferDietsFromCurrent(t.g.GridOpt, feed, t.m, "3", t.prompter));
    EXPECT_EQ(opt.textMatrix(4, 3), FormatSig4(24));

    // Lysine mode: the protein limits are cleared, a lysine maximum is made where there is none.
    OptTab l;
    // Diet 1 has a lysine minimum of 1.2 and no maximum, so it gets 1.22, 0.02 above the minimum.
    // Diet 2 keeps its own maximum of 1.5, and diet 3 loses its protein minimum of 18.
    l.m.LysineMode = true;
    l.m.NutRestrict(1, kMin, 5) = 1.2;
    l.m.NutRestrict(2, kMin, 5) = 1.1;
    l.m.NutRestrict(2, kMax, 5) = 1.5;
    l.m.NutRestrict(3, kMin, 2) = 18;
    l.m.NutName(6) = "Lysine %";
    l.g.GridOpt.setTextMatrix(2, 4, "3000");  // ranges present: no question
    // The feed grid is the one filled for the first fixture; the optimisation grid, the model and
    // the prompter belong to the second.
    EXPECT_TRUE(TransferDietsFromCurrent(l.g.GridOpt, feed, l.m, "3", l.prompter));
    EXPECT_TRUE(l.prompter.shown().empty());
    EXPECT_EQ(l.m.NutRestrict(3, kMin, 2), 0);
    EXPECT_NEAR(l.m.NutRestrict(1, kMax, 5), 1.22, 1e-12);
    EXPECT_EQ(l.m.NutRestrict(2, kMax, 5), 1.5);
    EXPECT_EQ(l.g.GridOpt.textMatrix(3, 1), "Lysine %");
    EXPECT_EQ(l.g.GridOpt.textMatrix(3, 3), FormatSig4(1.2));
}

// Every diet's rows read the same when the tab opens, after a change of language and after the
// transfer, in either language: energy and protein (lysine in the lysine mode) as the current diets
// name them, by the matrix, shown in the language in use as the grid shows them.
TEST(TransferDietsFromCurrent, RowsReadAsBeforeTheTransferInEitherLanguage) {
    struct Case {
        int language;
        bool lysineMode;
        const char* amount;
        const char* energy;
        const char* third;
    };
    // The accented letters are written as UTF-8 bytes. A hex escape runs on through any hex digits
    // after it, so a name with a letter from a to f right behind an escape would have to be split
    // into two literals.
    const Case cases[] = {
        {0, false, "Feed Amount", "ME kcal/kg", "Crude Protein %"},
        {1, false, "Qtde. Ra\xC3\xA7\xC3\xA3o", "Energia kcal/kg", "Prote\xC3\xADna %"},
        {0, true, "Feed Amount", "ME kcal/kg", "Lysine %"},
        {1, true, "Qtde. Ra\xC3\xA7\xC3\xA3o", "Energia kcal/kg", "Lisina %"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "language " << c.language << (c.lysineMode ? ", lysine" : ""));
        OptTab t;
        avistrel::testing::useShippedPortuguese(t.m);
        t.m.Language = c.language;
        ApplyLanguageTexts(t.m);
        // Entry 0 is a filler, as NutName is filled from 1. The names are the English ones in both
        // languages; translation happens only when a name is shown.
        const char* names[] = {"",           "Amount",      "ME kcal/kg", "Crude Protein %",
                               "Arginine %", "Histidine %", "Lysine %"};
        for (int n = 1; n <= 6; ++n) t.m.NutName(n) = names[n];
        t.m.LysineMode = c.lysineMode;
        if (c.lysineMode)
            t.m.NutRestrict(1, kMin, 5) = 1.2;
        else
            t.m.NutRestrict(1, kMin, 2) = 22;
        Grid& feed = t.g.GridCurrFeed;
        for (int k = 1; k <= 3; ++k) {
            feed.setTextMatrix(1, k, "Diet");
            feed.setTextMatrix(3, k, FormatSig4(k * 1.0));
            feed.setTextMatrix(4, k, std::to_string(2950 + 100 * k));
            feed.setTextMatrix(5, k, std::to_string(23 - k));
            feed.setTextMatrix(8, k, "1.2");
        }
        Grid& opt = t.g.GridOpt;
        opt.setTextMatrix(2, 4, "3000");  // ranges present: no question
        // Captures by reference, so each call reads the grid as it stands at that step; the text
        // passed in says which step failed.
        const auto rowsRead = [&](const char* when) {
            const int diets[] = {kTextDiet1, kTextDiet2, kTextDiet3, kTextDiet4, kTextDiet5};
            const char* expected[] = {c.amount, c.energy, c.third};
            // Runs to kMaxDiet and not to the three diets in use, so the rows of unused diets must
            // be named as well. The list of diet texts above needs an entry for each of them.
            for (int k = 1; k <= kMaxDiet; ++k) {
                for (int j = 0; j <= 2; ++j) {
                    // Column 1 holds the matrix name and is translated for the comparison, while
                    // column 0 must already hold the diet's text in the chosen language.
                    EXPECT_EQ(nutrientNameShown(t.m, opt.textMatrix(3 * k - 2 + j, 1)), expected[j])
                        << when << ", diet " << k << " row " << j + 1;
                    EXPECT_EQ(opt.textMatrix(3 * k - 2 + j, 0), langText(t.m, diets[k - 1])) << when;
                }
            }
        };
        std::string optDiets = "3";
        // Nothing is saved under "Nowhere", so the tab opens with its default headers, which are
        // the names under test.
        EXPECT_EQ(loadOptimisationOptions(opt, feed, t.m, "Nowhere", optDiets).outcome,
                  OptionsLoad::DefaultHeaders);
        rowsRead("the tab opened");
        languageChanged(t.g, t.m);
        rowsRead("the language chosen again");
        EXPECT_TRUE(TransferDietsFromCurrent(opt, feed, t.m, "3", t.prompter));
        EXPECT_EQ(t.m.LysineMode, c.lysineMode);
        rowsRead("transferred");
        // Diet 1's third row must change its value along with its name: lysine 1.2 in lysine mode,
        // otherwise protein 23 - 1 = 22.
        EXPECT_EQ(opt.textMatrix(3, 3), c.lysineMode ? "1.200" : "22.00") << "the third row holds what it names";
        languageChanged(t.g, t.m);
        rowsRead("transferred, the language chosen again");
        EXPECT_TRUE(t.prompter.done()) << ::testing::PrintToString(t.prompter.problems());
    }
}

TEST(OpenOptimisationInputs, KeepsTheStartValuesInTheGrid) {
    testing::TempFolder folder;
    OptTab t;
    Grid saved("GridOpt", 16, 6, 1, 1);
    // The file holds 9 as each start value and the row number as the lower limit, so a cell's text
    // tells whether it came from the file or was already in the grid.
    for (int r = 1; r <= 6; ++r) {
        saved.setTextMatrix(r, 3, "9");
        saved.setTextMatrix(r, 4, std::to_string(r));
    }
    writeOptimisationInputs(folder.path() / "Farm.opd", saved);
    Grid& opt = t.g.GridOpt;
    opt.setTextMatrix(1, 3, "1.25");
    opt.setTextMatrix(2, 3, "3100");
    opt.setTextMatrix(3, 3, "21");
    t.prompter.expectOpenFile("t345", folder.path() / "Farm.opd");
    EXPECT_TRUE(OpenOptimisationInputs(opt, t.m, t.prompter));
    EXPECT_EQ(opt.textMatrix(1, 3), FormatSig4(1.25));
    EXPECT_EQ(opt.textMatrix(2, 3), FormatSig4(3100));
    EXPECT_EQ(opt.textMatrix(3, 3), FormatSig4(21));  // start values kept for the first DietCount rows only
    EXPECT_EQ(opt.textMatrix(4, 3), "9");
    EXPECT_EQ(opt.textMatrix(5, 4), "5");

    // A damaged file is reported and the grid stays as it was; a cancelled dialog does nothing.
    {
        // The inner block closes the stream, so the text is on disk before the file is opened for
        // reading.
        std::ofstream out(folder.path() / "Bad.opd", std::ios::binary);
        out << "a\tb\tc\td\te\tf\tg\r\n";
    }
    t.prompter.expectOpenFile("t345", folder.path() / "Bad.opd");
    EXPECT_FALSE(OpenOptimisationInputs(opt, t.m, t.prompter));
    // The three are the two file dialogs so far and the report on the damaged file, which comes
    // last and has to name that file.
    EXPECT_EQ(t.prompter.shown().size(), 3u);
    EXPECT_NE(t.prompter.shown().back().find("Bad.opd"), std::string::npos);
    EXPECT_EQ(opt.textMatrix(5, 4), "5");
    t.prompter.expectOpenFile("t345", std::nullopt);
    EXPECT_FALSE(OpenOptimisationInputs(opt, t.m, t.prompter));
}

}  // namespace
}  // namespace avistrel::core
