#!/usr/bin/env bash
# Installs what is missing, checks the C++ style (.clang-format), builds in
# build/ and runs every test; then the same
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
            if zeptra_can_sudo; then
                echo "The tests skipped for want of root ran once more as root through sudo -n, right after each suite."
            else
                echo "Running ./test.sh as root (sudo ./test.sh) covers the tests skipped for want of root."
            fi
        fi
    fi
    [ "$status" -eq 0 ] || echo "=== test.sh failed (exit status $status)"
}
trap report EXIT

stage "packages" zeptra_install_packages -- packages-run.txt packages.txt
stage "format" scripts/check-format.sh
stage "build (build/)" zeptra_build build
results+=("build/=$(zeptra_junit build)") && rm -f "$(zeptra_junit build)"
tests() {
    ctest --test-dir build --output-on-failure -j "$(nproc)" "${ZEPTRA_CTEST_REPORT[@]}" --output-junit "$(zeptra_junit build)"
    zeptra_rerun_skipped_as_root build
}
stage "tests (build/)" tests
mkdir -p build-asan && results+=("build-asan/=$(zeptra_junit build-asan)") && rm -f "$(zeptra_junit build-asan)"
stage "sanitizers (build-asan/)" scripts/sanitize.sh build-asan
stage "fuzzing (build-fuzz/)" scripts/fuzz.sh build-fuzz
