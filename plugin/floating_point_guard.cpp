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

// The x87 status word's six exception flags, stack fault and error summary.
// The summary is set while an unmasked exception is pending.
constexpr uint16_t kX87Flags = 0x00FF;
constexpr uint16_t kErrorSummary = 0x0080;

// What fnstenv stores (28 bytes in 32-bit protected mode and in 64-bit
// mode): the control and status words first, each in 32 bits.
struct X87Environment {
    uint16_t controlWord;
    uint16_t unused1;
    uint16_t statusWord;
    uint16_t unused2;
    uint32_t tagsAndLastInstruction[5];
};
static_assert(sizeof(X87Environment) == 28);

// The host's control word with exactly the host's flags. Only fldenv sets
// the status word's flags, and it is slow, so it is kept for the calls that
// raised an x87 flag the host did not have.
[[gnu::noinline]] void RestoreWithFlags(uint16_t controlWord, uint16_t statusWord) {
    X87Environment environment;
    asm volatile("fnstenv %0" : "=m"(environment) : : "memory");
    environment.controlWord = controlWord;
    environment.statusWord = static_cast<uint16_t>((environment.statusWord & ~kX87Flags) | (statusWord & kX87Flags));
    asm volatile("fldenv %0" : : "m"(environment) : "memory");
}

}  // namespace

// Reading a word is cheap and loading one is not: a word is loaded only
// where it differs, so a host already in the plug-in's state (a Windows
// program's default) pays almost nothing. fnstcw, fnstsw and stmxcsr do not
// wait, so a flag the host left pending does not trap here. Such a flag
// would trap at the plug-in's first x87 instruction: it is cleared for the
// call and comes back on the way out.
FloatingPointGuard::FloatingPointGuard() noexcept {
    asm volatile("fnstcw %0" : "=m"(controlWord_) : : "memory");
    asm volatile("fnstsw %0" : "=m"(statusWord_) : : "memory");
    asm volatile("stmxcsr %0" : "=m"(mxcsr_) : : "memory");
    if (statusWord_ & kErrorSummary) asm volatile("fnclex" : : : "memory");
    if (controlWord_ != kPluginControlWord) asm volatile("fldcw %0" : : "m"(kPluginControlWord) : "memory");
    if (mxcsr_ != kPluginMxcsr) asm volatile("ldmxcsr %0" : : "m"(kPluginMxcsr) : "memory");
}

// MXCSR holds its flags beside its masks: loading it restores both.
FloatingPointGuard::~FloatingPointGuard() {
    uint16_t statusWord;
    asm volatile("fnstsw %0" : "=m"(statusWord) : : "memory");
    if (((statusWord ^ statusWord_) & kX87Flags) != 0) {
        RestoreWithFlags(controlWord_, statusWord_);
    } else if (controlWord_ != kPluginControlWord) {
        asm volatile("fldcw %0" : : "m"(controlWord_) : "memory");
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
