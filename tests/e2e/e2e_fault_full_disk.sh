#!/usr/bin/env bash
# Saving over an existing point file on a full disk: an error box is shown,
# the old file stays byte for byte, no temporary file is left beside it, and
# the recording is still there to be saved once the disk has room again.
# Usage: e2e_fault_full_disk.sh PROGRAM
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_need_root "mounting a small tmpfs needs root" "$@"
e2e_init "${1:-}"

# The copy is named ZEPTRA, so its error box is titled "Zeptra" and cannot be
# mistaken for the main window, whose caption is "zeptra".
APP_DIR=$E2E_TMP/app
e2e_install_copy "$APP_DIR" ZEPTRA
# An interval of 1 places a point on the press and on every move, so the
# expected file follows from the drag alone.
printf 'll=1\r\nSCX=320\r\nSCY=240\r\nsp=8\r\nZEPBRD=30\r\n' >"$APP_DIR/zeptra.ini"

e2e_mount_tmpfs 64k
DISK=$MOUNT_DIR
OLD_HEX=$(e2e_point_file_hex 30,30 31,32)  # a file saved by an earlier run
echo "$OLD_HEX" | xxd -r -p >"$DISK/path.zep"
# dd stops at the first write that finds no room left.
dd if=/dev/zero of="$DISK/filler" bs=4k status=none 2>/dev/null || true
[ "$(df --output=avail "$DISK" | tail -1 | tr -d ' ')" -eq 0 ] || test_fail "the disk did not fill up"
LISTING=$(ls -A "$DISK")

e2e_start_xvfb
e2e_launch "$APP_DIR/ZEPTRA"
e2e_locate_canvas 300

POINTS=(40,50 60,55 80,70 100,90 120,100 -5,110)
e2e_drag "${POINTS[@]}"

test_note "save over the old file while the disk is full"
e2e_save_as "$DISK/path.zep"
e2e_dismiss_error_box Zeptra "ストリームへの書き込みエラー."
[ "$(e2e_file_hex "$DISK/path.zep")" = "$OLD_HEX" ] || test_fail "the old point file changed: $(e2e_file_hex "$DISK/path.zep")"
[ "$(ls -A "$DISK")" = "$LISTING" ] || test_fail "the folder holds $(ls -A "$DISK" | tr '\n' ' '), expected ${LISTING//$'\n'/ }"
e2e_expect_running
e2e_expect_title "zeptra - 6 (-5:110)"

test_note "free the disk and save the same recording again"
rm "$DISK/filler"
e2e_save_as "$DISK/path.zep"
e2e_expect_no_box Zeptra
WANT=$(e2e_point_file_hex "${POINTS[@]}")
[ "$(e2e_file_hex "$DISK/path.zep")" = "$WANT" ] || test_fail "saved $(e2e_file_hex "$DISK/path.zep"), expected $WANT"
[ "$(ls -A "$DISK")" = "path.zep" ] || test_fail "the folder holds $(ls -A "$DISK" | tr '\n' ' ')"

e2e_menu_exit
e2e_expect_exit
echo "passed"
