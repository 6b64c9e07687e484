#!/usr/bin/env bash
# zeptool play without a display it can open: one line naming the display and
# exit status 1, as the recorder ends, instead of Qt's report and an abort.
# Usage: cli_play_display.sh ZEPTOOL
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"
e2e_init "${1:-}"
ZEPTOOL=$E2E_PROGRAM
printf '\x01\x00\x05\x00\x06\x00' >"$E2E_TMP/one.zep"

# environment words | what the one line says
while IFS='|' read -r settings named; do
    read -r -a words <<<"$settings"
    status=0
    timeout 30 env "${words[@]}" "$ZEPTOOL" play "$E2E_TMP/one.zep" >"$E2E_TMP/out" 2>"$E2E_TMP/err" || status=$?
    err=$(cat "$E2E_TMP/err")
    [ "$status" -ne 124 ] || test_fail "with $settings: play did not end"
    [ "$status" -eq 1 ] || test_fail "with $settings: exit status $status, want 1 (stderr: $err)"
    [ "$(wc -l <"$E2E_TMP/err")" -eq 1 ] || test_fail "with $settings: stderr is not one line: $err"
    [ "$err" = "$named" ] || test_fail "with $settings: stderr is '$err', want '$named'"
    [ ! -s "$E2E_TMP/out" ] || test_fail "with $settings: printed on stdout: $(cat "$E2E_TMP/out")"
done <<'TABLE'
-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM|zeptool: play needs a display, and neither DISPLAY nor WAYLAND_DISPLAY is set
-u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:9876|zeptool: cannot open the display :9876 (Qt platform xcb)
-u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb DISPLAY=:9876|zeptool: cannot open the display :9876 (Qt platform xcb)
-u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=nowhere-9876|zeptool: cannot open the display nowhere-9876 (Qt platform wayland)
TABLE
echo "passed"
