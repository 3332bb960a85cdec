// Calculate From Formulas: the candidate file read and refused, the batch against a Current Calc,
// the diets put back, and the output file.
#include "core/main_window/formula_batch.h"

#include <gtest/gtest.h>

#include <string>

#include "core/data/language.h"
#include "core/data/seq_file.h"
#include "core/data/text_file.h"
#include "support/demo_flock.h"
#include "support/temp_folder.h"
#include "support/told_in_portuguese.h"

namespace avistrel::core {
namespace {

using testing::DemoFlock;
using testing::TempFolder;

// Diet k's 25 candidates: the diet as given, its energy moved 10 kcal a candidate around candidate 13.
std::string candidateFile(const DataModel& m, const char* header = "Diets  3\r\nFormulas  5\r\nBy  5\r\n") {
    std::string text = header;
    for (int k = 1; k <= 3; ++k)
        for (int p = 1; p <= 25; ++p) {
            for (int r = 1; r <= 14; ++r) {
                // Only column 1 moves: candidate 1 gets -120, candidate 13 gets 0 and candidate 25
                // gets +120. Candidate 13 must stay unmoved, since the batch test compares it with
                // the Current Calc.
                const double v = r == 1 ? m.DietTable(k, 1) + (p - 13) * 10 : m.DietTable(k, r);
                // std::to_string keeps six decimals, so a value read back can differ slightly from
                // the one in the table.
                text += std::to_string(v) + (r < 14 ? "," : "\r\n");
            }
        }
    return text;
}

TEST(FormulaBatchTest, MalformedFilesAreRefusedWithTheirLine) {
    TempFolder folder;
    auto m = std::make_unique<DataModel>();
    m->DietCount = 3;
    // With 3000 here the first value written is 2880.000000, which the word.txt case and the
    // closing checks rely on.
    for (int k = 1; k <= 3; ++k) m->DietTable(k, 1) = 3000;
    const auto portuguese = testing::portugueseModel();
    struct Case {
        const char* name;
        std::string text;
        int line;
        const char* shown;  // the fault as a user who chose Portuguese reads it
    };
    const std::string good = candidateFile(*m);
    const Case cases[] = {
        {"small.txt", candidateFile(*m, "Diets  3\r\nFormulas  4\r\nBy  5\r\n"), 3,
         "o cabeçalho declara uma tabela menor que 3 dietas de 25 fórmulas"},
        {"noheader.txt", "Diets\r\n", 2, "o arquivo termina dentro das suas três linhas de cabeçalho"},
        {"size.txt", "D\r\n", 1, "uma linha de cabeçalho deve terminar com o tamanho da tabela"},
        {"short.txt", good.substr(0, good.size() / 2), 0, "valores"},
        {"word.txt", good.substr(0, 40) + "x" + good.substr(41), 4,
         "esperava-se um número, e não \"2880.00000x\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            readFormulaCandidates(folder.write(c.name, c.text));
            ADD_FAILURE() << "read";
        } catch (const FileError& e) {
            EXPECT_NE(std::string(e.what()).find(c.name), std::string::npos) << e.what();
            // A line of 0 marks a case whose line number is not checked: short.txt is cut at half
            // its bytes, wherever that falls.
            if (c.line > 0) {
                EXPECT_EQ(e.line, c.line) << e.what();
            }
            const std::string shown = failureText(*portuguese, e);
            EXPECT_NE(shown.find(std::string(c.name) + ", linha "), std::string::npos) << shown;
            EXPECT_NE(shown.find(c.shown), std::string::npos) << shown;
            EXPECT_EQ(testing::englishIn(shown), std::vector<std::string>{}) << shown;
        }
    }
    const auto read = readFormulaCandidates(folder.write("good.txt", good));
    EXPECT_DOUBLE_EQ(read->A(1, 1, 1), 3000 - 120);
    EXPECT_DOUBLE_EQ(read->A(3, 25, 1), 3000 + 120);
}

TEST(FormulaBatchTest, EveryCombinationGrownAndWrittenTheDietsPutBack) {
    DemoFlock demo;
    ASSERT_EQ(demo.problem, "");
    ASSERT_TRUE(demo.run().completed());
    DataModel& m = demo.m;
    // The age and the diets are copied before the batch runs, because the checks below need the
    // values of the Current Calc.
    const double finalAge = m.FinalAge;
    const auto diets = m.DietTable;
    const auto input = demo.folder.write("Candidates.txt", candidateFile(m));
    m.GrowthError = true;  // a stale failure of an earlier run

    CommandContext ctx = demo.context();
    demo.prompter.expectOpenFile("Choose a Diet File", input);
    demo.prompter.expectOpenFile("", demo.folder / "Ages");
    const std::string output = (demo.folder / "Ages.txt").string();
    demo.prompter.expectInput("A new file will be created: " + output, output);
    // The captions must be set before the command runs, so that the titles it shows match the
    // prompts expected above.
    m.Lingafranca(0, 345) = "Choose a Diet File";
    m.Lingafranca(0, 347) = "";
    int calls = 0;
    ASSERT_TRUE(Command2_Click(ctx, demo.form, [&](int, int) { ++calls; }));
    EXPECT_TRUE(demo.prompter.done()) << ::testing::PrintToString(demo.prompter.shown());
    // Three diets with 25 candidates each give 15,625 combinations, and progress is reported once
    // for each.
    EXPECT_EQ(calls, 25 * 25 * 25);
    EXPECT_TRUE(m.DietTable == diets);

    const auto lines = readTextLines(output, TextFileKind::Table);
    ASSERT_EQ(lines.size(), 1u + 25 * 25 * 25);
    EXPECT_TRUE(lines[0].starts_with(" 2800 ")) << lines[0];
    // Candidates 13, 13, 13 are the diets of the Current Calc.
    const std::string& centre = lines[1 + (12 * 25 + 12) * 25 + 12];
    SeqReader in("Ages.txt", {centre});
    EXPECT_EQ(in.readNumber(), 2800);
    EXPECT_NEAR(in.readNumber(), finalAge, 1e-3) << "the file holds the contents to six decimals";
    EXPECT_EQ(in.readNumber(), 13);
}

}  // namespace
}  // namespace avistrel::core
