// Random sessions of work on the real main window: after every command, what the window shows is
// what the model holds, the unsaved work is exactly what differs from the location's files, a
// location chosen is what a fresh start choosing it gives, and no file appears that the user did
// not name. A failing session shrinks to a short one, which then becomes a plain test below.
//
// Without RC_PARAMS a run takes a fixed seed and three sessions (a few seconds on one core); a
// longer run:
//   RC_PARAMS="max_success=200" build/plain/tests/avistrel_ui_tests --gtest_filter='SessionWalk*'
//   --gtest_also_run_disabled_tests
// (RC_PARAMS takes RapidCheck's settings: seed=N to repeat a run, max_success=N sessions).
#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/state.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdlib>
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

#include <unistd.h>

#include "core/data/language.h"
#include "core/data/text_ids.h"
#include "core/data/today.h"
#include "core/main_window/program_folder.h"
#include "core/main_window/window_settings.h"
#include "core/workspace/model_changes.h"
#include "core/workspace/workspace.h"
#include "platform/qt/grid_view.h"
#include "platform/qt/qt_clipboard.h"
#include "platform/qt/window_opening.h"
#include "support/answering_prompter.h"
#include "support/typing.h"
#include "ui/flock/carcass_values_window.h"
#include "ui/flock/flock_commands.h"
#include "ui/flock/flock_definition_window.h"
#include "ui/main_window/calibration_commands.h"
#include "ui/main_window/current_flock_commands.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/optimisation_commands.h"
#include "ui/main_window/test_ingredient_commands.h"
#include "ui/matrix/matrix_commands.h"
#include "ui/matrix/matrix_window.h"
#include "ui/matrix/test_ingredient_values_window.h"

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
    r.push_back(w.currentFlock->lastCurrentCalc().completed() ? "completed" : "not completed");
    for (QLineEdit* box :
         {w.textCurrLivewt, w.TextCurrFG, w.Text8, w.Text6, w.TextCostperTon, w.TextProfitperBird})
        r.push_back(box->objectName().toStdString() + "=" + text(box));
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
    Look chosen;                       // just after choosing
    std::vector<std::string> figures;  // then a Current Calc
};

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

// A fresh start depends only on the files it starts on, the location chosen and the language: kept
// for every session of the run, so that a session shrunk or run again asks for no start twice.
using FreshKey = std::tuple<FolderText, std::string, int>;
std::map<FreshKey, FreshStart>& freshStarts() {
    static std::map<FreshKey, FreshStart> kept;
    return kept;
}

class Program {
  public:
    // Every session starts in a folder of its own, seeded afresh and always named alike, on one day.
    explicit Program(std::string name) {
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

    void currentCalc() {
        w().SSTab1->setCurrentIndex(core::kCurrentFlockTab);
        w().Command1->click();
    }

    // What a fresh start on the folder as it is now gives for the location.
    const FreshStart& fresh(const std::string& name) {
        const FolderText files = folderText(folder_, true);
        const int language = m().Language;
        const auto key = std::make_tuple(files, name, language);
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
            f.chosen = lookOf(w, ws);
            w.SSTab1->setCurrentIndex(core::kCurrentFlockTab);
            w.Command1->click();
            f.figures = figuresOf(w, ws);
            w.hide();
        }
        fs::remove_all(copy);
        betweenCommands();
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
        checkUnsaved(command);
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
            if (files_.count(name) || name == core::kWindowSettingsFileName) continue;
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
        }
    }

    void checkUnsaved(const std::string& command) {
        const Look& filed = fresh(location_).chosen;
        const Look now = lookOf(w(), ws());
        const core::ModelParts unsaved = ws().changes().unsaved();
        for (int p = 0; p < core::kModelParts; ++p) {
            // No file is read back into what Run Calibration fitted to: a fresh start cannot tell
            // whether a fit is saved (Save Calibration is checked to write it).
            if (p == static_cast<int>(core::ModelPart::Calibration)) continue;
            const bool differs = now.parts[p] != filed.parts[p];
            const bool marked = unsaved.has(static_cast<core::ModelPart>(p));
            if (differs != marked)
                RC_FAIL(command + ": " + partName(p) +
                        (marked ? " is unsaved work, yet the files hold it"
                                : " differs from the files, yet is no unsaved work") +
                        "\n" + differences(now.fields, filed.fields) + differences(now.shown, filed.shown));
        }
    }

    fs::path folder_;
    AnsweringPrompter prompter_;
    platform::QtClipboard clipboard_;
    std::unique_ptr<core::Workspace> workspace_;
    std::unique_ptr<MainWindow> window_;
    std::string location_;
    std::set<std::string> files_;
    std::set<std::string> allowed_;
    FixedToday day_{CalendarDate{2026, 6, 15}};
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
        act(p);
        betweenCommands();
        std::ostringstream s;
        show(s);
        p.check(s.str());
    }
    virtual void act(Program& p) const = 0;
};

