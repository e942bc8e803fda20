#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <system_error>

#include "host/loader/output_folder.h"

namespace zphost {

namespace fs = std::filesystem;

namespace {

// Output files are written as bytes, the C runtime translating no line ends.
int OpenWide(const fs::path& path, int flags) {
    return ::_wopen(path.c_str(), flags | O_BINARY, _S_IREAD | _S_IWRITE);
}

}  // namespace

OutputFolder::OutputFolder(const fs::path& target)
    : folder_(target.has_parent_path() ? target.parent_path() : fs::path(".")), target_(target.filename()) {}

OutputFolder::~OutputFolder() = default;

bool OutputFolder::Open(std::string&) { return true; }

int OutputFolder::CreateNew(const std::string& name) { return OpenWide(folder_ / name, O_WRONLY | O_CREAT | O_EXCL); }

void OutputFolder::SetPermissions(const std::string& name, fs::perms permissions) {
    std::error_code ec;
    fs::permissions(folder_ / name, permissions, ec);
}

bool OutputFolder::MoveOverTarget(const std::string& name, std::string& error) {
    std::error_code ec;
    fs::rename(folder_ / name, folder_ / target_, ec);  // MoveFileExW, replacing the old file
    if (ec) error = ec.message();
    return !ec;
}

void OutputFolder::Remove(const std::string& name) {
    std::error_code ec;
    fs::remove(folder_ / name, ec);
}

int OpenForWriting(const fs::path& path) { return OpenWide(path, O_WRONLY | O_CREAT | O_TRUNC); }

bool MayWrite(const fs::path& path) { return ::_waccess(path.c_str(), 2) == 0; }

}  // namespace zphost
