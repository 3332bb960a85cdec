// Breeds: the breed table and where it is loaded from, the breed type a location's breeds give the
// growth model, and the Tab-separated number lines of location files.
#include "core/data/breeds.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <tuple>

#include "core/data/number_field.h"
#include "core/data/number_text.h"
#include "core/data/seq_file.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"
#include "core/data/told.h"
#include "core/data/value_ranges.h"
#include "platform/jet/jet_database.h"

namespace avistrel {

namespace fs = std::filesystem;
using platform::JetError;
using platform::JetTable;
using platform::JetValue;

namespace {

constexpr double kTraditionalTissue = 0.26;
constexpr double kLeanTissue = 0.22;
constexpr double kBreastYieldAdj = 0.128;
constexpr int kMaxBreed = decltype(DataModel::BreedNames)::upper();

struct BuiltInBreed {
    const char* name;
    std::array<double, 4> males;  // W0, m, L, B
    std::array<double, 4> females;
};

constexpr std::array<BuiltInBreed, 15> kBuiltInBreeds = {{
    {"General", {43.356, 0.797, 6.472, 0.078}, {45.168, 0.823, 5.991, 0.073}},
    {"Ross AP95", {37.798, 0.88, 5.372, 0.063}, {39.333, 0.871, 5.083, 0.067}},
    {"Cobb 500", {39.0665, 0.8859, 5.3056, 0.0614}, {36.5713, 0.8556, 5.2293, 0.0675}},
    {"Cobb 700", {45.6169, 0.9427, 5.0868, 0.0519}, {38.6801, 0.8758, 5.165, 0.0641}},
    {"Cobb Sasso", {42, 0.9763, 4.6165, 0.0831}, {42, 0.8437, 4.5881, 0.0632}},
    {"Hubbard Classic", {36.126, 0.88, 5.353, 0.07}, {40.876, 0.842, 5.065, 0.073}},
    {"Hubbard F15", {35.523, 0.885, 5.308, 0.069}, {40.876, 0.848, 4.999, 0.071}},
    {"Hubbard Efficiency Plus", {40.876, 0.842, 5.065, 0.073}, {35.523, 0.885, 5.308, 0.069}},
    {"Indian River", {38.624, 1.06, 5.028, 0.04}, {40.876, 1.025, 4.799, 0.042}},
    {"Hybro G", {36.309, 0.914, 5.023, 0.066}, {39.895, 0.895, 5.367, 0.058}},
    {"Hybro PG+", {38.164, 0.905, 5.385, 0.061}, {38.378, 0.906, 4.994, 0.063}},
    {"Ross 308", {41.863, 0.949, 5.226, 0.054}, {42.941, 0.955, 4.833, 0.054}},
    {"Ross 708", {42.2649, 0.8538, 5.3702, 0.0676}, {42.7171, 0.8369, 5.1125, 0.0742}},
    {"Arbor Acres Plus", {40.8208, 0.8556, 5.3573, 0.0671}, {42.3537, 0.848, 5.0583, 0.0714}},
    {"Lohmann", {43.7046, 0.8603, 5.0202, 0.07}, {44.1081, 0.8772, 5.2578, 0.0635}},
}};

// The breast-meat breeds of the built-in list. A location's chosen breeds are marked from a list
// of their own (see hasBreastYieldAdj), which names 12 where this one names 13; both stand as the
// breed data have always had them.
void markBuiltInBreastMeatBreeds(DataModel& m) {
    for (int b : {3, 7, 13}) m.BreedYieldAdj(b) = kBreastYieldAdj;
}

bool isLean(int breed) {
    static constexpr std::array<int, 7> lean = {1, 3, 6, 7, 11, 12, 13};
    return std::find(lean.begin(), lean.end(), breed) != lean.end();
}

bool hasBreastYieldAdj(int breed) { return breed == 3 || breed == 7 || breed == 12; }

// A database whose records the program cannot take; the fault is told.
struct BreedTableFault {
    Told why;
};

// A whole number from a database field, rounded as the tables' integer fields always were
// (halves to the even one); a number beyond an integer is a fault of the table, named by its text.
int wholeNumber(const JetValue& v, int what) {
    const double r = roundHalfEven(v.asNumber());
    if (!(r >= INT_MIN && r <= INT_MAX))
        throw BreedTableFault{toldJoined({told(what), toldValue(" "), told(kTextOutOfRange)})};
    return static_cast<int>(r);
}

// The ranges of a growth curve's four parameters, as the calibration numbers take them. A curve of
// four zeros is a breed without a curve of that sex, which the growth model replaces by its own.
constexpr ValueRange kCurveRanges[4] = {ValueRange::GrowthStartWeight, ValueRange::GrowthRate,
                                        ValueRange::GrowthShape, ValueRange::GrowthMaturity};

bool noCurve(const std::array<double, 4>& curve) {
    return std::all_of(curve.begin(), curve.end(), [](double v) { return v == 0; });
}

// Why a value lies outside its range, as a file reader tells it; nothing when it lies inside.
std::optional<Told> outsideRange(double value, ValueRange range) {
    try {
        fileValueIn(value, valueRange(range), fs::path(), 0);
    } catch (const FileError& e) {
        return e.fault;
    }
    return std::nullopt;
}

// A database record's value held to its range: outside it, the table, the record and the range.
double recordValueIn(double value, ValueRange range, const char* table, std::size_t record) {
    if (std::optional<Told> why = outsideRange(value, range))
        throw BreedTableFault{
            told(kTextDbRecordFault,
                 {toldValue(table), toldNumber(static_cast<long>(record) + 1), std::move(*why)})};
    return value;
}

BreedDatabaseRead failedRead(Told why) {
    BreedDatabaseRead r;
    r.error = inEnglish(why);
    r.told = std::move(why);
    return r;
}

// Reads the breed and translation tables into copies of the breed table and language texts, and
// puts them in place only when everything read.
BreedDatabaseRead readBreedDatabase(DataModel& m, bool readBreedNameTable) {
    const fs::path file = findFileCaseInsensitive(m.ProgramFolder, kBreedDatabaseName);
    try {
        platform::JetDatabase db(file);
        // The breed-name table is read at start-up, though the names come with the breed records.
        if (readBreedNameTable) db.readTable("BreedName");
        const JetTable breeds = db.readTable("BreedData");
        const JetTable texts = db.readTable("Trans");

        auto names = m.BreedNames;
        auto params = m.BreedParams;
        auto yieldAdj = m.BreedYieldAdj;
        int count = -1;
        for (std::size_t r = 0; r < breeds.rowCount(); ++r) {
            const int b = wholeNumber(breeds.value(r, 10), kTextItemBreedIndex);
            const int s = wholeNumber(breeds.value(r, 3), kTextItemSex);
            if (b < 0 || b > kMaxBreed)
                throw BreedTableFault{told(kTextBreedIndexOutside, {toldNumber(b), toldNumber(kMaxBreed)})};
            if (s < kMixed || s > kFemales) throw BreedTableFault{told(kTextSexOutside, {toldNumber(s)})};
            names(b) = breeds.value(r, 1).asText();
            std::array<double, 4> curve{};
            for (int p = 0; p <= 3; ++p)
                curve[static_cast<std::size_t>(p)] = breeds.value(r, 4 + p).asNumber();
            for (int p = 0; p <= 3; ++p) {
                const double v = curve[static_cast<std::size_t>(p)];
                params(p, s, b) = noCurve(curve) ? v : recordValueIn(v, kCurveRanges[p], "BreedData", r);
            }
            yieldAdj(b) =
                recordValueIn(breeds.value(r, 8).asNumber(), ValueRange::BreastYieldAdj, "BreedData", r);
            // The records need not come in breed order: the count is the highest index.
            count = std::max(count, b);
        }
        if (count < 0) throw BreedTableFault{told(kTextNoBreedsInTable)};

        std::vector<std::tuple<int, std::string, std::string>> translated;
        for (std::size_t r = 0; r < texts.rowCount(); ++r) {
            const int n = wholeNumber(texts.value(r, 0), kTextItemTextNumber);
            if (n < 0 || n >= kLanguageTexts)
                throw BreedTableFault{
                    told(kTextTextNumberOutside, {toldNumber(n), toldNumber(kLanguageTexts - 1)})};
            translated.emplace_back(n, texts.value(r, 1).asText(), texts.value(r, 2).asText());
        }

        m.BreedNames = std::move(names);
        m.BreedParams = params;
        m.BreedYieldAdj = yieldAdj;
        m.BreedCount = count;
        for (auto& [n, english, portuguese] : translated) {
            m.Lingafranca(0, n) = std::move(english);
            m.Lingafranca(1, n) = std::move(portuguese);
        }
        return {true, {}, {}};
    } catch (const BreedTableFault& e) {
        return failedRead(fileFault(file, e.why));
    } catch (const JetError& e) {
        // The database reader's own words.
        return failedRead(fileFault(file, toldValue(e.what())));
    }
}

struct TextFileBreed {
    std::string name;
    std::array<double, 4> males{};
    std::array<double, 4> females{};
};

// The complete breeds of the breed text file, in order; a fault ends the reading and is added to
// problems, and a breed read only in part is left out.
std::vector<TextFileBreed> readBreedTextFile(const fs::path& file, BreedLoad& load) {
    std::vector<TextFileBreed> breeds;
    try {
        SeqReader in(file);
        while (!in.eof()) {
            if (static_cast<int>(breeds.size()) > kMaxBreed) {
                load.addProblem(fileFault(file, told(kTextOnlyFirstBreedsRead, {toldNumber(kMaxBreed + 1)})));
                break;
            }
            // Two records per breed: the name and the males' curve, then the name again and the
            // females' curve.
            TextFileBreed b;
            // Each curve held to the calibration numbers' ranges, as the database's.
            const auto readCurve = [&](std::array<double, 4>& curve) {
                for (double& v : curve) v = in.readNumber();
                if (noCurve(curve)) return;
                for (std::size_t p = 0; p < curve.size(); ++p)
                    fileValueIn(curve[p], valueRange(kCurveRanges[p]), file, in.lineNumber());
            };
            b.name = in.readField();
            readCurve(b.males);
            b.name = in.readField();
            readCurve(b.females);
            breeds.push_back(std::move(b));
        }
    } catch (const FileError& e) {
        load.addProblem(e.told());
    }
    return breeds;
}

}  // namespace

BreedLoad LoadBreeds(DataModel& m) {
    BreedLoad result;
    const fs::path database = findFileCaseInsensitive(m.ProgramFolder, kBreedDatabaseName);
    if (FileExists(database)) {
        const BreedDatabaseRead read = readBreedDatabase(m, true);
        if (read.ok) {
            result.source = BreedSource::Database;
            return result;
        }
        result.addProblem(read.told);
    }

    std::vector<TextFileBreed> fromFile;
    const fs::path textFile = findFileCaseInsensitive(m.ProgramFolder, kBreedTextFileName);
    if (FileExists(textFile)) fromFile = readBreedTextFile(textFile, result);

    if (!fromFile.empty()) {
        result.source = BreedSource::TextFile;
        for (std::size_t i = 0; i < fromFile.size(); ++i) {
            const int b = static_cast<int>(i);
            m.BreedNames(b) = fromFile[i].name;
            for (int p = 0; p <= 3; ++p) {
                m.BreedParams(p, kMales, b) = fromFile[i].males[static_cast<std::size_t>(p)];
                m.BreedParams(p, kFemales, b) = fromFile[i].females[static_cast<std::size_t>(p)];
            }
        }
        m.BreedCount = static_cast<int>(fromFile.size()) - 1;
        markBuiltInBreastMeatBreeds(m);
    } else {
        result.source = BreedSource::BuiltIn;
        LoadBuiltInBreeds(m);
    }
    result.language = LoadLanguage(m);
    return result;
}

BreedDatabaseRead LoadBreedsFromDatabase(DataModel& m) { return readBreedDatabase(m, true); }

BreedDatabaseRead ReloadBreedData(DataModel& m) { return readBreedDatabase(m, false); }

void LoadBuiltInBreeds(DataModel& m) {
    for (std::size_t i = 0; i < kBuiltInBreeds.size(); ++i) {
        const int b = static_cast<int>(i);
        for (int p = 0; p <= 3; ++p) {
            m.BreedParams(p, kMales, b) = kBuiltInBreeds[i].males[static_cast<std::size_t>(p)];
            m.BreedParams(p, kFemales, b) = kBuiltInBreeds[i].females[static_cast<std::size_t>(p)];
        }
    }
    // The breed lists of the windows need the names that go with these curves.
    SetBreedNames(m);
}

void SetBreedNames(DataModel& m) {
    markBuiltInBreastMeatBreeds(m);
    for (std::size_t i = 0; i < kBuiltInBreeds.size(); ++i)
        m.BreedNames(static_cast<int>(i)) = kBuiltInBreeds[i].name;
    m.BreedCount = static_cast<int>(kBuiltInBreeds.size()) - 1;
}

void SetBreedTypeCoefficients(DataModel& m) {
    for (const int breed : {m.BreedMale, m.BreedFemale})
        if (hasBreastYieldAdj(breed)) m.BreedYieldAdj(breed) = kBreastYieldAdj;

    const double male = isLean(m.BreedMale) ? kLeanTissue : kTraditionalTissue;
    const double female = isLean(m.BreedFemale) ? kLeanTissue : kTraditionalTissue;
    if (m.TissueParam(kFemales, 1) == 0) m.TissueParam(kFemales, 1) = (male + female) / 2;
    if (m.TissueParam(kFemales, 1) > 0.23) m.TraditionalBreed = true;
}

int ParseTabLine(DataModel& m, std::string_view line) {
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    const int count = std::min(static_cast<int>(std::count(line.begin(), line.end(), '\t')),
                               decltype(m.TabFieldCount)::upper());
    if (count != m.PhaseColumns) m.PhaseColumns = count;

    // The text before the first Tab is the line's label.
    std::size_t tab = line.find('\t');
    for (int k = 0; k < count; ++k) {
        const std::size_t next = line.find('\t', tab + 1);
        const std::string_view field =
            line.substr(tab + 1, next == std::string_view::npos ? std::string_view::npos : next - tab - 1);
        const double r = roundHalfEven(TextToDouble(field));
        if (!(r >= INT_MIN && r <= INT_MAX))
            throw std::out_of_range("the number \"" + std::string(field) + "\" is too large");
        m.TabFieldCount(k) = static_cast<int>(r);
        tab = next;
    }
    return count;
}

}  // namespace avistrel
