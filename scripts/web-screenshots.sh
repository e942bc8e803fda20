#!/bin/sh
# Takes the web page's screenshots in docs/ in headless Chromium
# (web-page.png, desktop, and web-page-narrow.png, 360 pixels wide, with
# docs/song-setup.txt opened; web-page-parts.png, the Parts view of
# docs/song.mid): builds the page first (the web preset).
set -eu
cd "$(dirname "$0")/.."

sh scripts/install-deps.sh
cmake --workflow --preset web >/dev/null
/usr/bin/python3 web/screenshots.py build-web/bin/zpxg.html docs/song-setup.txt docs/song.mid docs
