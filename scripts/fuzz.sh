#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in BUILD_DIR (default build-fuzz) and
# gives each a bounded run from its seed corpus: SECONDS (default 30) or RUNS
# (default 200000) inputs, whichever comes first. Fails on any finding; the
# input that failed is kept in BUILD_DIR/fuzz-findings/.
#   scripts/fuzz.sh [BUILD_DIR] [SECONDS] [RUNS]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
dir="${1:-build-fuzz}"
seconds="${2:-30}"
runs="${3:-200000}"
# Every fuzz_NAME.cpp in tests/fuzz is a target (tests/fuzz/CMakeLists.txt
# builds the same set), with its seeds in tests/fuzz/corpus/fuzz_NAME/.
# Inputs in tests/fuzz/capacity/fuzz_NAME/ are run once each, before the
# fuzzing: they go past the 32767 points a file holds and cost tens of
# milliseconds each, so mutating them would take most of the run's time.
targets=()
for source in "$ZEPTRA_ROOT"/tests/fuzz/fuzz_*.cpp; do
    targets+=("$(basename "$source" .cpp)")
done

cmake -S "$ZEPTRA_ROOT" -B "$dir" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DZEPTRA_BUILD_FUZZ=ON -DZEPTRA_BUILD_UI=OFF -DZEPTRA_BUILD_BENCH=OFF >/dev/null
cmake --build "$dir" -j "$(nproc)" --target "${targets[@]}"

findings="$(cd "$dir" && pwd)/fuzz-findings"
mkdir -p "$findings"
# The fuzzer adds every new input to its corpus folder: let it grow a copy.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

failed=0
for target in "${targets[@]}"; do
    mkdir -p "$work/$target"
    if [ -d "$ZEPTRA_ROOT/tests/fuzz/corpus/$target" ]; then
        cp -r "$ZEPTRA_ROOT/tests/fuzz/corpus/$target/." "$work/$target/"
    fi
    options=(-max_total_time="$seconds" -runs="$runs" -timeout=10 -rss_limit_mb=2048
             -print_final_stats=1 -artifact_prefix="$findings/$target-")
    dict="$ZEPTRA_ROOT/tests/fuzz/${target#fuzz_}.dict"
    [ -f "$dict" ] && options+=(-dict="$dict")
    # A limit above the largest seeds (a full recording of 32767 points and
    # one point beyond it), so that they are read whole and may still grow.
    case "$target" in
        fuzz_point_file) options+=(-max_len=132000) ;;
    esac
    log="$work/$target.log"
    capacity=("$ZEPTRA_ROOT/tests/fuzz/capacity/$target"/*)
    [ -e "${capacity[0]}" ] || capacity=()
    if [ ${#capacity[@]} -gt 0 ] &&
        ! "$dir/tests/fuzz/$target" -timeout=60 -rss_limit_mb=2048 -artifact_prefix="$findings/$target-" \
            "${capacity[@]}" >"$log.capacity" 2>&1; then
        echo "$target: an input of tests/fuzz/capacity/$target failed"
        grep -E -A40 '^==[0-9]+==|ERROR|runtime error' "$log.capacity" | head -80 || tail -40 "$log.capacity"
        failed=1
    fi
    start=$(date +%s.%N)
    if "$dir/tests/fuzz/$target" "${options[@]}" "$work/$target" >"$log" 2>&1; then
        result=ok
    else
        result=FAILED
        failed=1
        grep -E -A40 '^==[0-9]+==|ERROR|runtime error|Test unit written' "$log" | head -80 || tail -40 "$log"
    fi
    # libFuzzer's own rate counts whole seconds only; a fast target that
    # ends within a second would show 0.
    elapsed=$(awk -v s="$start" -v e="$(date +%s.%N)" 'BEGIN { printf "%.1f", e - s }')
    executed=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    rate=$(awk -v n="${executed:-0}" -v t="$elapsed" 'BEGIN { printf "%d", (t > 0 ? n / t : 0) }')
    corpus=$(find "$work/$target" -type f | wc -l)
    printf '%-20s %-6s %8s runs in %5s s  %7s exec/s  corpus %d files%s\n' \
        "$target" "$result" "${executed:-?}" "$elapsed" "$rate" "$corpus" \
        "$([ ${#capacity[@]} -gt 0 ] && echo ", ${#capacity[@]} beyond capacity run once")"
done
exit "$failed"
