#!/bin/bash
# The native build as people install it: `cmake --install` under a prefix,
# and the Debian package (cpack --preset deb), linted by lintian, unpacked
# with dpkg-deb and run from there, then installed with dpkg -i where the
# machine allows (as root, zpxg not installed already) and purged again.
# lintian's warnings fail it as its errors do.
# Each case prints "PASS name" or "FAIL name: why"; any failure makes the
# exit status 1. Run as root on a fresh machine: it installs what is missing.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
sh scripts/install-deps.sh
cmake --preset native >/dev/null
cmake --build --preset native
version=$(sed -n 's/^project(zpxg VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
deb=build/zpxg_${version}_$(dpkg --print-architecture).deb
rm -f "$deb"
cpack --preset deb >/dev/null

scratch=$(mktemp -d "${TMPDIR:-/tmp}/zpxg-install.XXXXXX")
installed=no
cleanup() {
    if [ "$installed" = yes ]; then dpkg -P zpxg >/dev/null 2>&1 || true; fi
    rm -rf "$scratch"
}
trap cleanup EXIT
failed=0
fail() {
    echo "    $*"
    return 1
}
run_case() {
    if ("$@"); then echo "PASS ${1#case_}"; else echo "FAIL ${1#case_}"; failed=$((failed + 1)); fi
}

# What a prefix (or the package's /usr) holds, and zphost working from
# there: started from another folder, through PATH and through a link.
check_layout() {
    local top=$1 f out
    for f in bin/zphost lib/zpxg/plugin/zpxg.so share/man/man1/zphost.1.gz share/bash-completion/completions/zphost \
        share/doc/zpxg/README.md share/doc/zpxg/copyright share/doc/zpxg/changelog.gz \
        share/doc/zpxg/docs/zphost.md share/doc/zpxg/docs/song.mid share/doc/zpxg/docs/song-setup.txt; do
        [ -f "$top/$f" ] || fail "no $f" || return 1
    done
    [ ! -e "$top/bin/zpxg.so" ] || fail "a plug-in beside zphost: the test would not show lib/zpxg/plugin/" || return 1
    mkdir -p "$scratch/elsewhere" && ln -sf "$top/bin/zphost" "$scratch/elsewhere/zp"
    out=$(cd "$scratch/elsewhere" && ./zp info) || fail "zphost info through a link failed" || return 1
    grep -qxF "name: Zorvik Plugin for XG beta 2" <<<"$out" || fail "info: $out" || return 1
    (cd "$scratch/elsewhere" && PATH="$top/bin:$PATH" zphost setup "$top/share/doc/zpxg/docs/song-setup.txt" \
        --format mid --tempo 96 -o setup.mid 2>/dev/null) || fail "the example setup failed" || return 1
    [ "$(stat -c %s "$scratch/elsewhere/setup.mid")" -eq 363 ] || fail "setup.mid is not 363 bytes" || return 1
    out=$(MANWIDTH=100 man -l "$top/share/man/man1/zphost.1.gz") || fail "man -l failed" || return 1
    grep -q "^EXIT STATUS" <<<"$out" && grep -q -- "--into SONG" <<<"$out" || fail "the manual page: $out" || return 1
    # The completion, installed, asks the installed zphost for group names.
    out=$(bash -c '. "$1/share/bash-completion/completions/zphost"; COMP_WORDS=("$1/bin/zphost" generate "Rev")
        COMP_CWORD=2; _zphost; printf "%s\n" "${COMPREPLY[@]}"' _ "$top") || fail "completion failed" || return 1
    [ "$out" = '"Reverb Parameter"' ] || fail "completion of \"Rev\": $out" || return 1
    check_licence "$top/share/doc/zpxg/copyright"
}

# The copyright file names the MIT licence (Debian's name: Expat) and holds
# its text as LICENSE has it, after the copyright line.
check_licence() {
    local copyright=$1 text expected
    grep -qx "Copyright: 2026 the zpxg developers" "$copyright" && grep -qx "License: Expat" "$copyright" &&
        grep -q "MIT licence" "$copyright" || fail "copyright: $(cat "$copyright")" || return 1
    text=$(sed '1,/^License: Expat$/d; s/^ //; s/^\.$//' "$copyright")
    expected=$(sed -n '/^Permission is hereby granted/,$p' LICENSE)
    [ "$text" = "$expected" ] || fail "the licence text differs from LICENSE: $text"
}

case_cmake_install_under_a_prefix() {
    cmake --install build --prefix "$scratch/prefix" >/dev/null || fail "cmake --install failed" || return 1
    check_layout "$scratch/prefix"
}

case_lintian_reports_no_error_or_warning() {
    local out
    # lintian leaves a cache of its own in the temporary folder: it goes with the scratch folder.
    mkdir -p "$scratch/lintian-tmp"
    out=$(TMPDIR=$scratch/lintian-tmp lintian --fail-on error,warning "$deb" 2>&1) || fail "$out" || return 1
    ! grep -q "^[EW]: " <<<"$out" || fail "$out"
}

case_package_control() {
    local control scripts
    control=$(dpkg-deb -f "$deb")
    grep -qx "Package: zpxg" <<<"$control" && grep -qx "Version: $version" <<<"$control" &&
        grep -q "^Depends: .*libc6" <<<"$control" && grep -q "^Depends: .*libstdc++6" <<<"$control" &&
        grep -qx "Recommends: bash-completion" <<<"$control" || fail "control: $control" || return 1
    # No maintainer scripts: the plug-in is no library for ldconfig's cache.
    scripts=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -E '(pre|post)(inst|rm)$' || true)
    [ -z "$scripts" ] || fail "maintainer scripts: $scripts"
}

case_unpacked_package_runs() {
    dpkg-deb -x "$deb" "$scratch/unpacked" || fail "dpkg-deb -x failed" || return 1
    check_layout "$scratch/unpacked/usr"
}

# Installed and purged only where it is ours to do: as root, with no zpxg
# package on the machine before.
case_installed_with_dpkg_and_purged() {
    local out
    if [ "$(id -u)" -ne 0 ] || dpkg-query -W zpxg >/dev/null 2>&1; then
        echo "    skipped: not root, or zpxg is installed on this machine already"
        return 0
    fi
    installed=yes
    dpkg -i "$deb" >/dev/null || fail "dpkg -i failed" || return 1
    out=$(cd / && /usr/bin/zphost info) || fail "/usr/bin/zphost info failed" || return 1
    grep -qxF "name: Zorvik Plugin for XG beta 2" <<<"$out" || fail "info: $out" || return 1
    [ "$(man -w zphost)" = /usr/share/man/man1/zphost.1.gz ] || fail "man -w zphost: $(man -w zphost 2>&1)" || return 1
    # bash-completion (which the package recommends, and install-deps.sh
    # installs) finds the completion when zphost is first completed.
    out=$(bash -c '. /usr/share/bash-completion/bash_completion; _completion_loader zphost; complete -p zphost' 2>&1)
    grep -q "_zphost zphost$" <<<"$out" || fail "complete -p zphost: $out" || return 1
    dpkg -P zpxg >/dev/null || fail "dpkg -P failed" || return 1
    installed=no
    [ ! -e /usr/bin/zphost ] && [ ! -e /usr/lib/zpxg ] && [ ! -e /usr/share/doc/zpxg ] || fail "files left after dpkg -P"
}

for c in $(declare -F | awk '{print $3}' | grep '^case_'); do
    run_case "$c"
done
[ "$failed" -eq 0 ] || { echo "test-install.sh: $failed failed"; exit 1; }
echo "test-install.sh: all passed"
