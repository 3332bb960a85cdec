// The restriction savings report of a diet of the demo location.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "core/main_window/restriction_savings.h"
#include "support/demo_flock.h"
#include "support/english_texts.h"
#include "support/memory_clipboard.h"

namespace avistrel::core {
namespace {

// Answers every question the same way and keeps what was shown.
class AnsweringPrompter : public Prompter {
  public:
    explicit AnsweringPrompter(bool yes) : yes_(yes) {}
    void message(const std::string& text, const std::string&) override { shown.push_back(text); }
    // Questions and messages go into the same list in the order they come, while questions counts
    // the questions alone. askOkCancel passes through here and is counted too.
    bool askYesNo(const std::string& text, const std::string&) override {
        shown.push_back(text);
        ++questions;
        return yes_;
    }
    bool askOkCancel(const std::string& text, const std::string&) override { return askYesNo(text, {}); }
    // An empty optional is the answer of a user who cancels, here and for both file choosers.
    std::optional<std::string> inputText(const std::string&, const std::string&,
                                         const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::filesystem::path> chooseOpenFile(const FileChoice&) override { return std::nullopt; }
    std::optional<std::filesystem::path> chooseSaveFile(const FileChoice&) override { return std::nullopt; }
    std::vector<std::string> shown;
    int questions = 0;

  private:
    bool yes_;
};

// A copy of the minimums and maximums of nutrients 1 to 15 for every diet up to kMaxDiet, taken at
// construction so that a test can compare the model before and after a report. Diet 0 and nutrient
// 0 stay zero and are not compared.
struct Limits {
    double value[kMaxDiet + 1][3][16] = {};
    explicit Limits(const DataModel& m) {
        for (int d = 1; d <= kMaxDiet; ++d)
            for (int k = kMin; k <= kMax; ++k)
                for (int n = 1; n <= 15; ++n) value[d][k][n] = m.NutRestrict(d, k, n);
    }
    // The values are compared without tolerance, so a restriction that comes back with a rounding
    // difference counts as changed.
    bool operator==(const Limits& o) const {
        for (int d = 1; d <= kMaxDiet; ++d)
            for (int k = kMin; k <= kMax; ++k)
                for (int n = 1; n <= 15; ++n)
                    if (value[d][k][n] != o.value[d][k][n]) return false;
        return true;
    }
};

struct RestrictionSavingsTest : ::testing::Test {
    testing::DemoFlock demo;
    OptimiserSearch search;
    ResponseSurface surface;
    MemoryClipboard clipboard;

