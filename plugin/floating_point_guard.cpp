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

// The x87 exception flags, bits 0-5 of the status word.
constexpr uint16_t kX87Flags = 0x3F;

// Reading the words is cheap; loading one is not, so the guard loads only
// what differs from what it needs, and a host already in the plug-in's state
// pays almost nothing. fnstsw, fnstcw, fnstenv and stmxcsr do not wait: a
// flag the host left pending does not trap here.
FloatingPointGuard::FloatingPointGuard() noexcept {
    uint16_t status;
    asm volatile("fnstsw %0" : "=m"(status) : : "memory");
    asm volatile("fnstcw %0" : "=m"(controlWord_) : : "memory");
    asm volatile("stmxcsr %0" : "=m"(mxcsr_) : : "memory");
    wholeEnvironment_ = (status & kX87Flags) != 0;
    if (wholeEnvironment_) {
        // The host's pending flags are cleared for the call and come back
        // with its environment.
        asm volatile("fnstenv %0\n\tfnclex\n\tfldcw %1" : "=m"(x87_) : "m"(kPluginControlWord) : "memory");
    } else if (controlWord_ != kPluginControlWord) {
        asm volatile("fldcw %0" : : "m"(kPluginControlWord) : "memory");
    }
    if (mxcsr_ != kPluginMxcsr) asm volatile("ldmxcsr %0" : : "m"(kPluginMxcsr) : "memory");
}

// Whatever the call raised is cleared before the host's words come back, so
// that no flag is left pending to trap at its next instruction.
FloatingPointGuard::~FloatingPointGuard() {
    if (wholeEnvironment_) {
        // fldenv loads the host's status word whole, its flags with it.
        asm volatile("fldenv %0" : : "m"(x87_) : "memory");
    } else {
        uint16_t status;
        asm volatile("fnstsw %0" : "=m"(status) : : "memory");
        if ((status & kX87Flags) != 0) asm volatile("fnclex" : : : "memory");
        if (controlWord_ != kPluginControlWord) asm volatile("fldcw %0" : : "m"(controlWord_) : "memory");
    }
    uint32_t mxcsr;
    asm volatile("stmxcsr %0" : "=m"(mxcsr) : : "memory");
    if (mxcsr != mxcsr_) asm volatile("ldmxcsr %0" : : "m"(mxcsr_) : "memory");
}

#else

FloatingPointGuard::FloatingPointGuard() noexcept {
    std::feholdexcept(&environment_);
    std::fesetround(FE_TONEAREST);
}

FloatingPointGuard::~FloatingPointGuard() { std::fesetenv(&environment_); }

#endif

}  // namespace zpxg
