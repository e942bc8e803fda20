#!/bin/sh
# Prints the size of the Windows DLL and the DLLs it imports, and checks
# both: under 150 KB, and nothing but DLLs that every Windows has. Builds
# the DLL with the windows preset first when it is not there. A path to
# another DLL may be given.
set -eu
cd "$(dirname "$0")/.."

dll=${1:-build-windows/bin/zpxg.dll}
if [ $# -eq 0 ] && [ ! -f "$dll" ]; then
    cmake --preset windows >/dev/null
    cmake --build --preset windows --target zpxg >/dev/null
fi
[ -f "$dll" ] || { echo "dll-size.sh: no $dll" >&2; exit 2; }

limit=$((150 * 1024))
size=$(wc -c <"$dll")
status=0
verdict="under the goal of 150 KB"
if [ "$size" -ge "$limit" ]; then
    verdict="OVER the goal of 150 KB"
    status=1
fi
echo "$dll: $size bytes ($(( (size + 1023) / 1024 )) KB), $verdict"

# The system's own DLLs, named as the import table names them.
system=$(grep -v '^#' "$(dirname "$0")/../plugin/system_dlls.txt")
imports=$(i686-w64-mingw32-objdump -p "$dll" | sed -n 's/^[[:space:]]*DLL Name: //p')
echo "imports:"
for name in $imports; do
    lower=$(echo "$name" | tr 'A-Z' 'a-z')
    kind="not a system DLL"
    for s in $system; do
        [ "$lower" = "$s" ] && kind="system"
    done
    case "$lower" in api-ms-win-*) kind="system" ;; esac
    echo "  $name ($kind)"
    [ "$kind" = "system" ] || status=1
done
exit $status
