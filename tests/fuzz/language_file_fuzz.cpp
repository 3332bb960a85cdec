// Fuzz target: the language file ("English.txt") read at start-up.
#include "core/data/language.h"
#include "fuzz_support.h"

using namespace avistrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The folder is created once; each run then overwrites the one file in it.
    static const auto folder = [] {
        const auto f = fuzz::scratch() / "language";
        std::filesystem::create_directories(f);
        return f;
    }();
    fuzz::writeInput(folder / "English.txt", data, size);
    DataModel* m = &fuzz::copyOf(fuzz::startModel(), 0);
    // Changed before the copy below is taken, so the folder counts as part of the state a refused
    // file must leave alone.
    m->ProgramFolder = folder.string() + "/";
    const DataModel* before = &fuzz::copyOf(*m, 2);
    const LanguageLoad r = LoadLanguage(*m);
    if (!r.loaded) {
        fuzz::requireNamed(r.message, "English.txt");
        fuzz::requireUnchanged(*before, *m, "a refused language file");
        return 0;
    }
    // Whatever the input holds, a successful load must leave this entry with its fixed text.
    if (m->Lingafranca(0, 207) != "Histidine") fuzz::fault("text 207 is not the fixed name");
    return 0;
}
