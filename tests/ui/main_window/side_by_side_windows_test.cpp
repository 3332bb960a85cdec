// Windows that edit the model, open side by side: each pair saved one after the other leaves the
// model holding both saves with every name, value and limit still together; a window left open while
// another location is chosen writes nothing of the old one; closing an editor asks Yes, No or Cancel,
// and closing the program asks about work not in the location's files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/data/language.h"
#include "core/data/text_ids.h"
#include "core/matrix/matrix_editor.h"
#include "support/current_calc_fixture.h"
#include "support/fresh_install.h"
#include "support/memory_clipboard.h"
#include "support/scripted_prompter.h"
#include "support/stand_in_main_window.h"
#include "support/temp_folder.h"
#include "ui/diets/ingredient_restriction_window.h"
#include "ui/diets/nutrient_editor_window.h"
#include "ui/main_window/location_commands.h"
#include "ui/matrix/matrix_window.h"

namespace avistrel::ui {
namespace {

namespace fs = std::filesystem;
using core::YesNoCancel;

const char* const kAddIngredientNote =
    "The Ingredient Name will be put at the bottom and copy in the matrix values, then save for session "
    "or to file";

// The model as names: every nutrient's and ingredient's limits and every value, keyed by names, so
// that a nutrient moved to another column compares equal and one scrambled does not.
struct Snapshot {
    std::vector<std::string> nutrients, ingredients;
    std::map<std::string, std::vector<double>> nutrientLimits, ingredientLimits;
    std::map<std::string, double> values;  // "ingredient | nutrient", the price under "$"

    static Snapshot of(const DataModel& m) {
        Snapshot s;
        for (int j = 2; j <= m.NutCount; ++j) s.nutrients.push_back(m.NutName(j));
        for (int i = 1; i <= m.IngCount; ++i) s.ingredients.push_back(m.IngName(i));
        for (int j = 2; j <= m.NutCount; ++j)
            for (int d = 1; d <= 3; ++d)
                for (int kind = kMin; kind <= kMax; ++kind)
                    s.nutrientLimits[m.NutName(j)].push_back(m.NutRestrict(d, kind, j - 1));
        for (int i = 1; i <= m.IngCount; ++i) {
            for (int d = 1; d <= 3; ++d)
                for (int kind = kMin; kind <= kMax; ++kind)
                    s.ingredientLimits[m.IngName(i)].push_back(m.IngRestrict(d, kind, i));
            s.values[m.IngName(i) + " | $"] = m.IngPrice(i);
            for (int j = 2; j <= m.NutCount; ++j)
                s.values[m.IngName(i) + " | " + m.NutName(j)] = m.NutMatrix(j, i);
        }
        return s;
    }

    void expectEqual(const Snapshot& o, const std::string& where) const {
        EXPECT_EQ(nutrients, o.nutrients) << where;
        EXPECT_EQ(ingredients, o.ingredients) << where;
        EXPECT_EQ(nutrientLimits, o.nutrientLimits) << where;
        EXPECT_EQ(ingredientLimits, o.ingredientLimits) << where;
        // The matrix editor shows five significant digits and reads back what it shows.
        ASSERT_EQ(values.size(), o.values.size()) << where;
        for (const auto& [key, value] : values) {
            const auto other = o.values.find(key);
            ASSERT_NE(other, o.values.end()) << where << ": " << key;
            EXPECT_NEAR(value, other->second, 1e-9 * std::max(1.0, std::abs(value))) << where << ": " << key;
        }
    }
};

enum Kind { kMatrix, kNutrients, kIngredients };
const char* const kKindNames[] = {"matrix editor", "nutrient restrictions", "ingredient restrictions"};

// The three editors on one workspace, opened as the main window opens them, edited and saved
// through their own controls.
struct Editors {
    core::ScriptedPrompter prompter;
    core::MemoryClipboard clipboard;
    core::Workspace workspace{prompter, clipboard};
    avistrel::testing::StandInMainWindow main{workspace};
    DataModel& m = workspace.model();
    std::unique_ptr<MatrixWindow> matrix;
    std::unique_ptr<NutrientEditorWindow> nutrients;
    std::unique_ptr<IngredientRestrictionWindow> ingredients;

