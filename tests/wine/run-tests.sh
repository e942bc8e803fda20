#!/bin/bash
# zphost.exe and the DLL's tables, under Wine on an X display (a CTest test
# of the Windows build; scripts/test-windows.sh prepares both).
# Usage: run-tests.sh BIN_DIR SOURCE_DIR
# Each case prints "PASS name" or "FAIL name: why"; any failure makes the
# exit status 1.
set -u

bin=$1
source_dir=$2
objdump=${OBJDUMP:-i686-w64-mingw32-objdump}
failed=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A call whose dialog is left open never returns: the run is stopped and fails.
limit=${ZPXG_WINE_TIMEOUT:-60}

# Output of the last zphost run: $out (stdout), $err (stderr), $rc.
zp() {
    timeout "$limit" wine "$bin/zphost.exe" "$@" >"$work/out" 2>"$work/err" </dev/null
    rc=$?
    [ "$rc" -ne 124 ] || echo "zphost timed out after ${limit}s (a dialog left open?)" >>"$work/err"
    out=$(tr -d '\r' <"$work/out")
    err=$(tr -d '\r' <"$work/err")
}

# Fails the current case.
fail() {
    echo "    $*"
    return 1
}

expect_rc() { [ "$rc" -eq "$1" ] || fail "exit status $rc, expected $1; stderr: $err"; }
expect_err() { grep -qxF -- "$1" <<<"$err" || fail "stderr lacks the line: $1"; }
# The row of record I in the table format, with its columns single-spaced.
row() { awk -v i="$1" '$1 == i { $1 = $1; print }' <<<"$out"; }
expect_row() {
    local got
    got=$(row "$1")
    [ "$got" = "$1 $2" ] || fail "record $1 is \"$got\", expected \"$1 $2\""
}
# The lines --show printed for the Nth dialog (1-based).
dialog() { awk -v n="$1" '/^dialog: /{k++} k == n' <<<"$err"; }
expect_dialog_line() {
    grep -qxF -- "$2" <<<"$(dialog "$1")" || fail "dialog $1 lacks the line: $2"
}
# No call may leave the stack unbalanced or a window behind.
expect_clean_calls() {
    if grep -E "left the stack unbalanced|window\(s\) behind" <<<"$err"; then fail "a call was not clean"; fi
    return 0
}

# ---- the DLL's tables --------------------------------------------------

case_exports_are_the_ten_plain_names() {
    local names expected
    names=$("$objdump" -p "$bin/zpxg.dll" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' |
        sed -n 's/^\s*\[ *[0-9]*\] //p' | sort)
    # The export list, which a unit test holds against the C header's list.
    expected=$(sed -n 's/^ *\(zp[A-Za-z]*\)=.*/\1/p' "$source_dir/plugin/zpxg.def" | sort)
    [ "$(wc -l <<<"$expected")" -eq 10 ] || fail "zpxg.def lists $(wc -l <<<"$expected") exports"
    [ "$names" = "$expected" ] || fail "exports: $(echo $names)"
}

case_imports_are_system_dlls_only() {
    local dlls bad
    dlls=$("$objdump" -p "$bin/zpxg.dll" | sed -n 's/^\s*DLL Name: //p')
    [ -n "$dlls" ] || fail "no imports found"
    bad=$(grep -vixF -f <(grep -v '^#' "$source_dir/plugin/system_dlls.txt") <<<"$dlls")
    [ -z "$bad" ] || fail "non-system imports: $(echo $bad)"
}

case_pe_is_32_bit() {
    "$objdump" -f "$bin/zpxg.dll" | grep -q 'file format pei-i386' || fail "not a 32-bit PE"
}

# ---- calling convention ------------------------------------------------
# (every entry point through the stack-checking thunk: the CTest test wine_abi_check)



case_host_catches_a_cdecl_entry_point() {
    zp --plugin "$(winepath -w "$bin/bad_plugin.dll")" info
    expect_rc 1 && expect_err "zphost: zpGetID left the stack unbalanced: it removed 0 argument bytes, 8 expected"
}

case_host_catches_a_window_left_behind() {
    zp --plugin "$(winepath -w "$bin/bad_plugin.dll")" generate 0x0004
    expect_rc 1 && expect_err "zphost: zpGeneratePluginData left 1 window(s) behind: Static"
}

case_info_through_the_dll() {
    zp info
    expect_rc 0 && expect_clean_calls || return 1
    grep -qxF "name: Zorvik Plugin for XG beta 2" <<<"$out" || fail "no name line"
    grep -qxF " 2 0x0200 Reverb Parameter" <<<"$out" || fail "no Reverb line"
    grep -qxF "14 0x0422 MW LFO Amp. Mod. Depth" <<<"$out" || fail "no last group line"
}

