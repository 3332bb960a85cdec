// The daily amino-acid needs and the limiting amino acid by day of the last growth run.
#include "core/requirements/amino_needs.h"

#include <algorithm>
#include <cmath>

#include "core/data/display_format.h"
#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_ids.h"

namespace avistrel::core {

namespace {

// Fills the grids of daily amino-acid needs and of the limiting amino acid from the results the
// last growth run left in the model. Both loaders turn the market age into whole days, size and
// clear their grids, write the figures and leave the words to a label function. Those label
// functions can be called again alone, since they rewrite only text that depends on the language
// and read the row count from the grid. The diet of a day comes from the diet end ages of the
// flock's sex.
int wholeDays(double age) {
    // An age that is negative or not finite counts as day 0, which leaves the tables without
    // market days.
    if (!std::isfinite(age) || age < 0) return 0;
    return static_cast<int>(std::min(std::lround(age), static_cast<long>(kMaxDay)));
}

// At least one diet is assumed, so a day always has a diet to be labelled with.
int dietsInUse(const DataModel& m) { return std::clamp(m.DietCount, 1, kMaxDiet); }
int sexOf(const DataModel& m) { return std::clamp(m.FlockSex, kMixed, kFemales); }

}  // namespace

Colour dietPhaseColour(int diet) {
    switch (diet) {
        case 2:
            return rgb(151, 255, 255);
        case 3:
            return rgb(255, 255, 168);
        case 5:
            return rgb(128, 255, 128);
        default:  // diets 1 and 4
            return rgb(255, 128, 192);
    }
}

void labelAANeeds(const DataModel& m, AANeedsView& v) {
    for (Grid* g : {&v.GridMales, &v.GridFemales}) g->setTextMatrix(0, 0, langText(m, kTextResultsAge));
    v.Label2 = langTextWith(m, kTextDataSavedTo, {m.CalFileName});
}

void AANeedsLoad(const DataModel& m, const Grid& currFeed, double marketAge, AANeedsView& v) {
    const int age = wholeDays(marketAge);
    for (Grid* g : {&v.GridMales, &v.GridFemales}) {
        g->clearTexts();
        // Age 42 gives 45 rows: the heading, days 1 to 43 and one row left blank.
        g->setRows(age + 3);
        for (int a = 1; a <= 12; ++a)
            g->setTextMatrix(0, a, currFeed.inside(a + 5, 0) ? currFeed.textMatrix(a + 5, 0) : std::string());
    }
    labelAANeeds(m, v);
    // Any sex other than females, a mixed flock included, opens on the males' grid.
    v.Combo1 = m.FlockSex == kFemales ? 1 : 0;
    const int lastDay = std::min(age + 1, kMaxDay);
    for (int d = 1; d <= lastDay; ++d) {
        v.GridMales.setTextMatrix(d, 0, std::to_string(d));
        v.GridFemales.setTextMatrix(d, 0, std::to_string(d));
        // A run records the needs of the sex it grew: each grid shows its own sex's days.
        if (m.AANeeds(kMales, d, 1) != 0)
            for (int a = 1; a <= 12; ++a)
                v.GridMales.setTextMatrix(d, a, showSig4(m, m.AANeeds(kMales, d, a)));
        // A first need of 0 marks a day not recorded for this sex; its row then shows the age
        // alone.
        if (m.AANeeds(kFemales, d, 1) != 0)
            for (int a = 1; a <= 12; ++a)
                v.GridFemales.setTextMatrix(d, a, showSig4(m, m.AANeeds(kFemales, d, a)));
    }
    // Rows a(k - 1)..a(k) take diet k's colour, a boundary row the later diet's.
    const int lastRow = v.GridMales.rows() - 1;
    int from = 1;
    for (int k = 1; k <= dietsInUse(m) && from <= lastRow; ++k) {
        const double end = m.DietEndAge(sexOf(m), k);
        // With end ages 10 and 21, diet 1 colours rows 1 to 10 and diet 2 rows 10 to 21,
        // repainting row 10. An end age that is not finite becomes 0 and colours nothing.
        const int to = std::min(
            std::isfinite(end) ? static_cast<int>(std::clamp(std::lround(end), 0L, 1000L)) : 0, lastRow);
        for (int r = from; r <= to; ++r) {
            v.GridMales.setCellBackColour(r, 0, dietPhaseColour(k));
            v.GridFemales.setCellBackColour(r, 0, dietPhaseColour(k));
        }
        // Keeps the start from moving back when an end age is lower than the one before.
        from = std::max(from, to);
    }
}

void LimitingAALoad(const DataModel& m, double marketAge, Grid& gridAA) {
    const int days = wholeDays(marketAge);
    gridAA.clearTexts();
    gridAA.setRows(days + 1);
    gridAA.setCols(4);
    gridAA.setColWidth(0, 800);
    gridAA.setColWidth(1, 1400);
    for (int d = 1; d <= days; ++d) {
        const int a = m.LimitingAAByDay(d);
        // A day on which no amino acid held growth back names none.
        gridAA.setTextMatrix(d, 1,
                             a >= 1 && a <= 12 ? nutrientNameShown(m, m.NutName(a + 3)) : std::string());
        gridAA.setTextMatrix(d, 3, showSig3(m, m.DayRecordB(d)));
    }
    // Comes after setRows because the labels are written for as many rows as the grid has.
    labelLimitingAA(m, gridAA);
}

void labelLimitingAA(const DataModel& m, Grid& gridAA) {
    int k = 1;
    for (int d = 1; d < gridAA.rows(); ++d) {
        gridAA.setTextMatrix(d, 0, langText(m, kTextDayLead) + std::to_string(d));
        // With an end age of 10, day 11 still shows diet 1 and day 12 moves on to diet 2. The
        // first test keeps k at the last diet in use for all later days.
        if (k < dietsInUse(m) && m.DietEndAge(sexOf(m), k) + 1 < d) ++k;
        gridAA.setTextMatrix(d, 2, langText(m, kTextDietLead) + std::to_string(k));
    }
}

bool limitingAAAvailable(const CurrentFlockValues& values) { return flockResultsShown(values); }

const std::vector<Caption>& aaNeedsCaptions() {
    static const std::vector<Caption> captions{
        {"Label1", kTextAminoMinimumsByDay},
    };
    return captions;
}

}  // namespace avistrel::core
