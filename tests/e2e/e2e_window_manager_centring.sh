#!/usr/bin/env bash
# Under a window manager that adds a title bar and borders (openbox), the
# main window's outer frame is centred on the screen at the first showing,
# and a window the user moves afterwards stays where it was put.
# Usage: e2e_window_manager_centring.sh PROGRAM
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "${1:-}"
for tool in openbox xprop; do
    command -v "$tool" >/dev/null || e2e_fail "$tool is missing (scripts/packages.txt installs it)"
done

e2e_start_xvfb
openbox --sm-disable >"$E2E_TMP/openbox.log" 2>&1 &
OPENBOX_PID=$!
e2e_on_exit "kill $OPENBOX_PID; wait $OPENBOX_PID"
for i in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    [ "$i" -eq 100 ] && e2e_fail "openbox did not start: $(cat "$E2E_TMP/openbox.log")"
    sleep 0.1
done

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

# The second centring follows the first exposure; wait for it.
centred="" want="unknown"
for i in $(seq 50); do
    if frame_of_main_window; then
        read -r fx fy fw fh <<<"$FRAME"
        want="$(((1280 - fw) / 2)) $(((1024 - fh) / 2))"
        [ "$fx $fy" = "$want" ] && { centred=yes; break; }
    fi
    sleep 0.1
done
[ -n "$centred" ] || e2e_fail "the frame is at ${FRAME:-unknown} (x y width height), its top-left should be $want"
e2e_note "frame $FRAME centred on 1280x1024"
client_geometry
[ "$fh" -gt "$HEIGHT" ] ||
    e2e_fail "openbox added no title bar, so this run shows nothing"

# Moved by the user: it stays there.
at_centre="$X $Y"
xdotool windowmove --sync "$MAIN_WID" 100 120
sleep 0.2
client_geometry
moved="$X $Y"
[ "$moved" != "$at_centre" ] || e2e_fail "the window could not be moved"
sleep 0.8
client_geometry
[ "$X $Y" = "$moved" ] || e2e_fail "the moved window went from $moved to $X $Y"
echo "PASS"
