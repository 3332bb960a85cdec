// The optimisation report's tables: results, restrictions and formulas of the optimised diets.
#include "core/reports/optimisation_tables.h"

#include <algorithm>
#include <cmath>

#include "core/data/display_format.h"
#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_ids.h"
#include "core/data/units.h"
#include "core/model/body_parts.h"

namespace avistrel::core {

namespace {

// Painted behind limit cells that hold no restriction, so both restriction tables tell a set limit
// from an unset one by back colour.
constexpr Colour kWhite = rgb(255, 255, 255);

// Writes a cell's text and its flood together. Flood and back colour are separate properties of a
// cell, so a mark set later with setCellBackColour does not replace this shade.
void shaded(Grid& g, int r, int c, const std::string& text, Colour shade) {
    g.setTextMatrix(r, c, text);
    g.setCellFlood(r, c, shade, 100);
}

// A quotient the table can show, in the separator the windows show: blank when there is nothing to
// divide by.
std::string quotient(const DataModel& m, double a, double b, std::string (*format)(double, char)) {
    // The zero test comes first, so a / b is not formed with a zero divisor; isfinite then catches
    // a NaN or an overflow from the operands themselves. Callers can pass a missing weight or
    // energy and get an empty cell.
    if (b == 0 || !std::isfinite(a / b)) return {};
    return format(a / b, decimalSeparator(m));
}

std::string energyLabel(const DataModel& m) {
    static const char* const labels[] = {"Kcal/kg", "Kcal/lb", "Mcal/kg", "Mcal/lb", "MJ/lb"};
    // The clamp keeps the index inside the five labels: a setting below 0 reads as the first, one
    // above 4 as the last.
    return labels[std::clamp(m.Units(0), 0, 4)];
}

std::string costLabel(const DataModel& m) { return langText(m, kTextCost) + feedPriceUnitText(m); }

// Unit settings 0 and 1 both read as kilograms, anything above as pounds.
std::string weightWord(const DataModel& m) { return m.Units(2) <= 1 ? "kg" : "lb"; }

// The diet item shown as the level in the lysine mode.
constexpr int kLysineLevelItem = 5;

// Keeps the flock's sex within 0..2, because it indexes the part weight, dilution and thinning
// tables directly.
int sexIndex(const DataModel& m) { return std::clamp(m.FlockSex, 0, 2); }

// Pads to at least two characters so that numbers line up: 3 gives " 3" and 12 gives "12".
// Three-digit numbers, which the nutrient table reaches, pass through unchanged.
std::string twoDigits(int n) {
    std::string s = std::to_string(n);
    return s.size() < 2 ? " " + s : s;
}

// A table filled again loses the shades and marks of the last answer.
void clearShades(Grid& g) {
    // Walks the grid at its present size, so callers resize first; otherwise rows added by the
    // resize would be missed. Both flood and back colour are reset because the tables use both.
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c) {
            g.setCellFlood(r, c, kDefaultColour, 0);
            g.setCellBackColour(r, c, kDefaultColour);
        }
}

// Row of single change c (1 to 3 x DietCount - 1): the level's row in its diet's block.
int rowOfSingleChange(int c) { return 9 + 4 * ((c - 1) / 3) + (c - 1) % 3; }

}  // namespace

// Rounds the value, not the bound, to three decimals before an exact comparison, which absorbs the
// small residue a solver leaves. With a bound of 2.5, a content of 2.4996 becomes 2.5 and counts
// as on the bound, while 2.498 does not.
bool onBound(double value, double bound) { return std::round(value * 1000) / 1000 == bound; }

// The inverse of rowOfSingleChange: gives the change number of a row, or 0 for a row that holds
// none. Row 14 gives r = 5, so 1 * 3 + 1 + 1 = 5, the second level of diet 2. Row 12 gives r % 4
// == 3, the heading of the next diet's block. Row 27 is the last accepted and gives 15, the third
// level of a fifth diet.
int singleChangeOfRow(int row) {
    const int r = row - 9;
    if (r < 0 || r >= 19 || r % 4 == 3) return 0;
    return (r / 4) * 3 + r % 4 + 1;
}

// Joins the same two sentences that FILLOPT puts into Label1 and Label2, but with the number of
// growouts given by the caller.
std::string optimumNote(const DataModel& m, int growouts) {
    return langTextWith(m, kTextGrowoutsToOptimum, {std::to_string(growouts)}) + "\n" +
           langText(m, kTextBestSolutionHighlighted);
}

