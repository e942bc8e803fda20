#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host/loader/output_folder.h"

namespace zphost {

namespace fs = std::filesystem;

OutputFolder::OutputFolder(const fs::path& target)
    : folder_(target.has_parent_path() ? target.parent_path() : fs::path(".")), target_(target.filename()) {}

OutputFolder::~OutputFolder() {
    if (fd_ >= 0) ::close(fd_);
}

bool OutputFolder::Open(std::string& error) {
    fd_ = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) error = std::strerror(errno);
    return fd_ >= 0;
}

int OutputFolder::CreateNew(const std::string& name) {
    return ::openat(fd_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}

void OutputFolder::SetPermissions(const std::string& name, fs::perms permissions) {
    ::fchmodat(fd_, name.c_str(), static_cast<mode_t>(permissions), 0);
}

bool OutputFolder::MoveOverTarget(const std::string& name, std::string& error) {
    const bool done = ::renameat(fd_, name.c_str(), fd_, target_.c_str()) == 0;
    if (!done) error = std::strerror(errno);
    return done;
}

void OutputFolder::Remove(const std::string& name) { ::unlinkat(fd_, name.c_str(), 0); }

int OpenForWriting(const fs::path& path) { return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666); }

bool MayWrite(const fs::path& path) { return ::access(path.c_str(), W_OK) == 0; }

}  // namespace zphost
