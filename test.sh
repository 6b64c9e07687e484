#!/usr/bin/env bash
# Installs what is missing, checks the C++ style (.clang-format) and that
# every break of scripts/mutations.txt still applies to the code, builds in
# build/ and runs every test; then the same
# suite built with clang and the address and undefined-behaviour sanitizers in
# build-asan/, and a bounded run of each fuzz target from build-fuzz/. At the
# end: the time of each stage (also when a stage failed) and the tests that
# were skipped, with their reasons; after a failure, also the stages that
# did not run.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh

# Every stage in order; a stage that fails ends test.sh, and the report says
# which stages did not run.
stages=("packages" "format" "break list" "build (build/)" "tests (build/)" "sanitizers (build-asan/)"
        "fuzzing (build-fuzz/)")
timings=()
finished=()
results=()
current=""
started=0
line() { printf '%-28s %5d s  %s' "$1" "$2" "$3"; }
stage() {
    local name="$1"
    shift
    current=$name started=$SECONDS
    echo "=== $name"
    "$@"
    timings+=("$(line "$name" $((SECONDS - started)) ok)")
    finished+=("$name")
    current=""
}
report() {
    local status=$?
    local not_run=() name other ran
    [ -n "$current" ] && timings+=("$(line "$current" $((SECONDS - started)) "FAILED (exit status $status)")")
    for name in "${stages[@]}"; do
        ran=0
        for other in "${finished[@]}" "$current"; do [ "$other" = "$name" ] && ran=1; done
        [ "$ran" -eq 1 ] || not_run+=("$name")
    done
    echo "=== time per stage"
    [ ${#timings[@]} -gt 0 ] && printf '%s\n' "${timings[@]}"
    echo "total                        $SECONDS s"
    if [ ${#not_run[@]} -gt 0 ]; then
        echo "=== not run, because \"${current:-an earlier step}\" failed"
        printf '%s\n' "${not_run[@]}"
    fi
    if [ ${#results[@]} -gt 0 ] && command -v python3 >/dev/null; then
        echo "=== skipped tests"
        local summary
        summary=$(python3 scripts/skipped_tests.py list "${results[@]}") && echo "$summary"
        if [ "$(id -u)" -ne 0 ] && ! grep -qx "total skipped: 0" <<<"$summary"; then
            # What the runs as root through sudo -n (right after each suite) did.
            local ran=0 result folder
            for result in "${results[@]}"; do
                folder=${result%%=*}
                if [ -s "$folder/zeptra-as-root.txt" ]; then
                    echo "$folder $(tail -n 1 "$folder/zeptra-as-root.txt")"
                    ran=1
                fi
            done
            if [ "$ran" -eq 0 ] && ! zeptra_can_sudo; then
                echo "Running ./test.sh as root (sudo ./test.sh) covers the tests skipped for want of root."
            elif [ "$ran" -eq 0 ]; then
                echo "The skipped tests did not run as root: test.sh stopped before."
            fi
        fi
    fi
    [ "$status" -eq 0 ] || echo "=== test.sh failed (exit status $status)"
}
trap report EXIT

stage "packages" zeptra_install_packages -- packages-run.txt packages.txt
stage "format" scripts/check-format.sh
stage "break list" python3 scripts/mutations.py scripts/mutations.txt check
stage "build (build/)" zeptra_build build
results+=("build/=$(zeptra_junit build)") && rm -f "$(zeptra_junit build)" build/zeptra-as-root.txt
tests() {
    ctest --test-dir build --output-on-failure -j "$(nproc)" "${ZEPTRA_CTEST_REPORT[@]}" --output-junit "$(zeptra_junit build)"
    zeptra_rerun_skipped_as_root build
}
stage "tests (build/)" tests
mkdir -p build-asan && results+=("build-asan/=$(zeptra_junit build-asan)") &&
    rm -f "$(zeptra_junit build-asan)" build-asan/zeptra-as-root.txt
stage "sanitizers (build-asan/)" scripts/sanitize.sh build-asan
stage "fuzzing (build-fuzz/)" scripts/fuzz.sh build-fuzz
