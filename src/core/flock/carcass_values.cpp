// The carcass values dialog: customer part definition and the cuts' yield calibration.
#include "core/flock/carcass_values.h"

#include "core/data/carcass_file.h"
#include "core/data/display_format.h"
#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"
#include "core/model/carcass.h"
#include "core/model/growth_run.h"

namespace avistrel::core {

namespace {

// Turns a cut's number in the dialog, 1 to kCuts, into the body part index that PartName,
// PartWtAtAge and PartGompertz take. CarcAdjFactor is indexed by the cut number itself, so the two
// must not be mixed up.
int cutPart(const DataModel& m, int i) { return m.CarcAdjPart(i); }

void calibHeadings(const DataModel& m, Grid& g) {
    g.setTextMatrix(0, 1, langText(m, kTextCarcPartName));
    g.setTextMatrix(0, 2, langText(m, kTextActualWtGrams));
    g.setTextMatrix(0, 4, langText(m, kTextCalculatedWtGrams));
}

void partHeadings(const DataModel& m, Grid& g, bool calibrationMode) {
    const int headings[] = {kTextCarcPartName,  kTextValue,          kTextCarcFirstPart, kTextCarcSecondPart,
                            kTextCarcThirdPart, kTextCarcFourthPart, kTextCarcFifthPart, kTextCarcSixthPart};
    for (int c = 0; c < 8; ++c) g.setTextMatrix(0, c, langText(m, headings[c]));
    // Has to follow the loop, which has already put the member captions into columns 5 and 6.
    if (calibrationMode) {
        g.setTextMatrix(0, 5, langText(m, kTextCarcActualTotal));
        g.setTextMatrix(0, 6, langText(m, kTextCarcActualShare));
    }
}

// Writes columns 0, 1 and 4 of each cut's row. Column 2 is left alone because runCutCalibration
// reads the measured weights from it.
void fillCalibGrid(DataModel& m, CarcassValuesDialog& d) {
    Grid& g = d.GridCalib;
    g.setCols(5);
    g.setRows(kCuts + 1);
    const int widths[] = {400, 1900, 1400, 200, 1400};  // the cuts: their longest names
    for (int c = 0; c < 5; ++c) g.setColWidth(c, widths[c]);
    calibHeadings(m, g);
    for (int i = 1; i <= kCuts; ++i) {
        g.setTextMatrix(i, 0, std::to_string(i));
        g.setTextMatrix(i, 1, partNameShown(m, m.PartName(cutPart(m, i))));
        // The weight of part 2 stands for the whole bird here: while it is 0 there is no grown
        // flock to show, and column 4 is not written for any cut.
        if (m.PartWtAtAge(2) > 0) g.setTextMatrix(i, 4, showSig4(m, m.PartWtAtAge(cutPart(m, i))));
        bool member = false;
        // The counts come from the part set, so both loops are also held to the 16 parts and 6
        // members the table has room for.
        for (int p = 1; p <= m.CustPartDef(0, 0) && p <= 16; ++p)
            for (int j = 1; j <= m.CustPartDef(p, 0) && j <= 6; ++j)
                if (m.CustPartDef(p, j) == cutPart(m, i)) member = true;
        // The default colour is set explicitly so that a cut loses its mark when openCarcassSet
        // refills the grid from a set that no longer uses it.
        g.setCellBackColour(i, 1, member ? kMemberCutColour : kDefaultColour);
    }
}

std::string joined(const std::vector<std::string>& names) {
    std::string s;
    for (const std::string& n : names) s += (s.empty() ? "" : ", ") + n;
    return s;
}

}  // namespace

void carcdef(DataModel& m, CarcassValuesDialog& d) {
    Grid& g = d.GridParts;
    // Clearing comes before the count is tested, so a set without parts leaves no rows of the
    // previous set behind.
    g.clearTexts();
    const int count = m.CustPartDef(0, 0);
    if (count < 1) return;
    m.CarcValueOn = true;
    for (int p = 1; p <= count && p <= 16; ++p) {
        g.setTextMatrix(p, 0, m.CustPartNames(p));
        g.setTextMatrix(p, 1, showSig5(m, m.CustPartValue(p)));
        for (int j = 1; j <= m.CustPartDef(p, 0) && j <= 6; ++j) {
            // Member j sits in column j + 1, after the name and the value. An index outside
            // 0..kMaxPart shows as blank instead of reaching past the name table.
            const int sub = m.CustPartDef(p, j);
            g.setTextMatrix(p, j + 1, sub >= 0 && sub <= kMaxPart ? m.PartName(sub) : "");
        }
    }
}

void loadCarcassValues(DataModel& m, CarcassValuesDialog& d, bool calibrationMode) {
    // The copies must be taken before carcdef runs further down, since it can change CarcValueOn.
    // restoreCarcassValues puts back exactly these fields, so anything else the dialog comes to
    // change needs a copy here and a line there.
    d.savedDef = m.CustPartDef;
    d.savedNames = m.CustPartNames;
    d.savedValues = m.CustPartValue;
    d.savedPartAdj = m.PartAdj;
    d.savedCarcAdjFactor = m.CarcAdjFactor;
    d.savedGompertz = m.PartGompertz;
    d.savedValueOn = m.CarcValueOn;
    d.savedCarcFileName = m.CarcFileName;

    d.valueChoice = m.CarcValueOn;
    d.acceptShown = m.FixCarcass;
    d.calibrated = false;
    for (int i = 1; i <= kCuts; ++i) d.SavedA[i] = m.PartGompertz(1, 1, cutPart(m, i));
    // The blank first entry makes the list index equal to the cut number; carcassCutsText relies
    // on it and starts at 1.
    d.cutList.assign(1, "");
    for (int i = 1; i <= kCuts; ++i) d.cutList.push_back(m.PartName(cutPart(m, i)));

    Grid& g = d.GridParts;
    g.setCols(8);
    // One heading row and the sixteen parts; the eight columns are the name, the value and six
    // members.
    g.setRows(17);
    g.setEditable(true);
    d.GridCalib.setEditable(true);
    g.setColWidth(0, 1600);
    for (int c = 1; c < 8; ++c) g.setColWidth(c, 1650);
    carcdef(m, d);
    // carcdef switches carcass value on for a location with parts; the list shows what was in force.
    m.CarcValueOn = d.savedValueOn;
    d.calibrationMode = calibrationMode;
    partHeadings(m, g, calibrationMode);
    fillCalibGrid(m, d);
}

// bodyPartNamed answers 0 for a name it does not find, which becomes an empty result here, so a
// caller cannot store 0 as a member by mistake.
std::optional<int> FnCarcPart(const DataModel& m, std::string_view name) {
    const int p = bodyPartNamed(m, std::string(name));
    if (p == 0) return std::nullopt;
    return p;
}

// The grid is read into local tables and copied to the model only after every member name has been
// recognised. Unknown names are collected over the whole grid, so one message lists them all.
bool SaveCarcassData(DataModel& m, const CarcassValuesDialog& d, Prompter& prompter) {
    const Grid& g = d.GridParts;
    Int<16, 6> def;
    Str<16> names;
    Dbl<16> values;
    std::vector<std::string> unknown;
    int k = 0;
    for (int r = 1; r <= 16 && r < g.rows(); ++r) {
        if (g.textMatrix(r, 0).empty()) continue;
        // k counts the named rows while r walks the grid: with names in rows 1 and 3 only, row 3
        // becomes part 2.
        ++k;
        names(k) = g.textMatrix(r, 0);
        values(k) = TextToDouble(g.textMatrix(r, 1));
        int members = 0;
        for (int c = 2; c <= 7 && c < g.cols(); ++c) {
            const std::string& cell = g.textMatrix(r, c);
            if (cell.empty()) continue;
            const std::optional<int> part = FnCarcPart(m, cell);
            if (!part) {
                unknown.push_back(cell);
                continue;
            }
            // Members close up in the same way: cells filled in columns 2 and 4 become members 1
            // and 2, and element 0 of the row then holds the count 2.
            def(k, ++members) = *part;
        }
        def(k, 0) = members;
    }
    if (!unknown.empty()) {
        prompter.message(langText(m, kTextMembersNotBodyParts) + joined(unknown));
        return false;
    }
    // Element (0, 0) is the number of parts, which carcdef and fillCalibGrid read first; it is 0
    // when no row has a name.
    def(0, 0) = k;
    m.CustPartDef = def;
    m.CustPartNames = names;
    m.CustPartValue = values;
    return true;
}

bool runCutCalibration(DataModel& m, CarcassValuesDialog& d, std::string_view feedGainText,
                       Prompter& prompter) {
    if (feedGainText.empty()) {
        prompter.message(langText(m, kTextRunCalcFirst));
        return false;
    }
    // The factors scale the males' part curves alone: a female flock's part weights would not move,
    // and factors worked out from them would be put on the males.
    if (m.FlockSex == kFemales) {
        prompter.message(langText(m, kTextYieldCalibMalesOnly));
        return false;
    }
    std::vector<std::string> noWeight;
    for (int i = 1; i <= kCuts; ++i) {
        const double actual = d.GridCalib.valueMatrix(i, 2);
        // Written as a negated test so that a value that is not a number is passed over as well as
        // zero and negative ones. The cut keeps its factor.
        if (!(actual > 0)) continue;
        const double predicted = m.PartWtAtAge(cutPart(m, i));
        if (!(predicted > 0)) {
            noWeight.push_back(partNameShown(m, m.PartName(cutPart(m, i))));
            continue;
        }
        // The run rebuilds each curve from its default times the factor, so a factor already in force
        // is kept and refined rather than replaced.
        const double inForce = m.CarcAdjFactor(i) > 0 ? m.CarcAdjFactor(i) : 1.0;
        // With a factor of 1.10 in force, 210 g measured and 200 g calculated, the new factor is
        // 1.10 * 210 / 200 = 1.155. Once the calculated weight equals the measured one the ratio
        // is 1, and running again leaves the factor alone.
        m.CarcAdjFactor(i) = inForce * actual / predicted;
    }
    // Runs after the loop, so that all factors are worked out from the weights of the same earlier
    // run. The new factors stay in the model whatever the outcome, until restoreCarcassValues puts
    // the old ones back.
    const GrowthRunStatus run = RunGrowthModel(m);
    if (run.outcome != GrowthOutcome::Reached) prompter.message(langText(m, kTextRecalibrationGrowthFailed));
    for (int i = 1; i <= kCuts; ++i)
        d.GridCalib.setTextMatrix(i, 4, showSig4(m, m.PartWtAtAge(cutPart(m, i))));
    if (!noWeight.empty()) prompter.message(langText(m, kTextCutsWithoutWeight) + joined(noWeight));
    d.calibrated = true;
    return true;
}

// A FileError ends here as a message and a Failed status; callers look at the result and need not
// catch it.
SaveResult SaveCalibData(const DataModel& m, Prompter& prompter) {
    SaveResult r;
    r.path = carcassCalibrationPath(m);
    try {
        WriteCarcassCalibration(m, r.path);
        r.status = SaveResult::Status::Saved;
    } catch (const FileError& e) {
        prompter.message(failureText(m, e));
        r.status = SaveResult::Status::Failed;
    }
    return r;
}

void openCarcassSet(DataModel& m, CarcassValuesDialog& d, Prompter& prompter) {
    const auto file = prompter.chooseOpenFile(
        {langText(m, kTextOpenDataFile), langText(m, kTextCarcassFiles) + "|*.crc", m.LocationFolder, ""});
    if (!file) return;
    if (!FileExists(*file)) {
        prompter.message(langText(m, kTextFilePrefix) + file->string() +
                         langText(m, kTextDoesNotExistTryAgain));
        return;
    }
    try {
        ReadCarcassSetFile(m, *file);
        LoadCarcassCalibration(m);
    } catch (const FileError& e) {
        prompter.message(failureText(m, e));
        return;
    }
    // Reached only when both reads succeeded, so a file that could not be read never becomes the
    // current set's name.
    m.CarcFileName = file->string();
    carcdef(m, d);
    // Taken after carcdef, which may have switched carcass value on; otherwise closeCarcassValues
    // would write the earlier choice back over it.
    d.valueChoice = m.CarcValueOn;
    fillCalibGrid(m, d);
}

bool CommandSave_Click(DataModel& m, CarcassValuesDialog& d, int tab, Prompter& prompter) {
    if (tab == kPartCalibrationTab) return SaveCalibData(m, prompter).saved();
    if (!SaveCarcassData(m, d, prompter)) return false;
    m.CarcValueOn = true;
    // The choice is kept level with the model's flag because closeCarcassValues copies it back
    // into the model.
    d.valueChoice = true;
    const SaveResult saved = SaveCarcassFile(m, prompter);
    // Worked out once the new part set is in the model, and even when the file could not be
    // written, since the session uses the new parts either way.
    m.CarcValuePerBird(0) = CalcCarcassValue(m);
    return saved.status != SaveResult::Status::Failed;
}

bool CommandTemp_Click(DataModel& m, CarcassValuesDialog& d, Prompter& prompter) {
    if (!SaveCarcassData(m, d, prompter)) return false;
    m.CarcValueOn = true;
    d.valueChoice = true;
    m.CarcValuePerBird(0) = CalcCarcassValue(m);
    return true;
}

// The result of the save is not needed: SaveCalibData has already told the user of a failure.
void CmdAccept_Click(DataModel& m, const CarcassValuesDialog&, int tab, Prompter& prompter) {
    if (tab == kPartCalibrationTab)
        SaveCalibData(m, prompter);
    else
        m.CarcValueOn = true;
}

// Puts back the model in memory only; a set or calibration file written while the dialog was open
// stays as written.
void restoreCarcassValues(DataModel& m, const CarcassValuesDialog& d) {
    m.CustPartDef = d.savedDef;
    m.CustPartNames = d.savedNames;
    m.CustPartValue = d.savedValues;
    m.PartAdj = d.savedPartAdj;
    m.CarcAdjFactor = d.savedCarcAdjFactor;
    m.PartGompertz = d.savedGompertz;
    m.CarcValueOn = d.savedValueOn;
    m.CarcFileName = d.savedCarcFileName;
}

void CommandCancel_Click(DataModel& m, const CarcassValuesDialog& d) {
    restoreCarcassValues(m, d);
    m.OptCarcTable(2, 100) = -1.0;
}

// Not to be called after a cancel: valueChoice may have changed since the dialog opened and would
// overwrite the flag just restored.
void closeCarcassValues(DataModel& m, const CarcassValuesDialog& d) { m.CarcValueOn = d.valueChoice; }

void labelCarcassValues(const DataModel& m, CarcassValuesDialog& d) {
    partHeadings(m, d.GridParts, d.calibrationMode);
    calibHeadings(m, d.GridCalib);
    for (int i = 1; i <= kCuts && i < d.GridCalib.rows(); ++i)
        d.GridCalib.setTextMatrix(i, 1, partNameShown(m, m.PartName(cutPart(m, i))));
}

std::string carcassCutsText(const DataModel& m, const CarcassValuesDialog& d) {
    std::vector<std::string> cuts;
    // cutList holds the names as the model keeps them and they are translated on each call, so a
    // change of language needs no reload.
    for (std::size_t i = 1; i < d.cutList.size(); ++i) cuts.push_back(partNameShown(m, d.cutList[i]));
    return langTextWith(m, kTextCutsList, {joined(cuts)});
}

std::string carcassValuesInstructions(const DataModel& m, int tab) {
    return langText(
        m, tab == kPartCalibrationTab ? kTextPartCalibrationInstructions : kTextPartDefinitionInstructions);
}

const std::vector<Caption>& carcassValuesCaptions() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. It holds text ids rather than texts and so does not depend on the language.
    static const std::vector<Caption> captions = {
        {"Command1", kTextRunCalibration},
        {"CommandOpen", kTextOpenDataFile},
        {"CommandSave", kTextSaveToFile},
        {"CommandTemp", kTextSaveChangesForSession},
        {"CmdAccept", kTextAccept},
        {"CmdCancel", kTextCancel},
        {"CommandCancel", kTextCancelAndClose},
        {"Option1", kTextShowInstructions},
        {"LabelCarcValue", kTextCarcassValueLabel},
        {"0", kTextDefinitionAndValue, CaptionTarget::Tab},
        {"1", kTextPartCalibrationTab, CaptionTarget::Tab},
    };
    return captions;
}

}  // namespace avistrel::core
