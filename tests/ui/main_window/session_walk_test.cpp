// Random sessions of work on the real main window, each on a desktop with a decimal point or a
// decimal comma, judged by what the program's files hold: after every command the session is
// compared with a fresh start of the program on its folder, field by field, and what differs is
// exactly the unsaved work; after a save the figures are the fresh start's; after Exit the program
// started again holds the session's work unless the user discarded it; Cancel changes nothing; the
// same inputs give the same figures; the window shows what the model holds; and no file appears
// that the user did not name. A failing session shrinks to a short one, which then becomes a plain
// test below.
//
// Without RC_PARAMS a run draws a seed of its own for six sessions and prints it; a longer run:
//   RC_PARAMS="seed=N max_success=25" build/dev/tests/avistrel_ui_tests --gtest_filter='SessionWalk.*'
// (RC_PARAMS takes RapidCheck's settings: seed=N to repeat a run, max_success=N sessions).
#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/state.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QModelIndex>
#include <QPointF>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <array>
#include <cctype>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <iostream>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <random>

#include <unistd.h>

#include "core/data/diet_file.h"
#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_ids.h"
#include "core/data/today.h"
#include "core/flock/flock_definition.h"
#include "core/main_window/location_choice.h"
#include "core/main_window/program_folder.h"
#include "core/main_window/window_boxes.h"
#include "core/main_window/window_settings.h"
#include "core/matrix/feed_db_import.h"
#include "core/workspace/main_form.h"
#include "core/workspace/model_changes.h"
#include "core/workspace/workspace.h"
#include "platform/qt/grid_view.h"
#include "platform/qt/qt_clipboard.h"
#include "platform/qt/window_opening.h"
#include "support/answering_prompter.h"
#include "support/cell_edit.h"
#include "support/kept_fields.h"
#include "ui/diets/diet_window.h"
#include "ui/diets/diets_commands.h"
#include "ui/diets/ingredient_restriction_window.h"
#include "ui/diets/nutrient_editor_window.h"
#include "ui/flock/carcass_values_window.h"
#include "ui/flock/flock_commands.h"
#include "ui/flock/flock_definition_window.h"
#include "ui/flock/optimisation_limits_windows.h"
#include "ui/main_window/calibration_commands.h"
#include "ui/main_window/current_flock_commands.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/optimisation_commands.h"
#include "ui/main_window/test_ingredient_commands.h"
#include "ui/matrix/matrix_commands.h"
#include "ui/matrix/feed_db_window.h"
#include "ui/matrix/matrix_window.h"
#include "ui/matrix/sort_matrix_window.h"
#include "ui/matrix/test_ingredient_values_window.h"
#include "ui/requirements/requirements_commands.h"
#include "ui/requirements/units_window.h"

namespace avistrel::ui {
namespace {

namespace fs = std::filesystem;
using core::AnsweringPrompter;
using Kind = AnsweringPrompter::Kind;
using Answer = AnsweringPrompter::Answer;

Answer yesAnswer(bool yes) {
    Answer a;
    a.yes = yes;
    return a;
}
Answer threeWayAnswer(core::YesNoCancel answer) {
    Answer a;
    a.threeWay = answer;
    return a;
}
Answer textAnswer(std::string text) {
    Answer a;
    a.text = std::move(text);
    return a;
}
Answer fileAnswer(fs::path file) {
    Answer a;
    a.file = std::move(file);
    return a;
}

// The second location, beside the demo location: another flock on the same matrix.
constexpr const char* kSecondLocation = "Farm2";
// A location whose settings hold a flock size no box takes: choosing it is refused.
constexpr const char* kRefusedLocation = "Farm9";

// ---------------------------------------------------------------------------------------------
// The program under test.

// Whether `text` is the language text n, whatever its marks hold.
// The text ends with text n of the language table (a question after a list of parts).
bool endsWithText(const DataModel& m, int n, const std::string& text) {
    const std::string& end = langText(m, n);
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool isText(const DataModel& m, int n, const std::string& text) {
    const std::string& pattern = langText(m, n);
    std::size_t at = 0, from = 0;
    bool first = true;
    while (from <= pattern.size()) {
        std::size_t mark = pattern.find('#', from);
        while (mark != std::string::npos &&
               !(mark + 1 < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[mark + 1]))))
            mark = pattern.find('#', mark + 1);
        const std::string piece =
            pattern.substr(from, mark == std::string::npos ? std::string::npos : mark - from);
        if (first) {
            if (text.compare(0, piece.size(), piece) != 0) return false;
            at = piece.size();
        } else {
            const std::size_t found = mark == std::string::npos ? text.rfind(piece) : text.find(piece, at);
            if (found == std::string::npos || found < at) return false;
            at = found + piece.size();
        }
        first = false;
        if (mark == std::string::npos) return at == text.size();
        from = mark + 2;
    }
    return true;
}

std::string text(const QLineEdit* box) { return box->text().trimmed().toStdString(); }

// The age target chosen and an age typed into its box and left with Enter, as the user does.
void typeAge(MainWindow& w, const std::string& age) {
    w.SSTab1->setCurrentIndex(core::kCurrentFlockTab);
    w.combotarget->setCurrentIndex(core::kTargetAge);
    emit w.combotarget->activated(core::kTargetAge);
    w.Text6->selectAll();
    QTest::keyClicks(w.Text6, QString::fromStdString(age));
    QTest::keyClick(w.Text6, Qt::Key_Return);
}

// The program's folder, as a name and the text of each file.
using FolderText = std::map<std::string, std::string>;

FolderText folderText(const fs::path& folder, bool inputsOnly = false) {
    FolderText files;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        if (!e.is_regular_file()) continue;
        // What a run writes for the user to read (the daily growth file, the optimisation's report)
        // is read by no start.
        const std::string name = e.path().filename().string();
        if (inputsOnly && (name.ends_with("Daily.txt") || name.starts_with("OPT"))) continue;
        std::ifstream in(e.path(), std::ios::binary);
        files[fs::relative(e.path(), folder).generic_string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

// What a session is on: the model's parts, the fields the flock's figures come from, and what the
// main window shows of them.
struct Look {
    std::array<std::uint64_t, core::kModelParts> parts{};
    std::vector<std::string> fields;
    std::vector<std::string> shown;
};

// The figures of a Current Calc, as the window shows them.
std::vector<std::string> figuresOf(MainWindow& w, core::Workspace& ws) {
    std::vector<std::string> r;
    const bool completed = w.currentFlock->lastCurrentCalc().completed();
    r.push_back(completed ? "completed" : "not completed");
    for (QLineEdit* box :
         {w.textCurrLivewt, w.TextCurrFG, w.Text8, w.Text6, w.TextCostperTon, w.TextProfitperBird})
        r.push_back(box->objectName().toStdString() + "=" + text(box));
    // The feed amount row is what a run grows when the diets change by age and the target is no
    // total of feed: a run that stopped grew none, and the row still shows the amounts of the last
    // run that did, or of the files where there was none this session. Those are no figures of the
    // run (no file need keep them, as no run's results), and a fresh start cannot show the session's.
    const bool grownAmounts =
        ws.model().DietChangeBasis == 0 && w.combotarget->currentIndex() != core::kTargetTotalFeed;
    if (!completed && grownAmounts) return r;
    for (int k = 1; k <= 4; ++k)
        r.push_back("feed" + std::to_string(k) + "=" + ws.grids().GridCurrFeed.textMatrix(3, k));
    return r;
}

Look lookOf(MainWindow& w, core::Workspace& ws) {
    const DataModel& m = ws.model();
    Look look;
    for (int p = 0; p < core::kModelParts; ++p)
        look.parts[p] = core::partFingerprint(m, ws.grids(), static_cast<core::ModelPart>(p));
    const auto field = [&](const char* name, const auto& value) {
        std::ostringstream s;
        s.precision(17);
        s << name << "=" << value;
        look.fields.push_back(s.str());
    };
    field("LocationName", m.LocationName);
    field("FlockSex", m.FlockSex);
    field("FinalWeight", m.FinalWeight);
    field("FlockSize", m.FlockSize);
    field("ChickCost", m.ChickCost);
    field("MillHaulCost", m.MillHaulCost);
    field("BirdPrice", m.BirdPrice);
    field("ThinType", m.ThinType);
    for (int k = 0; k <= 3; ++k) field(("Density(" + std::to_string(k) + ")").c_str(), m.Density(k));
    for (int k = 1; k <= 8; ++k)
        field(("CalibTempByWeek(" + std::to_string(k) + ")").c_str(), m.CalibTempByWeek(k));
    for (int sex = 0; sex <= 2; ++sex) {
        field(("MaintAdj(" + std::to_string(sex) + ")").c_str(), m.MaintAdj(sex));
        for (int k = 0; k <= 10; ++k)
            field(("GrowthParam(" + std::to_string(sex) + "," + std::to_string(k) + ")").c_str(),
                  m.GrowthParam(sex, k));
    }
    field("DietCount", m.DietCount);
    field("DietChangeBasis", m.DietChangeBasis);
    for (int sex = 0; sex <= 3; ++sex)
        for (int d = 1; d <= 4; ++d)
            field(("DietEndAge(" + std::to_string(sex) + "," + std::to_string(d) + ")").c_str(),
                  m.DietEndAge(sex, d));
    for (int c = 1; c < ws.grids().GridCurrFeed.cols(); ++c)
        field(("diet heading " + std::to_string(c)).c_str(), ws.grids().GridCurrFeed.textMatrix(0, c));
    for (QLineEdit* box :
         {w.textCurrLivewt, w.TextFlockSize, w.textCurrDiet, w.Text3, w.Text5, w.TextCalibDiet})
        look.shown.push_back(box->objectName().toStdString() + "=" + text(box));
    look.shown.push_back("ComboCurrSex=" + std::to_string(w.ComboCurrSex->currentIndex()));
    look.shown.push_back("List1=" + w.List1->currentText().toStdString());
    const core::Grid& g = ws.grids().GridCurrFeed;
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c) look.shown.push_back(g.textMatrix(r, c));
    return look;
}

// The lines of a and b that differ, for a failure's message.
std::string differences(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    std::string out;
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const std::string x = i < a.size() ? a[i] : "(none)", y = i < b.size() ? b[i] : "(none)";
        if (x != y) out += "  session " + x + " / fresh " + y + "\n";
    }
    return out;
}

std::string partName(int p) {
    static const char* const names[] = {
        "Matrix",       "NutrientRestrictions", "IngredientRestrictions", "Diets",       "Units",
        "EnzymeTopOff", "CalibrationNumbers",   "CarcassParts",           "Calibration", "Costs",
        "FlockSize",    "WeekTemperatures",     "FlockTarget"};
    static_assert(std::size(names) == core::kModelParts, "a name for every part");
    return names[p];
}

// A start of the program over a copy of the folder as it is now, choosing the location: what the
// session must match. The same folder and location give the same start, so it is kept.
struct FreshStart {
    Look chosen;                            // just after choosing
    std::shared_ptr<const DataModel> model;  // the model then, its paths those of the session's folder
    std::vector<std::string> dietNames;     // the diet grid's headings and which diets show nutrients
    std::vector<double> dietValues;         // the diets' values the grid shows (dietValuesOf)
    std::vector<std::string> figures;       // then a Current Calc
    // Whether that Current Calc grew the flock to the age asked for: a start whose run to the live
    // weight stops (a diet its restrictions cannot meet) is never let grow to an age.
    bool ageReached = true;
    std::vector<std::string> told;          // what the start told and asked, for a failure's message
};

// What the diet grid keeps besides the model: each diet's name, and whether it shows its nutrients
// in the rows of a diet file (Save All Current writes the diets shown as the diet file).
std::vector<std::string> dietNamesOf(const core::Grid& g) {
    std::vector<std::string> names;
    for (int c = 1; c < g.cols(); ++c) {
        bool shown = false;
        for (int r = 4; r < std::min(g.rows(), kDietBlockLines) && !shown; ++r) shown = !g.textMatrix(r, c).empty();
        names.push_back(g.textMatrix(0, c) + (shown ? "" : " (no nutrients)"));
    }
    return names;
}

// The work as a save writes it: a programme whose last diets show no energy (emptied, or left empty
// by a formulation that failed) ends at the last diet that shows one, as the diet file keeps it.
struct SavedWork {
    std::shared_ptr<const DataModel> model;
    std::vector<std::string> dietNames;
};
SavedWork asSaved(const DataModel& m, const core::Grid& currFeed) {
    auto model = std::make_shared<DataModel>(m);
    core::Grid grid = currFeed;
    core::endProgrammeAtItsLastDiet(grid, *model);
    return {model, dietNamesOf(grid)};
}

// The diets of the programme as the grid shows them: each diet's price and nutrients. With costs
// given they are the diets grown; the feed row is what a run works out. A price cell that notes a
// formulation broke its restrictions reads as no price, as a run reads it; given the model, it reads
// as a diet file keeps it instead, the price alone (the note is a run's finding, not the diet's).
std::vector<double> dietValuesOf(const core::Grid& g, int diets, const DataModel* filedBy = nullptr) {
    std::vector<double> values;
    for (int c = 1; c <= std::min(diets, kMaxDiet) && c < g.cols(); ++c)
        for (int r = kDietPriceRow; r < std::min(g.rows(), kDietBlockLines); ++r) {
            if (r == kDietPriceRow + 1) continue;
            std::string text = g.textMatrix(r, c);
            // A note shown before a language switch is the same note.
            for (int language = 0; filedBy && r == kDietPriceRow && language <= filedBy->Lingafranca.upper(0);
                 ++language) {
                const std::string note = TrimTrailingBlanks(filedBy->Lingafranca(language, kTextInfeasible));
                if (note.empty() || !text.starts_with(note)) continue;
                text.erase(0, text.find_first_not_of(' ', note.size()));
                break;
            }
            values.push_back(TextToDouble(text));
        }
    return values;
}

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (std::size_t k = 0; k < names.size(); ++k) out += (k == 0 ? "" : ", ") + names[k];
    return out;
}

// The desktops a session runs on: a decimal point (the C locale) or a decimal comma (pt_BR).
QLocale desktopLocale(bool comma) { return comma ? QLocale(QLocale::Portuguese, QLocale::Brazil) : QLocale::c(); }

// A number as the user types it in the number format in force.
std::string typedNumber(const DataModel& m, double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.4g", value);
    std::string typed = buffer;
    if (m.DecimalComma == 1)
        for (char& c : typed)
            if (c == '.') c = ',';
    return typed;
}

// The rules every start answers choosing a location by: the questions the location's files raise
// are answered alike in the session and in a fresh start.
void answerChoosing(AnsweringPrompter& prompter, const DataModel& m) {
    prompter.answer([&m](Kind k, const std::string& t) -> std::optional<Answer> {
        if (k == Kind::YesNo && isText(m, kTextLoadSavedRestrictions, t)) return yesAnswer(true);
        // The session's unsaved work goes with the location left.
        if (k == Kind::YesNoCancel && endsWithText(m, kTextSaveBeforeLocation, t))
            return threeWayAnswer(core::YesNoCancel::No);
        return std::nullopt;
    });
}

// What the program leaves behind outside its model and files: windows closed but not yet deleted
// (their deletion waits for the event loop), messages waiting for the event loop, the clipboard's
// text. A session starts and ends with none of them, so that it runs alike whatever ran before it.
void leaveNothingBehind() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) w->close();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QGuiApplication::clipboard()->clear();
}

// The program's event loop between two commands: what a command left for it (a message told once the
// focus moved, a window deleted once closed) is done before the next command.
void betweenCommands() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A fresh start depends only on the files it starts on, the location chosen, the language, the age
// typed and the cost choice: kept for every session of the run, so that a session shrunk or run again
// asks for no start twice.
using FreshKey = std::tuple<FolderText, std::string, int, bool, std::string, int>;
std::map<FreshKey, FreshStart>& freshStarts() {
    static std::map<FreshKey, FreshStart> kept;
    return kept;
}

