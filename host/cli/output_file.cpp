#include "host/cli/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <random>
#include <system_error>

namespace zphost {

namespace {

namespace fs = std::filesystem;

// Where the C library translates line ends, output files are written as
// bytes.
#ifdef O_BINARY
constexpr int kBinary = O_BINARY;
#else
constexpr int kBinary = 0;
#endif

// Names tried for the new file before giving up.
constexpr int kTemporaryNameTries = 100;
// The most one write call is asked to take.
constexpr std::size_t kLargestWrite = std::size_t{1} << 30;

// All of `bytes` to `fd`; false with errno set when a write failed.
bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::size_t chunk = std::min(bytes.size() - done, kLargestWrite);
        const auto n = ::write(fd, bytes.data() + done, static_cast<unsigned>(chunk));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Writes, then closes; the first failure's reason in `error`.
bool WriteAndClose(int fd, const std::string& bytes, std::string& error) {
    const bool written = WriteAll(fd, bytes);
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (written && closed) return true;
    error = std::strerror(written ? errno : writeError);
    return false;
}

bool WriteInPlace(const fs::path& path, const std::string& bytes, std::string& error) {
    const int fd = ::open(path.string().c_str(), O_WRONLY | O_CREAT | O_TRUNC | kBinary, 0666);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    return WriteAndClose(fd, bytes, error);
}

// A file of its own beside `target`, made anew so that nothing else is
// written through it; -1 with `error` when none could be made.
int CreateBeside(const fs::path& target, fs::path& temporary, std::string& error) {
    std::mt19937_64 names(std::random_device{}() ^
                          static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, ".%012llx.tmp", static_cast<unsigned long long>(names() >> 16));
        temporary = target;
        temporary += suffix;
        const int fd = ::open(temporary.string().c_str(), O_WRONLY | O_CREAT | O_EXCL | kBinary, 0666);
        if (fd >= 0) return fd;
        if (errno != EEXIST) break;
    }
    error = std::strerror(errno);
    return -1;
}

}  // namespace

bool WriteWholeFile(const std::string& path, const std::string& bytes, std::string& error) {
    std::error_code ec;
    fs::path target(path);
    if (fs::is_symlink(fs::symlink_status(target, ec))) {
        const fs::path named = fs::canonical(target, ec);
        // A link to nothing yet: writing through it makes the file it names.
        if (ec) return WriteInPlace(target, bytes, error);
        target = named;
    }
    const fs::file_status status = fs::status(target, ec);
    const bool exists = fs::exists(status);
    if (exists && !fs::is_regular_file(status)) return WriteInPlace(target, bytes, error);
    // A file that may not be written stays as it is, though its folder would
    // let a new one take its place.
    if (exists && ::access(target.string().c_str(), W_OK) != 0) {
        error = std::strerror(errno);
        return false;
    }
    fs::path temporary;
    const int fd = CreateBeside(target, temporary, error);
    if (fd < 0) return false;
    bool done = WriteAndClose(fd, bytes, error);
    if (done && exists) fs::permissions(temporary, status.permissions(), ec);  // the old file's, where allowed
    if (done) {
        fs::rename(temporary, target, ec);
        done = !ec;
        if (!done) error = ec.message();
    }
    if (!done) fs::remove(temporary, ec);
    return done;
}

bool FlushStandardOutput(std::string& error) {
    std::cout.flush();
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    const int why = errno;
    if (flushed && std::cout.good() && !std::ferror(stdout)) return true;
    error = why != 0 ? std::strerror(why) : "a write to it failed";
    return false;
}

}  // namespace zphost