// Reads the starting run's energy and level back from the texts of the current-diet grid into the
// report inputs. It has to run before FILLOPT, which falls back on the search's starting levels
// for each diet left without a value here.
void takeStartingDiets(const DataModel& m, const Grid& currFeed, OptimisationReportInputs& in) {
    // Item n of diet d stands in row n + 3; an infeasible diet's column holds no figures to take.
    const int level = m.LysineMode ? kLysineLevelItem : 2;
    for (int d = 1; d <= std::min(m.DietCount, kMaxDiet); ++d) {
        // Both values are emptied before any test, so a diet skipped below does not keep figures
        // from an earlier call.
        in.startEnergy[d].reset();
        in.startLevel[d].reset();
        // The inside test precedes the reads of this column, since the grid may have fewer rows or
        // columns than the model has diets and items.
        if (!currFeed.inside(level + 3, d) || m.LPErrorsByDiet(d) != 0) continue;
        const std::string energy = currFeed.textMatrix(4, d), protein = currFeed.textMatrix(level + 3, d);
        // Energy and level are taken as a pair: if one is blank, neither is used, and the report
        // does not mix a grid figure with a search start within one diet.
        if (energy.empty() || protein.empty()) continue;
        // The grid shows energy in the user's unit, so it is converted here; the level is a
        // percentage and is taken as it stands.
        in.startEnergy[d] = ConvertEnergy(m, 2, TextToDouble(energy));
        in.startLevel[d] = TextToDouble(protein);
    }
}

