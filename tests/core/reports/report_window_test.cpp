// The report window's text face: the calibration values text, which text opens from which tab, and
// the comments, clearing and copying of the text shown.
#include "core/reports/report_window.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/main_window/current_calc.h"
#include "support/english_texts.h"
#include "support/memory_clipboard.h"

namespace avistrel::core {
namespace {

struct ReportWindowTest : ::testing::Test {
    std::unique_ptr<DataModel> model = std::make_unique<DataModel>();
    DataModel& m = *model;
    MemoryClipboard clipboard;

    void SetUp() override {
        avistrel::testing::useShippedEnglish(m);
        m.Lingafranca(0, 87) = "Current Report";
        m.BreedNames(2) = "Ross 308";
        m.BreedNames(3) = "Cobb 500";
        m.BreedMale = 2;
        m.BreedFemale = 3;
        const double male[4] = {42.85, 0.9057, 5.139, 0.0588};
        const double female[4] = {38.6, 0.8061, 4.6172, 0.0635};
        for (int p = 0; p <= 3; ++p) {
            m.GrowthParam(1, p) = male[p];
            m.GrowthParam(2, p) = female[p];
        }
        m.MaintAdj(1) = 1.02;
        m.MaintAdj(2) = 0.985;
        m.ReportText = "Flock report\n";
    }
};

TEST_F(ReportWindowTest, CalibrationValuesText) {
    EXPECT_EQ(writeReport2(m, "North Farm"),
              "Calibration Values for Ross 308 / Cobb 500\tNorth Farm\n"
              "Sex\tInitial Wt, g\tTime Effect\tMax Wt, kg\tLinear Growth\n"
              "\tB0\t\tB1\t\tB2\t\tB3\n"
              "Males\t42.85000\t\t0.90570\t\t5.13900\t\t0.05880\n"
              "Females\t38.60000\t\t0.80610\t\t4.61720\t\t0.06350\n"
              "Energy Adjustment Males\t1.0200\n"
              "Energy Adjustment Females\t0.9850\n");
    // Both sexes of one breed: its name once.
    m.BreedFemale = 2;
    EXPECT_TRUE(writeReport2(m, "North Farm").starts_with("Calibration Values for Ross 308\tNorth Farm\n"));

    // In Portuguese every heading is Portuguese; the columns stay where they were.
    avistrel::testing::useShippedPortuguese(m);
    m.Language = 1;
    const std::string texto = writeReport2(m, "North Farm");
    for (const char* words : {"\nSexo\tPeso Inicial, g\tEfeito do Tempo\tPeso Máx., kg\tCrescimento Linear\n",
                              "\nAjuste de Energia Machos\t", "\nAjuste de Energia Fêmeas\t"})
        EXPECT_NE(texto.find(words), std::string::npos) << words << "\n" << texto;
    EXPECT_EQ(texto.find("Energy"), std::string::npos) << texto;
}

// The current-flock tab opens the flock report; any other tab the calibration values, each under its
// own title.
TEST_F(ReportWindowTest, TabDecidesTheTextShown) {
    for (int tab : {kCalibrationTab, kCurrentFlockTab, kOptimisationTab, kTestTab}) {
        Command8_Click(m);
        EXPECT_EQ(m.ReportKind, kReportTextFace);
        const ReportTextFace face = reportTextFace(m, tab, "North Farm");
        EXPECT_EQ(face.caption, tab == kCurrentFlockTab ? "Current Report" : "Current Calibration Values") << tab;
        EXPECT_EQ(face.flockReport, tab == kCurrentFlockTab) << tab;
        EXPECT_EQ(face.text, tab == kCurrentFlockTab ? m.ReportText : writeReport2(m, "North Farm")) << tab;
    }
}

TEST_F(ReportWindowTest, CommentsClearingAndCopyActOnTheTextShown) {
    ReportTextFace report = reportTextFace(m, kCurrentFlockTab, "");
    addComment(m, report, std::string("no threonine values"));
    EXPECT_EQ(report.text, "Flock report\nno threonine values\n\n");
    EXPECT_EQ(m.ReportText, report.text) << "the flock report takes the comment";
    addComment(m, report, std::nullopt);
    EXPECT_EQ(m.ReportText, "Flock report\nno threonine values\n\n\n\n") << "a cancel adds the line feeds";

    // On the calibration values a comment stays in the window: the flock report is not replaced by
    // the calibration values.
    const std::string flock = m.ReportText;
    ReportTextFace calibration = reportTextFace(m, kCalibrationTab, "North Farm");
    addComment(m, calibration, std::string("weights of 2023"));
    EXPECT_TRUE(calibration.text.ends_with("0.9850\nweights of 2023\n\n"));
    EXPECT_EQ(m.ReportText, flock);

    copyReportText(calibration, clipboard);
    EXPECT_EQ(clipboard.text(), calibration.text) << "what the window shows is what is copied";
    // A label joined to its value by no-break spaces goes out with plain blanks.
    const ReportTextFace joined{"Report",
                                "Cost\xC2\xA0/\xC2\xA0"
                                "Bird\xC2\xA0\xC2\xA0"
                                "1.815   \tKestovarn\xC2\xA0"
                                "1.528\n",
                                true};
    copyReportText(joined, clipboard);
    EXPECT_EQ(clipboard.text(), "Cost / Bird  1.815   \tKestovarn 1.528\n");

    // Clearing empties the flock report whatever the window shows.
    clearReport(m, calibration);
    EXPECT_EQ(calibration.text, "");
    EXPECT_EQ(m.ReportText, "");
}

}  // namespace
}  // namespace avistrel::core
