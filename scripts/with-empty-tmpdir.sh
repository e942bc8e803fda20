#!/bin/sh
# Runs a command with TMPDIR set to a fresh, empty folder, and fails, listing
# what is left, if the command leaves anything there; the folder goes either
# way. .ci/run runs the test command under it, so that a test or tool that
# leaves files in the temporary folder is caught when it starts to.
# Usage: with-empty-tmpdir.sh COMMAND [ARGUMENT]...
set -eu
if [ "$#" -eq 0 ]; then
    echo "usage: with-empty-tmpdir.sh COMMAND [ARGUMENT]..." >&2
    exit 2
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
trap 'exit 1' HUP INT TERM

status=0
TMPDIR=$tmp "$@" || status=$?

if [ -n "$(ls -A "$tmp")" ]; then
    echo "with-empty-tmpdir.sh: the run left this in TMPDIR (two levels shown):" >&2
    (cd "$tmp" && find . -mindepth 1 -maxdepth 2 | sort | sed 's|^\./|  |') >&2
    [ "$status" -ne 0 ] || status=1
fi
exit "$status"
