#!/bin/bash
# Builds the 32-bit Windows DLL and zphost.exe and runs their CTest tests
# under Wine on a virtual X display: the Windows test programs, the
# zphost.exe cases and the release package, which carries the web page (built
# first with the web preset). Installs what is missing first (as root). Each run uses
# a fresh Wine prefix, removed at the end. Then holds the DLL to its size.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"

(cd "$root" && cmake --workflow --preset web >/dev/null)
(cd "$root" && cmake --preset windows >/dev/null)
cmake --build --preset windows

# shellcheck source=wine-prefix.sh
. "$root/scripts/wine-prefix.sh"

xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    wineserver -p
    wine cmd /c exit >/dev/null 2>&1 </dev/null
    ctest --preset windows
    status=$?
    wineserver -k
    wineserver -w
    exit $status' _ 

bash "$root/scripts/dll-size.sh"