    Editors() {
        avistrel::testing::fillCurrentCalcLocation(m, workspace.grids().GridCurrFeed, main.form);
        m.Lingafranca(0, kTextChangedElsewhere) = "Changed in another window: show the data as they are now?";
    }

    QWidget& window(Kind k) {
        if (k == kMatrix) return *matrix;
        if (k == kNutrients) return *nutrients;
        return *ingredients;
    }

    void open(Kind k) {
        if (k == kMatrix) {
            // As the main window's ingredient matrix command does.
            core::prepareMatrixEditor(m, main.form);
            matrix = std::make_unique<MatrixWindow>(workspace, main, core::kMatrixMode);
        } else if (k == kNutrients) {
            nutrients = std::make_unique<NutrientEditorWindow>(workspace, main);
        } else {
            ingredients = std::make_unique<IngredientRestrictionWindow>(workspace, main);
        }
        window(k).show();
    }

    // The user comes back to the window.
    void activate(Kind k) {
        QEvent event(QEvent::WindowActivate);
        QApplication::sendEvent(&window(k), &event);
    }

    static int rowNamed(const core::Grid& g, int col, const std::string& name) {
        for (int r = 1; r < g.rows(); ++r)
            if (g.textMatrix(r, col) == name) return r;
        ADD_FAILURE() << name << " not listed";
        return 1;
    }

    // Matrix: a nutrient added at column 14 and an ingredient at the bottom. Nutrients: valine's
    // diet-1 minimum. Ingredients: soybean meal's diet-1 maximum.
    void edit(Kind k) {
        if (k == kMatrix) {
            matrix->editor.GridImport.select(0, 14, 0, 14);
            prompter.expectInput("What is the name of the new Nutrient?", "NEWNUT");
            matrix->Command5->click();
            prompter.expectOkCancel(kAddIngredientNote, true);
            prompter.expectInput("What is the name of the new Ingredient?", "NEWING");
            matrix->Command4->click();
        } else if (k == kNutrients) {
            core::Grid& g = nutrients->editor.NUTS;
            const int r = rowNamed(g, 1, "Valine");
            g.setTextMatrix(r, 2, "0.77");
            emit nutrients->NUTS->afterEdit(r, 2);
        } else {
            core::Grid& g = ingredients->editor.GridRestrict;
            const int r = rowNamed(g, 0, "Soybean meal");
            g.setTextMatrix(r, 2, "0.33");
            emit ingredients->GridRestrict->afterEdit(r, 2);
        }
    }

    void save(Kind k) {
        if (k == kMatrix) matrix->Command3->click();
        if (k == kNutrients) nutrients->Command4->click();
        if (k == kIngredients) ingredients->CommandSave->click();
    }

