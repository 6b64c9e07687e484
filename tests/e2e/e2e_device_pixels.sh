#!/usr/bin/env bash
# Qt's scaling variables in the environment leave the window in device
# pixels: the first-run canvas is 380 x 300 screen pixels with its grey frame
# corner at (29,29), whatever the caller's environment asks for.
# Usage: e2e_device_pixels.sh PROGRAM
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "${1:-}"

# One case a line: a name, then the variables it sets.
CASES=(
    "none|"
    "global factor|QT_SCALE_FACTOR=2"
    "screen factors|QT_SCREEN_SCALE_FACTORS=2"
    "every scaling variable|QT_SCALE_FACTOR=1.5 QT_SCREEN_SCALE_FACTORS=2 QT_AUTO_SCREEN_SCALE_FACTOR=1 QT_USE_PHYSICAL_DPI=1 QT_ENABLE_HIGHDPI_SCALING=1"
)

e2e_start_xvfb
n=0
for case in "${CASES[@]}"; do
    name=${case%%|*}
    settings=${case#*|}
    n=$((n + 1))
    test_note "$name"
    e2e_install_copy "$E2E_TMP/case$n" zeptra
    # shellcheck disable=SC2086  # the settings are separate words
    env $settings "$E2E_TMP/case$n/zeptra" >>"$E2E_TMP/app.log" 2>&1 &
    APP_PID=$!
    test_on_exit "e2e_stop_program $APP_PID '$E2E_TMP/case$n/zeptra'"
    MAIN_WID=$(e2e_wait_window "zeptra") || test_fail "$name: the main window did not appear"

    eval "$(xdotool getwindowgeometry --shell "$MAIN_WID")"
    [ "$WIDTH" -eq 380 ] || test_fail "$name: the window is $WIDTH pixels wide, expected 380"
    e2e_locate_canvas 300
    e2e_expect_first_run_canvas "$name: "

    kill "$APP_PID"
    wait "$APP_PID" 2>/dev/null || true
done
echo "PASS"
