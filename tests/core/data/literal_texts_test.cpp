// Every prompt, message, window title and tool tip takes its words from the language table: no string
// literal of the sources is handed to message(), askYesNo(), askOkCancel(), askYesNoCancel(),
// inputText(), setWindowTitle() or setToolTip(), apart from words that read the same in every
// language (the program's name) and the texts listed below that wait for their text numbers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace avistrel {
namespace {

namespace fs = std::filesystem;

// The source without its comments; string and character literals kept as they stand.
std::string withoutComments(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        if (s.compare(i, 2, "//") == 0) {
            i = s.find('\n', i);
            if (i == std::string::npos) break;
        } else if (s.compare(i, 2, "/*") == 0) {
            const std::size_t end = s.find("*/", i + 2);
            i = end == std::string::npos ? s.size() : end + 2;
        } else if (s[i] == '"' || s[i] == '\'') {
            const char quote = s[i];
            std::size_t j = i + 1;
            while (j < s.size() && s[j] != quote) j += s[j] == '\\' ? 2 : 1;
            out.append(s, i, j + 1 - i);
            i = j + 1;
        } else {
            out += s[i++];
        }
    }
    return out;
}

// A call that shows words, and the first string literal handed to it (alone or wrapped).
const std::regex& promptCall() {
    static const std::regex call(
        R"re(\b(message|askYesNo|askOkCancel|askYesNoCancel|inputText|setWindowTitle|setToolTip)\s*\(\s*(?:(?:qs|QStringLiteral|QString|QLatin1String|std::string|tr)\s*\(\s*)?"((?:[^"\\]|\\.)*)")re");
    return call;
}

struct Literal {
    std::string file;  // relative to src/
    std::string call;
    std::string text;  // the first literal handed to it
};

std::vector<Literal> literalsHandedToPrompts(const fs::path& src) {
    const std::regex& call = promptCall();
    std::vector<Literal> found;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string code = withoutComments(text.str());
        for (auto m = std::sregex_iterator(code.begin(), code.end(), call); m != std::sregex_iterator(); ++m)
            found.push_back({fs::relative(entry.path(), src).generic_string(), (*m)[1].str(), (*m)[2].str()});
    }
    return found;
}

// Words that read the same in every language.
const std::set<std::string> kSameInEveryLanguage = {
    "Avistrel",  // the program's name
};

// Texts that wait for text numbers of their own (file, first literal). Give one its text in the
// language table and take it off this list; the test fails for a text listed here that the sources
// no longer hand over, so the list only shrinks.
const std::multiset<std::pair<std::string, std::string>> kWaitingForTextNumbers = {
    {"core/data/nutrient_name_file.cpp", "The Nutrient File has to end in .nut "},
    {"core/data/nutrient_name_file.cpp", "Do you want to change the name of nutrient "},
    {"core/data/nutrient_name_file.cpp", "Do you want to change the name of your ingredient from "},
    {"core/diets/enzyme_top_off.cpp", "Ingredient number "},
    {"core/diets/enzyme_top_off.cpp", "Ingredient number "},
    {"core/diets/enzyme_top_off.cpp",
     "The Program leaves the Enzyme Enhanced Nutrient Values on the Window.  Click on 'Open "},
    {"core/diets/enzyme_top_off.cpp", "Is this the right dose  "},
    {"core/flock/stocking_density.cpp", "The flock could not be grown at "},
    {"core/flock/stocking_density.cpp", "The flock could not be grown at "},
    {"core/flock/stocking_density.cpp",
     "Enter the Birds per Square Meter to be run, Enter Zero Now or Later to Remove the Value"},
    {"core/flock/stocking_density.cpp", "Using Curren Density Equal "},
    {"core/formulation/restriction_file.cpp", "error saving restrictions: "},
    {"core/formulation/restriction_file.cpp", "error saving restrictions to "},
    {"core/grid/grid_commands.cpp", "Could not allocate memory"},
    {"core/main_window/current_calc.cpp",
     "This location has no calibration values.  Click on Desired Location and choose the location "},
    {"core/main_window/location_save.cpp", "The Chick Cost is "},
    {"core/main_window/opt_commands.cpp",
     "This sets the Optimization to find the highest value carcass for the live weight and other "},
    {"core/main_window/opt_commands.cpp",
     "Shall we set feed cost to be at or below current or let it float?  Yes to restrict, No to "},
    {"core/main_window/opt_commands.cpp",
     "This sets the minimum breast meat weight and leg-thigh meat weight to at least the value "},
    {"core/main_window/restriction_savings.cpp", "No Savings found for Diet "},
    {"core/main_window/run_calibration.cpp", "Energy is "},
    {"core/main_window/run_optimisation.cpp",
     "This Optimization could not find a lower answer with your current minimum and maximum "},
    {"core/main_window/run_optimisation.cpp",
     "The feed calculation is set to [Given Costs], we will only optimize Feed Weights"},
    {"core/main_window/spare_procedures.cpp", "Enter the Value you want for Avail Phos in Diet # "},
    {"core/matrix/feed_db_import.cpp", "DataBase File Name is "},
    {"core/matrix/feed_db_import.cpp", "There is a list of Nutrients, do you want to use it"},
    {"core/matrix/feed_db_import.cpp", "Enter your Location Name"},
    {"core/matrix/feed_db_import.cpp",
     "The Matrix, Ingredient Restrictions and Nutrient Restrictions have been saved.  Diets have not, "},
    {"core/matrix/matrix_editor.cpp",
     "The Ingredient Name will be put at the bottom and copy in the matrix values, then save for "},
    {"core/matrix/matrix_editor.cpp", "The matrix holds 100 ingredients: delete one before adding another."},
    {"core/matrix/matrix_editor.cpp", "New nutrients go from column "},
    {"core/matrix/matrix_editor.cpp", "The matrix holds 121 nutrients: delete one before adding another."},
    {"core/matrix/matrix_editor.cpp", "Do you want to change the Nutrient Column for your enzyme?"},
    {"core/matrix/pasted_table.cpp", "Are Ingredient Names in the first Column  (1) or in the top Row(2)"},
    {"core/matrix/sort_matrix.cpp", "Select a Location or Write in a Name in the Location Box"},
    {"core/matrix/sort_matrix.cpp", "Saving the Results to Excel File, change name here "},
    {"core/matrix/test_ingredient_values.cpp", "Calculate Matrix with Dose and Button Below"},
    {"core/matrix/test_ingredient_values.cpp", "Set the Name for Ingredient "},
    {"core/matrix/test_ingredient_values.cpp",
     "Do you want more conservative matrix value, enter a value here, in percent, otherwise it "},
    {"ui/diets/diet_window.cpp", "Use to import sets of diets from Excel"},
    {"ui/diets/diet_window.cpp", "Clears Diets from Main Form before transfering Diets from this form."},
    {"ui/diets/diet_window.cpp", "Moves the nutrients in these diets to the Current Flock Diet Grid"},
    {"ui/diets/diet_window.cpp", "Moves the nutrients in these diets to the Current Flock Diet Grid"},
    {"ui/diets/diet_window.cpp", "Ingredient numbers run from 1 to "},
    {"ui/diets/enzyme_set_up_window.cpp", "Enter The Dose in one Box then click this Space"},
    {"ui/diets/nutrient_editor_window.cpp",
     "Highlight Starting Diet Min and then Copy Mins and Maxs from Clipboard"},
    {"ui/diets/nutrient_editor_window.cpp", "Save Current to Permanently Save Changes"},
    {"ui/diets/nutrient_editor_window.cpp", "Highlight Nutrient and Click Here"},
    {"ui/main_window/box_commands.cpp",
     "When Thinning is On, Use the overall feed conversion for calibration (total feed/total "},
    {"ui/main_window/calibration_tab.cpp", "Final Weight of Flock"},
    {"ui/main_window/calibration_tab.cpp", "Kestovarn will be within 0.002 of given"},
    {"ui/main_window/calibration_tab.cpp", "The Final Age will be within 0.15 days of given"},
    {"ui/main_window/calibration_tab.cpp",
     "Double Click to see Male and Female Live Weights and Feed Conversions."},
    {"ui/main_window/calibration_tab.cpp",
     "When Thinning is On, Use the overall feed conversion for calibration  (total feed/total weight)."},
    {"ui/main_window/calibration_tab.cpp", "Saves the Breed Standard Growth Values"},
    {"ui/main_window/calibration_tab.cpp",
     "Shows and edits the growth curves and maintenance of males and females"},
    {"ui/main_window/current_flock_tab.cpp", "Click on a Complex"},
    {"ui/main_window/current_flock_tab.cpp",
     "When using Flock Age as target, use a whole day like 42 not 42.1"},
    {"ui/main_window/current_flock_tab.cpp", "Cost per Tonne of Live Weight Birds"},
    {"ui/main_window/current_flock_tab.cpp", "Based on Value of Bird less Feed Costs"},
    {"ui/main_window/current_flock_tab.cpp", "Saves All Changes to Filel"},
    {"ui/main_window/current_flock_tab.cpp",
     "Transfers the Restrictions of the Diets, Copy and Paste for the Least Cost Diets"},
    {"ui/main_window/current_flock_tab.cpp",
     "Shows Suggested Calcium and Available Phos values for each diet."},
    {"ui/main_window/current_flock_tab.cpp", "Suggestion for Ca and avail P % in diets by growth per day"},
    {"ui/main_window/current_flock_tab.cpp", "Shows Growth Limiting Amino Acids"},
    {"ui/main_window/current_flock_tab.cpp", "Set Ingredient Values, Price and Restrictions"},
    {"ui/main_window/menu_commands.cpp",
     "This Opens the Farm Distribution Program after Running The Current Calc button"},
    {"ui/matrix/matrix_window.cpp", "Saves Ing Values, Names and Restrictions for the Session"},
    {"ui/matrix/matrix_window.cpp", "Click on the top of the column where the new Nut goes then click here"},
    {"ui/matrix/matrix_window.cpp", "Empties the grid for a matrix pasted from a spreadsheet"},
    {"ui/matrix/sort_matrix_window.cpp", "Saves Matrix for Session Only - Save to File later"},
    {"ui/matrix/sort_matrix_window.cpp", "Saves a file that will Sort the Nutrients to your final order"},
    {"ui/matrix/sort_matrix_window.cpp", "Opens File and then Sorts Nutrients"},
    {"ui/matrix/sort_matrix_window.cpp", "Exchanges Rows and Columns"},
    {"ui/reports/grid_plot_window.cpp",
     "Shows Feeds Where Kestovarn and Cost are equal or better than the Current Diets"},
    {"ui/reports/grid_plot_window.cpp", "Protein/Amino Acids held in ratio of the selected diet"},
    {"ui/reports/grid_plot_window.cpp", "Energy Content of Diet Selected"},
    {"ui/requirements/calib_numbers_window.cpp", "Loads the Original Breed Values"},
};

TEST(LanguageTest, NoLiteralReachesAPromptATitleOrAToolTip) {
    const fs::path src = fs::path(AVISTREL_DATA_DIR).parent_path() / "src";
    std::multiset<std::pair<std::string, std::string>> waiting = kWaitingForTextNumbers;
    const std::vector<Literal> found = literalsHandedToPrompts(src);
    EXPECT_GT(found.size(), 0u) << "the scan found nothing in " << src;
    for (const Literal& l : found) {
        if (kSameInEveryLanguage.contains(l.text)) continue;
        if (const auto w = waiting.find({l.file, l.text}); w != waiting.end()) {
            waiting.erase(w);
            continue;
        }
        ADD_FAILURE() << l.file << ": " << l.call << "(\"" << l.text
                      << "\"...) shows English in every language; take its text from the language table";
    }
    for (const auto& [file, text] : waiting)
        ADD_FAILURE() << file << ": \"" << text
                      << "\" is no longer handed over as it stands; take it off the list";
}

// The scan itself: it finds a literal however the call is written, and skips comments.
TEST(LanguageTest, LiteralScanFindsWrappedAndSplitCallsAndSkipsComments) {
    const std::string code = withoutComments(
        "// prompter.message(\"in a comment\");\n"
        "/* setToolTip(\"in a block\") */\n"
        "w->setWindowTitle(qs(\"wrapped\"));\n"
        "prompter.askYesNo(\n    \"split \" + name);\n"
        "prompter.message(langText(m, kTextX));\n");
    EXPECT_EQ(code.find("in a comment"), std::string::npos);
    EXPECT_EQ(code.find("in a block"), std::string::npos);
    const std::regex& call = promptCall();
    std::vector<std::string> texts;
    for (auto m = std::sregex_iterator(code.begin(), code.end(), call); m != std::sregex_iterator(); ++m)
        texts.push_back((*m)[2].str());
    EXPECT_EQ(texts, (std::vector<std::string>{"wrapped", "split "}));
}

}  // namespace
}  // namespace avistrel
