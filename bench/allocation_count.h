// Heap allocations made by this program so far, counted by the replaced
// global operator new, and the bytes they hold.
#pragma once

#include <cstdint>

namespace zpxg::bench {

uint64_t AllocationCount();

// The heap's bytes in use (as the allocator gives them out), and the most
// in use since the last ResetHeapPeak, which starts from what is in use now.
uint64_t HeapInUse();
uint64_t HeapPeak();
void ResetHeapPeak();

}  // namespace zpxg::bench
