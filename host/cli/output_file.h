// Writing zphost's output so that a failure is seen: a file is replaced only
// once its new bytes are whole, and standard output is checked at the end,
// as Unix tools do.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace zphost {

// `bytes` become the whole of `path`. They go to a new file beside it, which
// is synced to the disk and renamed over it only when written and closed
// without error, the folder synced after: after a failure (a full disk, a
// file size limit) or a crash the old file is as it was or the new one whole,
// and the new one is gone when it did not take the old one's place. A run
// ended by SIGINT, SIGTERM or SIGHUP (Ctrl+C, the console closed) removes it
// too; only one killed outright (SIGKILL) can leave it, as
// zphost-XXXXXXXXXXXX.tmp beside the file. A path that names no regular file
// (a device such as /dev/null, a pipe) is written in place; a symbolic link,
// through to the file it names; a name of an open descriptor (see
// DescriptorNamed) at the descriptor's offset, as standard output is. False,
// with `error` saying why, when the bytes could not be written.
bool WriteWholeFile(const std::string& path, const std::string& bytes, std::string& error);

// The descriptor that `path` names: /dev/stdin, /dev/stdout and /dev/stderr
// (0, 1, 2), /dev/fd/N and /proc/self/fd/N (N). Such a file is written
// through the descriptor, never replaced: what the shell opened there
// (`>> both.syx`) keeps its bytes, and a descriptor that is not open is a
// write error.
std::optional<int> DescriptorNamed(const std::string& path);

// Where a file's bytes go as they are made.
class OutputStream {
public:
    // False, once any piece could not be written.
    virtual bool Put(const uint8_t* bytes, std::size_t size) = 0;

protected:
    ~OutputStream() = default;
};

// The same, the bytes made piece by piece: `make` puts them into the stream
// it is given, and returns false, with `error`, to give up, when the file
// is left as it was (a device or a pipe keeps what it took).
bool WriteWholeFile(const std::string& path, const std::function<bool(OutputStream&, std::string&)>& make,
                    std::string& error);

// Why `path` cannot be written at all, said before anything is made or
// read: "is a folder, not a file", "the folder nodir does not exist"; empty
// when it may be.
std::string OutputPlaceFault(const std::string& path);

// Flushes standard output; false, with `error` saying why, when anything
// written to it was lost.
bool FlushStandardOutput(std::string& error);

}  // namespace zphost
