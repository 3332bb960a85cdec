// Fuzz target: the program's enzyme table file, read at start-up.
#include <string>

#include "core/data/value_ranges.h"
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
    // A table used holds credits and a nutrient column in their ranges.
    if (used && r.found) {
        for (const double credit : m->EnzymeTable)
            fuzz::requireInRange(credit, valueRange(ValueRange::EnzymeCredit), "an enzyme credit");
        if (m->EnzymeNutrient < 0 || m->EnzymeNutrient > kMaxNut)
            fuzz::fault("enzyme nutrient column " + std::to_string(m->EnzymeNutrient));
    }
    return 0;
}
