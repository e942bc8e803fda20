// Elsewhere a program is started from a shell or by another program, whose
// terminal stays: zphost never waits.
#include <unistd.h>

#include "host/loader/own_console.h"

namespace zphost {

bool StartedOnAConsoleOfItsOwn() { return false; }

void WaitForEnter() {}

bool StandardOutputIsATerminal() { return ::isatty(1) == 1; }

}  // namespace zphost
