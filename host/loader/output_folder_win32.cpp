#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <atomic>
#include <system_error>

#include "host/loader/output_folder.h"

namespace zphost {

namespace fs = std::filesystem;

namespace {

// Output files are written as bytes, the C runtime translating no line ends.
int OpenWide(const fs::path& path, int flags) {
    return ::_wopen(path.c_str(), flags | O_BINARY, _S_IREAD | _S_IWRITE);
}

// How long the console's handler waits for the writer to remove its new
// file: Windows ends a process whose console closes some 5 s after telling it.
constexpr DWORD kRemovalWaitMs = 3000;

std::atomic<bool> gPending{false};  // a new file exists, not yet moved or removed
std::atomic<bool> gStop{false};     // the run is to end: the writer stops
HANDLE gSettled = nullptr;          // set once no new file is pending

// Runs on a thread of its own. With no new file pending, the run ends at
// once, as it would without the handler; otherwise the writer is asked to
// stop, and the run ends once it has removed the file, or 3 s on. The run
// ends here, with the status Windows gives a run ended so, rather than by
// the next handler: Wine's own ends it with 0, which scripts read as success.
BOOL WINAPI EndRun(DWORD event) {
    switch (event) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
        case CTRL_CLOSE_EVENT:
        case CTRL_LOGOFF_EVENT:
        case CTRL_SHUTDOWN_EVENT: break;
        default: return FALSE;
    }
    gStop = true;
    if (gPending) WaitForSingleObject(gSettled, kRemovalWaitMs);
    ExitProcess(STATUS_CONTROL_C_EXIT);
}

void CatchEndingEvents() {
    static bool caught = false;
    if (caught) return;
    caught = true;
    gSettled = CreateEventW(nullptr, TRUE, TRUE, nullptr);
    SetConsoleCtrlHandler(EndRun, TRUE);
}

void Settle() {
    gPending = false;
    if (gSettled) SetEvent(gSettled);
}

}  // namespace

OutputFolder::OutputFolder(const fs::path& target)
    : folder_(target.has_parent_path() ? target.parent_path() : fs::path(".")), target_(target.filename()) {}

OutputFolder::~OutputFolder() = default;

bool OutputFolder::Open(std::string&) { return true; }

int OutputFolder::CreateNew(const std::string& name) {
    CatchEndingEvents();
    if (gSettled) ResetEvent(gSettled);
    gPending = true;
    const int fd = OpenWide(folder_ / name, O_WRONLY | O_CREAT | O_EXCL);
    if (fd < 0) Settle();
    return fd;
}

bool OutputFolder::Sync(int fd, std::string& error) {
    if (::_commit(fd) == 0) return true;
    error = std::generic_category().message(errno);
    return false;
}

void OutputFolder::SetPermissions(const std::string& name, fs::perms permissions) {
    std::error_code ec;
    fs::permissions(folder_ / name, permissions, ec);
}

bool OutputFolder::MoveOverTarget(const std::string& name, std::string& error) {
    // Through to the disk before the call returns, the new name included.
    const bool done = MoveFileExW((folder_ / name).c_str(), (folder_ / target_).c_str(),
                                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    if (done) {
        Settle();
    } else {
        error = std::system_category().message(static_cast<int>(GetLastError()));
    }
    return done;
}

void OutputFolder::Remove(const std::string& name) {
    std::error_code ec;
    fs::remove(folder_ / name, ec);
    Settle();
}

bool StopAsked() { return gStop; }

int OpenForWriting(const fs::path& path) { return OpenWide(path, O_WRONLY | O_CREAT | O_TRUNC); }

int DuplicateDescriptor(int fd) {
    const int copy = ::_dup(fd);
    if (copy >= 0) ::_setmode(copy, _O_BINARY);
    return copy;
}

bool MayWrite(const fs::path& path) { return ::_waccess(path.c_str(), 2) == 0; }

}  // namespace zphost
