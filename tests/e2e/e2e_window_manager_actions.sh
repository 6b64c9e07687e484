#!/usr/bin/env bash
# What window managers make of the program's hints. icewm honours the Motif
# functions: it offers neither minimise nor maximise for the Option and Size
# dialogs, and no maximise for the main window. openbox adds minimise and
# maximise buttons by its own policy and iconifies a dialog together with
# the main window: activating the main window then brings both back, the
# dialog in front, and the keys go to the dialog.
# Usage: e2e_window_manager_actions.sh PROGRAM
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "${1:-}"
for tool in icewm openbox xprop; do
    command -v "$tool" >/dev/null || test_fail "$tool is missing (scripts/packages.txt installs it)"
done
e2e_start_xvfb
APP_DIR=$E2E_TMP/app
e2e_install_copy "$APP_DIR" zeptra

# Sets ACTIONS to what the window manager allows on WID, one a line; fails
# while it tells nothing, before it has managed the window.
actions_told() {
    ACTIONS=$(xprop -id "$1" _NET_WM_ALLOWED_ACTIONS 2>/dev/null | sed -n 's/^_NET_WM_ALLOWED_ACTIONS(ATOM) = //p' |
        tr -d ' ' | tr ',' '\n')
    [ -n "$ACTIONS" ]
}
# expect_actions WHO WID ACTION=yes|no ...
expect_actions() {
    local who=$1 wid=$2 want action
    shift 2
    e2e_wait_for --or-return 20 "the allowed actions of the $who window" actions_told "$wid" ||
        test_fail "the window manager tells no allowed actions for the $who window"
    for want in "$@"; do
        action=_NET_WM_ACTION_${want%=*}
        if [ "${want#*=}" = yes ]; then
            grep -qx "$action" <<<"$ACTIONS" || test_fail "$action is not offered for the $who window: $(echo $ACTIONS)"
        else
            grep -qx "$action" <<<"$ACTIONS" && test_fail "$action is offered for the $who window: $(echo $ACTIONS)"
        fi
    done
    test_note "the $who window: $*"
}
# The window manager's close command (a close request) on DIALOG.
close_dialog() {
    "$E2E_PYTHON" "$E2E_LIB_DIR/send_close_request.py" "$DIALOG" || test_fail "no close request reached the dialog"
    e2e_wait_gone "$DIALOG" || test_fail "the close request left the dialog open"
}
close_program() {
    "$E2E_PYTHON" "$E2E_LIB_DIR/send_close_request.py" "$MAIN_WID" || test_fail "no close request reached the main window"
    e2e_expect_exit
}

test_note "icewm"
icewm >"$E2E_TMP/icewm.log" 2>&1 &
ICEWM_PID=$!
test_on_exit "kill $ICEWM_PID; wait $ICEWM_PID"
e2e_wait_for --or-return --while-running "$ICEWM_PID" 20 "icewm" e2e_window_manager_running ||
    test_fail "icewm did not start: $(cat "$E2E_TMP/icewm.log")"
e2e_launch "$APP_DIR/zeptra"
expect_actions main "$MAIN_WID" MAXIMIZE_HORZ=no MAXIMIZE_VERT=no RESIZE=no MINIMIZE=yes CLOSE=yes
for key in F3:option F4:Size; do
    e2e_open_dialog "${key%%:*}" "${key#*:}"
    expect_actions "${key#*:}" "$DIALOG" MINIMIZE=no MAXIMIZE_HORZ=no MAXIMIZE_VERT=no RESIZE=no CLOSE=yes
    close_dialog
done
close_program
kill "$ICEWM_PID"
wait "$ICEWM_PID" || true
# icewm leaves its mark on the root window; openbox sets its own.
xprop -root -remove _NET_SUPPORTING_WM_CHECK

test_note "openbox: the dialog minimised, then the main window activated"
e2e_start_openbox
e2e_launch "$APP_DIR/zeptra"
e2e_open_dialog F3 option
xdotool windowminimize --sync "$DIALOG"
e2e_wait_for 20 "the main window to go with the dialog" e2e_window_hidden "$MAIN_WID"
xdotool windowactivate "$MAIN_WID"
both_shown() { e2e_window_visible "$MAIN_WID" && e2e_window_visible "$DIALOG"; }
e2e_wait_for --or-return 20 "both windows back" both_shown ||
    test_fail "activating the main window did not bring both back: $(e2e_running_and_shown), dialog $(xwininfo -id "$DIALOG" | sed -n 's/ *Map State: *//p')"
# The later of the two in openbox's stacking order is in front.
dialog_in_front() {
    local stacking
    stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed -n 's/.*# //p' | tr -d ' ' | tr ',' '\n')
    [ "$(grep -nx "$(printf '0x%x' "$DIALOG")" <<<"$stacking" | cut -d: -f1)" -gt \
        "$(grep -nx "$(printf '0x%x' "$MAIN_WID")" <<<"$stacking" | cut -d: -f1)" ]
}
e2e_wait_for --or-return 20 "the dialog in front" dialog_in_front ||
    test_fail "the main window is in front of the dialog: $(xprop -root _NET_CLIENT_LIST_STACKING)"
focus_on_dialog() { [ "$(xdotool getwindowfocus)" = "$DIALOG" ]; }
e2e_wait_for --or-return 20 "the keyboard on the dialog" focus_on_dialog ||
    test_fail "the keyboard focus is on $(xdotool getwindowfocus), not on the dialog $DIALOG"
# Typed with no click: the first edit's text is selected and "5" replaces it.
xdotool type 5
E2E_FIELD=""
e2e_wait_for --or-return 20 "the typed 5 in the dialog" e2e_field_holds option 5 ||
    test_fail "the dialog's edit holds '$E2E_FIELD' after typing 5"
test_note "both came back, the dialog in front, and it took the keys"
close_dialog
close_program
echo "passed"
