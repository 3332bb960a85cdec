// The listings of the last formulation's restriction values and ingredient shadow prices.
#include "core/main_window/restriction_listing.h"

#include <algorithm>

#include "core/data/location_paths.h"
#include "core/data/number_text.h"
#include "core/data/seq_file.h"

namespace avistrel::core {

std::vector<std::filesystem::path> PrintRestrictVals(const DataModel& m) {
    const int diets = std::clamp(m.DietCount, 0, kMaxDiet);
    const int items = std::clamp(m.NutCount - 1, 0, kMaxNut - 1);
    SeqWriter rst;
    for (int k = 1; k <= diets; ++k) {
        for (int n = 1; n <= items; ++n) {
            if (m.DietNutValueB(k, n) == 0) continue;
            rst.integer(k).zone().text("min").zone().text(m.NutName(n + 1)).zone().integer(n - 1).zone();
            rst.text(FormatSig5(m.DietNutValueB(k, n))).endLine();
        }
        for (int n = 2; n <= items; ++n) {
            if (m.DietNutValueA(k, n) == 0) continue;
            rst.integer(k).zone().text("max").zone().text(m.NutName(n + 1)).zone().integer(n - 1).zone();
            rst.number(m.DietNutValueA(k, n)).endLine();
        }
    }
    // Ingredients 1..IngCount: the table holds no ingredient past the matrix's last.
    SeqWriter shd;
    for (int k = 1; k <= diets; ++k) {
        for (int i = 1; i <= std::clamp(m.IngCount, 0, kMaxIng); ++i) {
            if (m.ShadowPrice(k, i) == 0) continue;
            shd.integer(k).zone().text("min").zone().text(m.IngName(i)).zone().integer(i - 1).zone();
            shd.text(FormatSig5(m.ShadowPrice(k, i))).endLine();
        }
    }
    const std::filesystem::path rstFile = locationFile(m, m.LocationName + ".rst");
    const std::filesystem::path shdFile = locationFile(m, m.LocationName + ".shd");
    rst.save(rstFile);
    shd.save(shdFile);
    return {rstFile, shdFile};
}

}  // namespace avistrel::core
