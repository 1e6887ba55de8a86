#pragma once

#include <cstdint>

namespace saver::testing {

// Number of calls of the global operator new so far in this program (the test program
// replaces it with a counting one).
int64_t AllocationCount();

}  // namespace saver::testing