struct ChooseLocation : UserStep {
    std::string name;
    explicit ChooseLocation(std::string n) : name(std::move(n)) {}
    void act(Program& p) const override {
        answerChoosing(p.prompter(), p.m());
        if (name == kRefusedLocation) {
            // Refused: the program stays wholly on the location it had, or on none.
            const std::string was = p.location();
            const Look before = lookOf(p.w(), p.ws());
            RC_ASSERT(p.choose(name));
            const Look after = lookOf(p.w(), p.ws());
            if (p.location() != was || after.fields != before.fields || after.shown != before.shown ||
                after.parts != before.parts)
                RC_FAIL("a refused choice of " + name + " changed the program:\n" +
                        differences(after.fields, before.fields) + differences(after.shown, before.shown));
            return;
        }
        RC_ASSERT(p.choose(name));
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
        p.currentCalc();
        const std::vector<std::string> figures = figuresOf(p.w(), p.ws());
        if (figures != f.figures)
            RC_FAIL("Current Calc after choosing " + name + " differs from a fresh start's:\n" +
                    differences(figures, f.figures));
    }
    void show(std::ostream& os) const override {
        os << "choose " << name << (name == kRefusedLocation ? " (refused)" : ", Current Calc");
    }
};

struct CurrentCalc : UserStep {
    void act(Program& p) const override { p.currentCalc(); }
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

struct SaveAllCurrent : UserStep {
    void act(Program& p) const override {
        const DataModel& m = p.m();
        p.prompter().answer([&m](Kind k, const std::string& t) -> std::optional<Answer> {
            if (k == Kind::YesNo && isText(m, kTextSaveToLocation, t)) return yesAnswer(true);
            if (k == Kind::Input && isText(m, kTextFileWillBeReplaced, t))
                return textAnswer(t.substr(langText(m, kTextFileWillBeReplaced).size()));
            return std::nullopt;
        });
        p.allowFilesOf(p.location());
        p.w().SSTab1->setCurrentIndex(core::kCurrentFlockTab);
        p.w().CommandSaveCurr->click();
    }
    void show(std::ostream& os) const override { os << "Save All Current, Yes"; }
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
    }
    void show(std::ostream& os) const override {
        os << "Save All Current under the new name " << name << (carryOn ? ", carry on with it" : ", stay");
    }
};

// A value typed into a cell of the diet grid, as the user does: the lysine or protein of a diet.
struct TypeDietCell : UserStep {
    std::string nutrient;
    int diet;
    std::string value;
    TypeDietCell(std::string n, int d, std::string v)
        : nutrient(std::move(n)), diet(d), value(std::move(v)) {}
    void act(Program& p) const override {
        core::Grid& g = p.ws().grids().GridCurrFeed;
        int row = -1;
        for (int r = 1; r < g.rows() && row < 0; ++r)
            if (g.textMatrix(r, 0).rfind(nutrient, 0) == 0) row = r;
        if (row < 0 || diet >= g.cols()) return;
        p.w().SSTab1->setCurrentIndex(core::kCurrentFlockTab);
        // Through the cell editor's door, so that the grid's checks of a typed value apply.
        QAbstractItemModel* cells = p.w().GridCurrFeed->model();
        cells->setData(cells->index(row - g.fixedRows(), diet), QString::fromStdString(value), Qt::EditRole);
    }
    void show(std::ostream& os) const override {
        os << "type " << value << " as diet " << diet << "'s " << nutrient << " in the diet grid";
    }
};

