// The location's restriction file: writing the four sections and reading them back.
#include "core/formulation/restriction_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <optional>
#include <sstream>
#include <system_error>
#include <vector>

#include "core/data/file_name_prompt.h"
#include "core/data/language.h"
#include "core/data/location_paths.h"
#include "core/data/number_field.h"
#include "core/data/number_text.h"
#include "core/data/restriction_tables.h"
#include "core/data/seq_file.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"
#include "core/data/told.h"
#include "core/data/value_ranges.h"

namespace avistrel {
namespace fs = std::filesystem;
namespace {

constexpr int kSections = 4;  // nutrient minimums, nutrient maximums, ingredient minimums, maximums

struct Entry {
    int section;
    int diet;
    int item;
    double value;
    int line;
};

// A limit pair whose minimum lies above its maximum cannot be met: the file is refused at the later
// of the two lines. A maximum of 0 is no maximum, and -1 keeps an ingredient out.
void checkMinimumsBelowMaximums(const fs::path& path, const std::vector<Entry>& entries) {
    // The last entry of each section, diet and item: the one the tables keep.
    constexpr int kItems = std::max(kMaxNut, kMaxIng) + 1;
    std::vector<const Entry*> last(static_cast<std::size_t>(kSections) * (kMaxDiet + 1) * kItems, nullptr);
    const auto at = [&](int section, int diet, int item) -> const Entry*& {
        return last[(static_cast<std::size_t>(section) * (kMaxDiet + 1) + diet) * kItems + item];
    };
    for (const Entry& e : entries) at(e.section, e.diet, e.item) = &e;
    for (const Entry& e : entries) {
        if (e.section % 2 != 0) continue;
        const Entry* low = at(e.section, e.diet, e.item);
        const Entry* high = at(e.section + 1, e.diet, e.item);
        if (low != &e || !high || !(high->value > 0) || !(low->value > high->value)) continue;
        throw FileError(
            path, std::max(low->line, high->line),
            told(low->section < 2 ? kTextRestrictNutrientMinAboveMax : kTextRestrictIngredientMinAboveMax,
                 {toldNumber(low->diet), toldNumber(low->item), toldNumber(FormatSig5(low->value)),
                  toldNumber(FormatSig5(high->value))}));
    }
}

// The range a section's values are held to: an ingredient's limits in % of the diet, a nutrient's
// never negative.
NumberField sectionRange(int section) {
    if (section < 2) return nutrientLimitRange("");
    return valueRange(section == 2 ? ValueRange::IngredientMin : ValueRange::IngredientMax);
}

std::vector<std::string> fields(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string f; in >> f;) out.push_back(f);
    return out;
}

// The lines of a file as written: each line taken apart into diet, item and value, whatever the
// width of the number before the decimal point. Items name the matrix's nutrients and ingredients:
// an item beyond the matrix in force has nothing to limit.
std::vector<Entry> readEntries(const fs::path& path, int nutCount, int ingCount) {
    const std::vector<std::string> lines = readTextLines(path);
    std::vector<Entry> entries;
    int section = 0;
    for (std::size_t k = 0; k < lines.size() && section < kSections; ++k) {
        const int lineNo = static_cast<int>(k) + 1;
        const std::vector<std::string> f = fields(lines[k]);
        if (f.empty()) continue;
        if (f.size() < 3) throw FileError(path, lineNo, told(kTextRestrictLineShort));
        // A word where the diet or the item belongs is no end of a section.
        const std::optional<long> diet = wholeNumberIn(fileFieldNumber(f[0], path, lineNo), -32768, 32767);
        const std::optional<long> item = wholeNumberIn(fileFieldNumber(f[1], path, lineNo), -32768, 32767);
        if (!diet || !item) throw FileError(path, lineNo, told(kTextRestrictNotWhole));
        if (*diet == 0) {
            ++section;  // "0  0  0" ends the section
            continue;
        }
        if (*diet < 1 || *diet > kMaxDiet)
            throw FileError(path, lineNo, told(kTextRestrictDietUnknown, {toldNumber(*diet)}));
        const bool nutrient = section < 2;
        const int lastItem = nutrient ? std::min(nutCount, kMaxNut) : std::min(ingCount, kMaxIng);
        if (*item < 1 || *item > lastItem)
            throw FileError(path, lineNo,
                            told(nutrient ? kTextRestrictNutrientOutside : kTextRestrictIngredientOutside,
                                 {toldNumber(*item), toldNumber(lastItem)}));
        const NumberField range = sectionRange(section);
        const double value = fileFieldNumber(
            f[2], path, lineNo, [&] { return range.name.empty() ? Told{} : toldFieldName(range); });
        // Held to the range of the editors' cells.
        fileValueIn(value, range, path, lineNo);
        entries.push_back({section, static_cast<int>(*diet), static_cast<int>(*item), value, lineNo});
    }
    checkMinimumsBelowMaximums(path, entries);
    return entries;
}

}  // namespace

