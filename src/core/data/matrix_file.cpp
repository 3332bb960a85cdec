// The location's matrix file: reading it whole into a copy before it replaces the working matrix,
// and writing it after the user settles its name.
#include "core/data/matrix_file.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "core/data/error_text.h"
#include "core/data/file_name_prompt.h"
#include "core/data/function_ref.h"
#include "core/data/language.h"
#include "core/data/location_paths.h"
#include "core/data/number_field.h"
#include "core/data/number_text.h"
#include "core/data/seq_file.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"
#include "core/data/told.h"
#include "core/data/value_ranges.h"

namespace avistrel {
namespace fs = std::filesystem;
namespace {

// Nutrients 1..15 (the amount, energy, protein and the twelve amino acids) are always saved.
constexpr int kFixedNutrients = 15;

// A matrix as read from a file, before it replaces the working one.
struct MatrixCopy {
    int ingCount = 0;
    int nutCount = 0;
    Str<kMaxIng> ingName;
    Str<kMaxNut> nutName;
    Dbl<kMaxIng> price;
    Dbl<kMaxNut, kMaxIng> values;
    Int<kEnzymeSlots> enzyme;
};

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// Enzyme products are marked by the maker's name in the ingredient's name, in any letter case.
bool isEnzymeProduct(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return contains(name, "rova");
}

// "Crude Protein % of Maize": a value of the matrix as a fault names it.
Told valueName(const std::string& nutrient, const std::string& ingredient) {
    return toldJoined({toldValue(nutrient + " "), told(kTextOfIngredient, {toldValue(ingredient)})});
}

Told priceName(const std::string& ingredient) {
    return toldJoined({toldFieldName(ingredientPriceField()), toldValue(" "),
                       told(kTextOfIngredient, {toldValue(ingredient)})});
}

std::unique_ptr<MatrixCopy> readMatrix(const fs::path& path, bool markEnzymes) {
    auto copy = std::make_unique<MatrixCopy>();
    SeqReader in(path, TextFileKind::Table);
    const long ings = in.readInteger();
    const long nuts = in.readInteger();
    if (ings < 0 || ings > kMaxIng) in.fail(told(kTextMatrixTooManyIngredients, {toldNumber(ings)}));
    if (nuts < 0 || nuts > kMaxNut) in.fail(told(kTextMatrixTooManyNutrients, {toldNumber(nuts)}));
    copy->ingCount = static_cast<int>(ings);
    copy->nutCount = static_cast<int>(nuts);

    int slot = 0;
    for (int i = 1; i <= copy->ingCount; ++i) {
        copy->ingName(i) = in.readLine();
        if (markEnzymes && isEnzymeProduct(copy->ingName(i))) {
            if (slot == kEnzymeSlots) in.fail(told(kTextTooManyEnzymeProducts));
            copy->enzyme(++slot) = i;
        }
    }
    for (int n = 2; n <= copy->nutCount; ++n) copy->nutName(n) = in.readLine();
    // The number before the first Tab of each line; the labels after it are for a human reader. A
    // word where the number belongs is refused, naming the value.
    auto value = [&](FunctionRef<Told()> name) {
        const std::string line = in.readLine();
        return fileLeadingNumber(line, path, in.lineNumber(), name);
    };
    for (int i = 1; i <= copy->ingCount; ++i) {
        // A value's name is made only for a value refused: a matrix holds thousands.
        copy->price(i) = value([&] { return priceName(copy->ingName(i)); });
        fileValueIn(copy->price(i), ingredientPriceField(), path, in.lineNumber());
        copy->values(1, i) = 100;
        // Each value in the range its nutrient's unit gives it, as the matrix editor's cell takes it.
        for (int n = 2; n <= copy->nutCount; ++n) {
            const auto name = [&] { return valueName(copy->nutName(n), copy->ingName(i)); };
            copy->values(n, i) = value(name);
            const NumberField range = nutrientRange(copy->nutName(n));
            if (copy->values(n, i) >= range.min && copy->values(n, i) <= range.max) continue;
            fileValueIn(copy->values(n, i), range, name(), path, in.lineNumber());
        }
    }
    return copy;
}

// The copy replaces the working matrix whole: names, prices and values beyond its counts are cleared,
// so nothing of a bigger matrix read before is left to be counted or saved again.
void commit(DataModel& m, const MatrixCopy& copy) {
    m.IngCount = copy.ingCount;
    m.NutCount = copy.nutCount;
    for (int i = 1; i <= kMaxIng; ++i) {
        m.IngName(i) = copy.ingName(i);
        m.IngPrice(i) = copy.price(i);
    }
    for (int n = 1; n <= kMaxNut; ++n) m.NutName(n) = copy.nutName(n);
    m.NutMatrix = copy.values;
    m.EnzymeIngIndex = copy.enzyme;
    m.NutName(1) = langText(m, kTextAmount);
    // A matrix without nutrients leaves the count the program starts with.
    if (m.NutCount == 0) m.NutCount = 18;
}

}  // namespace

const NumberField& ingredientPriceField() { return valueRange(ValueRange::IngredientPrice); }

core::ModelParts writeMatrixFile(const fs::path& path, const DataModel& m) {
    SeqWriter out;
    out.integer(m.IngCount).zone().integer(m.NutCount).endLine();
    for (int i = 1; i <= m.IngCount; ++i) out.text(m.IngName(i)).endLine();
    for (int n = 2; n <= m.NutCount; ++n) out.text(m.NutName(n)).endLine();
    const std::string& costLabel = langText(m, kTextCost);
    for (int i = 1; i <= m.IngCount; ++i) {
        out.text(FormatSig5(m.IngPrice(i))).tab().text(costLabel).tab().text(m.IngName(i)).endLine();
        for (int n = 2; n <= m.NutCount; ++n)
            out.text(FormatSig5(m.NutMatrix(n, i)))
                .tab()
                .text(m.NutName(n))
                .tab()
                .text(m.IngName(i))
                .endLine();
    }
    out.save(path);
    return {core::ModelPart::Matrix};
}

MatrixLoad LoadLP(DataModel& m) {
    // A folder in the matrix file's name becomes the location folder once the file has been read
    // (or found missing): a file that does not read leaves both names as they were.
    const PathParts parts = SplitPathName(m.MatrixFileName);
    const std::string locationFolder = parts.folder.empty() ? m.LocationFolder : parts.folder;
    const std::string& folder = m.UseDietFileFolder ? m.DietFileFolder : locationFolder;
    auto takeNames = [&] {
        m.LocationFolder = locationFolder;
        m.MatrixFileName = parts.name;
    };
    fs::path path = findFileCaseInsensitive(folder, parts.name);
    if (!FileExists(path)) {
        path = findFileCaseInsensitive(folder, m.MatFileName);
        if (!FileExists(path)) {
            takeNames();
            return {};
        }
    }
    std::unique_ptr<MatrixCopy> copy;
    try {
        copy = readMatrix(path, m.EnzymeOn);
    } catch (const FileError& e) {
        // A damaged file is told as such, naming its line: no program error.
        MatrixLoad failed;
        failed.tell(e.told());
        return failed;
    } catch (const std::exception& e) {
        MatrixLoad failed;
        failed.tell(toldProcedureError(e, " LoadLP"));
        return failed;
    }
    takeNames();
    commit(m, *copy);
    return {true, {}, {}};
}

std::optional<fs::path> settleMatrixFile(DataModel& m, core::Prompter& prompter, const MatrixSaveContext& context) {
    // The counts follow the names: the editors leave a matrix's names contiguous from 1.
    int nuts = 0;
    for (int n = 1; n <= kFixedNutrients; ++n) {
        if (m.NutName(n).empty()) m.NutName(n) = m.NutShortNames(n + 3);
        ++nuts;
    }
    for (int n = kFixedNutrients + 1; n <= kMaxNut; ++n)
        if (utf8Length(m.NutName(n)) >= 2) ++nuts;
    int ings = 0;
    for (int i = 1; i <= kMaxIng; ++i)
        if (utf8Length(m.IngName(i)) > 2) ++ings;
    m.NutCount = nuts;
    m.IngCount = ings;
    if (ings == 0 || nuts == 0) return std::nullopt;

    std::string name = (context.tab == 0 || context.tab == 3) ? m.LocationName + "Matrix.txt" : m.MatrixFileName;
    if (!contains(name, "Matrix.txt") && !contains(name, ".mat")) name = context.locationBox + "Matrix.txt";
    if (contains(name, ".mat")) name = m.LocationName;
    name = SplitPathName(name).name;
    if (!contains(name, ".")) name += "Matrix.txt";
    if (name == "Matrix.txt") name = context.locationBox + "Matrix.txt";

    const fs::path path = locationFile(m, name);
    const std::optional<std::string> answer =
        askSaveFileName(m, prompter, path, path.string(), langText(m, kTextMatrixFileLead));
    if (!answer || utf8Length(*answer) < 4) return std::nullopt;
    const PathParts chosen = SplitPathName(*answer);
    if (!chosen.folder.empty()) m.LocationFolder = chosen.folder;
    m.MatrixFileName = chosen.name;
    name = chosen.name;
    if (!contains(name, "Matrix.txt") && !contains(name, ".mat")) name += "Matrix.txt";
    return locationFile(m, name);
}

core::ModelParts SaveMatrix(DataModel& m, core::Prompter& prompter, const MatrixSaveContext& context) {
    const std::optional<fs::path> path = settleMatrixFile(m, prompter, context);
    if (!path) return {};
    return writeMatrixFile(*path, m);
}

}  // namespace avistrel
