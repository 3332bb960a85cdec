// The optimisation tab as it opens: the location's saved optimisation options, the start values taken
// from the current diets, the decimal separator of its ranges, and the rows of the diets in use.
#include "core/main_window/opt_tab.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "core/data/display_format.h"
#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/restriction_tables.h"
#include "core/data/text_file.h"
#include "core/main_window/grid_events.h"
#include "core/main_window/location_list.h"
#include "core/main_window/run_optimisation.h"

namespace avistrel::core {

namespace fs = std::filesystem;

bool movecurrdiet(Grid& opt, const Grid& currFeed, DataModel& m, std::string& optDietText) {
    SetOptGridHeaders(m, opt);
    if (TextToDouble(currFeed.textMatrix(1, 1)) == 0) return false;
    if (m.DietCount == 0) {
        const double typed = TextToDouble(optDietText);
        m.DietCount = static_cast<int>(
            wholeNumberIn(std::clamp(typed, 0.0, double(kMaxDiet)), 0, kMaxDiet).value_or(0));
        optDietText = std::to_string(m.DietCount);
    }
    for (int k = 1; k <= std::min(m.DietCount, kMaxDiet); ++k) {
        opt.setTextMatrix(3 * k - 2, 3, optChangePointStart(m, currFeed, k));
        opt.setTextMatrix(3 * k - 1, 3, showSig4(m, m.NutRestrict(k, kMin, 1)));
        // The third row holds what its caption names: lysine in the lysine mode, else protein.
        opt.setTextMatrix(3 * k, 3, showSig4(m, m.NutRestrict(k, kMin, m.LysineMode ? 5 : 2)));
    }
    for (int c = 2; c <= 4; ++c) opt.setColAlignment(c, kAlignRightCentre);
    return true;
}

void checkoptcomma(Grid& opt, const Grid& currFeed, DataModel& m) {
    if (currFeed.textMatrix(9, 3).find(',') != std::string::npos) m.DecimalComma = 1;
    for (int r = 1; r <= 15 && r < opt.rows(); ++r)
        for (int c = 4; c <= 5 && c < opt.cols(); ++c)
            opt.setTextMatrix(r, c, SwapDecimalSeparator(opt.textMatrix(r, c), m.DecimalComma != 0));
}

OptionsLoadResult loadOptimisationOptions(Grid& opt, const Grid& currFeed, DataModel& m,
                                          std::string_view listText, std::string& optDietText) {
    OptionsLoadResult result;
    // The first diet's range is empty only while the grid holds no options.
    if (opt.rows() > 1 && opt.cols() > 4 && TextToDouble(opt.textMatrix(1, 4)) != 0) return result;
    if (m.LocationFolder.empty()) m.LocationFolder = m.ProgramFolder;
    const std::string name = locationFilesName(fs::path(m.LocationFolder), listText);
    const fs::path file = findFileCaseInsensitive(fs::path(m.LocationFolder), name + ".opd");
    if (name.empty() || !FileExists(file)) {
        SetOptGridHeaders(m, opt);
        result.outcome = OptionsLoad::DefaultHeaders;
        return result;
    }
    // The grid keeps its shape and fixed rows; a short, garbled or oversized file must not take
    // them away.
    const OptimisationInputsRead read = readOptimisationInputs(file, opt);
    if (!read.ok) {
        result.outcome = OptionsLoad::Failed;
        result.message = toldText(m, read.told);
        return result;
    }
    result.outcome = OptionsLoad::Loaded;
    result.startValuesSet = movecurrdiet(opt, currFeed, m, optDietText);
    checkoptcomma(opt, currFeed, m);
    return result;
}

void markOptDietRows(Grid& opt, int n, bool up) {
    const auto colour = [&](int k, Colour c) {
        for (int r = 3 * k - 2; r <= 3 * k && r < opt.rows(); ++r)
            for (int col = 0; col <= 5 && col < opt.cols(); ++col) opt.setCellBackColour(r, col, c);
    };
    if (up && n >= 1 && n <= kMaxDiet) colour(n, kDefaultColour);
    for (int k = n + 1; k <= kMaxDiet; ++k) colour(k, kButtonFace);
}

}  // namespace avistrel::core
