// The web page's core run natively: its files are files of a scratch
// working folder, and a request's reply is caught as the page catches it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/scratch_folder.h"
#include "web/zpxg_web.h"

namespace zpxg::testing {

struct Reply {
    int status = 0;
    std::string out, err;
};

// The core's files are files of the working folder in a native build.
class InScratchFolder {
protected:
    InScratchFolder() : was_(std::filesystem::current_path()) { std::filesystem::current_path(scratch_.Path()); }
    ~InScratchFolder() { std::filesystem::current_path(was_); }

    static void Put(const std::string& name, const std::vector<uint8_t>& bytes) {
        ASSERT_EQ(zpw_put_file(name.c_str(), bytes.data(), static_cast<uint32_t>(bytes.size())), 1);
    }

    static Reply Request(const std::vector<std::string>& words) {
        std::string joined;
        for (const std::string& w : words) joined.append(w).push_back('\0');
        Reply r;
        r.status = zpw_run(joined.c_str(), static_cast<uint32_t>(words.size()));
        uint32_t size = 0;
        const uint8_t* out = zpw_output(&size);
        r.out.assign(reinterpret_cast<const char*>(out), size);
        r.err = zpw_errors();
        return r;
    }

private:
    const ScratchFolder scratch_;
    const std::filesystem::path was_;
};

}  // namespace zpxg::testing
