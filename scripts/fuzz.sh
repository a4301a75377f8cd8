#!/bin/sh
# Runs one libFuzzer target of a clang build made with -DTARNWICK_FUZZ=ON, for SECONDS:
# its seeds stay as they are, new inputs go to a work folder, crashers to ARTIFACTS.
#   scripts/fuzz.sh BUILD FAMILY SECONDS [MAX_LEN] [WORK] [ARTIFACTS]
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
build=$1 family=$2 seconds=$3 maxlen=${4:-4096}
work=${5:-$build/fuzz-work/$family} artifacts=${6:-$build/fuzz-artifacts}
mkdir -p "$work" "$artifacts"
dict="$root/fuzz/dict/$family.dict"
set -- -max_total_time="$seconds" -max_len="$maxlen" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$artifacts/$family-"
[ -f "$dict" ] && set -- "$@" -dict="$dict"
exec nice "$build/fuzz/fuzz_$family" "$@" "$work" "$root/fuzz/corpus/$family"