# ---- generation through the effect type dialog -------------------------

case_effect_dialog_shows_63_types_with_hall_1_selected() {
    zp generate 0x0200 --show --format hex
    expect_rc 0 && expect_clean_calls || return 1
    expect_dialog_line 1 "dialog: Effecter" &&
        expect_dialog_line 1 '  ListBox1 listbox "" lines=63 selected=0' &&
        expect_dialog_line 1 "    0: HALL 1" &&
        expect_dialog_line 1 "    12: DELAY LCR" &&
        expect_dialog_line 1 "    62: Ensemble Detune" &&
        expect_dialog_line 1 '  OK button "OK"' &&
        expect_dialog_line 1 '  Cancel button "Cancel"' || return 1
    # OK on the preselected line: the Reverb type record of HALL 1 (1/0 at 02 01 00).
    head -n1 <<<"$out" | grep -q 'f0 43 10 4c 02 01 00 01 00 f7' || fail "first record: $(head -n1 <<<"$out")"
    [ "$(tail -n1 <<<"$out")" = "00 00" ] || fail "the list does not end with a zero word"
}

case_effect_dialog_picks_the_blocks_own_type_without_type() {
    # CHORUS 1 (65/0 at 02 01 20), the Chorus block's XG default.
    zp generate "Chorus Parameter"
    expect_rc 0 && expect_clean_calls || return 1
    expect_row 0 "XG:Crs EffectType 16640 CHORUS 1 f0 43 10 4c 02 01 20 41 00 f7" &&
        expect_row 1 "XG:Crs LFO Freq 6 0.25Hz f0 43 10 4c 02 01 22 06 f7"
}

case_no_display_says_a_dialog_had_to_be_shown() {
    # Without an X display Wine opens no window: the effect type dialog cannot be shown.
    DISPLAY= zp generate 0x0201 --type "CHORUS 2"
    expect_rc 1 || return 1
    expect_err "zphost: the plug-in wrote nothing for group 0x0201: no window can be opened here, as there is no display, so a dialog it needs could not be shown: run zphost.exe on a display (under Wine, with DISPLAY set)"
}

case_effect_dialog_picks_a_named_type() {
    zp generate 0x0210 --type "KARAOKE 2"
    expect_rc 0 && expect_clean_calls || return 1
    expect_row 0 "XG:Var EffectType 5121 KARAOKE 2 f0 43 10 4c 02 01 40 14 01 f7"
}

case_effect_dialog_cancel_writes_nothing() {
    zp generate 0x0220 --cancel --format hex
    expect_rc 1 && expect_clean_calls || return 1
    [ -z "$out" ] || fail "records printed after Cancel"
    expect_err "zphost: --cancel cancelled the effect type dialog, so Insertion1 Parameter has no list: nothing is written"
}

# ---- editing through the real dialogs ----------------------------------

case_list_dialog_picks_a_line() {
    # Reverb Time: line k is value k; "3.0" is line 27 (0x1b).
    zp generate 0x0200 --edit 1=3.0 --show
    expect_rc 0 && expect_clean_calls || return 1
    expect_dialog_line 2 "dialog: Reverb Time" &&
        expect_dialog_line 2 '  ComboBox1 combobox "" lines=70 selected=18' &&
        expect_dialog_line 2 '  UpDown1 updown "" position=18 min=0 max=69' &&
        expect_dialog_line 2 '  Label2 label "s"' &&
        expect_err "edit 1: Reverb Time 3.0s (HALL 1)" &&
        expect_row 1 "XG:Rev Reverb Time 27 3.0s f0 43 10 4c 02 01 02 1b f7"
}

case_list_dialog_cancel_keeps_the_record() {
    zp generate 0x0200 --edit-cancel 1
    expect_rc 0 && expect_clean_calls && expect_err "edit 1: Reverb Time: cancelled; stays 2.1s (HALL 1)" &&
        expect_row 1 "XG:Rev Reverb Time 18 2.1s f0 43 10 4c 02 01 02 12 f7"
}

case_numeric_dialog_first_shows_tempo_120_and_500ms() {
    zp generate 0x0210 --type "DELAY LCR" --edit 4 --show
    expect_rc 0 && expect_clean_calls || return 1
    expect_dialog_line 2 "dialog: Rch Delay" &&
        expect_dialog_line 2 '  Edit1 edit "166.7"' &&
        expect_dialog_line 2 '  UpDown1 updown "" position=1667 min=1 max=14860' &&
        expect_dialog_line 2 '  Edit2 edit "120"' &&
        expect_dialog_line 2 '  UpDown2 updown "" position=120 min=1 max=300' &&
        expect_dialog_line 2 '  Label4 label "500.0ms"' &&
        expect_dialog_line 2 '  ListBox1 listbox "" lines=15 selected=4' &&
        expect_dialog_line 2 "    0: L1" &&
        expect_dialog_line 2 "    14: L32." &&
        expect_row 4 "XG:Var Rch Delay 1667 166.7ms f0 43 10 4c 02 01 44 0d 03 f7"
}

