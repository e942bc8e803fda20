// The C interface of web/zpxg_web.h: the plug-in linked in, each request run
// with standard output and standard error held in memory for the page.
#include "web/zpxg_web.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "host/cli/input_file.h"
#include "host/cli/output_file.h"
#include "host/loader/in_process_plugin.h"
#include "web/page_requests.h"

namespace {

struct Core {
    zphost::InProcessPlugin plugin;
    std::vector<uint8_t> buffer;  // what the page fills
    std::vector<uint8_t> file;    // what zpw_file gave last
    std::string output;
    std::string errors;
};

Core& TheCore() {
    static Core core;
    return core;
}

// A file of the core's own: a name with no folder in it.
bool IsPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name != "-" && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos;
}

// Standard output and standard error into strings while a request runs.
class HeldStreams {
public:
    HeldStreams() : out_(std::cout.rdbuf(outText_.rdbuf())), err_(std::cerr.rdbuf(errText_.rdbuf())) {}
    ~HeldStreams() {
        std::cout.rdbuf(out_);
        std::cerr.rdbuf(err_);
    }
    HeldStreams(const HeldStreams&) = delete;
    HeldStreams& operator=(const HeldStreams&) = delete;

    std::string Output() const { return outText_.str(); }
    std::string Errors() const { return errText_.str(); }

private:
    std::ostringstream outText_, errText_;
    std::streambuf* out_;
    std::streambuf* err_;
};

}  // namespace

extern "C" {

uint32_t zpw_interface_version(void) { return ZPW_INTERFACE_VERSION; }

uint8_t* zpw_buffer(uint32_t size) {
    try {
        TheCore().buffer.assign(size + 1u, 0);  // never empty, so never null
        return TheCore().buffer.data();
    } catch (...) {
        return nullptr;
    }
}

int32_t zpw_put_file(const char* name, const uint8_t* bytes, uint32_t size) {
    if (!name || !IsPlainName(name) || (!bytes && size > 0)) return 0;
    try {
        std::string error;
        return zphost::WriteWholeFile(name, std::string(reinterpret_cast<const char*>(bytes), size), error) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

const uint8_t* zpw_file(const char* name, uint32_t* size) {
    Core& core = TheCore();
    if (size) *size = 0;
    std::string error;
    try {
        if (!name || !IsPlainName(name) || !zphost::ReadInput(name, core.file, error)) return nullptr;
    } catch (...) {
        return nullptr;
    }
    if (size) *size = static_cast<uint32_t>(core.file.size());
    core.file.push_back(0);  // a file of no bytes still has an address
    return core.file.data();
}

int32_t zpw_run(const char* words, uint32_t count) {
    Core& core = TheCore();
    int32_t status = 1;
    try {
        std::vector<std::string> args;
        for (uint32_t k = 0; k < count && words; ++k) {
            args.emplace_back(words);
            words += args.back().size() + 1;
        }
        HeldStreams held;
        try {
            status = zpxg::web::RunRequest(core.plugin, args);
        } catch (const std::exception& e) {
            std::cerr << "zphost: " << e.what() << '\n';
            status = 1;
        }
        core.output = held.Output();
        core.errors = held.Errors();
    } catch (...) {
        core.output.clear();
        core.errors = "zphost: out of memory\n";
        status = 1;
    }
    return status;
}

const uint8_t* zpw_output(uint32_t* size) {
    const std::string& output = TheCore().output;
    if (size) *size = static_cast<uint32_t>(output.size());
    return reinterpret_cast<const uint8_t*>(output.c_str());
}

const char* zpw_errors(void) { return TheCore().errors.c_str(); }

}  // extern "C"
