// The folder in which zphost replaces an output file, as the system names
// files there: the new bytes go to a file of their own under a short name,
// which then takes the old file's name. On POSIX systems the folder is opened
// once and the files are named within it, so that the folder's path is never
// lengthened; on Windows names go to the wide calls, as the narrow ones pass
// through the ANSI code page and a buffer of MAX_PATH.
//
// While the new file exists, a run ended from outside (Ctrl+C, SIGTERM,
// SIGHUP, the console closed) removes it: on POSIX systems a signal handler
// unlinks it by the folder and name saved for it and ends the run by the
// signal as before; on Windows the console's handler asks the writer to stop
// (StopAsked), waits for it to remove the file, and lets the run end.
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
    // opened for writing bytes; -1, with errno, when it cannot be. Until it
    // is moved or removed, a run ended from outside removes it.
    int CreateNew(const std::string& name);

    // The bytes written to `fd`, the new file, on the disk, so that a crash
    // after the move finds them there; false, with `error`, when they
    // could not be put there.
    bool Sync(int fd, std::string& error);

    // `name` takes `permissions`, where the system allows.
    void SetPermissions(const std::string& name, std::filesystem::perms permissions);

    // `name` takes the target's place, replacing the file there, and the
    // folder's new entry goes to the disk; false, with `error` saying why,
    // when it cannot.
    bool MoveOverTarget(const std::string& name, std::string& error);

    void Remove(const std::string& name);

private:
    std::filesystem::path folder_;
    std::filesystem::path target_;
    int fd_ = -1;  // the folder opened, where files are named within it
};

// Whether the run is to end (Ctrl+C or the console closed, on Windows): the
// writer of a new file then stops and removes it. Never on POSIX systems,
// where the signal's handler removes the file itself.
bool StopAsked();

// `path` opened for writing bytes, made where missing and emptied where not;
// -1, with errno, when it cannot be.
int OpenForWriting(const std::filesystem::path& path);

// A descriptor of this process's own (1 for standard output) taken to be
// written as bytes at its offset, closed apart from it; -1, with errno,
// when it is not open.
int DuplicateDescriptor(int fd);

// Whether this process may write `path`; errno says why not.
bool MayWrite(const std::filesystem::path& path);

}  // namespace zphost
