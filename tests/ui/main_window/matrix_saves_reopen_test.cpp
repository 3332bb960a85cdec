// The saves of the matrix and of the restrictions, walked through the main window and its windows,
// then the program started again on the same folder: the location chosen holds what the session
// held after the save (every field of the model) and Current Calc gives the same figures. An
// ingredient deleted in the matrix editor, nutrient columns pasted in another order, a restriction
// file read from another folder, and the optimiser's limits carried to the diets.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/data/data_model.h"
#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_ids.h"
#include "core/formulation/restriction_file.h"
#include "core/main_window/run_optimisation.h"
#include "core/workspace/model_changes.h"
#include "support/fresh_install.h"
#include "support/model_diff.h"
#include "support/restart.h"
#include "ui/main_window/current_flock_commands.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/optimisation_commands.h"
#include "ui/matrix/matrix_commands.h"
#include "ui/matrix/matrix_window.h"
#include "ui/matrix/sort_matrix_window.h"

namespace avistrel::ui {
namespace {

namespace fs = std::filesystem;
using testing::FreshInstall;
using testing::Restart;

// The result boxes and the feed row of a Current Calc, as the window shows them.
std::vector<std::string> resultsOf(MainWindow& w) {
    std::vector<std::string> r;
    for (QLineEdit* box : {w.textCurrLivewt, w.TextCurrFG, w.Text8, w.Text6, w.TextCostperTon})
        r.push_back(box->objectName().toStdString() + "=" + box->text().toStdString());
    for (int k = 1; k <= w.model().DietCount; ++k)
        r.push_back("feed" + std::to_string(k) + "=" + w.grids.GridCurrFeed.textMatrix(3, k));
    return r;
}

// Nothing of the save is left to save, and no file of it half done.
void savedWhole(FreshInstall& s) {
    s.workspace.settle();
    EXPECT_TRUE(s.workspace.changes().unsaved().empty());
    for (const auto& e : fs::directory_iterator(s.program)) {
        const std::string name = e.path().filename().string();
        EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
        EXPECT_NE(name, "Temp.mat");
    }
}

// The matrix and the limits of two models: every nutrient limit a restriction file keeps (item 0,
// the amount, is each run's own) and every ingredient limit.
void sameMatrixAndLimits(const DataModel& saved, const DataModel& fresh) {
    std::vector<std::string> differ;
    for (int d = 1; d <= kMaxDiet; ++d)
        for (int k = kMin; k <= kMax; ++k)
            for (int n = 1; n <= kMaxNut; ++n)
                if (saved.NutRestrict(d, k, n) != fresh.NutRestrict(d, k, n))
                    differ.push_back(std::to_string(d) + "," + std::to_string(k) + "," + std::to_string(n) + ": " +
                                     restrictionValueText(saved.NutRestrict(d, k, n), false) + " against " +
                                     restrictionValueText(fresh.NutRestrict(d, k, n), false));
    EXPECT_EQ(differ, std::vector<std::string>{});
    EXPECT_TRUE(saved.IngRestrict == fresh.IngRestrict);
    EXPECT_TRUE(saved.NutMatrix == fresh.NutMatrix);
    EXPECT_TRUE(saved.IngPrice == fresh.IngPrice);
    EXPECT_TRUE(saved.NutName == fresh.NutName);
    EXPECT_TRUE(saved.IngName == fresh.IngName);
}

// The session as its save left it, then after a Current Calc, against the program started again on
// its folder: the location chosen from the list holds the matrix and the limits the save left in
// force (a run works some limits out again from the diets, so they are compared before one), and
// grown on its diets it gives the same figures and the same model, every field. Diets carried from
// the optimiser are saved as the diet grid shows them, which then rounds what the session grows from
// them by a last digit: for such a save (dietsAsShown) the figures as shown are compared, not the
// model after the run.
void reopensAsSaved(FreshInstall& s, const std::string& location, bool dietsAsShown = false) {
    MainWindow& w = *s.window;
    const auto saved = std::make_unique<DataModel>(*s.model);
    ASSERT_NO_FATAL_FAILURE(testing::currentCalcOnItsDiets(w, s.prompter));
    const std::vector<std::string> results = resultsOf(w);
    const auto session = std::make_unique<DataModel>(*s.model);
    s.window.reset();

    Restart again(s.program);
    ASSERT_NO_FATAL_FAILURE(again.choose(QString::fromStdString(location)));
    DataModel& fresh = again.workspace.model();
    sameMatrixAndLimits(*saved, fresh);
    ASSERT_NO_FATAL_FAILURE(testing::currentCalcOnItsDiets(*again.window, again.prompter));
    EXPECT_TRUE(again.prompter.done()) << ::testing::PrintToString(again.prompter.problems());
    EXPECT_EQ(resultsOf(*again.window), results);
    if (dietsAsShown) return;
    // The session's report goes on, and the folder its last save started from is that save's own
    // note; nothing else of the session differs.
    fresh.ReportText = session->ReportText;
    fresh.StopFileFolder = session->StopFileFolder;
    EXPECT_EQ(avistrel::testing::fieldsThatDiffer(*session, fresh), std::vector<std::string>{});
    EXPECT_TRUE(*session == fresh);
}

// The question before a file of the location is written over, answered with its own name.
void replacing(FreshInstall& s, int lead, const fs::path& file) {
    s.prompter.expectInput(langText(*s.model, lead) + langText(*s.model, kTextFileWillBeReplaced) + file.string(),
                           file.string());
}

// Every diet's limits of a nutrient, minimum and maximum, by its name.
std::vector<double> limitsOf(const DataModel& m, const std::string& nutrient) {
    for (int n = 2; n <= m.NutCount; ++n) {
        if (m.NutName(n) != nutrient) continue;
        std::vector<double> limits;
        for (int d = 1; d <= kMaxDiet; ++d)
            for (int kind = kMin; kind <= kMax; ++kind) limits.push_back(m.NutRestrict(d, kind, n - 1));
        return limits;
    }
    ADD_FAILURE() << "no nutrient " << nutrient;
    return {};
}

// An ingredient deleted in the matrix editor and Save Changes to File: the restrictions of the
// ingredients after it move up with them, in the file as in the session.
TEST(MatrixSavesReopen, AnIngredientDeletedInTheEditorTakesItsRestrictionsAlong) {
    FreshInstall s("reopen_matrix_delete");
    MainWindow& w = *s.window;
    DataModel& m = *s.model;
    s.choose("DemoFarm");
    constexpr int kSorghum = 3;
    ASSERT_EQ(m.IngName(kSorghum), "Sorghum");
    const int ings = m.IngCount;
    const auto before = std::make_unique<DataModel>(m);

    w.CmdIng->click();
    MatrixWindow* editor = w.matrixCommands->editor();
    ASSERT_NE(editor, nullptr);
    editor->editor.GridImport.setRow(kSorghum);
    s.prompter.expectOkCancel(langText(m, kTextDeleteLead) + "Sorghum?", true);
    editor->DeleteIng->click();
    replacing(s, kTextMatrixFileLead, s.program / "DemoFarmMatrix.txt");
    editor->Command1->click();
    ASSERT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    ASSERT_EQ(m.IngCount, ings - 1);
    // Every ingredient's limits stay its own.
    for (int i = 1; i < ings; ++i)
        for (int d = 1; d <= kMaxDiet; ++d)
            for (int kind = kMin; kind <= kMax; ++kind)
                ASSERT_EQ(m.IngRestrict(d, kind, i), before->IngRestrict(d, kind, i < kSorghum ? i : i + 1))
                    << m.IngName(i);
    savedWhole(s);
    reopensAsSaved(s, "DemoFarm");
}

// The demo's matrix as another program copies it, the columns of two nutrients changed over.
std::string pastedWithColumnsChanged(const DataModel& m, int first, int second) {
    std::vector<int> order;
    for (int n = 2; n <= m.NutCount; ++n) order.push_back(n);
    std::swap(order[static_cast<std::size_t>(first - 2)], order[static_cast<std::size_t>(second - 2)]);
    std::string text = "Ingredient\tPrice";
    for (int n : order) text += "\t" + m.NutName(n);
    text += "\n";
    for (int i = 1; i <= m.IngCount; ++i) {
        text += m.IngName(i) + "\t" + FormatSig5(m.IngPrice(i));
        for (int n : order) text += "\t" + FormatSig5(m.NutMatrix(n, i));
        text += "\n";
    }
    return text;
}

// Paste and Sort: the location's matrix pasted with calcium and phosphorus in each other's columns
// and saved over the location: their limits follow them by name, in the file as in the session.
TEST(MatrixSavesReopen, NutrientColumnsPastedInAnotherOrderKeepTheirLimits) {
    FreshInstall s("reopen_sorted");
    MainWindow& w = *s.window;
    DataModel& m = *s.model;
    s.choose("DemoFarm");
    int calcium = 0, phosphorus = 0;
    for (int n = 2; n <= m.NutCount; ++n) {
        if (m.NutName(n) == "Calcium %") calcium = n;
        if (m.NutName(n) == "Avail. Phosphorus %") phosphorus = n;
    }
    ASSERT_GT(calcium, 0);
    ASSERT_GT(phosphorus, 0);
    const std::vector<double> calciumLimits = limitsOf(m, "Calcium %");
    const std::vector<double> phosphorusLimits = limitsOf(m, "Avail. Phosphorus %");
    ASSERT_NE(calciumLimits, phosphorusLimits);

    w.MatCopy->trigger();
    SortMatrixWindow* dialog = w.matrixCommands->sorter();
    ASSERT_NE(dialog, nullptr);
    dialog->show();
    dialog->Command5->click();
    dialog->GridMat->setCurrentIndex(dialog->GridMat->model()->index(1, 0));
    s.clipboard.setText(pastedWithColumnsChanged(m, calcium, phosphorus));
    dialog->Paste_Click();
    dialog->List1->setEditText("DemoFarm");
    replacing(s, kTextMatrixFileLead, s.program / "DemoFarmMatrix.txt");
    dialog->Command1->click();
    ASSERT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    ASSERT_EQ(m.NutName(calcium), "Avail. Phosphorus %");
    EXPECT_EQ(limitsOf(m, "Calcium %"), calciumLimits);
    EXPECT_EQ(limitsOf(m, "Avail. Phosphorus %"), phosphorusLimits);
    dialog->close();
    savedWhole(s);
    reopensAsSaved(s, "DemoFarm");
}

// A restriction file read from another folder is not the location's: its limits are unsaved work
// until saved, which closing the program asks about, and the saved location opens with them.
TEST(MatrixSavesReopen, LimitsReadFromAnotherFolderAreSavedBeforeTheyCount) {
    FreshInstall s("reopen_other_limits");
    MainWindow& w = *s.window;
    DataModel& m = *s.model;
    s.choose("DemoFarm");
    // Another farm's limits: the demo's, every diet's lysine minimum raised.
    const fs::path elsewhere = s.program / "elsewhere";
    fs::create_directory(elsewhere);
    auto other = std::make_unique<DataModel>(m);
    for (int d = 1; d <= kMaxDiet; ++d)
        if (other->NutRestrict(d, kMin, 5) > 0) other->NutRestrict(d, kMin, 5) += 0.05;
    writeRestrictionFile(elsewhere / "Otherrestrict.dat", *other, other->NutRestrict, false);

    s.prompter.expectOpenFile(langText(m, kTextOpenRestrictionFile), elsewhere / "Otherrestrict.dat");
    w.OpenRestrict->trigger();
    ASSERT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    EXPECT_EQ(m.NutRestrict, other->NutRestrict);
    s.workspace.settle();
    EXPECT_TRUE(s.workspace.changes().unsaved().has(core::ModelPart::NutrientRestrictions));

    // Closing asks about them; Cancel stays, and Save All Current saves them to the location.
    s.prompter.expectYesNoCancel(core::unsavedWorkQuestion(m, s.workspace.changes().unsaved()),
                                 core::YesNoCancel::Cancel);
    w.close();
    ASSERT_FALSE(w.ended());
    s.prompter.expectYesNo(langTextWith(m, kTextSaveToLocation, {"DemoFarm"}), true);
    w.CommandSaveCurr->click();
    ASSERT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    EXPECT_EQ(m.NutRestrict, other->NutRestrict);
    savedWhole(s);
    reopensAsSaved(s, "DemoFarm");
}

const char* const kProposeRanges =
    "Do you want the program to create a set of min and max values? Click no if you have saved a set.  "
    "Be sure to adjust what is created to suit your own needs!";

// The optimiser's limits carried to the diets and saved with Save All Current: the file gives back
// every digit of them.
TEST(MatrixSavesReopen, TheOptimisersLimitsOpenAgainAsTheyWereInForce) {
    FreshInstall s("reopen_optimised_limits");
    MainWindow& w = *s.window;
    DataModel& m = *s.model;
    s.runDemoCurrentCalc();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    w.SSTab1->setCurrentIndex(core::kOptimisationTab);
    s.prompter.expectYesNo(kProposeRanges, true);
    w.Command12->click();
    w.CommandOpt->click();
    ASSERT_EQ(w.optimisation->lastRun().end, core::RunOptimisationEnd::Accepted)
        << ::testing::PrintToString(s.prompter.shown());
    s.prompter.expectInput(langText(m, 16), "ALL Diets");
    w.CmdTrans->click();
    // Some limit carried holds more digits than five.
    bool longer = false;
    for (int d = 1; d <= m.DietCount; ++d)
        for (int n = 1; n < m.NutCount; ++n)
            for (int kind = kMin; kind <= kMax; ++kind)
                longer = longer || TextToDouble(FormatSig5(m.NutRestrict(d, kind, n))) != m.NutRestrict(d, kind, n);
    ASSERT_TRUE(longer) << "the case needs a limit the optimiser worked out";

    s.prompter.expectYesNo(langTextWith(m, kTextSaveToLocation, {"DemoFarm"}), true);
    w.CommandSaveCurr->click();
    ASSERT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    savedWhole(s);
    reopensAsSaved(s, "DemoFarm", true);
}

}  // namespace
}  // namespace avistrel::ui
