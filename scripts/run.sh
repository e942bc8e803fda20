#!/bin/bash
# Builds the plug-in and shows it at work in the stand-in host: what it
# offers, and the records of a Reverb block with the type "HALL 1". First the
# native build, then the real 32-bit DLL in zphost.exe under Wine, its
# dialog on a virtual X display. Run as root on a fresh machine: it installs
# what is missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

sh scripts/install-deps.sh
cmake --preset native >/dev/null
cmake --build --preset native >/dev/null

echo "== native build: build/bin/zphost with build/bin/zpxg.so"
build/bin/zphost info
echo
build/bin/zphost generate "Reverb Parameter" --type "HALL 1"

cmake --preset windows >/dev/null
cmake --build build-windows -j2 >/dev/null
echo
echo "== the DLL: build-windows/bin/zphost.exe with build-windows/bin/zpxg.dll, under Wine"
# shellcheck source=wine-prefix.sh
. scripts/wine-prefix.sh
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    wineserver -p
    wine cmd /c exit >/dev/null 2>&1 </dev/null
    wine build-windows/bin/zphost.exe info </dev/null | tr -d "\r"
    echo
    wine build-windows/bin/zphost.exe generate "Reverb Parameter" --type "HALL 1" </dev/null | tr -d "\r"
    status=${PIPESTATUS[0]}
    wineserver -k
    wineserver -w
    exit $status'
