#!/usr/bin/env bash
# A settings file whose canvas is far too large on both sides (both totals
# beyond Qt's widget limit, where a widget keeps its old size): the start
# shows the error box before any window, then the first-run canvas of
# 380 x 300 with its frame, which works and which the next close writes back.
# Usage: e2e_huge_canvas.sh PROGRAM
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "${1:-}"

HUGE_INI='SCX=2000000000\r\nSCY=2000000000\r\nZEPBRD=30\r\nll=4\r\nsp=8\r\n'
FIRST_RUN_INI='ll=4\r\nSCX=320\r\nSCY=240\r\nsp=8\r\nZEPBRD=30\r\n'

APP_DIR=$E2E_TMP/app
e2e_install_copy "$APP_DIR" ZEPTRA  # its error box is titled "Zeptra"
printf '%b' "$HUGE_INI" >"$APP_DIR/zeptra.ini"

e2e_start_xvfb
# Started by hand: the main window shows only after the box is dismissed.
"$APP_DIR/ZEPTRA" >>"$E2E_TMP/app.log" 2>&1 &
APP_PID=$!
test_on_exit "e2e_stop_program $APP_PID '$APP_DIR/ZEPTRA'"
MAIN_WID=

test_note "the error box comes first, with no window behind it"
box=$(e2e_wait_window Zeptra) || test_fail "no error box appeared"
! e2e_find_window zeptra || test_fail "the main window showed before the error box was dismissed"
e2e_dismiss_error_box Zeptra "システム リソースが足りません."

test_note "then the first-run canvas"
MAIN_WID=$(e2e_wait_window zeptra) || test_fail "the main window did not appear after the box"
eval "$(xdotool getwindowgeometry --shell "$MAIN_WID")"
[ "$WIDTH" -eq 380 ] || test_fail "the window is $WIDTH pixels wide, expected 380"
e2e_locate_canvas 300
e2e_expect_first_run_canvas ""
[ "$(e2e_screen_pixel $((CANVAS_X + 379)) $((CANVAS_Y + 299)))" = "0,0,0" ] ||
    test_fail "the canvas's last pixel (379,299) is not black"

test_note "the canvas takes points, and the close writes sizes that work"
e2e_focus "$MAIN_WID"
e2e_pointer_to 70,80
xdotool click 1
e2e_expect_title "zeptra - (70:80)"
e2e_menu_exit
e2e_expect_exit
[ "$(e2e_file_hex "$APP_DIR/zeptra.ini")" = "$(printf '%b' "$FIRST_RUN_INI" | xxd -p | tr -d '\n')" ] ||
    test_fail "the settings file holds $(e2e_file_hex "$APP_DIR/zeptra.ini")"
echo "passed"
