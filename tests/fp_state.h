// A host's floating-point state as a test host sets and reads it: the x87
// control word, the x87 status flags and MXCSR. x86 only.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace zpxg::testing {

struct FpState {
    uint16_t controlWord;
    uint16_t statusFlags;  // the x87 status word's exception and summary bits
    uint32_t mxcsr;

    bool operator==(const FpState&) const = default;

    std::string Text() const {
        char text[64];
        std::snprintf(text, sizeof text, "CW %04x, x87 flags %02x, MXCSR %08x", controlWord, statusFlags,
                      static_cast<unsigned>(mxcsr));
        return text;
    }
};

struct HostFpSetting {
    const char* name;
    uint16_t controlWord;
    uint32_t mxcsr;       // its flags included
    uint16_t x87Flags;    // raised in the x87 status word
};

// A Delphi or C++Builder program: invalid operation, zero divide and
// overflow unmasked on both units, 53-bit precision, round to nearest.
inline constexpr HostFpSetting kDelphiHost = {"Delphi host", 0x1332, 0x1900, 0};

// The x87 status word's bits 0-7: the six exception flags, stack fault and
// the error summary.
inline constexpr uint16_t kX87StatusFlags = 0x00FF;

#if defined(__i386__) || defined(__x86_64__)
inline constexpr bool kFpStateKnown = true;

// Clears the x87 flags first: a flag pending under an unmasking control
// word would trap at the next x87 instruction. Flags to raise go into the
// status word through fldenv, which sets them without trapping; one that
// the control word unmasks, with the error summary (0x80), traps at the
// next x87 instruction that waits.
inline void SetFpState(uint16_t controlWord, uint32_t mxcsr, uint16_t x87Flags = 0) {
    asm volatile("fnclex\n\tfldcw %0" : : "m"(controlWord) : "memory");
    asm volatile("ldmxcsr %0" : : "m"(mxcsr) : "memory");
    if (x87Flags != 0) {
        uint16_t environment[14];  // fnstenv's 28 bytes; the status word at byte 4
        asm volatile("fnstenv %0" : "=m"(environment) : : "memory");
        environment[0] = controlWord;  // fnstenv masks every exception
        environment[2] = static_cast<uint16_t>((environment[2] & ~kX87StatusFlags) | x87Flags);
        asm volatile("fldenv %0" : : "m"(environment) : "memory");
    }
}

inline void SetFpState(const HostFpSetting& host) { SetFpState(host.controlWord, host.mxcsr, host.x87Flags); }

inline FpState ReadFpState() {
    uint16_t controlWord = 0;
    uint16_t status = 0;
    uint32_t mxcsr = 0;
    asm volatile("fnstcw %0" : "=m"(controlWord) : : "memory");
    asm volatile("fnstsw %0" : "=m"(status) : : "memory");
    asm volatile("stmxcsr %0" : "=m"(mxcsr) : : "memory");
    return {controlWord, static_cast<uint16_t>(status & kX87StatusFlags), mxcsr};
}
#else
inline constexpr bool kFpStateKnown = false;
inline void SetFpState(uint16_t, uint32_t, uint16_t = 0) {}
inline void SetFpState(const HostFpSetting&) {}
inline FpState ReadFpState() { return {}; }
#endif

}  // namespace zpxg::testing
