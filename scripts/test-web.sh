#!/bin/sh
# Builds the web page (cmake --workflow --preset web: build-web/bin/zpxg.html)
# and tests it in Debian's headless Chromium, opened from disk with the
# network off, against zphost run natively (tests/web/page_test.py; songs
# and MIDI devices: tests/web/song_test.py; the library of setups:
# tests/web/library_test.py; the Parts view: tests/web/parts_test.py; the
# Effects view: tests/web/effects_test.py). Needs
# the native build (build/bin/zphost) and installs what is missing first (as
# root). Extra arguments go to the tests, e.g. Page.test_works_from_the_keyboard.
set -eu
cd "$(dirname "$0")/.."

sh scripts/install-deps.sh
[ -x build/bin/zphost ] || { cmake --preset native >/dev/null && cmake --build --preset native --target zphost zpxg; }
cmake --workflow --preset web >/dev/null

# Chromium leaves its singleton socket folder in the temporary folder after
# it quits: give it a scratch one, removed when the tests end.
scratch=$(mktemp -d "${TMPDIR:-/tmp}/zpxg-web.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
TMPDIR=$scratch
export TMPDIR

# Arguments that name tests of one file (Page.test_..., Songs.test_...,
# Effects.test_..., Library.test_..., Parts.test_...) go to it alone, and
# only the files named run; other arguments go to each file that runs.
classes="Page Songs Library Parts Effects"
named=no
for a in "$@"; do for c in $classes; do case "$a" in "$c" | "$c".*) named=yes ;; esac; done; done
for suite in Page:page_test Songs:song_test Library:library_test Parts:parts_test Effects:effects_test; do
  class=${suite%%:*}
  own=no
  set_args=""
  for a in "$@"; do
    mine=no other=no
    for c in $classes; do
      case "$a" in "$c" | "$c".*) if [ "$c" = "$class" ]; then mine=yes; else other=yes; fi ;; esac
    done
    if [ "$mine" = yes ]; then own=yes; set_args="$set_args '$a'"
    elif [ "$other" = no ]; then set_args="$set_args '$a'"; fi
  done
  [ "$named" = no ] || [ "$own" = yes ] || continue
  eval "/usr/bin/python3 tests/web/${suite#*:}.py build-web/bin/zpxg.html build/bin/zphost $set_args"
done
