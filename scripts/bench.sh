#!/bin/sh
# Builds the benchmarks (Release) and runs them: Google Benchmark's table,
# then one line per ratio against its physical limit and the heap
# allocations counted; then zphost's file paths side by side with Debian's
# midicsv on files made here (bench/make_files.py, kept in build-bench/files/
# for the next run); then the peak memory of decode --format setup and
# --into on a song of 40 MiB (bench/song_memory.py); then the web page
# (bench/web_page.py): its size, its start and edits on three setups in headless
# Chromium, and its core in WebAssembly against the same core natively; the
# Parts view drawn for a song of 16 parts (bench/web_parts.py);
# last, the plug-in DLL's size against its goal of 150 KB
# (scripts/dll-size.sh, which builds it with the windows preset).
# Extra arguments go to the benchmark program, e.g.
# --benchmark_repetitions=10; ZPXG_BENCH_RUNS sets the turns of each side by
# side comparison (5).
set -eu
cd "$(dirname "$0")/.."

sh scripts/install-deps.sh
cmake --preset bench >/dev/null
cmake --build --preset bench --target zpxg_bench zphost zpxg zpxg_web_core_runner >/dev/null
build-bench/bin/zpxg_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@"

mkdir -p build-bench/files
files=$(/usr/bin/python3 bench/make_files.py build-bench/bin/zphost build-bench/files docs/song-setup.txt)
/usr/bin/python3 bench/side_by_side.py build-bench/bin/zphost "$files" docs/song-setup.txt "${ZPXG_BENCH_RUNS:-5}"
/usr/bin/python3 bench/song_memory.py build-bench/bin/zphost docs/song-setup.txt build-bench/files

# The web page in headless Chromium against zphost and its core natively.
cmake --workflow --preset web >/dev/null
/usr/bin/python3 bench/web_page.py build-web/bin/zpxg.html build-bench/bin/zphost build-bench/bin/zpxg_web_core_runner \
    "${ZPXG_BENCH_RUNS:-5}" docs/song-setup.txt
/usr/bin/python3 bench/web_song.py build-web/bin/zpxg.html build-bench/bin/zphost "$files/song.mid" "${ZPXG_BENCH_RUNS:-5}"
/usr/bin/python3 bench/web_parts.py build-web/bin/zpxg.html "${ZPXG_BENCH_RUNS:-5}"

# The plug-in DLL within 150 KB; its imports only DLLs every Windows has.
sh scripts/dll-size.sh