    // What the edit of k does to the model, as names.
    static void apply(Kind k, Snapshot& s) {
        if (k == kMatrix) {
            s.nutrients.insert(s.nutrients.begin() + 12, "NEWNUT");  // matrix nutrient 14
            s.ingredients.push_back("NEWING");
            s.nutrientLimits["NEWNUT"] = std::vector<double>(6, 0.0);
            s.ingredientLimits["NEWING"] = std::vector<double>(6, 0.0);
            for (const std::string& ing : s.ingredients) s.values[ing + " | NEWNUT"] = 0;
            s.values["NEWING | $"] = 0;
            for (const std::string& nut : s.nutrients) s.values["NEWING | " + nut] = 0;
        } else if (k == kNutrients) {
            s.nutrientLimits["Valine"][0] = 0.77;
        } else {
            s.ingredientLimits["Soybean meal"][1] = 0.33;
        }
    }
};

struct Pair {
    Kind first, second;
    bool secondAsks;  // the second window read a part the first one's save changed
};
const Pair kPairs[] = {
    {kMatrix, kNutrients, true},   {kNutrients, kMatrix, true},       {kMatrix, kIngredients, true},
    {kIngredients, kMatrix, true}, {kNutrients, kIngredients, false}, {kIngredients, kNutrients, false},
};

std::string named(const Pair& p, const char* how) {
    return std::string(kKindNames[p.first]) + " then " + kKindNames[p.second] + ", " + how;
}

TEST(SideBySideWindows, EachPairSavedOneAfterTheOtherHoldsBothSavesWithNothingScrambled) {
    for (const Pair& p : kPairs) {
        // The user saves in one window, comes back to the other and works on there.
        {
            Editors e;
            Snapshot expected = Snapshot::of(e.m);
            e.open(p.first);
            e.open(p.second);
            e.edit(p.first);
            e.save(p.first);
            e.activate(p.second);
            e.edit(p.second);
            e.save(p.second);
            Editors::apply(p.first, expected);
            Editors::apply(p.second, expected);
            Snapshot::of(e.m).expectEqual(expected, named(p, "one after the other"));
            EXPECT_FALSE(e.window(p.second).isVisible()) << named(p, "saved");
            EXPECT_TRUE(e.prompter.done()) << named(p, "") << ::testing::PrintToString(e.prompter.problems());
        }
        // Edits in both before the first save: the second window asks before writing what it read
        // before that save; Yes shows it the data as they are, and it is edited and saved again.
        {
            Editors e;
            Snapshot expected = Snapshot::of(e.m);
            e.open(p.first);
            e.open(p.second);
            e.edit(p.second);
            e.edit(p.first);
            e.save(p.first);
            Editors::apply(p.first, expected);
            if (p.secondAsks) {
                e.prompter.expectYesNo(langText(e.m, kTextChangedElsewhere), true);
                e.save(p.second);
                Snapshot::of(e.m).expectEqual(expected, named(p, "edits dropped on Yes"));
                EXPECT_TRUE(e.window(p.second).isVisible()) << named(p, "shown afresh, not saved");
                e.edit(p.second);
            }
            e.save(p.second);
            Editors::apply(p.second, expected);
            Snapshot::of(e.m).expectEqual(expected, named(p, "edits crossing"));
            EXPECT_TRUE(e.prompter.done()) << named(p, "") << ::testing::PrintToString(e.prompter.problems());
        }
    }
}

TEST(SideBySideWindows, AnEditorKeepsItsEditsUnsavedWhenTheUserSaysNo) {
    Editors e;
    const Snapshot start = Snapshot::of(e.m);
    e.open(kNutrients);
    e.open(kMatrix);
    e.edit(kMatrix);
    e.m.NutRestrict(1, kMin, 3) = 0.5;  // arginine, by another window
    e.workspace.changes().changed({core::ModelPart::NutrientRestrictions});
    Snapshot expected = start;
    expected.nutrientLimits["Arginine"][0] = 0.5;
    e.prompter.expectYesNo(langText(e.m, kTextChangedElsewhere), false);
    e.save(kMatrix);
    Snapshot::of(e.m).expectEqual(expected, "nothing written");
    EXPECT_TRUE(e.matrix->isVisible());
    EXPECT_EQ(e.matrix->editor.GridImport.textMatrix(0, 14), "NEWNUT") << "the edits stay on screen";
    EXPECT_TRUE(e.prompter.done()) << ::testing::PrintToString(e.prompter.problems());
}

TEST(EditorClosing, EveryEditorAsksYesNoOrCancelAndCancelKeepsItOpenWithItsEdits) {
    for (Kind k : {kMatrix, kNutrients, kIngredients}) {
        for (YesNoCancel answer : {YesNoCancel::Cancel, YesNoCancel::No, YesNoCancel::Yes}) {
            Editors e;
            e.workspace.grids().GridCurrFeed.setTextMatrix(3, 0, "Feed Amount");
            Snapshot expected = Snapshot::of(e.m);
            e.open(k);
            EXPECT_EQ(e.workspace.grids().GridCurrFeed.textMatrix(3, 0), "Feed Amount")
                << "opening a window changes no other window's text";
            // Unedited, the editor closes without a question; then edited.
            EXPECT_TRUE(e.window(k).close());
            e.window(k).show();
            e.edit(k);
            e.prompter.expectYesNoCancel(core::kSaveChangesQuestion, answer);
            const bool closed = e.window(k).close();
            const std::string where =
                std::string(kKindNames[k]) + " answered " + std::to_string(static_cast<int>(answer));
            EXPECT_EQ(closed, answer != YesNoCancel::Cancel) << where;
            EXPECT_EQ(e.window(k).isVisible(), answer == YesNoCancel::Cancel) << where;
            if (answer == YesNoCancel::Yes) Editors::apply(k, expected);
            Snapshot::of(e.m).expectEqual(expected, where);
            EXPECT_TRUE(e.prompter.done()) << where << ::testing::PrintToString(e.prompter.problems());
            if (answer != YesNoCancel::Cancel) continue;
            // Kept open with its edits: saving them now takes them all.
            e.save(k);
            Editors::apply(k, expected);
            Snapshot::of(e.m).expectEqual(expected, where + ", then saved");
        }
    }
}

TEST(EditorClosing, CancelInTheMatrixFilesNameKeepsTheEditorOpenAndTheModelAsItWas) {
    Editors e;
    avistrel::testing::TempFolder folder;
    e.m.LocationFolder = folder.path().string() + "/";
    e.m.LocationName = "West";
    e.m.MatrixFileName = "WestMatrix.txt";
    e.main.form.TextBox2 = "West";
    const Snapshot start = Snapshot::of(e.m);
    e.open(kMatrix);
    e.edit(kMatrix);
    // The file's name is asked for; the user cancels.
    e.matrix->Command1->click();
    EXPECT_FALSE(e.prompter.shown().empty());
    EXPECT_TRUE(e.matrix->isVisible());
    EXPECT_TRUE(e.matrix->edited());
    Snapshot::of(e.m).expectEqual(start, "cancelled");
    EXPECT_FALSE(fs::exists(folder.path() / "WestMatrix.txt"));
}

// A second location beside the demo: the demo's files under another name, maize dearer.
void addFarmB(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("DemoFarm", 0) != 0) continue;
        fs::copy_file(entry.path(), folder / ("FarmB" + name.substr(8)),
                      fs::copy_options::overwrite_existing);
    }
    std::ifstream in(folder / "FarmBMatrix.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    std::string s = text.str();
    const std::size_t at = s.find("0.2200\tCost\tMaize");
    ASSERT_NE(at, std::string::npos);
    s.replace(at, 6, "0.3000");
    std::ofstream(folder / "FarmBMatrix.txt", std::ios::binary) << s;
}

MatrixWindow* openMatrix(MainWindow& w) {
    w.CmdIng->click();
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* editor = qobject_cast<MatrixWindow*>(top); editor && editor->isVisible()) return editor;
    return nullptr;
}