case_numeric_dialog_set_from_the_calculator() {
    # 48 ticks at 120 give 500.0 ms = 5000 tenths (39*128 + 8); 16 ticks at
    # 240 give 83.3 ms = 833 tenths (6*128 + 65).
    zp generate 0x0210 --type "DELAY LCR" --edit 4=tempo=120,note=L4 --edit 5=tempo=240,note=L8/3
    expect_rc 0 && expect_clean_calls || return 1
    expect_row 4 "XG:Var Rch Delay 5000 500.0ms f0 43 10 4c 02 01 44 27 08 f7" &&
        expect_row 5 "XG:Var Cch Delay 833 83.3ms f0 43 10 4c 02 01 46 06 41 f7"
}

case_numeric_dialog_remembers_the_tempo() {
    # 140 typed in the first dialog; the second opens with it and L4: 428.6 ms.
    zp generate 0x0210 --type "DELAY LCR" --edit 4=tempo=140,note=L4 --edit-cancel 5 --edit 6 --show
    expect_rc 0 && expect_clean_calls || return 1
    expect_row 4 "XG:Var Rch Delay 4286 428.6ms f0 43 10 4c 02 01 44 21 3e f7" &&
        expect_dialog_line 3 '  Edit2 edit "140"' &&
        expect_dialog_line 3 '  Label4 label "428.6ms"' &&
        expect_dialog_line 4 '  Edit2 edit "140"' &&
        expect_dialog_line 4 '  UpDown2 updown "" position=140 min=1 max=300'
}

case_numeric_dialog_arrows_step_by_one() {
    # 1667 up three clicks is 1670 (13*128 + 6); High Damp 10 down seven is 3.
    zp generate 0x0210 --type "DELAY LCR" --edit 4=1670 --edit 9=3
    expect_rc 0 && expect_clean_calls || return 1
    expect_row 4 "XG:Var Rch Delay 1670 167.0ms f0 43 10 4c 02 01 44 0d 06 f7" &&
        expect_row 9 "XG:Var High Damp 3 0.3 f0 43 10 4c 02 01 4e 00 03 f7"
}

case_text_reads_the_number_it_starts_with() {
    # "7x" reads 7, shown 7 and sent 64 + 7 = 71 (0x47); "12\r\n" reads 12.
    zp generate 0x041D --text 0=7x
    expect_rc 0 && expect_clean_calls && expect_err "set 0: MW Pitch: 7x is read as 7; set to 7" &&
        expect_row 0 "XG: MW Pitch 71 7 f0 43 10 4c 08 c2 1d 47 f7" || return 1
    zp generate 0x0411 --text 0=$'12\r\n'
    expect_rc 0 && expect_err "set 0: DryLevel 12" && expect_row 0 "XG: DryLevel 12 12 f0 43 10 4c 08 c2 11 0c f7"
}

case_numeric_dialog_reads_a_tempo_behind_many_blanks() {
    # 300 blanks, more than a form's text holds, then 140: 48 * 1250 / 140 = 428.6 ms.
    zp generate 0x0210 --type "DELAY LCR" --edit "4=tempo=$(printf '%300s' '')140,note=L4"
    expect_rc 0 && expect_clean_calls || return 1
    expect_row 4 "XG:Var Rch Delay 4286 428.6ms f0 43 10 4c 02 01 44 21 3e f7"
}

case_effect_type_record_edited_in_the_effect_dialog() {
    zp generate 0x0210 --type "DELAY LCR" --edit '0=KARAOKE 1' --show
    expect_rc 0 && expect_clean_calls || return 1
    expect_dialog_line 2 '  ListBox1 listbox "" lines=63 selected=12' &&
        expect_row 0 "XG:Var EffectType 5120 KARAOKE 1 f0 43 10 4c 02 01 40 14 00 f7"
}

# ---- setup files and decoding --------------------------------------------

