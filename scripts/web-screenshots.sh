#!/bin/sh
# Takes the web page's screenshots in docs/ (web-page.png, desktop;
# web-page-narrow.png, 360 pixels wide) in headless Chromium with
# docs/song-setup.txt opened: builds the page first (the web preset).
set -eu
cd "$(dirname "$0")/.."

sh scripts/install-deps.sh
cmake --workflow --preset web >/dev/null
/usr/bin/python3 web/screenshots.py build-web/bin/zpxg.html docs/song-setup.txt docs