class Program {
  public:
    // Every session starts in a folder of its own, seeded afresh and always named alike, on one day.
    Program(std::string name, bool commaDesktop)
        : comma_(commaDesktop), desktopBefore_(QLocale()), numbersBefore_(std::setlocale(LC_NUMERIC, nullptr)) {
        // The desktop's numbers, for Qt and for the C library alike, whatever desktop the tests run on.
        QLocale::setDefault(desktopLocale(comma_));
        if (!std::setlocale(LC_NUMERIC, comma_ ? "pt_BR.UTF-8" : "C")) std::setlocale(LC_NUMERIC, "C");
        leaveNothingBehind();
        folder_ =
            fs::temp_directory_path() / ("avistrel_ui_sessions_" + name + "_" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::remove_all(freshFolder());
        core::seedProgramFolder(AVISTREL_DATA_DIR, folder_);
        makeSecondLocation();
        start();
    }
    ~Program() {
        window_.reset();
        workspace_.reset();
        leaveNothingBehind();
        fs::remove_all(folder_);
        fs::remove_all(freshFolder());
        QLocale::setDefault(desktopBefore_);
        std::setlocale(LC_NUMERIC, numbersBefore_.c_str());
    }

    MainWindow& w() { return *window_; }
    core::Workspace& ws() { return *workspace_; }
    DataModel& m() { return workspace_->model(); }
    AnsweringPrompter& prompter() { return prompter_; }
    const fs::path& folder() const { return folder_; }
    const std::string& location() const { return location_; }

    // The program started (again) on its folder, with no location chosen.
    void start() {
        window_.reset();
        workspace_.reset();
        leaveNothingBehind();
        workspace_ = std::make_unique<core::Workspace>(prompter_, clipboard_);
        window_ = std::make_unique<MainWindow>(*workspace_, ProgramPaths{AVISTREL_DATA_DIR, folder_});
        RC_ASSERT(window_->startUp());
        location_.clear();
        lastCalc_.reset();
    }

    // The location chosen from the list, as the user does.
    bool choose(const std::string& name) {
        const int i = w().List1->findText(QString::fromStdString(name));
        if (i < 0) return false;
        w().List1->setCurrentIndex(i);
        emit w().List1->activated(i);
        if (m().LocationName == name) location_ = name;
        return true;
    }

    // Current Calc, as the user runs it: on the same inputs as the Current Calc before, the same
    // figures.
    void currentCalc(const std::string& command) {
        w().SSTab1->setCurrentIndex(core::kCurrentFlockTab);
        // Current Calc waits for a location's diets: until then the button runs nothing, and the boxes
        // show what the user typed in them, no figures of a run to hold against the last run's.
        if (!w().Command1->isEnabled()) {
            const std::vector<std::string> before = figuresOf(w(), ws());
            w().Command1->click();
            const std::vector<std::string> after = figuresOf(w(), ws());
            if (after != before)
                RC_FAIL(command + ": Current Calc, which waits for a location's diets, changed the boxes:\n" +
                        differences(after, before));
            return;
        }
        // The target is an input too: the choice and the box of the target chosen.
        const bool age = w().combotarget->currentIndex() == core::kTargetAge;
        const std::string target = (age ? "age " : "live weight ") + text(age ? w().Text6 : w().textCurrLivewt);
        // With costs given the diets grown are the grid's as they stand (Run LP, a cell typed, a
        // transfer replace them); at least cost the run formulates its own from the model.
        const int costs = w().LPCHOICE->currentIndex();
        const std::vector<double> given = costs == core::kGivenCosts
                                              ? dietValuesOf(ws().grids().GridCurrFeed, m().DietCount)
                                              : std::vector<double>{};
        // Diets changed by amount: the grid's feed row is the amount of each, which a run reads.
        std::vector<std::string> amounts;
        if (m().DietChangeBasis != 0)
            for (int k = 1; k <= std::min(m().DietCount, kMaxDiet) && k < ws().grids().GridCurrFeed.cols(); ++k)
                amounts.push_back(ws().grids().GridCurrFeed.textMatrix(core::kFeedRow, k));
        w().Command1->click();
        Calc calc{std::make_shared<DataModel>(m()), dietNamesOf(ws().grids().GridCurrFeed), figuresOf(w(), ws()),
                  target, costs, given, amounts};
        if (lastCalc_ && lastCalc_->dietNames == calc.dietNames && lastCalc_->target == calc.target &&
            lastCalc_->costs == calc.costs && lastCalc_->givenDiets == calc.givenDiets &&
            lastCalc_->amounts == calc.amounts &&
            testing::keptFieldsThatDiffer(*lastCalc_->model, *calc.model).empty() &&
            lastCalc_->figures != calc.figures)
            RC_FAIL(command + ": Current Calc on the inputs of the Current Calc before gives other figures:\n" +
                    differences(calc.figures, lastCalc_->figures));
        lastCalc_ = std::move(calc);
    }

    // What a fresh start on the folder as it is now gives for the location, the user switching to the
    // language given (by default the session's) first. No file keeps a target age (the settings keep
    // the final live weight): a user who grows the flock to an age types it again before Current Calc,
    // after growing it to the live weight first where the program asks for that.
    // The cost choice is the user's, kept by no file: a start chooses the location at least cost, and
    // a user who grows the flock as the session does picks the session's choice (costs < 0: as chosen).
    const FreshStart& fresh(const std::string& name, int inLanguage = -1, const std::string& ageTarget = {},
                            int costs = -1) {
        const FolderText files = folderText(folder_, true);
        const int language = inLanguage >= 0 ? inLanguage : m().Language;
        const auto key = std::make_tuple(files, name, language, comma_, ageTarget, costs);
        if (const auto kept = freshStarts().find(key); kept != freshStarts().end()) return kept->second;
        const fs::path copy = freshFolder();
        fs::remove_all(copy);
        fs::copy(folder_, copy, fs::copy_options::recursive);
        FreshStart f;
        {
            AnsweringPrompter prompter;
            platform::QtClipboard clipboard;
            core::Workspace ws(prompter, clipboard);
            answerChoosing(prompter, ws.model());
            MainWindow w(ws, ProgramPaths{AVISTREL_DATA_DIR, copy});
            RC_ASSERT(w.startUp());
            // The user switches to the session's language first.
            if (ws.model().Language != language) w.switchLanguage(language);
            if (!name.empty()) {
                const int i = w.List1->findText(QString::fromStdString(name));
                RC_ASSERT(i >= 0);
                w.List1->setCurrentIndex(i);
                emit w.List1->activated(i);
            }
            // The files the session saved open again: a start that refuses them has lost the work.
            if (!name.empty() && ws.model().LocationName != name) {
                std::string said;
                for (const std::string& t : prompter.shown()) said += "\n  " + t;
                RC_FAIL("a fresh start on the folder does not open " + name + ":" + said);
            }
            f.chosen = lookOf(w, ws);
            // The fresh start runs on a copy of the folder.
            f.model = placed(ws.model(), copy);
            f.dietNames = dietNamesOf(ws.grids().GridCurrFeed);
            f.dietValues = dietValuesOf(ws.grids().GridCurrFeed, ws.model().DietCount);
            w.SSTab1->setCurrentIndex(core::kCurrentFlockTab);
            if (costs >= 0) w.LPCHOICE->setCurrentIndex(costs);
            if (!ageTarget.empty()) typeAge(w, ageTarget);
            w.Command1->click();
            // A program that has grown no flock to a live weight since it started asks for that
            // before an age (the target list back on the live weight): the user does so, and grows
            // the flock to the age again.
            if (!ageTarget.empty() && w.combotarget->currentIndex() != core::kTargetAge) {
                w.Command1->click();
                typeAge(w, ageTarget);
                w.Command1->click();
            }
            f.ageReached = ageTarget.empty() || w.combotarget->currentIndex() == core::kTargetAge;
            f.figures = figuresOf(w, ws);
            f.told = prompter.shown();
            w.hide();
        }
        fs::remove_all(copy);
        betweenCommands();
        // Each start kept holds a whole model: a long run keeps the last few dozen.
        if (freshStarts().size() > 48) freshStarts().clear();
        return freshStarts().emplace(key, std::move(f)).first->second;
    }

    // The names of the files the user may see appear with the next command: the location's files
    // and reports, which carry a name the user gave. The program's own settings may appear at any time.
    void allowFilesOf(const std::string& name) { allowed_.insert(name); }

    // Every check after a command.
    void check(const std::string& command) {
        location_ = m().LocationName;
        checkFiles(command);
        checkShownIsModel(command);
        const bool asFiled = checkUnsaved(command);
        if (saved_ && asFiled) checkSavedFigures(command);
        saved_ = false;
        allowed_.clear();
    }

    // The files now in the folder, to tell those that appear by the next command. The files of the
    // location in force (its results, its side files) carry the name the user chose it by.
    void noteFiles() {
        allowed_.insert(location_);
        files_.clear();
        for (const auto& [name, text] : folderText(folder_)) files_.insert(name);
    }

  private:
    fs::path freshFolder() const { return folder_.string() + "_fresh"; }

    void makeSecondLocation() {
        for (const char* ending : {".stg", ".cal", ".clb", ".crc", ".dts", "Matrix.txt", "restrict.dat"}) {
            const fs::path from = folder_ / (std::string("DemoFarm") + ending);
            if (fs::exists(from)) fs::copy_file(from, folder_ / (kSecondLocation + std::string(ending)));
        }
        // Another flock: females, a lighter target, a smaller flock.
        std::ifstream in(folder_ / "Farm2.stg", std::ios::binary);
        std::string stg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        const auto replace = [&](const std::string& from, const std::string& to) {
            const std::size_t at = stg.find(from);
            RC_ASSERT(at != std::string::npos);
            stg.replace(at, from.size(), to);
        };
        replace("DemoFarm\r\n", std::string(kSecondLocation) + "\r\n");
        replace("\"Flock Sex\"\r\nM\r\n", "\"Flock Sex\"\r\nF\r\n");
        replace("\"Final Live Weight\"\r\n2.8\r\n", "\"Final Live Weight\"\r\n2.4\r\n");
        replace(" 25000\r\n", " 18000\r\n");
        std::ofstream(folder_ / "Farm2.stg", std::ios::binary) << stg;
        for (const char* ending : {".stg", ".cal", ".clb", ".crc", ".dts", "Matrix.txt", "restrict.dat"})
            fs::copy_file(folder_ / (kSecondLocation + std::string(ending)),
                          folder_ / (kRefusedLocation + std::string(ending)));
        replace(std::string(kSecondLocation) + "\r\n", std::string(kRefusedLocation) + "\r\n");
        replace(" 18000\r\n", " 10000001\r\n");
        std::ofstream(folder_ / (kRefusedLocation + std::string(".stg")), std::ios::binary) << stg;
    }

    void checkFiles(const std::string& command) {
        allowed_.insert(location_);
        for (const auto& [name, text] : folderText(folder_)) {
            // The program's own files: its window settings, and the database import's matching kept
            // for the next import.
            if (files_.count(name) || name == core::kWindowSettingsFileName || name == core::kMatchFileName) continue;
            bool named = false;
            for (const std::string& stem : allowed_)
                if (!stem.empty() && name.find(stem) != std::string::npos) named = true;
            if (!named) RC_FAIL(command + ": a file nobody named appeared: " + name);
        }
        noteFiles();
    }

    void checkShownIsModel(const std::string& command) {
        const DataModel& mm = m();
        MainWindow& ww = w();
        const auto same = [&](const char* what, const std::string& shown, const std::string& held) {
            if (shown != held)
                RC_FAIL(command + ": " + what + " shows " + shown + " where the model holds " + held);
        };
        same("the flock's sex", std::to_string(ww.ComboCurrSex->currentIndex()), std::to_string(mm.FlockSex));
        if (!location_.empty()) {
            same("the number of diets", text(ww.textCurrDiet), std::to_string(mm.DietCount));
            same("the location list", ww.List1->currentText().toStdString(), mm.LocationName);
            same("Flock Size", text(ww.TextFlockSize), std::to_string(mm.FlockSize));
            // The weekly temperatures as the location's choice shows the model's.
            core::Grid temps = ws().grids().GridCurrTemp;
            core::showTemperatures(mm, temps);
            for (int r = temps.fixedRows(); r < temps.rows(); ++r)
                same(("week " + temps.textMatrix(r, 0) + "'s temperature").c_str(),
                     QString::fromStdString(ws().grids().GridCurrTemp.textMatrix(r, 1)).trimmed().toStdString(),
                     QString::fromStdString(temps.textMatrix(r, 1)).trimmed().toStdString());
        }

    }

    // The model with the program's folder named alike wherever it runs: a fresh start runs on a copy,
    // and a start kept serves every session with the same files.
    static std::shared_ptr<const DataModel> placed(const DataModel& model, const fs::path& folder) {
        auto m = std::make_shared<DataModel>(model);
        const std::string from = folder.string();
        for (std::string* path :
             {&m->ProgramFolder, &m->LocationFolder, &m->CalibFileName, &m->SettingsFileName, &m->MatrixFileName,
              &m->CarcFileName, &m->DietFileName, &m->RestrictFileName, &m->CalFileName, &m->MatFileName,
              &m->ReportFileName, &m->DietFileFolder, &m->StopFileFolder, &m->LocationScratch})
            for (std::size_t at = path->find(from); at != std::string::npos; at = path->find(from, at))
                path->replace(at, from.size(), "<program folder>");
        return m;
    }

    // The unsaved work, judged by what the files hold: a fresh start on the folder as it is now,
    // choosing the location in force, and the session's model compared with it field by field. A
    // field that differs is work the program must know unsaved (the close asks about it); a part the
    // program holds unsaved must differ from its files. True when the session holds what the files
    // hold.
    bool checkUnsaved(const std::string& command) {
        const FreshStart& filed = fresh(location_);
        std::vector<std::string> differ = testing::keptFieldsThatDiffer(*placed(m(), folder_), *filed.model);
        if (dietNamesOf(ws().grids().GridCurrFeed) != filed.dietNames) differ.push_back("diet names");
        if (w().LPCHOICE->currentIndex() == core::kGivenCosts &&
            dietValuesOf(ws().grids().GridCurrFeed, m().DietCount, &m()) != filed.dietValues)
            differ.push_back("diet values");
        const core::ModelParts unsaved = ws().changes().unsaved();
        core::ModelParts differs;
        std::vector<std::string> partless;
        for (const std::string& f : differ) {
            if (const auto part = testing::partOfField(f))
                differs |= core::ModelParts{*part};
            else
                partless.push_back(f);
        }
        const auto fieldsOf = [&](int p) {
            std::vector<std::string> of;
            for (const std::string& f : differ)
                if (testing::partOfField(f) == static_cast<core::ModelPart>(p)) of.push_back(f);
            return of;
        };
        for (int p = 0; p < core::kModelParts; ++p) {
            // No file is read back into what Run Calibration fitted to: a fresh start cannot tell
            // whether a fit is saved (Save Calibration is checked to write it).
            if (p == static_cast<int>(core::ModelPart::Calibration)) continue;
            const bool different = differs.has(static_cast<core::ModelPart>(p));
            const bool marked = unsaved.has(static_cast<core::ModelPart>(p));
            if (different != marked)
                RC_FAIL(command + ": " + partName(p) +
                        (marked ? " is unsaved work, yet the files hold it"
                                : " differs from the files (" + joined(fieldsOf(p)) + "), yet is no unsaved work"));
        }
        if (!partless.empty() && unsaved.empty())
            RC_FAIL(command + ": " + joined(partless) + " differ from the files, yet nothing is unsaved work");
        return differ.empty();
    }

    // After a save that left the session as its files hold it, the session's Current Calc is a fresh
    // start's, on the same target.
    void checkSavedFigures(const std::string& command) {
        const bool age = w().combotarget->currentIndex() == core::kTargetAge;
        const std::string ageTarget = age ? text(w().Text6) : "";
        // Grown as the session grows it: an earlier run may have put the session on the costs given.
        const int costs = w().LPCHOICE->currentIndex();
        const FreshStart& filed = fresh(location_, -1, ageTarget, costs == core::kGivenCosts ? costs : -1);
        const std::vector<std::string> expected = filed.figures;
        const bool freshGrewToTheAge = filed.ageReached;
        currentCalc(command);
        // Grown to the age on the road the fresh start takes: a live weight first when asked for.
        if (age && w().combotarget->currentIndex() != core::kTargetAge) {
            currentCalc(command);
            typeAge(w(), ageTarget);
            currentCalc(command);
        }
        const std::vector<std::string> figures = figuresOf(w(), ws());
        // A fresh start whose run to the live weight stopped is held on that target: its run stopped
        // on the files' diets, and so must the session's run to the age on the same diets. A stopped
        // run shows no figures, only the target in force, which is then each start's own.
        if (!freshGrewToTheAge) {
            if (figures.front() != expected.front())
                RC_FAIL(command + ": with everything saved, Current Calc " + figures.front() +
                        " where a fresh start's run to the live weight, needed before an age, " + expected.front() +
                        ":\n" + differences(figures, expected));
            return;
        }
        if (figures != expected)
            RC_FAIL(command + ": with everything saved, Current Calc differs from a fresh start's:\n" +
                    differences(figures, expected));
    }

  public:
    // The program ended by a close: started again on its folder, the location it closed on chosen,
    // it holds what the session held, unless the user discarded the work when asked.
    void checkClosed(const std::string& command, const DataModel& atClose, const std::string& location,
                     const std::vector<std::string>& dietNames, bool discarded) {
        if (discarded) return;
        const FreshStart& filed = fresh(location, atClose.Language);
        std::vector<std::string> differ;
        // The diet file as last read (its diets and their count) is the file before the save the close
        // made: the save wrote the diets the grid showed, which a start reads back in its place.
        for (const std::string& f : testing::keptFieldsThatDiffer(*placed(atClose, folder_), *filed.model))
            if (!f.starts_with("DietFile") && f != "DietCountCopy") differ.push_back(f);
        if (dietNames != filed.dietNames)
            differ.push_back("diet names (" + joined(dietNames) + " against " + joined(filed.dietNames) + ")");
        if (!differ.empty())
            RC_FAIL(command + ": started again, the program lost " + joined(differ) + " of the session" +
                    (filed.told.empty() ? "" : "; the start told: " + joined(filed.told)));
    }

    // A step that changes nothing of the model kept: what it left is what it found.
    void checkUnchanged(const std::string& command, const DataModel& before,
                        const std::vector<std::string>& dietNamesBefore) {
        std::vector<std::string> differ = testing::keptFieldsThatDiffer(before, m());
        if (dietNamesBefore != dietNamesOf(ws().grids().GridCurrFeed)) differ.push_back("diet names");
        if (!differ.empty()) RC_FAIL(command + ": changed " + joined(differ));
    }
    void saved() { saved_ = true; }
    bool commaDesktop() const { return comma_; }

  private:

    fs::path folder_;
    AnsweringPrompter prompter_;
    platform::QtClipboard clipboard_;
    std::unique_ptr<core::Workspace> workspace_;
    std::unique_ptr<MainWindow> window_;
    std::string location_;
    std::set<std::string> files_;
    std::set<std::string> allowed_;
    FixedToday day_{CalendarDate{2026, 6, 15}};
    bool comma_;
    QLocale desktopBefore_;
    std::string numbersBefore_;
    bool saved_ = false;
    // The last Current Calc: its inputs and figures.
    struct Calc {
        std::shared_ptr<const DataModel> model;
        std::vector<std::string> dietNames;
        std::vector<std::string> figures;
        std::string target;
        int costs;                       // least cost or costs given
        std::vector<double> givenDiets;  // with costs given, the diets as the grid held them
        std::vector<std::string> amounts;  // diets changed by amount: each diet's feed, as the grid held it
    };
    std::optional<Calc> lastCalc_;
};

// ---------------------------------------------------------------------------------------------
// The commands. The model of a session is what the user knows: the location in force.

struct Session {
    std::string location;
};

using Step = rc::state::Command<Session, Program>;
using StepPtr = std::shared_ptr<const Step>;

// A command the user gives, checked afterwards.
struct UserStep : Step {
    void run(const Session&, Program& p) const override {
        p.prompter().clear();
        p.noteFiles();
        std::shared_ptr<const DataModel> before;
        std::vector<std::string> dietNamesBefore;
        if (leavesModelAlone()) {
            before = std::make_shared<DataModel>(p.m());
            dietNamesBefore = dietNamesOf(p.ws().grids().GridCurrFeed);
        }
        act(p);
        // The windows a command opened beside the main window (the ingredient restrictions after an
        // ingredient is added), closed as the user closes them, discarding what they hold.
        p.prompter().clear();
        p.prompter().answer([](Kind k, const std::string&) -> std::optional<Answer> {
            if (k == Kind::YesNoCancel) return threeWayAnswer(core::YesNoCancel::No);
            return std::nullopt;
        });
        for (QWidget* other : QApplication::topLevelWidgets())
            if (other->isVisible() && other != &p.w() && !dynamic_cast<QMenu*>(other)) other->close();
        betweenCommands();
        std::ostringstream s;
        show(s);
        if (before) p.checkUnchanged(s.str(), *before, dietNamesBefore);
        p.check(s.str());
    }
    virtual void act(Program& p) const = 0;
    // A Cancel, a No, a window closed with its edits discarded: the model stays as it was.
    virtual bool leavesModelAlone() const { return false; }
};

// The answers to a question with three: Save (Yes), Discard (No), Cancel.
enum class CloseAnswer { Save, Discard, Cancel };
core::YesNoCancel threeWayOf(CloseAnswer a) {
    return a == CloseAnswer::Save      ? core::YesNoCancel::Yes
           : a == CloseAnswer::Discard ? core::YesNoCancel::No
                                       : core::YesNoCancel::Cancel;
}
const char* nameOf(CloseAnswer a) {
    return a == CloseAnswer::Save ? "Save" : a == CloseAnswer::Discard ? "Discard" : "Cancel";
}

// The answers a save of the location in force gets: its own files, each replaced.
void answerSaving(AnsweringPrompter& prompter, const DataModel& m) {
    prompter.answer([&m](Kind k, const std::string& t) -> std::optional<Answer> {
        if (k == Kind::YesNo && isText(m, kTextSaveToLocation, t)) return yesAnswer(true);
        if (k == Kind::Input && isText(m, kTextFileWillBeReplaced, t))
            return textAnswer(t.substr(langText(m, kTextFileWillBeReplaced).size()));
        return std::nullopt;
    });
}

struct ChooseLocation : UserStep {
    std::string name;
    // The answer when the program asks about unsaved work first.
    CloseAnswer answer;
    explicit ChooseLocation(std::string n, CloseAnswer a = CloseAnswer::Discard) : name(std::move(n)), answer(a) {}
    void act(Program& p) const override {
        const auto asked = std::make_shared<bool>(false);
        const core::YesNoCancel three = threeWayOf(answer);
        p.prompter().answer([asked, three](Kind k, const std::string&) -> std::optional<Answer> {
            if (k != Kind::YesNoCancel) return std::nullopt;
            *asked = true;
            return threeWayAnswer(three);
        });
        answerSaving(p.prompter(), p.m());
        answerChoosing(p.prompter(), p.m());
        const std::string was = p.location();
        const auto before = std::make_shared<DataModel>(p.m());
        const std::vector<std::string> dietNamesBefore = dietNamesOf(p.ws().grids().GridCurrFeed);
        const SavedWork work = asSaved(p.m(), p.ws().grids().GridCurrFeed);
        const bool unsaved = !p.ws().changes().unsaved().empty();
        p.allowFilesOf(was);
        if (name == kRefusedLocation) {
            // Refused: the program stays wholly on the location it had, or on none.
            const Look before = lookOf(p.w(), p.ws());
            RC_ASSERT(p.choose(name));
            std::ostringstream command;
            show(command);
            if (p.location() != was) RC_FAIL(command.str() + ": left " + was);
            // Saved first: the save ends the programme at its last diet, as Save All Current does, and
            // the files hold the session's work; the refusal then changes nothing more.
            if (*asked && answer == CloseAnswer::Save && !was.empty()) {
                p.checkClosed(command.str() + ", started again on " + was, *work.model, was, work.dietNames, false);
                // The diet file as last read is the one the save wrote.
                std::vector<std::string> differ;
                for (const std::string& f : testing::keptFieldsThatDiffer(*work.model, p.m()))
                    if (!f.starts_with("DietFile") && f != "DietCountCopy") differ.push_back(f);
                if (work.dietNames != dietNamesOf(p.ws().grids().GridCurrFeed)) differ.push_back("diet names");
                if (!differ.empty()) RC_FAIL(command.str() + ": changed " + joined(differ));
                return;
            }
            const Look after = lookOf(p.w(), p.ws());
            if (after.fields != before.fields || after.shown != before.shown || after.parts != before.parts)
                RC_FAIL("a refused choice of " + name + " changed the program:\n" +
                        differences(after.fields, before.fields) + differences(after.shown, before.shown));
            return;
        }
        RC_ASSERT(p.choose(name));
        std::ostringstream command;
        show(command);
        // Work not in the files is asked about before another location's files replace it, and so
        // is work typed before any location was chosen.
        if (unsaved && !*asked && name != was)
            RC_FAIL(command.str() + ": the unsaved work of " + (was.empty() ? "the session" : was) +
                    " went without a question");
        // Cancel: the user stays where they were, with their work. So does Save before any location:
        // it asks for a new location's name, which the walk does not give, and the save is cancelled.
        if (*asked && (answer == CloseAnswer::Cancel || (answer == CloseAnswer::Save && was.empty()))) {
            if (p.m().LocationName != was) RC_FAIL(command.str() + ": Cancel left " + was);
            p.checkUnchanged(command.str(), *before, dietNamesBefore);
            return;
        }
        // Saved first: the location left holds the session's work.
        if (*asked && answer == CloseAnswer::Save)
            p.checkClosed(command.str() + ", started again on " + was, *work.model, was, work.dietNames, false);
        const FreshStart& f = p.fresh(p.location());
        const Look now = lookOf(p.w(), p.ws());
        if (now.fields != f.chosen.fields || now.parts != f.chosen.parts || now.shown != f.chosen.shown) {
            std::string parts;
            for (int k = 0; k < core::kModelParts; ++k)
                if (now.parts[k] != f.chosen.parts[k]) parts += " " + partName(k);
            RC_FAIL("choosing " + name + " differs from a fresh start choosing it:\n" +
                    differences(now.fields, f.chosen.fields) + differences(now.shown, f.chosen.shown) +
                    (parts.empty() ? "" : "  parts:" + parts + "\n"));
        }
        const std::vector<std::string> expected = f.figures;
        p.currentCalc(command.str());
        const std::vector<std::string> figures = figuresOf(p.w(), p.ws());
        if (figures != expected)
            RC_FAIL("Current Calc after choosing " + name + " differs from a fresh start's:\n" +
                    differences(figures, expected));
    }
    void show(std::ostream& os) const override {
        os << "choose " << name << (name == kRefusedLocation ? " (refused)" : ", Current Calc")
           << " (" << nameOf(answer) << " if asked about unsaved work)";
    }
};

struct CurrentCalc : UserStep {
    void act(Program& p) const override { p.currentCalc("Current Calc"); }
    void show(std::ostream& os) const override { os << "Current Calc"; }
};

struct RunLp : UserStep {
    void act(Program& p) const override {
        p.w().SSTab1->setCurrentIndex(core::kCurrentFlockTab);
        p.w().Command14->click();
    }
    void show(std::ostream& os) const override { os << "Run LP"; }
};

struct TypeFlockSize : UserStep {
    long size;
    bool separated;
    TypeFlockSize(long s, bool sep) : size(s), separated(sep) {}
    void act(Program& p) const override {
        std::string typed = std::to_string(size);
        // The thousands separator of the number format in force.
        if (separated && typed.size() > 3) typed.insert(typed.size() - 3, p.m().DecimalComma ? "." : ",");
        p.w().SSTab1->setCurrentIndex(core::kCurrentFlockTab);
        // Typed over the box and left with Enter, as the user does.
        QLineEdit* box = p.w().TextFlockSize;
        box->setText(QString::fromStdString(typed));
        box->setModified(true);
        QTest::keyClick(box, Qt::Key_Return);
    }
    void show(std::ostream& os) const override {
        os << "type " << size << (separated ? " with a thousands separator" : "") << " in Flock Size";
    }
};

struct SwitchLanguage : UserStep {
    void act(Program& p) const override { p.w().switchLanguage(p.m().Language == 1 ? 0 : 1); }
    void show(std::ostream& os) const override { os << "switch the language"; }
};

// Save All Current: Yes to the location in force, or No and Cancel at the new name.
struct SaveAllCurrent : UserStep {
    bool yes;
    explicit SaveAllCurrent(bool y = true) : yes(y) {}
    void act(Program& p) const override {
        const DataModel& m = p.m();
        if (yes) {
            answerSaving(p.prompter(), m);
        } else {
            p.prompter().answer([&m](Kind k, const std::string& t) -> std::optional<Answer> {
                if (k == Kind::YesNo && isText(m, kTextSaveToLocation, t)) return yesAnswer(false);
                return std::nullopt;
            });
        }
        p.allowFilesOf(p.location());
        p.w().SSTab1->setCurrentIndex(core::kCurrentFlockTab);
        // With no location in force the save asks for a new location's name, which this user does
        // not give: nothing is saved.
        const bool toLocation = !p.location().empty();
        p.w().CommandSaveCurr->click();
        if (yes && toLocation) p.saved();
    }
    bool leavesModelAlone() const override { return !yes; }
    void show(std::ostream& os) const override {
        os << "Save All Current, " << (yes ? "Yes" : "No, Cancel at the new name");
    }
};

struct SaveUnderNewName : UserStep {
    std::string name;
    bool carryOn;
    SaveUnderNewName(std::string n, bool c) : name(std::move(n)), carryOn(c) {}
    void act(Program& p) const override {
        const DataModel& m = p.m();
        const std::string given = name;
        const bool on = carryOn;
        p.prompter().answer([&m, given, on](Kind k, const std::string& t) -> std::optional<Answer> {
            if (k == Kind::YesNo && isText(m, kTextSaveToLocation, t)) return yesAnswer(false);
            if (k == Kind::Input && isText(m, kTextEnterNewName, t)) return textAnswer(given);
            if (k == Kind::YesNo && isText(m, kTextStoreInSameFolder, t)) return yesAnswer(true);
            if (k == Kind::YesNo && isText(m, kTextReplaceLocationFiles, t)) return yesAnswer(true);
            if (k == Kind::YesNo && isText(m, kTextContinueWithLocation, t)) return yesAnswer(on);
            return std::nullopt;
        });
        p.allowFilesOf(name);
        p.w().SSTab1->setCurrentIndex(core::kCurrentFlockTab);
        p.w().CommandSaveCurr->click();
        p.saved();
    }
    void show(std::ostream& os) const override {
        os << "Save All Current under the new name " << name << (carryOn ? ", carry on with it" : ", stay");
    }
};

// A value typed into a cell of the diet grid, as the user does: the lysine or protein of a diet.
struct TypeDietCell : UserStep {
    int item;       // drawn: the nutrient, counted among the matrix's nutrients but the first
    int diet;
    double factor;  // of the diet's minimum; one far above any maximum is refused
    // Or a nutrient named as the grid names its row, and the value written with a decimal point.
    std::string nutrient;
    std::string value;
    mutable std::string typed;
    TypeDietCell(int i, int d, double f) : item(i), diet(d), factor(f) {}
    TypeDietCell(std::string n, int d, std::string v)
        : item(0), diet(d), factor(0), nutrient(std::move(n)), value(std::move(v)) {}
    void act(Program& p) const override {
        const DataModel& m = p.m();
        core::Grid& g = p.ws().grids().GridCurrFeed;
        if (m.NutCount < 2 || diet >= g.cols()) return;
        // Restriction item n sits in row n + 3, named as the matrix names the nutrient.
        int row = 3 + 2 + item % (m.NutCount - 1);
        if (!nutrient.empty()) {
            row = -1;
            for (int r = 1; r < g.rows() && row < 0; ++r)
                if (g.textMatrix(r, 0).rfind(nutrient, 0) == 0) row = r;
            RC_ASSERT(row > 0);
        }
        if (row >= g.rows()) return;
        const double minimum = m.NutRestrict(diet, kMin, row - 3);
        const std::string text = nutrient.empty() ? typedNumber(m, factor * (minimum > 0 ? minimum : 0.5))
                                                  : typedNumber(m, QLocale::c().toDouble(QString::fromStdString(value)));
        typed = text + " as diet " + std::to_string(diet) + "'s " + g.textMatrix(row, 0);
        p.w().SSTab1->setCurrentIndex(core::kCurrentFlockTab);
        // Through the cell editor's door, so that the grid's checks of a typed value apply.
        QAbstractItemModel* cells = p.w().GridCurrFeed->model();
        cells->setData(cells->index(row - g.fixedRows(), diet), QString::fromStdString(text), Qt::EditRole);
    }
    void show(std::ostream& os) const override {
        os << "type " << (typed.empty() ? "x" + std::to_string(factor) + " the minimum of item " +
                                              std::to_string(item) + ", diet " + std::to_string(diet)
                                        : typed)
           << " in the diet grid";
    }
};

// Run Calibration on a flock of the sex chosen, and Save Calibration under the location's name.
struct CalibrateAndSave : UserStep {
    int sex;
    std::string asName;  // the name Save Calibration is given; empty: the location's own
    explicit CalibrateAndSave(int s, std::string n = {}) : sex(s), asName(std::move(n)) {}
    void act(Program& p) const override {
        MainWindow& w = p.w();
        const DataModel& m = p.m();
        const fs::path file = p.folder() / ((asName.empty() ? p.location() : asName) + ".clb");
        if (!asName.empty()) p.allowFilesOf(asName);
        p.prompter().answer([&m, file](Kind k, const std::string& t) -> std::optional<Answer> {
            if (k == Kind::SaveFile && isText(m, kTextSaveNewLocation, t)) return fileAnswer(file);
            if (k == Kind::Input && isText(m, kTextFileWillBeReplaced, t))
                return textAnswer(t.substr(langText(m, kTextFileWillBeReplaced).size()));
            return std::nullopt;
        });
        if (p.location().empty()) return;
        p.allowFilesOf(p.location());
        w.SSTab1->setCurrentIndex(core::kCalibrationTab);
        w.comboCalibSex->setCurrentIndex(sex);
        emit w.comboCalibSex->activated(sex);
        w.Command4->click();
        if (w.calibration->lastRun().end != core::RunCalibrationEnd::Accepted) return;
        w.CommandSave->click();
        if (p.ws().changes().unsaved().has(core::ModelPart::Calibration)) {
            std::string said;  // what the save told, as the user read it
            for (const std::string& t : p.prompter().shown()) said += "\n  " + t;
            RC_FAIL("the calibration saved is still unsaved work" + said);
        }
        p.saved();
    }
    void show(std::ostream& os) const override {
        os << "Run Calibration on "
           << (sex == kMixed   ? "a mixed"
               : sex == kMales ? "a male"
                               : "a female")
           << " flock, Save Calibration" << (asName.empty() ? "" : " as " + asName);
    }
};

// The optimisation's grid filled from the current diets, Run Optimization, and its diets moved to
// the current flock.
struct OptimiseAndTransfer : UserStep {
    void act(Program& p) const override {
        MainWindow& w = p.w();
        const DataModel& m = p.m();
        p.prompter().answer([&m](Kind k, const std::string& t) -> std::optional<Answer> {
            if (k == Kind::YesNo) return yesAnswer(true);
            if (k == Kind::Input && t == langText(m, 16)) return textAnswer("ALL");
            return std::nullopt;
        });
        p.allowFilesOf(p.location());
        w.SSTab1->setCurrentIndex(core::kOptimisationTab);
        w.Command12->click();
        w.CommandOpt->click();
        w.CmdTrans->click();
    }
    void show(std::ostream& os) const override { os << "fill the optimisation, Run Optimization, Transfer"; }
};

// The thinning plan or a split of the flock set in the flock definition, OK or Cancel.
struct ThinOrSplit : UserStep {
    bool split;
    bool ok;
    bool onDensityTab;  // OK or Cancel pressed on the other tab
    ThinOrSplit(bool s, bool o, bool d = false) : split(s), ok(o), onDensityTab(d) {}
    bool leavesModelAlone() const override { return !ok; }
    void act(Program& p) const override {
        if (p.location().empty()) return;
        p.allowFilesOf(p.location());
        p.w().flockCommands->openFlockDefinition(0);
        FlockDefinitionWindow* window = platform::openWindowOf<FlockDefinitionWindow>();
        RC_ASSERT(window != nullptr);
        if (split) {
            window->optThinType[core::kSplitFlock]->click();
            window->txtSplitAge->setText(QString::fromStdString(typedNumber(p.m(), 2.0)));
        } else {
            window->optThinType[core::kThinFlock]->click();
            window->cmbNumThinnings->setCurrentIndex(1);
            window->cmbNumThinnings_Click(1);
            // In the number format in force, as the user types them.
            const double cells[2][3] = {{1.8, 20, 50}, {2.4, 30, 0}};
            for (int r = 0; r < 2; ++r)
                for (int c = 0; c < 3; ++c)
                    RC_ASSERT(testing::editCell(window->vsFlexgrid1, r + 1, c,
                                                QString::fromStdString(typedNumber(p.m(), cells[r][c]))));
        }
        // A split is for mixed flocks only: for males or females its option stays off, and OK
        // keeps the choice the window shows.
        int chosen = core::kNoThinning;
        for (int t = core::kNoThinning; t <= core::kThinFlock; ++t)
            if (window->optThinType[t]->isChecked()) chosen = t;
        if (chosen != (split ? core::kSplitFlock : core::kThinFlock) &&
            window->optThinType[split ? core::kSplitFlock : core::kThinFlock]->isEnabled())
            RC_FAIL("the flock definition does not show the plan chosen");
        if (onDensityTab) window->SSTab1->setCurrentIndex(1);
        (ok ? window->cmdOK : window->CmdCancel)->click();
        // OK refused leaves the window open, for the user to mend or cancel.
        const bool taken = ok && !window->isVisible();
        if (window->isVisible()) window->close();
        // OK on either tab keeps what both tabs hold.
        if (taken && p.m().ThinType != chosen) {
            std::ostringstream command;
            show(command);
            RC_FAIL(command.str() + ": the flock's plan is " + std::to_string(p.m().ThinType) + ", not the one chosen, " +
                    std::to_string(chosen));
        }
    }
    void show(std::ostream& os) const override {
        os << (split ? "a split of the flock" : "two thinnings") << " in the flock definition, "
           << (ok ? "OK" : "Cancel") << (onDensityTab ? " on the Flock Density tab" : "");
    }
};

// A density evaluated in the flock density window, OK or Cancel.
struct EvaluateDensity : UserStep {
    int birds;
    bool ok;
    EvaluateDensity(int b, bool o) : birds(b), ok(o) {}
    bool leavesModelAlone() const override { return !ok; }
    void act(Program& p) const override {
        if (p.location().empty()) return;
        p.allowFilesOf(p.location());
        p.w().flockCommands->openFlockDefinition(1);
        FlockDefinitionWindow* window = platform::openWindowOf<FlockDefinitionWindow>();
        RC_ASSERT(window != nullptr);
        window->txtBirdNo->setText(QString::number(birds));
        window->txtDaysOpen->setText("10");
        window->txtBVal->setText(QString::fromStdString(typedNumber(p.m(), 2.5)));
        window->TextAddcost->setText(QString::fromStdString(typedNumber(p.m(), 0.4)));
        window->TextNoBirds->setText("2");
        window->Evaluate->click();
        (ok ? window->cmdOK : window->CmdCancel)->click();
        if (window->isVisible()) window->close();
    }
    void show(std::ostream& os) const override {
        os << "Flock Density, " << birds << " birds/m2, Evaluate Density, " << (ok ? "OK" : "Cancel");
    }
};

// A carcass part's value typed in the carcass values window, in the number format in force, and kept
// for the session.
struct CarcassValue : UserStep {
    double value;
    explicit CarcassValue(double v) : value(v) {}
    void act(Program& p) const override {
        if (p.location().empty()) return;
        CarcassValuesWindow* values = p.w().flockCommands->openCarcassValues();
        RC_ASSERT(values != nullptr);
        RC_ASSERT(testing::editCell(values->GridParts, 1, 1, QString::fromStdString(typedNumber(p.m(), value))));
        values->CommandTemp->click();
        if (values->isVisible()) values->close();
    }
    void show(std::ostream& os) const override {
        os << "carcass values: " << value << " for the first part, keep";
    }
};

// An ingredient or a nutrient added in the matrix editor, Save Changes.
struct AddToMatrix : UserStep {
    bool nutrient;
    std::string name;
    AddToMatrix(bool n, std::string nm) : nutrient(n), name(std::move(nm)) {}
    void act(Program& p) const override {
        if (p.location().empty()) return;
        const std::string given = name;
        p.prompter().answer([given](Kind k, const std::string&) -> std::optional<Answer> {
            if (k == Kind::OkCancel) return yesAnswer(true);
            if (k == Kind::Input) return textAnswer(given);
            return std::nullopt;
        });
        p.w().matrixCommands->CmdIng_Click();
        MatrixWindow* editor = p.w().matrixCommands->editor();
        RC_ASSERT(editor != nullptr);
        if (nutrient) {
            editor->editor.GridImport.select(0, 20, 0, 20);
            editor->Command5->click();
        } else {
            editor->Command4->click();
        }
        editor->Command3->click();
        if (editor->isVisible()) editor->close();
    }
    void show(std::ostream& os) const override {
        os << "matrix editor: add the " << (nutrient ? "nutrient " : "ingredient ") << name
           << ", Save Changes";
    }
};

// The first ingredient of the test-ingredient tab tested against the current flock's results, and
// its values added to the matrix as a new ingredient.
struct TestIngredient : UserStep {
    void act(Program& p) const override {
        MainWindow& w = p.w();
        if (p.location().empty() || !w.Command19->isEnabled()) return;
        p.prompter().answer([](Kind k, const std::string&) -> std::optional<Answer> {
            if (k == Kind::YesNo) return yesAnswer(true);
            return std::nullopt;
        });
        w.SSTab1->setCurrentIndex(core::kTestTab);
        w.Command19->click();
        emit w.GridEnzIngred->cellClicked(1, core::kTestTickColumn);
        w.TextTestWt->setText(w.textCurrLivewt->text());
        w.TextTestKvo->setText(w.TextCurrFG->text());
        w.TextTestAge->setText(w.Text6->text());
        w.CommandEnzTest->click();
        if (w.Command20->isHidden()) return;
        w.Command20->click();
        TestIngredientValuesWindow* review = w.testIngredient->review();
        if (!review) return;
        review->Text2->setText("Test Product");
        review->Text3->setText(QString::fromStdString(typedNumber(p.m(), 0.5)));
        review->CommandSave->click();
        review->Command1->click();
        if (review->isVisible()) review->close();
    }
    void show(std::ostream& os) const override {
        os << "test the first ingredient, add it to the matrix as Test Product";
    }
};

// Load Least Cost > Open Existing Mat File: the second location's matrix.
struct OpenMatrixFile : UserStep {
    void act(Program& p) const override {
        const fs::path file = p.folder() / (kSecondLocation + std::string("Matrix.txt"));
        p.prompter().answer([file, &p](Kind k, const std::string& t) -> std::optional<Answer> {
            if (k == Kind::OpenFile) return fileAnswer(file);
            // The matrix edited in the session goes.
            if (k == Kind::YesNoCancel && endsWithText(p.m(), kTextSaveBeforeMatrix, t))
                return threeWayAnswer(core::YesNoCancel::No);
            return std::nullopt;
        });
        p.w().DIetFile->trigger();
        if (MatrixWindow* editor = p.w().matrixCommands->editor(); editor && editor->isVisible())
            editor->close();
    }
    void show(std::ostream& os) const override {
        os << "Open Existing Mat File " << kSecondLocation << "Matrix.txt";
    }
};

// A value typed into a box of the Current Flock tab and left with Enter, as the user does: the
// target live weight (with the live-weight target chosen) or the target age.
struct TypeTarget : UserStep {
    bool age;
    double value;
    TypeTarget(bool a, double v) : age(a), value(v) {}
    void act(Program& p) const override {
        MainWindow& w = p.w();
        w.SSTab1->setCurrentIndex(core::kCurrentFlockTab);
        const int choice = age ? core::kTargetAge : core::kTargetLiveWeight;
        w.combotarget->setCurrentIndex(choice);
        emit w.combotarget->activated(choice);
        QLineEdit* box = age ? w.Text6 : w.textCurrLivewt;
        box->selectAll();
        QTest::keyClicks(box, QString::fromStdString(typedNumber(p.m(), value)));
        QTest::keyClick(box, Qt::Key_Return);
    }
    void show(std::ostream& os) const override {
        os << "type " << value << (age ? " as the target age" : " as the target live weight");
    }
};

// The flock's sex chosen in its list.
struct ChooseSex : UserStep {
    int sex;
    explicit ChooseSex(int s) : sex(s) {}
    void act(Program& p) const override {
        MainWindow& w = p.w();
        w.SSTab1->setCurrentIndex(core::kCurrentFlockTab);
        w.ComboCurrSex->setCurrentIndex(sex);
        emit w.ComboCurrSex->activated(sex);
    }
    void show(std::ostream& os) const override { os << "choose the flock's sex " << sex; }
};

// A week's temperature typed in the Current Flock tab's grid.
struct TypeWeekTemperature : UserStep {
    int week;
    double degrees;
    TypeWeekTemperature(int w, double d) : week(w), degrees(d) {}
    void act(Program& p) const override {
        core::Grid& g = p.ws().grids().GridCurrTemp;
        if (week + 1 >= g.rows() || g.cols() < 2) return;
        p.w().SSTab1->setCurrentIndex(core::kCurrentFlockTab);
        QAbstractItemModel* cells = p.w().GridCurrTemp->model();
        cells->setData(cells->index(week + 1 - g.fixedRows(), 1),
                       QString::fromStdString(typedNumber(p.m(), degrees)), Qt::EditRole);
    }
    void show(std::ostream& os) const override { os << "type " << degrees << " as week " << week << "'s temperature"; }
};

// How an editing window is left: its edits kept for the session, written to the location's file,
// or the window closed and its edits discarded when asked.
enum class Leave { Session, File, Discard };
const char* nameOf(Leave l) {
    return l == Leave::Session ? "saved for the session" : l == Leave::File ? "saved to the file" : "closed, Discard";
}

// The answers an editing window's leaving gets: the location's file replaced under its own name
// (whatever the question names before it), and No to keeping the edits.
void answerLeaving(AnsweringPrompter& prompter, const DataModel& m, const fs::path& folder) {
    prompter.answer([&m, folder](Kind k, const std::string& t) -> std::optional<Answer> {
        const std::string replaced = langText(m, kTextFileWillBeReplaced);
        if (k == Kind::Input && t.find(replaced) != std::string::npos)
            return textAnswer(t.substr(t.find(replaced) + replaced.size()));
        if (k == Kind::Input && t.find(folder.string()) != std::string::npos)
            return textAnswer(t.substr(t.find(folder.string())));
        if (k == Kind::YesNoCancel) return threeWayAnswer(core::YesNoCancel::No);
        if (k == Kind::OkCancel) return yesAnswer(true);
        return std::nullopt;
    });
}

// A nutrient's minimum typed in the diet nutrient restrictions.
struct NutrientRestriction : UserStep {
    int item;
    double value;
    Leave leave;
    NutrientRestriction(int i, double v, Leave l) : item(i), value(v), leave(l) {}
    void act(Program& p) const override {
        if (p.location().empty()) return;
        answerLeaving(p.prompter(), p.m(), p.folder());
        p.allowFilesOf(p.location());
        p.w().dietsCommands->CmdDiet1_Click();
        NutrientEditorWindow* editor = NutrientEditorWindow::instance();
        RC_ASSERT(editor != nullptr);
        core::Grid& g = editor->editor.NUTS;
        const int row = 2 + item % std::max(1, g.rows() - 2);
        if (row < g.rows() && g.cols() > 2) {
            // A value the cell refuses is told, and the cell keeps what it held, as the user meets it.
            testing::editCell(editor->NUTS, row, 2, QString::fromStdString(typedNumber(p.m(), value)));
        }
        if (leave == Leave::Session) editor->Command4->click();
        if (leave == Leave::File) editor->CMDIngrid->click();
        if (editor->isVisible()) editor->close();
        if (leave == Leave::File) p.saved();
    }
    bool leavesModelAlone() const override { return leave == Leave::Discard; }
    void show(std::ostream& os) const override {
        os << "nutrient restrictions: " << value << " as the first diet's minimum of row " << 2 + item << ", "
           << nameOf(leave);
    }
};

// An ingredient's maximum typed in the ingredient restrictions.
struct IngredientRestriction : UserStep {
    int ingredient;
    double value;
    Leave leave;
    IngredientRestriction(int i, double v, Leave l) : ingredient(i), value(v), leave(l) {}
    void act(Program& p) const override {
        if (p.location().empty()) return;
        answerLeaving(p.prompter(), p.m(), p.folder());
        p.allowFilesOf(p.location());
        p.w().dietsCommands->CommandRest1_Click();
        IngredientRestrictionWindow* editor = IngredientRestrictionWindow::instance();
        RC_ASSERT(editor != nullptr);
        core::Grid& g = editor->editor.GridRestrict;
        const int row = 1 + ingredient % std::max(1, std::min(p.m().IngCount, g.rows() - 1));
        if (row < g.rows() && g.cols() > 2) {
            testing::editCell(editor->GridRestrict, row, 2, QString::fromStdString(typedNumber(p.m(), value)));
        }
        if (leave == Leave::Session) editor->CommandSave->click();
        if (leave == Leave::File) editor->CommandSaveFile->click();
        if (editor->isVisible()) editor->close();
        if (leave == Leave::File) p.saved();
    }
    bool leavesModelAlone() const override { return leave == Leave::Discard; }
    void show(std::ostream& os) const override {
        os << "ingredient restrictions: " << value << " as the first diet's maximum of ingredient row "
           << 1 + ingredient << ", " << nameOf(leave);
    }
};

// An ingredient's price typed in the matrix editor, or an ingredient deleted.
struct MatrixEdit : UserStep {
    bool remove;
    int ingredient;
    Leave leave;
    MatrixEdit(bool r, int i, Leave l) : remove(r), ingredient(i), leave(l) {}
    void act(Program& p) const override {
        if (p.location().empty()) return;
        answerLeaving(p.prompter(), p.m(), p.folder());
        p.allowFilesOf(p.location());
        p.w().matrixCommands->CmdIng_Click();
        MatrixWindow* editor = p.w().matrixCommands->editor();
        RC_ASSERT(editor != nullptr);
        const int row = 1 + ingredient % std::max(1, p.m().IngCount);
        if (remove) {
            editor->editor.GridImport.select(row, 0, row, 0);
            editor->DeleteIng->click();
        } else {
            testing::editCell(editor->GridImport, row, 1, QString::fromStdString(typedNumber(p.m(), 0.2 + 0.01 * row)));
        }
        if (leave == Leave::Session) editor->Command3->click();
        if (leave == Leave::File) editor->Command1->click();
        if (editor->isVisible()) editor->close();
        if (leave == Leave::File) p.saved();
    }
    bool leavesModelAlone() const override { return leave == Leave::Discard; }
    void show(std::ostream& os) const override {
        os << "matrix editor: " << (remove ? "delete" : "a price for") << " ingredient row " << 1 + ingredient
           << ", " << nameOf(leave);
    }
};

// Paste and Sort: the location's ingredients with the price and the first fourteen nutrients pasted
// with two nutrients' columns the other way round, the columns moved back into the program's order,
// and Save Matrix for the location in force. The matrix then holds what was pasted, each value under
// its own nutrient.
struct PasteAndSort : UserStep {
    int first;  // drawn: the first of the two nutrients whose columns are pasted the other way round
    explicit PasteAndSort(int f) : first(f) {}
    void act(Program& p) const override {
        constexpr int kColumns = 15;  // the price and the fourteen nutrients the sorting strip names
        DataModel& m = p.m();
        if (p.location().empty() || m.NutCount < kColumns) return;
        const int a = 2 + first % (kColumns - 2), b = a + 1;  // nutrients a and b change places
        const auto column = [&](int j) { return j == a ? b : j == b ? a : j; };
        std::string text = "Ingredient";
        for (int j = 1; j <= kColumns; ++j) text += "\t" + (j == 1 ? std::string("Price") : m.NutName(column(j)));
        text += "\n";
        std::vector<std::vector<double>> pasted(m.IngCount + 1, std::vector<double>(kColumns + 1));
        for (int i = 1; i <= m.IngCount; ++i) {
            text += m.IngName(i);
            for (int j = 1; j <= kColumns; ++j) {
                const double value = j == 1 ? m.IngPrice(i) : m.NutMatrix(column(j), i);
                pasted[i][column(j)] = value;
                char cell[32];
                std::snprintf(cell, sizeof cell, "%.10g", value);
                text += std::string("\t") + cell;
            }
            text += "\n";
        }
        const int ingredients = m.IngCount;
        answerLeaving(p.prompter(), m, p.folder());
        p.allowFilesOf(p.location());
        p.w().MatCopy->trigger();
        SortMatrixWindow* sorter = p.w().matrixCommands->sorter();
        RC_ASSERT(sorter != nullptr);
        QGuiApplication::clipboard()->setText(QString::fromStdString(text));
        sorter->Command5->click();  // Reset WorkSheet
        sorter->Paste_Click();
        sorter->moveNutrient(b, a);
        sorter->List1->setEditText(QString::fromStdString(p.location()));
        sorter->Command1->click();
        if (sorter->isVisible()) sorter->close();
        p.saved();
        if (m.NutCount != kColumns || m.IngCount != ingredients) return;
        for (int i = 1; i <= ingredients; ++i)
            for (int j = 1; j <= kColumns; ++j) {
                const double held = j == 1 ? m.IngPrice(i) : m.NutMatrix(j, i);
                if (std::abs(held - pasted[i][j]) > 1e-9 * std::max(1.0, std::abs(held))) {
                    std::ostringstream command;
                    show(command);
                    RC_FAIL(command.str() + ": " + m.IngName(i) + "'s " + (j == 1 ? "price" : m.NutName(j)) +
                            " is " + std::to_string(held) + ", pasted " + std::to_string(pasted[i][j]));
                }
            }
    }
    void show(std::ostream& os) const override {
        os << "Paste and Sort with nutrients " << 2 + first % 13 << " and " << 3 + first % 13
           << " the other way round, moved back, Save Matrix";
    }
};

// The Diet Display window: a diet of the diet file moved to the main window as its first diet (key
// 1 on the diet's row), or the main window's diets cleared.
struct DietDisplay : UserStep {
    bool clear;
    int row;
    DietDisplay(bool c, int r) : clear(c), row(r) {}
    void act(Program& p) const override {
        if (p.location().empty()) return;
        p.w().SSTab1->setCurrentIndex(core::kCurrentFlockTab);
        p.w().Command15->click();
        DietWindow* diets = p.w().currentFlock->dietWindow();
        RC_ASSERT(diets != nullptr);
        if (clear) {
            diets->CmdClear->click();
        } else if (const int rows = diets->display.Grid2.rows(); rows > 1) {
            const int r = 1 + row % (rows - 1);
            diets->display.Grid2.select(r, 0, r, 0);
            emit diets->Grid2->keyDown(Qt::Key_1, 0);
        }
        if (diets->isVisible()) diets->close();
    }
    void show(std::ostream& os) const override {
        os << "Diet Display: " << (clear ? "clear the diets" : "move diet row " + std::to_string(row) + " in as the first");
    }
};

// Import from the feed database: the fixture's database read, as many of its nutrients matched as
// the user goes to the trouble of (none, every one offered, a drawn part of them, or the list the
// last import saved), and saved as the new location "Base Importada".
struct ImportDatabase : UserStep {
    enum class Matching { None, Every, Part, SavedList };
    Matching matching;
    int part;
    // How many nutrients the window held matched when the location was saved (-1: not reached).
    mutable int matched = -1;
    explicit ImportDatabase(Matching m = Matching::None, int p = 0) : matching(m), part(p) {}
    void act(Program& p) const override {
        matched = -1;
        const std::string name = "Base Importada";
        const fs::path database = fs::path(AVISTREL_FIXTURE_DIR) / "feeddb.mdb";
        const fs::path folder = p.folder();
        const bool useList = matching == Matching::SavedList;
        const DataModel& m = p.m();
        p.prompter().answer(
            [database, folder, name, useList, &m](Kind k, const std::string& t) -> std::optional<Answer> {
                if (k == Kind::OpenFile) return fileAnswer(database);
                if (k == Kind::YesNo && isText(m, kTextUseNutrientList, t)) return yesAnswer(useList);
                if (k == Kind::Input && t.find(folder.string()) != std::string::npos)
                    return textAnswer(t.substr(t.find(folder.string())));
                if (k == Kind::Input) return textAnswer(name);
                return std::nullopt;
            });
        answerChoosing(p.prompter(), p.m());
        // Its files are named without the blank.
        p.allowFilesOf("BaseImportada");
        if (!p.w().ImportOFM->isEnabled()) return;
        p.w().ImportOFM->trigger();
        FeedDbWindow* window = p.w().matrixCommands->feedDbWindow();
        RC_ASSERT(window != nullptr);
        window->Command2->click();
        if (matching == Matching::Every || matching == Matching::Part) match(*window);
        const core::Grid& target = window->state.GridTarget;
        matched = 0;
        for (int r = 2; r < target.rows() && target.cols() > 1; ++r)
            if (!target.textMatrix(r, 1).empty()) ++matched;
        window->Command3->click();
        if (UnitsWindow* units = p.w().requirementsCommands->unitsWindow()) units->close();
        if (window->isVisible()) window->close();
        p.saved();
    }
    // Each nutrient the database offers (every one, or those of the drawn part) onto the program's
    // row that names the same nutrient, and those the program has no row for onto the rows that
    // follow its own, in the order offered. The database numbers its nutrients its own way: the user
    // goes by the names. A nutrient goes by a double click (its row selected, the program's row
    // double-clicked); nutrients offered one under the other for rows one under the other go
    // together, dragged as a selection onto the first of their rows.
    void match(FeedDbWindow& window) const {
        static const std::pair<int, const char*> sameNutrient[] = {
            {2, "ME Poultry kcal/kg"}, {3, "Crude protein %"}, {4, "Arginine %"},     {5, "Histidine %"},
            {6, "Lysine %"},           {7, "Tryptophan %"},    {8, "Phe+Tyr %"},      {9, "Phenylalanine %"},
            {10, "Met+Cys %"},         {11, "Methionine %"},   {12, "Threonine %"},   {13, "Leucine %"},
            {14, "Isoleucine %"},      {15, "Valine %"}};
        const core::Grid& offered = window.state.Grid1;
        std::vector<std::pair<int, int>> onto;  // (the database's row, the program's row)
        int other = 1 + core::kDbFixedRows;
        for (int r = 1, k = 0; r < offered.rows(); ++r) {
            const std::string label = offered.textMatrix(r, 0);
            if (label.empty()) continue;
            const bool taken = matching == Matching::Every || ((part >> (k++ % 10)) & 1) != 0;
            if (!taken) continue;
            const std::string name = label.substr(std::min(label.size(), label.find(' ') + 1));
            int row = 0;
            for (const auto& [at, same] : sameNutrient)
                if (name == same) row = at;
            if (row == 0) row = other++;
            if (row < window.state.GridTarget.rows()) onto.emplace_back(r, row);
        }
        for (std::size_t k = 0; k < onto.size();) {
            std::size_t end = k + 1;
            while (end < onto.size() && onto[end].first == onto[end - 1].first + 1 &&
                   onto[end].second == onto[end - 1].second + 1)
                ++end;
            const auto [from, row] = onto[k];
            if (end - k == 1) {
                window.state.Grid1.setRow(from);
                emit window.GridTarget->cellDoubleClicked(row, 1);
            } else {
                window.state.Grid1.select(from, 0, onto[end - 1].first, 0);
                dragOnto(window, row);
            }
            k = end;
        }
    }
    // The database's selected rows dragged onto the program's row: their labels, one a line, dropped
    // on its cell.
    static void dragOnto(FeedDbWindow& window, int row) {
        const core::Grid& offered = window.state.Grid1;
        QString text;
        for (int r = std::min(offered.row(), offered.rowSel()); r <= std::max(offered.row(), offered.rowSel()); ++r)
            text += (text.isEmpty() ? "" : "\r\n") + QString::fromStdString(offered.textMatrix(r, 0));
        const QModelIndex cell =
            window.GridTarget->model()->index(row - window.state.GridTarget.fixedRows(), 1);
        window.GridTarget->scrollTo(cell);
        QMimeData dragged;
        dragged.setText(text);
        const QPointF at(window.GridTarget->visualRect(cell).center());
        // The drag enters the program's grid, then drops.
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.GridTarget->viewport(), &enter);
        QDropEvent drop(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.GridTarget->viewport(), &drop);
        RC_ASSERT(window.state.GridTarget.textMatrix(row, 1) ==
                  offered.textMatrix(std::min(offered.row(), offered.rowSel()), 0));
    }
    void show(std::ostream& os) const override {
        static const char* const ways[] = {"none", "every one offered", "part ", "the saved list"};
        os << "import the feed database as Base Importada, matching " << ways[static_cast<int>(matching)];
        if (matching == Matching::Part) os << part;
        if (matched >= 0) os << ": " << matched << " nutrients matched";
    }
};

