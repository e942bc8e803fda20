// Writing zphost's output so that a failure is seen: a file is replaced only
// once its new bytes are whole, and standard output is checked at the end,
// as Unix tools do.
#pragma once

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

// Flushes standard output; false, with `error` saying why, when anything
// written to it was lost.
bool FlushStandardOutput(std::string& error);

}  // namespace zphost
