#!/bin/bash
# Builds the 32-bit Windows DLL and zphost.exe and runs their tests under
# Wine on a virtual X display. Installs what is missing first (as root).
# Each run uses a fresh Wine prefix, removed at the end.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"

(cd "$root" && cmake --preset windows >/dev/null)
cmake --build "$root/build-windows" -j2

WINEPREFIX=$(mktemp -d /tmp/zpxg-wine.XXXXXX)
export WINEPREFIX WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
    wineserver -k >/dev/null 2>&1 || true
    rm -rf "$WINEPREFIX"
}
trap cleanup EXIT

# Wine's own services inherit the first caller's output: keep them off ours.
wineboot -i >/dev/null 2>&1 </dev/null
# No window manager: without this every destroyed window waits 2 s.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 </dev/null
# The dialogs' font, by both of its names, drawn with a font that has Latin glyphs.
for face in "MS PGothic" "ＭＳ Ｐゴシック"; do
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /d IPAPGothic /f >/dev/null 2>&1 </dev/null
done
wineserver -w

xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    wineserver -p
    wine cmd /c exit >/dev/null 2>&1 </dev/null
    "$1/tests/wine/run-tests.sh" "$2"
    status=$?
    wineserver -k
    wineserver -w
    exit $status' _ "$root" "$root/build-windows/bin"
