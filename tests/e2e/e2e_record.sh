#!/usr/bin/env bash
# zeptra under Xvfb with real X input from xdotool: a mouse drag on the
# canvas with the first-run drag interval of 4, Save through the real save
# dialog, Ctrl+2 and Escape held to close. Checks the point file and the
# settings file byte for byte.
# Usage: e2e_record.sh PROGRAM
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "${1:-}"
e2e_start_xvfb
# A folder of its own, so that the settings file beside it is private.
APP_DIR=$E2E_TMP/app
e2e_install_copy "$APP_DIR" zeptra
e2e_launch "$APP_DIR/zeptra"
e2e_focus "$MAIN_WID"

# The canvas (380 x 300 for the first-run settings) fills the client area
# below the menu bar.
eval "$(xdotool getwindowgeometry --shell "$MAIN_WID")"
[ "$WIDTH" -eq 380 ] || test_fail "window width $WIDTH, expected 380"
e2e_locate_canvas 300

# The drag: a press at (50,50), then twelve moves; with the drag interval 4
# the press counts as the first event, so the 3rd, 7th and 11th moves place
# the points. A move that places a point shows it in the title; every other
# move is waited for until the program has taken it.
e2e_pointer_to 50,50
xdotool mousedown 1
e2e_expect_title "zeptra - (50:50)"
placed=0
for i in $(seq 12); do
    x=$((50 + 2 * i)) y=$((50 + i))
    e2e_pointer_to "$x,$y"
    if [ $((i % 4)) -eq 3 ]; then
        placed=$((placed + 1))
        e2e_expect_title "zeptra - $placed ($x:$y)"
    else
        e2e_wait_handled "$MAIN_WID"
    fi
done
xdotool mouseup 1
e2e_expect_title "zeptra - 3 (72:61)"

# Save through the real dialog: a name typed without extension gets ".zep".
e2e_save_as "$APP_DIR/track"
e2e_wait_for 20 "the point file $APP_DIR/track.zep" test -s "$APP_DIR/track.zep"

# Key(inertia), then Escape held closes the program on a tick. Mouse mode
# reads no keys on its ticks, so the close also shows that Ctrl+2 switched
# the mode; the key is held until the program has ended.
e2e_focus "$MAIN_WID"
xdotool key ctrl+2
xdotool keydown Escape
e2e_expect_exit
xdotool keyup Escape

e2e_expect_point_file "$APP_DIR/track.zep" 56,53 64,57 72,61

want=$(printf 'll=4\r\nSCX=320\r\nSCY=240\r\nsp=8\r\nZEPBRD=30\r\n' | xxd -p | tr -d '\n')
got=$(e2e_file_hex "$APP_DIR/zeptra.ini")
[ "$got" = "$want" ] || test_fail "zeptra.ini is $got, expected $want"

echo "e2e_record: drag, save and close checked"
