/*
 * Pumps the thread's messages while the form is live, checking its modal result after each one,
 * then undoes the setup in order.
 */
#include "forms/win32/modal_loop.h"

namespace zpxg::forms::win32 {

int RunModalLoop(FormWindow& form) {
    HWND window = form.Handle();
    HWND owner = GetWindow(window, GW_OWNER);
    // An owner that was already disabled, as under another modal form, is left disabled at the
    // end.
    const bool disableOwner = owner && IsWindowEnabled(owner);
    if (disableOwner) EnableWindow(owner, FALSE);

    form.SetLive(true);
    ShowWindow(window, SW_SHOWNORMAL);
    SetForegroundWindow(window);
    form.FocusFirst();
    UpdateWindow(window);

    bool quit = false;
    WPARAM quitCode = 0;
    MSG msg{};
    while (form.Model().ModalResult() == 0) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) {
            quit = true;
            quitCode = msg.wParam;
            break;
        }
        if (got == -1) break;
        // A message handled here, such as Tab navigation, is already processed and must not be
        // dispatched again.
        if (!IsDialogMessageW(window, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    form.SetLive(false);

    // The owner is enabled before the form goes, so that it takes the focus back.
    if (disableOwner) EnableWindow(owner, TRUE);
    ShowWindow(window, SW_HIDE);
    // GetMessageW has consumed the quit, so an outer loop would otherwise never see it.
    if (quit) PostQuitMessage(static_cast<int>(quitCode));
    return form.Model().ModalResult();
}

}  // namespace zpxg::forms::win32
