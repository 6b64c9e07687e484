#!/usr/bin/env bash
# A close request from outside (the WM_DELETE_WINDOW client message a window
# manager's close box sends) to the main window while the Option or Canvas
# Size dialog, an error box or the save dialog is open: the open window ends
# as cancelled, the settings file is written with the values in force (not
# the text typed into the dialog), and the program ends. When the settings
# cannot be written, the error box shows and the dialog stays open; once
# they can be written, a close request ends the program. Last, under a real
# window manager (openbox), a click on the main window's close box while the
# Option dialog is open does the same.
# Usage: e2e_close_request.sh PROGRAM
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "${1:-}"
SEND_CLOSE_REQUEST=$(dirname "${BASH_SOURCE[0]}")/send_close_request.py
/usr/bin/python3 -c 'import Xlib' 2>/dev/null || test_fail "python3-xlib is missing (scripts/packages.txt installs it)"
for tool in openbox xprop; do
    command -v "$tool" >/dev/null || test_fail "$tool is missing (scripts/packages.txt installs it)"
done

# Unsorted, with a line of another program; the close sorts every line.
OLD_INI='sp=9\r\nzz=kept\r\nll=3\r\nSCX=200\r\nSCY=100\r\nZEPBRD=10\r\n'
NEW_INI='ll=3\r\nSCX=200\r\nSCY=100\r\nsp=9\r\nZEPBRD=10\r\nzz=kept\r\n'
hex_of() { printf '%b' "$1" | xxd -p | tr -d '\n'; }

close_request() { /usr/bin/python3 "$SEND_CLOSE_REQUEST" "$1" || test_fail "could not send the close request"; }

start_copy() {
    APP_DIR=$E2E_TMP/$1
    e2e_install_copy "$APP_DIR" ZEPTRA  # its error box is titled "Zeptra"
    printf '%b' "$OLD_INI" >"$APP_DIR/zeptra.ini"
    e2e_launch "$APP_DIR/ZEPTRA"
}

# Each way opens a window that blocks the main one, with something typed in
# it that must not be applied.
open_option() {
    e2e_open_dialog F3 option
    xdotool type --delay 30 "77"
    xdotool key Tab
    xdotool type --delay 30 "55"
}
open_canvas_size() {
    e2e_open_dialog F4 Size
    xdotool type --delay 30 "640"
}
open_error_box() {
    e2e_open_dialog F3 option
    xdotool type --delay 30 "x"
    xdotool key Tab Tab Return  # OK with a text that is no integer
    e2e_wait_gone "$DIALOG" || test_fail "OK left the option dialog open"
    DIALOG=$(e2e_wait_window Zeptra "$MAIN_WID") || test_fail "no error box for the text 'x'"
}
open_save_dialog() {
    e2e_open_dialog F2 "Save As"
    xdotool type --delay 15 "$APP_DIR/typed"
}

e2e_start_xvfb
for way in option canvas_size error_box save_dialog; do
    test_note "close request while the ${way//_/ } is open"
    start_copy "$way"
    "open_$way"
    close_request "$MAIN_WID"
    e2e_expect_exit
    got=$(e2e_file_hex "$APP_DIR/zeptra.ini")
    [ "$got" = "$(hex_of "$NEW_INI")" ] || test_fail "$way: the settings file holds $got, expected $(hex_of "$NEW_INI")"
    if [ -e "$APP_DIR/typed" ] || [ -e "$APP_DIR/typed.zep" ]; then test_fail "$way: a point file was written"; fi
done

test_note "close request while the option dialog is open and the settings cannot be written"
APP_DIR=$E2E_TMP/unwritable
e2e_install_copy "$APP_DIR" ZEPTRA  # its error box is titled "Zeptra"
# No file can take the place of a folder, not even for root. The settings
# are then read as missing: the first-run values.
mkdir "$APP_DIR/zeptra.ini"
e2e_launch "$APP_DIR/ZEPTRA"
e2e_expect_no_box "ｴﾗｰ"  # a folder reads as a missing settings file
open_option
close_request "$MAIN_WID"
# The error box's caption is the executable's name: "Zeptra".
e2e_dismiss_error_box Zeptra "ファイル $APP_DIR/zeptra.ini を作成できません."
e2e_expect_running
e2e_window_visible "$DIALOG" || test_fail "the option dialog closed although the settings were not written"
# The dialog goes on working: its typed text is still there, and Cancel
# closes it without applying it.
e2e_focus "$DIALOG"
xdotool key Tab Tab Return  # from the second edit past OK to Cancel
e2e_wait_gone "$DIALOG" || test_fail "Cancel left the option dialog open after the failed close"
rmdir "$APP_DIR/zeptra.ini"
# Nothing blocks the main window now: Qt hands it the request itself.
close_request "$MAIN_WID"
e2e_expect_exit
want='ll=4\r\nSCX=320\r\nSCY=240\r\nsp=8\r\nZEPBRD=30\r\n'
got=$(e2e_file_hex "$APP_DIR/zeptra.ini")
[ "$got" = "$(hex_of "$want")" ] || test_fail "the settings file holds $got, expected the first-run values"

test_note "under openbox: a click on the main window's close box while the option dialog is open"
e2e_start_openbox
start_copy under_openbox
open_option
# The close box sits at the right end of the title bar that openbox adds
# above the window.
e2e_wait_for --or-return 20 "the main window's frame" e2e_framed "$MAIN_WID" ||
    test_fail "openbox put no frame around the main window"
IFS=, read -r _ right top _ <<<"$E2E_FRAME_EXTENTS"
e2e_client_geometry "$MAIN_WID"
e2e_mouse_to $((X + WIDTH + right - 10)) $((Y - top / 2))
xdotool click 1
e2e_expect_exit
got=$(e2e_file_hex "$APP_DIR/zeptra.ini")
[ "$got" = "$(hex_of "$NEW_INI")" ] || test_fail "under openbox: the settings file holds $got, expected $(hex_of "$NEW_INI")"
echo "ok"
