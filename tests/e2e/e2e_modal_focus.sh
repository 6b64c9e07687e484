#!/usr/bin/env bash
# Every modal window closes on Alt+F4 and gives the keyboard back to the
# main window when it closes, with no window manager (where nothing else does) and under
# openbox: right after a settings dialog, an error box or the save dialog is
# gone, the X input focus is on the main window and its shortcuts work
# without a click, also when the focus was put on the main window while the
# dialog was open and the dialog then got a close request.
# Usage: e2e_modal_focus.sh PROGRAM [openbox]   (openbox: under that window manager)
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "${1:-}"
e2e_start_xvfb
[ "${2:-}" = openbox ] && e2e_start_openbox
e2e_install_copy "$E2E_TMP/app" ZEPTRA  # its error box is titled "Zeptra"
e2e_launch "$E2E_TMP/app/ZEPTRA"

# No point had been placed before: any other title than "zeptra" shows one.
title_shows_points() { ! e2e_title_is zeptra; }
focus_is_main() { [ "$(xdotool getwindowfocus)" = "$MAIN_WID" ]; }

# After CASE closed: the focus is on the main window, and F3 typed with no
# click or focus given opens the Option dialog, which is then cancelled.
expect_keys_reach_main() {
    local after=$1 dialog
    e2e_wait_for --or-return 20 "the focus on the main window" focus_is_main ||
        test_fail "after $after the X input focus is on $(xdotool getwindowfocus), not the main window $MAIN_WID"
    e2e_wait_handled "$MAIN_WID"
    xdotool key F3
    dialog=$(e2e_wait_window option "$MAIN_WID") || test_fail "after $after F3 opened no Option dialog"
    e2e_focus "$dialog"
    xdotool key alt+F4
    e2e_wait_gone "$dialog" || test_fail "Alt+F4 left the Option dialog open"
    test_note "after $after the main window takes its shortcuts"
}

test_note "a settings dialog closed with Alt+F4"
e2e_open_dialog F4 Size
xdotool key alt+F4
e2e_wait_gone "$DIALOG" || test_fail "Alt+F4 left the Size dialog open"
expect_keys_reach_main "the Size dialog"

test_note "an error box"
e2e_open_dialog F3 option
# The first edit has its text selected: "x" replaces it; Tab Tab reaches OK.
xdotool type x
xdotool key Tab Tab Return
e2e_dismiss_error_box Zeptra "'x' は整数ではありません."
expect_keys_reach_main "the error box"

test_note "the save dialog, cancelled"
e2e_focus "$MAIN_WID"
xdotool key F2
SAVE=$(e2e_wait_window "Save As") || test_fail "F2 opened no save dialog"
e2e_focus "$SAVE"
e2e_wait_handled "$SAVE"
xdotool key Escape
e2e_wait_gone "$SAVE" || test_fail "Escape left the save dialog open"
expect_keys_reach_main "the save dialog"

test_note "the save dialog closed with Alt+F4, as every modal window"
e2e_focus "$MAIN_WID"
xdotool key F2
SAVE=$(e2e_wait_window "Save As") || test_fail "F2 opened no save dialog"
e2e_focus "$SAVE"
e2e_wait_handled "$SAVE"
xdotool key alt+F4
e2e_wait_gone "$SAVE" || test_fail "Alt+F4 left the save dialog open"
expect_keys_reach_main "the save dialog closed with Alt+F4"

test_note "the focus put on the main window behind a dialog, the dialog closed by a close request"
e2e_open_dialog F3 option
e2e_focus "$MAIN_WID"
e2e_wait_handled "$MAIN_WID"
"$E2E_PYTHON" "$E2E_LIB_DIR/send_close_request.py" "$DIALOG" || test_fail "no close request reached the dialog"
e2e_wait_gone "$DIALOG" || test_fail "the close request left the Option dialog open"
expect_keys_reach_main "the close request"

test_note "the mode shortcuts too: Ctrl+3, then a held arrow key places points"
xdotool key ctrl+3
e2e_wait_handled "$MAIN_WID"
xdotool keydown Right
e2e_wait_for --or-return 20 "points placed by the arrow key" title_shows_points ||
    test_fail "Ctrl+3 and Right placed no point: the title is '$(e2e_title)'"
xdotool keyup Right
echo "PASS"
