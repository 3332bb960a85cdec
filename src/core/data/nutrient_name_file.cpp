// The nutrient-name file: read into a copy of the order and names, which replaces the model's only
// when the whole file was taken.
#include "core/data/nutrient_name_file.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <memory>

#include "core/data/language.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"
#include "core/data/text_trim.h"

namespace avistrel {
namespace {

// The nutrients the program names itself; numbers 1..14 of the file rename them.
constexpr int kFixedNames = 14;
// The nutrients that always get a place in the order.
constexpr int kOrderedNutrients = 20;

}  // namespace

NutrientNameRead readNutrientNameFile(DataModel& m) {
    NutrientNameRead result;
    const std::filesystem::path path(m.NutNameFile);
    if (m.NutNameFile.empty() || !FileExists(path)) return result;

    // A zero in this table means no record has claimed the number yet; the duplicate test and the
    // filling of positions after the loop both rely on that.
    auto order = std::make_unique<Int<kMaxNut>>();
    // Starting from the current names lets a nutrient the file does not mention keep the name it
    // has.
    Str<kMaxNut> names = m.NutShortName;
    int records = 0;
    int last = 0;
    std::string duplicates;
    try {
        const std::vector<std::string> lines = readTextLines(path);
        int lineNo = 0;
        for (const std::string& line : lines) {
            ++lineNo;
            const std::string text = trimBlanksAndTabs(line);
            if (text.empty()) continue;
            long n = 0;
            const char* begin = text.data();
            const char* end = text.data() + text.size();
            // std::from_chars takes a minus sign but no plus sign, so a leading plus is stepped
            // over here.
            if (*begin == '+') ++begin;
            // Parsing stops at the first character that is not a digit: "3, Lysine" gives n = 3
            // with stop at the comma, and the name is cut from what follows. A number too large
            // for long sets fault as well, so it is refused like a line without a number.
            const auto [stop, fault] = std::from_chars(begin, end, n);
            if (fault != std::errc{}) throw FileError(path, lineNo, told(kTextNoNutrientNumberAtStart));
            // The count goes up before numbers below 1 are skipped, so such a line still uses up a
            // position and counts toward the limit. Lines numbered 5, 0 and 7 give nutrient 5
            // position 1 and nutrient 7 position 3.
            if (++records > kMaxNut) throw FileError(path, lineNo, told(kTextTooManyNutrientNames));
            std::string_view rest(stop, static_cast<std::size_t>(end - stop));
            const std::size_t start = rest.find_first_not_of(" \t");
            rest = start == std::string_view::npos ? std::string_view{} : rest.substr(start);
            if (!rest.empty() && rest.front() == ',') rest.remove_prefix(1);
            // Set ahead of the skip below, so it ends as the number on the last line that is not
            // blank, even when that number is 0 or negative.
            last = static_cast<int>(n);
            if (n < 1) continue;
            if (n > kMaxNut) throw FileError(path, lineNo, told(kTextNutrientNumberAbove, {toldNumber(n)}));
            // Only the first repeated number is kept for the warning. The later record still wins:
            // its position, and for a fixed nutrient its name, replace the earlier ones.
            if ((*order)(n) != 0) {
                if (duplicates.empty()) duplicates = std::to_string(n);
            }
            (*order)(n) = records;
            if (n <= kFixedNames) names(n) = trimBlanksAndTabs(rest);
        }
    } catch (const FileError& e) {
        result.error = e.what();
        result.told = e.told();
        return result;
    }

    // Positions continue after the last record. With three records for nutrients 1, 2 and 25,
    // nutrient 3 gets position 4 and nutrient 20 gets 21; a nutrient above 20 without a record
    // stays at 0.
    int next = records;
    for (int n = 1; n <= kOrderedNutrients; ++n)
        if ((*order)(n) == 0) (*order)(n) = ++next;
    // The model is written only from here on, after every line has passed; a FileError has already
    // returned by now.
    m.NutOrder = *order;
    m.NutShortName = names;
    m.NutDirection(10) = last;
    result.read = true;
    result.records = records;
    if (!duplicates.empty()) {
        result.warningTold = told(kTextNutrientNumberTwice, {toldNumber(duplicates)});
        result.warning = inEnglish(result.warningTold);
    }
    return result;
}

namespace {

constexpr int kNameFileTries = 3;

// The first "." of the file name part of a path (a folder may hold dots), or npos.
std::size_t firstDotOfName(const std::string& path) {
    // Both separators are looked for, and without one the search starts at the beginning. For
    // "data.v2/my.names.txt" the stem becomes "data.v2/my"; a name without a dot gives npos, which
    // makes substr keep it whole.
    const std::size_t slash = path.find_last_of("/\\");
    const std::size_t from = slash == std::string::npos ? 0 : slash + 1;
    return path.find('.', from);
}

}  // namespace

bool findNameFile(DataModel& m, core::Prompter& prompter) {
    // The earlier file name is overwritten at once, so after a false result NutNameFile holds this
    // pattern or the last name that was not found.
    m.NutNameFile = "*.nut";
    for (int tries = 0; !FileExists(std::filesystem::path(m.NutNameFile)); ++tries) {
        // The loop condition runs before this test, so the third answer is still checked for
        // existence before the search gives up.
        if (tries == kNameFileTries) return false;
        core::FileChoice choice;
        choice.title = langText(m, kTextEnterYourName);
        choice.filter = langText(m, kTextNutrientNamesFilter) + "|*.nut";
        choice.folder = m.LocationFolder;
        choice.fileName = m.NutNameFile;
        const std::optional<std::filesystem::path> chosen = prompter.chooseOpenFile(choice);
        if (!chosen) return false;
        std::string name = chosen->string();
        // Choosing "feed.txt" proposes "feed.nut". The answer is taken as typed, and the loop's
        // existence check decides whether it will do.
        if (name.find(".nut") == std::string::npos) {
            const std::string stem = name.substr(0, firstDotOfName(name));
            const std::optional<std::string> answer =
                prompter.inputText(langTextWith(m, kTextNutFileMustEndInNut, {stem}), {}, stem + ".nut");
            if (!answer) return false;
            name = *answer;
        }
        m.NutNameFile = name;
    }
    return true;
}

void nutnameinstruct(core::Grid& grid, const DataModel& m) {
    static const char* const lines[] = {
        "The first Column is for the Avistrel's nutrient order with Energy #1 to 14",
        "Copy your names in col 2 and 3, if needed",
        "The two names or number and name will be put together for you",
        "Double Click here to fill other nutrient numbers, if needed",
        "They will be filled in the order shown, and you can change them",
    };
    constexpr int kLines = 5;
    // The clamp keeps n within the name table whatever the count holds.
    const int nutrients = std::clamp(m.NutCount, 0, kMaxNut);
    if (grid.cols() < 3) grid.setCols(3);
    // Row 0 is left for headings and rows 1 to 5 take the instructions, so nutrient 1 lands in row
    // 6 and 30 nutrients need 36 rows. The grid is only ever enlarged.
    if (grid.rows() < kLines + nutrients + 1) grid.setRows(kLines + nutrients + 1);
    grid.setColWidth(1, 4000);
    for (int r = 0; r < kLines; ++r) grid.setTextMatrix(r + 1, 1, lines[r]);
    for (int n = 1; n <= nutrients; ++n) {
        const int r = kLines + n;
        grid.setTextMatrix(r, 0, std::to_string(n));
        grid.setTextMatrix(r, 1, " ");
        grid.setTextMatrix(r, 2, m.NutName(n));
    }
}

bool NutNameUpdate(DataModel& m, int n, const std::string& newName, core::Prompter& prompter) {
    // The range test must come first, because the question already reads the current name at this
    // index.
    if (n < 1 || n > kMaxNut) return false;
    if (!prompter.askYesNo(langTextWith(m, kTextChangeNutrientName, {m.NutName(n)}))) return false;
    m.NutName(n) = newName;
    return true;
}

bool IngNameUpdate(DataModel& m, int i, const std::string& newName, core::Prompter& prompter) {
    if (i < 1 || i > kMaxIng) return false;
    if (!prompter.askYesNo(langTextWith(m, kTextChangeIngredientName, {m.IngName(i)}))) return false;
    m.IngName(i) = newName;
    return true;
}

}  // namespace avistrel