// Fills the results grid from top to bottom: summary in rows 0 to 5, headings of the diet table in
// rows 6 to 8, a block of four rows per diet from row 8, then carcass weights, thinning prices and
// dilution. Sums gathered in the diet blocks and the cost loop feed the summary, so the summary is
// written after them. The highlights come last because they read the finished cells back.
void FILLOPT(const DataModel& m, const OptimisationReportInputs& in, OptimisationTables& t) {
    Grid& g = t.Grid3;
    const int diets = std::clamp(m.DietCount, 0, kMaxDiet);
    const int sex = sexIndex(m);
    // The blocks end at row 4 * diets + 7 and one row stays free. With 3 diets they fill rows 8 to
    // 19 and the carcass weights stand in rows 21 and 22.
    const int carcassRow = diets * 4 + 9;
    // Below the carcass weights: with thinning each diet's price, with dilution its line.
    const int thinRow = carcassRow + 2;
    // Thinning takes one row per diet and pushes the dilution line down. With 3 diets dilution
    // stands in row 23, or in row 26 with thinning.
    const int dilutionRow = thinRow + (m.ThinType != 0 ? diets : 0);
    g.clearTexts();
    // The first term alone is too small for few diets: with 1 diet it gives 13 rows, while the
    // carcass weights need rows 13 and 14. The second term gives 15, and one more with dilution.
    g.setRows(std::max(diets * 6 + 7, dilutionRow + (m.DilutionOn ? 1 : 0)));
    g.setCols(9);
    g.setColWidth(0, 1500);
    for (int c = 1; c < 9; ++c) g.setColWidth(c, 1100);
    clearShades(g);
    // The report computes with its own copies: the model keeps what the run left.
    const double finalWeight = m.FinalWeight != 0 ? m.FinalWeight : TextToDouble(in.Text9);
    // The market day indexes the daily part weights, so it is held within the days the tables
    // have.
    const int day = std::clamp(m.MarketDay, 0, kMaxDay);
    // The source is chosen by the breast weight alone, whichever part is asked for. Breast and leg
    // weights therefore come from the same table and are not mixed between the two.
    auto partWt = [&](int part) {
        return m.PartWt(sex, kPectoral, day) != 0 ? m.PartWt(sex, part, day) : m.PartWtEval(sex, part, day);
    };

    // Headings of the diet table.
    shaded(g, 7, 1, langText(m, kTextOptimisedRun), kOptimisedShade);
    shaded(g, 7, 2, langText(m, kTextInitialRun), kStartingShade);
    g.setTextMatrix(7, 3, langText(m, kTextMaximum));
    g.setTextMatrix(7, 4, langText(m, kTextMinimum));
    shaded(g, 7, 5, langText(m, kTextRestrictionMin), kOptimisedShade);
    g.setTextMatrix(7, 6, langText(m, kTextFeedCost));
    g.setTextMatrix(7, 7, langText(m, kTextLevelReached));
    g.setTextMatrix(7, 8, langText(m, kTextSingleChangeCost));
    g.setTextMatrix(8, 6, costLabel(m));
    g.setTextMatrix(6, 7, langText(m, kTextValueOfSingleChange));
    g.setTextMatrix(6, 8, langText(m, kTextValueOfSingleChange));

    // The diet blocks.
    double energyOpt = 0, energyStart = 0;
    for (int d = 1; d <= diets; ++d) {
        // First row of the diet's block: 8 for diet 1, 12 for diet 2, 16 for diet 3. Energy,
        // protein or lysine, and the change point follow in R + 1 to R + 3, an order that
        // rowOfSingleChange and singleChangeOfRow depend on.
        const int R = 4 * (d - 1) + 8;
        g.setTextMatrix(R, 0, langText(m, kTextDietLead) + twoDigits(d));
        g.setTextMatrix(R + 1, 0, "     " + langText(m, kTextEnergy));
        g.setTextMatrix(R + 2, 0, " " + langText(m, m.LysineMode ? kTextLysine : kTextProtein) + ", %");
        g.setTextMatrix(R + 3, 0,
                        m.DietChangeBasis == 1 ? "    " + langText(m, kTextFeedAmount)
                                               : "   " + langText(m, kTextDietEndAgeDays));
        shaded(g, R + 1, 1, showSig4(m, m.OptDietNutValue(d, 1)), kOptimisedShade);
        shaded(g, R + 2, 1, showSig4(m, m.OptDietNutValue(d, 2)), kOptimisedShade);
        // Follows the same DietChangeBasis test as the row's label above, so a feed amount is not
        // shown under an end-age label or the reverse.
        shaded(g, R + 3, 1,
               m.DietChangeBasis == 1 ? showSig4(m, m.IngInclusion(d, 0)) : showSig3(m, m.OptDietEndAge(d)),
               kOptimisedShade);
        // Energy content times feed weight, summed over the diets, is the energy eaten per bird.
        // The summary divides it by weight and divides the cost by it.
        energyOpt += m.OptDietNutValue(d, 1) * m.DietFeedWt(d);
        // Maps the display order to the index in OptLevels, where the change point is item 0 but
        // stands last in the block. startValue below is already in display order and is indexed by
        // i, not j.
        const int levelOfRow[3] = {1, 2, 0};
        // The starting run's energy and protein as its diets had them; a diet the run left no
        // figures for shows where the search started.
        const double startEnergy = in.startEnergy[d].value_or(m.OptLevels(d, 1, 0));
        const double startValue[3] = {startEnergy, in.startLevel[d].value_or(m.OptLevels(d, 2, 0)),
                                      m.OptLevels(d, 0, 0)};
        for (int i = 0; i < 3; ++i) {
            const int j = levelOfRow[i];
            shaded(g, R + 1 + i, 2, showSig4(m, startValue[i]), kStartingShade);
            // Index 2 of a level is its maximum and index 1 its minimum, so the maximum goes to
            // column 3 and the minimum to column 4. The highlights at the end rely on this
            // placing.
            g.setTextMatrix(R + 1 + i, 3, showSig4(m, m.OptLevels(d, j, 2)));
            g.setTextMatrix(R + 1 + i, 4, showSig4(m, m.OptLevels(d, j, 1)));
        }
        shaded(g, R + 1, 5, showSig4(m, m.OptNutRestrict(d, kMin, 1)), kOptimisedShade);
        shaded(g, R + 2, 5, showSig4(m, m.OptNutRestrict(d, kMin, 2)), kOptimisedShade);
        // The starting energy eaten is known only where the change points are feed amounts.
        if (m.DietChangeBasis == 1) energyStart += startEnergy * m.OptLevels(d, 0, 0);
    }

    // Withdrawal: the days on the last diet.
    if (diets >= 1) {
        // Heading and days use column 6 of the last block's second and third level rows. The
        // diet's feed cost stands one row higher, so they do not collide.
        g.setTextMatrix(diets * 4 + 6, 6, langText(m, kTextWithdrawal));
        // The answer's last diet ends at its final age, and the diets end in order.
        const double days =
            std::max(0.0, m.OptDietEndAge(diets) - (diets >= 2 ? m.OptDietEndAge(diets - 1) : 0.0));
        // Without the answer's end ages (the carcass composition fixed) there are no days to show.
        shaded(g, diets * 4 + 7, 6,
               m.OptDietEndAge(diets) > 0 ? showNumber(m, days, "#0.#") + " " + langText(m, kTextDays)
                                          : std::string(),
               kOptimisedShade);
    }

    // Carcass weights, in the user's weight unit.
    const double breast = partWt(kPectoral), legThigh = partWt(kThighMeat) + partWt(kDrumMeat);
    g.setTextMatrix(carcassRow, 0, langText(m, kTextBreastMeatWt));
    // The starting run's weights arrive as finished text and are shown unchanged; the optimised
    // ones are computed and converted here.
    shaded(g, carcassRow, 2, in.breastMeat, kStartingShade);
    shaded(g, carcassRow, 1, showSig4(m, ConvertWeight(m, 2, breast / 1000)), kOptimisedShade);
    g.setTextMatrix(carcassRow + 1, 0, langText(m, kTextLegMeatWt));
    shaded(g, carcassRow + 1, 2, in.legThigh, kStartingShade);
    shaded(g, carcassRow + 1, 1, showSig4(m, ConvertWeight(m, 2, legThigh / 1000)), kOptimisedShade);

    // The ingredient number is checked before it indexes the names. With dilution on but no valid
    // ingredient, the row exists and stays blank.
    if (m.DilutionOn && m.DilutionIng >= 1 && m.DilutionIng <= kMaxIng) {
        const std::string& name = m.IngName(m.DilutionIng);
        g.setTextMatrix(dilutionRow, 0, langText(m, kTextDilution));
        g.setTextMatrix(dilutionRow, 1, name.substr(0, 12));
        g.setTextMatrix(dilutionRow, 2, name.size() > 10 ? name.substr(10, 24) : std::string());
        g.setTextMatrix(dilutionRow, 3, showSig5(m, m.DilutionFeed(sex, 0)));
        g.setTextMatrix(dilutionRow, 4, weightWord(m) + langText(m, kTextPerBird));
    }

    // Cost per bird of the optimised programme.
    const double millPerUnit = ConvertFeedAmountVar(m, 1, m.MillHaulCost);
    // Without a valid dilution ingredient the price is 0, which avoids reading the price table
    // outside its range.
    const double dilutionPrice = m.DilutionIng >= 1 && m.DilutionIng <= kMaxIng
                                     ? ConvertFeedAmount(m, 1, m.IngPrice(m.DilutionIng))
                                     : 0.0;
    // The cost starts from the chick, and feed and milling are added to it. Milling has its own
    // sum because the summary shows it separately.
    double bestCost = m.ChickCost, feed = 0, mill = 0;
    // With thinning the cost per bird is taken whole from ThinCost. This loop only gathers feed
    // and milling for the summary, and the diet prices go to the rows below the carcass weights
    // instead of column 6 of the blocks.
    if (m.ThinType != 0) {
        for (int d = 1; d <= diets; ++d) {
            g.setTextMatrix(thinRow + d - 1, 0, langText(m, kTextDietLead) + twoDigits(d));
            g.setTextMatrix(thinRow + d - 1, 1, showSig5(m, m.OptDietNutValue(d, 0)));
            mill += millPerUnit * m.DietFeedWt(d);
            feed += m.ThinValue(d, sex);
        }
        bestCost = m.ThinCost;
    } else {
        for (int d = 1; d <= diets; ++d) {
            const double f = m.DietFeedWt(d), x = m.DilutionFeed(sex, d);
            // Of the feed weight f, the part x is the dilution ingredient, so f - x is charged at
            // the diet's cost and x at the ingredient's price. With f = 1, x = 0.2 and prices 0.30
            // and 0.20 this adds 0.24 + 0.04 = 0.28. Milling is charged on f - x, while the feed
            // total counts all of f because the bird eats both.
            bestCost += (f - x) * m.OptDietCost(d) + x * dilutionPrice;
            mill += millPerUnit * (f - x);
            feed += f;
            shaded(g, 4 * (d - 1) + 9, 6, showSig5(m, m.OptDietNutValue(d, 0)), kOptimisedShade);
        }
        bestCost += mill;
    }

    t.Label1 = langTextWith(m, kTextGrowoutsToOptimum, {std::to_string(m.OptReportFlag)});
    t.Label2 = langText(m, kTextBestSolutionHighlighted);

    // The summary.
    const double B = m.OptCarcTable(1, 0);
    // The common divisor of the feed conversion, energy and cost per weight. It switches with
    // thinning just as the feed sum does, so dividend and divisor belong together; if it is 0, the
    // quotients stay blank.
    const double perWeight = m.ThinType != 0 ? m.ThinBirds : finalWeight;
    g.setTextMatrix(0, 1, langText(m, kTextCostPerBird));
    g.setTextMatrix(0, 2, langText(m, kTextFeedToGain));
    g.setTextMatrix(0, 3, langText(m, kTextFlockAge));
    // CarcValueOn chooses both this heading and the optimised run's figure in row 1, and likewise
    // for column 6. A change to one must be made to the other.
    g.setTextMatrix(0, 4, m.CarcValueOn ? langText(m, kTextValueMargin) : langText(m, kTextPercentSaved));
    g.setTextMatrix(0, 5, langText(m, kTextProfitPerM2Year));
    g.setTextMatrix(0, 6,
                    m.CarcValueOn ? langText(m, kTextCarcassValueHeading) : langText(m, kTextBreastMeatWt));
    g.setTextMatrix(0, 7, energyLabel(m));
    g.setTextMatrix(3, 1, langText(m, kTextCost) + "/" + weightWord(m));
    g.setTextMatrix(3, 3, langText(m, kTextCostPerBird));
    g.setTextMatrix(3, 4, langText(m, kTextSavedPerMillion));
    g.setTextMatrix(3, 7, langText(m, kTextCost) + "/Mcal");
    g.setTextMatrix(4, 0, langText(m, kTextOptimisedRun));
    g.setTextMatrix(4, 2, langText(m, kTextMillAndHaul));
    g.setTextMatrix(5, 0, langText(m, kTextInitialRun));

    g.setTextMatrix(1, 0, langText(m, kTextOptimisedRun));
    shaded(g, 1, 1, showSig5(m, bestCost), kOptimisedShade);
    shaded(g, 1, 2, quotient(m, feed, perWeight, FormatSig4), kOptimisedShade);
    shaded(g, 1, 3, showSig4(m, m.FinalAge), kOptimisedShade);
    // With a carcass value this is that value less the cost; without one it is the saving against
    // the starting cost. A start of 2.00 and an optimum of 1.90 give 0.10 * 100 / 2.00 = 5 per
    // cent.
    shaded(g, 1, 4,
           m.CarcValueOn ? showSig5(m, m.CarcValuePerBird(1) - bestCost)
                         : quotient(m, (B - bestCost) * 100, B, FormatSig4),
           kOptimisedShade);
    shaded(g, 1, 5, showSig5(m, m.Density(4)), kOptimisedShade);
    shaded(
        g, 1, 6,
        m.CarcValueOn ? showSig5(m, m.CarcValuePerBird(1)) : showSig5(m, ConvertWeight(m, 2, breast / 1000)),
        kOptimisedShade);
    shaded(g, 1, 7, quotient(m, energyOpt, perWeight, FormatSig4), kOptimisedShade);

    g.setTextMatrix(2, 0, langText(m, kTextInitialRun));
    shaded(g, 2, 1, showSig5(m, B), kStartingShade);
    shaded(g, 2, 2, in.TextCurrFG, kStartingShade);
    shaded(g, 2, 3, in.Text6, kStartingShade);
    shaded(g, 2, 4, showSig5(m, m.CarcValuePerBird(0) - m.BaselineCost), kStartingShade);
    shaded(g, 2, 5, showSig5(m, m.AADayValue(0)), kStartingShade);
    shaded(g, 2, 6, m.CarcValueOn ? showSig5(m, m.CarcValuePerBird(0)) : in.breastMeat, kStartingShade);
    // energyStart stays 0 when diets change by age, and the cell is then left blank instead of
    // showing 0.
    shaded(g, 2, 7, energyStart > 0 ? quotient(m, energyStart, perWeight, FormatSig4) : std::string(),
           kStartingShade);

    shaded(g, 4, 1, quotient(m, bestCost, perWeight, FormatSig5), kOptimisedShade);
    shaded(g, 4, 3, showSig4(m, mill), kOptimisedShade);
    shaded(g, 4, 4, showSig4(m, (B - bestCost) * 1000000), kOptimisedShade);
    // The factor 1000 brings the cost to a thousand energy units, matching the Mcal of the
    // heading: a cost of 2.00 over 16000 kcal gives 0.125.
    shaded(g, 4, 7, quotient(m, bestCost * 1000, energyOpt, FormatSig5), kOptimisedShade);
    shaded(g, 5, 1, quotient(m, B, perWeight, FormatSig5), kStartingShade);
    shaded(g, 5, 3, showSig5(m, m.OptCarcTable(0, 0)), kStartingShade);
    shaded(g, 5, 7, energyStart > 0 ? quotient(m, B * 1000, energyStart, FormatSig5) : std::string(),
           kStartingShade);
    // Kept because Grid3_Scroll overwrites these cells and needs the texts to put back. The copy
    // must follow the writing of row 0, and a refill in another language renews it.
    for (int c = 1; c <= 5; ++c) t.summaryHeadings[c] = g.textMatrix(0, c);

    // The single changes: the level each reached alone and the cost per bird it gave. A change
    // that never lowered the cost shows the starting cost.
    for (int c = 1; c <= 3 * diets - 1; ++c) {
        // Changes run three to a diet in the order of the block's rows: change 5 gives 9 + 4 + 1 =
        // 14, the second level of diet 2. The loop stops at 3 * diets - 1, so the last diet's
        // change point has no single change.
        const int row = rowOfSingleChange(c);
        const double cost = m.OptResultTable(1, c) != 0 ? m.OptResultTable(1, c) : m.BaselineCost;
        // A change not run, or that never lowered the cost, reached no level of its own.
        g.setTextMatrix(row, 7,
                        m.OptResultTable(1, c) != 0 ? showSig4(m, m.OptResultTable(2, c)) : std::string());
        g.setTextMatrix(row, 8, showSig5(m, cost));
    }

    // Highlights in every diet block: a level a single change took to its minimum or maximum, and
    // the cheapest single change.
    double best = 2 * TextToDouble(g.textMatrix(2, 1));
    // Row 0 stands for no change found, since the single changes begin at row 9; no cost is marked
    // then.
    int bestRow = 0;
    for (int row = 9; row <= 4 * diets + 7; ++row) {
        if (singleChangeOfRow(row) == 0) continue;
        // The comparisons read the shown texts, not the model. Columns 3, 4 and 7 share one number
        // format, so a level that differs from its limit only beyond the shown digits still counts
        // as having reached it.
        const double value = TextToDouble(g.textMatrix(row, 7));
        // A change without a level of its own shows the starting cost in column 8; skipping it
        // here keeps that cost from being marked as the cheapest change.
        if (value == 0) continue;
        if (value == TextToDouble(g.textMatrix(row, 4))) g.setCellBackColour(row, 7, kAtMinimumMark);
        // Tested after the minimum, so where both limits are equal the maximum's mark is the one
        // that remains.
        if (value == TextToDouble(g.textMatrix(row, 3))) g.setCellBackColour(row, 7, kAtMaximumMark);
        const double cost = TextToDouble(g.textMatrix(row, 8));
        // The comparison is strict, so of several changes with the same shown cost the topmost is
        // marked.
        if (cost < best) {
            best = cost;
            bestRow = row;
        }
    }
    if (bestRow > 0) g.setCellBackColour(bestRow, 8, kAtMinimumMark);
    g.setTopRow(0);
    g.setRow(0);
    g.setCol(0);
}

