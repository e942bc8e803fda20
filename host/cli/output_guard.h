// The outputs a run refuses before it makes anything, each a usage error
// (status 2) that says what to give instead: a file that would replace the
// setup file the run reads, a song with notes that a setup alone would
// replace, and bytes that are not text poured onto a terminal.
#pragma once

#include "host/cli/options.h"

namespace zphost {

// kExitOk where the run's -o may be written; otherwise the reason on
// standard error and kExitUsage. A file is judged by what it is, whatever
// name reaches it (a second name, a hard or symbolic link); a name of an
// open descriptor is written in place, replacing nothing, and passes.
int GuardOutputFile(const Options& o);

// kExitOk unless a syx or mid file would go to standard output and that is
// a terminal, with no -o given: `-o -` (or -o /dev/stdout) says it is meant.
int GuardTerminal(const Options& o, bool standardOutputIsATerminal);

}  // namespace zphost
