// The window settings file: window size and place, colour marking, amino-acid ratio choice, column widths and
// the nutrient-name file, kept from one run of the program to the next.
#include "core/main_window/window_settings.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/data/number_field.h"
#include "core/data/number_text.h"
#include "core/data/seq_file.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"
#include "core/data/told.h"
#include "core/data/value_ranges.h"

namespace avistrel::core {

namespace {

// The whole number a settings line holds: blanks skipped, "," taken as the decimal point, rounded
// half to even. nullopt when the line does not start with a number.
std::optional<long> lineNumber(std::string line) {
    const auto comma = line.find(',');
    if (comma != std::string::npos) line[comma] = '.';
    std::size_t used = 0;
    const double v = readLeadingNumber(line, &used);
    if (used == 0 || !std::isfinite(v) || std::fabs(v) > 2.0e9) return std::nullopt;
    return static_cast<long>(std::nearbyint(v));
}

}  // namespace

WindowSettings readWindowSettings(const std::filesystem::path& file, std::vector<Told>* problems) {
    WindowSettings s;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return s;
    std::vector<std::string> lines;
    try {
        lines = readTextLines(file);
    } catch (const FileError& e) {
        if (problems) problems->push_back(e.told());
        return s;
    }
    // A line's number held to its field's range; outside it the line is told and the default stays.
    // Returns whether the line's number was taken.
    auto take = [&](std::size_t index, auto& target, const NumberField& field) {
        if (index >= lines.size()) return false;
        const int line = static_cast<int>(index) + 1;
        const auto v = lineNumber(lines[index]);
        if (!v) {
            if (problems)
                problems->push_back(toldJoined(
                    {toldValue(file.filename().string() + " "), told(kTextFileLine), toldValue(" "),
                     toldNumber(static_cast<long>(line)), toldValue(": "), told(kTextSettingNotNumber)}));
            return false;
        }
        try {
            fileValueIn(static_cast<double>(*v), field, file, line);
        } catch (const FileError& e) {
            if (problems) problems->push_back(e.told());
            return false;
        }
        target = static_cast<std::remove_reference_t<decltype(target)>>(*v);
        return true;
    };
    // The choices are positions in their lists: colour marking off or on, and the ratio choices.
    const auto choice = [](int nameText, double last) {
        NumberField f{englishText(nameText), 0, last, false, 0, true};
        f.nameText = nameText;
        return f;
    };
    // The place takes any number a line holds (lineNumber keeps it within 2e9 either way): it is
    // brought on screen when the window is shown.
    const NumberField place{"", -2.0e9, 2.0e9, false, 0, true};
    // The size counts only when both lines are there.
    if (lines.size() >= 2) {
        const bool height = take(0, s.height, valueRange(ValueRange::WindowTwips));
        const bool width = take(1, s.width, valueRange(ValueRange::WindowTwips));
        s.sizeKept = height && width && s.height != 0 && s.width != 0;
        if (s.height == 0) s.height = 10100;
        if (s.width == 0) s.width = 16000;
    }
    take(2, s.checkColor, choice(kTextColourMarkingChoice, 1));
    take(3, s.ratioOption, choice(kTextRatioChoice, 2));
    take(4, s.colWidthCurrFeed, valueRange(ValueRange::ColumnTwips));
    take(5, s.colWidthFormula, valueRange(ValueRange::ColumnTwips));
    // The path is taken whole, commas and all.
    if (lines.size() >= 7) s.nutNameFile = lines[6];
    if (lines.size() >= 9) {
        long left = 0, top = 0;
        const bool leftTaken = take(7, left, place);
        const bool topTaken = take(8, top, place);
        s.placeKept = leftTaken && topTaken;
        if (s.placeKept) {
            s.left = left;
            s.top = top;
        }
    }
    return s;
}

void writeWindowSettings(const std::filesystem::path& file, const WindowSettings& settings) {
    SeqWriter out;
    out.single(static_cast<float>(settings.height)).endLine();
    out.single(static_cast<float>(settings.width)).endLine();
    out.integer(settings.checkColor).endLine();
    out.integer(settings.ratioOption).endLine();
    out.integer(settings.colWidthCurrFeed).endLine();
    out.integer(settings.colWidthFormula).endLine();
    if (!settings.nutNameFile.empty() || settings.placeKept) out.text(settings.nutNameFile).endLine();
    if (settings.placeKept) {
        out.integer(settings.left).endLine();
        out.integer(settings.top).endLine();
    }
    out.save(file);
}

ScreenRect keptOnScreen(ScreenRect window, const ScreenRect& area) {
    if (area.width <= 0 || area.height <= 0) return window;
    window.width = std::clamp(window.width, 0, area.width);
    window.height = std::clamp(window.height, 0, area.height);
    window.left = std::clamp(window.left, area.left, area.left + area.width - window.width);
    window.top = std::clamp(window.top, area.top, area.top + area.height - window.height);
    return window;
}

long ratioOptionOf(bool proteinRatio, bool lysineRatio) {
    if (lysineRatio) return 2;
    if (proteinRatio) return 1;
    return 0;
}

}  // namespace avistrel::core
