// The least-cost calorie scan.
#include "core/main_window/calorie_scan.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "core/data/display_format.h"
#include "core/data/language.h"
#include "core/data/location_paths.h"
#include "core/data/number_text.h"
#include "core/data/seq_file.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"
#include "core/main_window/current_calc.h"
#include "core/model/body_parts.h"

namespace avistrel::core {

namespace {

// Takes the messages of the scan's runs without showing them, and asks each question once.
class QuietPrompter : public Prompter {
  public:
    explicit QuietPrompter(Prompter& real) : real_(real) {}
    void message(const std::string&, const std::string&) override { ++messages; }
    bool askYesNo(const std::string& text, const std::string& title) override {
        const auto [at, added] = answers_.try_emplace(text, false);
        if (added) at->second = real_.askYesNo(text, title);
        return at->second;
    }
    bool askOkCancel(const std::string& text, const std::string& title) override {
        const auto [at, added] = answers_.try_emplace(text, false);
        if (added) at->second = real_.askOkCancel(text, title);
        return at->second;
    }
    std::optional<std::string> inputText(const std::string&, const std::string&,
                                         const std::string& d) override {
        return d;
    }
    std::optional<std::filesystem::path> chooseOpenFile(const FileChoice&) override { return std::nullopt; }
    std::optional<std::filesystem::path> chooseSaveFile(const FileChoice&) override { return std::nullopt; }
    int messages = 0;

  private:
    Prompter& real_;
    std::map<std::string, bool> answers_;
};

// The report as it was before the scan, put back however the scan ends: each step's Current Calc
// adds a summary of its run, and those runs are the scan's, logged in its own file, not flocks the
// user grew.
class ReportKept {
  public:
    explicit ReportKept(DataModel& m) : m_(m), text_(m.ReportText) {}
    ~ReportKept() { m_.ReportText = std::move(text_); }
    ReportKept(const ReportKept&) = delete;
    ReportKept& operator=(const ReportKept&) = delete;

  private:
    DataModel& m_;
    std::string text_;
};

}  // namespace

CalorieScanOutcome LeastCost_Click(CommandContext& ctx, CurrentFlockForm& form,
                                   FunctionRef<void(int, int)> progress) {
    DataModel& m = ctx.m;
    CalorieScanOutcome outcome;
    const int diets = std::clamp(m.DietCount, 0, std::min(kMaxDiet, ctx.grids.GridCurrFeed.cols() - 1));
    for (int d = 1; d <= diets; ++d) {
        if (!(ctx.values.GridBaseline(d, 1) > 0)) {
            ctx.prompter.message(langText(m, kTextRunCurrentCostFirst));
            return outcome;
        }
    }
    if (diets == 0) {
        ctx.prompter.message(langText(m, kTextRunCurrentCostFirst));
        return outcome;
    }
    Grid& feed = ctx.grids.GridCurrFeed;
    const auto restrictions = m.NutRestrict;
    std::string feedCells[kMaxDiet + 1];
    double feedPerBird[kMaxDiet + 1] = {};
    for (int d = 1; d <= diets; ++d) {
        feedCells[d] = feed.textMatrix(3, d);
        feedPerBird[d] = TextToDouble(feedCells[d]);
    }
    const int items = std::clamp(m.NutCount, 0, std::min(120, kMaxNut));

    QuietPrompter quiet(ctx.prompter);
    CommandContext run{m, ctx.lp, ctx.grids, ctx.values, quiet};
    SeqWriter out;
    const int total = diets * 21;
    std::optional<ReportKept> report(std::in_place, m);
    for (int d = 1; d <= diets; ++d) {
        for (int s = -100; s <= 100; s += 10) {
            const double base = ctx.values.GridBaseline(d, 1);
            const double r = (s + base) / base;
            m.NutRestrict = restrictions;
            for (int n = 1; n <= items; ++n)
                for (int kind = kMin; kind <= kMax; ++kind)
                    m.NutRestrict(d, kind, n) = r * restrictions(d, kind, n);
            for (int k = 1; k <= diets; ++k) feed.setTextMatrix(3, k, feedCells[k]);
            feed.setTextMatrix(3, d, dietCellText(m, 3, feedPerBird[d] / r));
            const CurrentCalcResult result = CurrentCalc(run, form);
            ++outcome.steps;
            if (result.completed() && m.LPErrorsByDiet(d) == 0) {
                const int day = std::clamp(static_cast<int>(TextToDouble(form.Text6)), 0, kMaxDay);
                out.integer(d).zone().integer(s).zone().text(feed.textMatrix(4, d)).zone();
                out.text(form.List1).zone().text(form.textCurrLivewt).zone().text(form.TextCurrFG).zone();
                out.text(form.Text6).zone().text(form.Text8).zone();
                out.text(FormatSig4(m.PartWt(std::clamp(m.FlockSex, 0, 2), kPectoral, day))).zone();
                for (int k = 1; k <= 5; ++k) {
                    out.text(k < feed.cols() ? feed.textMatrix(2, k) : std::string());
                    if (k < 5) out.zone();
                }
                out.endLine();
                // The cost per bird as the run showed it: the step the farm would choose.
                const double cost = TextToDouble(form.Text8);
                CalorieScanOutcome::Lowest& low = outcome.lowest[d];
                if (!form.Text8.empty() && (!low.found || cost < low.cost))
                    low = {true, s, cost, feed.textMatrix(4, d), form.Text8};
            } else {
                ++outcome.notWritten;
            }
            if (progress) progress(outcome.steps, total);
        }
    }
    // The restrictions and feed cells as they were, and the flock shown as it was.
    m.NutRestrict = restrictions;
    for (int d = 1; d <= diets; ++d) feed.setTextMatrix(3, d, feedCells[d]);
    CurrentCalc(run, form);
    report.reset();
    outcome.ran = true;
    const std::filesystem::path log = locationFile(m, "LCCalorie.txt");
    try {
        out.save(log);
    } catch (const FileError& e) {
        ctx.prompter.message(failureText(m, e));
        return outcome;
    }
    outcome.log = log.string();
    // The report names the scan once, where its steps are.
    if (!m.ReportText.empty())
        m.ReportText +=
            langTextWith(m, kTextCalorieScanInReport, {std::to_string(outcome.steps), outcome.log}) + "\n";
    // What the scan found, in one message: where the log is and each diet's cheapest step.
    std::string said = langTextWith(m, kTextCalorieScanWritten, {outcome.log});
    for (int d = 1; d <= diets; ++d) {
        const CalorieScanOutcome::Lowest& low = outcome.lowest[d];
        said += "\n";
        said += low.found
                    ? langTextWith(m, kTextCalorieScanLowest,
                                   {std::to_string(d), low.costText, low.energy, std::to_string(low.step)})
                    : langTextWith(m, kTextCalorieScanNoStep, {std::to_string(d)});
    }
    if (outcome.notWritten > 0)
        said += "\n" + langTextWith(m, kTextCalorieScanLeftOut,
                                    {std::to_string(outcome.notWritten), std::to_string(outcome.steps),
                                     log.filename().string()});
    ctx.prompter.message(said);
    return outcome;
}

}  // namespace avistrel::core