std::string restrictionValueText(double v, bool shortValues) {
    if (shortValues) return FormatSig4(v);
    // Five significant digits hold what the user types; a limit worked out by the program (by the
    // optimiser, say) keeps every digit it has, so that the file gives back what was in force.
    std::string text = FormatSig5(v);
    if (TextToDouble(text) == v || !std::isfinite(v)) return text;
    std::array<char, 512> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v, std::chars_format::fixed);
    if (error == std::errc()) text.assign(buffer.data(), end);
    return text;
}

namespace {

void writeSection(SeqWriter& out, int count, bool shortValues, auto&& value) {
    for (int d = 1; d <= kMaxDiet; ++d) {
        for (int n = 1; n <= count; ++n) {
            const double v = value(d, n);
            if (v == 0) continue;
            out.integer(d)
                .zone()
                .integer(n)
                .zone()
                .text(restrictionValueText(v, shortValues))
                .endLine();
        }
    }
    out.text(kRestrictionSectionEnd).endLine();
}

// An ingredient's limit as the file keeps it: while an enzyme is topped off, its own limits wait in
// ingredient row 0 and its -1 maximum only keeps it out of the linear programme for the time being.
double savedIngredientBound(const DataModel& m, int diet, int kind, int i) {
    const bool parked = m.EnzymeAddOn && m.EnzymeIng >= 1 && m.EnzymeIng <= kMaxIng && i == m.EnzymeIng;
    return m.IngRestrict(diet, kind, parked ? 0 : i);
}

// A file is written only when its reader would take it back: every value as written within its
// range, no minimum above its maximum. Throws the reader's FileError, naming the file alone, as no
// line of it was written.
void checkReadable(const fs::path& path, const DataModel& m,
                   const decltype(DataModel::NutRestrict)& nutrients, bool shortValues) {
    std::vector<Entry> entries;
    const auto add = [&](int section, int count, auto&& value) {
        for (int d = 1; d <= kMaxDiet; ++d) {
            for (int n = 1; n <= count; ++n) {
                const double v = value(d, n);
                if (v == 0) continue;
                const double written = TextToDouble(restrictionValueText(v, shortValues));
                fileValueIn(written, sectionRange(section), path, 0);
                entries.push_back({section, d, n, written, 0});
            }
        }
    };
    add(0, m.NutCount, [&](int d, int n) { return nutrients(d, kMin, n); });
    add(1, m.NutCount, [&](int d, int n) { return nutrients(d, kMax, n); });
    add(2, m.IngCount, [&](int d, int i) { return savedIngredientBound(m, d, kMin, i); });
    add(3, m.IngCount, [&](int d, int i) { return savedIngredientBound(m, d, kMax, i); });
    checkMinimumsBelowMaximums(path, entries);
}

}  // namespace

