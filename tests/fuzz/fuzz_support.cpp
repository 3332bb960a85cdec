// What every fuzz target shares: a scratch folder, the demo location loaded as the location in force,
// and the checks of what a reader promises (a refused file changes nothing and is named).
#include "fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "core/data/carcass_file.h"
#include "core/data/language.h"
#include "core/data/location_files.h"
#include "core/data/location_load.h"
#include "core/data/matrix_file.h"
#include "core/data/value_ranges.h"
#include "core/main_window/side_files.h"

namespace avistrel::fuzz {

namespace fs = std::filesystem;

// Aborts rather than throws, so no catch block in a target can swallow a failed check.
void fault(const std::string& what) {
    std::fprintf(stderr, "\n*** %s\n", what.c_str());
    std::abort();
}

const fs::path& scratch() {
    // The lambda runs on the first call only, and later calls return the same path. An unset or
    // empty TMPDIR falls back to /tmp, and the process id in the name keeps fuzzers running side
    // by side apart.
    static const fs::path folder = [] {
        const char* tmp = std::getenv("TMPDIR");
        const fs::path f =
            fs::path(tmp && *tmp ? tmp : "/tmp") / ("avistrel-fuzz-" + std::to_string(::getpid()));
        // Clears what an earlier process with the same id may have left.
        fs::remove_all(f);
        fs::create_directories(f);
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(scratch(), ignored);
        });
        return f;
    }();
    return folder;
}

void writeInput(const fs::path& file, const std::uint8_t* data, std::size_t size) {
    // Binary mode keeps line ends as they came, and trunc drops the rest of a longer earlier
    // input. A size of 0 leaves an empty file.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // A failed open is caught here too, since the write then fails. The stream closes on return,
    // before the caller starts a reader.
    if (!out) fault("cannot write " + file.string());
}

// The view copies nothing: it is valid only as long as data is, and it has no terminating zero.
std::string_view asText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

const DataModel& startModel() {
    static const std::unique_ptr<DataModel> model = [] {
        auto m = std::make_unique<DataModel>();
        m->setStartupDefaults();
        // Must be set before LoadLanguage, which looks for the language file in this folder.
        m->ProgramFolder = std::string(AVISTREL_DATA_DIR) + "/";
        if (!LoadLanguage(*m).loaded) fault("the language file of the demo data does not load");
        SetSettingsLabels(*m);
        return m;
    }();
    return *model;
}

const DemoLocations& demo() {
    // Built once per process. A demo location that does not load is a fault at once, as the checks
    // of the later runs compare against it.
    static const DemoLocations locations = [] {
        DemoLocations d;
        d.folder = scratch() / "locations";
        fs::create_directories(d.folder);
        for (const auto& e : fs::directory_iterator(AVISTREL_DATA_DIR)) {
            const std::string name = e.path().filename().string();
            // rfind from position 0 tests only the start of the name, so this keeps the files
            // whose names begin with DemoFarm.
            if (name.rfind("DemoFarm", 0) != 0) continue;
            fs::copy_file(e.path(), d.folder / name, fs::copy_options::overwrite_existing);
            // DemoFarm has 8 characters, so substr(8) keeps the rest of the name: DemoFarm.ing
            // becomes FuzzFarm.ing.
            fs::copy_file(e.path(), d.folder / ("FuzzFarm" + name.substr(8)),
                          fs::copy_options::overwrite_existing);
        }
        d.model = std::make_unique<DataModel>(startModel());
        d.model->LocationFolder = d.folder.string() + "/";
        const LoadResult r = LoadLocation(*d.model, "DemoFarm");
        if (!r.ok) fault("the demo location does not load: " + r.message);
        return d;
    }();
    return locations;
}

// The first use of a slot allocates a model and later uses assign over it, so a reference returned
// earlier then shows the new contents. Slot must be 0 to 3, and two models compared with each
// other need different slots.
DataModel& copyOf(const DataModel& m, int slot) {
    static std::unique_ptr<DataModel> slots[4];
    auto& s = slots[slot];
    if (!s)
        s = std::make_unique<DataModel>(m);
    else
        *s = m;
    return *s;
}

