// The restrictions of the diets carried by name onto a matrix read in another order.
#include "core/data/restrictions_by_name.h"

#include <algorithm>
#include <cctype>
#include <memory>

namespace avistrel {

namespace {

// Two names count as the same when they differ only in letter case or in blanks and tabs at the
// ends. The lambda takes unsigned char because std::tolower is undefined for negative char values.
std::string nameKey(const std::string& name) {
    const auto first = name.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = name.find_last_not_of(" \t");
    std::string key = name.substr(first, last - first + 1);
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    return key;
}

// The place of key among names[from..], 0 when it is not there (or empty).
int placeOf(const std::vector<std::string>& names, const std::string& key, int from) {
    // Without this test an unnamed item would match an unnamed slot and take over its limits.
    // Callers search from slot 1, which leaves 0 free to mean not found.
    if (key.empty()) return 0;
    // The first match wins, so when several kept items share a name only the limits of the first
    // are carried.
    for (int k = from; k < static_cast<int>(names.size()); ++k)
        if (nameKey(names[static_cast<std::size_t>(k)]) == key) return k;
    return 0;
}

template <int Items>
bool limited(const Dbl<kMaxDiet, 2, Items>& table, int diets, int item) {
    for (int d = 1; d <= diets; ++d)
        for (int b = kMin; b <= kMax; ++b)
            if (table(d, b, item) != 0) return true;
    return false;
}

template <int Items>
void carry(Dbl<kMaxDiet, 2, Items>& to, const Dbl<kMaxDiet, 2, Items>& from, int toItem, int fromItem) {
    // All diets are rewritten, not just those in use. A fromItem of 0 clears the slot, so limits
    // of the item that stood there before cannot stay on a different one.
    for (int d = 1; d <= kMaxDiet; ++d)
        for (int b = kMin; b <= kMax; ++b) to(d, b, toItem) = fromItem > 0 ? from(d, b, fromItem) : 0.0;
}

}  // namespace

RestrictionsByName keepRestrictionsByName(const DataModel& m) {
    RestrictionsByName kept;
    kept.nutrients.assign(kMaxNut, std::string());
    // Restriction item n belongs to matrix nutrient n + 1, so slot 1 holds the name of nutrient 2.
    // Slots past the matrix stay empty.
    for (int n = 1; n < kMaxNut && n + 1 <= std::min(m.NutCount, kMaxNut); ++n)
        kept.nutrients[static_cast<std::size_t>(n)] = m.NutName(n + 1);
    kept.ingredients.assign(static_cast<std::size_t>(std::clamp(m.IngCount, 0, kMaxIng)) + 1, std::string());
    for (int i = 1; i <= std::clamp(m.IngCount, 0, kMaxIng); ++i)
        kept.ingredients[static_cast<std::size_t>(i)] = m.IngName(i);
    // Full copies are needed because carryRestrictionsByName overwrites the model's tables while
    // still reading the old limits. Take them before the new matrix replaces the names.
    kept.NutRestrict = m.NutRestrict;
    kept.NutRestrictEdit = m.NutRestrictEdit;
    kept.IngRestrict = m.IngRestrict;
    kept.IngRestrictCopy = m.IngRestrictCopy;
    return kept;
}

std::vector<std::string> carryRestrictionsByName(DataModel& m, const RestrictionsByName& kept) {
    const int diets = std::clamp(m.DietCount, 0, kMaxDiet);
    std::vector<std::string> dropped;
    std::vector<bool> nutrientTaken(kept.nutrients.size(), false),
        ingredientTaken(kept.ingredients.size(), false);

    for (int n = 1; n < kMaxNut; ++n) {
        const bool inMatrix = n + 1 <= std::min(m.NutCount, kMaxNut);
        // If matrix nutrient 3 now bears the name kept in slot 4, then n = 2 and from = 4, and the
        // limits of item 4 move to item 2.
        const int from = inMatrix ? placeOf(kept.nutrients, nameKey(m.NutName(n + 1)), 1) : 0;
        if (from > 0) nutrientTaken[static_cast<std::size_t>(from)] = true;
        carry(m.NutRestrict, kept.NutRestrict, n, from);
        carry(m.NutRestrictEdit, kept.NutRestrictEdit, n, from);
    }
    for (int i = 1; i <= kMaxIng; ++i) {
        const bool inMatrix = i <= std::clamp(m.IngCount, 0, kMaxIng);
        const int from = inMatrix ? placeOf(kept.ingredients, nameKey(m.IngName(i)), 1) : 0;
        if (from > 0) ingredientTaken[static_cast<std::size_t>(from)] = true;
        carry(m.IngRestrict, kept.IngRestrict, i, from);
        carry(m.IngRestrictCopy, kept.IngRestrictCopy, i, from);
    }

    // A name is listed once even if several lost items bear it.
    auto tell = [&](const std::string& name) {
        if (std::find(dropped.begin(), dropped.end(), name) == dropped.end()) dropped.push_back(name);
    };
    // An item is reported only if it had a name, found no place in the new matrix and held a
    // nonzero working limit in a diet now in use.
    for (std::size_t n = 1; n < kept.nutrients.size(); ++n)
        if (!nutrientTaken[n] && !kept.nutrients[n].empty() &&
            limited(kept.NutRestrict, diets, static_cast<int>(n)))
            tell(kept.nutrients[n]);
    for (std::size_t i = 1; i < kept.ingredients.size(); ++i)
        if (!ingredientTaken[i] && !kept.ingredients[i].empty() &&
            limited(kept.IngRestrict, diets, static_cast<int>(i)))
            tell(kept.ingredients[i]);
    return dropped;
}

}  // namespace avistrel
