// The comparison grid's captions: the results, the carcass value when it is worked out, and the
// seven catch blocks of a thinned flock that end at the grid's last row.
#include "core/main_window/run_comparison.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/data/language.h"

namespace avistrel::core {
namespace {

TEST(RunComparison, CaptionsEveryResultRowAndEveryCatch) {
    auto m = std::make_unique<DataModel>();
    for (int n = 0; n < kLanguageTexts; ++n) m->Lingafranca(0, n) = std::to_string(n).insert(0, 1, 'T');
    MainGrids grids;
    writegriddiff(grids, *m);
    const Grid& g = grids.griddiff;
    ASSERT_EQ(g.rows(), 50);
    EXPECT_EQ(g.textMatrix(0, 4), "T581");
    EXPECT_EQ(g.textMatrix(9, 0), "T1274");
    EXPECT_EQ(g.textMatrix(10, 0), "T30");
    EXPECT_EQ(g.textMatrix(46, 0), "T48") << "the seventh catch";
    EXPECT_EQ(g.textMatrix(49, 0), "T74");
    EXPECT_EQ(grids.gridprevform.rows(), 131);

    m->CarcValueOn = true;
    writegriddiff(grids, *m);
    EXPECT_EQ(g.textMatrix(10, 0), "T1275");
}

// A change of language captions the comparison again, in the main window's copy and the run
// comparison window's, with the rows a thinned run gave; each run's sex and thinning read in the
// language chosen; the figures and the copied diets' nutrients stay as they are.
TEST(RunComparison, ALanguageChangeCaptionsTheRunsAgainAndKeepsTheirFigures) {
    auto m = std::make_unique<DataModel>();
    for (int n = 0; n < kLanguageTexts; ++n) {
        m->Lingafranca(0, n) = "E" + std::to_string(n);
        m->Lingafranca(1, n) = "P" + std::to_string(n);
    }
    for (int language : {0, 1}) m->Lingafranca(language, 1277) = (language == 0 ? "Catch #1" : "Apanha #1");
    m->Lingafranca(0, 192) = "Thinned ";
    m->Lingafranca(1, 192) = "Desbastado ";
    MainGrids grids;
    writegriddiff(grids, *m);
    Grid& g = grids.griddiff;
    g.setTextMatrix(1, kCurrentRun, "E247");   // males
    g.setTextMatrix(1, kPreviousRun, "E161");  // females
    g.setTextMatrix(21, kCurrentRun, "Thinned");
    g.setTextMatrix(2, kCurrentRun, "2.800");
    g.setTextMatrix(1, kInitialRun, "Mixed by hand");  // no word of the lists: the cell's own
    m->ThinType = 2;
    m->NumThin = 1;
    trackwrite(grids);
    Grid& diets = grids.FrmTrack.GridInitDiet;
    diets.setTextMatrix(1, 0, "E-date");
    diets.setTextMatrix(4, 0, "Lysine %");

    m->Language = 1;
    for (int r = 2; r <= 4; ++r) m->NutShortNames(r) = "P-label" + std::to_string(r);
    captionRunComparison(grids, *m);
    for (const Grid* shown : {&grids.griddiff, &grids.FrmTrack.griddiff}) {
        EXPECT_EQ(shown->textMatrix(0, kCurrentRun), "P881");
        EXPECT_EQ(shown->textMatrix(2, 0), "P233");
        EXPECT_EQ(shown->textMatrix(9, 0), "P1274");
        EXPECT_EQ(shown->textMatrix(kFirstCatchRow, 0), "Apanha 1");
        EXPECT_EQ(shown->textMatrix(kFirstCatchRow + kRowsPerCatch, 0), "Apanha 2");
        EXPECT_EQ(shown->textMatrix(kFirstCatchRow + 2 * kRowsPerCatch, 0), "P391") << "no third catch";
        EXPECT_EQ(shown->textMatrix(1, kCurrentRun), "P247");
        EXPECT_EQ(shown->textMatrix(1, kPreviousRun), "P161");
        EXPECT_EQ(shown->textMatrix(21, kCurrentRun), "Desbastado");
        EXPECT_EQ(shown->textMatrix(2, kCurrentRun), "2.800");
        EXPECT_EQ(shown->textMatrix(1, kInitialRun), "Mixed by hand");
    }
    EXPECT_EQ(diets.textMatrix(0, 0), "P218");
    EXPECT_EQ(diets.textMatrix(1, 0), "P-label2");
    EXPECT_EQ(diets.textMatrix(3, 0), "P-label4");
    EXPECT_EQ(diets.textMatrix(4, 0), "Lysine %")
        << "shown translated by the window, kept as the matrix names it";
    EXPECT_EQ(grids.FrmTrack.gridprevdiet.textMatrix(0, 0), "P1276");
    EXPECT_EQ(grids.FrmTrack.gridprevform.textMatrix(0, 0), "P305");
}

}  // namespace
}  // namespace avistrel::core
