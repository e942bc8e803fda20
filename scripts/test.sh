#!/bin/sh
# Builds everything and runs every test: the native unit tests, the same
# tests under AddressSanitizer and UndefinedBehaviorSanitizer, and the real
# DLL under Wine. Run as root on a fresh machine: it installs what is missing.
set -eu
cd "$(dirname "$0")/.."

sh scripts/install-deps.sh

echo "== native build and unit tests"
cmake --preset native >/dev/null
cmake --build --preset native
ctest --test-dir build --output-on-failure -j2

echo "== unit tests with AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DZPXG_SANITIZE=ON >/dev/null
cmake --build build-sanitize -j2
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir build-sanitize --output-on-failure -j2

for extra in scripts/test-windows.sh scripts/test-fuzz.sh; do
    if [ -f "$extra" ]; then
        echo "== $extra"
        bash "$extra"
    fi
done
echo "== all tests passed"
