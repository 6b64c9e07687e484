#!/usr/bin/env bash
# Several monitors on a real X server (Xorg, dummy driver): the main window
# opens centred on the primary monitor, wherever it is and whatever its
# size; each dialog first opens centred on the monitor that holds the main
# window's centre, and so does an error box (also one lower than the primary, also with the main
# window across two monitors, also after that monitor was off and on
# again) and later where it was; a monitor switched off, or shrunk from
# under a window, brings the windows it showed, an open dialog with them,
# wholly onto the primary monitor with their sizes, where the dialog can
# still be closed and then the program.
# Usage: e2e_monitors.sh PROGRAM [openbox]   (openbox: under that window manager)
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/lib_xorg.sh"
e2e_init "${1:-}"
WM=${2:-none}
e2e_start_xorg
[ "$WM" = openbox ] && e2e_start_openbox

# Sets FRAME="x y width height" of window WID with its frame; fails while a
# window manager has not framed it yet.
outer_rect() {
    if [ "$WM" = openbox ]; then
        e2e_outer_frame "$1"
    else
        e2e_client_geometry "$1"
        FRAME="$X $Y $WIDTH $HEIGHT"
    fi
}

# Sets WANT to the top-left that centres window WID's frame on the monitor
# "WIDTHxHEIGHT+X+Y"; succeeds when the frame is there.
centred_on() {
    local mw mh mx my fx fy fw fh
    IFS='x+' read -r mw mh mx my <<<"$2"
    outer_rect "$1" || return 1
    read -r fx fy fw fh <<<"$FRAME"
    WANT="$((mx + (mw - fw) / 2)) $((my + (mh - fh) / 2))"
    [ "$fx $fy" = "$WANT" ]
}
expect_centred() {
    local wid=$1 monitor=$2 what=$3
    FRAME="" WANT="unknown"
    e2e_wait_for --or-return 20 "the $what centred on $monitor" centred_on "$wid" "$monitor" ||
        test_fail "the $what's frame is at ${FRAME:-unknown} (x y width height); centred on $monitor it would be at $WANT"
    test_note "the $what is centred on $monitor: $FRAME"
}

# Succeeds when window WID's frame lies wholly on the monitor
# "WIDTHxHEIGHT+X+Y" with the size "WIDTH HEIGHT".
wholly_on() {
    local mw mh mx my fx fy fw fh
    IFS='x+' read -r mw mh mx my <<<"$2"
    outer_rect "$1" || return 1
    read -r fx fy fw fh <<<"$FRAME"
    [ "$fw $fh" = "$3" ] && [ "$fx" -ge "$mx" ] && [ "$fy" -ge "$my" ] &&
        [ $((fx + fw)) -le $((mx + mw)) ] && [ $((fy + fh)) -le $((my + mh)) ]
}
expect_wholly_on() {
    local wid=$1 monitor=$2 size=$3 what=$4
    FRAME=""
    e2e_wait_for --or-return 20 "the $what wholly on $monitor" wholly_on "$wid" "$monitor" "$size" ||
        test_fail "the $what's frame is at ${FRAME:-unknown}, not wholly on $monitor with the size $size"
    test_note "the $what is wholly on $monitor: $FRAME"
}

# Moves the main window's frame to X Y and waits until it is there.
move_main() {
    local want="$1 $2"
    e2e_xdotool_move_frame "$MAIN_WID" "$1" "$2"
    e2e_wait_for --or-return 20 "the main window at $want" frame_at "$MAIN_WID" "$want" ||
        test_fail "the main window's frame is at $FRAME, not at $want"
}
frame_at() { outer_rect "$1" && [ "$(cut -d' ' -f1,2 <<<"$FRAME")" = "$2" ]; }
# xdotool moves the client window; under a window manager the frame lands
# up and left of it by the frame's extents.
e2e_xdotool_move_frame() {
    local left=0 top=0
    if [ "$WM" = openbox ]; then
        e2e_framed "$1" || test_fail "window $1 has no frame"
        IFS=, read -r left _ top _ <<<"$E2E_FRAME_EXTENTS"
    fi
    xdotool windowmove --sync "$1" $(($2 + left)) $(($3 + top))
}

# Cancels DIALOG by the keyboard's close command, which only works on a
# dialog the user can reach.
close_dialog() {
    e2e_focus "$DIALOG"
    xdotool key alt+F4
    e2e_wait_gone "$DIALOG" || test_fail "Alt+F4 left the '$1' dialog open"
}

# The window's close box (a close request, as the window manager sends it):
# the program ends.
close_program() {
    "$E2E_PYTHON" "$E2E_LIB_DIR/send_close_request.py" "$MAIN_WID" || test_fail "no close request reached the main window"
    e2e_expect_exit
}

size_of() { outer_rect "$1" && cut -d' ' -f3,4 <<<"$FRAME"; }

