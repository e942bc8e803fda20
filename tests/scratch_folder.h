// A folder of one test's own under the temporary folder, for the files the
// test writes and hands to zphost. The folder and all it holds go when the
// object does, so a test leaves nothing behind whether it passed or failed
// (a failed ASSERT returns from the test body through this destructor too).
// A folder that cannot be made throws, which GoogleTest reports as a failure.
#pragma once

#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

namespace zpxg::testing {

class ScratchFolder {
public:
    // temp_directory_path() honours TMPDIR; mkdtemp makes the name unique
    // among the test processes ctest runs side by side.
    ScratchFolder() {
        std::string name = (std::filesystem::temp_directory_path() / "zpxg-test.XXXXXX").string();
        if (mkdtemp(name.data()) == nullptr) {
            throw std::filesystem::filesystem_error("no scratch folder could be made", name,
                                                    std::error_code(errno, std::generic_category()));
        }
        path_ = name;
    }

    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    // The path of NAME in this folder, for a command line.
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

}  // namespace zpxg::testing
