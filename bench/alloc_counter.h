// Counts the heap allocations made through operator new in the benchmark program, so that a
// benchmark can show that its hot path allocates nothing.
#pragma once

#include <cstddef>

namespace avistrel::bench {

// Number of operator new calls since the program started.
std::size_t allocationCount();

}  // namespace avistrel::bench
