#include <sys/stat.h>

#include "host/loader/standard_input.h"

namespace zphost {

bool NamesStandardInput(const std::filesystem::path& path) {
    struct stat in {}, named {};
    if (::fstat(0, &in) != 0 || !S_ISREG(in.st_mode) || ::stat(path.c_str(), &named) != 0) return false;
    return in.st_dev == named.st_dev && in.st_ino == named.st_ino;
}

}  // namespace zphost
