#!/bin/sh
# Makes the release package, build-windows/zpxg-VERSION-win32.zip with its
# SHA-256 sum: the web page first (the web preset), then the Windows build
# and its package (the package workflow), which carries the page.
set -eu
cd "$(dirname "$0")/.."

sh scripts/install-deps.sh
cmake --workflow --preset web >/dev/null
cmake --workflow --preset package