case_setup_writes_a_midi_file_that_decodes_back() {
    cd "$work" || return 1
    cat >steps.setup <<'STEPS'
# reset first, then the effects
"XG System ON"
0x0200 --type 'ROOM 1'
0x0210 --type "DELAY LCR" --edit 3=tempo=100,note=L8
Detune --text 0=-0.5 --part 3
STEPS
    zp setup steps.setup --format mid -o steps.mid
    expect_rc 0 && expect_clean_calls || return 1
    # An independent reader: System ON at tick 0, the rest 48 ticks (50 ms) on.
    local events
    events=$(/usr/bin/python3 -c 'import sys, mido
t = 0
for m in mido.MidiFile(sys.argv[1]).tracks[0]:
    t += m.time
    if m.type == "sysex": print(t, " ".join("%02x" % b for b in m.data))' steps.mid)
    grep -qxF "0 43 10 4c 00 00 7e 00" <<<"$events" || fail "no System ON at tick 0: $events"
    grep -qxF "48 43 10 4c 02 01 00 02 00" <<<"$events" || fail "ROOM 1 not at tick 48: $events"
    zp decode steps.mid --format tsv
    expect_rc 0 && expect_clean_calls || return 1
    grep -qxF "$(printf '50.0\tf0 43 10 4c 02 01 00 02 00 f7\tReverb Parameter\tXG:Rev EffectType\t512\tROOM 1\t')" <<<"$out" ||
        fail "no ROOM 1 line: $out"
    grep -qF "$(printf 'XG:Var Lch Delay\t3000\t300.0ms\t')" <<<"$out" || fail "no Lch Delay line: $out"
    grep -qF "$(printf 'XG: Detune\t123\t-0.5Hz\t3')" <<<"$out" || fail "no Detune line: $out"
}

case_setup_into_a_song_replaces_its_setup_and_keeps_the_rest() {
    cd "$work" || return 1
    # A song of its own, written by mido: GM System On, XG System ON and
    # Reverb HALL 2 at tick 0, then part 1's program change and a note there.
    /usr/bin/python3 -c 'import sys, mido
f = mido.MidiFile(type=0, ticks_per_beat=480)
t = mido.MidiTrack(); f.tracks.append(t)
t += [mido.Message("sysex", data=[0x7E, 0x7F, 9, 1]), mido.Message("sysex", data=[0x43, 0x10, 0x4C, 0, 0, 0x7E, 0]),
      mido.Message("sysex", data=[0x43, 0x10, 0x4C, 2, 1, 0, 1, 1]), mido.Message("program_change", program=5),
      mido.Message("note_on", note=60, velocity=100), mido.Message("note_off", note=60, time=480)]
f.save(sys.argv[1])' own.mid || return 1
    cp own.mid own.orig
    printf '"XG System ON"\n0x0200 --type "ROOM 1"\n' >room.setup
    zp setup room.setup --into own.mid -o own-xg.mid
    expect_rc 0 && expect_clean_calls || return 1
    expect_err "own.mid: offset 22: taken out: GM System On, f0 7e 7f 09 01 f7" || return 1
    expect_err "own.mid: moved 1 bar later to make room for the setup: 1920 ticks, 2000.0 ms" || return 1
    cmp -s own.mid own.orig || fail "the song was changed" || return 1
    # Over the song itself: the new file is renamed over the old one.
    zp generate "Master Volume" --set 0=90 --into own-xg.mid -o own-xg.mid
    expect_rc 0 && expect_clean_calls || return 1
    local events
    events=$(/usr/bin/python3 -c 'import sys, mido
t = 0
for m in mido.MidiFile(sys.argv[1]).tracks[0]:
    t += m.time
    print(t, m.type, " ".join("%02x" % b for b in getattr(m, "data", [])))' own-xg.mid)
    grep -qxF "0 sysex 43 10 4c 00 00 7e 00" <<<"$events" || fail "no System ON at tick 0: $events" || return 1
    grep -qxF "48 sysex 43 10 4c 02 01 00 02 00" <<<"$events" || fail "ROOM 1 not at tick 48: $events" || return 1
    grep -qxF "48 sysex 43 10 4c 00 00 04 5a" <<<"$events" || fail "no Master Volume 90: $events" || return 1
    grep -qxF "1920 note_on " <<<"$events" || fail "the note is not a bar later: $events" || return 1
    [ -z "$(ls -A | grep -E '\.tmp$')" ] || fail "a temporary file stayed: $(ls -A)"
}

case_refused_step_writes_nothing() {
    cd "$work" || return 1
    # Reverb Time takes "3.0s", not "3": the plug-in refuses the text.
    printf 'old bytes' >keep.syx
    zp generate "Reverb Parameter" --text "Reverb Time=3" -o keep.syx
    expect_rc 1 && expect_clean_calls || return 1
    [ "$(cat keep.syx)" = "old bytes" ] || fail "keep.syx was written" || return 1
    zp generate "Reverb Parameter" --text "Reverb Time=3" --format hex
    expect_rc 1 || return 1
    [ -z "$out" ] || fail "a list was printed: $out" || return 1
    # Over the song itself, a note that mido wrote.
    /usr/bin/python3 -c 'import sys, mido
f = mido.MidiFile(type=0, ticks_per_beat=480)
f.tracks.append(mido.MidiTrack([mido.Message("note_on", note=60, velocity=100), mido.Message("note_off", note=60, time=480)]))
f.save(sys.argv[1])' note.mid || return 1
    cp note.mid note.orig
    zp generate "Reverb Parameter" --text "Reverb Time=3" --into note.mid -o note.mid
    expect_rc 1 || return 1
    cmp -s note.mid note.orig || fail "the song was changed" || return 1
    [ -z "$(ls -A | grep -E '\.tmp$')" ] || fail "a temporary file stayed: $(ls -A)"
}

case_a_long_output_name_is_written() {
    cd "$work" || return 1
    # 249 characters, relative to the working folder: the file system takes
    # 255, and the file of the new bytes beside it must fit there too.
    local name
    name=$(printf 'n%.0s' $(seq 245)).syx
    printf 'old bytes' >"$name"
    zp generate "Master Volume" --set 0=90 -o "$name"
    expect_rc 0 && expect_clean_calls || return 1
    [ "$(od -An -tx1 "$name" | tr -s ' ')" = " f0 43 10 4c 00 00 04 5a f7" ] || fail "bytes: $(od -An -tx1 "$name")" ||
        return 1
    [ -z "$(ls -A | grep -E '\.tmp$')" ] || fail "a temporary file stayed: $(ls -A)"
}

# The setup read is never the output, by whatever name: hard links and the
# file on standard input too (redirected by cmd, so that Windows holds the
# file's handle: a file Wine hands over from a Unix redirection cannot be
# told apart from another).
case_an_output_never_replaces_the_setup_read() {
    cd "$work" || return 1
    printf '"Master Volume" --set 0=90\n' >my.setup
    ln -f my.setup hard.setup
    zp setup my.setup -o my.setup
    expect_rc 2 && expect_err "zphost: -o my.setup is the setup file read, my.setup: the output would replace the steps it is made of; give -o another FILE" || return 1
    zp setup my.setup -o hard.setup
    expect_rc 2 || return 1
    timeout "$limit" wine cmd /c "$(winepath -w "$bin/zphost.exe") setup - -o my.setup < my.setup" >"$work/out" 2>"$work/err" </dev/null
    rc=$?
    err=$(tr -d '\r' <"$work/err")
    expect_rc 2 && expect_err "zphost: -o my.setup is the file on standard input, the setup read: the output would replace the steps it is made of; give -o another FILE" || return 1
    [ "$(cat my.setup)" = '"Master Volume" --set 0=90' ] || fail "my.setup was written: $(cat my.setup)" || return 1
    rm -f my.setup hard.setup
}

case_a_setup_alone_is_not_written_over_a_song_with_notes() {
    cd "$work" || return 1
    /usr/bin/python3 -c 'import sys, mido
f = mido.MidiFile(type=1, ticks_per_beat=480)
f.tracks.append(mido.MidiTrack([mido.MetaMessage("set_tempo", tempo=500000)]))
f.tracks.append(mido.MidiTrack([mido.Message("note_on", note=60, velocity=100), mido.Message("note_off", note=60, time=480)]))
f.save(sys.argv[1])' precious.mid || return 1
    cp precious.mid precious.orig
    zp generate "Reverb Parameter" --type "HALL 2" -o precious.mid
    expect_rc 2 && expect_err "zphost: -o precious.mid is a song with notes, which a setup alone would replace: to put the setup into the song, use --into precious.mid -o precious.mid" || return 1
    cmp -s precious.mid precious.orig || fail "the song was replaced" || return 1
    rm -f precious.mid precious.orig
}

# A name of standard output is written there, at the end of what >> opened.
case_dev_stdout_is_written_in_place() {
    cd "$work" || return 1
    printf 'old' >both.syx
    timeout "$limit" wine "$bin/zphost.exe" generate "Master Volume" --format syx -o /dev/stdout </dev/null >>both.syx 2>"$work/err"
    rc=$?
    expect_rc 0 || return 1
    [ "$(od -An -tx1 both.syx | tr -s ' ')" = " 6f 6c 64 f0 43 10 4c 00 00 04 7f f7" ] || fail "bytes: $(od -An -tx1 both.syx)" ||
        return 1
    rm -f both.syx
}

# syx bytes are refused on a terminal (a pty that `script` makes), unless meant.
case_syx_to_a_terminal_is_refused_unless_meant() {
    cd "$work" || return 1
    timeout 30 script -qec "wine '$bin/zphost.exe' generate 'Master Volume' --format syx" /dev/null </dev/null >"$work/out" 2>&1
    rc=$?
    out=$(sed 's/\x1b\[[0-9;?]*[A-Za-z]//g' "$work/out" | tr -d '\r \n')
    expect_rc 2 || return 1
    grep -qF "give-oFILE(or-o-,tomeanit)" <<<"$out" || fail "not refused: $out" || return 1
    timeout 30 script -qec "wine '$bin/zphost.exe' generate 'Master Volume' --format syx -o - | od -An -tx1" /dev/null \
        </dev/null >"$work/out" 2>&1
    rc=$?
    expect_rc 0 || return 1
    grep -qF "f0 43 10 4c 00 00 04 7f f7" "$work/out" || fail "not written: $(cat "$work/out")"
}

# Ctrl+C typed on the terminal while a 40 MB song is written: the console's
# handler stops the writer, which removes its new file, and the song stays
# as it was. The key is sent once the new file is seen; a write that ended
# before it was seen is tried again.
case_ctrl_c_while_writing_removes_the_new_file() {
    cd "$work" || return 1
    mkdir ctrl_c && cd ctrl_c || return 1
    /usr/bin/python3 -c 'import struct, sys
body = bytes([0, 0x90, 0x3C, 0x40, 1, 0x80, 0x3C, 0]) * 5000000 + bytes([0, 0xFF, 0x2F, 0])
open(sys.argv[1], "wb").write(b"MThd" + struct.pack(">IHHH", 6, 0, 1, 96) + b"MTrk" + struct.pack(">I", len(body)) + body)' \
        song.mid || return 1
    printf '"Master Volume" --set 0=90\n' >my.setup
    cp song.mid song.orig
    local attempt keys seen
    for attempt in 1 2 3; do
        rm -f keys done
        mkfifo keys
        (timeout "$limit" script -qec "wine '$bin/zphost.exe' setup my.setup --into song.mid -o song.mid" /dev/null \
            <keys >log 2>&1; echo $? >done) &
        exec {keys}>keys
        seen=0
        while [ ! -e done ]; do
            if compgen -G 'zphost-*.tmp' >/dev/null; then
                seen=1
                printf '\003' >&"$keys"
                break
            fi
            sleep 0.005
        done
        wait
        exec {keys}>&-
        [ "$seen" -eq 1 ] && break
        cp song.orig song.mid
    done
    [ "$seen" -eq 1 ] || fail "the write ended before its new file was seen, three times" || return 1
    [ "$(cat done)" -ne 0 ] || fail "the run ended by Ctrl+C said it succeeded: $(cat log)" || return 1
    ! compgen -G 'zphost-*.tmp' >/dev/null || fail "a temporary file stayed: $(ls -A)" || return 1
    cmp -s song.mid song.orig || fail "the song was changed" || return 1
    cd "$work" && rm -rf ctrl_c
}

case_decode_format_setup_runs_back_to_the_same_messages() {
    cd "$work" || return 1
    printf '"XG System ON"\n0x0210 --type "DELAY LCR" --edit 3=tempo=100,note=L8\nDetune --text 0=-0.5 --part 3\n' \
        >made.setup
    zp setup made.setup --format mid -o made.mid
    expect_rc 0 || return 1
    zp setup made.setup --format syx -o made.syx
    expect_rc 0 || return 1
    zp decode made.mid --format setup
    expect_rc 0 && expect_clean_calls || return 1
    printf '%s\n' "$out" >decoded.setup
    grep -qxF 'Detune --text Detune=-0.5Hz --part 3' decoded.setup || fail "no Detune step: $out" || return 1
    zp setup decoded.setup --format syx -o decoded.syx
    expect_rc 0 || return 1
    cmp -s made.syx decoded.syx || fail "the decoded setup makes other messages"
}

case_setup_fault_names_the_line_and_writes_nothing() {
    cd "$work" || return 1
    printf '"XG System ON"\n0x0200 --type "HALL 9"\n' >bad.setup
    zp setup bad.setup --format syx -o bad.syx
    expect_rc 2 && expect_clean_calls || return 1
    grep -qF 'zphost: bad.setup:2: generate: the dialog has no line "HALL 9"' <<<"$err" || fail "stderr: $err"
    [ ! -e bad.syx ] || fail "bad.syx was written"
}

case_decode_reports_broken_input_with_its_offset() {
    cd "$work" || return 1
    printf '\xf0\x43\x10\x4c\x00\x00\x04\x64\xf7\xf0\x41\x10\xf7\xf0\x43' >cut.syx
    zp decode cut.syx --format tsv
    expect_rc 1 || return 1
    [ "$out" = "$(printf '\tf0 43 10 4c 00 00 04 64 f7\tMaster Volume\tXG: M.Volume\t100\t100\t')" ] ||
        fail "stdout: $out"
    expect_err "cut.syx: offset 9: not XG" &&
        expect_err "zphost: cut.syx: offset 13: broken input: the SysEx message has no F7: the file ends"
}

# ---- what zphost.exe tells a person learning it ---------------------------

# The block under "`zphost --help` prints:" in docs/zphost.md.
readme_usage() {
    awk '/^`zphost --help` prints:$/ {found = 1; next}
         found && /^```$/ {if (inside) exit; inside = 1; next}
         inside' "$source_dir/docs/zphost.md"
}

case_help_prints_the_readme_usage() {
    local usage
    usage=$(readme_usage)
    [ -n "$usage" ] || fail "docs/zphost.md has no usage block" || return 1
    for ask in --help -h help; do
        zp "$ask"
        expect_rc 0 || return 1
        [ "$out" = "$usage" ] || fail "zphost.exe $ask differs from the usage in docs/zphost.md" || return 1
        [ -z "$err" ] || fail "stderr: $err" || return 1
    done
}

case_no_command_prints_the_usage_to_stderr() {
    zp
    expect_rc 2 || return 1
    [ "$err" = "$(readme_usage)" ] || fail "stderr: $err" || return 1
    [ -z "$out" ] || fail "stdout: $out"
}

# On a terminal, as a shell under Wine gives it, zphost.exe cannot tell
# whether the console is its own (Wine's process list leaves out the shell):
# it prints the usage to standard error and ends at once, waiting for no
# Enter. (With input that is no console, it never asks: the case above.)
case_no_command_on_a_terminal_does_not_wait() {
    local quiet
    # Input that stays open and says nothing, as a person who presses no key.
    exec {quiet}< <(sleep 40)
    (cd "$work" && timeout 30 script -qec "wine '$bin/zphost.exe'" /dev/null <&"$quiet" >"$work/out" 2>&1)
    rc=$?
    kill $! 2>/dev/null
    exec {quiet}<&-
    # Wine draws the terminal with escape sequences, a space as a step of the
    # cursor: the text is compared without either.
    out=$(sed 's/\x1b\[[0-9;?]*[A-Za-z]//g' "$work/out" | tr -d '\r ')
    [ "$rc" -ne 124 ] || fail "it waited (stopped after 30 s): $out" || return 1
    expect_rc 2 || return 1
    grep -qF "zphost[--pluginPATH]info" <<<"$out" || fail "no usage: $out" || return 1
    ! grep -q "PressEnter" <<<"$out" || fail "it asked for Enter: $out"
}

case_command_help_has_an_example() {
    zp help generate
    expect_rc 0 || return 1
    [ "$(head -n 1 <<<"$out")" = "$(grep '^  zphost \[--plugin PATH\] generate ' <<<"$(readme_usage)" | sed 's/^  /usage: /')" ] ||
        fail "first line: $(head -n 1 <<<"$out")" || return 1
    grep -qx 'example:' <<<"$out" || fail "no example" || return 1
    zp decode --help
    expect_rc 0 || return 1
    [ "$(head -n 1 <<<"$out")" = "usage: zphost [--plugin PATH] decode FILE... [--interactive] [--format table|tsv|setup] [--verbose] [--quiet]" ] ||
        fail "first line: $(head -n 1 <<<"$out")"
}

case_version_names_the_dll() {
    zp --version
    expect_rc 0 || return 1
    [ "$out" = "$(printf 'zphost (zpxg) 1.0.0\nplug-in: Zorvik Plugin for XG beta 2')" ] || fail "stdout: $out"
}

# zphost.exe loads the zpxg.dll beside its real file, or in ..\lib\zpxg\plugin\ of an
# installed layout, whatever the working folder or a link that started it.
case_the_dll_is_found_beside_the_real_program() {
    local top=$work/located layout
    for layout in bin lib/zpxg/plugin; do
        rm -rf "$top" && mkdir -p "$top/bin" "$top/$layout" "$top/elsewhere" || return 1
        cp "$bin/zphost.exe" "$top/bin/" && cp "$bin/zpxg.dll" "$top/$layout/" || return 1
        ln -s ../bin/zphost.exe "$top/elsewhere/linked.exe" || return 1
        for start in ../bin/zphost.exe linked.exe; do
            out=$(cd "$top/elsewhere" && timeout "$limit" wine "$start" info </dev/null 2>"$work/err" | tr -d '\r')
            grep -qxF "name: Zorvik Plugin for XG beta 2" <<<"$out" ||
                fail "$layout, started as $start: $(tr -d '\r' <"$work/err")" || return 1
        done
    done
}

# Without zpxg.dll beside it, zphost.exe says where to put it, in words, not a
# bare error number; a zpxg.dll that is there yet no library is told apart.
case_a_missing_dll_says_where_to_put_it() {
    local lone=$work/lone
    rm -rf "$lone" && mkdir -p "$lone" && cp "$bin/zphost.exe" "$lone/" || return 1
    (cd "$lone" && timeout "$limit" wine ./zphost.exe info) >"$work/out" 2>"$work/err" </dev/null
    rc=$?
    out=$(tr -d '\r' <"$work/out")
    err=$(tr -d '\r' <"$work/err")
    expect_rc 2 || return 1
    [ -z "$out" ] || fail "stdout: $out" || return 1
    # The folder as the system names it (Z:\...\lone), where the message puts the DLL.
    grep -qx 'zphost: cannot load [A-Z]:\\.*\\lone\\zpxg\.dll: there is no such file: put zpxg\.dll in [A-Z]:\\.*\\lone\\, beside zphost\.exe, or name the plug-in with --plugin PATH' <<<"$err" ||
        fail "stderr: $err" || return 1
    echo "not a library" >"$lone/zpxg.dll" || return 1
    (cd "$lone" && timeout "$limit" wine ./zphost.exe info) >"$work/out" 2>"$work/err" </dev/null
    rc=$?
    err=$(tr -d '\r' <"$work/err")
    expect_rc 2 || return 1
    grep -q '^zphost: cannot load .*zpxg\.dll: .*(error [0-9]*)$' <<<"$err" || fail "a broken dll: $err" || return 1
    ! grep -q 'put zpxg' <<<"$err" || fail "a broken dll is told to be put there: $err"
}

case_a_near_name_is_suggested_not_taken() {
    zp generate 0x0200 --type "hall 1"
    expect_rc 2 && expect_clean_calls || return 1
    expect_err 'zphost: generate: the dialog has no line "hall 1"; did you mean "HALL 1"?' || return 1
    [ -z "$out" ] || fail "stdout: $out" || return 1
    zp generate "reverb parameter"
    expect_rc 2 || return 1
    expect_err 'zphost: no group is named "reverb parameter"; did you mean "Reverb Parameter"?'
}

# ---- the command lines of tests/data/command_line/cases.txt -------------
# Each runs in a copy of files/, as the native test runs it; a case marked
# native is skipped here.

command_line_case() {
    local name=$1 status=$2 stream=$3 args=$4 first=$5 got
    rm -rf "$work/files" && cp -R "$source_dir/tests/data/command_line/files" "$work/files" || return 1
    (cd "$work/files" && eval "timeout \"$limit\" wine \"$bin/zphost.exe\" $args") >"$work/out" 2>"$work/err" </dev/null
    rc=$?
    out=$(tr -d '\r' <"$work/out")
    err=$(tr -d '\r' <"$work/err")
    expect_rc "$status" || return 1
    if [ "$stream" = out ]; then got=$(head -n 1 <<<"$out"); else got=$(head -n 1 <<<"$err"); fi
    [ "$got" = "$(printf '%b' "$first")" ] || fail "first line of std$stream: $got; expected: $first" || return 1
    [ "$stream" = out ] || [ -z "$out" ] || fail "stdout: $out"
}

# The table's cases as "name<TAB>status<TAB>stream<TAB>arguments<TAB>first line".
command_line_cases() {
    awk '/^#/ || /^$/ {next}
         /^    / {sub(/^    /, ""); if (name != "" && where != "native") print name "\t" status "\t" stream "\t" args "\t" $0; next}
         {name = $1; status = $2; stream = $3; where = $4; args = $0
          sub(/^[^ ]+ +[^ ]+ +[^ ]+ +[^ ]+ +/, "", args)}' "$source_dir/tests/data/command_line/cases.txt"
}

case_syx_on_standard_output_keeps_its_bytes() {
    # Master Volume 10: the data byte 0x0a is not a line end to translate.
    cd "$work" || return 1
    timeout "$limit" wine "$bin/zphost.exe" generate "Master Volume" --set 0=10 --format syx -o - </dev/null >vol.syx 2>"$work/err"
    rc=$?
    expect_rc 0 || return 1
    [ "$(od -An -tx1 vol.syx | tr -s ' ')" = " f0 43 10 4c 00 00 04 0a f7" ] || fail "bytes: $(od -An -tx1 vol.syx)"
}

cases=$(declare -F | awk '{print $3}' | grep '^case_')
for c in $cases; do
    name=${c#case_}
    if ("$c"); then
        echo "PASS $name"
    else
        echo "FAIL $name"
        failed=$((failed + 1))
    fi
done
table=0
while IFS=$'\t' read -r name status stream args first; do
    table=$((table + 1))
    if (command_line_case "$name" "$status" "$stream" "$args" "$first"); then
        echo "PASS command_line $name"
    else
        echo "FAIL command_line $name"
        failed=$((failed + 1))
    fi
done < <(command_line_cases)
[ "$table" -gt 0 ] || { echo "FAIL command_line: no case read from cases.txt"; failed=$((failed + 1)); }
echo "$(($(wc -w <<<"$cases") + table)) cases, $failed failed"
[ "$failed" -eq 0 ]
