#!/usr/bin/env bash
# Canvas Size asks for a canvas that cannot be made (40000 x 200): the error
# box says so, and the old canvas with its dots is gone. Covered by another
# window and uncovered, the window shows the form's button face where the
# canvas was, not the old frame and dots.
# Usage: e2e_failed_canvas_repaint.sh PROGRAM
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "${1:-}"
e2e_start_xvfb

APP_DIR=$E2E_TMP/app
e2e_install_copy "$APP_DIR" ZEPTRA  # its error box is titled "Zeptra"
# A drag interval of 1: the press and every move place a point.
printf 'll=1\r\nSCX=320\r\nSCY=240\r\nsp=8\r\nZEPBRD=30\r\n' >"$APP_DIR/zeptra.ini"
e2e_launch "$APP_DIR/ZEPTRA"
e2e_locate_canvas 300
e2e_expect_first_run_canvas ""

e2e_focus "$MAIN_WID"
e2e_drag 100,100 150,120
# Each dot's brightest pixel lands one up and left of its point.
for point in 99,99 149,119; do
    [ "$(e2e_screen_pixel $((CANVAS_X + ${point%,*})) $((CANVAS_Y + ${point#*,})))" = "242,242,242" ] ||
        test_fail "no dot centre at $point"
done

e2e_open_dialog F4 Size
e2e_client_geometry "$DIALOG"
BUTTON_FACE=$(e2e_screen_pixel $((X + 2)) $((Y + 2)))
test_note "the dialog's button face is $BUTTON_FACE"
# EdtX has its text selected; Tab selects the next edit's text.
xdotool type 40000
xdotool key Tab
xdotool type 200
xdotool key Tab Tab Return
e2e_dismiss_error_box Zeptra "システム リソースが足りません."

# What the window shows where the old canvas was: the frame's corners, the
# two dots, the black inside, and below the asked-for 200 rows.
canvas_pixels() {
    local point
    for point in 29,29 349,269 99,99 149,119 10,10 200,250; do
        printf '%s=%s ' "$point" "$(e2e_screen_pixel $((CANVAS_X + ${point%,*})) $((CANVAS_Y + ${point#*,})))"
    done
}
all_button_face() {
    PIXELS=$(canvas_pixels)
    local pixel
    for pixel in $PIXELS; do [ "${pixel#*=}" = "$BUTTON_FACE" ] || return 1; done
}
"$E2E_PYTHON" "$E2E_LIB_DIR/cover_window.py" "$CANVAS_X" "$CANVAS_Y" 380 300 || test_fail "could not cover the window"
e2e_wait_handled "$MAIN_WID"
PIXELS=""
e2e_wait_for --or-return 20 "the uncovered canvas repainted" all_button_face ||
    test_fail "uncovered, the canvas shows $PIXELS; the button face $BUTTON_FACE was expected everywhere"
test_note "uncovered, the canvas area shows the button face"
echo "PASS"