start_program() {
    rm -rf "$E2E_TMP/app"
    e2e_install_copy "$E2E_TMP/app" ZEPTRA  # its error box is titled "Zeptra"
    e2e_launch "$E2E_TMP/app/ZEPTRA"
    # The frame under a window manager comes with the mapping.
    e2e_wait_for 20 "the main window's frame" outer_rect "$MAIN_WID"
}

LEFT=1024x768+0+0
RIGHT=800x600+1024+100  # lower by 100
test_note "primary left 1024x768, a smaller monitor right of it and lower (window manager: $WM)"
e2e_xorg_monitors "DUMMY0=$LEFT*" "DUMMY1=$RIGHT"
start_program
expect_centred "$MAIN_WID" "$LEFT" "main window"
MAIN_SIZE=$(size_of "$MAIN_WID")

test_note "Option opens first on the lower monitor that shows the main window, later where it was"
move_main 1200 250
e2e_open_dialog F3 option
expect_centred "$DIALOG" "$RIGHT" "option dialog"
OPTION_AT=$FRAME
test_note "an error box opens centred on the main window's monitor too"
# The first edit has its text selected: "x" replaces it; Tab Tab reaches OK.
xdotool type x
xdotool key Tab Tab Return
BOX=$(e2e_wait_window Zeptra "$MAIN_WID") || test_fail "OK with 'x' opened no error box"
expect_centred "$BOX" "$RIGHT" "error box"
e2e_focus "$BOX"
xdotool key Return
e2e_wait_gone "$BOX" || test_fail "Return did not close the error box"
e2e_wait_gone "$DIALOG" || test_fail "OK left the option dialog open"
e2e_open_dialog F3 option
sleep 0.5
outer_rect "$DIALOG"
[ "$FRAME" = "$OPTION_AT" ] || test_fail "the option dialog reopened at $FRAME, not where it was: $OPTION_AT"
close_dialog option

test_note "the right monitor off: the main window comes onto the primary, then it comes back"
e2e_xorg_monitor_off DUMMY1
expect_wholly_on "$MAIN_WID" "$E2E_XORG_PRIMARY" "$MAIN_SIZE" "main window"
BROUGHT_TO=$FRAME
e2e_xorg_monitors "DUMMY0=$LEFT*" "DUMMY1=$RIGHT"
# Nothing moves it while its monitor is there.
sleep 0.8
outer_rect "$MAIN_WID"
[ "$FRAME" = "$BROUGHT_TO" ] || test_fail "the main window went from $BROUGHT_TO to $FRAME as the monitor came back"
# The Option dialog's remembered place was on the monitor that went: it was
# brought onto the primary with the main window, and reopens there.
OPTION_SIZE=$(cut -d' ' -f3,4 <<<"$OPTION_AT")
e2e_open_dialog F3 option
expect_wholly_on "$DIALOG" "$LEFT" "$OPTION_SIZE" "reopened option dialog"
close_dialog option

test_note "the right monitor shrinks under the main window: it comes onto the primary"
move_main 1400 350
e2e_xorg_monitors "DUMMY0=$LEFT*" "DUMMY1=640x480+1024+100"
expect_wholly_on "$MAIN_WID" "$LEFT" "$MAIN_SIZE" "main window"
e2e_xorg_monitors "DUMMY0=$LEFT*" "DUMMY1=$RIGHT"

test_note "Canvas Size opens first on the monitor holding the centre of the main window across both"
# The frame's centre is 190 right of 900: on the right monitor.
move_main 900 200
e2e_open_dialog F4 Size
expect_centred "$DIALOG" "$RIGHT" "Size dialog"
SIZE_SIZE=$(size_of "$DIALOG")

test_note "the right monitor off with the dialog open: both come onto the primary and can be closed"
e2e_xorg_monitor_off DUMMY1
expect_wholly_on "$MAIN_WID" "$E2E_XORG_PRIMARY" "$MAIN_SIZE" "main window"
expect_wholly_on "$DIALOG" "$E2E_XORG_PRIMARY" "$SIZE_SIZE" "Size dialog"
close_dialog Size
close_program

RIGHT_PRIMARY=1280x1024+800+0
LEFT_SMALL=800x600+0+0
test_note "primary right 1280x1024, a smaller monitor left of it"
e2e_xorg_monitors "DUMMY0=$LEFT_SMALL" "DUMMY1=$RIGHT_PRIMARY*"
start_program
expect_centred "$MAIN_WID" "$RIGHT_PRIMARY" "main window"
MAIN_SIZE=$(size_of "$MAIN_WID")

test_note "the main window on the left monitor, Option open there; the left monitor off"
move_main 100 150
e2e_open_dialog F3 option
expect_centred "$DIALOG" "$LEFT_SMALL" "option dialog"
OPTION_SIZE=$(size_of "$DIALOG")
e2e_xorg_monitor_off DUMMY0
expect_wholly_on "$MAIN_WID" "$E2E_XORG_PRIMARY" "$MAIN_SIZE" "main window"
expect_wholly_on "$DIALOG" "$E2E_XORG_PRIMARY" "$OPTION_SIZE" "option dialog"
close_dialog option
close_program
echo "PASS"