core::ModelParts writeRestrictionFile(const fs::path& path, const DataModel& m,
                                      const decltype(DataModel::NutRestrict)& nutrients, bool shortValues) {
    checkReadable(path, m, nutrients, shortValues);
    SeqWriter out;
    writeSection(out, m.NutCount, shortValues, [&](int d, int n) { return nutrients(d, kMin, n); });
    writeSection(out, m.NutCount, shortValues, [&](int d, int n) { return nutrients(d, kMax, n); });
    writeSection(out, m.IngCount, shortValues,
                 [&](int d, int i) { return savedIngredientBound(m, d, kMin, i); });
    writeSection(out, m.IngCount, shortValues,
                 [&](int d, int i) { return savedIngredientBound(m, d, kMax, i); });
    out.save(path);
    // A limit the file has no line for (of a nutrient beyond the matrix, or of no diet) is not
    // given back: the nutrient limits are then not the file's as they stand.
    bool allNutrients = true;
    for (int d = 0; d <= kMaxDiet; ++d)
        for (int kind = kMin; kind <= kMax; ++kind)
            for (int n = d == 0 ? 1 : m.NutCount + 1; n <= kMaxNut; ++n)
                allNutrients = allNutrients && nutrients(d, kind, n) == 0;
    return allNutrients ? kRestrictionFileParts : core::ModelParts{core::ModelPart::IngredientRestrictions};
}

