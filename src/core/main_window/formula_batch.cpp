// The batch of growouts on candidate formulas: reading the candidates, the growouts, the output file.
#include "core/main_window/formula_batch.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "core/data/language.h"
#include "core/data/number_text.h"
#include "core/data/seq_file.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"
#include "core/data/units.h"
#include "core/main_window/response_scan.h"
#include "core/model/growth_run.h"

namespace avistrel::core {

namespace fs = std::filesystem;

namespace {

// One growout for each choice of candidates a, b and c: 25 x 25 x 25 = 15,625, which is also the
// length of the ages and the total told to progress.
constexpr int kCombinations = kFormulaCandidates * kFormulaCandidates * kFormulaCandidates;
// Numbers a candidate file must hold after its header: 3 diets x 25 candidates x 14 rows = 1,050.
constexpr int kValues = 3 * kFormulaCandidates * kFormulaRows;

// The result is a view into the caller's text, so that text must outlive it. A text of blanks only
// gives an empty view.
std::string_view trimmed(std::string_view s) {
    const std::size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// The line is counted from 1, so callers holding an index pass i + 1. It never returns, which is
// why the code after a failed check can use the value without testing it again.
[[noreturn]] void refuse(const fs::path& file, std::size_t line, Told why) {
    throw FileError(file, static_cast<int>(line), std::move(why));
}

}  // namespace

std::unique_ptr<FormulaCandidates> readFormulaCandidates(const fs::path& file) {
    const std::vector<std::string> lines = readTextLines(file, TextFileKind::Table);
    int size[3] = {};
    for (std::size_t i = 0; i < 3; ++i) {
        if (i >= lines.size()) refuse(file, i + 1, told(kTextBatchHeaderShort));
        const std::string_view line = trimmed(lines[i]);
        // Only the last two characters count, trimmed, so a line ending in " 3" gives 3. A line of
        // a single character is refused even if it is a digit.
        const auto n = line.size() >= 2 ? TextToInteger(trimmed(line.substr(line.size() - 2))) : std::nullopt;
        if (!n) refuse(file, i + 1, told(kTextBatchHeaderNoSize));
        size[i] = *n;
    }
    if (size[0] < 3 || size[1] * size[2] < kFormulaCandidates) refuse(file, 3, told(kTextBatchTableTooSmall));

    auto candidates = std::make_unique<FormulaCandidates>();
    int read = 0;
    // Reading stops at the 1,050th number, in the middle of a line if need be; whatever follows it
    // is not looked at.
    for (std::size_t i = 3; i < lines.size() && read < kValues; ++i) {
        std::size_t at = 0;
        const std::string& line = lines[i];
        while (read < kValues) {
            const std::size_t comma = line.find(',', at);
            const std::string_view field = trimmed(std::string_view(line).substr(
                at, comma == std::string::npos ? std::string::npos : comma - at));
            // An empty field is passed over and not counted as zero, so "1,,2" gives two values
            // and a comma at the end of a line does no harm.
            if (!field.empty()) {
                std::size_t used = 0;
                const double value = readLeadingNumber(field, &used);
                // The number must fill the whole field: "12x" is refused rather than read as 12.
                if (used != field.size() || !std::isfinite(value)) refuse(file, i + 1, toldNotANumber(field));
                // The count of values read gives the place of the next one: rows run fastest, then
                // candidates, then diets. With 400 read, k = 400 / 350 + 1 = 2, p = 28 % 25 + 1 =
                // 4 and r = 400 % 14 + 1 = 9.
                const int k = read / (kFormulaCandidates * kFormulaRows) + 1;
                const int p = read / kFormulaRows % kFormulaCandidates + 1;
                const int r = read % kFormulaRows + 1;
                candidates->A(k, p, r) = value;
                ++read;
            }
            if (comma == std::string::npos) break;
            at = comma + 1;
        }
    }
    if (read < kValues)
        refuse(file, lines.size(), told(kTextBatchValuesShort, {toldNumber(read), toldNumber(kValues)}));
    return candidates;
}

FormulaBatchResult runFormulaBatch(DataModel& m, const FormulaCandidates& candidates, double targetGrams,
                                   FunctionRef<void(int, int)> progress) {
    FormulaBatchResult result;
    // Every age starts as failed; only a growout that reaches the target overwrites its -1.
    result.ages.assign(kCombinations, -1);
    // Must stand before the first write to DietTable, so that it holds the user's diets and not a
    // candidate's.
    DietStateGuard diets(m);
    m.TargetKind = 1;
    m.TargetValue = targetGrams;
    int done = 0;
    for (int a = 1; a <= kFormulaCandidates; ++a)
        for (int b = 1; b <= kFormulaCandidates; ++b)
            for (int c = 1; c <= kFormulaCandidates; ++c) {
                // All three diets are written before each growout, though the innermost loop
                // changes only diet 3. Rows above 14 keep what they had.
                for (int r = 1; r <= kFormulaRows; ++r) {
                    m.DietTable(1, r) = candidates.A(1, a, r);
                    m.DietTable(2, r) = candidates.A(2, b, r);
                    m.DietTable(3, r) = candidates.A(3, c, r);
                }
                // Without this, one failed growout would make every later one count as failed,
                // since the test below reads the same flag.
                m.GrowthError = false;
                m.GrowthErrorCode = 0;
                const GrowthRunStatus grown = RunGrowthModel(m);
                if (grown.outcome == GrowthOutcome::Reached && !m.GrowthError)
                    result.ages[static_cast<std::size_t>(done)] = m.FinalAge;
                else
                    ++result.growthFailures;
                // Up to here done is the index of this combination; from here on it is the number
                // finished, so the last progress call gets 15,625 of 15,625.
                ++done;
                if (progress) progress(done, kCombinations);
            }
    return result;
}

// The loops must nest as in runFormulaBatch, because the ages are taken by a running index and not
// by a, b and c. The result must hold all 15,625 ages.
std::vector<std::string> formulaBatchLines(const DataModel& m, double targetGrams,
                                           const FormulaBatchResult& r) {
    SeqWriter out;
    out.number(targetGrams).zone().integer(m.FlockSex).zone().endLine();
    int i = 0;
    for (int a = 1; a <= kFormulaCandidates; ++a)
        for (int b = 1; b <= kFormulaCandidates; ++b)
            for (int c = 1; c <= kFormulaCandidates; ++c) {
                out.number(targetGrams).zone().number(r.ages[static_cast<std::size_t>(i++)]).zone();
                out.integer(a).zone().integer(b).zone().integer(c).zone();
                // These amounts come from the model as it stands now, not from each growout, so
                // every line shows the same five.
                for (int d = 1; d <= 5; ++d) out.number(m.DietAmount(d)).zone();
                out.endLine();
            }
    return out.lines();
}

bool Command2_Click(CommandContext& ctx, const CurrentFlockForm& form, FunctionRef<void(int, int)> progress) {
    DataModel& m = ctx.m;
    Prompter& prompter = ctx.prompter;
    const auto input = prompter.chooseOpenFile(FileChoice{langText(m, kTextChooseDietFile),
                                                          langText(m, kTextTextFiles) + "|*.txt",
                                                          fs::path(m.LocationFolder), "*.txt"});
    if (!input) return false;
    std::unique_ptr<FormulaCandidates> candidates;
    try {
        candidates = readFormulaCandidates(*input);
    } catch (const FileError& e) {
        prompter.message(failureText(m, e));
        return false;
    }
    // Stays as it is when no results file is picked. The star then reaches the confirmation box,
    // and the check after it refuses the path unless the user types a real name.
    std::string name = "*.txt";
    if (const auto output = prompter.chooseOpenFile(FileChoice{langText(m, kTextNameResultsFile),
                                                               langText(m, kTextTextFiles) + "|*.txt",
                                                               fs::path(m.LocationFolder), "*.txt"})) {
        // Only the name is taken from the picker; the folder proposed is always the location's.
        // "run1" becomes "run1.txt", while "run1.csv" is kept.
        name = output->filename().string();
        if (name.find('.') == std::string::npos) name += ".txt";
    }
    // From the user's weight unit to kilograms, then to the grams the batch takes: 2.5 kg gives
    // 2500.
    const double targetGrams = ConvertWeight(m, 1, TextToDouble(CommaToPoint(form.textCurrLivewt))) * 1000;
    const fs::path proposed = fs::path(m.LocationFolder) / name;
    const auto confirmed = prompter.inputText(
        langText(m, FileExists(proposed) ? kTextFileWillBeReplaced : kTextFileWillBeCreated) +
            proposed.string(),
        langText(m, kTextSaveFile), proposed.string());
    if (!confirmed || confirmed->empty() || confirmed->find('*') != std::string::npos) return false;
    // Written as a negation so that a value that is not a number is refused along with zero and
    // negative ones.
    if (!(targetGrams > 0)) {
        prompter.message(langText(m, kTextEnterFlockTarget));
        return false;
    }
    const FormulaBatchResult result = runFormulaBatch(m, *candidates, targetGrams, progress);
    try {
        writeTextLines(fs::path(*confirmed), formulaBatchLines(m, targetGrams, result));
    } catch (const FileError& e) {
        prompter.message(failureText(m, e));
        return false;
    }
    // Told only once the file is written. The failed combinations stand in it with age -1, and the
    // command still counts as done.
    if (result.growthFailures > 0)
        prompter.message(
            langTextWith(m, kTextCombinationsNotGrown,
                         {std::to_string(result.growthFailures), std::to_string(kCombinations)}));
    return true;
}

}  // namespace avistrel::core
