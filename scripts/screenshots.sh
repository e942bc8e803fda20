#!/bin/bash
# Takes the screenshots in docs/ of the three dialogs as the DLL shows them
# under Wine on a virtual X display, at 96 pixels per inch and again at 144
# (the files ending in -144): builds the Windows preset, opens each dialog
# through zphost.exe with a scripted user who waits before acting, and
# captures the dialog's X window.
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
    # Pixels per inch of the prefix, read by every Wine program started after it.
    set_dpi() {
        local key value
        value=$(printf "0x%x" "$1")
        for key in "HKCU\\Control Panel\\Desktop" \
            "HKLM\\System\\CurrentControlSet\\Hardware Profiles\\Current\\Software\\Fonts"; do
            wine reg add "$key" /v LogPixels /t REG_DWORD /d "$value" /f >/dev/null 2>&1 </dev/null
        done
    }
    wineserver -p
    wine cmd /c exit >/dev/null 2>&1 </dev/null
    mkdir -p "$docs"
    for dpi in 96 144; do
        set_dpi "$dpi"
        suffix=""
        [ "$dpi" = 96 ] || suffix="-$dpi"
        shot "Effecter" "effect-type-dialog$suffix.png" generate 0x0200
        shot "Reverb Time" "parameter-choice-dialog$suffix.png" generate 0x0200 --edit 1
        shot "Rch Delay" "numeric-dialog$suffix.png" generate 0x0210 --type "DELAY LCR" --edit 4
    done
    set_dpi 96
    wineserver -k
    wineserver -w' _ "$root"