// Another weight unit chosen in the units window, OK; or the window closed with the choice discarded.
struct ChangeUnits : UserStep {
    bool ok;
    explicit ChangeUnits(bool o) : ok(o) {}
    void act(Program& p) const override {
        if (p.location().empty()) return;
        answerLeaving(p.prompter(), p.m(), p.folder());
        UnitsWindow& units = p.w().requirementsCommands->openUnitsWindow();
        units.Combo1->setCurrentIndex(units.Combo1->currentIndex() == 2 ? 1 : 2);
        if (ok) units.OKButton->click();
        if (units.isVisible()) units.close();
    }
    bool leavesModelAlone() const override { return !ok; }
    void show(std::ostream& os) const override { os << "units: another weight unit, " << (ok ? "OK" : "closed, Discard"); }
};

// The milling and hauling cost typed, OK.
struct MillHaulCost : UserStep {
    double cost;
    explicit MillHaulCost(double c) : cost(c) {}
    void act(Program& p) const override {
        if (p.location().empty()) return;
        MillHaulWindow* mill = p.w().flockCommands->MillHaul_Click();
        RC_ASSERT(mill != nullptr);
        mill->Text1->setText(QString::fromStdString(typedNumber(p.m(), cost)));
        mill->Command1->click();
        if (mill->isVisible()) mill->close();
    }
    void show(std::ostream& os) const override { os << "milling and hauling cost " << cost << ", OK"; }
};

