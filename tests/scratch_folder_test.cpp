// The tests' scratch folders: made where TMPDIR says, one for each object,
// and gone with everything in them when the object goes.
#include "tests/scratch_folder.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace zpxg::testing {
namespace {

namespace fs = std::filesystem;

// TMPDIR set for one scope, and put back as it was.
class TmpdirFor {
public:
    explicit TmpdirFor(const fs::path& folder) {
        if (const char* old = getenv("TMPDIR")) old_ = old;
        setenv("TMPDIR", folder.c_str(), 1);
    }
    ~TmpdirFor() {
        if (old_) {
            setenv("TMPDIR", old_->c_str(), 1);
        } else {
            unsetenv("TMPDIR");
        }
    }
    TmpdirFor(const TmpdirFor&) = delete;
    TmpdirFor& operator=(const TmpdirFor&) = delete;

private:
    std::optional<std::string> old_;
};

TEST(ScratchFolder, IsMadeInTmpdirAndGoesWithAllItHolds) {
    const ScratchFolder outer;
    fs::path made;
    {
        const TmpdirFor tmpdir(outer.Path());
        const ScratchFolder scratch;
        made = scratch.Path();
        EXPECT_EQ(made.parent_path(), outer.Path());
        ASSERT_TRUE(fs::is_directory(made));
        // What a test leaves in it: a file, and a folder with a file of its own.
        std::ofstream(scratch.File("out.syx")) << "bytes";
        fs::create_directory(made / "findings");
        std::ofstream(made / "findings" / "crash") << "bytes";
        ASSERT_TRUE(fs::exists(made / "findings" / "crash"));
    }
    EXPECT_FALSE(fs::exists(made));
    EXPECT_TRUE(fs::is_empty(outer.Path()));
}

TEST(ScratchFolder, EachObjectHasItsOwn) {
    const ScratchFolder first, second;
    EXPECT_NE(first.Path(), second.Path());
}

}  // namespace
}  // namespace zpxg::testing
