#include "host/cli/output_file.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <string_view>
#include <system_error>

#include "host/loader/output_folder.h"

namespace zphost {

namespace {

namespace fs = std::filesystem;

// Names tried for the new file before giving up.
constexpr int kTemporaryNameTries = 100;
// The most one write call is asked to take: small enough that a stop asked
// for (Ctrl+C on Windows) is seen between two.
constexpr std::size_t kLargestWrite = std::size_t{1} << 20;
// Why a file stopped short of its end when the run was ended.
constexpr const char* kStopped = "stopped, as the run was ended";

using Make = std::function<bool(OutputStream&, std::string&)>;

// Every piece to `fd`; the errno of the first write that failed is kept.
class FdStream final : public OutputStream {
public:
    explicit FdStream(int fd) : fd_(fd) {}

    bool Put(const uint8_t* bytes, std::size_t size) override {
        std::size_t done = 0;
        while (failure_ == 0 && !stopped_ && done < size) {
            if (StopAsked()) {
                stopped_ = true;
                break;
            }
            const std::size_t chunk = std::min(size - done, kLargestWrite);
            const auto n = ::write(fd_, bytes + done, static_cast<unsigned>(chunk));
            if (n < 0) {
                if (errno != EINTR) failure_ = errno;
                continue;
            }
            done += static_cast<std::size_t>(n);
        }
        return failure_ == 0 && !stopped_;
    }

    int Failure() const { return failure_; }
    bool Stopped() const { return stopped_; }

private:
    int fd_;
    int failure_ = 0;
    bool stopped_ = false;
};

// Makes and writes the bytes, then closes; the first failure's reason in
// `error`. `sync`, where given, puts the bytes on the disk before the close.
bool WriteAndClose(int fd, const Make& make, std::string& error,
                   const std::function<bool(int, std::string&)>& sync = nullptr) {
    FdStream stream(fd);
    std::string why;
    const bool made = make(stream, why);
    std::string syncError;
    const bool synced = !made || stream.Failure() != 0 || stream.Stopped() || !sync || sync(fd, syncError);
    const bool closed = ::close(fd) == 0;
    const int closeError = errno;
    if (stream.Failure() != 0) {
        error = std::strerror(stream.Failure());
    } else if (stream.Stopped()) {
        error = kStopped;
    } else if (!made) {
        error = why;
    } else if (!synced) {
        error = syncError;
    } else if (!closed) {
        error = std::strerror(closeError);
    }
    return made && synced && closed && stream.Failure() == 0 && !stream.Stopped();
}

bool WriteInPlace(const fs::path& path, const Make& make, std::string& error) {
    const int fd = OpenForWriting(path);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    return WriteAndClose(fd, make, error);
}

// Written at the descriptor's offset, as `-o -` writes standard output:
// what the shell opened there (`>> log`) is not this run's to truncate.
bool WriteToDescriptor(int fd, const Make& make, std::string& error) {
    // What went to the streams before goes ahead of these bytes.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    const int copy = DuplicateDescriptor(fd);
    if (copy < 0) {
        error = std::strerror(errno);
        return false;
    }
    return WriteAndClose(copy, make, error);
}

// The folder that holds the file to replace, where the new bytes go to a
// file of their own under a short name, renamed over the file's name once
// whole: a short name fits wherever the file's own name does, however long
// that is.
class ReplacementFolder {
public:
    explicit ReplacementFolder(const fs::path& target) : folder_(target) {}

    ReplacementFolder(const ReplacementFolder&) = delete;
    ReplacementFolder& operator=(const ReplacementFolder&) = delete;

    // A file of its own, made anew so that nothing else is written through
    // it; -1 with `error` when none could be made.
    int Create(std::string& error) {
        if (!folder_.Open(error)) return -1;
        std::mt19937_64 names(std::random_device{}() ^
                              static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
        for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
            char name[32];
            std::snprintf(name, sizeof name, "zphost-%012llx.tmp", static_cast<unsigned long long>(names() >> 16));
            temporary_ = name;
            const int fd = folder_.CreateNew(temporary_);
            if (fd >= 0) return fd;
            if (errno != EEXIST) break;
        }
        error = std::strerror(errno);
        temporary_.clear();
        return -1;
    }

    // The new file's bytes on the disk.
    bool Sync(int fd, std::string& error) { return folder_.Sync(fd, error); }

    // The old file's permissions for the new one, where allowed.
    void TakePermissions(fs::perms permissions) { folder_.SetPermissions(temporary_, permissions); }

    // The new file takes the old one's name.
    bool Replace(std::string& error) {
        const bool done = folder_.MoveOverTarget(temporary_, error);
        if (done) temporary_.clear();
        return done;
    }

    // The new file, unless it has taken the old one's place.
    void RemoveNew() {
        if (temporary_.empty()) return;
        folder_.Remove(temporary_);
        temporary_.clear();
    }

private:
    OutputFolder folder_;
    std::string temporary_;
};

}  // namespace

bool WriteWholeFile(const std::string& path, const std::string& bytes, std::string& error) {
    return WriteWholeFile(
        path,
        [&](OutputStream& out, std::string&) {
            return out.Put(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        },
        error);
}

std::optional<int> DescriptorNamed(const std::string& path) {
    if (path == "/dev/stdin") return 0;
    if (path == "/dev/stdout") return 1;
    if (path == "/dev/stderr") return 2;
    for (const std::string_view folder : {"/dev/fd/", "/proc/self/fd/"}) {
        if (path.size() <= folder.size() || path.compare(0, folder.size(), folder) != 0) continue;
        const std::string_view digits = std::string_view(path).substr(folder.size());
        if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
        int fd = 0;
        for (const char c : digits) fd = fd * 10 + (c - '0');
        return fd;
    }
    return std::nullopt;
}

bool WriteWholeFile(const std::string& path, const Make& bytes, std::string& error) {
    if (const std::optional<int> fd = DescriptorNamed(path)) return WriteToDescriptor(*fd, bytes, error);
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
    if (exists && !MayWrite(target)) {
        error = std::strerror(errno);
        return false;
    }
    ReplacementFolder folder(target);
    const int fd = folder.Create(error);
    if (fd < 0) return false;
    // The bytes reach the disk before the new file takes the old one's
    // name: a crash then leaves the old file or the whole new one.
    bool done = WriteAndClose(fd, bytes, error, [&](int written, std::string& why) { return folder.Sync(written, why); });
    if (done && exists) folder.TakePermissions(status.permissions());
    if (done && StopAsked()) {
        error = kStopped;
        done = false;
    }
    if (done) done = folder.Replace(error);
    folder.RemoveNew();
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

std::string OutputPlaceFault(const std::string& path) {
    // Written through the descriptor, whatever the system names there.
    if (DescriptorNamed(path)) return {};
    const fs::path target(path);
    std::error_code error;
    if (fs::is_directory(target, error)) return "is a folder, not a file";
    const fs::path folder = target.parent_path();
    if (folder.empty()) return {};
    const fs::file_status status = fs::status(folder, error);
    if (status.type() == fs::file_type::not_found) return "the folder " + folder.string() + " does not exist";
    if (status.type() != fs::file_type::unknown && status.type() != fs::file_type::none &&
        status.type() != fs::file_type::directory)
        return folder.string() + " is no folder";
    return {};
}

}  // namespace zphost
