#!/usr/bin/env bash
# zeptra under Xvfb with a screen reader listening on the accessibility bus:
# a drag whose moves come in bursts places every point, and after each burst
# the title a screen reader reads over the bus is the window's title of the
# last point, as the X server shows it.
# Usage: e2e_accessible_title.sh PROGRAM
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "${1:-}"
e2e_start_xvfb
APP_DIR=$E2E_TMP/app
e2e_install_copy "$APP_DIR" zeptra
printf 'll=1\r\nSCX=320\r\nSCY=240\r\nsp=8\r\nZEPBRD=30\r\n' >"$APP_DIR/zeptra.ini"
e2e_launch "$APP_DIR/zeptra"
e2e_focus "$MAIN_WID"
e2e_locate_canvas 300

e2e_start_listener "$E2E_TMP/heard.txt"

# Sets E2E_BUS_TITLE to the title read over the bus once it is TITLE.
bus_title_is() {
    E2E_BUS_TITLE=$(e2e_read_accessible title "$APP_PID") && [ "$E2E_BUS_TITLE" = "$1" ]
}
expect_titles() {
    e2e_expect_title "$1"
    e2e_wait_for --or-return 20 "the title '$1' on the accessibility bus" bus_title_is "$1" ||
        test_fail "a screen reader reads the title '$E2E_BUS_TITLE', the window shows '$1'"
}

e2e_pointer_to 40,40
xdotool mousedown 1
expect_titles "zeptra - (40:40)"
points=("40,40")
for burst in $(seq 0 9); do
    screen=()
    for i in $(seq 1 16); do
        step=$((burst * 16 + i))
        point="$((40 + step)),$((40 + step % 2))"
        points+=("$point")
        screen+=("$((CANVAS_X + ${point%,*})),$((CANVAS_Y + ${point#*,}))")
    done
    "$E2E_PYTHON" "$E2E_LIB_DIR/send_moves.py" "${screen[@]}" || test_fail "could not send burst $burst"
    expect_titles "zeptra - ${#points[@]} (${point%,*}:${point#*,})"
done
xdotool mouseup 1

e2e_save_as "$APP_DIR/heard.zep"
e2e_wait_for 20 "the point file $APP_DIR/heard.zep" test -s "$APP_DIR/heard.zep"
e2e_expect_point_file "$APP_DIR/heard.zep" "${points[@]}"

echo "e2e_accessible_title: ${#points[@]} points under a listening screen reader, the title on the bus after each burst"
