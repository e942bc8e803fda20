// The modal loop of a form on screen, on the calling thread.
#pragma once

#include "forms/win32/form_window.h"

namespace zpxg::forms::win32 {

// Shows the form with its owner's top-level window disabled and runs its
// messages until the form has a modal result; a WM_QUIT that arrives meanwhile
// ends it too and is posted again. Returns the modal result (0 after a quit).
int RunModalLoop(FormWindow& form);

}  // namespace zpxg::forms::win32
