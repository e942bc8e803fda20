#!/bin/sh
# Builds everything and runs every test: the native unit tests, the same
# tests under AddressSanitizer and UndefinedBehaviorSanitizer, the install
# layout and the Debian package, the web page in headless Chromium, and the
# real DLL under Wine. Run as root on a fresh machine: it installs what is
# missing.
set -eu
cd "$(dirname "$0")/.."

sh scripts/install-deps.sh

echo "== native build and unit tests"
cmake --preset native >/dev/null
cmake --build --preset native
ctest --preset native

echo "== unit tests with AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize
ctest --preset sanitize

# A suite whose script is missing is a failure, not a suite skipped.
for suite in scripts/test-install.sh scripts/test-timidity.sh scripts/test-web.sh scripts/test-windows.sh scripts/test-fuzz.sh; do
    if [ ! -f "$suite" ]; then
        echo "test.sh: the suite $suite is missing" >&2
        exit 1
    fi
    echo "== $suite"
    bash "$suite"
done
echo "== all tests passed"
