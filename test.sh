#!/usr/bin/env bash
# Installs what is missing, builds in build/ and runs every test; then the same
# suite built with clang and the address and undefined-behaviour sanitizers in
# build-asan/, and a bounded run of each fuzz target from build-fuzz/.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh

timings=()
stage() {
    local name="$1" start=$SECONDS
    shift
    echo "=== $name"
    "$@"
    timings+=("$(printf '%-28s %5d s' "$name" $((SECONDS - start)))")
}

stage "packages" zeptra_install_packages -- packages-run.txt packages.txt
stage "build (build/)" zeptra_build build
stage "tests (build/)" ctest --test-dir build --output-on-failure -j "$(nproc)"
stage "sanitizers (build-asan/)" scripts/sanitize.sh build-asan
stage "fuzzing (build-fuzz/)" scripts/fuzz.sh build-fuzz

echo "=== time per stage"
printf '%s\n' "${timings[@]}"
echo "total                        $SECONDS s"
