#!/usr/bin/env bash
# In a Wayland session (a compositor, XDG_SESSION_TYPE=wayland,
# WAYLAND_DISPLAY, Qt's wayland plugin installed) with an X server at hand,
# as XWayland gives every such session: the program runs through X, so its
# main window is centred as on any X display. With no X server it still
# starts, as a client of the compositor; a platform chosen in
# QT_QPA_PLATFORM is used as it stands.
# Usage: e2e_wayland.sh PROGRAM
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "${1:-}"
command -v weston >/dev/null || test_fail "weston is missing (scripts/packages.txt installs it)"
dpkg -s qt6-wayland >/dev/null 2>&1 || test_fail "qt6-wayland is missing (scripts/packages.txt installs it)"

e2e_start_xvfb
X_DISPLAY=$DISPLAY
export XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=zeptra-e2e-wayland
weston --backend=headless-backend.so --socket="$WAYLAND_DISPLAY" --idle-time=0 >"$E2E_TMP/weston.log" 2>&1 &
WESTON_PID=$!
test_on_exit "kill $WESTON_PID; wait $WESTON_PID"
e2e_wait_for --or-return --while-running "$WESTON_PID" 20 "weston's socket" test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ||
    { cat "$E2E_TMP/weston.log" >&2; test_fail "weston did not start"; }

e2e_install_copy "$E2E_TMP/app" zeptra
PROGRAM=$E2E_TMP/app/zeptra
# Starts the copy with the environment changes given (env's NAME=VALUE and
# -u NAME); the Wayland protocol it speaks, if any, goes to wayland.log.
launch() {
    : >"$E2E_TMP/app.log"
    env "$@" WAYLAND_DEBUG=client "$PROGRAM" >"$E2E_TMP/app.log" 2>"$E2E_TMP/wayland.log" &
    APP_PID=$!
    test_on_exit "e2e_stop_program $APP_PID '$PROGRAM'"
}
stop() {
    e2e_stop_program "$APP_PID" "$PROGRAM"
    wait "$APP_PID" 2>/dev/null || true
}
surface_committed() { grep -q 'wl_surface@[0-9]*\.commit()' "$E2E_TMP/wayland.log"; }
toplevel_titled_zeptra() { grep -q 'xdg_toplevel@[0-9]*\.set_title("zeptra")' "$E2E_TMP/wayland.log"; }
# Waits for the program's toplevel surface on the compositor, titled zeptra.
expect_on_compositor() {
    local what=$1
    e2e_wait_for --or-return --while-running "$APP_PID" 20 "a window titled zeptra on the compositor" toplevel_titled_zeptra || {
        kill -0 "$APP_PID" 2>/dev/null || test_fail "$what: the program ended: $(tail -3 "$E2E_TMP/wayland.log")"
        test_fail "$what: no window titled zeptra on the compositor"
    }
    e2e_wait_for --or-return --while-running "$APP_PID" 20 "the window's surface committed" surface_committed || {
        kill -0 "$APP_PID" 2>/dev/null || test_fail "$what: the program ended after showing its window"
        test_fail "$what: the window's surface was never committed"
    }
    # It must go on running with the window shown: a client that the
    # compositor refuses is given a second to end.
    e2e_expect_unchanged_for 1 "$what: the program" program_state
    kill -0 "$APP_PID" 2>/dev/null || test_fail "$what: the program ended after showing its window"
}
program_state() { kill -0 "$APP_PID" 2>/dev/null && echo running || echo ended; }
no_x_window() {
    [ -z "$(DISPLAY=$X_DISPLAY xdotool search --pid "$APP_PID" 2>/dev/null)" ] || test_fail "$1: a window appeared on the X display"
}

test_note "DISPLAY and WAYLAND_DISPLAY set: the main window is on the X display, centred"
launch
MAIN_WID=$(e2e_wait_window "zeptra") || test_fail "the main window did not appear on the X display"
# Sets X, Y, WIDTH, HEIGHT of the main window and WANT, its centred
# top-left; succeeds when it is centred on the 1280x1024 screen.
main_window_centred() {
    e2e_client_geometry "$MAIN_WID"
    WANT="$(((1280 - WIDTH) / 2)) $(((1024 - HEIGHT) / 2))"
    [ "$X $Y" = "$WANT" ]
}
# No window manager: the window is its outer size; wait for its centring.
e2e_wait_for --or-return 20 "the main window centred" main_window_centred ||
    test_fail "the main window ($WIDTH x $HEIGHT) is at $X $Y, centred is $WANT"
test_note "main window $WIDTH x $HEIGHT at $X $Y"
! grep -q 'xdg_toplevel' "$E2E_TMP/wayland.log" || test_fail "the program made a window on the compositor too"
# Working through X: a left press on the canvas shows its position.
e2e_locate_canvas 300
e2e_pointer_to 70,80
xdotool click 1
e2e_expect_title "zeptra - (70:80)"
stop

test_note "no DISPLAY: it starts on the compositor"
launch -u DISPLAY
expect_on_compositor "without DISPLAY"
stop

test_note "QT_QPA_PLATFORM=wayland chosen with an X server at hand: the compositor it is"
launch QT_QPA_PLATFORM=wayland
expect_on_compositor "with QT_QPA_PLATFORM=wayland"
no_x_window "with QT_QPA_PLATFORM=wayland"
stop
echo "passed"
