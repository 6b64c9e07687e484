#!/usr/bin/env bash
# Under a window manager that adds a title bar and borders (openbox), the
# main window's outer frame is centred on the screen at the first showing,
# and a window the user moves afterwards stays where it was put.
# Usage: e2e_window_manager_centring.sh PROGRAM
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "${1:-}"
e2e_start_xvfb
e2e_start_openbox

# Sets FRAME="x y width height" of the main window's outer frame.
frame_of_main_window() {
    local extents left right top bottom
    extents=$(xprop -id "$MAIN_WID" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ' ')
    [ -n "$extents" ] || return 1
    IFS=, read -r left right top bottom <<<"$extents"
    client_geometry
    FRAME="$((X - left)) $((Y - top)) $((WIDTH + left + right)) $((HEIGHT + top + bottom))"
}

# Sets X, Y, WIDTH, HEIGHT of the main window without its frame, in screen
# coordinates (xdotool's own geometry adds the frame offset once more).
client_geometry() {
    local info
    info=$(xwininfo -id "$MAIN_WID")
    X=$(sed -n 's/ *Absolute upper-left X: *//p' <<<"$info")
    Y=$(sed -n 's/ *Absolute upper-left Y: *//p' <<<"$info")
    WIDTH=$(sed -n 's/ *Width: *//p' <<<"$info")
    HEIGHT=$(sed -n 's/ *Height: *//p' <<<"$info")
}

e2e_install_copy "$E2E_TMP/app" zeptra
e2e_launch "$E2E_TMP/app/zeptra"

# Sets WANT, where the frame's top-left should be; succeeds when the main
# window's outer frame is centred on the 1280x1024 screen.
frame_centred() {
    frame_of_main_window || return 1
    read -r fx fy fw fh <<<"$FRAME"
    WANT="$(((1280 - fw) / 2)) $(((1024 - fh) / 2))"
    [ "$fx $fy" = "$WANT" ]
}

# The second centring follows the first exposure; wait for it.
FRAME="" WANT="unknown"
e2e_wait_for --or-return 20 "the frame centred" frame_centred ||
    e2e_fail "the frame is at ${FRAME:-unknown} (x y width height), its top-left should be $WANT"
e2e_note "frame $FRAME centred on 1280x1024"
client_geometry
[ "$fh" -gt "$HEIGHT" ] ||
    e2e_fail "openbox added no title bar, so this run shows nothing"

# Moved by the user: it stays there.
at_centre="$X $Y"
# Sets X, Y, WIDTH, HEIGHT; succeeds when the window is no longer at the centre.
moved_from_centre() {
    client_geometry
    [ "$X $Y" != "$at_centre" ]
}
xdotool windowmove --sync "$MAIN_WID" 100 120
e2e_wait_for --or-return 20 "the window to move" moved_from_centre ||
    e2e_fail "the window could not be moved"
moved="$X $Y"
# Nothing may move it back.
sleep 0.8
client_geometry
[ "$X $Y" = "$moved" ] || e2e_fail "the moved window went from $moved to $X $Y"
echo "PASS"
