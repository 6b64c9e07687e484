#!/usr/bin/env bash
# The main window and both settings dialogs have fixed sizes, and the window
# manager is told so: their Motif hints offer no resizing and no maximising
# (the main window keeps minimise, the dialogs have a close box only), also
# at a dialog's second opening and after the canvas changed size. Then, under
# a real window manager (openbox), the actions it offers for each window show
# that it took the hints.
# openbox already refuses to resize a window whose smallest and largest sizes
# are equal, so its offers would not show the hints alone; the hints are
# checked as such first. Set ZEPTRA_E2E_SHOTS to a folder to keep a
# screenshot of the screen under openbox with the main window and a dialog.
# Usage: e2e_frame_hints.sh PROGRAM
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "${1:-}"
for tool in openbox xprop; do
    command -v "$tool" >/dev/null || test_fail "$tool is missing (scripts/packages.txt installs it)"
done

# The Motif hints' bits, as window managers read them.
FUNC_RESIZE=0x2 FUNC_MOVE=0x4 FUNC_MINIMIZE=0x8 FUNC_MAXIMIZE=0x10 FUNC_CLOSE=0x20
DECOR_RESIZEH=0x4 DECOR_TITLE=0x8 DECOR_MINIMIZE=0x20 DECOR_MAXIMIZE=0x40

# Checks WHO's window WID: "main" or "dialog".
expect_fixed_frame_hints() {
    local who=$1 wid=$2 hints flags functions decorations
    hints=$(xprop -id "$wid" _MOTIF_WM_HINTS | sed -n 's/^_MOTIF_WM_HINTS([^)]*) = //p')
    [ -n "$hints" ] || test_fail "the $who window has no Motif hints"
    IFS=', ' read -r flags functions decorations _ <<<"$hints"
    ((flags & 0x1 && flags & 0x2)) || test_fail "the $who window's hints ($hints) leave functions or decorations unset"
    ((functions & FUNC_RESIZE)) && test_fail "the $who window's hints ($hints) offer resizing"
    ((functions & FUNC_MAXIMIZE)) && test_fail "the $who window's hints ($hints) offer maximising"
    ((decorations & DECOR_RESIZEH)) && test_fail "the $who window's hints ($hints) ask for resize handles"
    ((decorations & DECOR_MAXIMIZE)) && test_fail "the $who window's hints ($hints) ask for a maximise button"
    ((functions & FUNC_MOVE && functions & FUNC_CLOSE)) || test_fail "the $who window's hints ($hints) do not let it move and close"
    ((decorations & DECOR_TITLE)) || test_fail "the $who window's hints ($hints) ask for no title bar"
    if [ "$who" = main ]; then
        ((functions & FUNC_MINIMIZE && decorations & DECOR_MINIMIZE)) ||
            test_fail "the main window's hints ($hints) offer no minimise"
    else
        ((functions & FUNC_MINIMIZE || decorations & DECOR_MINIMIZE)) &&
            test_fail "the dialog's hints ($hints) offer minimise"
    fi
    return 0
}

close_dialog() {
    xdotool key alt+F4
    e2e_wait_gone "$DIALOG" || test_fail "Alt+F4 left the dialog open"
}

e2e_start_xvfb
APP_DIR=$E2E_TMP/app
e2e_install_copy "$APP_DIR" zeptra

test_note "the hints of every window, without a window manager"
e2e_launch "$APP_DIR/zeptra"
expect_fixed_frame_hints main "$MAIN_WID"
for _opening in first second; do
    e2e_open_dialog F3 option
    expect_fixed_frame_hints dialog "$DIALOG"
    close_dialog
done
e2e_open_dialog F4 Size
expect_fixed_frame_hints dialog "$DIALOG"
xdotool key Tab Tab
xdotool type --delay 30 "12"  # a new border: the window changes size
xdotool key Tab Return
e2e_wait_gone "$DIALOG" || test_fail "Enter on OK left the size dialog open"
e2e_wait_for --or-return 20 "the window's new width" e2e_main_width_is 344 ||
    test_fail "the window is $WIDTH wide after border 12, expected 344"
expect_fixed_frame_hints main "$MAIN_WID"
e2e_open_dialog F4 Size
expect_fixed_frame_hints dialog "$DIALOG"
close_dialog
e2e_menu_exit
e2e_expect_exit

test_note "what openbox offers for each window"
e2e_start_openbox
# Sets ACTIONS to what the window manager allows on WID; fails while it
# tells nothing, before it has managed the window.
actions_told() {
    ACTIONS=$(xprop -id "$1" _NET_WM_ALLOWED_ACTIONS 2>/dev/null | sed -n 's/^_NET_WM_ALLOWED_ACTIONS(ATOM) = //p')
    [ -n "$ACTIONS" ]
}
# Prints the actions the window manager allows on WID, one a line, once it
# has managed the window.
allowed_actions() {
    e2e_wait_for --or-return 20 "the allowed actions of window $1" actions_told "$1" ||
        test_fail "openbox tells no allowed actions for window $1"
    tr -d ' ' <<<"$ACTIONS" | tr ',' '\n'
}
# Checks that the window manager offers the actions in WANT (a space-separated
# list of RESIZE MAXIMIZE_HORZ MAXIMIZE_VERT MINIMIZE CLOSE ...) as "yes"/"no".
expect_actions() {
    local who=$1 wid=$2 actions action want
    actions=$(allowed_actions "$wid")
    shift 2
    for want in "$@"; do
        action=_NET_WM_ACTION_${want%=*}
        if [ "${want#*=}" = yes ]; then
            grep -qx "$action" <<<"$actions" || test_fail "openbox does not offer $action for the $who window: $actions"
        else
            grep -qx "$action" <<<"$actions" && test_fail "openbox offers $action for the $who window: $actions"
        fi
    done
    return 0
}
e2e_launch "$APP_DIR/zeptra"
expect_actions main "$MAIN_WID" RESIZE=no MAXIMIZE_HORZ=no MAXIMIZE_VERT=no MINIMIZE=yes CLOSE=yes MOVE=yes
e2e_open_dialog F3 option
expect_actions dialog "$DIALOG" RESIZE=no MAXIMIZE_HORZ=no MAXIMIZE_VERT=no CLOSE=yes MOVE=yes
if [ -n "${ZEPTRA_E2E_SHOTS:-}" ]; then
    # Photographed once openbox has drawn the frames and the screen holds still.
    screen_picture() { import -window root "$E2E_TMP/openbox.png" && identify -format '%#' "$E2E_TMP/openbox.png"; }
    e2e_wait_still 20 "the screen to hold still" 0.3 screen_picture
    mkdir -p "$ZEPTRA_E2E_SHOTS" && cp "$E2E_TMP/openbox.png" "$ZEPTRA_E2E_SHOTS/frames_under_openbox.png"
fi
close_dialog
e2e_open_dialog F4 Size
expect_actions dialog "$DIALOG" RESIZE=no MAXIMIZE_HORZ=no MAXIMIZE_VERT=no CLOSE=yes
close_dialog
# openbox's own close command (Alt+F4) sends the close request.
e2e_focus "$MAIN_WID"
xdotool key alt+F4
e2e_expect_exit
echo "ok"
