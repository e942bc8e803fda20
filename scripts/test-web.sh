#!/bin/sh
# Builds the web page (cmake --workflow --preset web: build-web/bin/zpxg.html)
# and tests it in Debian's headless Chromium, opened from disk with the
# network off, against zphost run natively (tests/web/page_test.py; songs
# and MIDI devices: tests/web/song_test.py; the library of setups:
# tests/web/library_test.py; the Parts view: tests/web/parts_test.py). Needs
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
# Library.test_..., Parts.test_...) go to it alone.
case " $* " in *" Songs"*|*" Library"*|*" Parts"*) ;; *) /usr/bin/python3 tests/web/page_test.py build-web/bin/zpxg.html build/bin/zphost "$@" ;; esac
case " $* " in *" Page"*|*" Library"*|*" Parts"*) ;; *) /usr/bin/python3 tests/web/song_test.py build-web/bin/zpxg.html build/bin/zphost "$@" ;; esac
case " $* " in *" Page"*|*" Songs"*|*" Parts"*) ;; *) /usr/bin/python3 tests/web/library_test.py build-web/bin/zpxg.html build/bin/zphost "$@" ;; esac
case " $* " in *" Page"*|*" Songs"*|*" Library"*) ;; *) /usr/bin/python3 tests/web/parts_test.py build-web/bin/zpxg.html build/bin/zphost "$@" ;; esac
