#!/bin/sh
# Builds the libFuzzer targets with clang and runs each one for a bounded
# time from its seed corpus; fails on any finding. ZPXG_FUZZ_SECONDS sets
# the time per target (45 by default). A finding is kept in
# build-fuzz/findings/<target>/ (emptied at the start of each run), where it
# waits to become a regression case in fuzz/corpus/<target>/; the inputs a
# run adds to the corpus are scratch and go when it ends.
set -eu
cd "$(dirname "$0")/.."

seconds=${ZPXG_FUZZ_SECONDS:-45}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
trap 'exit 1' HUP INT TERM  # sh runs the EXIT trap only on a normal exit
for target in set_value generate read_text edit midi_reader song_into xg_map xg_decoder setup_file setup_of_song; do
    findings=build-fuzz/findings/$target
    rm -rf "$findings"
    mkdir -p "$work/$target" "$findings"
    # New inputs go to the scratch folder; the committed seeds stay as they are.
    if ! build-fuzz/${target}_fuzzer -max_total_time="$seconds" -print_final_stats=1 \
            -artifact_prefix="$findings/" "$work/$target" "fuzz/corpus/$target" \
            >"$work/$target.log" 2>&1; then
        tail -n 40 "$work/$target.log" >&2
        for finding in "$findings"/*; do
            [ -f "$finding" ] || continue
            echo "finding of $target, kept as $finding (hex):" >&2
            od -An -tx1 -v "$finding" >&2
        done
        echo "fuzz: $target found a fault" >&2
        exit 1
    fi
    # A slow input is reported without failing the run; it stays to be looked at.
    rmdir "$findings" 2>/dev/null || echo "fuzz: $target kept $(ls "$findings" | tr '\n' ' ')in $findings"
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$target.log")
    echo "fuzz: $target: ${runs:-?} runs in ${seconds}s, no finding"
done
