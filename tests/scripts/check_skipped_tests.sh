#!/usr/bin/env bash
# What test.sh prints about skipped tests, from a JUnit file as ctest writes
# it: each skipped GoogleTest test, script and Qt Test function with its
# reason, and the total; a missing file is said so.
#   check_skipped_tests.sh SOURCE_DIR
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/lib.sh"
source_dir=$1
here=$source_dir/tests/scripts

got=$(python3 "$source_dir/scripts/skipped_tests.py" list "build/=$here/skipped_tests.junit.xml" "asan/=/nonexistent.xml")
want='build/: 3 skipped
  Rows/Disk.Fills/small: mounting a 64 KiB tmpfs needs root: Operation not permitted
  e2e.e2e_fault_full_disk: mounting a small tmpfs needs root; run as root, or as a user whose sudo needs no password
  tool.test_zeptool_cli unwritableOutput: running zeptool as nobody needs root, or a user whose sudo needs no password
asan/: no test results ([Errno 2] No such file or directory: '"'"'/nonexistent.xml'"'"')
total skipped: 3'
[ "$got" = "$want" ] || test_count_failure "the summary reads:
$got
instead of:
$want"
python3 "$source_dir/scripts/skipped_tests.py" >/dev/null 2>&1
[ $? -eq 2 ] || test_count_failure "no arguments is not a usage error"
test_verdict "the skipped tests are listed with their reasons"
