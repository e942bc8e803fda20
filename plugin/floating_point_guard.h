// The host's floating-point state, set aside for the length of one call.
//
// Hosts of this kind often run with exceptions unmasked (a Delphi program:
// x87 control word 0x1332, MXCSR 0x1900, so invalid operation, zero divide
// and overflow trap). The plug-in's code is written for the C default
// instead. On entry the guard saves the host's x87 control word and status
// flags and its MXCSR, and sets every exception masked, rounding to nearest
// and 53-bit precision; on the way out it puts the host's back exactly, its
// flags included, so that no flag the plug-in raised is left pending to
// trap at the host's next x87 instruction.
#pragma once

#include <cstdint>

#if !defined(__i386__) && !defined(__x86_64__)
#include <cfenv>
#endif

namespace zpxg {

class FloatingPointGuard {
public:
    FloatingPointGuard() noexcept;
    ~FloatingPointGuard();
    FloatingPointGuard(const FloatingPointGuard&) = delete;
    FloatingPointGuard& operator=(const FloatingPointGuard&) = delete;

private:
#if defined(__i386__) || defined(__x86_64__)
    uint16_t controlWord_;
    uint16_t statusWord_;
    uint32_t mxcsr_;
#else
    std::fenv_t environment_;
#endif
};

}  // namespace zpxg
