// Whether a path names the file on standard input, so that a run that reads
// its steps there (`zphost setup - < my.setup`) does not write over them:
// the device and file number on POSIX systems, the volume and file index on
// Windows, which see the file whatever name, link or folder path reaches it.
#pragma once

#include <filesystem>

namespace zphost {

// False where standard input is no file (a terminal, a pipe), `path` names
// none, or the system cannot tell.
bool NamesStandardInput(const std::filesystem::path& path);

}  // namespace zphost