TEST(SideBySideWindows, AMatrixLeftOpenWhileAnotherLocationIsChosenWritesNothingOfTheOldOne) {
    testing::FreshInstall s("left_open");
    MainWindow& w = *s.window;
    DataModel& m = *s.model;
    addFarmB(fs::path(m.LocationFolder));
    w.locationCommands->AddList1();
    s.choose("FarmB");
    ASSERT_EQ(m.LocationName, "FarmB");
    ASSERT_EQ(m.IngName(1), "Maize");
    ASSERT_DOUBLE_EQ(m.IngPrice(1), 0.3);

    MatrixWindow* editor = openMatrix(w);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->windowTitle().endsWith(" - FarmB")) << editor->windowTitle().toStdString();
    // Choosing a location with restrictions in force asks whether to load its own.
    s.prompter.expectYesNo(langText(m, 237), true);
    s.choose("DemoFarm");
    ASSERT_DOUBLE_EQ(m.IngPrice(1), 0.22);
    // Saved unedited: it writes the demo's matrix as it is now, nothing of FarmB's.
    editor->Command3->click();
    EXPECT_DOUBLE_EQ(m.IngPrice(1), 0.22);

    // Edited on the demo, left open while FarmB is chosen: saving asks, and No writes nothing.
    editor = openMatrix(w);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->windowTitle().endsWith(" - DemoFarm"));
    editor->editor.GridImport.setTextMatrix(1, 1, "0.5");
    emit editor->GridImport->afterEdit(1, 1);
    s.prompter.expectYesNo(langText(m, 237), true);
    s.choose("FarmB");
    s.prompter.expectYesNo(langText(m, kTextChangedElsewhere), false);
    editor->Command3->click();
    EXPECT_DOUBLE_EQ(m.IngPrice(1), 0.3);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->editor.GridImport.textMatrix(1, 1), "0.5");
    // Yes shows FarmB's matrix, titled so.
    s.prompter.expectYesNo(langText(m, kTextChangedElsewhere), true);
    editor->Command3->click();
    EXPECT_TRUE(editor->windowTitle().endsWith(" - FarmB"));
    EXPECT_EQ(editor->editor.GridImport.textMatrix(1, 0), "Maize");
    EXPECT_DOUBLE_EQ(TextToDouble(editor->editor.GridImport.textMatrix(1, 1)), 0.3);
    EXPECT_DOUBLE_EQ(m.IngPrice(1), 0.3);
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
    s.prompter.expectYesNoCancel(core::kSaveChangesQuestion, YesNoCancel::No);
    editor->close();
}

