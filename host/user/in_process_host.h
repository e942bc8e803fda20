// The plug-in linked into the program itself, with the scripted user who
// answers its dialogs and an output that keeps what the user shows: the host
// of the benchmarks and the fuzz targets, made once and kept for every call,
// so that a call pays only for itself. Whoever includes this links the
// plug-in's objects (zpxg_plugin).
#pragma once

#include <memory>
#include <ostream>
#include <streambuf>
#include <string>

#include "host/loader/in_process_plugin.h"
#include "host/user/scripted_user.h"

namespace zphost {

// An output that keeps nothing, so that formatting is measured and not the
// growth of a string.
class DiscardBuffer final : public std::streambuf {
protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

struct InProcessHost {
    InProcessPlugin plugin;
    DiscardBuffer sink;
    std::ostream discard{&sink};
    std::string error;  // why there is no user
    std::unique_ptr<ScriptedUser> user = ScriptedUser::Create(plugin, discard, error);
};

}  // namespace zphost
