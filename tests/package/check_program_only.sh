#!/usr/bin/env bash
# The configurations ./run.sh and ./package.sh use (no tests, no benchmarks)
# must need neither GoogleTest, Qt Test nor Google Benchmark, and must make
# no test or benchmark target. Configures SOURCE_DIR in fresh folders with
# those packages hidden from CMake. Every package the two scripts install is
# also in the list ./test.sh installs.
#   check_program_only.sh SOURCE_DIR
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/lib.sh"
source_dir=$1
source "$source_dir/scripts/setup.sh"
set +e
dir=$(mktemp -d)
test_on_exit "rm -rf '$dir'"

# script | its build's extra options
while IFS='|' read -r script options; do
    [ -z "$script" ] && continue
    build="$dir/$script"
    # shellcheck disable=SC2086  # the options are words
    if ! cmake -S "$source_dir" -B "$build" "${ZEPTRA_PROGRAM_ONLY[@]}" $options \
        -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
        -DCMAKE_DISABLE_FIND_PACKAGE_Qt6Test=ON >"$dir/configure.log" 2>&1; then
        cat "$dir/configure.log"
        test_count_failure "$script's build does not configure without the test and benchmark libraries"
        continue
    fi
    targets=$(cmake --build "$build" --target help | sed -n 's/^\.\.\. \([^ ]*\).*/\1/p')
    grep -qx zeptra <<<"$targets" || test_count_failure "$script: no zeptra target: $(tr '\n' ' ' <<<"$targets")"
    extra=$(grep -E '^(test_|bench_|fuzz_|gtest|gmock|benchmark)' <<<"$targets" | tr '\n' ' ')
    [ -z "$extra" ] || test_count_failure "$script: test or benchmark targets in a build without them: $extra"
    count=$(ctest --test-dir "$build" -N | sed -n 's/^Total Tests: //p')
    [ "$count" = 0 ] || test_count_failure "$script: $count tests in a build without tests"
done <<'TABLE'
run.sh|-DZEPTRA_BUILD_MAN=OFF
package.sh|
TABLE

names() { grep -v '^\s*#' "$source_dir/scripts/$1" | grep -v '^\s*$'; }
for list in packages-run.txt packages-package.txt; do
    missing=$(comm -23 <(names "$list" | sort -u) <(names packages.txt | sort -u) | tr '\n' ' ')
    [ -z "$missing" ] || test_count_failure "scripts/$list has packages scripts/packages.txt lacks: $missing"
done
test_verdict "the program alone configures without GoogleTest, Qt Test or Google Benchmark"