// Lists the limits with ingredient i in row i + 1 and diet d in columns 2d (minimum) and 2d + 1
// (maximum). The grid is resized before its shades are cleared, so a refill with fewer diets
// leaves no old marks.
void Ingredrestct(const DataModel& m, Grid& g) {
    const int diets = std::clamp(m.DietCount, 0, kMaxDiet);
    const int ings = std::clamp(m.IngCount, 0, kMaxIng);
    g.clearTexts();
    // Two heading rows plus one per ingredient, but at least 100 rows, so a short list is followed
    // by blank ones.
    g.setRows(std::max(100, ings + 2));
    g.setCols(20);
    clearShades(g);
    const int widths[4] = {500, 1800, 1000, 1000};
    for (int c = 0; c < 4; ++c) g.setColWidth(c, widths[c]);
    g.setTextMatrix(0, 1, langText(m, kTextIngredientName));
    // Heads five pairs of columns, 2 to 11, whatever the number of diets; the diet numbers in row
    // 1 appear just for the diets in use.
    for (int c = 2; c <= 10; c += 2) {
        g.setTextMatrix(0, c, langText(m, kTextMinimum));
        g.setTextMatrix(0, c + 1, langText(m, kTextMaximum));
    }
    g.setTextMatrix(1, 1, langText(m, kTextDiet));
    for (int d = 1; d <= diets; ++d) {
        g.setTextMatrix(1, 2 * d, twoDigits(d));
        g.setTextMatrix(1, 2 * d + 1, twoDigits(d));
    }
    for (int i = 1; i <= ings; ++i) {
        const int r = i + 1;
        g.setTextMatrix(r, 0, twoDigits(i));
        g.setTextMatrix(r, 1, m.IngName(i));
        for (int d = 1; d <= diets; ++d)
            for (int b = kMin; b <= kMax; ++b) {
                const double limit = m.OptIngRestrict(d, b, i);
                // kMin and kMax must be consecutive for this to fill neighbouring columns: the
                // maximum of diet 3 lands in 2 * 3 + 1 = 7.
                const int c = 2 * d + (b - kMin);
                g.setTextMatrix(r, c, showSig5(m, limit));
                // A limit of 0 counts as not set: it is still printed, but on white.
                g.setCellBackColour(r, c, limit > 0 ? kRestrictionSet : kWhite);
            }
    }
    for (int c = 2; c < g.cols(); ++c) g.setColAlignment(c, kAlignCentreCentre);
}