namespace {

bool unnamedItem(const std::string& name) { return name.find_first_not_of(" \t") == std::string::npos; }

// Where each of the model's items sits in another matrix, found by its name: 0 for an item the other
// matrix does not hold (or an item with no name). Items named alike are taken in their order.
template <typename From, typename To>
std::vector<int> placesByName(int count, const From& from, const To& to, int toCount) {
    std::map<std::string, std::vector<int>> free;
    for (int k = toCount; k >= 1; --k)
        if (!unnamedItem(to(k))) free[to(k)].push_back(k);
    std::vector<int> places(static_cast<std::size_t>(count) + 1, 0);
    for (int k = 1; k <= count; ++k) {
        if (unnamedItem(from(k))) continue;
        const auto found = free.find(from(k));
        if (found == free.end() || found->second.empty()) continue;
        places[static_cast<std::size_t>(k)] = found->second.back();
        found->second.pop_back();
    }
    return places;
}

// The limits of the model numbered as the matrix a start of the location reads (onto holds it, as
// the matrix file gives it): the file is read against that matrix, not against one kept only for
// the session, whose items may sit elsewhere or not be in the file at all. Gives back the parts
// whose limits, so numbered, are the model's as they stand: the rest the file cannot give back.
core::ModelParts limitsForTheFilesMatrix(const DataModel& m, DataModel& onto) {
    // Restriction item n is matrix nutrient n + 1.
    const std::vector<int> nutrients = placesByName(
        std::min(m.NutCount, kMaxNut - 1), [&](int n) -> const std::string& { return m.NutName(n + 1); },
        [&](int n) -> const std::string& { return onto.NutName(n + 1); }, std::min(onto.NutCount, kMaxNut - 1));
    const auto ingredientName = [](const DataModel& of) {
        return [&of](int i) -> const std::string& { return of.IngName(i); };
    };
    const std::vector<int> ingredients = placesByName(std::min(m.IngCount, kMaxIng), ingredientName(m),
                                                      ingredientName(onto), std::min(onto.IngCount, kMaxIng));
    for (int d = 1; d <= kMaxDiet; ++d) {
        for (int kind = kMin; kind <= kMax; ++kind) {
            for (int n = 1; n <= kMaxNut; ++n) onto.NutRestrict(d, kind, n) = 0;
            for (int i = 0; i <= kMaxIng; ++i) onto.IngRestrict(d, kind, i) = 0;
            for (int n = 1; n < static_cast<int>(nutrients.size()); ++n)
                if (nutrients[n] > 0) onto.NutRestrict(d, kind, nutrients[n]) = m.NutRestrict(d, kind, n);
            for (int i = 1; i < static_cast<int>(ingredients.size()); ++i)
                if (ingredients[i] > 0) onto.IngRestrict(d, kind, ingredients[i]) = savedIngredientBound(m, d, kind, i);
        }
    }
    // Each limit now stands where the file puts it; the enzyme's own limits with its row.
    onto.EnzymeAddOn = false;
    bool sameNutrients = true, sameIngredients = true;
    for (int d = 1; d <= kMaxDiet; ++d) {
        for (int kind = kMin; kind <= kMax; ++kind) {
            for (int n = 1; n <= kMaxNut; ++n)
                sameNutrients = sameNutrients && onto.NutRestrict(d, kind, n) == m.NutRestrict(d, kind, n);
            for (int i = 1; i <= kMaxIng; ++i)
                sameIngredients = sameIngredients && onto.IngRestrict(d, kind, i) == savedIngredientBound(m, d, kind, i);
        }
    }
    core::ModelParts same;
    if (sameNutrients) same |= core::ModelParts{core::ModelPart::NutrientRestrictions};
    if (sameIngredients) same |= core::ModelParts{core::ModelPart::IngredientRestrictions};
    return same;
}

// The matrix in force numbers its nutrients and ingredients as the other does.
bool sameItems(const DataModel& a, const DataModel& b) {
    if (a.NutCount != b.NutCount || a.IngCount != b.IngCount) return false;
    for (int n = 1; n <= kMaxNut; ++n)
        if (a.NutName(n) != b.NutName(n)) return false;
    for (int i = 1; i <= kMaxIng; ++i)
        if (a.IngName(i) != b.IngName(i)) return false;
    return true;
}

// The save this write belongs to writes the location's matrix file too: the matrix in force is the
// one a start reads.
bool matrixWrittenAlongside(const DataModel& m) {
    const FileBatch* batch = FileBatch::current();
    if (!batch) return false;
    const std::string folder = m.UseDietFileFolder ? m.DietFileFolder : m.LocationFolder;
    for (const std::string& name : {SplitPathName(m.MatrixFileName).name, SplitPathName(m.MatFileName).name}) {
        if (name.empty()) continue;
        for (const fs::path& file : {locationFile(m, name), findFileCaseInsensitive(folder, name)})
            if (batch->writes(file) || batch->writes(file.lexically_normal())) return true;
    }
    return false;
}

}  // namespace

core::ModelParts writeRestrictionsAsTheLocationReadsThem(const fs::path& path, const DataModel& m) {
    // The matrix a start of the location reads: where it holds the items as the matrix in force
    // does (or there is none to read), the limits are written as they stand.
    if (matrixWrittenAlongside(m)) return writeRestrictionFile(path, m, m.NutRestrict, false);
    const auto filed = std::make_unique<DataModel>(m);
    if (!LoadLP(*filed).loaded || sameItems(m, *filed))
        return writeRestrictionFile(path, m, m.NutRestrict, false);
    const core::ModelParts same = limitsForTheFilesMatrix(m, *filed);
    writeRestrictionFile(path, *filed, filed->NutRestrict, false);
    return same;
}

