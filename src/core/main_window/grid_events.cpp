// What the main window's grids do when the user edits, double-clicks or focuses them: the rules
// behind the grid events, without the widgets.
#include "core/main_window/grid_events.h"

#include <algorithm>

#include "core/data/display_format.h"
#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/seq_file.h"
#include "core/data/text_ids.h"
#include "core/data/units.h"
#include "core/grid/grid_commands.h"
#include "core/main_window/amino_ratios.h"

namespace avistrel::core {

// Applies the rules behind edits, double-clicks, keys and focus in the main window's grids,
// working on Grid, MainGrids and DataModel without touching a widget. A handler turns the cell's
// row and column into a diet and a nutrient, ingredient or week, then reads or updates the model
// for it. What the window must still do comes back as a value: currFeedAfterEdit fills a
// CurrFeedEditFollowUp, and currFeedDoubleClick a CurrFeedDoubleClick that formulationByDiet
// reuses. The optimisation grid's handlers speak to the user through the Prompter instead and
// correct the cell in place.
std::string currFeedToolTip(const DataModel& m, int row) {
    return row > 4 ? langText(m, kTextDoubleClickForRestrictions) + " "
                   : langText(m, kTextDietNameDateCostAmount);
}

void toggleCurrFeedHeader(Grid& grid, const DataModel& m, bool& headerFixed) {
    // With 4 diets the switch answers from column 5 on, so a click on a diet's own title or date
    // never changes the header.
    if (grid.col() <= m.DietCount || grid.row() > 1) return;
    headerFixed = !headerFixed;
    grid.setFixedRows(headerFixed ? 1 : 0);
}

// The shift state is compared for equality, not as a bit mask: Ctrl+Shift+J gives None, not
// WriteXmin.
CurrFeedKey currFeedKey(int key, int shift) {
    if (key == 115 && shift == kShiftKey) return CurrFeedKey::PrintRestrictions;    // Shift+F4
    if (key == 116 && shift == kAltKey) return CurrFeedKey::ShowPath;               // Alt+F5
    if (key == 107 && shift == kCtrlKey) return CurrFeedKey::FixHeader;             // Ctrl + keypad plus
    if (key == 106 && shift == kCtrlKey) return CurrFeedKey::WriteXminWithMessage;  // Ctrl + keypad *
    if (key == 74 && shift == kCtrlKey) return CurrFeedKey::WriteXmin;              // Ctrl+J
    return CurrFeedKey::None;
}

CurrFeedEditFollowUp currFeedAfterEdit(MainGrids& g, DataModel& m, int row, int col,
                                       const CurrFeedEditContext& ctx) {
    CurrFeedEditFollowUp f;
    // With given costs the edit stops here: no minimum, diet flag, date or report line changes,
    // and the caller gets the amino-acid request alone.
    if (ctx.givenCosts) {
        f.adjustAminoAcids = true;
        return f;
    }
    Grid& grid = g.GridCurrFeed;
    if (col >= 1 && col <= 10) m.CarcMode(col) = 1;
    const bool dietColumn = col >= 1 && col <= kMaxDiet;
    if (row > 2 && dietColumn) {
        // Restriction items start at row 3 with item 0, so row 5 is item 2. A row past the end of
        // NutRestrict stores nothing, yet the date and the report line below still follow.
        const int n = row - 3;
        const std::string& text = grid.textMatrix(row, col);
        if (n <= m.NutRestrict.upper(2)) {
            // Protein, lysine and methionine: the rows the ratio boxes follow.
            if (row == kProteinRow || row == kLysineRow || row == kMethionineRow) {
                // A protein of 0 gives no ratio to scale by; the flag set here also keeps the
                // protein test below from naming a ratio diet.
                if (row == 5 && TextToDouble(text) == 0) f.untickProteinRatio = true;
                // The level takes the old minimum before the new one is stored. A minimum of 20
                // edited to 22 leaves level 20 and minimum 22; in the other order both would read
                // 22 and the size of the change would be lost.
                m.NutRestrict(col, kLevel, n) = m.NutRestrict(col, kMin, n);
                if ((row == kMethionineRow && ctx.methionineRatio) ||
                    (row == kProteinRow && ctx.proteinRatio && !f.untickProteinRatio) ||
                    (row == kLysineRow && ctx.lysineRatio))
                    f.ratioDiet = col;
            }
            m.NutRestrict(col, kMin, n) = TextToDouble(text);
            // The protein's range moves with its minimum, as every formulation moves it, so that the
            // restrictions kept never hold a minimum above its maximum.
            if (n == kProteinItem && m.NutRestrict(col, kMax, n) > 0)
                m.NutRestrict(col, kMax, n) = m.NutRestrict(col, kMin, n) + m.DietDelta(col);
            if (row == 5) f.dietDelta = col;
        }
    }
    // The diet edited is dated; a column past the programme's diets holds no diet to date.
    if (col >= 1 && col <= std::clamp(m.DietCount, 0, kMaxDiet) && grid.inside(1, col))
        grid.setTextMatrix(1, col, ctx.today);
    // Set for an edit in any row, even one that stored no nutrient.
    f.enableSaveDiets = true;
    // The report gains a line when it already holds text; an empty one is not started here.
    if (!m.ReportText.empty()) {
        m.ReportText += langText(m, kTextChanged) + langText(m, kTextDietChangedLead) + std::to_string(col) +
                        "\t" + grid.textMatrix(row, 0) + " " + langText(m, kTextSetTo) + " " +
                        grid.textMatrix(row, col) + "\t\n";
    }
    f.checkGrid = true;
    return f;
}

void currTempAfterEdit(Grid& grid, DataModel& m, int row, int col) {
    // Weeks are rows 1 to 15 and the temperature sits in column 1; an edit elsewhere leaves the
    // model alone.
    if (col != 1 || row < 1 || row > 15) return;
    const double typed = TextToDouble(grid.textMatrix(row, col));
    if (typed == 0) {
        // Blank or 0: the week's standard temperature, shown as the grid shows the location's.
        m.WeekTemp(row) = m.WeekTempDefault(row);
        grid.setTextMatrix(row, col, weekTemperatureText(m, m.WeekTemp(row)));
        return;
    }
    // Read before the conversion so that the end of the function can tell whether this very edit
    // switched the unit.
    const bool wasFahrenheit = m.TempFahrenheit == 1;
    // The conversion gets a copy, so typed still holds the user's own figure for the comparison
    // with 50.
    double t = typed;
    m.WeekTemp(row) = ConvertTemperature(m, 1, t);
    if (m.TempFahrenheit != 1) return;
    // The grid shows every week in the unit the user works in: a value taken as degrees C (50 or
    // below) is shown in degrees F, and so are the other weeks once the first one is typed in them.
    if (typed <= 50) grid.setTextMatrix(row, col, weekTemperatureText(m, m.WeekTemp(row)));
    if (wasFahrenheit) return;
    // Reached when this entry switched the grid to degrees F. If 86 is typed in one week, another
    // cell reading 30 is rewritten as its Fahrenheit equivalent; blanks, zeros and figures above
    // 50 stay.
    for (int r = 1; r <= 15 && r < grid.rows(); ++r) {
        const double celsius = TextToDouble(grid.textMatrix(r, 1));
        if (r != row && celsius != 0 && celsius <= 50) grid.setTextMatrix(r, 1, weekTemperatureText(m, celsius));
    }
}

void calibFeedAfterEdit(DataModel& m, int col) {
    if (col >= 1 && col <= 10) m.CalibDietChanged(col) = 1;
}

CurrFeedDoubleClick currFeedDoubleClick(const MainGrids& g, const DataModel& m, int row, int col,
                                        const std::string& weightUnit) {
    using Kind = CurrFeedDoubleClick::Kind;
    CurrFeedDoubleClick d;
    const Grid& grid = g.GridCurrFeed;
    // The label column stands for diet 1.
    if (col == 0) col = 1;
    // Kind stays Nothing here and on the later early returns; callers must test kind, since diet
    // may already be filled in.
    if (col > m.DietCount || !grid.inside(row, col)) return d;
    d.diet = col;
    const int sex = std::clamp(m.FlockSex, 0, 2);
    if (row == 1) {
        d.kind = Kind::OptimiseAminoAcids;
        d.text = langTextWith(m, kTextOptimiseAminoAcidsOf, {grid.textMatrix(0, col)});
    } else if (row == 2) {
        d.kind = Kind::CostBreakdown;
        // No restriction item belongs to the cost row, and 0 would be a real item number, hence
        // -1.
        d.nutrient = -1;
        // The row's label names the feed cost itself, perhaps with its unit.
        const std::string& label = grid.textMatrix(row, 0);
        const std::string& feedCost = langText(m, kTextFeedCost);
        // A label that does not begin with the feed-cost text is taken as a mere suffix and put
        // after it, so the name appears once either way.
        d.text = (label.starts_with(feedCost) ? label : feedCost + label) + "\n" +
                 langText(m, kTextCurrentValueIs) + showSig4(m, TextToDouble(grid.textMatrix(row, col)));
    } else if (row == 3) {
        const double age = m.DietEndAge(sex, col);
        // Without an end age for this sex and diet there is nothing to show.
        if (age <= 0) return d;
        d.kind = Kind::Message;
        d.text = showSig3(m, age);
        if (m.DilutionOn)
            d.text += "\n" + langText(m, kTextDilutingFeedEaten) +
                      showSig5(m, m.DilutionFeed(std::max(sex, 1), col)) + " " + weightUnit;
        // The age the growout reached, beside the age this diet ended at.
        if (m.FinalAge > 0)
            d.text += "\n" + langText(m, kTextFinalAge) + showNumber(m, m.FinalAge, " ##.0 Days");
    } else if (row >= 4) {
        const int n = row - 3;  // restriction item n, the matrix's nutrient n + 1
        if (n > m.NutRestrict.upper(2)) return d;
        const double lo = m.NutRestrict(col, kMin, n);
        const double hi = m.NutRestrict(col, kMax, n);
        // A nutrient with neither a minimum nor a maximum has no breakdown.
        if (lo + hi <= 0) return d;
        d.kind = Kind::NutrientBreakdown;
        d.nutrient = n;
        d.text = nutrientNameShown(m, m.NutName(n + 1)) + "  " + grid.textMatrix(row, col) + "\n" +
                 langTextWith(m, kTextCurrentRestrictionsAre, {showSig4(m, lo), showSig4(m, hi)});
        // Items 1 and 2 show the last optimisation's minimum; the others show the value of a
        // restriction, at the minimum from DietNutValueB and at the maximum from DietNutValueA,
        // where that limit is above 0.
        if (n == 1 || n == 2) {
            if (m.OptNutRestrict(col, kMin, n) > 0)
                d.text += "\n" + langTextWith(m, kTextLastOptimisationMin,
                                              {showSig4(m, m.OptNutRestrict(col, kMin, n))});
        } else {
            if (lo > 0)
                d.text += "\n" + showSig5(m, m.DietNutValueB(col, n)) + langText(m, kTextValueAtMinimum);
            if (hi > 0)
                d.text += "\n" + showSig5(m, m.DietNutValueA(col, n)) + langText(m, kTextValueAtMaximum);
        }
    }
    return d;
}

std::optional<CurrFeedDoubleClick> formulationByDiet(const MainGrids& g, const DataModel& m) {
    if (m.DietCount < 1) return std::nullopt;
    int col = g.GridCurrFeed.col();
    if (col < 1 || col > m.DietCount) col = 1;
    // Row 2 is the feed-cost row. The weight unit can be empty because the text of row 3 is the
    // one that uses it.
    CurrFeedDoubleClick d = currFeedDoubleClick(g, m, 2, col, "");
    if (d.kind != CurrFeedDoubleClick::Kind::CostBreakdown) return std::nullopt;
    return d;
}

std::optional<std::string> formulaLimitsText(const Grid& formula, const DataModel& m, int row, int col) {
    // Diet d stands in column d + 1: with 4 diets, columns 2 to 5 are accepted.
    if (row < 1 || col < 2 || col - 1 > m.DietCount || !formula.inside(row, col)) return std::nullopt;
    const std::optional<int> i = TextToInteger(formula.textMatrix(row, 0));
    if (!i || *i < 1 || *i > kMaxIng) return std::nullopt;
    const int d = col - 1;
    return langTextWith(
        m, kTextIngredientLimitsAre,
        {m.IngName(*i), showSig4(m, m.IngRestrict(d, kMin, *i)), showSig4(m, m.IngRestrict(d, kMax, *i))});
}

void formulaIngredientEdit(Grid& formula, const DataModel& m, int row, int col) {
    if (col != 0 || !formula.inside(row, 1)) return;
    const std::optional<int> i = TextToInteger(formula.textMatrix(row, 0));
    // Number 0 is accepted here, unlike in formulaLimitsText, and brings IngName(0). Text that
    // gives no number in range leaves the old name standing.
    if (i && *i >= 0 && *i <= kMaxIng) formula.setTextMatrix(row, 1, m.IngName(*i));
}

bool storeColumnWidth(const Grid& grid, int column, int& savedWidth) {
    if (column >= grid.cols()) return false;
    const int w = grid.colWidth(column);
    // An unchanged width returns false, so the caller need not save the settings.
    if (w == savedWidth) return false;
    savedWidth = w;
    return true;
}

void checkmax(const DataModel& m, double maximum, double& value, Prompter& prompter) {
    // A value equal to the maximum passes without a message.
    if (value > maximum) {
        value = maximum;
        prompter.message(langText(m, kTextValueNotCorrect));
    }
}

void optAfterEdit(Grid& opt, const DataModel& m, int row, int col, Prompter& prompter) {
    if (!opt.inside(row, col) || row < 1) return;
    if (col == 2) return;  // the caller runs the focus step
    if (col < 3 || col > 5) return;
    const double x = TextToDouble(opt.textMatrix(row, col));
    // The ban on negatives covers the diets' rows, three to a diet; with 4 diets that is rows 1 to
    // 12.
    if (row <= 3 * m.DietCount && x < 0) {
        prompter.message(langText(m, kTextNoValueBelowZero));
        opt.setTextMatrix(row, col, "0");
        return;
    }
    // Upper limits of a diet's three rows: feed amount, energy, protein or lysine.
    const double limits[3] = {10, 3500, 26};
    // Row 5 gives (5 - 1) % 3 = 1, the energy limit of 3500.
    const double limit = limits[(row - 1) % 3];
    double value = TextToDouble(opt.textMatrix(row, 3));
    double lower = TextToDouble(opt.textMatrix(row, 4));
    const double upper = TextToDouble(opt.textMatrix(row, 5));
    // A value past its limit is replaced by the limit, so the optimiser never starts from it.
    auto check = [&](int column, double maximum, double& v) {
        // Remembered so that the cell is rewritten when the value was cut and otherwise keeps the
        // text as typed.
        const double before = v;
        checkmax(m, maximum, v, prompter);
        if (v != before) opt.setTextMatrix(row, column, showSig4(m, v));
    };
    // Column 3 is the value, 4 its lower bound and 5 its upper. The value is cut first and the
    // lower bound then held to the result: in row 1, a value of 12 with a lower bound of 11 ends
    // as 10 and 10, with two messages.
    if (col == 3) {
        check(3, limit, value);
        check(4, value, lower);
        if (upper == 0) check(3, 0, value);
    } else if (col == 4) {
        check(4, value, lower);
    } else {
        check(3, upper, value);
    }
}

void optFocus(Grid& opt, const DataModel& m, int optDietCount, Prompter& prompter) {
    const int row = opt.row();
    const int col = opt.col();
    if (row < 1 || row >= opt.rows()) return;
    if (col == 2 && opt.cols() > 5) {
        // The value cell regains its normal colour while both bounds are greyed as not in use.
        opt.setCellBackColour(row, 3, kDefaultColour);
        opt.setCellBackColour(row, 4, kButtonFace);
        opt.setCellBackColour(row, 5, kButtonFace);
    } else if (col == 3 && row <= 3 * optDietCount) {
        // Row 5 gives diet 2, item 1.
        const int diet = (row - 1) / 3 + 1;
        const int item = (row - 1) % 3;
        // The diet count comes from the caller, so the diet is checked before it indexes the
        // model.
        if (diet > kMaxDiet) return;
        const double first = m.OptNutRestrict(diet, kMin, item);
        const double second = m.OptNutRestrict(diet, kMax, item);
        // Without a stored optimisation value there is no message, even if a second figure exists.
        if (first > 0) {
            std::string text = langText(m, kTextLastOptimisationValue) + showSig4(m, first);
            if (second > 0) text += langText(m, kTextOptimisedRestrictionIs) + showSig4(m, second);
            prompter.message(text);
        }
    }
}

std::optional<std::string> outcomeHint(const DataModel& m, int row, int col) {
    // The hint belongs to two cells: column 4 of rows 3 and 4.
    if (col != 4 || (row != 3 && row != 4)) return std::nullopt;
    return langText(m, kTextOutcomeHintPink) + "\n" + langText(m, kTextOutcomeHintAge) + "\n" +
           langText(m, kTextOutcomeHintHardest);
}

}  // namespace avistrel::core
