// How the main window's parts grow with the window, in twips.
#include "core/main_window/layout.h"

#include <algorithm>

namespace avistrel::core {

MainLayout mainLayout(int width, int height) {
    MainLayout l;
    l.extraWidth = std::max(width - 13800, 0);
    l.extraHeight = height >= 7875 ? std::max(height - 7950, 0) : 0;
    l.tabWidth = 13710 + l.extraWidth;
    l.tabHeight = 7215 + l.extraHeight;
    l.dietGridHeight = 4305 + l.extraHeight;
    l.targetBlockLow = l.tabHeight >= 9195;
    l.profitShown = l.tabHeight >= 9780;
    return l;
}

int calibFeedColumnWidth(int gridWidth) { return (gridWidth - 1140) / 6; }

}  // namespace avistrel::core