std::string fileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ProgramClosing, AsksAboutAnOpenEditorsEditsThenAboutWorkNotInTheFiles) {
    testing::FreshInstall s("closing");
    MainWindow& w = *s.window;
    DataModel& m = *s.model;
    w.show();
    s.choose("DemoFarm");
    const fs::path restrictions = fs::path(m.LocationFolder) / "DemoFarmrestrict.dat";
    const std::string before = fileText(restrictions);
    ASSERT_FALSE(before.empty());

    w.CmdDiet1->click();
    NutrientEditorWindow* editor = NutrientEditorWindow::instance();
    ASSERT_NE(editor, nullptr);
    const int r = Editors::rowNamed(editor->editor.NUTS, 1, "Lysine %");
    editor->editor.NUTS.setTextMatrix(r, 2, "1.4");
    emit editor->NUTS->afterEdit(r, 2);

    // The editor is asked first; Cancel there keeps the program and the editor open.
    s.prompter.expectYesNoCancel(core::kSaveChangesQuestion, YesNoCancel::Cancel);
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(editor->isVisible());
    EXPECT_FALSE(w.ended());

    // Saved for the session only: closing names it, and Cancel goes back.
    editor->Command4->click();
    EXPECT_DOUBLE_EQ(m.NutRestrict(1, kMin, r - 1), 1.4);
    const std::string question = core::unsavedWorkQuestion(m, {core::ModelPart::NutrientRestrictions});
    EXPECT_NE(question.find(langText(m, kTextPartNutrientRestrictions)), std::string::npos);
    s.prompter.expectYesNoCancel(question, YesNoCancel::Cancel);
    EXPECT_FALSE(w.close());
    EXPECT_FALSE(w.ended());
    // No closes without writing.
    s.prompter.expectYesNoCancel(question, YesNoCancel::No);
    EXPECT_TRUE(w.close());
    EXPECT_TRUE(w.ended());
    EXPECT_EQ(fileText(restrictions), before);
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
}

}  // namespace
}  // namespace avistrel::ui
