// The main window's grids, shown and hidden, as cell tables the window's rules fill and read.
#pragma once

#include "core/grid/grid.h"

namespace avistrel::core {

// The run comparison window's grids. The main window's tracking procedures write them after every
// Current Calc, whether the window is open or not; the window shows them as they are.
struct TrackingGrids {
    Grid griddiff{"griddiff", 50, 5, 1, 1};
    Grid GridInitDiet{"GridInitDiet", 124, 7, 1, 1};
    Grid Gridinitform{"Gridinitform", 131, 9, 1, 1};
    Grid gridprevdiet{"gridprevdiet", 124, 7, 1, 1};
    Grid gridprevform{"gridprevform", 131, 9, 1, 1};
};

// Every grid of the main window under its own name. The window shows the first nine; the others
// hold copies of earlier runs and are never shown.
struct MainGrids {
    // Calibration tab
    Grid GridCalibFeed{"GridCalibFeed", 124, 7, 1, 1};
    Grid gridCalibTemp{"gridCalibTemp", 16, 2, 1, 1};
    Grid GridCalibNo{"GridCalibNo", 8, 3, 1, 1};
    // Current flock tab
    Grid GridCurrFeed{"GridCurrFeed", 124, 7, 1, 1};
    Grid GridCurrTemp{"GridCurrTemp", 20, 2, 1, 1};
    Grid Gridformula{"Gridformula", 110, 8, 1, 1};
    // Optimisation tab
    Grid GridOpt{"GridOpt", 16, 6, 1, 1};
    // Ingredient testing tab
    Grid GridEnzIngred{"GridEnzIngred", 5, 4, 1, 1};
    Grid Gridoutcome{"Gridoutcome", 10, 6, 1, 1};

    // Hidden copies
    Grid gridsaver{"gridsaver", 124, 7, 1, 1};
    Grid Gridformsaver{"Gridformsaver", 21, 9, 1, 1};
    Grid gridprevdiet{"gridprevdiet", 124, 7, 1, 1};
    Grid gridprevform{"gridprevform", 131, 9, 1, 1};
    Grid GridInitDiet{"GridInitDiet", 124, 7, 1, 1};
    Grid Gridinitform{"Gridinitform", 21, 9, 1, 1};
    Grid griddiff{"griddiff", 50, 5, 1, 1};

    // What the run comparison window shows.
    TrackingGrids FrmTrack;
};

}  // namespace avistrel::core
