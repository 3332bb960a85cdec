// The language text table: loading the English texts and the nutrient names taken from it.
#include "core/data/language.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <string_view>
#include <vector>

#include "core/data/number_text.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"

namespace avistrel {

namespace {

// Text numbers of NutShortName(0..14): cost, energy, protein and the twelve amino acids in the
// matrix's nutrient order.
constexpr std::array<int, 15> kNutrientTexts = {77,  123, 312, 17,  207, 243, 402, 431,
                                                432, 254, 255, 395, 230, 221, 406};
// Text numbers of the diet-file labels NutShortNames(1..4): diet name, date, cost, feed amount.
constexpr std::array<int, 4> kDietFileTexts = {113, 108, 150, 156};

}  // namespace

LanguageLoad LoadLanguage(DataModel& m) {
    const std::filesystem::path folder = m.ProgramFolder;
    const auto file = findFileCaseInsensitive(folder, "English.txt");
    if (!FileExists(file)) {
        // The folder is shown with its closing separator, directly followed by "or".
        std::string shown = folder.string();
        if (shown.empty() || shown.back() != '/') shown += '/';
        return {false, "Cannot find English.txt file.  Please copy it to " + shown + "or reinstall program"};
    }
    std::vector<std::string> lines;
    try {
        lines = readTextLines(file);
    } catch (const FileError& e) {
        return {false, e.what()};
    }
    m.LocaleName = "English";
    m.Language = 0;
    const std::size_t count = std::min<std::size_t>(lines.size(), kLanguageTexts);
    for (std::size_t k = 0; k < count; ++k) m.Lingafranca(0, k) = std::move(lines[k]);

    m.Lingafranca(m.Language, 207) = "Histidine";
    m.Lingafranca(m.Language, 230) = "Leucine";
    m.Lingafranca(m.Language, 221) = "Isoleucine";
    m.Lingafranca(m.Language, 406) = "Valine";
    m.Lingafranca(1, 77) = "Custo/Tonelada";
    m.Lingafranca(0, 77) = "Cost/Tonne";
    ApplyLanguageTexts(m);
    return {true, {}};
}

void ApplyLanguageTexts(DataModel& m) {
    for (std::size_t j = 0; j < kNutrientTexts.size(); ++j)
        m.NutShortName(j) = m.Lingafranca(m.Language, kNutrientTexts[j]);
    for (std::size_t j = 0; j < kDietFileTexts.size(); ++j)
        m.NutShortNames(j + 1) = m.Lingafranca(m.Language, kDietFileTexts[j]);
    // Labels 5..18 are the nutrient names from energy on.
    for (int j = 1; j <= 14; ++j) m.NutShortNames(j + 4) = m.NutShortName(j);
}

namespace {

bool sameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// What may follow a nutrient's name: nothing, or its unit, a single word with a per cent sign or a
// slash ("%", "kcal/kg", "(%)"), after blanks and perhaps a comma.
bool onlyUnit(std::string_view rest) {
    while (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
    if (rest.empty()) return true;
    if (rest.front() == ',') rest.remove_prefix(1);
    if (rest.empty() || rest.front() != ' ') return false;
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    return !rest.empty() && rest.find(' ') == std::string_view::npos &&
           rest.find_first_of("%/") != std::string_view::npos;
}

}  // namespace

namespace {

// The texts that name the model's body parts.
constexpr int kBodyPartTexts[] = {
    kTextFeathers,       kTextWings,         kTextPartPectoral,   kTextPartSternum,  kTextPartDrumMeat,
    kTextPartTibia,      kTextPartThighMeat, kTextPartFemur,      kTextPartNeck,     kTextPartBack,
    kTextPartBreastSkin, kTextPartDrumSkin,  kTextPartThighSkin,  kTextPartWingSkin, kTextPartNeckSkin,
    kTextPartBackSkin,   kTextPartFatPad,    kTextPartHeart,      kTextPartGizzard,  kTextPartLiver,
    kTextPartBlood,      kTextPartHead,      kTextPartShanks,     kTextPartBursa,    kTextPartLung,
    kTextPartSpleen,     kTextPartIntestine, kTextPartBodyWeight,
};

// The text naming body-part name `name` in any language; 0 when it names none.
int bodyPartText(const DataModel& m, const std::string& name) {
    if (name.empty()) return 0;
    for (int n : kBodyPartTexts)
        for (int language = 0; language <= m.Lingafranca.upper(0); ++language)
            if (m.Lingafranca(language, n) == name) return n;
    return 0;
}

}  // namespace

std::string partNameShown(const DataModel& m, const std::string& name) {
    const int n = bodyPartText(m, name);
    if (n == 0 || m.Lingafranca(m.Language, n).empty()) return name;
    return m.Lingafranca(m.Language, n);
}

int bodyPartNamed(const DataModel& m, const std::string& name) {
    if (name.empty()) return 0;
    for (int p = 1; p <= kMaxPart; ++p)
        if (m.PartName(p) == name) return p;
    const int n = bodyPartText(m, name);
    if (n == 0) return 0;
    for (int p = 1; p <= kMaxPart; ++p)
        if (bodyPartText(m, m.PartName(p)) == n) return p;
    return 0;
}

std::string nutrientNameShown(const DataModel& m, const std::string& name) {
    if (m.Language == 0) return name;
    // English names of the nutrients, each with the text that names it.
    std::vector<std::pair<std::string_view, int>> known = {
        {"Crude Protein", 312}, {"ME", 123}, {"Crude Fiber", kTextCrudeFibre}};
    for (std::size_t j = 1; j < kNutrientTexts.size(); ++j)
        known.emplace_back(m.Lingafranca(0, kNutrientTexts[j]), kNutrientTexts[j]);
    for (int n : {kTextCalcium, kTextAvailPhosphorus, kTextPhosphorus, kTextSodium, kTextChloride,
                  kTextCrudeFibre, kTextFat, kTextLinoleicAcid})
        known.emplace_back(m.Lingafranca(0, n), n);
    std::string_view text = name;
    const std::size_t lead = text.find_first_not_of(' ');
    if (lead == std::string_view::npos) return name;
    text.remove_prefix(lead);
    for (const auto& [english, n] : known) {
        const std::string& shown = m.Lingafranca(m.Language, n);
        if (english.empty() || shown.empty() || text.size() < english.size()) continue;
        if (!sameLetters(text.substr(0, english.size()), english)) continue;
        const std::string_view rest = text.substr(english.size());
        if (onlyUnit(rest)) return shown + std::string(rest);
    }
    return name;
}

const std::string& langText(const DataModel& m, int n) { return m.Lingafranca(m.Language, n); }

bool isLangText(const DataModel& m, int n, const std::string& s) {
    for (int language = 0; language <= m.Lingafranca.upper(0); ++language)
        if (!s.empty() && m.Lingafranca(language, n) == s) return true;
    return false;
}

std::string langTextWith(const DataModel& m, int n, std::initializer_list<std::string> values) {
    std::string t = langText(m, n);
    int k = 1;
    for (const std::string& v : values) {
        std::string mark(1, '#');
        mark += std::to_string(k++);
        if (const auto at = t.find(mark); at != std::string::npos) t.replace(at, mark.size(), v);
    }
    return t;
}

std::string toldText(const DataModel& m, const Told& t) {
    return wordTold(t, [&](int n) -> const std::string& { return langText(m, n); }, decimalSeparator(m));
}

std::string toldText(const DataModel& m, const Told& t, const std::string& english) {
    return t.empty() ? english : toldText(m, t);
}

std::string failureText(const DataModel& m, const std::exception& e) {
    if (const auto* fileError = dynamic_cast<const FileError*>(&e)) return toldText(m, fileError->told());
    return e.what();
}

}  // namespace avistrel
