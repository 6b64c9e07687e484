#!/usr/bin/env bash
# Under a window manager that adds a title bar and borders (openbox), each
# settings dialog opens for the first time with its outer frame centred on
# the screen; moved by the user, it stays there and reopens at the moved
# place instead of being centred again.
# Usage: e2e_dialog_centring.sh PROGRAM
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "${1:-}"
e2e_start_xvfb
e2e_start_openbox

# Opens a dialog with KEY and sets DIALOG to its window.
open_dialog() {
    local key=$1 caption=$2
    e2e_focus "$MAIN_WID"
    xdotool key "$key"
    DIALOG=$(e2e_wait_window "$caption" "$MAIN_WID") || test_fail "$key opened no '$caption' dialog"
}

# Cancels the dialog with its close box's key, as the user would.
close_dialog() {
    e2e_focus "$DIALOG"
    xdotool key alt+F4
    e2e_wait_gone "$DIALOG" || test_fail "Alt+F4 left the '$1' dialog open"
}

# Sets FRAME and WANT, where its top-left should be; succeeds when the outer
# frame of window WID is centred on the 1280x1024 screen.
frame_centred() {
    local fx fy fw fh
    e2e_outer_frame "$1" || return 1
    read -r fx fy fw fh <<<"$FRAME"
    WANT="$(((1280 - fw) / 2)) $(((1024 - fh) / 2))"
    [ "$fx $fy" = "$WANT" ]
}

# Waits until the outer frame of DIALOG is centred on the screen; a
# centring that waits for the frame follows the first exposure.
expect_frame_centred() {
    local caption=$1 fh
    FRAME="" WANT="unknown"
    e2e_wait_for --or-return 20 "the '$caption' frame centred" frame_centred "$DIALOG" ||
        test_fail "the '$caption' frame is at ${FRAME:-unknown} (x y width height), its top-left should be $WANT"
    read -r _ _ _ fh <<<"$FRAME"
    e2e_client_geometry "$DIALOG"
    [ "$fh" -gt "$HEIGHT" ] || test_fail "openbox added no title bar to '$caption', so this run shows nothing"
    test_note "'$caption' frame $FRAME centred on 1280x1024"
}

# Sets X, Y, WIDTH, HEIGHT of window WID; succeeds when its top-left is no
# longer at "X Y" FROM.
moved_from() {
    e2e_client_geometry "$1"
    [ "$X $Y" != "$2" ]
}

e2e_install_copy "$E2E_TMP/app" zeptra
e2e_launch "$E2E_TMP/app/zeptra"

# key, caption, where the user drags it to
for dialog in "F3 option 100 120" "F4 Size 900 40"; do
    read -r key caption move_x move_y <<<"$dialog"

    open_dialog "$key" "$caption"
    expect_frame_centred "$caption"

    # Moved by the user: it stays there while open.
    e2e_client_geometry "$DIALOG"
    at_centre="$X $Y"
    xdotool windowmove --sync "$DIALOG" "$move_x" "$move_y"
    e2e_wait_for --or-return 20 "the '$caption' dialog to move" moved_from "$DIALOG" "$at_centre" ||
        test_fail "the '$caption' dialog could not be moved"
    moved="$X $Y"
    # Nothing may move it back while it stays open.
    e2e_expect_unchanged_for 0.8 "the moved '$caption' dialog's place" e2e_client_position "$DIALOG"
    [ "$(e2e_client_position "$DIALOG")" = "$moved" ] || test_fail "the moved '$caption' dialog left $moved"
    close_dialog "$caption"

    # Reopened: where it was left, not centred again.
    open_dialog "$key" "$caption"
    # Nor centre it again once shown.
    e2e_expect_unchanged_for 0.8 "the reopened '$caption' dialog's place" e2e_client_position "$DIALOG"
    e2e_client_geometry "$DIALOG"
    [ "$X $Y" = "$moved" ] || test_fail "the '$caption' dialog reopened at $X $Y, not at the moved place $moved"
    close_dialog "$caption"
    test_note "'$caption' reopened at $moved"
done
echo "PASS"
