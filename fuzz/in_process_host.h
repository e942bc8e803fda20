// zphost's side of a fuzz target: the plug-in linked in process, as the
// benchmarks and the web page link it, with the scripted user who answers its dialogs. Made
// once and kept for every input, so that an input pays only for its own
// calls. zphost's messages on standard error go nowhere: the target's own
// findings are printed through stdio.
#pragma once

#include <iostream>
#include <memory>
#include <streambuf>
#include <string>

#include "host/loader/in_process_plugin.h"
#include "fuzz/fuzz_check.h"
#include "host/user/scripted_user.h"

namespace zpxg::fuzz {

// An output that keeps nothing.
class Discard final : public std::streambuf {
protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

struct InProcessHost {
    zphost::InProcessPlugin plugin;
    std::unique_ptr<zphost::ScriptedUser> user;
    Discard sink;
    std::ostream discard{&sink};

    InProcessHost() {
        std::string error;
        user = zphost::ScriptedUser::Create(plugin, discard, error);
        ZPXG_FUZZ_CHECK(user != nullptr, "no scripted user: %s", error.c_str());
        std::cerr.rdbuf(&sink);
    }
};

inline InProcessHost& TheHost() {
    static InProcessHost host;
    return host;
}

}  // namespace zpxg::fuzz