// Uses the same column layout as Ingredrestct and also tints the limits that the optimised diet's
// content sits on, which shows the binding restrictions.
void NutRestriction(const DataModel& m, Grid& g) {
    const int diets = std::clamp(m.DietCount, 0, kMaxDiet);
    g.clearTexts();
    // Items 1 to 120 occupy rows 2 to 121 under two heading rows, which leaves one blank row at
    // the end.
    g.setRows(123);
    g.setCols(20);
    clearShades(g);
    const int widths[4] = {500, 1800, 1000, 1000};
    for (int c = 0; c < 4; ++c) g.setColWidth(c, widths[c]);
    g.setTextMatrix(0, 1, langText(m, kTextNutrientName));
    for (int c = 2; c <= 10; c += 2) {
        g.setTextMatrix(0, c, " " + langText(m, kTextMinimum));
        g.setTextMatrix(0, c + 1, " " + langText(m, kTextMaximum));
    }
    g.setTextMatrix(1, 1, langText(m, kTextDiet));
    for (int d = 1; d <= diets; ++d) {
        g.setTextMatrix(1, 2 * d, twoDigits(d));
        g.setTextMatrix(1, 2 * d + 1, twoDigits(d));
    }
    for (int n = 1; n <= 120; ++n) {
        const int r = n + 1;
        g.setTextMatrix(r, 0, twoDigits(n));
        // Restriction item n is the matrix's nutrient n + 1, named as the main window's diet grid names it.
        g.setTextMatrix(r, 1, n + 1 <= kMaxNut ? nutrientNameShown(m, m.NutName(n + 1)) : std::string());
        for (int d = 1; d <= diets; ++d) {
            // The optimised diet's content, in the unit of its restriction.
            const double content =
                n == 1 ? ConvertEnergy(m, 1, m.OptDietNutValue(d, 1)) : m.OptDietNutValue(d, n);
            for (int b = kMin; b <= kMax; ++b) {
                const int c = 2 * d + (b - kMin);
                const double limit = m.OptNutRestrict(d, b, n);
                g.setTextMatrix(r, c, showSig5(m, limit));
                g.setCellFlood(r, c, kDefaultColour, 0);
                // Only a limit above 0 is tested against the content. Otherwise a nutrient with
                // content 0 and no limit would be tinted as sitting on its bound.
                if (limit > 0) {
                    g.setCellBackColour(r, c, kRestrictionSet);
                    if (onBound(content, limit))
                        g.setCellFlood(r, c, b == kMin ? kOnMinimumTint : kOnMaximumTint, 25);
                } else {
                    g.setCellBackColour(r, c, kWhite);
                }
            }
        }
    }
    for (int c = 2; c < g.cols(); ++c) g.setColAlignment(c, kAlignCentreCentre);
}

