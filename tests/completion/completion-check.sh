#!/bin/bash
# zphost's bash completion, driven as bash drives it: COMP_WORDS and
# COMP_CWORD set for a command line, _zphost called, COMPREPLY compared.
# Usage: completion-check.sh COMPLETION_FILE ZPHOST
# Each case prints "PASS name" or "FAIL name: why"; any failure makes the
# exit status 1.
set -u
completion=$1
zphost=$2
failed=0

# shellcheck source=/dev/null
. "$completion" || { echo "FAIL the completion does not load"; exit 1; }

# The replies to a command line whose last word is being completed, one a line.
replies() {
    COMP_WORDS=("$zphost" "$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _zphost
    printf '%s\n' "${COMPREPLY[@]}"
}

# expect NAME 'REPLY REPLY ...' WORD... : the replies, in order, as words.
expect() {
    local name=$1 want=$2 got
    shift 2
    got=$(replies "$@" | paste -sd ' ')
    if [ "$got" = "$want" ]; then
        echo "PASS $name"
    else
        echo "FAIL $name: got [$got], expected [$want]"
        failed=$((failed + 1))
    fi
}

# expect_lines NAME FILE WORD... : the replies, one a line, as FILE holds them.
expect_lines() {
    local name=$1 want=$2 got
    shift 2
    got=$(replies "$@")
    if [ "$got" = "$want" ]; then
        echo "PASS $name"
    else
        echo "FAIL $name: got"
        echo "$got" | sed 's/^/    /'
        failed=$((failed + 1))
    fi
}

groups='"Master Volume"
"XG System ON"
"Reverb Parameter"
"Chorus Parameter"
"Variation Parameter"
"Insertion1 Parameter"
"Insertion2 Parameter"
Detune
"Dry Level"
"MW Pitch Control"
"MW Filter Control"
"MW Amplitude Control"
"MW LFO Pitch Mod. Depth"
"MW LFO Filter Mod. Depth"
"MW LFO Amp. Mod. Depth"
System
"Effect 1"
"Multi EQ"
"Insertion1 Common"
"Insertion2 Common"
"Multi Part"
"A/D Part"
"A/D Setup"
"Drum Setup 1"
"Drum Setup 2"
"Drum Setup 3"
"Drum Setup 4"
Display'

expect commands 'info generate setup decode params help' ''
expect a_command_begun 'decode' de
expect_lines group_names_quoted_where_they_hold_spaces "$groups" generate ''
expect group_names_for_params '"MW LFO Pitch Mod. Depth" "MW LFO Filter Mod. Depth" "MW LFO Amp. Mod. Depth"' params 'MW L'
# Inside a quote the word opened, readline completes and closes the quote.
expect group_inside_a_quote 'Reverb Parameter' generate '"Rev'
expect map_groups_after_the_plugins '"Dry Level" "Drum Setup 1" "Drum Setup 2" "Drum Setup 3" "Drum Setup 4"' generate Dr
expect no_group_after_the_group '' generate Detune ''
expect type_names_of_the_group '"ROOM 1" "ROOM 2" "ROOM 3" "ROTARY SP"' generate '"Reverb Parameter"' --type RO
# Insertion 1 (0x0220) by its id, in the effect type dialog's order.
expect type_names_by_group_id '"AMP SIM" "AURAL EXCITER(R)" AMBIENCE "AUTO PAN" "AUTO WAH"' params 0x0220 --type A
expect type_names_unquoted_without_spaces 'PLATE "PHASER 1" "PHASER 2" "PITCH CHANGE"' generate 0x0210 --type P
got=$(replies generate "Variation Parameter" --type '' | wc -l)
if [ "$got" -eq 63 ]; then echo "PASS all_63_types_of_variation"; else
    echo "FAIL all_63_types_of_variation: $got"; failed=$((failed + 1)); fi
expect no_type_for_a_group_without_one '' generate Detune --type ''
expect formats_of_generate 'table hex syx mid' generate Detune --format ''
expect formats_of_setup 'table hex syx mid' setup steps.txt --format ''
expect formats_of_decode 'table tsv setup' decode song.mid --format ''
expect formats_of_params 'table tsv' params Detune --format ''
expect options_of_decode '--interactive --format --verbose --quiet --plugin --help --version' decode --
expect options_of_params '--type --format --quiet --plugin --help --version' params Detune --
expect options_of_setup_begun '--interactive --into' setup s.txt --i
expect options_of_generate_begun '--edit --edit-cancel' generate Detune --ed
expect nothing_after_a_value_option '' generate Detune --set ''
expect help_topics 'setup' help se
expect the_plugin_named_is_asked '' --plugin /nonexistent/zpxg.so generate ''

[ "$failed" -eq 0 ]
