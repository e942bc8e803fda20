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

using Make = std::function<bool(OutputStream&, std::string&)>;

// Every piece to `fd`; the errno of the first write that failed is kept.
class FdStream final : public OutputStream {
public:
    explicit FdStream(int fd) : fd_(fd) {}

    bool Put(const uint8_t* bytes, std::size_t size) override {
        std::size_t done = 0;
        while (failure_ == 0 && done < size) {
            const std::size_t chunk = std::min(size - done, kLargestWrite);
            const auto n = ::write(fd_, bytes + done, static_cast<unsigned>(chunk));
            if (n < 0) {
                if (errno != EINTR) failure_ = errno;
                continue;
            }
            done += static_cast<std::size_t>(n);
        }
        return failure_ == 0;
    }

    int Failure() const { return failure_; }

private:
    int fd_;
    int failure_ = 0;
};

// Makes and writes the bytes, then closes; the first failure's reason in
// `error`.
bool WriteAndClose(int fd, const Make& make, std::string& error) {
    FdStream stream(fd);
    std::string why;
    const bool made = make(stream, why);
    const bool closed = ::close(fd) == 0;
    const int closeError = errno;
    if (stream.Failure() != 0) {
        error = std::strerror(stream.Failure());
    } else if (!made) {
        error = why;
    } else if (!closed) {
        error = std::strerror(closeError);
    }
    return made && closed && stream.Failure() == 0;
}

bool WriteInPlace(const fs::path& path, const Make& make, std::string& error) {
    const int fd = ::open(path.string().c_str(), O_WRONLY | O_CREAT | O_TRUNC | kBinary, 0666);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    return WriteAndClose(fd, make, error);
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
    return WriteWholeFile(
        path,
        [&](OutputStream& out, std::string&) {
            return out.Put(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        },
        error);
}

bool WriteWholeFile(const std::string& path, const Make& bytes, std::string& error) {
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
