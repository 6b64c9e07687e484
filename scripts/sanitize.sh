#!/usr/bin/env bash
# Builds everything (core, window, dialogs, program, tests) with clang,
# AddressSanitizer and UndefinedBehaviorSanitizer in BUILD_DIR (default
# build-asan) and runs the whole test suite there. Any sanitizer report fails
# the test it happens in.
#   scripts/sanitize.sh [BUILD_DIR] [ctest options...]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
dir="${1:-build-asan}"
shift || true

# allocator_may_return_null: a canvas too large for memory must fail as an
# allocation the program handles, not end the test in the sanitizer.
export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Leaks that system libraries (Qt, fontconfig, ...) keep until the process ends.
# Some tests run the program as another user, who may not be able to read the
# checkout (a clone in a private folder): the list is read from a copy that
# every user can read.
suppressions=$(mktemp /tmp/zeptra-lsan.XXXXXX)
trap 'rm -f "$suppressions"' EXIT
cp "$ZEPTRA_ROOT/tests/lsan.supp" "$suppressions"
chmod 644 "$suppressions"
export LSAN_OPTIONS="suppressions=$suppressions:print_suppressions=0"

zeptra_build "$dir" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DZEPTRA_SANITIZE=ON -DZEPTRA_BUILD_BENCH=OFF
rm -f "$(zeptra_junit "$dir")"
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" "${ZEPTRA_CTEST_REPORT[@]}" --output-junit "$(zeptra_junit "$dir")" "$@"
zeptra_rerun_skipped_as_root "$dir"
