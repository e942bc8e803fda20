#!/bin/bash
# Takes the screenshots in docs/ of the three dialogs as the DLL shows them
# under Wine on a virtual X display: builds the Windows preset, opens each
# dialog through zphost.exe with a scripted user who waits before acting,
# and captures the dialog's X window.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
(cd "$root" && cmake --preset windows >/dev/null)
cmake --build "$root/build-windows" -j2 >/dev/null

# shellcheck source=wine-prefix.sh
. "$root/scripts/wine-prefix.sh"

xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    set -eu
    bin=$1/build-windows/bin
    docs=$1/docs
    # shot CAPTION FILE ZPHOST-ARGS...: the dialog captioned CAPTION, to FILE.
    shot() {
        local caption=$1 file=$2 id="" pid
        shift 2
        ZPHOST_DIALOG_PAUSE_MS=3000 wine "$bin/zphost.exe" "$@" >/dev/null 2>&1 </dev/null &
        pid=$!
        for _ in $(seq 150); do
            id=$(xdotool search --onlyvisible --name "^$caption\$" 2>/dev/null | head -n1 || true)
            [ -n "$id" ] && break
            sleep 0.1
        done
        [ -n "$id" ] || { echo "no window \"$caption\"" >&2; kill $pid; return 1; }
        sleep 1  # painted
        xwd -silent -id "$id" | xwdtopnm 2>/dev/null | pnmtopng >"$docs/$file"
        wait $pid || true
        echo "docs/$file"
    }
    wineserver -p
    wine cmd /c exit >/dev/null 2>&1 </dev/null
    mkdir -p "$docs"
    shot "Effecter" effect-type-dialog.png generate 0x0200
    shot "Reverb Time" parameter-choice-dialog.png generate 0x0200 --edit 1
    shot "Rch Delay" numeric-dialog.png generate 0x0210 --type "DELAY LCR" --edit 4
    wineserver -k
    wineserver -w' _ "$root"
