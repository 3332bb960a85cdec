// The two copies of the matrix and restrictions and the carried width of the item-2 restriction.
#include "core/data/restriction_tables.h"

namespace avistrel {
namespace {

// The restriction item whose range moves with its minimum.
constexpr int kRangeItem = 2;
constexpr int kLysineItem = 5;

template <typename Table>
void takeWidths(DataModel& m, const Table& t) {
    for (int d = 1; d <= kMaxDiet; ++d) {
        double width = t(d, kMax, kRangeItem) - t(d, kMin, kRangeItem);
        // Equal limits still leave a moved minimum a little room; inverted ones carry nothing.
        if (width == 0) width = 0.01;
        if (width < 0) width = 0;
        m.DietDelta(d) = width;
    }
}

}  // namespace

void CalcDietDeltas(DataModel& m) {
    if (m.NutRestrictEdit(1, kMin, kRangeItem) > 0) takeWidths(m, m.NutRestrictEdit);
    if (m.NutRestrict(1, kMin, kRangeItem) != 0) takeWidths(m, m.NutRestrict);
}

void ApplyDietDelta(DataModel& m, int diet) {
    const double width = m.DietDelta(diet);
    if (width <= 0) return;
    const int item = m.LysineMode ? kLysineItem : kRangeItem;
    m.NutRestrict(diet, kMax, item) = m.NutRestrict(diet, kMin, item) + width;
}

}  // namespace avistrel
