#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host/loader/output_folder.h"

namespace zphost {

namespace fs = std::filesystem;

namespace {

// The signals that end a run from outside: Ctrl+C, kill, the terminal gone.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The new file that a signal's handler removes, saved before the signal can
// come: the handler may only read what is already in static storage.
constexpr std::size_t kLongestName = 64;
int gFolder = -1;
char gName[kLongestName];
volatile sig_atomic_t gPending = 0;  // the new file exists under gName

extern "C" void RemoveNewFileAndEnd(int signal) {
    if (gPending) ::unlinkat(gFolder, gName, 0);
    // The run ends as the signal would have ended it.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

// The handler for each ending signal, but one the run was told to ignore
// (nohup ignores SIGHUP).
void CatchEndingSignals() {
    static bool caught = false;
    if (caught) return;
    caught = true;
    for (const int signal : kEndingSignals) {
        struct sigaction before {};
        if (::sigaction(signal, nullptr, &before) != 0 || before.sa_handler == SIG_IGN) continue;
        struct sigaction now {};
        now.sa_handler = RemoveNewFileAndEnd;
        sigemptyset(&now.sa_mask);
        for (const int other : kEndingSignals) sigaddset(&now.sa_mask, other);
        ::sigaction(signal, &now, nullptr);
    }
}

// The ending signals held back while the new file and its record change
// together: a signal between the two would leave a file or remove another's.
class EndingSignalsHeld {
public:
    EndingSignalsHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (const int signal : kEndingSignals) sigaddset(&held, signal);
        ::sigprocmask(SIG_BLOCK, &held, &before_);
    }
    ~EndingSignalsHeld() { ::sigprocmask(SIG_SETMASK, &before_, nullptr); }

    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

private:
    sigset_t before_;
};

}  // namespace

OutputFolder::OutputFolder(const fs::path& target)
    : folder_(target.has_parent_path() ? target.parent_path() : fs::path(".")), target_(target.filename()) {}

OutputFolder::~OutputFolder() {
    if (gPending && gFolder == fd_) {
        const EndingSignalsHeld held;
        gPending = 0;
    }
    if (fd_ >= 0) ::close(fd_);
}

bool OutputFolder::Open(std::string& error) {
    fd_ = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) error = std::strerror(errno);
    return fd_ >= 0;
}

int OutputFolder::CreateNew(const std::string& name) {
    CatchEndingSignals();
    const EndingSignalsHeld held;
    const int fd = ::openat(fd_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 && name.size() < kLongestName) {
        std::memcpy(gName, name.c_str(), name.size() + 1);
        gFolder = fd_;
        gPending = 1;
    }
    return fd;
}

bool OutputFolder::Sync(int fd, std::string& error) {
    // EINVAL: a file system that keeps nothing to sync.
    if (::fsync(fd) == 0 || errno == EINVAL) return true;
    error = std::strerror(errno);
    return false;
}

void OutputFolder::SetPermissions(const std::string& name, fs::perms permissions) {
    ::fchmodat(fd_, name.c_str(), static_cast<mode_t>(permissions), 0);
}

bool OutputFolder::MoveOverTarget(const std::string& name, std::string& error) {
    bool done = false;
    {
        const EndingSignalsHeld held;
        done = ::renameat(fd_, name.c_str(), fd_, target_.c_str()) == 0;
        if (!done) error = std::strerror(errno);
        if (done) gPending = 0;
    }
    // The file is whole under its name by now; the folder's sync makes the
    // name last. A folder that cannot be synced is no fault of the file's.
    if (done) ::fsync(fd_);
    return done;
}

void OutputFolder::Remove(const std::string& name) {
    const EndingSignalsHeld held;
    ::unlinkat(fd_, name.c_str(), 0);
    gPending = 0;
}

bool StopAsked() { return false; }

int OpenForWriting(const fs::path& path) { return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666); }

int DuplicateDescriptor(int fd) { return ::fcntl(fd, F_DUPFD_CLOEXEC, 0); }

bool MayWrite(const fs::path& path) { return ::access(path.c_str(), W_OK) == 0; }

}  // namespace zphost
