#!/bin/sh
# Builds the benchmarks (Release) and runs them: Google Benchmark's table,
# then one line per ratio against its physical limit and the heap
# allocations counted. Extra arguments go to the benchmark program, e.g.
# --benchmark_repetitions=10.
set -eu
cd "$(dirname "$0")/.."

cmake --preset bench >/dev/null
cmake --build --preset bench --target zpxg_bench >/dev/null
build-bench/bin/zpxg_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@"
