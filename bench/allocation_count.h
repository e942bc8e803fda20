// Heap allocations made by this program so far, counted by the replaced
// global operator new.
#pragma once

#include <cstdint>

namespace zpxg::bench {

uint64_t AllocationCount();

}  // namespace zpxg::bench