// Exit, answered Save, Discard or Cancel if asked: an ended program is started again on its folder
// and the location chosen, and holds all the session held unless the user discarded it.
struct CloseProgram : UserStep {
    CloseAnswer answer;
    explicit CloseProgram(CloseAnswer a) : answer(a) {}
    void act(Program& p) const override {
        const core::YesNoCancel three = threeWayOf(answer);
        const auto asked = std::make_shared<bool>(false);
        p.prompter().answer([asked, three](Kind k, const std::string&) -> std::optional<Answer> {
            if (k != Kind::YesNoCancel) return std::nullopt;
            *asked = true;
            return threeWayAnswer(three);
        });
        answerSaving(p.prompter(), p.m());
        p.allowFilesOf(p.location());
        const auto atClose = std::make_shared<DataModel>(p.m());
        const std::vector<std::string> dietNames = dietNamesOf(p.ws().grids().GridCurrFeed);
        const SavedWork work = asSaved(p.m(), p.ws().grids().GridCurrFeed);
        const std::string location = p.location();
        p.w().close();
        std::ostringstream command;
        show(command);
        if (!p.w().ended()) {
            if (answer == CloseAnswer::Cancel) p.checkUnchanged(command.str(), *atClose, dietNames);
            return;
        }
        // The program ended: the user starts it again.
        p.start();
        p.checkClosed(command.str(), *work.model, location, work.dietNames, *asked && answer == CloseAnswer::Discard);
    }
    void show(std::ostream& os) const override { os << "close the program, " << nameOf(answer) << " if asked"; }
};