RestrictionLoad LoadRestrictions(DataModel& m) {
    // The names are settled first but taken only once the file has been found missing or read
    // whole: a file that does not read changes nothing.
    std::string locationName = m.LocationName;
    std::string fileName = m.RestrictFileName;
    if (utf8Length(fileName) < 3) {
        const auto mat = locationName.find(".mat");
        if (mat != std::string::npos) locationName.erase(mat);
        fileName =
            locationName.find(".dat") != std::string::npos ? locationName : locationName + "restrict.dat";
    }
    const PathParts parts = SplitPathName(fileName);
    const std::string locationFolder = parts.folder.empty() ? m.LocationFolder : parts.folder;
    const std::string& folder = m.UseDietFileFolder ? m.DietFileFolder : locationFolder;
    auto takeNames = [&] {
        m.LocationName = locationName;
        m.LocationFolder = locationFolder;
        m.RestrictFileName = parts.name;
    };

    const fs::path path = findFileCaseInsensitive(folder, parts.name);
    if (!fs::is_regular_file(path)) {
        takeNames();
        m.RestrictLoaded = true;
        return {false, langTextWith(m, kTextNoRestrictionFile, {(fs::path(folder) / parts.name).string()})};
    }
    const std::vector<Entry> entries = readEntries(path, m.NutCount, m.IngCount);
    takeNames();
    m.RestrictLoaded = false;

    // The file holds every limit of the location: nothing of the limits held before may stay.
    for (int d = 1; d <= kMaxDiet; ++d) {
        for (int kind = kMin; kind <= kMax; ++kind) {
            for (int n = 0; n <= kMaxNut; ++n) m.NutRestrictEdit(d, kind, n) = 0;
            for (int i = 1; i <= kMaxIng; ++i) {
                m.IngRestrictCopy(d, kind, i) = 0;
                m.IngRestrict(d, kind, i) = 0;
            }
        }
    }
    for (const Entry& e : entries) {
        const int kind = e.section % 2 == 0 ? kMin : kMax;
        if (e.section < 2) {
            m.NutRestrictEdit(e.diet, kind, e.item) = e.value;
        } else {
            m.IngRestrictCopy(e.diet, kind, e.item) = e.value;
            m.IngRestrict(e.diet, kind, e.item) = e.value;
        }
    }
    CalcDietDeltas(m);
    return {};
}

core::ModelParts restrictionsAsTheLocationReadsThem(const DataModel& m) {
    const auto filed = std::make_unique<DataModel>(m);
    try {
        if (!LoadLP(*filed).loaded || !LoadRestrictions(*filed).found) return {};
    } catch (const FileError&) {
        return {};
    }
    bool sameNutrients = true, sameIngredients = true;
    for (int d = 1; d <= kMaxDiet; ++d) {
        for (int kind = kMin; kind <= kMax; ++kind) {
            for (int n = 1; n <= kMaxNut; ++n)
                sameNutrients = sameNutrients && m.NutRestrict(d, kind, n) == filed->NutRestrictEdit(d, kind, n);
            for (int i = 1; i <= kMaxIng; ++i)
                sameIngredients = sameIngredients && m.IngRestrict(d, kind, i) == filed->IngRestrict(d, kind, i);
        }
    }
    core::ModelParts same;
    if (sameNutrients) same |= core::ModelParts{core::ModelPart::NutrientRestrictions};
    if (sameIngredients) same |= core::ModelParts{core::ModelPart::IngredientRestrictions};
    return same;
}

void SaveRestrictions(DataModel& m) {
    writeRestrictionFile(locationFile(m, m.RestrictFileName), m, m.OptNutRestrict, true);
}

core::ModelParts SaveRestrictionsForLocation(DataModel& m, core::Prompter& prompter,
                                             std::string_view locationBox, bool* fileWritten) {
    // A save cancelled at the file's name, or not written, leaves the location's name, folder and
    // restriction file as they were.
    const std::string locationName = m.LocationName, locationFolder = m.LocationFolder,
                      restrictFile = m.RestrictFileName;
    // The location is named after its diet file; a diet file chosen elsewhere brings its folder,
    // which is no part of the name.
    if (!m.DietFileName.empty()) {
        std::string dietName = SplitPathName(m.DietFileName).name;
        dietName.resize(dietName.size() >= 4 ? dietName.size() - 4 : 0);
        m.LocationName = dietName;
    }
    const std::string name =
        (m.LocationName.empty() ? std::string(locationBox) : m.LocationName) + "restrict.dat";
    const PathParts parts = SplitPathName(name);
    if (!parts.folder.empty()) m.LocationFolder = parts.folder;
    bool wrote = false;
    const core::ModelParts written = SaveRestrictionsAs(m, prompter, locationFile(m, parts.name), &wrote);
    if (fileWritten) *fileWritten = wrote;
    if (!wrote) {
        m.LocationName = locationName;
        m.LocationFolder = locationFolder;
        m.RestrictFileName = restrictFile;
    }
    return written;
}

