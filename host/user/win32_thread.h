// A second thread from the Win32 API, for the scripted users that drive a
// dialog while the calling thread sits in its modal loop. The Windows build
// uses the win32 thread model, which keeps the plug-in free of a thread
// library and has no std::thread.
#pragma once

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <utility>

namespace zphost {

class Win32Thread {
public:
    explicit Win32Thread(std::function<void()> body) : body_(std::move(body)) {
        handle_ = CreateThread(nullptr, 0, &Win32Thread::Start, this, 0, nullptr);
    }
    ~Win32Thread() { Join(); }
    Win32Thread(const Win32Thread&) = delete;
    Win32Thread& operator=(const Win32Thread&) = delete;

    // Waits for the body to finish; false if the thread could not be started.
    bool Join() {
        if (!handle_) return false;
        WaitForSingleObject(handle_, INFINITE);
        CloseHandle(handle_);
        handle_ = nullptr;
        return true;
    }

private:
    // Nothing may unwind out of a thread's start routine. A body that
    // throws has left the calling thread waiting in a dialog's modal loop
    // that nobody will end: the failure is reported and the process ends
    // with status 1 at once, instead of hanging until a time limit.
    static DWORD WINAPI Start(void* self) {
        try {
            static_cast<Win32Thread*>(self)->body_();
        } catch (const std::exception& e) {
            Abandon(e.what());
        } catch (...) {
            Abandon("an unknown exception");
        }
        return 0;
    }

    static void Abandon(const char* what) {
        std::fprintf(stderr, "FAIL a scripted-user thread threw: %s\n", what);
        std::fflush(stderr);
        std::fflush(stdout);
        std::_Exit(1);
    }

    std::function<void()> body_;
    HANDLE handle_ = nullptr;
};

inline void SleepMs(unsigned ms) { Sleep(ms); }

}  // namespace zphost