// ---------------------------------------------------------------------------------------------
// Sessions: 20 to 50 commands, each drawn with its weight; a failing session shrinks by leaving
// out commands.

StepPtr stepFrom(int kind, int a, int b) {
    static const char* const names[] = {"Farm3", "HillFarm"};
    static const double factors[] = {0.9, 1.05, 1.2, 40};
    const auto leave = static_cast<Leave>(b % 3);
    switch (kind) {
        case 0:
            return std::make_shared<ChooseLocation>(a % 5 == 0   ? kRefusedLocation
                                                    : a % 2 == 0 ? "DemoFarm"
                                                                 : kSecondLocation,
                                                    static_cast<CloseAnswer>(b % 3));
        case 1:
            return std::make_shared<CurrentCalc>();
        case 2:
            return std::make_shared<RunLp>();
        case 3:
            return std::make_shared<TypeFlockSize>(10000 + 1000L * (a % 40), b % 2 == 0);
        case 4:
            return std::make_shared<SwitchLanguage>();
        case 5:
            return std::make_shared<SaveAllCurrent>(b % 4 != 0);
        case 6:
            return std::make_shared<SaveUnderNewName>(names[a % 2], b % 2 == 0);
        case 7:
            return std::make_shared<CloseProgram>(static_cast<CloseAnswer>(a % 3));
        case 8:
            return std::make_shared<TypeDietCell>(a, 1 + b % 4, factors[(a / 7) % 4]);
        case 9:
            return std::make_shared<CalibrateAndSave>(a % 3, b % 3 == 0 ? "Sítio Boa Vista" : "");
        case 10:
            return std::make_shared<OptimiseAndTransfer>();
        case 11:
            return std::make_shared<ThinOrSplit>(a % 2 == 0, b % 2 == 0, (a / 2) % 2 == 0);
        case 12:
            return std::make_shared<EvaluateDensity>(8 + a % 8, b % 2 == 0);
        case 13:
            return std::make_shared<CarcassValue>(b % 2 == 0 ? 4.5 : 21);
        case 14:
            return std::make_shared<AddToMatrix>(a % 2 == 0, a % 2 == 0 ? "Choline" : "Rice bran");
        case 15:
            return std::make_shared<TestIngredient>();
        case 16:
            return std::make_shared<OpenMatrixFile>();
        case 17:
            // Some targets are reached before the last diet starts.
            return std::make_shared<TypeTarget>(a % 3 == 0, a % 3 == 0 ? (b % 4 == 0 ? 16 : 35 + a % 10)
                                                                       : (b % 4 == 0 ? 0.9 : 2.2 + 0.1 * (a % 8)));
        case 18:
            return std::make_shared<ChooseSex>(a % 3);
        case 19:
            return std::make_shared<TypeWeekTemperature>(1 + a % 6, 20 + b % 12);
        case 20:
            return std::make_shared<NutrientRestriction>(a, 0.5 + 0.05 * (b % 20), leave);
        case 21:
            return std::make_shared<IngredientRestriction>(a, 5 + b % 30, leave);
        case 22:
            return std::make_shared<MatrixEdit>(a % 4 == 0, a, leave);
        case 23:
            return std::make_shared<ChangeUnits>(b % 2 == 0);
        case 24:
            return std::make_shared<MillHaulCost>(10 + a % 20);
        case 25:
            return std::make_shared<PasteAndSort>(a);
        case 26:
            return std::make_shared<DietDisplay>(a % 4 == 0, b);
        default:
            return std::make_shared<ImportDatabase>(static_cast<ImportDatabase::Matching>(a % 4), b % 1024);
    }
}
// How often each kind of command is drawn, against the others.
constexpr int kWeights[] = {
    4,  // choose a location
    3,  // Current Calc
    2,  // Run LP
    2,  // Flock Size typed
    1,  // language switch
    2,  // Save All Current
    1,  // save under a new name
    2,  // close
    3,  // a diet grid cell typed
    1,  // calibrate and save
    1,  // optimise and transfer
    1,  // thinning or split
    1,  // density
    1,  // carcass values
    1,  // add to the matrix
    1,  // test ingredient
    1,  // open a matrix file
    2,  // a target typed
    1,  // the flock's sex
    1,  // a week's temperature
    2,  // nutrient restrictions
    1,  // ingredient restrictions
    1,  // matrix editor
    1,  // units
    1,  // milling and hauling cost
    1,  // Paste and Sort
    1,  // Diet Display
    1,  // database import
};

rc::Gen<rc::state::Commands<Step>> sessions() {
    return rc::Gen<rc::state::Commands<Step>>([](const rc::Random& random, int) {
        rc::Random r = random;
        int total = 0;
        for (int w : kWeights) total += w;
        const int count = 20 + static_cast<int>(r.split().next() % 31);
        rc::state::Commands<Step> steps;
        for (int i = 0; i < count; ++i) {
            int pick = static_cast<int>(r.split().next() % static_cast<std::uint64_t>(total));
            int kind = 0;
            while (pick >= kWeights[kind]) pick -= kWeights[kind++];
            steps.push_back(stepFrom(kind, static_cast<int>(r.split().next() % 1000),
                                     static_cast<int>(r.split().next() % 1000)));
        }
        return rc::shrinkable::shrinkRecur(
            std::move(steps), [](const rc::state::Commands<Step>& s) { return rc::shrink::removeChunks(s); });
    });
}

// A run without RC_PARAMS: a seed of its own and six sessions.
rc::detail::TestParams sessionParams() {
    rc::detail::TestParams params = rc::detail::configuration().testParams;
    if (!std::getenv("RC_PARAMS")) {
        params.seed = std::random_device{}();
        params.maxSuccess = 6;
    }
    return params;
}

// Every session starts on a folder, a window, a desktop (a decimal point or a decimal comma, drawn)
// and a day of its own, with nothing left of the session before: a failing one repeats, and shrinks
// to a short one. The seed is printed, so that a failing run repeats; a longer run is one command
// (README).
TEST(SessionWalk, EveryCommandLeavesTheWindowTheModelAndTheFilesInAgreement) {
    int session = 0;
    const auto property = [&session] {
        const bool comma = *rc::gen::arbitrary<bool>();
        const rc::state::Commands<Step> steps = *sessions();
        Program program("walk" + std::to_string(++session), comma);
        rc::state::runAll(steps, Session{}, program);
    };
    rc::detail::TestMetadata metadata;
    metadata.id = "SessionWalk/EveryCommand";
    metadata.description = "random sessions on the main window";
    const rc::detail::TestParams params = sessionParams();
    std::cout << "[ SESSIONS ] seed " << params.seed << ", " << params.maxSuccess
              << " sessions; again with RC_PARAMS=\"seed=" << params.seed << " max_success=" << params.maxSuccess
              << "\"" << std::endl;
    const auto result = rc::detail::checkTestable(property, metadata, params);
    if (!result.template is<rc::detail::SuccessResult>()) {
        std::ostringstream s;
        rc::detail::printResultMessage(result, s);
        FAIL() << "seed " << params.seed << " (RC_PARAMS=\"seed=" << params.seed << "\"):\n" << s.str();
    }
}

// Sessions the walk found failing, shrunk, each as a plain test, on the desktop they failed on.
void walk(const std::vector<StepPtr>& steps, bool comma = false) {
    Program program("plain", comma);
    try {
        rc::state::runAll(steps, Session{}, program);
    } catch (const rc::detail::CaseResult& failed) {
        FAIL() << failed.description;
    }
}

TEST(SessionWalkFound, ALocationChosenAfterAnotherIsTheOneAFreshStartChooses) {
    walk({std::make_shared<ChooseLocation>(kSecondLocation), std::make_shared<ChooseLocation>("DemoFarm")});
}

TEST(SessionWalkFound, ALocationChosenAgainForgetsADietValueTypedInTheGrid) {
    walk({std::make_shared<ChooseLocation>("DemoFarm"), std::make_shared<TypeDietCell>("Lysine", 4, "1.15"),
          std::make_shared<ChooseLocation>("DemoFarm")});
}

TEST(SessionWalkFound, ADensityCancelledLeavesNothingForTheNextLocation) {
    walk({std::make_shared<ChooseLocation>("DemoFarm"), std::make_shared<EvaluateDensity>(10, false),
          std::make_shared<CurrentCalc>(), std::make_shared<ChooseLocation>(kSecondLocation)});
}

// A carcass value kept for the session is saved by every save of the location's work: Save All
// Current, Save when the program closes, Save when another location is chosen.
TEST(SessionWalkFound, ACarcassValueKeptForTheSessionIsSavedWithTheLocation) {
    walk({std::make_shared<ChooseLocation>("DemoFarm"), std::make_shared<CarcassValue>(21),
          std::make_shared<SaveAllCurrent>()});
}

TEST(SessionWalkFound, ACarcassValueKeptForTheSessionOutlivesACloseWithSave) {
    for (const bool comma : {false, true})
        walk({std::make_shared<ChooseLocation>("DemoFarm"), std::make_shared<CarcassValue>(4.5),
              std::make_shared<CloseProgram>(CloseAnswer::Save)},
             comma);
}