    // The context refers to the demo's own members, so a report works on the same state that
    // demo.run() fills. The date is fixed, which lets the tests look for it in the grid and in the
    // report.
    SavingsEnd report(Prompter& prompter, int diet) {
        CommandContext ctx{demo.m, *demo.lp, demo.g, demo.values, prompter};
        return ReportRestrictionSavings(ctx, demo.form, diet, search, surface, clipboard, "06/15/25");
    }
};

TEST_F(RestrictionSavingsTest, NeedsACostPerBirdAndALiveWeight) {
    ASSERT_EQ(demo.problem, "");
    const Limits before(demo.m);
    ScriptedPrompter prompter;
    prompter.expectMessage(langText(demo.m, 321));
    EXPECT_EQ(report(prompter, 2), SavingsEnd::Refused);
    // No Current Calc has run, so the first call stops at the missing cost per bird. Typing 1.8 as
    // that cost gets the second call past this check and on to the empty live weight.
    demo.form.Text8 = "1.8";
    demo.form.textCurrLivewt = "";
    prompter.expectMessage(langText(demo.m, 364));
    EXPECT_EQ(report(prompter, 2), SavingsEnd::Refused);
    EXPECT_TRUE(prompter.done()) << ::testing::PrintToString(prompter.problems());
    EXPECT_TRUE(Limits(demo.m) == before);
}

TEST_F(RestrictionSavingsTest, DeclinedOrNoSavingsPutsEveryRestrictionBack) {
    ASSERT_EQ(demo.problem, "");
    ASSERT_TRUE(demo.run().completed());
    const Limits before(demo.m);
    AnsweringPrompter no(false);
    const SavingsEnd end = report(no, 3);
    // Whether diet 3 has savings depends on the demo's figures, so both ends are allowed. Either
    // way one text is shown: the question, or the message that nothing was found.
    ASSERT_TRUE(end == SavingsEnd::Declined || end == SavingsEnd::NoSavings) << static_cast<int>(end);
    ASSERT_EQ(no.shown.size(), 1u);
    if (end == SavingsEnd::Declined) {
        EXPECT_EQ(no.shown[0].rfind(langText(demo.m, 220) + "\n  Opt. Cost ", 0), 0u) << no.shown[0];
        EXPECT_NE(no.shown[0].find(" for the Session. These values written to Report and Copied for Pasting"),
                  std::string::npos);
        ASSERT_TRUE(clipboard.text().has_value());
        // The question starts with the text on the clipboard and goes on with its own closing
        // words, so the clipboard is looked for as a prefix.
        EXPECT_EQ(no.shown[0].rfind(*clipboard.text(), 0), 0u) << "the report is on the clipboard";
    } else {
        EXPECT_EQ(no.shown[0], "No Savings found for Diet Finisher");
    }
    EXPECT_TRUE(Limits(demo.m) == before);
}

TEST_F(RestrictionSavingsTest, AcceptedSavingsLiftTheMaximumsAndCallForCurrentCalc) {
    ASSERT_EQ(demo.problem, "");
    ASSERT_TRUE(demo.run().completed());
    // Read before the report, because the run at the end of the test writes a new cost into Text8.
    const double baseline = TextToDouble(demo.form.Text8);
    AnsweringPrompter yes(true);
    ASSERT_EQ(report(yes, 3), SavingsEnd::Accepted) << ::testing::PrintToString(yes.shown);
    // The search keeps the width of the optimised diet's protein (or lysine) range; every other maximum
    // stays lifted.
    for (int d = 1; d <= demo.m.DietCount; ++d)
        for (int n = 1; n <= 15; ++n)
            if (d != 3 || (n != 2 && n != 5)) {
                // A maximum of 0 is a lifted one. The condition leaves out just nutrients 2 and 5
                // of diet 3, whose range the search may set.
                EXPECT_EQ(demo.m.NutRestrict(d, kMax, n), 0) << d << " " << n;
            }
    EXPECT_LT(demo.m.BaselineCost, baseline);
    // The saving may be at most 15 %: a baseline of 2.00 has to end below 2.00 but not under 1.70.
    EXPECT_GE(demo.m.BaselineCost, 0.85 * baseline);
    EXPECT_EQ(demo.g.GridCurrFeed.textMatrix(1, 3), "06/15/25");
    EXPECT_NE(demo.m.ReportText.find(langText(demo.m, 287) + "06/15/25"), std::string::npos);
    // The cheaper diet then grows the flock for less.
    ASSERT_TRUE(demo.run().completed());
    EXPECT_LT(TextToDouble(demo.form.Text8), baseline);
}

// In Portuguese the question and the report's lines name each nutrient as the main grid does, with
// its level in the separator the windows show and the date in the locale's order (the grid keeps the
// diet files' order); the matrix keeps its names.
TEST_F(RestrictionSavingsTest, QuestionAndReportNameTheNutrientsInTheLanguageChosen) {
    ASSERT_EQ(demo.problem, "");
    // Chosen before the run, as a user does, so that the boxes hold their figures with the comma.
    testing::useShippedPortuguese(demo.m);
    demo.m.Language = 1;
    demo.m.DecimalComma = 1;
    demo.m.ShortDateFormat = "dd/MM/yyyy";
    ASSERT_TRUE(demo.run().completed());
    AnsweringPrompter yes(true);
    ASSERT_EQ(report(yes, 3), SavingsEnd::Accepted) << ::testing::PrintToString(yes.shown);
    ASSERT_EQ(yes.shown.size(), 1u);
    const std::string& question = yes.shown[0];
    // rfind takes the last heading, so the text examined is the report just added. From here on
    // this variable hides the fixture's report function, so the call has to stand above it.
    const std::string report = demo.m.ReportText.substr(demo.m.ReportText.rfind(langText(demo.m, 287)));
    // The date passed as 06/15/25 appears here with the day first, 15/06/25, and the diet number
    // follows it.
    EXPECT_EQ(report.find(langText(demo.m, 287) + "15/06/25  3\n"), 0u) << report;
    EXPECT_EQ(demo.g.GridCurrFeed.textMatrix(1, 3), "06/15/25");
    const std::regex lysine(R"(  Lisina %  \d+,\d+\n)");
    // The pattern ends in a line break, so one is added in case the lysine line is the question's
    // last.
    EXPECT_TRUE(std::regex_search(question + "\n", lysine)) << question;
    EXPECT_TRUE(std::regex_search(report, lysine)) << report;
    for (const std::string& text : {question, report}) {
        EXPECT_EQ(text.find("Lysine"), std::string::npos) << text;
        EXPECT_EQ(text.find("Threonine"), std::string::npos) << text;
    }
    bool kept = false;
    for (int n = 1; n <= demo.m.NutCount; ++n) kept = kept || demo.m.NutName(n) == "Lysine %";
    EXPECT_TRUE(kept) << "the matrix keeps its names";
}

}  // namespace
}  // namespace avistrel::core
