// Windows that edit the model, open side by side: each pair saved one after the other leaves the
// model holding both saves with every name, value and limit still together; a window left open while
// another location is chosen writes nothing of the old one; closing an editor asks Yes, No or Cancel,
// and closing the program asks about work not in the location's files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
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
#include "core/data/number_text.h"
#include "core/data/text_ids.h"
#include "core/main_window/menu_commands.h"
#include "core/matrix/matrix_editor.h"
#include "core/workspace/workspace.h"
#include "support/current_calc_fixture.h"
#include "support/english_texts.h"
#include "support/fresh_install.h"
#include "support/memory_clipboard.h"
#include "support/scripted_prompter.h"
#include "support/stand_in_main_window.h"
#include "support/temp_folder.h"
#include "support/typing.h"
#include "ui/diets/diet_window.h"
#include "ui/diets/enzyme_set_up_window.h"
#include "ui/diets/ingredient_restriction_window.h"
#include "ui/diets/nutrient_editor_window.h"
#include "ui/flock/optimisation_limits_windows.h"
#include "ui/main_window/location_commands.h"
#include "ui/matrix/matrix_window.h"
#include "ui/requirements/calib_numbers_window.h"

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
    std::string enzyme;                    // the enzyme on top, by name; empty when off
    std::vector<double> doses;             // its dose in each diet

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
        if (m.EnzymeAddOn) s.enzyme = m.IngName(m.EnzymeIng);
        for (int d = 1; d <= kMaxDiet; ++d) s.doses.push_back(m.EnzymeDose(d));
        return s;
    }

    // What turned `before` into `after`, done to this model too: every limit, value and enzyme
    // setting that differs.
    void take(const Snapshot& before, const Snapshot& after) {
        const auto changes = [](auto& to, const auto& from, const auto& was) {
            for (const auto& [key, value] : from) {
                const auto old = was.find(key);
                if (old == was.end() || old->second != value) to[key] = value;
            }
        };
        changes(nutrientLimits, after.nutrientLimits, before.nutrientLimits);
        changes(ingredientLimits, after.ingredientLimits, before.ingredientLimits);
        changes(values, after.values, before.values);
        if (after.enzyme != before.enzyme) enzyme = after.enzyme;
        if (after.doses != before.doses) doses = after.doses;
    }

    void expectEqual(const Snapshot& o, const std::string& where) const {
        EXPECT_EQ(nutrients, o.nutrients) << where;
        EXPECT_EQ(ingredients, o.ingredients) << where;
        EXPECT_EQ(nutrientLimits, o.nutrientLimits) << where;
        EXPECT_EQ(ingredientLimits, o.ingredientLimits) << where;
        EXPECT_EQ(enzyme, o.enzyme) << where;
        EXPECT_EQ(doses, o.doses) << where;
        // The matrix editor shows five significant digits and reads back what it shows.
        ASSERT_EQ(values.size(), o.values.size()) << where;
        for (const auto& [key, value] : values) {
            const auto other = o.values.find(key);
            ASSERT_NE(other, o.values.end()) << where << ": " << key;
            EXPECT_NEAR(value, other->second, 1e-9 * std::max(1.0, std::abs(value))) << where << ": " << key;
        }
    }
};

enum Kind { kMatrix, kNutrients, kIngredients, kEnzyme, kDiets };
const char* const kKindNames[] = {"matrix editor", "nutrient restrictions", "ingredient restrictions",
                                  "enzyme set-up", "diet window"};

