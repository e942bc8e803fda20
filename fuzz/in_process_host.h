// zphost's side of a fuzz target: the plug-in linked in process, as the
// benchmarks and the web page link it, with the scripted user who answers its
// dialogs, made once and kept for every input. zphost's messages on standard
// error go nowhere: the target's own findings are printed through stdio.
#pragma once

#include <iostream>

#include "fuzz/fuzz_check.h"
#include "host/user/in_process_host.h"

namespace zpxg::fuzz {

struct FuzzHost : zphost::InProcessHost {
    FuzzHost() {
        ZPXG_FUZZ_CHECK(user != nullptr, "no scripted user: %s", error.c_str());
        std::cerr.rdbuf(&sink);
    }
};

inline FuzzHost& TheHost() {
    static FuzzHost host;
    return host;
}

}  // namespace zpxg::fuzz
