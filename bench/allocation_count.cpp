// Every global operator new of the program, replaced to count its calls.
// The plug-in's work should take nothing from the heap: its texts, lists and
// dialogs live in fixed storage.
#include "bench/allocation_count.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Counts calls, not successes: it goes up before the allocator is asked. Relaxed order is enough
// for these three, as each is a plain number that guards no other data.
std::atomic<uint64_t> gAllocations{0};
// Measured in usable block sizes rather than requested ones, because a plain delete is told no
// size and must subtract exactly what was added.
std::atomic<uint64_t> gInUse{0};
std::atomic<uint64_t> gPeak{0};

// What the allocator gave out, counted in and out.
void* Counted(void* p) {
    // fetch_add gives the total before this block, so its size is added once more: 100 in use and
    // a block of 24 make 124.
    const uint64_t now = gInUse.fetch_add(malloc_usable_size(p), std::memory_order_relaxed) + malloc_usable_size(p);
    // A failed exchange reloads the peak, so the loop ends once this total is stored or another
    // thread has stored one at least as high.
    for (uint64_t peak = gPeak.load(std::memory_order_relaxed);
         now > peak && !gPeak.compare_exchange_weak(peak, now, std::memory_order_relaxed);) {
    }
    return p;
}

void Free(void* p) noexcept {
    // The size has to be read while the block is still allocated. Null holds nothing and is not
    // counted.
    if (p) gInUse.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
    std::free(p);
}

void* Allocate(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc may answer a size of 0 with null, which would look like a failure here, so one byte
    // is asked for.
    if (void* p = std::malloc(size ? size : 1)) return Counted(p);
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    // Rounding up by whole alignments: 100 bytes at alignment 64 become 163 / 64 * 64 = 128.
    const auto a = static_cast<std::size_t>(align);
    // aligned_alloc wants a size that is a multiple of the alignment.
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return Counted(p);
    throw std::bad_alloc();
}

}  // namespace

namespace zpxg::bench {

uint64_t AllocationCount() { return gAllocations.load(std::memory_order_relaxed); }

uint64_t HeapInUse() { return gInUse.load(std::memory_order_relaxed); }

uint64_t HeapPeak() { return gPeak.load(std::memory_order_relaxed); }

// Starting from the bytes in use, not from 0, keeps the peak from ever reading below what was
// already held.
void ResetHeapPeak() { gPeak.store(gInUse.load(std::memory_order_relaxed), std::memory_order_relaxed); }

}  // namespace zpxg::bench

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
// The exception has to be caught here: leaving a noexcept function with it would end the program.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }

// Every form of delete ends in Free, since free also takes blocks from aligned_alloc and the size
// is looked up from the block itself.
void operator delete(void* p) noexcept { Free(p); }
void operator delete[](void* p) noexcept { Free(p); }
void operator delete(void* p, std::size_t) noexcept { Free(p); }
void operator delete[](void* p, std::size_t) noexcept { Free(p); }
void operator delete(void* p, std::align_val_t) noexcept { Free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { Free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { Free(p); }
