// The window settings file: window size and place, colour marking, amino-acid ratio choice, column widths and
// the nutrient-name file, kept from one run of the program to the next.
#include "core/main_window/window_settings.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/data/number_text.h"
#include "core/data/seq_file.h"
#include "core/data/text_file.h"
#include "core/data/text_ids.h"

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
    auto take = [&](std::size_t index, auto& target) {
        if (index >= lines.size()) return;
        if (const auto v = lineNumber(lines[index]))
            target = static_cast<std::remove_reference_t<decltype(target)>>(*v);
        else if (problems)
            problems->push_back(toldJoined({toldValue(file.filename().string() + " "), told(kTextFileLine),
                                            toldValue(" "), toldNumber(static_cast<long>(index) + 1),
                                            toldValue(": "), told(kTextSettingNotNumber)}));
    };
    // The size counts only when both lines are there.
    if (lines.size() >= 2) {
        take(0, s.height);
        take(1, s.width);
        s.sizeKept = lineNumber(lines[0]) && lineNumber(lines[1]) && s.height != 0 && s.width != 0;
        if (s.height == 0) s.height = 10100;
        if (s.width == 0) s.width = 16000;
    }
    take(2, s.checkColor);
    take(3, s.ratioOption);
    take(4, s.colWidthCurrFeed);
    take(5, s.colWidthFormula);
    // The path is taken whole, commas and all.
    if (lines.size() >= 7) s.nutNameFile = lines[6];
    if (lines.size() >= 9) {
        long left = 0, top = 0;
        take(7, left);
        take(8, top);
        s.placeKept = lineNumber(lines[7]) && lineNumber(lines[8]);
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
