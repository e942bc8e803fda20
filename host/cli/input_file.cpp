/*
 * Gathers the bytes of a named file or standard input into one vector, turning failures into a
 * false return and a text; both sources end in the same chunked read loop.
 */
#include "host/cli/input_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace zphost {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

std::string Reason(int error) { return error ? std::strerror(error) : "the read failed"; }

// The C runtime on Windows opens the standard streams in text mode.
void UseBinaryMode([[maybe_unused]] std::FILE* stream) {
#ifdef _WIN32
    // In text mode, input would lose the \r of each \r\n and could end early at a 0x1A byte.
    _setmode(_fileno(stream), _O_BINARY);
#endif
}

bool ReadAll(std::FILE* in, std::vector<uint8_t>& bytes, std::string& error) {
    uint8_t chunk[1 << 16];
    std::size_t n = 0;
    errno = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, in)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
    // fread gives 0 at the end and on failure alike; after a failure `bytes` keeps what came
    // before.
    if (!std::ferror(in)) return true;
    error = Reason(errno);
    return false;
}

}  // namespace

bool IsStandardStream(const std::string& path) { return path == "-"; }

std::string InputName(const std::string& path) { return IsStandardStream(path) ? "standard input" : path; }

bool ReadInput(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
    bytes.clear();
    if (IsStandardStream(path)) {
        UseBinaryMode(stdin);
        return ReadAll(stdin, bytes, error);
    }
    // A path that cannot be examined counts as no folder, so fopen gets to name the reason.
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) {
        error = "is a folder, not a file";
        return false;
    }
    errno = 0;
    const std::unique_ptr<std::FILE, FileCloser> in(std::fopen(path.c_str(), "rb"));
    if (!in) {
        error = Reason(errno);
        return false;
    }
    // Room for the whole file at once: its bytes are held once, not grown
    // into twice their size.
    const std::uintmax_t size = std::filesystem::file_size(path, ignored);
    // Only a hint: without a known size the vector grows as chunks arrive.
    if (!ignored && size <= bytes.max_size()) bytes.reserve(static_cast<std::size_t>(size));
    return ReadAll(in.get(), bytes, error);
}

void UseBinaryStandardOutput() {
    // Text already buffered must leave before the mode changes.
    std::cout.flush();
    std::fflush(stdout);
    UseBinaryMode(stdout);
}

}  // namespace zphost
