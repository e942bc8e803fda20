#include "plugin/floating_point_guard.h"

namespace zpxg {

#if defined(__i386__) || defined(__x86_64__)

namespace {

// x87: every exception masked (bits 0-5), 53-bit precision (bits 8-9 = 10),
// round to nearest (bits 10-11 = 00).
constexpr uint16_t kPluginControlWord = 0x027F;
// SSE: every exception masked (bits 7-12), round to nearest, no flag set,
// denormals neither flushed nor read as zero.
constexpr uint32_t kPluginMxcsr = 0x1F80;

}  // namespace

// fnstenv and stmxcsr do not wait: a flag the host left pending does not
// trap here. The host's pending flags are cleared for the call and come
// back with its environment.
FloatingPointGuard::FloatingPointGuard() noexcept {
    asm volatile("fnstenv %0" : "=m"(x87_) : : "memory");
    asm volatile("stmxcsr %0" : "=m"(mxcsr_) : : "memory");
    asm volatile("fnclex\n\tfldcw %0" : : "m"(kPluginControlWord) : "memory");
    asm volatile("ldmxcsr %0" : : "m"(kPluginMxcsr) : "memory");
}

// fldenv loads the host's status word whole, so the flags raised during the
// call go with it.
FloatingPointGuard::~FloatingPointGuard() {
    asm volatile("fldenv %0" : : "m"(x87_) : "memory");
    asm volatile("ldmxcsr %0" : : "m"(mxcsr_) : "memory");
}

#else

FloatingPointGuard::FloatingPointGuard() noexcept {
    std::feholdexcept(&environment_);
    std::fesetround(FE_TONEAREST);
}

FloatingPointGuard::~FloatingPointGuard() { std::fesetenv(&environment_); }

#endif

}  // namespace zpxg
