#!/usr/bin/env bash
# A window too narrow for its menus in one row: a 30 x 30 canvas. Both menus
# stay visible, File in the first row and Mode in a second one below it, and
# the canvas below them is still exactly 30 x 30; Mode's items work from
# there, and so do File's.
# Usage: e2e_menu_rows.sh PROGRAM [openbox]   (openbox: under that window manager)
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "${1:-}"
e2e_start_xvfb
[ "${2:-}" = openbox ] && e2e_start_openbox

APP_DIR=$E2E_TMP/app
e2e_install_copy "$APP_DIR" zeptra
# A 10 x 10 canvas inside a border of 10: 30 x 30 in all, its grey frame
# from (9,9) to (19,19).
printf 'll=1\r\nSCX=10\r\nSCY=10\r\nsp=8\r\nZEPBRD=10\r\n' >"$APP_DIR/zeptra.ini"
e2e_launch "$APP_DIR/zeptra"
e2e_focus "$MAIN_WID"

# A window manager frames the window and it is centred once more then.
e2e_wait_still 20 "the main window to settle" 0.3 e2e_client_position "$MAIN_WID"
e2e_client_geometry "$MAIN_WID"
[ "$WIDTH" -eq 30 ] || test_fail "the client area is $WIDTH wide, not 30"
MENU_HEIGHT=$((HEIGHT - 30))
CANVAS_X=$X CANVAS_Y=$((Y + MENU_HEIGHT))
test_note "the client area is ${WIDTH}x$HEIGHT: the menus take $MENU_HEIGHT rows of pixels above the canvas"

e2e_wait_for --or-return 20 "the painted frame" e2e_screen_pixel_is $((CANVAS_X + 9)) $((CANVAS_Y + 9)) "128,128,128" ||
    test_fail "the frame corner (9,9) is not grey: the canvas is not the bottom 30 rows of the client area"
for spot in "8 8 0,0,0" "19 19 128,128,128" "20 20 0,0,0" "0 0 0,0,0" "29 29 0,0,0"; do
    read -r cx cy want <<<"$spot"
    [ "$(e2e_screen_pixel $((CANVAS_X + cx)) $((CANVAS_Y + cy)))" = "$want" ] ||
        test_fail "canvas pixel ($cx,$cy) is $(e2e_screen_pixel $((CANVAS_X + cx)) $((CANVAS_Y + cy))), not $want"
done
[ "$(e2e_screen_pixel $((CANVAS_X + 15)) $((CANVAS_Y - 1)))" != "0,0,0" ] ||
    test_fail "the row above the canvas is black: the canvas is taller than 30"

# Clicks the menu title at client offset X Y and waits for its menu.
open_menu_at() {
    local before
    before=$(e2e_window_count)
    e2e_mouse_to "$((CANVAS_X + $1))" "$((Y + $2))"
    xdotool click 1
    e2e_wait_for --or-return 20 "a menu to open" e2e_more_windows_than "$before" ||
        test_fail "a click at ($1,$2) of the client area opened no menu; the title is '$(e2e_title)'"
    e2e_wait_handled "$MAIN_WID"
}

test_note "the second row holds Mode: Key(fixed) from there, then a held arrow key places points"
open_menu_at 10 $((MENU_HEIGHT * 3 / 4))
xdotool key Up  # wraps to the last item, Key(fixed)
e2e_wait_handled "$MAIN_WID"
xdotool key Return
e2e_wait_handled "$MAIN_WID"
e2e_title_is zeptra || test_fail "the click on the second row reached the canvas: the title is '$(e2e_title)'"
e2e_focus "$MAIN_WID"
xdotool keydown Right
e2e_wait_for --or-return 20 "points placed by the arrow key" eval '! e2e_title_is zeptra' ||
    test_fail "Right placed no point after Key(fixed): the title is '$(e2e_title)'"
xdotool keyup Right

test_note "the first row holds File: Exit from there ends the program"
open_menu_at 10 $((MENU_HEIGHT / 4))
xdotool key Up  # wraps to the last item, Exit
e2e_wait_handled "$MAIN_WID"
xdotool key Return
e2e_expect_exit
echo "passed"