constexpr int kPhytase = avistrel::testing::kFixturePhytase;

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
    QPointer<EnzymeSetUpWindow> enzyme;  // one at a time, gone once closed
    std::unique_ptr<DietWindow> diets;

    Editors() {
        avistrel::testing::fillCurrentCalcLocation(m, workspace.grids().GridCurrFeed, main.form);
        m.Lingafranca(0, kTextChangedElsewhere) = "Changed in another window: show the data as they are now?";
        avistrel::testing::addFixturePhytase(m);
        // The diets of the location's diet file, with the restrictions read beside them.
        const char* names[] = {"Starter", "Grower", "Finisher"};
        for (int k = 1; k <= 3; ++k) {
            m.DietFileLabels(k, 1) = names[k - 1];
            m.DietFileLabels(k, 2) = "06/01/25";
            m.DietFileValues(k, 0) = 0.3;
            m.DietFileValues(k, 1) = k;
            m.DietFileValues(k, 2) = 3000 + 100 * k;
        }
        m.DietCountCopy = 3;
        for (int d = 1; d <= kMaxDiet; ++d)
            for (int kind = kMin; kind <= kMax; ++kind) {
                for (int n = 1; n <= kMaxNut; ++n) m.NutRestrictEdit(d, kind, n) = m.NutRestrict(d, kind, n);
                for (int i = 1; i <= kMaxIng; ++i) m.IngRestrictCopy(d, kind, i) = m.IngRestrict(d, kind, i);
            }
    }

    ~Editors() {
        delete enzyme.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QWidget& window(Kind k) {
        if (k == kMatrix) return *matrix;
        if (k == kNutrients) return *nutrients;
        if (k == kEnzyme) return *enzyme;
        if (k == kDiets) return *diets;
        return *ingredients;
    }

    void open(Kind k) {
        if (k == kMatrix) {
            // As the main window's ingredient matrix command does.
            core::prepareMatrixEditor(m, main.form);
            matrix = std::make_unique<MatrixWindow>(workspace, main, core::kMatrixMode);
        } else if (k == kNutrients) {
            nutrients = std::make_unique<NutrientEditorWindow>(workspace, main);
        } else if (k == kEnzyme) {
            enzyme = &EnzymeSetUpWindow::open(workspace, main, nullptr);
        } else if (k == kDiets) {
            diets = std::make_unique<DietWindow>(workspace, main);
            diets->Gridload();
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
    // diet-1 minimum. Ingredients: soybean meal's diet-1 maximum. Enzyme: phytase on top of the
    // three diets. Diet window: the starter's lysine minimum.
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
            EXPECT_TRUE(testing::editCell(nutrients->NUTS, r, 2, "0.77"));
        } else if (k == kEnzyme) {
            enzyme->TextNumber->setText(QString::number(kPhytase));
            emit enzyme->TextNumber->textEdited(enzyme->TextNumber->text());
            for (int d = 1; d <= 3; ++d) enzyme->TextDose[d]->setText("0.1");
        } else if (k == kDiets) {
            const int r = core::kMinLabelRow + 1, c = avistrel::testing::kLysineItem + 4;
            EXPECT_TRUE(testing::editCell(diets->Grid2, r, c, "1.23"));
        } else {
            core::Grid& g = ingredients->editor.GridRestrict;
            const int r = rowNamed(g, 0, "Soybean meal");
            EXPECT_TRUE(testing::editCell(ingredients->GridRestrict, r, 2, "0.33"));
        }
    }

    void save(Kind k) {
        if (k == kMatrix) matrix->Command3->click();
        if (k == kNutrients) nutrients->Command4->click();
        if (k == kIngredients) ingredients->CommandSave->click();
        if (k == kEnzyme) enzyme->OKButton->click();
        if (k == kDiets) {
            // The starter moved to the main window as diet 1: its number typed in its row.
            diets->display.Grid2.setRow(1);
            diets->display.Grid2.setCol(0);
            emit diets->Grid2->keyDown('1', 0);
        }
    }

    // What the edit of the windows whose effect is not written out here does to the model: measured
    // on a workspace of its own, before the pairs are opened.
    static const std::map<Kind, std::pair<Snapshot, Snapshot>>& measured() {
        static const std::map<Kind, std::pair<Snapshot, Snapshot>> effects = [] {
            std::map<Kind, std::pair<Snapshot, Snapshot>> e;
            for (Kind k : {kEnzyme, kDiets}) {
                Editors alone;
                const Snapshot before = Snapshot::of(alone.m);
                alone.open(k);
                alone.edit(k);
                alone.save(k);
                e[k] = {before, Snapshot::of(alone.m)};
            }
            return e;
        }();
        return effects;
    }

    // What the edit of k does to the model, as names.
    static void apply(Kind k, Snapshot& s) {
        if (k == kEnzyme || k == kDiets) {
            const auto& [before, after] = measured().at(k);
            s.take(before, after);
            return;
        }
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
    {kMatrix, kNutrients, true},
    {kNutrients, kMatrix, true},
    {kMatrix, kIngredients, true},
    {kIngredients, kMatrix, true},
    {kNutrients, kIngredients, false},
    {kIngredients, kNutrients, false},
    // The enzyme's top-off moves its ingredient limits; it reads the matrix and those limits.
    {kEnzyme, kMatrix, true},
    {kMatrix, kEnzyme, true},
    {kEnzyme, kIngredients, true},
    {kIngredients, kEnzyme, true},
    // A diet moved to the main window takes the nutrient limits the window shows, read with the
    // nutrients' names; its ingredient limits are those in force.
    {kDiets, kNutrients, true},
    {kNutrients, kDiets, true},
    {kDiets, kMatrix, true},
    {kMatrix, kDiets, true},
    {kDiets, kIngredients, false},
    {kIngredients, kDiets, false},
    {kDiets, kEnzyme, false},
    {kEnzyme, kDiets, false},
};

std::string named(const Pair& p, const char* how) {
    return std::string(kKindNames[p.first]) + " then " + kKindNames[p.second] + ", " + how;
}

TEST(SideBySideWindows, EachPairSavedOneAfterTheOtherHoldsBothSavesWithNothingScrambled) {
    Editors::measured();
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
            // Each closes once saved; the diet window stays for the next diet.
            if (p.second != kDiets) {
                EXPECT_FALSE(e.window(p.second).isVisible()) << named(p, "saved");
            }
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
    {
        core::Change other(e.workspace, nullptr);  // another window's command
        e.m.NutRestrict(1, kMin, 3) = 0.5;         // arginine
        other.commit();
    }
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
            e.prompter.expectYesNoCancel(avistrel::testing::kSaveChangesQuestion, answer);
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

// "Add an Ing." lists the new ingredient in the ingredient restrictions at once; dropped with the
// matrix editor's edits, it is no row there either.
TEST(EditorClosing, AnIngredientAddedAndDroppedLeavesNoRowInTheIngredientRestrictions) {
    Editors e;
    e.open(kMatrix);
    e.matrix->Command2_Click();  // the ingredient restrictions beside the editor
    const auto listed = [] {
        const core::Grid& g = IngredientRestrictionWindow::instance()->editor.GridRestrict;
        std::vector<std::string> names;
        for (int r = 1; r < g.rows(); ++r) names.push_back(g.textMatrix(r, 0));
        return names;
    };
    const std::vector<std::string> before = listed();
    e.prompter.expectOkCancel(kAddIngredientNote, true);
    e.prompter.expectInput("What is the name of the new Ingredient?", "NEWING");
    e.matrix->Command4->click();
    ASSERT_NE(IngredientRestrictionWindow::instance(), nullptr);
    ASSERT_NE(listed(), before) << "the new ingredient is listed";

    e.prompter.expectYesNoCancel(avistrel::testing::kSaveChangesQuestion, YesNoCancel::No);
    EXPECT_TRUE(e.matrix->close());
    QApplication::processEvents();
    ASSERT_NE(IngredientRestrictionWindow::instance(), nullptr);
    EXPECT_TRUE(IngredientRestrictionWindow::instance()->isVisible());
    EXPECT_EQ(listed(), before);
    EXPECT_TRUE(e.prompter.done()) << ::testing::PrintToString(e.prompter.problems());
    IngredientRestrictionWindow::instance()->close();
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
    // FarmB has the demo's restrictions: choosing the demo asks nothing about those in force.
    s.choose("DemoFarm");
    ASSERT_DOUBLE_EQ(m.IngPrice(1), 0.22);
    // Saved unedited: it writes the demo's matrix as it is now, nothing of FarmB's.
    editor->Command3->click();
    EXPECT_DOUBLE_EQ(m.IngPrice(1), 0.22);

    // Edited on the demo, left open while FarmB is chosen: saving asks, and No writes nothing.
    editor = openMatrix(w);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->windowTitle().endsWith(" - DemoFarm"));
    EXPECT_TRUE(testing::editCell(editor->GridImport, 1, 1, "0.5"));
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
    s.prompter.expectYesNoCancel(avistrel::testing::kSaveChangesQuestion, YesNoCancel::No);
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
    EXPECT_TRUE(testing::editCell(editor->NUTS, r, 2, "1.4"));

    // The editor is asked first; Cancel there keeps the program and the editor open.
    s.prompter.expectYesNoCancel(avistrel::testing::kSaveChangesQuestion, YesNoCancel::Cancel);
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

TEST(ProgramClosing, AnEditorSavedWithoutEditsLeavesNothingToAskAndNoWindowBehind) {
    enum Editor { kNutrientEditor, kIngredientEditor, kMatrixEditor };
    for (const Editor which : {kNutrientEditor, kIngredientEditor, kMatrixEditor}) {
        const std::string where = "editor " + std::to_string(which);
        testing::FreshInstall s("unedited_" + std::to_string(which));
        MainWindow& w = *s.window;
        w.show();
        s.choose("DemoFarm");
        w.SSTab1->setCurrentIndex(1);
        const core::ModelChanges before = w.workspace().changes();
        if (which == kNutrientEditor) {
            w.CmdDiet1->click();
            ASSERT_NE(NutrientEditorWindow::instance(), nullptr);
            NutrientEditorWindow::instance()->Command4->click();
        } else if (which == kIngredientEditor) {
            w.CommandRest1->click();
            ASSERT_NE(IngredientRestrictionWindow::instance(), nullptr);
            IngredientRestrictionWindow::instance()->CommandSave->click();
        } else {
            MatrixWindow* matrix = openMatrix(w);
            ASSERT_NE(matrix, nullptr);
            matrix->Command3->click();
        }
        EXPECT_TRUE(s.prompter.done()) << where << ::testing::PrintToString(s.prompter.problems());
        EXPECT_TRUE(w.workspace().changes().unsaved().empty()) << where;
        for (int p = 0; p < core::kModelParts; ++p)
            EXPECT_EQ(w.workspace().changes().counter(static_cast<core::ModelPart>(p)),
                      before.counter(static_cast<core::ModelPart>(p)))
                << where << ", part " << p;
        // Nothing to ask: the program closes at once.
        EXPECT_TRUE(w.close()) << where;
        EXPECT_TRUE(s.prompter.done()) << where << ::testing::PrintToString(s.prompter.problems());
    }
}

TEST(ProgramClosing, AsksAboutCostsNotSavedWithTheLocationsSettings) {
    enum Change { kChickCostKeptForTheSession, kChickCostSavedAtOnce, kMillingCostTyped };
    for (const Change change : {kChickCostKeptForTheSession, kChickCostSavedAtOnce, kMillingCostTyped}) {
        const std::string where = "change " + std::to_string(change);
        testing::FreshInstall s("costs_" + std::to_string(change));
        MainWindow& w = *s.window;
        DataModel& m = *s.model;
        w.show();
        s.choose("DemoFarm");
        const fs::path settings = fs::path(m.LocationFolder) / "DemoFarm.stg";
        const std::string before = fileText(settings);
        ASSERT_FALSE(before.empty());

        if (change == kMillingCostTyped) {
            w.MillHaul->trigger();
            MillHaulWindow* mill = nullptr;
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* h = qobject_cast<MillHaulWindow*>(top); h && h->isVisible()) mill = h;
            ASSERT_NE(mill, nullptr);
            mill->Text1->setText("12.5");
            mill->Command1->click();
            EXPECT_DOUBLE_EQ(m.MillHaulCost, 12.5);
        } else {
            const bool atOnce = change == kChickCostSavedAtOnce;
            s.prompter.expectInput("Enter the Price of a Chick - " + FormatSig4(m.ChickCost), "0.77");
            s.prompter.expectYesNo("The Chick Cost is 0.77.  Do you want to save this to this location ?",
                                   atOnce);
            if (atOnce) s.prompter.expectInput(langText(m, 164) + settings.string(), "DemoFarm.stg");
            w.ChickCost->trigger();
            EXPECT_DOUBLE_EQ(m.ChickCost, 0.77);
        }
        EXPECT_TRUE(s.prompter.done()) << where << ::testing::PrintToString(s.prompter.problems());
        if (change == kChickCostSavedAtOnce) {
            // In the settings file: closing has nothing to ask.
            EXPECT_NE(fileText(settings).find(".77\r\n"), std::string::npos);
            EXPECT_TRUE(w.close());
            EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
            continue;
        }
        const std::string question = core::unsavedWorkQuestion(m, {core::ModelPart::Costs});
        EXPECT_NE(question.find(langText(m, kTextPartCosts)), std::string::npos);
        s.prompter.expectYesNoCancel(question, YesNoCancel::Cancel);
        EXPECT_FALSE(w.close()) << where;
        EXPECT_FALSE(w.ended()) << where;
        s.prompter.expectYesNoCancel(question, YesNoCancel::No);
        EXPECT_TRUE(w.close()) << where;
        EXPECT_EQ(fileText(settings), before) << where;
        EXPECT_TRUE(s.prompter.done()) << where << ::testing::PrintToString(s.prompter.problems());
    }
}

// The demo's diets on the main window, ready to be edited there.
void demoDiets(testing::FreshInstall& s) {
    MainWindow& w = *s.window;
    w.show();
    s.choose("DemoFarm");
    w.SSTab1->setCurrentIndex(1);
    w.Command15->click();
    ASSERT_NE(w.currentFlock->dietWindow(), nullptr);
    w.currentFlock->dietWindow()->Command4->click();
}

// The ways the user changes a cell of the main window's diet grid.
enum class GridChange { Typed, PopupPaste, CtrlV, ShiftInsert, PopupClear, CtrlX };
const char* const kGridChangeNames[] = {"typed",        "pasted from the pop-up menu",  "Ctrl+V",
                                        "Shift+Insert", "cleared from the pop-up menu", "Ctrl+X"};

// A cell of the main window's diet grid changed to `value` (emptied for a clear or a cut).
void changeDietValue(testing::FreshInstall& s, GridChange how, int row, int diet, const std::string& value) {
    MainWindow& w = *s.window;
    core::Grid& g = w.grids.GridCurrFeed;
    if (how == GridChange::Typed) {
        EXPECT_TRUE(testing::editCell(w.GridCurrFeed, row, diet, QString::fromStdString(value)));
        return;
    }
    s.clipboard.setText(value);
    g.select(row, diet, row, diet);
    emit w.GridCurrFeed->focused();
    switch (how) {
        case GridChange::PopupPaste:
            w.aPaste->trigger();
            break;
        case GridChange::CtrlV:
            QTest::keyClick(w.GridCurrFeed, Qt::Key_V, Qt::ControlModifier);
            break;
        case GridChange::ShiftInsert:
            QTest::keyClick(w.GridCurrFeed, Qt::Key_Insert, Qt::ShiftModifier);
            break;
        case GridChange::PopupClear:
            w.Clear->trigger();
            break;
        case GridChange::CtrlX:
            QTest::keyClick(w.GridCurrFeed, Qt::Key_X, Qt::ControlModifier);
            break;
        case GridChange::Typed:
            break;
    }
}

TEST(SideBySideWindows, TheMainWindowsDietGridAndTheNutrientEditorHoldEachOthersSaves) {
    constexpr int kItem = 3;  // the third nutrient item, on row 6 of the diet grid
    struct Case {
        GridChange how;
        bool editorEdited;
    };
    const Case cases[] = {
        {GridChange::Typed, false},      {GridChange::Typed, true},      {GridChange::PopupPaste, false},
        {GridChange::PopupPaste, true},  {GridChange::CtrlV, true},      {GridChange::ShiftInsert, false},
        {GridChange::PopupClear, false}, {GridChange::PopupClear, true}, {GridChange::CtrlX, true},
    };
    for (const Case& k : cases) {
        const bool editorEdited = k.editorEdited;
        const bool emptied = k.how == GridChange::PopupClear || k.how == GridChange::CtrlX;
        const double value = emptied ? 0 : 1.37;
        const std::string where = std::string(kGridChangeNames[static_cast<int>(k.how)]) +
                                  (editorEdited ? ", edits crossing" : ", one after the other");
        testing::FreshInstall s("diet_grid_" + std::to_string(static_cast<int>(k.how)) +
                                (editorEdited ? "_crossing" : ""));
        MainWindow& w = *s.window;
        DataModel& m = *s.model;
        demoDiets(s);
        ASSERT_NE(m.NutRestrict(1, kMin, kItem), 0) << where;
        w.CmdDiet1->click();
        NutrientEditorWindow* editor = NutrientEditorWindow::instance();
        ASSERT_NE(editor, nullptr);
        const auto editValine = [&] {
            const int r = Editors::rowNamed(editor->editor.NUTS, 1, m.NutName(kItem + 1));
            EXPECT_TRUE(testing::editCell(editor->NUTS, r, 2, "0.91"));
            return r;
        };
        if (editorEdited) editValine();
        changeDietValue(s, k.how, kItem + 3, 1, "1.370");
        EXPECT_EQ(w.grids.GridCurrFeed.textMatrix(kItem + 3, 1), emptied ? "" : "1.370") << where;
        EXPECT_DOUBLE_EQ(m.NutRestrict(1, kMin, kItem), value) << where;
        if (editorEdited) {
            // The editor read the minimum before the grid changed it: it asks, and Yes shows it afresh.
            s.prompter.expectYesNo(langText(m, kTextChangedElsewhere), true);
            editor->Command4->click();
            EXPECT_TRUE(editor->isVisible()) << where;
            EXPECT_DOUBLE_EQ(m.NutRestrict(1, kMin, kItem), value) << where;
        } else {
            QEvent activate(QEvent::WindowActivate);
            QApplication::sendEvent(editor, &activate);
        }
        const int r = Editors::rowNamed(editor->editor.NUTS, 1, m.NutName(kItem + 1));
        EXPECT_DOUBLE_EQ(TextToDouble(editor->editor.NUTS.textMatrix(r, 2)), value)
            << where << ": shown afresh";
        // The editor's own edit, of diet 2, saved: the grid's edit of diet 1 stays.
        EXPECT_TRUE(testing::editCell(editor->NUTS, r, 4, "0.91"));
        editor->Command4->click();
        EXPECT_DOUBLE_EQ(m.NutRestrict(1, kMin, kItem), value) << where;
        EXPECT_DOUBLE_EQ(m.NutRestrict(2, kMin, kItem), 0.91) << where;
        EXPECT_TRUE(s.prompter.done()) << where << ::testing::PrintToString(s.prompter.problems());

        // The diets' minimums are not in the location's files: closing names them.
        const std::string question = core::unsavedWorkQuestion(m, w.workspace().changes().unsaved());
        EXPECT_NE(question.find(langText(m, kTextPartNutrientRestrictions)), std::string::npos)
            << where << question;
        if (!editorEdited || k.how != GridChange::Typed) {
            s.prompter.expectYesNoCancel(question, YesNoCancel::No);
            EXPECT_TRUE(w.close()) << where;
            EXPECT_TRUE(s.prompter.done()) << where << ::testing::PrintToString(s.prompter.problems());
            continue;
        }
        // Save Diets writes both: closing has nothing to ask.
        const fs::path folder(m.LocationFolder);
        s.prompter.expectInput(langText(m, 164) + (folder / "DemoFarm.dts").string(), "DemoFarm.dts");
        s.prompter.expectInput(langText(m, 164) + (folder / "DemoFarmrestrict.dat").string(),
                               "DemoFarmrestrict.dat");
        w.Command7->click();
        EXPECT_TRUE(w.workspace().changes().unsaved().empty());
        EXPECT_TRUE(w.close());
        EXPECT_TRUE(s.prompter.done()) << where << ::testing::PrintToString(s.prompter.problems());
    }
}

TEST(MainWindowGrids, APasteOrACutInTheTemperatureAndCalibrationDietGridsIsTakenAsTypingIs) {
    // What the model keeps of the cell: the week's temperature, or that the calibration diet changed.
    struct Case {
        const char* name;
        GridChange how;
        bool calibrationDiets;
        std::string value;
    };
    const Case cases[] = {
        {"temperature, Ctrl+V", GridChange::CtrlV, false, "25"},
        {"temperature, pop-up paste", GridChange::PopupPaste, false, "25"},
        {"calibration diet, Ctrl+V", GridChange::CtrlV, true, "1.250"},
        {"calibration diet, pop-up clear", GridChange::PopupClear, true, ""},
    };
    for (const Case& k : cases) {
        testing::FreshInstall s(std::string("grids_") + (k.calibrationDiets ? "calib_" : "temp_") +
                                std::to_string(static_cast<int>(k.how)));
        MainWindow& w = *s.window;
        DataModel& m = *s.model;
        w.show();
        s.choose("DemoFarm");
        platform::GridView* view = k.calibrationDiets ? w.GridCalibFeed : w.GridCurrTemp;
        core::Grid& g = *view->grid();
        const int row = k.calibrationDiets ? 5 : 2, col = 1;
        if (k.calibrationDiets) g.setTextMatrix(row, col, "1.1");
        ASSERT_EQ(m.CalibDietChanged(col), 0) << k.name;
        ASSERT_NE(m.WeekTemp(row), 25) << k.name;
        s.clipboard.setText(k.value);
        g.select(row, col, row, col);
        emit view->focused();
        if (k.how == GridChange::CtrlV)
            QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
        else if (k.how == GridChange::PopupPaste)
            w.aPaste->trigger();
        else
            w.Clear->trigger();
        EXPECT_EQ(g.textMatrix(row, col), k.value) << k.name;
        if (k.calibrationDiets)
            EXPECT_EQ(m.CalibDietChanged(col), 1) << k.name;
        else
            EXPECT_DOUBLE_EQ(m.WeekTemp(row), 25) << k.name;
        EXPECT_TRUE(s.prompter.done()) << k.name << ::testing::PrintToString(s.prompter.problems());
    }
}

TEST(SideBySideWindows, ChangeRequirementsReachesTheNutrientEditorOpenBesideIt) {
    constexpr int kItem = 3;
    testing::FreshInstall s("change_requirements");
    MainWindow& w = *s.window;
    DataModel& m = *s.model;
    demoDiets(s);
    w.CmdDiet1->click();
    NutrientEditorWindow* editor = NutrientEditorWindow::instance();
    ASSERT_NE(editor, nullptr);
    // A diet's value on the grid (as a run leaves it) made its minimum by Change Requirements.
    w.grids.GridCurrFeed.setTextMatrix(kItem + 3, 2, "1.41");
    w.Commandrequirements->click();
    ASSERT_DOUBLE_EQ(m.NutRestrict(2, kMin, kItem), 1.41);
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(editor, &activate);
    const int r = Editors::rowNamed(editor->editor.NUTS, 1, m.NutName(kItem + 1));
    EXPECT_DOUBLE_EQ(TextToDouble(editor->editor.NUTS.textMatrix(r, 4)), 1.41) << "shown afresh";
    editor->Command4->click();
    EXPECT_DOUBLE_EQ(m.NutRestrict(2, kMin, kItem), 1.41);
    s.prompter.expectYesNoCancel(core::unsavedWorkQuestion(m, w.workspace().changes().unsaved()),
                                 YesNoCancel::No);
    EXPECT_TRUE(w.close());
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
}

TEST(SideBySideWindows, OpenDietsReadsTheIngredientLimitsAgainAndTheirEditorShowsThem) {
    testing::FreshInstall s("open_diets_limits");
    MainWindow& w = *s.window;
    DataModel& m = *s.model;
    w.show();
    s.choose("DemoFarm");
    w.SSTab1->setCurrentIndex(1);
    const auto inFile = m.IngRestrict;
    // The second ingredient's diet-1 maximum saved for the session, then the editor opened again on it.
    w.CommandRest1->click();
    IngredientRestrictionWindow* editor = IngredientRestrictionWindow::instance();
    ASSERT_NE(editor, nullptr);
    const int r = Editors::rowNamed(editor->editor.GridRestrict, 0, m.IngName(2));
    EXPECT_TRUE(testing::editCell(editor->GridRestrict, r, 2, "0.33"));
    editor->CommandSave->click();
    ASSERT_EQ(m.IngRestrict(1, kMax, r), 0.33);
    w.CommandRest1->click();
    editor = IngredientRestrictionWindow::instance();
    ASSERT_NE(editor, nullptr);
    EXPECT_DOUBLE_EQ(TextToDouble(editor->editor.GridRestrict.textMatrix(r, 2)), 0.33);

    // Open Diets reads the location's restriction file: the limits are the file's again.
    w.Command15->click();
    EXPECT_TRUE(m.IngRestrict == inFile);
    EXPECT_TRUE(w.workspace().changes().unsaved().empty()) << "what was read is what the file holds";
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(editor, &activate);
    EXPECT_DOUBLE_EQ(TextToDouble(editor->editor.GridRestrict.textMatrix(r, 2)), inFile(1, kMax, r))
        << "the editor shows them afresh";
    // Saved unedited, it writes nothing of the session's 0.33 back, and leaves nothing to ask about.
    editor->CommandSave->click();
    EXPECT_TRUE(m.IngRestrict == inFile);
    EXPECT_TRUE(w.workspace().changes().unsaved().empty());
    EXPECT_TRUE(w.close());
    EXPECT_TRUE(s.prompter.done()) << ::testing::PrintToString(s.prompter.problems());
}

TEST(SideBySideWindows, TheCalibrationNumbersWindowFollowsTheNumbersSavedOnTheCalibrationTab) {
    for (const bool windowEdited : {false, true}) {
        testing::FreshInstall s(windowEdited ? "calib_numbers_crossing" : "calib_numbers");
        MainWindow& w = *s.window;
        DataModel& m = *s.model;
        w.show();
        s.choose("DemoFarm");
        w.CommandCalibNo->click();
        CalibNumbersWindow* numbers = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<CalibNumbersWindow*>(top); c && c->isVisible()) numbers = c;
        ASSERT_NE(numbers, nullptr);
        const std::string where = windowEdited ? "edits crossing" : "one after the other";
        // The window's edit: the males' second curve number.
        const auto editWindow = [&] { numbers->Text1->setText("0.0456"); };
        if (windowEdited) editWindow();

        // The males' first curve number typed on the calibration tab and saved by its double click.
        core::Grid& calibNo = w.grids.GridCalibNo;
        calibNo.setTextMatrix(1, kMales, "47.5");
        s.prompter.expectMessage("Saved Values");
        emit w.GridCalibNo->cellDoubleClicked(core::kCalibNoSaveRow, 0);
        ASSERT_DOUBLE_EQ(m.GrowthParam(kMales, 0), 47.5);

        if (windowEdited) {
            s.prompter.expectYesNo(langText(m, kTextChangedElsewhere), true);
            numbers->Command1->click();
            EXPECT_DOUBLE_EQ(m.GrowthParam(kMales, 0), 47.5) << where << ": nothing written back";
        } else {
            QEvent activate(QEvent::WindowActivate);
            QApplication::sendEvent(numbers, &activate);
        }
        EXPECT_DOUBLE_EQ(TextToDouble(numbers->TextWtMales->text().toStdString()), 47.5) << where;
        editWindow();
        numbers->Command1->click();
        EXPECT_DOUBLE_EQ(m.GrowthParam(kMales, 0), 47.5) << where;
        EXPECT_DOUBLE_EQ(m.GrowthParam(kMales, 1), 0.0456) << where;
        EXPECT_TRUE(s.prompter.done()) << where << ::testing::PrintToString(s.prompter.problems());
        s.prompter.expectYesNoCancel(core::unsavedWorkQuestion(m, {core::ModelPart::CalibrationNumbers}),
                                     YesNoCancel::No);
        EXPECT_TRUE(w.close());
        EXPECT_TRUE(s.prompter.done()) << where << ::testing::PrintToString(s.prompter.problems());
    }
}

}  // namespace
}  // namespace avistrel::ui
