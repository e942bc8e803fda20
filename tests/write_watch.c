/* Preloaded into zphost by tests/zphost_outputs_test.cpp. It logs, to the
 * file that ZPXG_WATCH_LOG names, the calls that order a file's
 * replacement (each fsync, of a file or of a folder, each rename), so that
 * the test sees the new file reach the disk before it takes the old one's
 * name. With ZPXG_WATCH_STOP set, zphost stops itself (SIGSTOP) at its
 * first write to a new file of its own, zphost-*.tmp, where the test then
 * signals it. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static void Log(const char* line) {
    const char* path = getenv("ZPXG_WATCH_LOG");
    if (!path) return;
    const int fd = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return;
    ssize_t ignored = write(fd, line, strlen(line));
    (void)ignored;
    close(fd);
}

/* Functions found past this library, dlsym's answer taken as one: ISO C
 * converts no object pointer to a function pointer. */

/* The name of the file open as `fd`, empty when none. */
static void NameOf(int fd, char* name, size_t size) {
    char link[64];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, name, size - 1);
    name[n > 0 ? n : 0] = '\0';
}

static const char* BaseName(const char* path) {
    const char* slash = strrchr(path, '/');
    return slash ? slash + 1 : path;
}

int fsync(int fd) {
    int (*real)(int);
    *(void**)&real = dlsym(RTLD_NEXT, "fsync");
    struct stat s;
    char name[PATH_MAX], line[PATH_MAX + 32];
    NameOf(fd, name, sizeof name);
    const int folder = fstat(fd, &s) == 0 && S_ISDIR(s.st_mode);
    snprintf(line, sizeof line, "fsync %s %s\n", folder ? "folder" : "file", folder ? name : BaseName(name));
    Log(line);
    return real(fd);
}

int renameat(int from, const char* old, int to, const char* new_) {
    int (*real)(int, const char*, int, const char*);
    *(void**)&real = dlsym(RTLD_NEXT, "renameat");
    char line[2 * PATH_MAX];
    snprintf(line, sizeof line, "rename %s %s\n", BaseName(old), BaseName(new_));
    Log(line);
    return real(from, old, to, new_);
}

int rename(const char* old, const char* new_) {
    int (*real)(const char*, const char*);
    *(void**)&real = dlsym(RTLD_NEXT, "rename");
    char line[2 * PATH_MAX];
    snprintf(line, sizeof line, "rename %s %s\n", BaseName(old), BaseName(new_));
    Log(line);
    return real(old, new_);
}

ssize_t write(int fd, const void* bytes, size_t size) {
    static int stopped = 0;
    ssize_t (*real)(int, const void*, size_t);
    *(void**)&real = dlsym(RTLD_NEXT, "write");
    if (!stopped && getenv("ZPXG_WATCH_STOP")) {
        char name[PATH_MAX];
        NameOf(fd, name, sizeof name);
        const char* base = BaseName(name);
        if (strncmp(base, "zphost-", 7) == 0 && strstr(base, ".tmp")) {
            stopped = 1;
            raise(SIGSTOP);
        }
    }
    return real(fd, bytes, size);
}