TEST(SessionWalkFound, ACarcassValueKeptForTheSessionOutlivesAnotherLocationChosenWithSave) {
    walk({std::make_shared<ChooseLocation>("DemoFarm"), std::make_shared<CarcassValue>(21),
          std::make_shared<ChooseLocation>(kSecondLocation, CloseAnswer::Save),
          std::make_shared<ChooseLocation>("DemoFarm")});
}

// Another weight unit chosen with OK is saved by Save All Current, on the demo location and on a
// location made by the database import (whose units dialog offers available amino acids).
TEST(SessionWalkFound, AnotherWeightUnitIsSavedBySaveAllCurrent) {
    walk({std::make_shared<ChooseLocation>("DemoFarm"), std::make_shared<ChangeUnits>(true),
          std::make_shared<SaveAllCurrent>()});
    walk({std::make_shared<ImportDatabase>(), std::make_shared<ChangeUnits>(true), std::make_shared<SaveAllCurrent>(),
          std::make_shared<CloseProgram>(CloseAnswer::Save)});
}

// Two thinnings kept with OK after another weight unit, then Save All Current: the thinning weights
// the location opens with are those of the session.
TEST(SessionWalkFound, ThinningsKeptAfterAnotherWeightUnitAreSavedAsTheSessionHoldsThem) {
    walk({std::make_shared<ImportDatabase>(), std::make_shared<ChangeUnits>(true),
          std::make_shared<ThinOrSplit>(false, true), std::make_shared<SaveAllCurrent>()});
}

// Grams, two thinnings typed (the first at 1.8 g) and kept with OK, pounds, then Save All Current:
// the location opens with the weights the session holds, not those its file rounded in kilograms
// or in pounds.
TEST(SessionWalkFound, AThinningOfAFewGramsComesBackAsTypedAfterTwoWeightUnits) {
    walk({std::make_shared<ChooseLocation>("DemoFarm"), std::make_shared<ChangeUnits>(true),
          std::make_shared<ThinOrSplit>(false, true), std::make_shared<ChangeUnits>(true),
          std::make_shared<SaveAllCurrent>()});
}

// Two thinnings typed in pounds and kept with OK (their file is in kilograms), grams, and another
// location chosen with Save: the location opens again with the thinning weights the session held.
TEST(SessionWalkFound, ThinningsTypedInPoundsComeBackAfterASaveInGrams) {
    walk({std::make_shared<ChooseLocation>(kSecondLocation, CloseAnswer::Cancel),
          std::make_shared<ChangeUnits>(true), std::make_shared<ChangeUnits>(true),
          std::make_shared<ThinOrSplit>(false, true), std::make_shared<ChangeUnits>(true),
          std::make_shared<ChooseLocation>("DemoFarm", CloseAnswer::Save)});
}

// Another weight unit, then the location saved under a new name, carried on with or not: the new
// location's calibration inputs hold the same weights in the unit it opens with.
TEST(SessionWalkFound, ALocationSavedUnderANewNameAfterAnotherWeightUnitOpensWithItsCalibration) {
    for (const bool carryOn : {true, false}) {
        SCOPED_TRACE(carryOn ? "carried on" : "stayed");
        walk({std::make_shared<ChooseLocation>("DemoFarm"), std::make_shared<ChangeUnits>(true),
              std::make_shared<SaveUnderNewName>("Farm3", carryOn), std::make_shared<ChooseLocation>("Farm3")});
    }
}

// Two thinnings kept with OK, another weight unit, then Save Calibration under the location's own
// name: the thinning plan opens with the weights the session holds.
TEST(SessionWalkFound, SaveCalibrationAfterAnotherWeightUnitKeepsTheThinningWeights) {
    walk({std::make_shared<ChooseLocation>("DemoFarm"), std::make_shared<ThinOrSplit>(false, true),
          std::make_shared<ChangeUnits>(true), std::make_shared<CalibrateAndSave>(kMixed)});
}

TEST(SessionWalkFound, SaveCalibrationOfAMixedFlockLeavesTheFilesAsTheWindowShows) {
    walk({std::make_shared<ChooseLocation>("DemoFarm"), std::make_shared<CalibrateAndSave>(kMixed)});
}

// A week's temperature typed for the current flock, then a calibration run and Save Calibration: the
// calibration file keeps the calibration flock's temperatures, which a fresh start reads back.
TEST(SessionWalkFound, SaveCalibrationAfterAWeekTemperatureTypedKeepsTheCalibrationTemperatures) {
    walk({std::make_shared<ChooseLocation>("DemoFarm"), std::make_shared<TypeWeekTemperature>(6, 23),
          std::make_shared<CalibrateAndSave>(kMixed)});
}

// A thinning kept with OK on the Flock Density tab, grown, and saved under a new name carried on
// with: the new location has the plan, and what the run worked out of it (the final sale, the ages
// of the sales) is no work to save.
TEST(SessionWalkFound, AThinningSavedUnderANewNameGoesWithTheNewLocation) {
    walk({std::make_shared<ChooseLocation>("DemoFarm"), std::make_shared<ThinOrSplit>(false, true, true),
          std::make_shared<CurrentCalc>(), std::make_shared<SaveUnderNewName>("Farm3", true),
          std::make_shared<NutrientRestriction>(3, 0.9, Leave::Session)});
    walk({std::make_shared<ChooseLocation>("DemoFarm"), std::make_shared<ThinOrSplit>(false, true, true),
          std::make_shared<CurrentCalc>(), std::make_shared<SaveAllCurrent>()});
}

// A location saved under the name of another replaces it whole: a location with no thinning plan
// saved as Farm3 (whose two thinnings were kept with OK on the density tab) opens with no plan, as
// the session holds none; Farm3's thinning file goes with the rest of its files. By Save All
// Current from the imported location, and by Save Calibration from the second location.
TEST(SessionWalkFound, ALocationSavedOverAnotherKeepsNoneOfItsThinningPlan) {
    const std::vector<std::vector<StepPtr>> sessions = {
        {std::make_shared<SaveUnderNewName>("Farm3", false), std::make_shared<ThinOrSplit>(false, true, true),
         std::make_shared<ImportDatabase>(), std::make_shared<SaveUnderNewName>("Farm3", true)},
        {std::make_shared<ChooseLocation>("DemoFarm"), std::make_shared<ThinOrSplit>(false, true, true),
         std::make_shared<SaveUnderNewName>("Farm3", false), std::make_shared<ChooseLocation>(kSecondLocation),
         std::make_shared<CalibrateAndSave>(kMixed, "Farm3")},
    };
    for (std::size_t i = 0; i < sessions.size(); ++i) {
        SCOPED_TRACE("session " + std::to_string(i));
        walk(sessions[i]);
    }
}

TEST(SessionWalkFound, SavedUnderANewNameWithoutCarryingOnTheMatrixChangeStaysUnsaved) {
    walk({std::make_shared<ChooseLocation>("DemoFarm"), std::make_shared<AddToMatrix>(false, "Rice bran"),
          std::make_shared<SaveUnderNewName>("Farm3", false)});
}

// A lysine minimum of 21 typed in the diet grid stands above the diet's maximum: the grid refuses it,
// and the save writes the location as a fresh start reads it again.
TEST(SessionWalkFound, ALysineMinimumTypedIsSavedAsTheLocationReadsIt) {
    walk({std::make_shared<ChooseLocation>("DemoFarm"), std::make_shared<TypeDietCell>("Lysine", 2, "21"),
          std::make_shared<SaveAllCurrent>()});
}

// Saved under a new name with no location in force, the new location becomes the one in force: its
// files are a whole location (a calibration file too, so that a fresh start lists it), and the window
// shows its flock as choosing it would (the number of diets once stayed empty).
TEST(SessionWalkFound, SavedUnderANewNameWithNoLocationTheWindowShowsTheNewLocation) {
    walk({std::make_shared<SaveUnderNewName>("HillFarm", false)});
}

TEST(SessionWalkFound, SaveAllCurrentWithNoLocationWritesNoNamelessFile) {
    walk({std::make_shared<SaveAllCurrent>()});
}

TEST(SessionWalkFound, ARefusedFirstChoiceLeavesTheProgramOnNoLocation) {
    walk({std::make_shared<ChooseLocation>(kRefusedLocation)});
}

// Work before any location, then a location chosen with Save to the question about it and no name
// given for the new location: the diet-count box stays empty, as before.
TEST(SessionWalkFound, SaveWithNoNameBeforeAnyLocationLeavesTheBoxesAlone) {
    for (const StepPtr& work : std::vector<StepPtr>{std::make_shared<TypeFlockSize>(12000, false),
                                                    std::make_shared<ChooseSex>(1),
                                                    std::make_shared<OpenMatrixFile>()})
        for (const char* chosen : {kRefusedLocation, kSecondLocation})
            walk({work, std::make_shared<ChooseLocation>(chosen, CloseAnswer::Save)});
}

// Exit with work unsaved, Save: the program started again on its folder holds the work.
TEST(SessionWalkFound, ClosedWithSaveTheProgramStartedAgainHoldsTheSessionsWork) {
    for (const bool comma : {false, true})
        walk({std::make_shared<ChooseLocation>("DemoFarm"), std::make_shared<TypeFlockSize>(31000, true),
              std::make_shared<TypeWeekTemperature>(2, 27), std::make_shared<CloseProgram>(CloseAnswer::Save)},
             comma);
}

// Cancel in a window that changed the model as the user worked in it puts back what it changed, and
// the same inputs give the same figures; the values typed in the number format in force.
TEST(SessionWalkFound, CancelInTheFlockDefinitionPutsBackWhatItsWindowChanged) {
    for (const bool comma : {false, true})
        walk({std::make_shared<ChooseLocation>("DemoFarm"), std::make_shared<EvaluateDensity>(12, false),
              std::make_shared<ThinOrSplit>(false, false), std::make_shared<ThinOrSplit>(false, false, true),
              std::make_shared<CurrentCalc>()},
             comma);
}

// A target age typed before any location is chosen goes with the start it was typed on: the
// location chosen grows its flock to the final live weight its files hold, as a fresh start choosing
// it does (Current Calc once stopped, asking for a run to live weight first).
TEST(SessionWalkFound, ATargetAgeTypedBeforeAnyLocationGivesWayToTheLocationsOwnTarget) {
    for (const bool comma : {false, true})
        walk({std::make_shared<TypeTarget>(true, 35), std::make_shared<ChooseLocation>("DemoFarm")}, comma);
}

// The diets cleared in the Diet Display and saved open again as saved, by their names and with no
// values, not as diets of zeros; and a close with Save keeps them so.
TEST(SessionWalkFound, DietsClearedAndSavedOpenAgainEmpty) {
    walk({std::make_shared<ChooseLocation>("DemoFarm"), std::make_shared<DietDisplay>(true, 0),
          std::make_shared<SaveAllCurrent>(), std::make_shared<CloseProgram>(CloseAnswer::Save)});
}

// The diets cleared and formulated again with a diet that cannot meet its limits: the next Current
// Calc grows the programme up to the diet before the one with no energy, and the number of diets shows
// the programme grown (it once kept showing the diets asked for while the model held fewer).
TEST(SessionWalkFound, AProgrammeEndedAtADietWithNoEnergyShowsItsNumberOfDiets) {
    walk({std::make_shared<ChooseLocation>("DemoFarm"), std::make_shared<CurrentCalc>(),
          std::make_shared<TypeDietCell>("Met+Cys", 3, "34"), std::make_shared<DietDisplay>(true, 0),
          std::make_shared<CurrentCalc>(), std::make_shared<CurrentCalc>()});
}

// The diets cleared and formulated again with a last diet that cannot meet its limits, then the same
// location chosen again and the work saved first: the save ends the programme at the last diet with an
// energy, as the diet file keeps it, and the location opens again as that save wrote it.
TEST(SessionWalkFound, WorkSavedBeforeChoosingALocationEndsItsProgrammeAtTheLastDietWithAnEnergy) {
    walk({std::make_shared<ChooseLocation>("DemoFarm"), std::make_shared<TypeDietCell>("Valine", 4, "31.6"),
          std::make_shared<DietDisplay>(true, 0), std::make_shared<CurrentCalc>(),
          std::make_shared<ChooseLocation>("DemoFarm", CloseAnswer::Save)}, true);
}

// A split kept with OK on a mixed flock, then the flock's sex chosen as males or females: the flock
// definition window opened again shows no split (a single-sex flock keeps none), and Cancel, on
// either tab, leaves the flock's plan as the window found it.
TEST(SessionWalkFound, CancelInTheFlockDefinitionLeavesASplitItDroppedOnOpening) {
    for (const int sex : {kMales, kFemales}) {
        SCOPED_TRACE("sex " + std::to_string(sex));
        walk({std::make_shared<ChooseLocation>("DemoFarm"), std::make_shared<ChooseSex>(kMixed),
              std::make_shared<ThinOrSplit>(true, true, true), std::make_shared<ChooseSex>(sex),
              std::make_shared<EvaluateDensity>(8, false), std::make_shared<ThinOrSplit>(true, false, true),
              std::make_shared<ThinOrSplit>(false, false), std::make_shared<EvaluateDensity>(9, true)});
    }
}

// Another matrix opened with no location in force and saved as a location, then a value typed with
// costs given in a row the diet file does not keep: the diets are as the files hold them, and no
// unsaved work.
TEST(SessionWalkFound, AValueTypedInARowTheDietFileDoesNotKeepIsNoDietWork) {
    walk({std::make_shared<OpenMatrixFile>(), std::make_shared<SaveUnderNewName>("HillFarm", false),
          std::make_shared<TypeDietCell>("Chloride", 4, "0.6")},
         true);
}

// The diets cleared, a value typed for the third, saved twice (the save after Current Calc ends the
// programme at its second diet, the last with an energy, while the calibration flock keeps more
// diets), then Save Calibration of a female flock under a new name with blanks and accents: the
// calibration file is written, its reader takes it, and a fresh start opens it as the session holds it.
TEST(SessionWalkFound, SaveCalibrationUnderANewNameAfterTheProgrammeEndedEarlyIsWritten) {
    walk({std::make_shared<ChooseLocation>("DemoFarm"), std::make_shared<CurrentCalc>(),
          std::make_shared<DietDisplay>(true, 0), std::make_shared<TypeDietCell>("Arginine", 3, "48"),
          std::make_shared<SaveAllCurrent>(), std::make_shared<SaveAllCurrent>(),
          std::make_shared<CalibrateAndSave>(kFemales, "Sítio Boa Vista")});
}

// The diets cleared in the Diet Display and one diet of the diet file moved in as the first: the save
// writes a programme of that one diet (the cleared diets after it are none), and the limits of every
// diet; a fresh start opens them again as the session holds them.
TEST(SessionWalkFound, ADietMovedInAfterTheDietsAreClearedIsSavedAsItsLimitsStand) {
    walk({std::make_shared<ChooseLocation>("DemoFarm"), std::make_shared<CurrentCalc>(),
          std::make_shared<DietDisplay>(true, 0), std::make_shared<DietDisplay>(false, 3),
          std::make_shared<SaveAllCurrent>()});
}

// Current Calc on the one diet moved in after the diets were cleared grows a programme of that diet,
// which the number of diets shows; saved, a fresh start opens it as the session holds it.
TEST(SessionWalkFound, CurrentCalcOnADietMovedInAfterTheDietsAreClearedGrowsThatDietAlone) {
    walk({std::make_shared<ChooseLocation>("DemoFarm"), std::make_shared<CurrentCalc>(),
          std::make_shared<DietDisplay>(true, 0), std::make_shared<DietDisplay>(false, 3),
          std::make_shared<CurrentCalc>(), std::make_shared<SaveAllCurrent>()});
}

// A diet number typed on the Diet Display's row past the diet file's diets, where no diet is, moves
// nothing: the diet file as read, whose diets the window shows when it opens again, stays as the file
// holds it (no row of zeros after its diets).
TEST(SessionWalkFound, ADietNumberTypedOnARowWithNoDietLeavesTheDietFileAsRead) {
    walk({std::make_shared<ChooseLocation>("DemoFarm"), std::make_shared<CurrentCalc>(),
          std::make_shared<DietDisplay>(false, 4)},
         true);
}

// After a save the diet file as last read, which the Diet Display shows, is the file the save wrote:
// after Run LP, and after Run LP on a diet asked for an absurd level on the second location.
TEST(SessionWalkFound, TheDietDisplayShowsTheDietFileTheSaveWrote) {
    const std::vector<std::vector<StepPtr>> sessions = {
        {std::make_shared<ChooseLocation>("DemoFarm"), std::make_shared<RunLp>(), std::make_shared<SaveAllCurrent>(),
         std::make_shared<DietDisplay>(false, 1)},
        {std::make_shared<ChooseLocation>(kSecondLocation), std::make_shared<TypeDietCell>(0, 2, 40),
         std::make_shared<RunLp>(), std::make_shared<SaveAllCurrent>()},
        {std::make_shared<ChooseLocation>(kSecondLocation), std::make_shared<RunLp>(),
         std::make_shared<SaveUnderNewName>("HillFarm", true), std::make_shared<DietDisplay>(false, 2)},
    };
    for (std::size_t i = 0; i < sessions.size(); ++i) {
        SCOPED_TRACE("session " + std::to_string(i));
        walk(sessions[i]);
    }
}

// The matrix editor's edits kept for the session write no file of their own into the folder.
TEST(SessionWalkFound, TheMatrixEditorsSessionSaveWritesNoFile) {
    walk({std::make_shared<ChooseLocation>("DemoFarm"), std::make_shared<MatrixEdit>(false, 3, Leave::Session),
          std::make_shared<AddToMatrix>(true, "Choline")});
}

// The feed database imported as a location named with a blank, with no location in force: its files
// are named without the blank, and it opens as the location in force, its diets shown.
TEST(SessionWalkFound, TheFeedDatabaseImportedWithNoLocationOpensAsTheLocationInForce) {
    walk({std::make_shared<ImportDatabase>()});
}

