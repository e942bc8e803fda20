#!/bin/sh
# Renders setups that zphost writes with TiMidity++, an XG synthesizer no one
# here wrote, and measures the WAVs (tests/timidity/check_renders.py). Makes
# docs/delay-lcr-echoes.png from one of the renders. Needs the native build
# (build/bin/zphost) and installs what is missing first (as root).
set -eu
cd "$(dirname "$0")/.."

sh scripts/install-deps.sh
[ -x build/bin/zphost ] || { cmake --preset native >/dev/null && cmake --build --preset native --target zphost zpxg; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
trap 'exit 1' HUP INT TERM  # sh runs the EXIT trap only on a normal exit
cc -shared -fPIC -O2 -o "$work/effect_switches.so" tests/timidity/effect_switches.c
# The configuration the soundfont package installs pans every preset hard
# right; these two lines do not.
sf2=$(dirname "$(readlink -f /usr/share/sounds/sf2/TimGM6mb.sf2)")
printf 'dir %s\nsoundfont TimGM6mb.sf2\n' "$sf2" >"$work/timidity.cfg"

/usr/bin/python3 tests/timidity/check_renders.py --zphost "$PWD/build/bin/zphost" \
    --preload "$work/effect_switches.so" --config "$work/timidity.cfg" --work "$work" \
    --figure docs/delay-lcr-echoes.png
