#!/usr/bin/env bash
# Mouse mode, the left button held on the canvas while a dialog or an error
# box opens (by keyboard) and closes: the moves over the canvas with the
# button still down go on placing points, every second move (drag interval
# 2) counted from the last point, or afresh after OK in the Option dialog.
# Moves outside the canvas count for nothing until the next press, and a
# button released while the dialog was open drags no more.
# Usage: e2e_drag_through_dialogs.sh PROGRAM
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "${1:-}"

e2e_start_xvfb
APP_DIR=$E2E_TMP/app
e2e_install_copy "$APP_DIR" ZEPTRA  # its error box is titled "Zeptra"

# A fresh program with drag interval 2, and a drag begun at (50,50) whose
# first move places the first point.
start_drag() {
    printf 'll=2\r\nSCX=320\r\nSCY=240\r\nsp=8\r\nZEPBRD=30\r\n' >"$APP_DIR/zeptra.ini"
    e2e_launch "$APP_DIR/ZEPTRA"
    e2e_locate_canvas 300
    e2e_focus "$MAIN_WID"
    e2e_pointer_to 50,50
    xdotool mousedown 1
    e2e_expect_title "zeptra - (50:50)"
    e2e_pointer_to 60,50
    e2e_expect_title "zeptra - 1 (60:50)"
    e2e_pointer_to 70,50  # counts one towards the next point
    e2e_wait_handled "$MAIN_WID"
}
end_drag() {
    xdotool mouseup 1
    e2e_focus "$MAIN_WID"
    e2e_menu_exit
    e2e_expect_exit
}
# The title must stay TEXT after a move: once the program has taken the
# move, a late title is given 0.3 s to show.
expect_title_stays() {
    e2e_wait_handled "$MAIN_WID"
    [ "$(e2e_title)" = "$1" ] || test_fail "${2:-a move}: the title became '$(e2e_title)', expected it to stay '$1'"
    e2e_expect_unchanged_for 0.3 "${2:-a move}: the title" e2e_title
}
press_in_dialog() {
    xdotool key "$@"
    e2e_wait_gone "$DIALOG" || test_fail "keys $* left the dialog open"
}

test_note "Option confirmed during a drag: the count starts afresh, the drag goes on"
start_drag
e2e_open_dialog F3 option
press_in_dialog Tab Tab Return  # OK with the values as they were
e2e_pointer_to 80,50  # the first move since OK
expect_title_stays "zeptra - 1 (60:50)" "the first move after OK"
e2e_pointer_to 90,50
e2e_expect_title "zeptra - 2 (90:50)"
# Over the menu bar, then outside the window, then back on the canvas: the
# moves outside count for nothing, so the first one back is the first again.
# Each move is taken before the next, so that none merges into another.
e2e_mouse_to $((CANVAS_X + 100)) $((CANVAS_Y - 5))
e2e_wait_handled "$MAIN_WID"
e2e_mouse_to $((CANVAS_X - 40)) $((CANVAS_Y + 50))
e2e_wait_handled "$MAIN_WID"
e2e_mouse_to $((CANVAS_X - 30)) $((CANVAS_Y + 60))
e2e_wait_handled "$MAIN_WID"
e2e_pointer_to 100,50
expect_title_stays "zeptra - 2 (90:50)" "the first move back on the canvas"
e2e_pointer_to 110,50
e2e_expect_title "zeptra - 3 (110:50)"
xdotool mouseup 1
e2e_pointer_to 120,50
e2e_wait_handled "$MAIN_WID"
e2e_pointer_to 130,50
expect_title_stays "zeptra - 3 (110:50)" "a move after the release"
end_drag

test_note "an error box during a drag"
start_drag
e2e_open_dialog F3 option
xdotool type --delay 30 "x"
press_in_dialog Tab Tab Return  # OK: the count starts afresh, then "x" fails
e2e_dismiss_error_box Zeptra "'x' は整数ではありません."
e2e_pointer_to 80,50
expect_title_stays "zeptra - 1 (60:50)" "the first move after the error box"
e2e_pointer_to 90,50
e2e_expect_title "zeptra - 2 (90:50)"
end_drag

test_note "Canvas Size cancelled during a drag: the count goes on"
start_drag
e2e_open_dialog F4 Size
press_in_dialog Tab Tab Tab Tab Return  # Cancel
e2e_pointer_to 80,50
e2e_expect_title "zeptra - 2 (80:50)"
end_drag

test_note "the save dialog cancelled during a drag: the count goes on"
start_drag
e2e_open_dialog F2 "Save As"
press_in_dialog Escape
e2e_pointer_to 80,50
e2e_expect_title "zeptra - 2 (80:50)"
end_drag

test_note "the button released while a dialog is open ends the drag"
start_drag
e2e_open_dialog F3 option
xdotool mouseup 1
e2e_wait_handled "$MAIN_WID"  # the release is taken while the dialog is open
press_in_dialog Tab Tab Tab Return  # Cancel
for point in 80,50 90,50 100,50; do e2e_pointer_to "$point"; e2e_wait_handled "$MAIN_WID"; done
expect_title_stays "zeptra - 1 (60:50)" "a move after the release in the dialog"
e2e_focus "$MAIN_WID"
e2e_menu_exit
e2e_expect_exit
echo "ok"
