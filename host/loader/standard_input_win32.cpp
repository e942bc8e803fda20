#include <windows.h>

#include "host/loader/standard_input.h"

namespace zphost {

namespace {

bool Identify(HANDLE file, BY_HANDLE_FILE_INFORMATION& info) {
    return file != nullptr && file != INVALID_HANDLE_VALUE && GetFileType(file) == FILE_TYPE_DISK &&
           GetFileInformationByHandle(file, &info);
}

}  // namespace

bool NamesStandardInput(const std::filesystem::path& path) {
    BY_HANDLE_FILE_INFORMATION in{}, named{};
    if (!Identify(GetStdHandle(STD_INPUT_HANDLE), in)) return false;
    // Opened for no access, only to be identified.
    const HANDLE file = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    const bool known = Identify(file, named);
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    return known && in.dwVolumeSerialNumber == named.dwVolumeSerialNumber &&
           in.nFileIndexHigh == named.nFileIndexHigh && in.nFileIndexLow == named.nFileIndexLow;
}

}  // namespace zphost
