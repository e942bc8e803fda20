// Calls a stdcall function through a pointer and measures what it did to
// the stack: the only way to see from the caller whether a function really
// removed its own arguments, as a frame-pointer caller hides a mismatch.
#pragma once

#include <cstdint>

extern "C" {

// Pushes `count` 32-bit arguments (args[0] last, so that it lands on top),
// calls `fn`, and stores in *stackDelta how far the stack pointer ended from
// where it was before the pushes: 0 when the callee removed exactly
// 4 * count bytes, -4 * count for a callee that removed none. The stack is
// put right either way. Returns the callee's EAX.
uint32_t __cdecl zphostCallStdcall(const void* fn, const uint32_t* args, uint32_t count, int32_t* stackDelta);

}