core::ModelParts SaveRestrictionsAs(DataModel& m, core::Prompter& prompter, const fs::path& suggested,
                                    bool* fileWritten) {
    if (fileWritten) *fileWritten = false;
    const std::optional<std::string> answer = askSaveFileName(m, prompter, suggested, suggested.string());
    if (!answer || utf8Length(*answer) < 5) return {};
    const PathParts chosen = SplitPathName(*answer);
    if (!chosen.folder.empty()) m.LocationFolder = chosen.folder;
    m.RestrictFileName = chosen.name;
    try {
        const core::ModelParts written =
            writeRestrictionsAsTheLocationReadsThem(locationFile(m, m.RestrictFileName), m);
        if (fileWritten) *fileWritten = true;
        return written;
    } catch (const FileError& e) {
        // The file and the cause: a read-only folder, a full disk, limits its reader would refuse.
        // Within a save of a whole location, the save tells a failed write once for all its files;
        // limits refused before anything was written are told here, and the location keeps every
        // file it had.
        FileBatch* batch = FileBatch::current();
        if (!batch || !batch->failed())
            prompter.message(langTextWith(m, kTextErrorSavingRestrictions, {failureText(m, e)}));
        if (batch) batch->markFailed();
        return {};
    } catch (const std::exception& e) {
        prompter.message(langTextWith(m, kTextErrorSavingRestrictionsTo,
                                      {locationFile(m, m.RestrictFileName).string(), e.what()}));
        return {};
    }
}

core::ModelParts SaveMatrixWithItsRestrictions(DataModel& m, core::Prompter& prompter,
                                               const MatrixSaveContext& context) {
    const std::optional<fs::path> matrix = settleMatrixFile(m, prompter, context);
    if (!matrix) return {};
    std::string location = m.LocationName.empty() ? context.locationBox : m.LocationName;
    if (location.empty()) {
        // No location named anywhere: the matrix file's name names it.
        location = SplitPathName(m.MatrixFileName).name;
        const auto ending = location.find("Matrix.txt");
        location.resize(ending != std::string::npos ? ending : std::min(location.size(), location.rfind('.')));
    }
    const std::string restrictName = utf8Length(m.RestrictFileName) >= 3 ? SplitPathName(m.RestrictFileName).name
                                                                       : location + "restrict.dat";
    core::ModelParts wrote;
    std::string error;
    Told why;
    bool later = false;
    try {
        FileBatch batch(fs::path(m.LocationFolder), location);
        wrote |= writeMatrixFile(*matrix, m);
        wrote |= writeRestrictionFile(locationFile(m, restrictName), m, m.NutRestrict, false);
        if (batch.commit(&error, &why)) {
            m.RestrictFileName = restrictName;
            // The editing side of the limits, too, is what the file gives back, as a choice of the
            // location reads it.
            LoadRestrictions(m);
            return wrote;
        }
        later = batch.finishedLater();
    } catch (const FileError& e) {
        // Nothing of the save is put in place: the location keeps the files it had.
        prompter.message(failureText(m, e) + "\n" + langTextWith(m, kTextNothingSaved, {location}));
        return {};
    }
    prompter.message((error.empty() ? std::string() : toldText(m, why, error) + "\n") +
                     langTextWith(m, later ? kTextSaveFinishedLater : kTextNothingSaved, {location}));
    return {};
}

}  // namespace avistrel
