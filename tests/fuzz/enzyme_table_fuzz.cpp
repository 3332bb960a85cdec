// Fuzz target: the program's enzyme table file, read at start-up.
#include "core/main_window/start_up.h"
#include "fuzz_support.h"

using namespace avistrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = fuzz::scratch() / "Enzymes.txt";
    DataModel* m = &fuzz::copyOf(fuzz::startModel(), 0);
    // What a missing file leaves: the model a file that is not used must leave.
    std::filesystem::remove(file);
    DataModel* withoutFile = &fuzz::copyOf(*m, 1);
    core::readEnzymeTable(file, *withoutFile);

    fuzz::writeInput(file, data, size);
    const core::EnzymeTableResult r = core::readEnzymeTable(file, *m);
    bool used = true;
    for (const std::string& problem : r.problems) {
        fuzz::requireNamed(problem, "Enzymes.txt");
        if (problem.ends_with("the enzyme table is not used")) used = false;
    }
    if (!used) fuzz::requireUnchanged(*withoutFile, *m, "an enzyme table not used");
    fuzz::requireFinite(m->EnzymeTable, "EnzymeTable");
    return 0;
}
