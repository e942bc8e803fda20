// Whether zphost was started on a console of its own, as a double click in
// Windows' Explorer starts a console program: the console opens for it and
// closes as it ends, so that what it printed would be gone at once.
#pragma once

namespace zphost {

// True only where standard input is a console and zphost is the one
// process on it; false when input comes from a file or a pipe, under a
// shell, or when the system cannot tell (under Wine, whose process list
// leaves out the terminal's shell, or answers none).
bool StartedOnAConsoleOfItsOwn();

// Waits until Enter is pressed (or the input ends).
void WaitForEnter();

// Whether standard output goes to a terminal (a console on Windows), where
// bytes that are not text would scramble the screen.
bool StandardOutputIsATerminal();

}  // namespace zphost
