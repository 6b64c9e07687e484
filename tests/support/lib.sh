# shellcheck shell=bash
# What every test script built on a library shares (sourced, not run): how a
# test fails, skips and reports a step, what it undoes at exit, and its
# scratch folder with a home of its own. tests/e2e/lib.sh builds the
# end-to-end helpers on it, tests/engines/lib.sh the engine tests' recordings.
# It leaves the shell's options to the script: one that stops at its first
# failure sets -e, one that tries every case and counts does not.

TEST_CLEANUPS=()
# Registers a shell command to run at exit; the last registered runs first.
test_on_exit() { TEST_CLEANUPS+=("$*"); }
test_run_cleanups() {
    local i
    for ((i = ${#TEST_CLEANUPS[@]} - 1; i >= 0; i--)); do
        eval "${TEST_CLEANUPS[i]}" >/dev/null 2>&1 || true
    done
}
trap test_run_cleanups EXIT
# An interrupted or terminated run still undoes what it started.
trap 'exit 130' INT
trap 'exit 143' TERM

TEST_FAILURE_REPORTS=()
# Registers a command that tells more about a failure (what was on the
# screen, a program's output); it runs after the FAIL line, in order.
test_on_failure() { TEST_FAILURE_REPORTS+=("$*"); }
test_fail() {
    echo "FAIL: $*" >&2
    local report
    for report in "${TEST_FAILURE_REPORTS[@]}"; do
        eval "$report" >&2 || true
    done
    exit 1
}
# Ends the test as skipped (ctest's SKIP_RETURN_CODE), with the reason.
test_skip() {
    echo "skipped: $*"
    exit 77
}
test_note() { echo "-- $*"; }

# For a script that tries every case and reports each one that fails:
# counts the failure in TEST_FAILURES and goes on.
TEST_FAILURES=0
test_count_failure() {
    echo "FAIL: $*"
    TEST_FAILURES=$((TEST_FAILURES + 1))
}
# Ends such a script: says WHAT when every case held, and fails when any
# did not.
test_verdict() {
    [ "$TEST_FAILURES" -eq 0 ] && echo "$1"
    exit $((TEST_FAILURES > 0))
}

# test_need PROGRAM PACKAGE: skips the test when PROGRAM is not installed.
test_need() {
    command -v "$1" >/dev/null || test_skip "$1 is not installed (Debian package $2)"
}

# test_scratch_folder VARIABLE [PREFIX]
# Makes a fresh folder under /tmp, removed at exit, and sets VARIABLE to it.
# It is also the home of everything the test runs (HOME, XDG_CONFIG_HOME,
# XDG_RUNTIME_DIR), so that no program reads or writes the user's own files.
test_scratch_folder() {
    local folder
    folder=$(mktemp -d "/tmp/${2:-zeptra-test}.XXXXXX")
    test_on_exit "rm -rf '$folder'"
    printf -v "$1" '%s' "$folder"
    export HOME=$folder/home XDG_CONFIG_HOME=$folder/home/.config XDG_RUNTIME_DIR=$folder/runtime
    mkdir -p "$XDG_CONFIG_HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
}
