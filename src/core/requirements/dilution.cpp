// Farm-level feed dilution and the location's ".dil" file.
#include "core/requirements/dilution.h"

#include <algorithm>

#include "core/data/display_format.h"
#include "core/data/language.h"
#include "core/data/location_paths.h"
#include "core/data/number_text.h"
#include "core/data/seq_file.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"
#include "core/data/value_ranges.h"

namespace avistrel::core {

// Keeps the dilution settings in step between the model, the dialog and the location's file.
// DilutionLoad fills the dialog; after that a valid ingredient number or an option click goes into
// the model at once, while edited grid cells wait for DilutionApply. Applying reads the number box
// and the cells first, then stores them and writes the file from the model. The maximum sits in
// grid column 3 but in column 0 of Dilution, and loading, applying and writing all depend on that
// swap.
std::filesystem::path dilFile(const DataModel& m) { return locationFile(m, m.LocationName + ".dil"); }

void DilutionLoad(const DataModel& m, DilutionDialog& d) {
    // Item 0 is held open for the prompt that labelDilution fills in below. With it in place, a
    // list position equals the ingredient number.
    d.Combo1.assign(1, std::string());
    for (int i = 1; i <= m.IngCount; ++i) d.Combo1.push_back(m.IngName(i));
    Grid& g = d.GridDilution;
    g.setColWidth(0, 800);
    g.setColWidth(1, 1020);
    g.setColWidth(2, 1020);
    g.setRowHeight(0, 600);
    d.Option1 = m.DilutionOn;
    // Both limits are needed: DietCount says which diets are in use, kMaxDiet how many rows the
    // grid has.
    for (int r = 1; r <= m.DietCount && r <= kMaxDiet; ++r) {
        g.setTextMatrix(r, 1, showSig4(m, m.Dilution(r, 1)));
        g.setTextMatrix(r, 2, showSig4(m, m.Dilution(r, 2)));
        g.setTextMatrix(r, 3, showSig4(m, m.Dilution(r, 0)));
    }
    labelDilution(m, d);
    // A stored number that is no longer in the list shows as 0. With 8 ingredients, a stored 12
    // selects the prompt, and the model keeps 12 until a choice or an apply replaces it.
    const int ing = m.DilutionIng >= 0 && m.DilutionIng <= m.IngCount ? m.DilutionIng : 0;
    DilutionCombo1Click(d, ing);
}

// Touches captions only, so numbers typed but not yet applied survive a change of language. All
// kMaxDiet rows get a name, also those beyond DietCount.
void labelDilution(const DataModel& m, DilutionDialog& d) {
    // The list is empty until DilutionLoad has run.
    if (!d.Combo1.empty()) d.Combo1[0] = langText(m, kTextSelectAnIngredient);
    Grid& g = d.GridDilution;
    for (int r = 1; r <= kMaxDiet; ++r) g.setTextMatrix(r, 0, langText(m, kTextDietLead) + std::to_string(r));
    g.setTextMatrix(0, 1, langText(m, kTextInitialDose));
    g.setTextMatrix(0, 2, langText(m, kTextDailyIncrease));
    g.setTextMatrix(0, 3, langText(m, kTextMaximumRate));
}

// The maximum shares the dose's range and differs in name only; any column other than 1 and 2
// falls to this last case.
NumberField dilutionCellField(int col) {
    if (col == 2) return valueRange(ValueRange::DilutionIncrease);
    if (col == 1) return valueRange(ValueRange::DilutionDose);
    return namedRange(ValueRange::DilutionDose, kTextMaximum);
}

// The upper limit is the current IngCount, so the rule must be built anew for each reading. A
// negative count is taken as 0, which keeps the range from turning upside down.
NumberField dilutionIngredientField(const DataModel& m) {
    return {langText(m, kTextDilutingIngredientNo),
            0,
            static_cast<double>(std::max(m.IngCount, 0)),
            true,
            0,
            true};
}

// Changes the dialog alone; DilutionIng is set by DilutionText1Change or DilutionApply.
void DilutionCombo1Click(DilutionDialog& d, int position) {
    d.listIndex = position;
    d.Text1 = std::to_string(position);
}

void DilutionText1Change(DataModel& m, DilutionDialog& d, std::string text) {
    // Returns before Text1 is touched, so the dialog keeps its previous text and choice.
    if (text.empty()) return;
    if (text == " ") text = "0";
    // The text is kept even when it is refused below, so that DilutionApply reads the same entry
    // and can tell the user about it.
    d.Text1 = text;
    // Only an ingredient of the list chooses; "4x", "-" or 999 leave the choice as it was.
    const FieldReading read = readNumberField(m, dilutionIngredientField(m), text);
    if (!read) return;
    const int ing = static_cast<int>(*read.value);
    d.listIndex = ing;
    m.DilutionIng = ing;
}

void DilutionOption(DataModel& m, DilutionDialog& d, bool on) {
    d.Option1 = on;
    m.DilutionOn = on;
}

// Always writes kMaxDiet rows, whatever DietCount is, so the file has a fixed number of lines. The
// maximum comes first on each line, and only the two values after it go through FormatSig4.
void writeDilutionFile(const DataModel& m) {
    SeqWriter out;
    out.text(langText(m, kTextDilution) + " Info, ").integer(m.DilutionIng).endLine();
    for (int d = 1; d <= kMaxDiet; ++d)
        out.number(m.Dilution(d, 0))
            .tab()
            .text(FormatSig4(m.Dilution(d, 1)))
            .tab()
            .text(FormatSig4(m.Dilution(d, 2)))
            .endLine();
    out.save(dilFile(m));
}

DilutionApplied DilutionApply(DataModel& m, const DilutionDialog& d, Prompter& prompter) {
    const Grid& g = d.GridDilution;
    // The number box decides, not listIndex: the two differ when the last entry typed was refused.
    const FieldReading ing = readNumberField(m, dilutionIngredientField(m), d.Text1);
    if (!ing) {
        prompter.message(ing.message);
        return DilutionApplied::NotANumber;
    }
    // Indexed by grid row and column, so row 0 and column 0 stay unused.
    double value[kMaxDiet + 1][4] = {};
    for (int r = 1; r <= m.DietCount && r <= kMaxDiet; ++r) {
        for (int c = 1; c <= 3; ++c) {
            // Named as the grid shows the cell: its heading and its diet.
            NumberField field = dilutionCellField(c);
            // The heading already shown is preferred, so the message matches what the user sees;
            // the field's own name serves when the heading is empty.
            field.name = g.textMatrix(0, c).empty() ? fieldName(m, field) : g.textMatrix(0, c);
            field.name += " (" + g.textMatrix(r, 0) + ")";
            const FieldReading read = readNumberField(m, field, g.textMatrix(r, c));
            if (!read) {
                prompter.message(read.message);
                return DilutionApplied::NotANumber;
            }
            value[r][c] = *read.value;
        }
    }
    // Reached only when every cell in use has been read. Diets beyond DietCount keep their stored
    // values.
    for (int r = 1; r <= m.DietCount && r <= kMaxDiet; ++r) {
        m.Dilution(r, 1) = value[r][1];
        m.Dilution(r, 2) = value[r][2];
        m.Dilution(r, 0) = value[r][3];
    }
    m.DilutionIng = static_cast<int>(*ing.value);
    // A set option switches dilution on, but an unset one does not switch it off here;
    // DilutionOption does that.
    if (d.Option1) m.DilutionOn = true;
    // Tested after storing, so on this return the model already holds the new cells and ingredient
    // while the file keeps its old content.
    if (m.DilutionOn && m.DilutionIng == 0) {
        prompter.message(langText(m, kTextNeedDilutionIngredient));
        return DilutionApplied::NeedIngredient;
    }
    // A failed write does not undo the model: the new values stay in force and applying again
    // retries the file.
    try {
        writeDilutionFile(m);
    } catch (const FileError& e) {
        prompter.message(failureText(m, e));
        return DilutionApplied::NotWritten;
    }
    return DilutionApplied::Saved;
}

const std::vector<Caption>& dilutionCaptions() {
    static const std::vector<Caption> captions{
        {"Option1", kTextDilutionIsOn},     {"Option2", kTextDilutionIsOff},
        {"Label2", kTextDilutionIsOn},      {"Label3", kTextDilutingIngredientNo},
        {"Label4", kTextDilutionAllAtFarm}, {"Label5", kTextDilutionWeightPer100},
        {"Label1", kTextDilutionHelp},      {"Command1", kTextSaveAndClose},
    };
    return captions;
}

}  // namespace avistrel::core
