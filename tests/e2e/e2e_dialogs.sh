#!/usr/bin/env bash
# The two settings dialogs driven with the real keyboard: F3 and F4 open them
# with the first edit focused and its text selected, Enter in an edit and
# Escape leave them open, new values are typed and confirmed with Tab and
# Enter, the canvas takes the new size, a button that gets the focus back at
# a reopening shows its focus frame, and Exit writes the new values.
# Set ZEPTRA_E2E_SHOTS to a folder to keep a screenshot of each dialog.
# Usage: e2e_dialogs.sh PROGRAM
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "${1:-}"
e2e_start_xvfb
APP_DIR=$E2E_TMP/app
e2e_install_copy "$APP_DIR" zeptra
e2e_launch "$APP_DIR/zeptra"

# Photographs the dialog once it has painted (kept when ZEPTRA_E2E_SHOTS
# names a folder).
photograph() {
    local name=$1 size=$2 X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$DIALOG")"
    dialog_picture() {
        import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$E2E_TMP/$name.png" &&
            identify -format '%#' "$E2E_TMP/$name.png"
    }
    e2e_wait_still 20 "the $name dialog to be painted" 0.2 dialog_picture
    if [ -n "${ZEPTRA_E2E_SHOTS:-}" ]; then
        mkdir -p "$ZEPTRA_E2E_SHOTS" && cp "$E2E_TMP/$name.png" "$ZEPTRA_E2E_SHOTS/"
    fi
    # The client area is exactly the dialog's size (no window manager frame).
    [ "${WIDTH}x${HEIGHT}" = "$size" ] || test_fail "the $name dialog is ${WIDTH}x${HEIGHT}, expected $size"
}

# The dialog must stay open once it has taken the key (a late closing is
# given 0.3 s to show).
expect_open() {
    e2e_wait_handled "$DIALOG"
    e2e_window_visible "$DIALOG" || test_fail "$1 closed the dialog"
    e2e_expect_unchanged_for 0.3 "$1: the dialog's map state" dialog_map_state
}
dialog_map_state() { xwininfo -id "$DIALOG" 2>/dev/null | sed -n 's/ *Map State: *//p'; }

# Where a window is on the screen, as "X,Y".
position_of() {
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$1")"
    echo "$X,$Y"
}

# The pixels of a control of the dialog, given by its place in the dialog
# (left top width height), as one hex string.
control_pixels() {
    local left=$1 top=$2 width=$3 height=$4 X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$DIALOG")"
    import -window root -crop "${width}x${height}+$((X + left))+$((Y + top))" +repage rgb:- | xxd -p | tr -d '\n'
}

# Presses KEY in the dialog and sets OK_PIXELS to the OK button's pixels
# once they differ from BEFORE, as the focus moving to or from it changes
# them; if they never change, to their look after 5 s, for the checks to
# tell.
ok_differs_from() {
    OK_PIXELS=$(control_pixels 40 72 65 25)
    [ "$OK_PIXELS" != "$1" ]
}
ok_after_key() {
    xdotool key "$1"
    e2e_wait_for --or-return 5 "OK to change its look after $1" ok_differs_from "$2" || true
}

# Option: centred on the 1280x1024 screen (no frame without a window
# manager); Enter in the edit and Escape do nothing; typing replaces the
# selected "4"; Tab selects the next edit; Tab, Enter presses OK.
e2e_open_dialog F3 option
photograph option 186x104
[ "$(position_of "$DIALOG")" = "547,460" ] || test_fail "the option dialog opened at $(position_of "$DIALOG"), not centred"
xdotool key Return
expect_open "Enter in an edit"
xdotool key Escape
expect_open "Escape"
xdotool type --delay 30 "6"
xdotool key Tab
xdotool type --delay 30 "\$C"  # hexadecimal 12
xdotool key Tab Return
e2e_wait_gone "$DIALOG" || test_fail "Enter on OK left the option dialog open"

# Canvas Size: new width, height and border; the canvas is rebuilt at once.
e2e_locate_canvas 300
e2e_open_dialog F4 Size
photograph size 224x96
xdotool type --delay 30 "200"
xdotool key Tab
xdotool type --delay 30 "150"
xdotool key Tab
xdotool type --delay 30 "10"
xdotool key Tab Return
e2e_wait_gone "$DIALOG" || test_fail "Enter on OK left the size dialog open"
e2e_wait_for --or-return 20 "the window's new width" e2e_main_width_is 220 ||
    test_fail "the window is $WIDTH wide after the new size, expected 220"

# OK clicked with the mouse keeps the focus: at the next opening it shows
# the focus frame before any key is pressed, as Tab would draw it.
e2e_open_dialog F3 option
eval "$(xdotool getwindowgeometry --shell "$DIALOG")"
xdotool mousemove --sync $((X + 72)) $((Y + 84)) click 1
xdotool mousemove --sync $((X + 5)) $((Y + 100))  # off the buttons: no hover look
e2e_wait_gone "$DIALOG" || test_fail "a click on OK left the option dialog open"
e2e_open_dialog F3 option
e2e_wait_still 20 "OK to be painted" 0.2 control_pixels 40 72 65 25
reopened=$E2E_STILL
ok_after_key Tab "$reopened"
unfocused=$OK_PIXELS
ok_after_key shift+Tab "$unfocused"
tabbed=$OK_PIXELS
[ "$tabbed" != "$unfocused" ] || test_fail "Tab back to OK drew no focus frame"
[ "$reopened" = "$tabbed" ] || test_fail "the reopened option dialog shows OK without its focus frame"
xdotool key Return
e2e_wait_gone "$DIALOG" || test_fail "Enter on the marked OK left the option dialog open"

# The next opening shows the stored values; the focus is back on OK, so
# Enter at once confirms them.
e2e_open_dialog F3 option
xdotool key Return
e2e_wait_gone "$DIALOG" || test_fail "Enter at the reopened dialog did not press OK"

# A moved dialog reopens where it was left; Alt+F4 ends it as Cancel, so the
# typed width is not applied.
e2e_open_dialog F4 Size
[ "$(position_of "$DIALOG")" = "528,464" ] || test_fail "the size dialog opened at $(position_of "$DIALOG"), not centred"
xdotool windowmove --sync "$DIALOG" 100 120
e2e_wait_handled "$DIALOG"  # the program knows the new place
xdotool key Tab Return  # the focus was on OK: Tab reaches Cancel
e2e_wait_gone "$DIALOG" || test_fail "Enter on Cancel left the size dialog open"
e2e_open_dialog F4 Size
[ "$(position_of "$DIALOG")" = "100,120" ] || test_fail "the moved size dialog reopened at $(position_of "$DIALOG")"
xdotool key shift+Tab shift+Tab shift+Tab shift+Tab  # from Cancel back to the width
xdotool type --delay 30 "999"
xdotool key alt+F4
e2e_wait_gone "$DIALOG" || test_fail "Alt+F4 left the size dialog open"

e2e_menu_exit
e2e_expect_exit
want=$(printf 'll=6\r\nSCX=200\r\nSCY=150\r\nsp=12\r\nZEPBRD=10\r\n' | xxd -p | tr -d '\n')
got=$(e2e_file_hex "$APP_DIR/zeptra.ini")
[ "$got" = "$want" ] || test_fail "zeptra.ini is $got, expected $want"
echo "ok"
