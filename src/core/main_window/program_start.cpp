// The order in which the program starts.
#include "core/main_window/program_start.h"

#include "core/data/breeds.h"
#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"
#include "core/main_window/program_folder.h"
#include "core/main_window/run_comparison.h"
#include "core/main_window/side_files.h"
#include "core/main_window/start_up.h"
#include "core/model/body_parts.h"

namespace avistrel::core {

namespace {

// How long a start-up note stays in the status line.
constexpr int kCopyNoteSeconds = 5;
constexpr int kReadNoteSeconds = 8;

void noteAll(StartUpWindow& window, const std::vector<std::string>& problems, int seconds) {
    for (const std::string& p : problems) window.note(p, seconds);
}

}  // namespace

bool startProgram(Workspace& ws, const StartUpPlace& place, StartUpWindow& window) {
    DataModel& m = ws.model();
    window.showStartLook();

    // The defaults go in first, so that the desktop's values set below have the last word.
    setStartValues(m);
    m.LocaleName = place.localeName;
    if (!place.shortDateFormat.empty()) m.ShortDateFormat = place.shortDateFormat;

    // The program folder: the user's own, seeded from the installation on first start.
    std::error_code ec;
    // Settled before the seeding, which fills the folder and would make every start look like a
    // later one. An existing but empty folder counts as a first start; without defaults there is
    // none.
    const bool firstStart = !place.defaults.empty() && (!std::filesystem::exists(place.program, ec) ||
                                                        std::filesystem::is_empty(place.program, ec));
    if (!place.defaults.empty())
        for (const std::string& f : seedProgramFolder(place.defaults, place.program))
            window.note(toldText(m, told(kTextCouldNotCopy, {toldValue(f)})), kCopyNoteSeconds);
    m.ProgramFolder = folderText(place.program);

    // The breeds, and with them the language texts.
    const BreedLoad breeds = LoadBreeds(m);
    for (const Told& problem : breeds.toldProblems) window.note(toldText(m, problem), kReadNoteSeconds);
    // Only a language load that was tried and failed stops the start here. When breeds.language is
    // empty, the decision falls to LoadLanguage further down.
    if (breeds.language && !breeds.language->loaded) {
        ws.prompter().message(breeds.language->message);
        return false;
    }

    // Must be set before listLocations, which builds its list from the location folder.
    m.LocationFolder = m.ProgramFolder;
    const auto programFile = [&](const char* name) { return findFileCaseInsensitive(place.program, name); };
    noteAll(window, readEnzymeTable(programFile(kEnzymeTableFileName), m).problems, kReadNoteSeconds);

    const LanguageLoad language = LoadLanguage(m);
    if (!language.loaded) {
        ws.prompter().message(language.message);
        return false;
    }
    m.CarcValueOn = false;
    m.FixCarcass = false;

    std::vector<Told> problems;
    // The settings are used in two places: the options and the nutrient name file go into the
    // model here, while the window takes its share in applySettings, after the texts are in.
    const WindowSettings settings = readWindowSettings(programFile(kWindowSettingsFileName), &problems);
    m.WindowOptions(1) = settings.checkColor;
    m.WindowOptions(2) = settings.ratioOption;
    m.NutNameFile = settings.nutNameFile;
    for (const Told& p : problems) window.note(toldText(m, p), kReadNoteSeconds);

    window.applyLanguage();
    // 0.2 cannot be written without a separator, so its text shows which one the desktop uses; a
    // whole number would show none. This comes before the main grids are set up, so that the
    // model's separator is settled by then.
    m.DecimalComma = decimalCommaOf(FormatSig4(0.2, place.decimalPoint), m.DecimalComma);
    window.applySettings(settings);

    window.listLocations();
    noteAll(window, ReadLysineRatio(m, programFile(kLysineRatioFileName)), kReadNoteSeconds);
    writegriddiff(ws.grids(), m);
    // The grids are set up before showGrids, which displays them as they stand.
    setUpMainGrids(ws.grids(), m);
    window.showGrids();

    InitPartModel(m);
    m.DataExt = ".dts";
    window.finish(firstStart);
    // Seeding may have failed to copy the demo location, so its file is looked for first; without
    // it the start still succeeds, with no location opened.
    if (firstStart && std::filesystem::exists(place.program / (std::string(kDemoLocationName) + ".dts"), ec))
        window.openLocation(kDemoLocationName);
    return true;
}

}  // namespace avistrel::core
