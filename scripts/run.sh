#!/bin/sh
# Builds the plug-in and shows it at work in the stand-in host: what it
# offers, and the records of a Reverb block with the type "HALL 1".
# Run as root on a fresh machine: it installs what is missing.
set -eu
cd "$(dirname "$0")/.."

sh scripts/install-deps.sh
cmake --preset native >/dev/null
cmake --build --preset native >/dev/null

build/bin/zphost info
echo
build/bin/zphost generate "Reverb Parameter" --type "HALL 1"