// Undoes whatever the previous input did to the slot, as the model of demo() itself is not handed
// to a reader again.
DataModel& modelInForce(int slot) { return copyOf(*demo().model, slot); }

void requireInRange(double value, const NumberField& field, const std::string& where) {
    // Written as a negated "within" so that NaN, for which both comparisons are false, is a fault
    // as well. Both bounds are allowed values.
    if (!(value >= field.min && value <= field.max))
        fault(where + " holds " + std::to_string(value) + ", outside " + field.name + "'s range " +
              std::to_string(field.min) + " to " + std::to_string(field.max));
}

void requireLimitsInOrder(const DataModel& m) {
    for (int d = 1; d <= kMaxDiet; ++d) {
        // A maximum of 0 or less sets no limit: minimum 5 with maximum 0 passes, minimum 5 with
        // maximum 4 is a fault, and equal values pass.
        for (int n = 1; n <= kMaxNut; ++n)
            if (m.NutRestrictEdit(d, kMax, n) > 0 &&
                m.NutRestrictEdit(d, kMin, n) > m.NutRestrictEdit(d, kMax, n))
                fault("diet " + std::to_string(d) + ", nutrient " + std::to_string(n) +
                      ": a minimum above its maximum was read");
        for (int i = 1; i <= kMaxIng; ++i)
            if (m.IngRestrict(d, kMax, i) > 0 && m.IngRestrict(d, kMin, i) > m.IngRestrict(d, kMax, i))
                fault("diet " + std::to_string(d) + ", ingredient " + std::to_string(i) +
                      ": a minimum above its maximum was read");
    }
}

int loadLocationWith(const std::string& fileName, const std::uint8_t* data, std::size_t size) {
    // The input stays in FuzzFarm's folder after the run. The other files remain copies of the
    // demo's as long as a process keeps to one fileName.
    writeInput(demo().folder / fileName, data, size);
    DataModel* m = &modelInForce();
    const LoadResult r = LoadLocation(*m, "FuzzFarm");
    if (!r.ok) {
        requireNamed(r.message, fileName);
        // The slot began as a copy of the demo model, so that model serves as the state before the
        // load.
        requireUnchanged(*demo().model, *m, "a refused location");
        return 0;
    }
    // A load that succeeds may still report notes, and these too must name the file.
    for (const auto& note : r.notes) requireNamed(note, fileName);
    requireFinite(m->GrowthParam, "GrowthParam");
    requireFinite(m->TissueParam, "TissueParam");
    requireFinite(m->MaintAdj, "MaintAdj");
    requireFinite(m->DietEnergy, "DietEnergy");
    requireFinite(m->DietEndAge, "DietEndAge");
    requireFinite(m->DietAmount, "DietAmount");
    requireFinite(m->WeekTemp, "WeekTemp");
    requireFinite(m->CalibTempByWeek, "CalibTempByWeek");
    requireFinite(m->BreedYieldAdj, "BreedYieldAdj");
    requireFinite(m->CustPartValue, "CustPartValue");
    requireFinite(m->PartAdj, "PartAdj");
    requireFinite(m->CarcAdjFactor, "CarcAdjFactor");
    requireFinite(m->IngPrice, "IngPrice");
    requireFinite(m->NutMatrix, "NutMatrix");
    // Gathers the single values into an array, because requireFinite loops over a range.
    const double single[] = {m->FinalWeight, m->MillHaulCost, m->ChickCost, m->CalibEnergyAdj};
    requireFinite(single, "the flock's values");
    if (m->AABasis < 0 || m->AABasis > 1) fault("amino-acid basis " + std::to_string(m->AABasis));
    if (m->DietChangeBasis < 0 || m->DietChangeBasis > 1)
        fault("diet-change basis " + std::to_string(m->DietChangeBasis));
    if (m->DietCount < 1 || m->DietCount > kMaxDiet) fault("diet count " + std::to_string(m->DietCount));
    if (m->PhaseColumns < 1 || m->PhaseColumns > kMaxDiet) fault("diets " + std::to_string(m->PhaseColumns));
    if (m->FlockSize < 0) fault("flock size " + std::to_string(m->FlockSize));
    // A flock size is the one in force or one the flock-size box takes.
    if (m->FlockSize != demo().model->FlockSize)
        requireInRange(static_cast<double>(m->FlockSize), valueRange(ValueRange::FlockSize),
                       "the flock size");
    // The calibration's diets end in order, as the calibration grid takes them.
    for (int k = 1; k < m->PhaseColumns && k <= m->TabFieldCount.upper(); ++k)
        if (m->TabFieldCount(k) < m->TabFieldCount(k - 1))
            fault("the end age of calibration diet " + std::to_string(k + 1) + " falls");
    // The second bound keeps the index inside the table even if IngCount were larger than kMaxIng.
    for (int i = 1; i <= m->IngCount && i <= kMaxIng; ++i)
        requireInRange(m->IngPrice(i), ingredientPriceField(),
                       "the price of ingredient " + std::to_string(i));
    // CustPartDef(0, 0) serves as the number of parts; upper() keeps the index within
    // CustPartValue.
    for (int p = 1; p <= m->CustPartDef(0, 0) && p <= m->CustPartValue.upper(); ++p)
        requireInRange(m->CustPartValue(p), carcassPartValueField(),
                       "the value of part " + std::to_string(p));
    // The carcass calibrations' factors, as the carcass set and yield calibration files may hold them.
    for (const double factor : m->PartAdj)
        requireInRange(factor, valueRange(ValueRange::PartFactor), "a part calibration factor");
    for (const double factor : m->CarcAdjFactor)
        requireInRange(factor, valueRange(ValueRange::YieldFactor), "a yield calibration factor");
    requireLimitsInOrder(*m);
    // Highest code allowed for each unit choice, counting from 0: Units(1) may be 0 to 2, the
    // other three 0 to 4.
    const int unitCodes[4] = {4, 2, 4, 4};
    for (int u = 0; u <= 3; ++u)
        if (m->Units(u) < 0 || m->Units(u) > unitCodes[u])
            fault("unit choice " + std::to_string(m->Units(u)));
    return 0;
}

