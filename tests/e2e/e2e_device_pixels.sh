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

# The colour "r,g,b" of the screen pixel X Y.
pixel_at() {
    import -window root -crop "1x1+$1+$2" +repage "$E2E_TMP/pixel.png"
    convert "$E2E_TMP/pixel.png" -depth 8 txt:- |
        sed -n 's/^0,0: (\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'
}
grey_at() { [ "$(pixel_at "$1" "$2")" = "128,128,128" ]; }

e2e_start_xvfb
n=0
for case in "${CASES[@]}"; do
    name=${case%%|*}
    settings=${case#*|}
    n=$((n + 1))
    e2e_note "$name"
    e2e_install_copy "$E2E_TMP/case$n" zeptra
    # shellcheck disable=SC2086  # the settings are separate words
    env $settings "$E2E_TMP/case$n/zeptra" >>"$E2E_TMP/app.log" 2>&1 &
    APP_PID=$!
    e2e_on_exit "e2e_stop_program $APP_PID '$E2E_TMP/case$n/zeptra'"
    MAIN_WID=$(e2e_wait_window "zeptra") || e2e_fail "$name: the main window did not appear"

    eval "$(xdotool getwindowgeometry --shell "$MAIN_WID")"
    [ "$WIDTH" -eq 380 ] || e2e_fail "$name: the window is $WIDTH pixels wide, expected 380"
    e2e_locate_canvas 300
    # Photographed once it has painted: the frame corner turns grey.
    e2e_wait_for --or-return 20 "the painted frame" grey_at $((CANVAS_X + 29)) $((CANVAS_Y + 29)) ||
        e2e_fail "$name: the frame corner (29,29) is not grey"
    [ "$(pixel_at $((CANVAS_X + 28)) $((CANVAS_Y + 28)))" = "0,0,0" ] ||
        e2e_fail "$name: (28,28) outside the frame is not black"
    [ "$(pixel_at $((CANVAS_X + 349)) $((CANVAS_Y + 269)))" = "128,128,128" ] ||
        e2e_fail "$name: the frame corner (349,269) is not grey"
    # The canvas starts right below the menu bar: its top row is black.
    [ "$(pixel_at $((CANVAS_X + 100)) "$CANVAS_Y")" = "0,0,0" ] ||
        e2e_fail "$name: the canvas does not fill the window below the menu bar"

    kill "$APP_PID"
    wait "$APP_PID" 2>/dev/null || true
done
echo "PASS"