// Run Calibration on a flock of the sex chosen, and Save Calibration under the location's name.
struct CalibrateAndSave : UserStep {
    int sex;
    explicit CalibrateAndSave(int s) : sex(s) {}
    void act(Program& p) const override {
        MainWindow& w = p.w();
        const DataModel& m = p.m();
        const fs::path file = p.folder() / (p.location() + ".clb");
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
        if (p.ws().changes().unsaved().has(core::ModelPart::Calibration))
            RC_FAIL("the calibration saved is still unsaved work");
    }
    void show(std::ostream& os) const override {
        os << "Run Calibration on "
           << (sex == kMixed   ? "a mixed"
               : sex == kMales ? "a male"
                               : "a female")
           << " flock, Save Calibration";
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
    ThinOrSplit(bool s, bool o) : split(s), ok(o) {}
    void act(Program& p) const override {
        if (p.location().empty()) return;
        p.allowFilesOf(p.location());
        p.w().flockCommands->openFlockDefinition(0);
        FlockDefinitionWindow* window = platform::openWindowOf<FlockDefinitionWindow>();
        RC_ASSERT(window != nullptr);
        if (split) {
            window->optThinType[core::kSplitFlock]->click();
            window->txtSplitAge->setText("2.0");
        } else {
            window->optThinType[core::kThinFlock]->click();
            window->cmbNumThinnings->setCurrentIndex(1);
            window->cmbNumThinnings_Click(1);
            const char* cells[2][3] = {{"1.8", "20", "50"}, {"2.4", "30", "0"}};
            for (int r = 0; r < 2; ++r)
                for (int c = 0; c < 3; ++c)
                    RC_ASSERT(testing::editCell(window->vsFlexgrid1, r + 1, c, cells[r][c]));
        }
        (ok ? window->cmdOK : window->CmdCancel)->click();
        if (window->isVisible()) window->close();
    }
    void show(std::ostream& os) const override {
        os << (split ? "a split of the flock" : "two thinnings") << " in the flock definition, "
           << (ok ? "OK" : "Cancel");
    }
};

// A density evaluated in the flock density window, OK or Cancel.
struct EvaluateDensity : UserStep {
    int birds;
    bool ok;
    EvaluateDensity(int b, bool o) : birds(b), ok(o) {}
    void act(Program& p) const override {
        if (p.location().empty()) return;
        p.allowFilesOf(p.location());
        p.w().flockCommands->openFlockDefinition(1);
        FlockDefinitionWindow* window = platform::openWindowOf<FlockDefinitionWindow>();
        RC_ASSERT(window != nullptr);
        window->txtBirdNo->setText(QString::number(birds));
        window->txtDaysOpen->setText("10");
        window->txtBVal->setText("2.5");
        window->TextAddcost->setText("0.4");
        window->TextNoBirds->setText("2");
        window->Evaluate->click();
        (ok ? window->cmdOK : window->CmdCancel)->click();
        if (window->isVisible()) window->close();
    }
    void show(std::ostream& os) const override {
        os << "Flock Density, " << birds << " birds/m2, Evaluate Density, " << (ok ? "OK" : "Cancel");
    }
};

// A carcass part's value typed in the carcass values window and kept for the session.
struct CarcassValue : UserStep {
    std::string value;
    explicit CarcassValue(std::string v) : value(std::move(v)) {}
    void act(Program& p) const override {
        if (p.location().empty()) return;
        CarcassValuesWindow* values = p.w().flockCommands->openCarcassValues();
        RC_ASSERT(values != nullptr);
        EXPECT_TRUE(testing::editCell(values->GridParts, 1, 1, QString::fromStdString(value)));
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
        review->Text3->setText("0.5");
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

enum class CloseAnswer { Save, Discard, Cancel };

struct CloseProgram : UserStep {
    CloseAnswer answer;
    explicit CloseProgram(CloseAnswer a) : answer(a) {}
    void act(Program& p) const override {
        const DataModel& m = p.m();
        const core::YesNoCancel three = answer == CloseAnswer::Save      ? core::YesNoCancel::Yes
                                        : answer == CloseAnswer::Discard ? core::YesNoCancel::No
                                                                         : core::YesNoCancel::Cancel;
        p.prompter().answer([&m, three](Kind k, const std::string& t) -> std::optional<Answer> {
            if (k == Kind::YesNoCancel) return threeWayAnswer(three);
            if (k == Kind::YesNo && isText(m, kTextSaveToLocation, t)) return yesAnswer(true);
            if (k == Kind::Input && isText(m, kTextFileWillBeReplaced, t))
                return textAnswer(t.substr(langText(m, kTextFileWillBeReplaced).size()));
            return std::nullopt;
        });
        p.allowFilesOf(p.location());
        p.w().close();
        // The program ended: the user starts it again.
        if (p.w().ended()) p.start();
    }
    void show(std::ostream& os) const override {
        os << "close the program, "
           << (answer == CloseAnswer::Save      ? "Save"
               : answer == CloseAnswer::Discard ? "Discard"
                                                : "Cancel");
    }
};

// ---------------------------------------------------------------------------------------------
// Sessions: 20 to 50 commands, each drawn with its weight; a failing session shrinks by leaving
// out commands.

StepPtr stepFrom(int kind, int a, int b) {
    static const char* const names[] = {"Farm3", "HillFarm"};
    static const char* const nutrients[] = {"Lysine", "Crude protein"};
    static const char* const values[] = {"1.15", "1.3", "21", "0.9"};
    switch (kind) {
        case 0:
            return std::make_shared<ChooseLocation>(a % 5 == 0   ? kRefusedLocation
                                                    : a % 2 == 0 ? "DemoFarm"
                                                                 : kSecondLocation);
        case 1:
            return std::make_shared<CurrentCalc>();
        case 2:
            return std::make_shared<RunLp>();
        case 3:
            return std::make_shared<TypeFlockSize>(10000 + 1000L * (a % 40), b % 2 == 0);
        case 4:
            return std::make_shared<SwitchLanguage>();
        case 5:
            return std::make_shared<SaveAllCurrent>();
        case 6:
            return std::make_shared<SaveUnderNewName>(names[a % 2], b % 2 == 0);
        case 7:
            return std::make_shared<CloseProgram>(static_cast<CloseAnswer>(a % 3));
        case 8:
            return std::make_shared<TypeDietCell>(nutrients[a % 2], 1 + b % 4, values[(a / 2) % 4]);
        case 9:
            return std::make_shared<CalibrateAndSave>(a % 3);
        case 10:
            return std::make_shared<OptimiseAndTransfer>();
        case 11:
            return std::make_shared<ThinOrSplit>(a % 2 == 0, b % 2 == 0);
        case 12:
            return std::make_shared<EvaluateDensity>(8 + a % 8, b % 2 == 0);
        case 13:
            return std::make_shared<CarcassValue>(values[a % 4]);
        case 14:
            return std::make_shared<AddToMatrix>(a % 2 == 0, a % 2 == 0 ? "Choline" : "Rice bran");
        case 15:
            return std::make_shared<TestIngredient>();
        default:
            return std::make_shared<OpenMatrixFile>();
    }
}
// How often each kind of command is drawn, against the others.
constexpr int kWeights[] = {
    4,  // choose a location
    3,  // Current Calc
    2,  // Run LP
    2,  // Flock Size typed
    1,  // language switch
    1,  // Save All Current
    1,  // save under a new name
    1,  // close
    3,  // a diet grid cell typed
    1,  // calibrate and save
    1,  // optimise and transfer
    1,  // thinning or split
    1,  // density
    1,  // carcass values
    1,  // add to the matrix
    1,  // test ingredient
    1,  // open a matrix file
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

// The CI's run: a fixed seed and eight sessions, unless RC_PARAMS says otherwise.
rc::detail::TestParams sessionParams() {
    rc::detail::TestParams params = rc::detail::configuration().testParams;
    if (!std::getenv("RC_PARAMS")) {
        params.seed = 47;
        params.maxSuccess = 8;
    }
    return params;
}

// Every session starts on a folder, a window and a day of its own, with nothing left of the session
// before: a failing one repeats, and shrinks to a short one. A longer run is one command (README).
TEST(SessionWalk, EveryCommandLeavesTheWindowTheModelAndTheFilesInAgreement) {
    int session = 0;
    const auto property = [&session] {
        const rc::state::Commands<Step> steps = *sessions();
        Program program("walk" + std::to_string(++session));
        rc::state::runAll(steps, Session{}, program);
    };
    rc::detail::TestMetadata metadata;
    metadata.id = "SessionWalk/EveryCommand";
    metadata.description = "random sessions on the main window";
    const auto result = rc::detail::checkTestable(property, metadata, sessionParams());
    if (!result.template is<rc::detail::SuccessResult>()) {
        std::ostringstream s;
        rc::detail::printResultMessage(result, s);
        FAIL() << s.str();
    }
}

// Sessions the walk found failing, shrunk, each as a plain test.
void walk(const std::vector<StepPtr>& steps) {
    Program program("plain");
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

TEST(SessionWalkFound, ACarcassValueKeptForTheSessionStaysUnsavedAfterSaveAllCurrent) {
    walk({std::make_shared<ChooseLocation>("DemoFarm"), std::make_shared<CarcassValue>("21"),
          std::make_shared<SaveAllCurrent>()});
}

TEST(SessionWalkFound, SaveCalibrationOfAMixedFlockLeavesTheFilesAsTheWindowShows) {
    walk({std::make_shared<ChooseLocation>("DemoFarm"), std::make_shared<CalibrateAndSave>(kMixed)});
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

}  // namespace
}  // namespace avistrel::ui
