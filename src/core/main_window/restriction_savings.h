// What the maximum nutrient restrictions of a diet cost the flock: the diet's amino-acid levels are
// optimised with every maximum lifted, and the cost per bird saved is reported.
#pragma once

#include <string>

#include "core/formulation/optimiser_search.h"
#include "core/formulation/response_surface.h"
#include "core/grid/clipboard.h"
#include "core/main_window/current_calc.h"

namespace avistrel::core {

enum class SavingsEnd {
    Refused,    // no cost per bird or no live weight to start from; nothing changed
    NoSavings,  // the restrictions were put back
    Declined,   // savings found, not taken; the restrictions were put back
    Accepted,   // the cheaper restrictions stand: the caller runs Current Calc now
};

// The restriction savings report of one diet (1..5), from the last Current Calc's cost per bird and
// live weight in form. The message goes to the user and, with savings, to the clipboard.
SavingsEnd ReportRestrictionSavings(CommandContext& ctx, CurrentFlockForm& form, int diet,
                                    OptimiserSearch& search, ResponseSurface& surface, Clipboard& clipboard,
                                    const std::string& today);

}  // namespace avistrel::core