// The feed database imported as a new location after another weight unit was chosen on the location
// before: the number of diets shown is the one the program works with, whichever location that is.
TEST(SessionWalkFound, TheFeedDatabaseImportedAfterAnotherWeightUnitShowsTheModelsNumberOfDiets) {
    walk({std::make_shared<ChooseLocation>(kSecondLocation, CloseAnswer::Save), std::make_shared<ChangeUnits>(true),
          std::make_shared<ImportDatabase>()});
}

// The feed database imported as a location, another weight unit chosen with OK, and the database
// imported again under the same name: the new location's calibration inputs hold the same weights in
// the unit its other files name, and it opens again as the session holds it, on either desktop.
TEST(SessionWalkFound, TheFeedDatabaseImportedAgainAfterAnotherWeightUnitOpensAgain) {
    for (const bool comma : {false, true}) {
        SCOPED_TRACE(comma ? "decimal comma" : "decimal point");
        walk({std::make_shared<ChooseLocation>(kSecondLocation), std::make_shared<ImportDatabase>(),
              std::make_shared<ChangeUnits>(true), std::make_shared<ImportDatabase>()},
             comma);
    }
}

// The feed database imported on a location with more calibration diets than the import has diets,
// then a calibration run and Save Calibration: the number of diets shown is the model's throughout,
// the run leaving the current flock's and the save bringing in the calibration flock's.
TEST(SessionWalkFound, ACalibrationOnMoreDietsThanTheCurrentFlocksShowsTheModelsNumberOfDiets) {
    walk({std::make_shared<ChooseLocation>("DemoFarm"), std::make_shared<ImportDatabase>(),
          std::make_shared<ChangeUnits>(true), std::make_shared<CalibrateAndSave>(kMixed)});
}

// A density evaluated and kept with OK is what its file gives back: the cost per bird in force adds the
// chick cost to the cost typed, also once the location is opened again.
TEST(SessionWalkFound, ADensityKeptWithOkIsWhatItsFileGivesBack) {
    walk({std::make_shared<ChooseLocation>("DemoFarm"), std::make_shared<EvaluateDensity>(8, true),
          std::make_shared<CurrentCalc>(), std::make_shared<ChooseLocation>("DemoFarm")});
}

// OK on the Flock Density tab, shown with nothing in its boxes, keeps the thinning and writes no
// density file that a start would refuse.
TEST(SessionWalkFound, OkOnAnEmptyDensityTabKeepsTheThinningAndWritesNoDensity) {
    walk({std::make_shared<ChooseLocation>("DemoFarm"), std::make_shared<ThinOrSplit>(false, true, true),
          std::make_shared<CloseProgram>(CloseAnswer::Save)});
}

// The flock's sex chosen carries the diet programme with it: saved, the location opened again holds
// the same programme and nothing is left unsaved.
TEST(SessionWalkFound, TheFlocksSexChosenAndSavedOpensAgainWithItsDietProgramme) {
    walk({std::make_shared<ChooseLocation>("DemoFarm"), std::make_shared<ChooseSex>(kFemales),
          std::make_shared<CloseProgram>(CloseAnswer::Save)});
    walk({std::make_shared<ChooseLocation>("DemoFarm"), std::make_shared<ChooseSex>(kMixed),
          std::make_shared<ChooseSex>(kMales), std::make_shared<SaveAllCurrent>(), std::make_shared<ChooseSex>(kFemales),
          std::make_shared<SaveAllCurrent>()});
}

// Another weight unit kept with OK and saved by choosing the location again with Save, then another
// sex chosen and saved by choosing another location with Save: a fresh start on the location saved
// holds the sex and the diet programme the session held.
TEST(SessionWalkFound, TheFlocksSexSavedWhenAnotherLocationIsChosenOpensAgainAsChosen) {
    walk({std::make_shared<ChooseLocation>("DemoFarm"), std::make_shared<ChangeUnits>(true),
          std::make_shared<ChooseLocation>("DemoFarm", CloseAnswer::Save), std::make_shared<ChooseSex>(kFemales),
          std::make_shared<ChooseLocation>(kSecondLocation, CloseAnswer::Save)},
         true);
}

// No file of a location keeps a target age (the settings keep the final live weight): after a save, a
// fresh start grows the flock to the same figures once the user types the same age again.
TEST(SessionWalkFound, ATargetAgeTypedIsGrownToAgainOnceTypedAfterAFreshStart) {
    for (const bool carryOn : {false, true}) {
        SCOPED_TRACE(carryOn);
        walk({std::make_shared<SaveUnderNewName>("HillFarm", carryOn), std::make_shared<TypeTarget>(true, 44),
              std::make_shared<SaveAllCurrent>()});
    }
}

// A flock grown to its live weight, then an age typed and saved: the program started again asks for a
// run to the live weight before an age, and grown so and then to the same age, gives the session's
// figures, on either desktop; an age before the last diet starts included.
TEST(SessionWalkFound, AnAgeTypedAfterARunAndSavedIsGrownToAgainAfterARunToTheLiveWeight) {
    for (const bool comma : {false, true})
        for (const double age : {16.0, 44.0}) {
            SCOPED_TRACE(std::to_string(comma) + " age " + std::to_string(age));
            walk({std::make_shared<ChooseLocation>("DemoFarm"), std::make_shared<TypeTarget>(true, age),
                  std::make_shared<SaveAllCurrent>()},
                 comma);
        }
}

// With an age target chosen, another weight unit takes the last run's results, the live weight box
// among them, off the window: the final live weight the location keeps is still the one a save
// writes, and the program started again grows the flock as the session does, on either desktop.
TEST(SessionWalkFound, TheFinalLiveWeightKeptOutlivesTheResultsOfAnAgeTarget) {
    for (const bool comma : {false, true}) {
        SCOPED_TRACE(comma);
        walk({std::make_shared<ChooseLocation>("DemoFarm"), std::make_shared<TypeTarget>(true, 16),
              std::make_shared<ChangeUnits>(true), std::make_shared<SaveAllCurrent>()},
             comma);
    }
}

// A flock grown to an age, then another weight unit and back again, and the location saved by choosing
// it again: the program started afresh holds the final live weight the session held, on either desktop.
TEST(SessionWalkFound, TheFinalLiveWeightOfAnAgeTargetComesBackAfterTwoWeightUnits) {
    for (const bool comma : {false, true}) {
        SCOPED_TRACE(comma);
        walk({std::make_shared<ChooseLocation>(kSecondLocation, CloseAnswer::Cancel),
              std::make_shared<TypeTarget>(true, 42), std::make_shared<CurrentCalc>(),
              std::make_shared<ChangeUnits>(true), std::make_shared<ChangeUnits>(true),
              std::make_shared<ChooseLocation>(kSecondLocation, CloseAnswer::Save)},
             comma);
    }
}

// A split kept with OK, on either tab, is the one-sale plan its file gives back: Current Calc and the
// location chosen again leave it as the files hold it.
TEST(SessionWalkFound, ASplitKeptWithOkIsThePlanItsFileGivesBack) {
    for (const bool onDensityTab : {false, true}) {
        SCOPED_TRACE(onDensityTab);
        walk({std::make_shared<ChooseLocation>("DemoFarm"), std::make_shared<ChooseSex>(kMixed),
              std::make_shared<ThinOrSplit>(true, true, onDensityTab), std::make_shared<CurrentCalc>(),
              std::make_shared<ChooseLocation>("DemoFarm")});
    }
}

// The feed database imported, another matrix file opened over it, a diet moved in on the Diet Display
// and the nutrient restrictions saved to the file: the ingredient limits the session holds are
// either those the file gives back or work still to save.
TEST(SessionWalkFound, IngredientLimitsAfterAnotherMatrixAreSavedAsHeldOrStayUnsaved) {
    walk({std::make_shared<ImportDatabase>(), std::make_shared<OpenMatrixFile>(),
          std::make_shared<DietDisplay>(false, 379),
          std::make_shared<NutrientRestriction>(829, 0.9, Leave::File)},
         true);
}

// A males flock has no split to choose: OK keeps the plan the window shows, none, as its file gives
// it back.
TEST(SessionWalkFound, OkWithNoPlanForAMalesFlockIsWhatItsFileGivesBack) {
    walk({std::make_shared<ChooseLocation>("DemoFarm"), std::make_shared<ThinOrSplit>(true, true, false)});
}

// A nutrient restriction kept for the session after a save under a new name (Save All Current, or
// Save Calibration named with blanks and accents) is work the new location's files do not hold:
// unsaved, asked about when another location is chosen, and written by the save its Yes runs.
TEST(SessionWalkFound, ARestrictionKeptForTheSessionAfterASaveUnderANewNameIsUnsavedWork) {
    walk({std::make_shared<ChooseLocation>("DemoFarm"), std::make_shared<SaveUnderNewName>("Farm3", true),
          std::make_shared<NutrientRestriction>(2, 0.6, Leave::Session),
          std::make_shared<ChooseLocation>("DemoFarm", CloseAnswer::Save),
          std::make_shared<ChooseLocation>("Farm3", CloseAnswer::Save)});
    walk({std::make_shared<ChooseLocation>("DemoFarm"),
          std::make_shared<CalibrateAndSave>(kMales, "Sítio Boa Vista"),
          std::make_shared<NutrientRestriction>(2, 0.6, Leave::Session),
          std::make_shared<CloseProgram>(CloseAnswer::Save)},
         true);
}

// A weight typed shows as a fresh start shows the weight its files keep ("2.4" as "2.400"), on the
// location the feed database was imported as and on the demo location, on either desktop.
TEST(SessionWalkFound, ATypedWeightShowsAsAFreshStartShowsIt) {
    for (const bool comma : {false, true}) {
        walk({std::make_shared<ImportDatabase>(), std::make_shared<TypeTarget>(false, 2.4),
              std::make_shared<SaveAllCurrent>()},
             comma);
        walk({std::make_shared<ChooseLocation>("DemoFarm"), std::make_shared<TypeTarget>(false, 2.4),
              std::make_shared<CloseProgram>(CloseAnswer::Save)},
             comma);
    }
}

// A matrix or restrictions saved that leave a diet unable to meet its restrictions (the first
// ingredient deleted, or a nutrient asked far beyond what any ingredient holds): Current Calc stops
// alike in the session and in a fresh start on the files saved, on either desktop; also with an age
// target, where the fresh start, which grows to an age only after a run to the live weight, stops
// on that run.
TEST(SessionWalkFound, AMatrixSavedThatNoDietCanMeetStopsCurrentCalcAsAFreshStartDoes) {
    const std::vector<std::pair<std::vector<StepPtr>, bool>> sessions = {
        {{std::make_shared<ChooseLocation>("DemoFarm"), std::make_shared<MatrixEdit>(true, 0, Leave::File)}, false},
        {{std::make_shared<ChooseLocation>("DemoFarm"), std::make_shared<MatrixEdit>(true, 0, Leave::File)}, true},
        {{std::make_shared<ChooseLocation>(kSecondLocation, CloseAnswer::Cancel),
          std::make_shared<TypeDietCell>("Arginine", 3, "48"), std::make_shared<PasteAndSort>(11)},
         false},
        {{std::make_shared<ChooseLocation>("DemoFarm", CloseAnswer::Cancel),
          std::make_shared<TypeDietCell>("Leucine", 3, "20"),
          std::make_shared<IngredientRestriction>(813, 15, Leave::File)},
         false},
        {{std::make_shared<ChooseLocation>("DemoFarm"), std::make_shared<TypeTarget>(true, 35),
          std::make_shared<MatrixEdit>(true, 0, Leave::File)},
         false},
        {{std::make_shared<ChooseLocation>(kSecondLocation), std::make_shared<CurrentCalc>(),
          std::make_shared<TypeTarget>(true, 16), std::make_shared<MatrixEdit>(true, 0, Leave::File)},
         true},
    };
    for (std::size_t i = 0; i < sessions.size(); ++i) {
        SCOPED_TRACE("session " + std::to_string(i));
        walk(sessions[i].first, sessions[i].second);
    }
}

// A diet cell typed that the next formulation cannot meet (Current Calc, or Run LP, which goes on to
// given costs), then Save All Current, or another location chosen with Save: the diet's price shows
// a note that its formulation broke its restrictions, and the location saved opens again, with every
// part the session held, on either desktop.
TEST(SessionWalkFound, ADietFormulatedInfeasibleAndSavedOpensAgain) {
    walk({std::make_shared<ChooseLocation>(kSecondLocation),
          std::make_shared<TypeDietCell>("Isoleucine", 1, "1.056"), std::make_shared<CurrentCalc>(),
          std::make_shared<SaveAllCurrent>()});
    walk({std::make_shared<ChooseLocation>("DemoFarm"), std::make_shared<TypeDietCell>("Valine", 4, "31.6"),
          std::make_shared<RunLp>(), std::make_shared<SaveAllCurrent>(),
          std::make_shared<CloseProgram>(CloseAnswer::Save)},
         true);
    walk({std::make_shared<ChooseLocation>(kSecondLocation, CloseAnswer::Cancel),
          std::make_shared<TypeDietCell>("Arginine", 3, "48"), std::make_shared<PasteAndSort>(11),
          std::make_shared<CarcassValue>(21), std::make_shared<ChooseLocation>(kSecondLocation, CloseAnswer::Save)});
}

// Another weight unit chosen with OK: every weight the window shows is the model's in the new unit,
// and a save of the location is then taken.
TEST(SessionWalkFound, AnotherWeightUnitShowsTheWeightsInIt) {
    walk({std::make_shared<ChooseLocation>(kSecondLocation), std::make_shared<ChangeUnits>(true),
          std::make_shared<SaveAllCurrent>(), std::make_shared<ChooseLocation>("DemoFarm", CloseAnswer::Save)});
}

// The restrictions saved to the file while the matrix in force holds a nutrient or an ingredient
// kept only for the session: the file is read against the matrix the location's files hold, so a
// fresh start gives back each limit of an item that matrix holds, and the limits it cannot give back
// (a value typed in the diet grid's row with no nutrient, the shifted items) stay unsaved work; on
// either desktop.
TEST(SessionWalkFound, RestrictionsSavedToTheFileOverAMatrixKeptForTheSessionAreWhatAFreshStartReads) {
    const std::vector<std::pair<std::vector<StepPtr>, bool>> sessions = {
        {{std::make_shared<ChooseLocation>("DemoFarm"), std::make_shared<AddToMatrix>(true, "Choline"),
          std::make_shared<TypeDietCell>(21, 1, 0.9), std::make_shared<NutrientRestriction>(2, 0.6, Leave::File)},
         true},
        {{std::make_shared<ChooseLocation>("DemoFarm"), std::make_shared<AddToMatrix>(true, "Choline"),
          std::make_shared<NutrientRestriction>(2, 0.6, Leave::File),
          std::make_shared<CloseProgram>(CloseAnswer::Save)},
         false},
        {{std::make_shared<ChooseLocation>("DemoFarm"), std::make_shared<SaveUnderNewName>("Farm3", true),
          std::make_shared<AddToMatrix>(false, "Rice bran"),
          std::make_shared<IngredientRestriction>(0, 15, Leave::Session),
          std::make_shared<NutrientRestriction>(2, 0.6, Leave::File)},
         true},
        {{std::make_shared<ChooseLocation>("DemoFarm"), std::make_shared<AddToMatrix>(false, "Rice bran"),
          std::make_shared<IngredientRestriction>(3, 12, Leave::File),
          std::make_shared<ChooseLocation>(kSecondLocation, CloseAnswer::Save),
          std::make_shared<ChooseLocation>("DemoFarm")},
         false},
    };
    for (std::size_t i = 0; i < sessions.size(); ++i) {
        SCOPED_TRACE("session " + std::to_string(i));
        walk(sessions[i].first, sessions[i].second);
    }
}

// A value typed in the diet grid where nothing of the model stands (a row past the matrix's last
// nutrient, on a location made with no location in force) is refused; one typed in a nutrient row
// past those a diet file keeps (the crude fibre of another matrix) sets the diet's minimum, which
// the restrictions keep, and a diet that showed no nutrients still shows none in its file's rows: a
// start on the saved files opens the diets, their names and what they show, as the session left them.
TEST(SessionWalkFound, DietNamesAfterAValueTypedPastTheDietFilesRowsOutliveASave) {
    walk({std::make_shared<SaveUnderNewName>("Farm3", false), std::make_shared<TypeDietCell>(13, 1, 0.9),
          std::make_shared<ChooseLocation>("DemoFarm", CloseAnswer::Save)});
    walk({std::make_shared<ImportDatabase>(), std::make_shared<OpenMatrixFile>(),
          std::make_shared<TypeDietCell>("Crude Fibre", 2, "0.45"), std::make_shared<CloseProgram>(CloseAnswer::Save)},
         true);
}

// The restrictions saved to the file while the matrix holds a nutrient or an ingredient kept only
// for the session, then the location's own matrix file opened again: the limits follow their names
// back to the places the files give them, so they are what a fresh start reads, and no longer work
// to save; on either desktop.
TEST(SessionWalkFound, RestrictionsSavedThenTheLocationsOwnMatrixOpenedAreNoUnsavedWork) {
    const std::vector<std::pair<std::vector<StepPtr>, bool>> sessions = {
        {{std::make_shared<ChooseLocation>(kSecondLocation), std::make_shared<AddToMatrix>(true, "Choline"),
          std::make_shared<NutrientRestriction>(2, 0.6, Leave::File), std::make_shared<OpenMatrixFile>()},
         false},
        {{std::make_shared<ChooseLocation>(kSecondLocation), std::make_shared<AddToMatrix>(true, "Choline"),
          std::make_shared<NutrientRestriction>(5, 1.2, Leave::File), std::make_shared<OpenMatrixFile>(),
          std::make_shared<CloseProgram>(CloseAnswer::Save)},
         true},
        {{std::make_shared<ChooseLocation>(kSecondLocation), std::make_shared<AddToMatrix>(false, "Rice bran"),
          std::make_shared<IngredientRestriction>(3, 12, Leave::File), std::make_shared<OpenMatrixFile>()},
         false},
    };
    for (std::size_t i = 0; i < sessions.size(); ++i) {
        SCOPED_TRACE("session " + std::to_string(i));
        walk(sessions[i].first, sessions[i].second);
    }
}

