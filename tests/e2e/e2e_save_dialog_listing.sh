#!/usr/bin/env bash
# The save dialog lists a folder and completes a typed name without reading
# any file in it: a path typed into /proc (where /proc/kmsg blocks a reader
# for good), the dialog opened in /proc after a save there failed, and a
# folder holding a FIFO that nobody writes. Each time the dialog keeps taking
# keys, and the recording is then saved whole somewhere else.
# Usage: e2e_save_dialog_listing.sh PROGRAM [openbox]   (openbox: under that window manager)
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "${1:-}"
e2e_start_xvfb
[ "${2:-}" = openbox ] && e2e_start_openbox

APP_DIR=$E2E_TMP/app
e2e_install_copy "$APP_DIR" ZEPTRA  # its error box is titled "Zeptra"
printf 'll=1\r\nSCX=320\r\nSCY=240\r\nsp=8\r\nZEPBRD=30\r\n' >"$APP_DIR/zeptra.ini"
mkdir -p "$E2E_TMP/fifo" "$E2E_TMP/out"
mkfifo "$E2E_TMP/fifo/path.zep" "$E2E_TMP/fifo/notes"

e2e_launch "$APP_DIR/ZEPTRA"
# The canvas fills the client area below the menu bar (a window manager's
# frame is not part of it).
# A window manager frames the window and it is centred once more then.
e2e_wait_still 20 "the main window to settle" 0.3 e2e_client_position "$MAIN_WID"
e2e_client_geometry "$MAIN_WID"
CANVAS_X=$X CANVAS_Y=$((Y + HEIGHT - 300))
POINTS=(200,150 210,140 225,120 245,105 260,100)
e2e_drag "${POINTS[@]}"
WANT=$(e2e_point_file_hex "${POINTS[@]}")

# Keys typed into DIALOG must be taken within a second: it answers a ping
# sent after them only once it has handled them.
expect_keys_taken() {
    local dialog=$1 what=$2
    "$E2E_PYTHON" "$E2E_LIB_DIR/ping_window.py" "$dialog" 1 ||
        test_fail "$what: the save dialog took no keys for a second"
}

# Opens the save dialog with F2; sets SAVE to it.
open_save_dialog() {
    e2e_focus "$MAIN_WID"
    xdotool key F2
    SAVE=$(e2e_wait_window "Save As") || test_fail "F2 opened no save dialog"
    e2e_focus "$SAVE"
}

# Types TEXT into the name box in place of what it holds, lets the dialog
# list and complete it for a while, checks that it keeps taking keys, then
# saves to a fresh file elsewhere and checks that file.
type_then_save_elsewhere() {
    local text=$1 what=$2 target=$E2E_TMP/out/$3.zep
    xdotool key ctrl+a
    xdotool type --delay 15 "$text"
    expect_keys_taken "$SAVE" "$what"
    # Give the listing time to reach every file of the folder, typing on.
    local i
    for i in 1 2 3; do
        xdotool type --delay 15 "x"
        expect_keys_taken "$SAVE" "$what, key $i"
        sleep 0.3
        xdotool key BackSpace
    done
    E2E_FIELD=""
    e2e_wait_for --or-return 20 "the typed name" e2e_field_holds "Save As" "$text" ||
        test_fail "$what: the name box holds '$E2E_FIELD', not '$text'"
    xdotool key ctrl+a
    xdotool type --delay 15 "$target"
    xdotool key Return
    e2e_wait_gone "$SAVE" || test_fail "$what: the save dialog stayed open after confirming $target"
    e2e_wait_for --or-return 20 "the saved file" test -s "$target" || test_fail "$what: nothing was saved to $target"
    [ "$(e2e_file_hex "$target")" = "$WANT" ] || test_fail "$what: saved $(e2e_file_hex "$target"), expected $WANT"
    e2e_expect_title "zeptra - 5 (260:100)"
    test_note "$what: the dialog kept taking keys, and the points were saved"
}

test_note "/proc/ typed into the name box"
open_save_dialog
type_then_save_elsewhere /proc/ "/proc/ typed" typed-proc

test_note "a folder holding FIFOs with no writer"
open_save_dialog
type_then_save_elsewhere "$E2E_TMP/fifo/" "a FIFO folder typed" typed-fifo

test_note "the dialog opened in /proc after a save there failed"
e2e_save_as /proc/path.zep
e2e_dismiss_error_box Zeptra "ファイル /proc/path.zep を作成できません."
open_save_dialog
expect_keys_taken "$SAVE" "opened in /proc"
type_then_save_elsewhere /proc/sys/ "opened in /proc" opened-in-proc

"$E2E_PYTHON" "$E2E_LIB_DIR/send_close_request.py" "$MAIN_WID" || test_fail "no close request reached the main window"
e2e_expect_exit
echo "passed"
