#!/usr/bin/env bash
# zeptra on the command line: --help and --version answer without a display,
# any argument it does not know, and a --dim that is no percentage, are
# refused with exit status 2 and no window, and a start without a display
# ends with one line instead of an abort.
# Usage: cli_command_line.sh PROGRAM VERSION SOURCE_DIR
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"
e2e_init "${1:-}"
VERSION=${2:?the version is the second argument}
SOURCE_DIR=${3:?the source folder is the third argument}
# The release, and the commit when the build came from a checkout.
VERSION_LINE="zeptra $VERSION"
if [ -e "$SOURCE_DIR/.git" ] && commit=$(git -C "$SOURCE_DIR" rev-parse --short HEAD 2>/dev/null); then
    VERSION_LINE="zeptra $VERSION ($commit)"
fi

# A private copy, so that the settings file --help names is known.
e2e_install_copy "$E2E_TMP/app" zeptra
PROGRAM=$E2E_TMP/app/zeptra

# Runs the copy with the environment changes in NAME=VALUE / -u NAME words
# before "--" and the arguments after it; sets STATUS, OUT, ERR.
run() {
    local settings=()
    while [ "$1" != "--" ]; do settings+=("$1"); shift; done
    shift
    STATUS=0
    timeout 30 env "${settings[@]}" "$PROGRAM" "$@" >"$E2E_TMP/out" 2>"$E2E_TMP/err" || STATUS=$?
    OUT=$(cat "$E2E_TMP/out")
    ERR=$(cat "$E2E_TMP/err")
    [ "$STATUS" -ne 124 ] || test_fail "zeptra $* did not end (it started the program?)"
}
expect() {
    local what=$1 status=$2
    [ "$STATUS" -eq "$status" ] || test_fail "$what: exit status $STATUS, want $status (stderr: $ERR)"
}
one_line_naming() {
    local what=$1 text=$2
    [ "$(wc -l <"$E2E_TMP/err")" -eq 1 ] || test_fail "$what: stderr is not one line: $ERR"
    grep -qF -- "$text" <<<"$ERR" || test_fail "$what: stderr does not name '$text': $ERR"
    [ -z "$OUT" ] || test_fail "$what: printed on stdout: $OUT"
}
NO_DISPLAY=(-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)

test_note "--version and --help, without a display"
run "${NO_DISPLAY[@]}" -- --version
expect "--version" 0
[ "$OUT" = "$VERSION_LINE" ] || test_fail "--version printed '$OUT', want '$VERSION_LINE'"
[ -z "$ERR" ] || test_fail "--version wrote on stderr: $ERR"

run "${NO_DISPLAY[@]}" -- --help
expect "--help" 0
[ -z "$ERR" ] || test_fail "--help wrote on stderr: $ERR"
# line that must be there ; what it shows
while IFS=';' read -r line what; do
    grep -qxF -- "$line" <<<"$OUT" || test_fail "--help does not show $what ('$line'); it printed:
$OUT"
done <<TABLE
Usage: zeptra [--background PICTURE | PICTURE] [--dim PERCENT];the usage
       zeptra --help | --version;the answers
Settings file of this copy: $E2E_TMP/app/zeptra.ini;this copy's settings file
$VERSION_LINE;the version
TABLE
grep -qi 'point' <<<"$OUT" || test_fail "--help does not say what the program is"
grep -qi "set Canvas Size (F4) to the picture's" <<<"$OUT" || test_fail "--help does not say how to match the canvas to a picture"

STATUS=0
timeout 30 env "${NO_DISPLAY[@]}" "$PROGRAM" --version >/dev/full 2>"$E2E_TMP/err" || STATUS=$?
[ "$STATUS" -ne 0 ] || test_fail "--version into a full disk reported success"

test_note "arguments it does not know: exit status 2, one line naming the argument"
# arguments (blank-separated) | the argument the error names
while IFS='|' read -r arguments named; do
    read -r -a words <<<"$arguments"
    run "${NO_DISPLAY[@]}" -- "${words[@]}"
    expect "zeptra $arguments" 2
    one_line_naming "zeptra $arguments" "'$named'"
done <<'TABLE'
--frobnicate|--frobnicate
-h|-h
--HELP|--HELP
--help=yes|--help=yes
--help --frobnicate|--frobnicate
--version extra|extra
--background stage.png --help|--background
-platform|-platform
--|--
--background|--background
--dim|--dim
--dim 50|--dim
--background a.png b.png|b.png
--background=|
--background a.png --background b.png|--background
a.png --dim 5 --dim 6|--dim
a.png --dim -1|-1
a.png --dim 101|101
a.png --dim=1000|1000
a.png --dim 2.5|2.5
a.png --dim +5|+5
a.png --dim half|half
TABLE
run "${NO_DISPLAY[@]}" -- ""
expect "an empty argument" 2
one_line_naming "an empty argument" "''"
run "${NO_DISPLAY[@]}" -- $'--two\nlines'
expect "an argument with a line break" 2
one_line_naming "an argument with a line break" "two"

test_note "no display: one line and a non-zero exit, no abort"
# environment words | what the line names
while IFS='|' read -r settings named; do
    read -r -a words <<<"$settings"
    run "${words[@]}" --
    [ "$STATUS" -ne 0 ] && [ "$STATUS" -lt 128 ] || test_fail "with $settings: exit status $STATUS"
    one_line_naming "with $settings" "$named"
done <<'TABLE'
-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM|DISPLAY
-u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:9876|:9876
-u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb DISPLAY=:9876|:9876
TABLE

test_note "an unknown argument with a display at hand opens no window"
e2e_start_xvfb
run -- --frobnicate
expect "zeptra --frobnicate with a display" 2
[ -z "$(xdotool search --name zeptra 2>/dev/null)" ] || test_fail "a window appeared for zeptra --frobnicate"
run -- stage.png --dim 200
expect "zeptra stage.png --dim 200 with a display" 2
[ -z "$(xdotool search --name zeptra 2>/dev/null)" ] || test_fail "a window appeared for zeptra --dim 200"
run -- --version
expect "zeptra --version with a display" 0
echo "passed"