// Another matrix opened and a diet's value typed with no location in force, saved under a new name
// (which becomes the location in force), the diets formulated, then another location chosen with
// Save to the question: the new location opens again with its diets, their number and their names.
TEST(SessionWalkFound, ALocationMadeWithNoLocationInForceKeepsItsDietsThroughASecondSave) {
    walk({std::make_shared<OpenMatrixFile>(), std::make_shared<TypeDietCell>("Methionine", 3, "20"),
          std::make_shared<SaveUnderNewName>("HillFarm", false), std::make_shared<RunLp>(),
          std::make_shared<ChooseLocation>("DemoFarm", CloseAnswer::Save)},
         true);
}

// A flock grown to its live weight, then diets that cannot be formulated (a diet value typed far
// above what the ingredients give, or another matrix imported), an age typed and a save: the
// session, with a run behind it, grows to the age and stops; a fresh start on the saved files stops
// at its run to the live weight, which an age needs first. Neither shows a figure of a run, on
// either desktop.
TEST(SessionWalkFound, AnAgeRunThatStopsAfterASaveShowsWhatAFreshStartsStoppedRunShows) {
    const std::vector<std::pair<std::vector<StepPtr>, bool>> sessions = {
        {{std::make_shared<ChooseLocation>(kSecondLocation), std::make_shared<TypeDietCell>("Isoleucine", 4, "27.6"),
          std::make_shared<TypeTarget>(true, 40), std::make_shared<IngredientRestriction>(321, 24, Leave::File)},
         false},
        {{std::make_shared<ChooseLocation>(kSecondLocation), std::make_shared<ImportDatabase>(),
          std::make_shared<TypeTarget>(true, 16), std::make_shared<NutrientRestriction>(2, 0.6, Leave::File)},
         true},
    };
    for (std::size_t i = 0; i < sessions.size(); ++i) {
        SCOPED_TRACE("session " + std::to_string(i));
        walk(sessions[i].first, sessions[i].second);
    }
}

// The feed database imported over a location in force, a calibration of a mixed flock run and saved
// (the diets, with no energy level to formulate to, grown as given), a lysine value typed into the
// first diet and the ingredient limits saved to their file: the value typed is the diet grown, which
// the diet file keeps and the restriction file does not. It stays unsaved work; were it counted
// saved, the session would grow a diet a fresh start on the folder never sees.
TEST(SessionWalkFound, ADietValueTypedWithCostsGivenStaysUnsavedThroughARestrictionSave) {
    walk({std::make_shared<ChooseLocation>(kSecondLocation), std::make_shared<ImportDatabase>(),
          std::make_shared<CalibrateAndSave>(kMixed), std::make_shared<TypeDietCell>("LYSINE", 1, "0.45"),
          std::make_shared<IngredientRestriction>(0, 33, Leave::File)});
}

// The feed database imported with no location in force, with costs given, then Run LP: the
// diets it formulates are the diets grown from then on, which only a diet file keeps. They are work
// to save, which a fresh start on the folder does not find.
TEST(SessionWalkFound, DietsFormulatedWithCostsGivenAreWorkToSave) {
    walk({std::make_shared<ImportDatabase>(), std::make_shared<RunLp>()});
}

// The same with another location's matrix opened before Run LP: the diets, emptied of the rows the
// matrix lacks, show their nutrients again after the run, as the files do, yet with other values:
// still work to save.
TEST(SessionWalkFound, DietsFormulatedOnAnotherMatrixWithCostsGivenAreWorkToSave) {
    walk({std::make_shared<ImportDatabase>(), std::make_shared<OpenMatrixFile>(), std::make_shared<RunLp>()});
}

// Run Optimization with Transfer, Paste and Sort and a matrix save that keeps fewer nutrients, Run
// Optimization again (which stops before its search) with Transfer, then the restrictions saved (to
// their file, or with Save All Current): the answer of the first run was found on the matrix before
// the save, so it is no longer there to transfer, and the session holds no limit of a nutrient the
// matrix has lost, which the file could not keep; a fresh start reads the limits the session holds.
TEST(SessionWalkFound, RestrictionsSavedAfterOptimisationsAndAMatrixSaveAreWhatAFreshStartReads) {
    walk({std::make_shared<ChooseLocation>("DemoFarm"), std::make_shared<OptimiseAndTransfer>(),
          std::make_shared<PasteAndSort>(4), std::make_shared<OptimiseAndTransfer>(),
          std::make_shared<NutrientRestriction>(180, 1.45, Leave::File)});
    walk({std::make_shared<ChooseLocation>("DemoFarm"), std::make_shared<OptimiseAndTransfer>(),
          std::make_shared<PasteAndSort>(0), std::make_shared<OptimiseAndTransfer>(),
          std::make_shared<SaveAllCurrent>()},
         true);
}

// A target age the flock reaches before its last diet starts, after a save under a new name and an
// ingredient limit kept for the session, then Save All Current: the diet never reached shows the
// feed it was given, none, as a fresh start on the saved files shows it.
TEST(SessionWalkFound, ADietAnAgeTargetLeavesUnreachedShowsNoFeedAsAFreshStartShowsIt) {
    walk({std::make_shared<ChooseLocation>(kSecondLocation), std::make_shared<SaveUnderNewName>("HillFarm", true),
          std::make_shared<IngredientRestriction>(147, 20, Leave::Session), std::make_shared<TypeTarget>(true, 16),
          std::make_shared<SaveAllCurrent>()});
}

// A location made with no location in force, a nutrient's minimum saved to the restriction file,
// then a diet of the Diet Display moved in as the first: the move leaves the limits as the file
// holds them, so they are no unsaved work.
TEST(SessionWalkFound, ADietMovedInWithTheLimitsTheFileHoldsLeavesThemSaved) {
    walk({std::make_shared<SaveUnderNewName>("HillFarm", true),
          std::make_shared<NutrientRestriction>(135, 0.8, Leave::File), std::make_shared<DietDisplay>(false, 667)});
}

// Another weight unit, Save Calibration under a new name with blanks and accents (the location in
// force from then on, under the name without blanks; the settings it writes keep the calibration
// flock's feed amounts in that unit), another weight unit again, then another location chosen with
// Save: the save writes everything, the feed amounts in the unit in force, and the location made
// opens again as the session held it, on either desktop; so it does when the work was saved under
// another name in between, staying on the location made.
TEST(SessionWalkFound, ALocationMadeBySaveCalibrationKeepsItsWorkSavedOnChoosingAnother) {
    for (const bool comma : {false, true}) {
        for (const bool savedAsAnother : {false, true}) {
            SCOPED_TRACE(std::string(comma ? "pt_BR" : "C") + (savedAsAnother ? ", saved as HillFarm" : ""));
            std::vector<StepPtr> steps = {std::make_shared<ChooseLocation>(kSecondLocation),
                                          std::make_shared<ChangeUnits>(true), std::make_shared<CarcassValue>(4.5),
                                          std::make_shared<CalibrateAndSave>(kMales, "Sítio Boa Vista")};
            if (savedAsAnother) steps.push_back(std::make_shared<SaveUnderNewName>("HillFarm", false));
            for (const StepPtr& s : std::vector<StepPtr>{
                     std::make_shared<ChangeUnits>(true), std::make_shared<TypeFlockSize>(41000, true),
                     std::make_shared<ChooseLocation>(kSecondLocation, CloseAnswer::Save),
                     std::make_shared<ChooseLocation>("SítioBoaVista")})
                steps.push_back(s);
            walk(steps, comma);
        }
    }
}

// Another matrix opened with no location in force: Current Calc waits for a location's diets, and
// no flock has been grown. Run LP, a diet value typed that the diet cannot meet, Run LP again: the
// formulation that breaks a restriction has no flock results to take away, and the feed conversion
// box still asks for a Current Calc, as before it.
TEST(SessionWalkFound, RunLpOnADietItCannotMeetLeavesTheBoxesOfNoRunAlone) {
    walk({std::make_shared<OpenMatrixFile>(), std::make_shared<RunLp>(),
          std::make_shared<TypeDietCell>("Histidine", 4, "20"), std::make_shared<CurrentCalc>(),
          std::make_shared<RunLp>(), std::make_shared<CurrentCalc>()});
}

// The diets cleared, a value a diet cannot meet typed in the third, and the work saved twice: the
// optimisation's Transfer writes its diets into the programme, and the number of diets shows the
// programme the model holds and a fresh start reads.
TEST(SessionWalkFound, TransferAfterASavedProgrammeOfClearedDietsShowsTheModelsNumberOfDiets) {
    walk({std::make_shared<ChooseLocation>("DemoFarm"), std::make_shared<DietDisplay>(true, 0),
          std::make_shared<TypeDietCell>("Arginine", 3, "48"), std::make_shared<SaveAllCurrent>(),
          std::make_shared<SaveAllCurrent>(), std::make_shared<OptimiseAndTransfer>()});
}

// With no location, an age typed as the target stays in its box when another tab takes the target
// back to the live weight, and Current Calc, which waits for a location's diets, runs nothing: the
// age left there is no figure of a run. Once a location is chosen the flock is grown to its live
// weight as a fresh start grows it.
TEST(SessionWalkFound, AnAgeTypedBeforeAnyLocationIsNoFigureOfACurrentCalcThatWaits) {
    for (const bool comma : {false, true}) {
        SCOPED_TRACE(comma ? "pt_BR" : "C");
        walk({std::make_shared<CurrentCalc>(), std::make_shared<TypeTarget>(true, 16),
              std::make_shared<OptimiseAndTransfer>(), std::make_shared<CurrentCalc>(),
              std::make_shared<ChooseLocation>("DemoFarm"), std::make_shared<CurrentCalc>()},
             comma);
    }
}

// A matrix opened with no location in force and Run LP on it: the diets asked nothing come out with
// an energy of 0. Saved as the first location, the next Current Calc grows the programme up to the
// diet before the first with no energy, and the grid shows no diet past it: a close with Save keeps
// the diets the session shows, and the program started again shows them alike.
TEST(SessionWalkFound, DietsFormulatedToNothingPastTheProgrammeGrownAreNoneAfterASave) {
    for (const bool comma : {false, true}) {
        SCOPED_TRACE(comma ? "pt_BR" : "C");
        walk({std::make_shared<TypeFlockSize>(14000, false), std::make_shared<OpenMatrixFile>(),
              std::make_shared<TypeDietCell>("Isoleucine", 1, "0.45"), std::make_shared<RunLp>(),
              std::make_shared<SaveUnderNewName>("HillFarm", true), std::make_shared<CloseProgram>(CloseAnswer::Save)},
             comma);
    }
}

// The feed database imported over a location in force with none of its nutrients matched (a matrix
// of no nutrient values), a calibration of a mixed flock run and saved, then Run LP and Current
// Calc: with costs given, the diets Run LP formulates (the cheapest ingredient alone, with no
// energy) are the diets grown from then on, which stop the run; no Current Calc before was on them.
TEST(SessionWalkFound, CurrentCalcAfterRunLpWithCostsGivenGrowsTheDietsRunLpFormulated) {
    walk({std::make_shared<ChooseLocation>("DemoFarm"), std::make_shared<ImportDatabase>(),
          std::make_shared<CalibrateAndSave>(kMixed), std::make_shared<RunLp>(), std::make_shared<CurrentCalc>()},
         true);
}

// The feed database imported with every nutrient matched, another location's matrix opened over it
// (the diets keep no nutrient of the names it does not know), Current Calc on the costs given, which
// notes each diet's price as a formulation that broke its restrictions, and Save All Current: the
// diet file keeps the prices alone, and a fresh start shows them so; the note is no unsaved work.
TEST(SessionWalkFound, APriceNotedAsBreakingItsRestrictionsIsSavedAsThePriceAlone) {
    walk({std::make_shared<ImportDatabase>(ImportDatabase::Matching::Every), std::make_shared<OpenMatrixFile>(),
          std::make_shared<CurrentCalc>(), std::make_shared<SaveAllCurrent>(true)});
}

// Farm2 with a target of 0.9 kg, which the flock reaches before the last diet starts, imported from
// the feed database with part of the nutrients matched, then imported again: the second location's
// files hold the diets past the programme as ending where it ended, and a fresh start opens it.
TEST(SessionWalkFound, AnImportOverAnImportedProgrammeThatEndsEarlyOpensAgain) {
    walk({std::make_shared<ChooseLocation>(kSecondLocation), std::make_shared<TypeTarget>(false, 0.9),
          std::make_shared<ImportDatabase>(ImportDatabase::Matching::Part, 663),
          std::make_shared<ImportDatabase>()});
}

// The feed database imported as the first location with the nutrient list the last import saved: with
// no energy asked of the first diet, the Current Calc after the save puts the session on the costs
// given. An energy minimum of the first diet saved to the restriction file (written into the diet's
// energy cell) and Save All Current: a fresh start chooses the location at least cost, which no file
// keeps, so the session and a fresh start agree on the figures only when grown on the same costs (on
// the costs given the diets with no energy past the first end the programme).
TEST(SessionWalkFound, SavedWorkGrownOnTheCostsGivenIsComparedOnTheCostsGiven) {
    for (const bool comma : {false, true}) {
        SCOPED_TRACE(comma ? "pt_BR" : "C");
        walk({std::make_shared<ImportDatabase>(ImportDatabase::Matching::SavedList),
              std::make_shared<NutrientRestriction>(121, 0.95, Leave::File), std::make_shared<SaveAllCurrent>(true)},
             comma);
    }
}

// The feed database imported with part of its nutrients matched, a carcass value kept, a calibration of
// a female flock saved, Save All Current, then Paste and Sort with two nutrients' columns the other way
// round and Save Matrix: a fresh start on the folder grows the flock as the session does.
TEST(SessionWalkFound, AMatrixSortedAndSavedAfterAMatchedImportGrowsTheFlockAfterAFreshStart) {
    walk({std::make_shared<ChooseLocation>(kSecondLocation), std::make_shared<CurrentCalc>(),
          std::make_shared<ImportDatabase>(ImportDatabase::Matching::Part, 501), std::make_shared<CarcassValue>(4.5),
          std::make_shared<CalibrateAndSave>(kFemales), std::make_shared<SaveAllCurrent>(),
          std::make_shared<PasteAndSort>(5)});
}

// The Diet Display window's diets cleared and one diet moved in as the first, with the number of diets
// still four; choosing a location the program refuses, with Save to the question about unsaved work:
// the save ends the programme at its one diet, as Save All Current does, and the refusal changes
// nothing more.
TEST(SessionWalkFound, ASaveBeforeARefusedLocationEndsTheProgrammeAsSaveAllCurrentDoes) {
    walk({std::make_shared<ChooseLocation>(kSecondLocation), std::make_shared<CurrentCalc>(),
          std::make_shared<DietDisplay>(true, 0), std::make_shared<DietDisplay>(false, 858),
          std::make_shared<ChooseLocation>(kRefusedLocation, CloseAnswer::Save)});
}

// Before any location: a matrix opened, a diet value typed, Run LP, the work saved as a new location
// (which becomes the one in force, on the costs given), then Run LP again. The second run writes the
// diets the diet file holds, in the grid's own number format: nothing is left to save.
TEST(SessionWalkFound, RunLpThatWritesTheDietsTheFileHoldsLeavesNothingToSave) {
    for (const bool comma : {false, true}) {
        SCOPED_TRACE(comma ? "pt_BR" : "C");
        walk({std::make_shared<OpenMatrixFile>(), std::make_shared<TypeDietCell>("Valine", 1, "20"),
              std::make_shared<RunLp>(), std::make_shared<SaveUnderNewName>("HillFarm", false),
              std::make_shared<RunLp>()},
             comma);
    }
}

// An import that keeps restrictions for three diets of a diet file's four, a calibration saved under
// a new name, then the Diet Display's fourth diet numbered as the first: the programme grows to four
// diets, in the box and in the model alike.
TEST(SessionWalkFound, ADietNumberedFromPastTheProgrammeGrowsTheProgrammeInTheModelToo) {
    walk({std::make_shared<ChooseLocation>(kSecondLocation), std::make_shared<CurrentCalc>(),
          std::make_shared<ImportDatabase>(ImportDatabase::Matching::Part, 331),
          std::make_shared<CalibrateAndSave>(kMales, "Sítio Boa Vista"),
          std::make_shared<DietDisplay>(false, 801)}, true);
}

// An imported location whose diets change by amount: the Diet Display's Clear empties the grid's feed
// row, which holds each diet's amount, so the next Current Calc runs on other inputs than the one the
// import ran.
TEST(SessionWalkFound, DietsClearedAfterAnImportByAmountAreOtherInputsOfCurrentCalc) {
    walk({std::make_shared<ImportDatabase>(ImportDatabase::Matching::Part, 385),
          std::make_shared<DietDisplay>(true, 0), std::make_shared<CurrentCalc>()}, true);
}

// A matched import, a calibration, an optimisation transferred with costs given, an ingredient deleted
// from the matrix file and Save All Current; then Run LP breaks the diets' restrictions and notes so in
// their price cells. The prices are still those of the diet file, so nothing is left to save.
TEST(SessionWalkFound, APriceNotedAsBreakingItsRestrictionsIsNoWorkToSave) {
    walk({std::make_shared<ChooseLocation>("DemoFarm", CloseAnswer::Save),
          std::make_shared<ImportDatabase>(ImportDatabase::Matching::Part, 876),
          std::make_shared<CalibrateAndSave>(kMixed), std::make_shared<OptimiseAndTransfer>(),
          std::make_shared<MatrixEdit>(true, 796, Leave::File), std::make_shared<SaveAllCurrent>(true),
          std::make_shared<RunLp>()}, true);
}

}  // namespace
}  // namespace avistrel::ui