// Lists the ingredients the optimised diets use, in two passes: the first counts them to size the
// grid, the second writes them. An ingredient used in one diet gets a row with a figure for each
// diet.
void INGWT(const DataModel& m, Grid& g) {
    const int diets = std::clamp(m.DietCount, 0, kMaxDiet);
    const int ings = std::clamp(m.IngCount, 0, kMaxIng);
    const int sex = sexIndex(m);
    int used = 0;
    for (int i = 1; i <= ings; ++i) {
        double sum = 0;
        for (int d = 1; d <= diets; ++d) sum += m.OptIngInclusion(d, i);
        // The threshold drops traces left by the solver. It must equal the one in the second pass,
        // or the rows written would no longer match the rows counted.
        if (sum > 1e-06) ++used;
    }
    g.clearTexts();
    // Room for the heading, the used ingredients and two dilution rows: 8 ingredients give 11
    // rows. Without dilution the last two are cut off again below.
    g.setRows(used + 3);
    g.setCols(diets + 1);
    clearShades(g);
    g.setRow(0);
    g.setColWidth(0, 2500);
    for (int d = 1; d <= diets; ++d) g.setTextMatrix(0, d, langText(m, kTextDietLead) + std::to_string(d));
    int r = 1;
    for (int i = 1; i <= ings; ++i) {
        double sum = 0;
        for (int d = 1; d <= diets; ++d) sum += m.OptIngInclusion(d, i);
        if (sum <= 1e-06) continue;
        g.setTextMatrix(r, 0, m.IngName(i));
        for (int d = 1; d <= diets; ++d) {
            const double x = m.OptIngInclusion(d, i);
            g.setTextMatrix(r, d, showSig4(m, x));
            g.setCellFlood(r, d, kDefaultColour, 0);
            // Both limits are tested on the same cell, the maximum second, so an amount held by
            // equal limits ends with the maximum's tint.
            if (m.OptIngRestrict(d, kMin, i) > 0 && onBound(x, m.OptIngRestrict(d, kMin, i)))
                g.setCellFlood(r, d, kOnMinimumTint, 25);
            if (m.OptIngRestrict(d, kMax, i) > 0 && onBound(x, m.OptIngRestrict(d, kMax, i)))
                g.setCellFlood(r, d, kOnMaximumTint, 25);
        }
        // Advances just for ingredients written, so the list has no gaps and r ends on the first
        // free row, where the dilution lines begin.
        ++r;
    }
    if (m.DilutionOn && m.DilutionIng >= 1 && m.DilutionIng <= kMaxIng) {
        g.setTextMatrix(r, 0, langText(m, kTextDilution));
        g.setTextMatrix(r + 1, 0, m.IngName(m.DilutionIng));
        for (int d = 1; d <= diets; ++d) g.setTextMatrix(r + 1, d, showSig5(m, m.DilutionFeed(sex, d)));
    } else {
        // r is the number of rows used, heading included, so this removes the two reserved for
        // dilution.
        g.setRows(r);
    }
}

