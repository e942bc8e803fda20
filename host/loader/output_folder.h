// The folder in which zphost replaces an output file, as the system names
// files there: the new bytes go to a file of their own under a short name,
// which then takes the old file's name. On POSIX systems the folder is opened
// once and the files are named within it, so that the folder's path is never
// lengthened; on Windows names go to the wide calls, as the narrow ones pass
// through the ANSI code page and a buffer of MAX_PATH.
#pragma once

#include <filesystem>
#include <string>

namespace zphost {

class OutputFolder {
public:
    // The folder of `target` (the working folder for a bare name).
    explicit OutputFolder(const std::filesystem::path& target);
    ~OutputFolder();

    OutputFolder(const OutputFolder&) = delete;
    OutputFolder& operator=(const OutputFolder&) = delete;

    // Before any other call; false, with `error` saying why, when the folder
    // cannot be used.
    bool Open(std::string& error);

    // A file `name` made anew in the folder (never one that exists) and
    // opened for writing bytes; -1, with errno, when it cannot be.
    int CreateNew(const std::string& name);

    // `name` takes `permissions`, where the system allows.
    void SetPermissions(const std::string& name, std::filesystem::perms permissions);

    // `name` takes the target's place, replacing the file there; false, with
    // `error` saying why, when it cannot.
    bool MoveOverTarget(const std::string& name, std::string& error);

    void Remove(const std::string& name);

private:
    std::filesystem::path folder_;
    std::filesystem::path target_;
    int fd_ = -1;  // the folder opened, where files are named within it
};

// `path` opened for writing bytes, made where missing and emptied where not;
// -1, with errno, when it cannot be.
int OpenForWriting(const std::filesystem::path& path);

// Whether this process may write `path`; errno says why not.
bool MayWrite(const std::filesystem::path& path);

}  // namespace zphost
