#!/usr/bin/env bash
# Under a window manager that adds a title bar and borders (openbox), the
# main window's outer frame is centred on the screen at the first showing,
# and a window the user moves afterwards stays where it was put.
# Usage: e2e_window_manager_centring.sh PROGRAM
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "${1:-}"
e2e_start_xvfb
e2e_start_openbox

e2e_install_copy "$E2E_TMP/app" zeptra
e2e_launch "$E2E_TMP/app/zeptra"

# Sets WANT, where the frame's top-left should be; succeeds when the main
# window's outer frame is centred on the 1280x1024 screen.
frame_centred() {
    e2e_outer_frame "$MAIN_WID" || return 1
    read -r fx fy fw fh <<<"$FRAME"
    WANT="$(((1280 - fw) / 2)) $(((1024 - fh) / 2))"
    [ "$fx $fy" = "$WANT" ]
}

# The second centring follows the first exposure; wait for it.
FRAME="" WANT="unknown"
e2e_wait_for --or-return 20 "the frame centred" frame_centred ||
    test_fail "the frame is at ${FRAME:-unknown} (x y width height), its top-left should be $WANT"
test_note "frame $FRAME centred on 1280x1024"
e2e_client_geometry "$MAIN_WID"
[ "$fh" -gt "$HEIGHT" ] ||
    test_fail "openbox added no title bar, so this run shows nothing"

# Moved by the user: it stays there.
at_centre="$X $Y"
# Sets X, Y, WIDTH, HEIGHT; succeeds when the window is no longer at the centre.
moved_from_centre() {
    e2e_client_geometry "$MAIN_WID"
    [ "$X $Y" != "$at_centre" ]
}
xdotool windowmove --sync "$MAIN_WID" 100 120
e2e_wait_for --or-return 20 "the window to move" moved_from_centre ||
    test_fail "the window could not be moved"
moved="$X $Y"
# Nothing may move it back.
e2e_expect_unchanged_for 0.8 "the moved window's place" e2e_client_position "$MAIN_WID"
[ "$(e2e_client_position "$MAIN_WID")" = "$moved" ] || test_fail "the moved window left $moved"
echo "PASS"
