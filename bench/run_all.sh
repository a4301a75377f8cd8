#!/bin/sh
# Builds the benchmarks in Release, runs them and prints one table of the speed targets
# (bench/targets.tsv): the figures, their ratio, the goal and whether it is met.
# Usage: bench/run_all.sh [BUILD_DIR [FILTER [BENCHMARK_ARGS...]]]
#   BUILD_DIR defaults to build-rel; FILTER is a --benchmark_filter regular expression.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(dirname "$here")
build=${1:-build-rel}
filter=${2:-.}
[ $# -gt 0 ] && shift
[ $# -gt 0 ] && shift
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$source_dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARNWICK_TESTS=OFF \
        -DTARNWICK_GUI=OFF -DTARNWICK_BENCH=ON
fi
cmake --build "$build" --target tarnwick_bench >&2
results=$(mktemp)
trap 'rm -f "$results"' EXIT
"$build/bench/tarnwick_bench" --benchmark_filter="$filter" --benchmark_format=json "$@" >"$results"
python3 "$here/targets.py" "$here/targets.tsv" "$results"
