#!/bin/bash
# The release package as a user meets it (a CTest test of the Windows build,
# under Wine on an X display): made with `cpack --preset windows`, its
# SHA-256 sum checked, unpacked into an empty folder, and zphost.exe run
# from there with nothing else installed: the plug-in it loads is the one
# beside it in the package.
# Usage: package-check.sh SOURCE_DIR CPACK VERSION
# Each case prints "PASS name" or "FAIL name: why"; any failure makes the
# exit status 1.
set -u

source_dir=$1
cpack=$2
version=$3
name=zpxg-$version-win32
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
limit=${ZPXG_WINE_TIMEOUT:-60}

fail() {
    echo "    $*"
    return 1
}

# The package, made into a folder of this run.
if ! (cd "$source_dir" && "$cpack" --preset windows -B "$work/made") >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    echo "FAIL cpack --preset windows"
    exit 1
fi
zip=$work/made/$name.zip
mkdir "$work/empty"
(cd "$work/empty" && cmake -E tar xf "$zip") || { echo "FAIL unpacking $zip"; exit 1; }
unpacked=$work/empty/$name

# Output of the last zphost.exe run, started in the unpacked folder: $out, $err, $rc.
zp() {
    (cd "$unpacked" && timeout "$limit" wine ./zphost.exe "$@" >"$work/out" 2>"$work/err" </dev/null)
    rc=$?
    out=$(tr -d '\r' <"$work/out")
    err=$(tr -d '\r' <"$work/err")
}

case_sum_beside_the_archive_matches() {
    [ -f "$zip.sha256" ] || fail "no $name.zip.sha256" || return 1
    (cd "$work/made" && sha256sum -c --status "$name.zip.sha256") || fail "$(cat "$zip.sha256")"
}

case_holds_the_binaries_the_text_and_the_documents() {
    local expected got
    # The binaries, the web page, the text on installing, the licence,
    # README.md and docs/ as the repository has it, in a folder named as the
    # archive.
    expected=$( (printf '%s\n' zpxg.dll zphost.exe zpxg.html INSTALL.txt LICENSE.txt README.md
        cd "$source_dir" && find docs -type f) | sed "s|^|$name/|" | sort)
    got=$(cmake -E tar tf "$zip" | grep -v '/$' | sort)
    [ "$got" = "$expected" ] || fail "holds: $(echo $got)"
}

case_install_text_names_the_dll_and_the_version() {
    grep -q "zpxg $version" "$unpacked/INSTALL.txt" || fail "no version line" || return 1
    grep -q "Copy zpxg.dll into the host's plug-in folder" "$unpacked/INSTALL.txt" || fail "no installing step" || return 1
    # Notepad's line ends.
    [ "$(grep -c $'\r$' "$unpacked/INSTALL.txt")" -eq "$(wc -l <"$unpacked/INSTALL.txt")" ] || fail "lines without CRLF"
}

# The MIT licence as LICENSE has it, with Notepad's line ends.
case_licence_is_the_repositorys_with_crlf() {
    [ -f "$unpacked/LICENSE.txt" ] || fail "no LICENSE.txt" || return 1
    grep -q "^MIT License"$'\r$' "$unpacked/LICENSE.txt" || fail "not the MIT licence" || return 1
    [ "$(grep -c $'\r$' "$unpacked/LICENSE.txt")" -eq "$(wc -l <"$unpacked/LICENSE.txt")" ] || fail "lines without CRLF" ||
        return 1
    tr -d '\r' <"$unpacked/LICENSE.txt" | cmp -s - "$source_dir/LICENSE" || fail "LICENSE.txt differs from LICENSE"
}

case_document_links_lead_into_the_package() {
    local doc target missing=""
    for doc in README.md docs/windows.md; do
        for target in $(grep -o '](\([^)#: ]*\))' "$unpacked/$doc" | sed 's/^](\(.*\))$/\1/'); do
            [ -e "$(dirname "$unpacked/$doc")/$target" ] || missing="$missing $doc:$target"
        done
    done
    [ -z "$missing" ] || fail "links to nothing:$missing"
}

case_web_page_is_the_one_built() {
    cmp -s "$unpacked/zpxg.html" "$source_dir/build-web/bin/zpxg.html" || fail "zpxg.html differs from build-web's"
}

case_info_from_the_unpacked_folder() {
    zp info
    [ "$rc" -eq 0 ] || fail "exit status $rc: $err" || return 1
    grep -qxF "name: Zorvik Plugin for XG beta 2" <<<"$out" || fail "no name line: $out" || return 1
    grep -qxF "14 0x0422 MW LFO Amp. Mod. Depth" <<<"$out" || fail "no last group line"
}

case_generation_through_the_dialog() {
    zp generate "Reverb Parameter" --format hex
    [ "$rc" -eq 0 ] || fail "exit status $rc: $err" || return 1
    # OK on the preselected HALL 1: its type, 1/0, at 02 01 00.
    head -n1 <<<"$out" | grep -q 'f0 43 10 4c 02 01 00 01 00 f7' || fail "first record: $(head -n1 <<<"$out")"
}

case_song_setup_from_the_packaged_example() {
    zp setup 'docs\song-setup.txt' --format mid -o song-setup.mid
    [ "$rc" -eq 0 ] || fail "setup: exit status $rc: $err" || return 1
    zp decode song-setup.mid --format tsv
    [ "$rc" -eq 0 ] || fail "decode: exit status $rc: $err" || return 1
    # Detune of part 3 at -0.5 Hz: 123 as the nibbles 07 0b, part byte 02.
    grep -q $'\tf0 43 10 4c 08 02 09 07 0b f7\t' <<<"$out" || fail "no Detune of part 3: $out"
}

# The zip's README is the one for its users, and its tour runs as written in
# a Command Prompt in the unpacked folder: the lines of its bat blocks, as a
# batch file that stops at the first that fails.
case_readme_is_the_users_and_its_tour_runs() {
    cmp -s "$unpacked/README.md" "$source_dir/packaging/README-windows.md" || fail "README.md is not the users' one" ||
        return 1
    awk '/^```bat$/ {inside = 1; next} /^```$/ {inside = 0}
         inside {printf "%s\r\nif errorlevel 1 exit /b 1\r\n", $0}' "$unpacked/README.md" >"$unpacked/tour.bat"
    [ "$(grep -c zphost.exe "$unpacked/tour.bat")" -ge 6 ] || fail "the tour was not found" || return 1
    (cd "$unpacked" && timeout "$limit" wine cmd /c tour.bat >"$work/out" 2>"$work/err" </dev/null) ||
        fail "the tour failed: $(tr -d '\r' <"$work/err")" || return 1
    [ -s "$unpacked/reverb.syx" ] && [ -s "$unpacked/song-xg.mid" ] && [ -s "$unpacked/song-again.mid" ] ||
        fail "the tour's files were not written"
}

failed=0
cases=$(declare -F | awk '{print $3}' | grep '^case_')
for c in $cases; do
    if ("$c"); then
        echo "PASS ${c#case_}"
    else
        echo "FAIL ${c#case_}"
        failed=$((failed + 1))
    fi
done
[ "$failed" -eq 0 ]
