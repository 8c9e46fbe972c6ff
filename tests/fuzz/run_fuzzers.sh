#!/bin/sh
# Runs every fuzz harness of a VORRIN_FUZZ build tree in turn, each for
# SECONDS seconds, on a copy of its checked-in corpus (new inputs stay in
# the build tree). Prints a line of figures per harness; exits 1 when any
# harness found a crash, a hang, a leak or undefined behaviour (the input
# is kept under BUILD/fuzz-work/NAME/).
# usage: run_fuzzers.sh BUILD SECONDS [NAME...]
set -u
build=$1
seconds=$2
shift 2
source_dir=$(cd "$(dirname "$0")" && pwd)
names=${*:-"picture palette fonts program_loader music keyed_text saved_game hall_of_fame replay_log png2pic"}
failed=0
printf '%-16s %12s %8s %8s  %s\n' harness executions cov ft result
for name in $names; do
    work=$build/fuzz-work/$name
    mkdir -p "$work/corpus"
    cp -n "$source_dir/corpus/$name/"* "$work/corpus/" 2>/dev/null
    dict=""
    [ -f "$source_dir/dictionaries/$name.dict" ] && dict="-dict=$source_dir/dictionaries/$name.dict"
    log=$work/last.log
    status=0
    nice -n 10 "$build/tests/fuzz/fuzz_$name" "$work/corpus" $dict \
        -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -max_len=65536 \
        -print_final_stats=1 -artifact_prefix="$work/" >"$log" 2>&1 || status=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
    ft=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
    result=ok
    if [ "$status" -ne 0 ]; then
        result="FAILED (see $log)"
        failed=1
    fi
    printf '%-16s %12s %8s %8s  %s\n' "$name" "${runs:-?}" "${cov:-?}" "${ft:-?}" "$result"
done
exit $failed
