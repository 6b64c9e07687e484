#!/usr/bin/env bash
# Installs what is missing, builds in build/ and runs every test; then the same
# suite built with clang and the address and undefined-behaviour sanitizers in
# build-asan/, and a bounded run of each fuzz target from build-fuzz/. At the
# end: the time of each stage (also when a stage failed) and the tests that
# were skipped, with their reasons.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh

timings=()
results=()
stage() {
    local name="$1" start=$SECONDS
    shift
    echo "=== $name"
    "$@"
    timings+=("$(printf '%-28s %5d s' "$name" $((SECONDS - start)))")
}
# ctest's JUnit file of a build folder, read for the skipped tests.
junit() { echo "$PWD/$1/zeptra-junit.xml"; }
# An ordinary user whose sudo needs no password runs the tests that were
# skipped for want of root once more as root.
can_sudo() { [ "$(id -u)" -ne 0 ] && command -v sudo >/dev/null && sudo -n --preserve-env true 2>/dev/null; }
rerun_as_root() {
    if can_sudo; then
        stage "skipped tests as root ($1)" python3 scripts/skipped_tests.py rerun-as-root "$1" "$(junit "$1")"
    fi
}

report() {
    local status=$?
    echo "=== time per stage"
    [ ${#timings[@]} -gt 0 ] && printf '%s\n' "${timings[@]}"
    echo "total                        $SECONDS s"
    if [ ${#results[@]} -gt 0 ] && command -v python3 >/dev/null; then
        echo "=== skipped tests"
        local summary
        summary=$(python3 scripts/skipped_tests.py list "${results[@]}") && echo "$summary"
        if [ "$(id -u)" -ne 0 ] && ! grep -qx "total skipped: 0" <<<"$summary"; then
            if can_sudo; then
                echo "The tests skipped for want of root ran once more as root through sudo -n (the stages \"skipped tests as root\")."
            else
                echo "Running ./test.sh as root (sudo ./test.sh) covers the tests skipped for want of root."
            fi
        fi
    fi
    [ "$status" -eq 0 ] || echo "=== test.sh failed (exit status $status)"
}
trap report EXIT

stage "packages" zeptra_install_packages -- packages-run.txt packages.txt
stage "build (build/)" zeptra_build build
results+=("build/=$(junit build)") && rm -f "$(junit build)"
stage "tests (build/)" ctest --test-dir build --output-on-failure -j "$(nproc)" --output-junit "$(junit build)"
rerun_as_root build
results+=("build-asan/=$(junit build-asan)") && rm -f "$(junit build-asan)"
stage "sanitizers (build-asan/)" scripts/sanitize.sh build-asan --output-junit "$(junit build-asan)"
stage "fuzzing (build-fuzz/)" scripts/fuzz.sh build-fuzz
