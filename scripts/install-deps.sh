#!/bin/sh
# Installs, as root, what the Windows build and its tests under Wine need:
# the 32-bit MinGW compiler, Wine with its 32-bit half, a virtual X server,
# Wine's own fonts (the caption buttons' glyphs), and the tools and font for
# screenshots; clang with its sanitizer and libFuzzer runtimes for the fuzz
# targets; mido and numpy for Debian's own python3 and TiMidity++ with a
# small soundfont, for the checks of the files zphost writes; Debian's
# midicsv, the plain MIDI converter that scripts/bench.sh measures zphost's
# file paths against; emscripten for the web page, with chromium, its
# driver and selenium to test the page headless; lintian, man-db,
# dpkg-dev and bash-completion for the Debian package, its manual page, its
# dependencies and its completion as bash loads it.
# Does nothing when all are present.
set -eu

packages="g++-mingw-w64-i686 wine wine32:i386 fonts-wine xvfb xauth x11-apps netpbm xdotool fonts-ipafont-gothic clang libclang-rt-14-dev python3-mido python3-numpy timidity timgm6mb-soundfont midicsv emscripten chromium chromium-driver python3-selenium lintian man-db dpkg-dev bash-completion"

missing=""
for p in $packages; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    case "$status" in
        *"install ok installed"*) ;;
        *) missing="$missing $p" ;;
    esac
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
    echo "install-deps.sh: missing:$missing (run as root to install them)" >&2
    exit 1
fi

export DEBIAN_FRONTEND=noninteractive
if ! dpkg --print-foreign-architectures | grep -qx i386; then
    dpkg --add-architecture i386
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# shellcheck disable=SC2086
if ! { apt-get update -qq && apt-get install -y -qq --no-install-recommends $missing; } >"$log" 2>&1; then
    cat "$log" >&2
    exit 1
fi
echo "install-deps.sh: installed$missing"
