// How the main window's parts grow with the window, in twips.
#pragma once

namespace avistrel::core {

struct MainLayout {
    int extraWidth = 0;   // beyond the design width
    int extraHeight = 0;  // beyond the design height
    int tabWidth = 0;
    int tabHeight = 0;
    int dietGridHeight = 0;       // the current flock's diet, formula and temperature grids
    bool targetBlockLow = false;  // the growth-target block moves down in a tall tab
    bool profitShown = false;     // profit per bird only in a tall tab
};

// The layout for a window of width x height twips; nothing shrinks below the design layout.
MainLayout mainLayout(int width, int height);

// Width of each diet column of the calibration diet grid of a given width.
int calibFeedColumnWidth(int gridWidth);

}  // namespace avistrel::core
