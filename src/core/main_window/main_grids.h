// The main window's grids are declared with what every window shares; this name stays for the
// windows that still include it here.
#pragma once

#include "core/workspace/main_grids.h"
