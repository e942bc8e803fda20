// A call of the plug-in that shows a dialog, and a second thread that acts
// on the dialog while the call sits in its modal loop, as a person would.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "host/user/dialog_driver_win32.h"
#include "host/user/win32_thread.h"

// The plug-in's dialog once it shows. One that never comes ends the run
// with a failure: the call that should show it would never return.
inline HWND AwaitPluginDialog() {
    for (int i = 0; i < 2000; ++i) {
        if (HWND dialog = zphost::FindPluginDialog()) return dialog;
        zphost::SleepMs(5);
    }
    std::printf("FAIL no dialog appeared\n");
    std::fflush(stdout);
    std::_Exit(1);
}

// Runs `call` on this thread while `act(dialog)` works on the dialog it shows.
template <class Call, class Act>
int32_t WithPluginDialog(Call&& call, Act&& act) {
    zphost::Win32Thread user([&] { act(AwaitPluginDialog()); });
    const int32_t result = call();
    user.Join();
    return result;
}
