#!/bin/sh
# Runs libFuzzer targets of a clang build made with -DTARNWICK_FUZZ=ON for SECONDS each
# (1800 when not given): their seeds stay as they are, new inputs go to a work folder,
# crashers to ARTIFACTS. FAMILY "all" runs every target, JOBS (2 when not set) at a time,
# each target's output in WORK/../FAMILY.log.
#   scripts/fuzz.sh BUILD FAMILY [SECONDS] [MAX_LEN] [WORK] [ARTIFACTS]
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
build=$1 family=$2 seconds=${3:-1800} maxlen=${4:-4096}
if [ "$family" = all ]; then
    mkdir -p "$build/fuzz-work"
    for source in "$root"/fuzz/fuzz_*.cpp; do
        name=$(basename "$source" .cpp)
        echo "${name#fuzz_}"
    done | xargs -P "${JOBS:-2}" -I{} sh -c \
        '"$0" "$1" {} "$2" "$3" > "$1/fuzz-work/{}.log" 2>&1 && echo "{}: done" || echo "{}: FAILED, see $1/fuzz-work/{}.log"' \
        "$0" "$build" "$seconds" "$maxlen"
    exit 0
fi
work=${5:-$build/fuzz-work/$family} artifacts=${6:-$build/fuzz-artifacts}
mkdir -p "$work" "$artifacts"
dict="$root/fuzz/dict/$family.dict"
set -- -max_total_time="$seconds" -max_len="$maxlen" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$artifacts/$family-"
[ -f "$dict" ] && set -- "$@" -dict="$dict"
exec nice "$build/fuzz/fuzz_$family" "$@" "$work" "$root/fuzz/corpus/$family"
