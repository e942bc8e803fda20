// Writing zphost's output so that a failure is seen: a file is replaced only
// once its new bytes are whole, and standard output is checked at the end,
// as Unix tools do.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace zphost {

// `bytes` become the whole of `path`. They go to a new file beside it, which
// is renamed over it only when written and closed without error: after a
// failure (a full disk, a file size limit) the old file is as it was and the
// new one gone. A path that names no regular file (a device such as
// /dev/null, a pipe) is written in place; a symbolic link, through to the
// file it names. False, with `error` saying why, when the bytes could not be
// written.
bool WriteWholeFile(const std::string& path, const std::string& bytes, std::string& error);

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
