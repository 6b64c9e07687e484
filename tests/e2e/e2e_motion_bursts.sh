#!/usr/bin/env bash
# zeptra under Xvfb with pointer moves that pile up: with the drag interval
# 1, a left-button drag whose moves come in bursts of eight, sent back to
# back through XTEST, places one point per move, in order. Checks the title
# after each burst and the saved point file byte for byte.
# Usage: e2e_motion_bursts.sh PROGRAM
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "${1:-}"
e2e_start_xvfb
APP_DIR=$E2E_TMP/app
e2e_install_copy "$APP_DIR" zeptra
printf 'll=1\r\nSCX=320\r\nSCY=240\r\nsp=8\r\nZEPBRD=30\r\n' >"$APP_DIR/zeptra.ini"
e2e_launch "$APP_DIR/zeptra"
e2e_focus "$MAIN_WID"
e2e_locate_canvas 300

# The press places the first point (interval 1) and shows the press title.
e2e_pointer_to 40,40
xdotool mousedown 1
e2e_expect_title "zeptra - (40:40)"
points=("40,40")

# 30 bursts of 8 moves, each move one pixel on from the last, a zigzag over
# three rows. A burst is sent whole before the program takes any of it; the
# title after it must count all eight.
for burst in $(seq 0 29); do
    screen=()
    for i in $(seq 1 8); do
        step=$((burst * 8 + i))
        point="$((40 + step)),$((40 + step % 3))"
        points+=("$point")
        screen+=("$((CANVAS_X + ${point%,*})),$((CANVAS_Y + ${point#*,}))")
    done
    "$E2E_PYTHON" "$E2E_LIB_DIR/send_moves.py" "${screen[@]}" || test_fail "could not send burst $burst"
    e2e_expect_title "zeptra - ${#points[@]} (${point%,*}:${point#*,})"
done
xdotool mouseup 1

e2e_save_as "$APP_DIR/bursts.zep"
e2e_wait_for 20 "the point file $APP_DIR/bursts.zep" test -s "$APP_DIR/bursts.zep"
e2e_expect_point_file "$APP_DIR/bursts.zep" "${points[@]}"

echo "e2e_motion_bursts: ${#points[@]} points from 30 bursts of 8 moves, all placed in order"
