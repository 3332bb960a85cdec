// The guidance pages of the main window's tabs, in English and Portuguese.
#pragma once

#include <string>

namespace avistrel::core {

// The pages: 0 calibration, 1 current flock, 2 optimisation, 3 further tools, 4 ingredient testing.
inline constexpr int kHelpTopics = 5;

// The page of a topic; Portuguese for language 1, English for any other. Empty for an unknown topic.
std::string helpText(int topic, int language);

// Where the help window puts its text at a window size (twips).
struct HelpLayout {
    int labelWidth = 0;
    int labelHeight = 0;
    int pointSize = 8;
};
// labelWidth is the label's present width, kept when the window is narrower than 9075.
HelpLayout helpLayout(int width, int height, int labelWidth);

}  // namespace avistrel::core