// Each call clears and fills a grid of its own, so the four do not depend on each other's order.
// The starting diets in the inputs must already have been taken.
void fillOptimisationTables(const DataModel& m, const OptimisationReportInputs& in, OptimisationTables& t) {
    FILLOPT(m, in, t);
    Ingredrestct(m, t.GridIngred);
    NutRestriction(m, t.GridNuts);
    INGWT(m, t.GridInWt);
}

std::optional<std::string> Grid3_DblClick(const DataModel& m, const Grid& g, int row, int col) {
    // Accepts only the single-change cost column below the headings. The inside test stands before
    // the text is read, so a click outside the grid returns nothing instead of reading a missing
    // cell.
    if (row <= 8 || col != 8 || !g.inside(row, col) || TextToDouble(g.textMatrix(row, col)) <= 0) return {};
    // Turns the clicked row back into the change number that indexes the stored results: row 14
    // gives change 5. Rows between the levels, and those past the last block the mapping covers,
    // give 0 and no message.
    const int change = singleChangeOfRow(row);
    if (change == 0) return {};
    return langTextWith(m, kTextResultsFinalAgeKestovarn,
                        {showSig4(m, m.OptResultPerf(1, change)), showSig4(m, m.OptResultPerf(2, change))});
}

// Swaps the texts of row 0 as the grid scrolls: from top row 8 on, the diet table's own headings
// in row 7 are out of sight and are copied up; above that, the saved summary headings return.
// FILLOPT must have run first, since it provides both sets.
void Grid3_Scroll(OptimisationTables& t, int topRow) {
    Grid& g = t.Grid3;
    // Row 7 is read below, so a grid too short to have it is left alone.
    if (g.rows() <= 7) return;
    for (int c = 1; c <= 5; ++c)
        g.setTextMatrix(0, c, topRow >= 8 ? g.textMatrix(7, c) : t.summaryHeadings[c]);
}

}  // namespace avistrel::core