const DataModel& readSideFileWith(const std::string& ending, SideReader read, const std::uint8_t* data,
                                  std::size_t size) {
    const std::string fileName = "FuzzFarm" + ending;
    const fs::path file = demo().folder / fileName;
    DataModel& m = modelInForce(0);
    // Set before the second copy is made, so that both models carry the same name and it cannot
    // show up as a difference.
    m.LocationName = "FuzzFarm";
    // What the reader leaves without its file: the model a file that is not taken must leave.
    std::error_code ignored;
    // The previous run left its input here. The error code form does not throw.
    fs::remove(file, ignored);
    // Copied before either read, so both reads start from equal models.
    DataModel& withoutFile = copyOf(m, 1);
    if (!read(withoutFile).empty()) fault("a missing " + fileName + " was reported");

    writeInput(file, data, size);
    bool taken = true;
    // A problem alone does not mean refusal: a reader may report one and still take the file. Only
    // a message ending in kSideFileNotTaken calls for the comparison below.
    for (const std::string& problem : read(m)) {
        requireNamed(problem, fileName);
        if (problem.ends_with(core::kSideFileNotTaken)) taken = false;
    }
    // Compared with the read without a file rather than with the demo model, since a reader may
    // set values even when it finds no file.
    if (!taken) requireUnchanged(withoutFile, m, "a side file not taken");
    // Refers to slot 0, so it holds this result only until that slot is next filled.
    return m;
}

void requireUnchanged(const DataModel& before, const DataModel& after, const std::string& what) {
    if (!(before == after)) fault(what + " changed the model");
}

void requireNamed(const std::string& message, const std::string& fileName) {
    // The name may stand anywhere in the message, so a full path that contains it passes too.
    if (message.find(fileName) == std::string::npos)
        fault("the message does not name " + fileName + ": " + message);
}

}  // namespace avistrel::fuzz
