// A failed property stops the fuzzer with a message, as a crash would.
#pragma once

#include <cstdio>
#include <cstdlib>

// The do/while makes this one statement, usable in an unbraced if with an else. The condition is
// evaluated once, the message arguments only on failure, so they must have no side effects that
// the caller needs.
#define ZPXG_FUZZ_CHECK(condition, ...)                                        \
    do {                                                                       \
        if (!(condition)) {                                                    \
            std::fprintf(stderr, "fuzz check failed: %s: ", #condition);       \
            std::fprintf(stderr, __VA_ARGS__);                                 \
            std::fprintf(stderr, "\n");                                        \
            std::abort();                                                      \
        }                                                                      \
    } while (0)
