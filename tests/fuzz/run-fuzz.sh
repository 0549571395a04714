#!/usr/bin/env bash
# Runs every libFuzzer harness of a fuzz build (LR_FUZZ=ON) for SECONDS each and prints how many
# inputs each one ran. New inputs go to a working corpus under the build folder, never into the
# source tree; a crash is kept there as an artifact, named in the output, and fails the run.
#   tests/fuzz/run-fuzz.sh BUILD_DIR [SECONDS] [JOBS]
set -uo pipefail

build=${1:?usage: run-fuzz.sh BUILD_DIR [SECONDS] [JOBS]}
seconds=${2:-60}
jobs=${3:-1}
out="$build/fuzz-runs"
mkdir -p "$out"

run_one() {
    local bin=$1 seconds=$2 out=$3 build=$4
    local name=${bin##*/fuzz_}
    local dir="$out/$name"
    rm -rf "$dir/seeds" "$dir/crashes"
    mkdir -p "$dir/corpus" "$dir/seeds" "$dir/crashes"
    # libFuzzer takes folders as corpora; single seed files are gathered into one.
    for seed in $(cat "$build/fuzz-seeds/$name"); do
        if [ -d "$seed" ]; then cp -r "$seed/." "$dir/seeds/"; else cp "$seed" "$dir/seeds/"; fi
    done
    "$bin" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$dir/crashes/" "$dir/corpus" "$dir/seeds" >"$dir/log" 2>&1
    local rc=$?
    local runs
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$dir/log" | grep -o '[0-9]*$' | tail -1)
    local crash
    crash=$(ls "$dir/crashes" 2>/dev/null | head -1)
    if [ $rc -eq 0 ] && [ -z "$crash" ]; then
        printf '%-22s %12s inputs  ok\n' "$name" "${runs:-?}"
    else
        printf '%-22s %12s inputs  FAILED (%s; log %s)\n' "$name" "${runs:-?}" \
            "${crash:+$dir/crashes/$crash}" "$dir/log"
        return 1
    fi
}
export -f run_one

echo "fuzzing each harness for ${seconds} s (${jobs} at a time)"
ls "$build"/tests/fuzz/fuzz_* | grep -v fuzz_replay_ |
    xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {} "$seconds" "$out" "$build" |
    tee "$out/summary.txt"
! grep -q FAILED "$out/summary.txt"
