#!/usr/bin/env bash
# The configuration ./run.sh and a packager use (no tests, no benchmarks)
# must need neither GoogleTest, Qt Test nor Google Benchmark, and must make
# no test or benchmark target. Configures SOURCE_DIR in a fresh folder with
# those packages hidden from CMake.
#   check_program_only.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

if ! cmake -S "$source_dir" -B "$dir" -DBUILD_TESTING=OFF -DZEPTRA_BUILD_BENCH=OFF -DZEPTRA_BUILD_MAN=OFF \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_Qt6Test=ON >"$dir/configure.log" 2>&1; then
    cat "$dir/configure.log"
    fail "the build without tests and benchmarks does not configure without their libraries"
else
    targets=$(cmake --build "$dir" --target help | sed -n 's/^\.\.\. \([^ ]*\).*/\1/p')
    grep -qx zeptra <<<"$targets" || fail "no zeptra target: $(tr '\n' ' ' <<<"$targets")"
    extra=$(grep -E '^(test_|bench_|fuzz_|gtest|gmock|benchmark)' <<<"$targets" | tr '\n' ' ')
    [ -z "$extra" ] || fail "test or benchmark targets in a build without them: $extra"
    count=$(ctest --test-dir "$dir" -N | sed -n 's/^Total Tests: //p')
    [ "$count" = 0 ] || fail "$count tests in a build without tests"
fi
[ "$failures" -eq 0 ] && echo "the program alone configures without GoogleTest, Qt Test or Google Benchmark"
exit $(( failures > 0 ))
