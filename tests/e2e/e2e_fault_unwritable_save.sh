#!/usr/bin/env bash
# Saving to a point file that cannot be written: each attempt shows an error
# box and leaves the file as it was, the program goes on, and the recording is
# saved whole to a place that can be written afterwards.
# Usage: e2e_fault_unwritable_save.sh PROGRAM
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "${1:-}"

# Each way of making a file unwritable prepares an old file at a path and
# prints that path. Root writes through permission bits, so as root the file is
# made immutable or its disk read-only; anybody else meets a folder without
# write permission, and then runs the root cases through sudo -n if it may.
OLD_HEX=$(e2e_point_file_hex 30,30 31,32)  # a file saved by an earlier run

prepare_immutable_file() {
    mkdir -p "$E2E_TMP/immutable"
    echo "$OLD_HEX" | xxd -r -p >"$E2E_TMP/immutable/path.zep"
    chattr +i "$E2E_TMP/immutable/path.zep" || test_fail "chattr +i is not supported here"
    test_on_exit "chattr -i '$E2E_TMP/immutable/path.zep'"
    TARGET=$E2E_TMP/immutable/path.zep
}
prepare_read_only_disk() {
    e2e_mount_tmpfs 64k
    echo "$OLD_HEX" | xxd -r -p >"$MOUNT_DIR/path.zep"
    mount -o remount,ro "$MOUNT_DIR"
    TARGET=$MOUNT_DIR/path.zep
}
prepare_folder_without_write_permission() {
    mkdir -p "$E2E_TMP/locked"
    echo "$OLD_HEX" | xxd -r -p >"$E2E_TMP/locked/path.zep"
    chmod 444 "$E2E_TMP/locked/path.zep"  # a writable file there is rewritten in place
    chmod 555 "$E2E_TMP/locked"
    test_on_exit "chmod 755 '$E2E_TMP/locked'"
    TARGET=$E2E_TMP/locked/path.zep
}
if e2e_is_root; then
    CASES=(immutable_file read_only_disk)
else
    CASES=(folder_without_write_permission)
fi

APP_DIR=$E2E_TMP/app
e2e_install_copy "$APP_DIR" ZEPTRA  # its error box is titled "Zeptra"
printf 'll=1\r\nSCX=320\r\nSCY=240\r\nsp=8\r\nZEPBRD=30\r\n' >"$APP_DIR/zeptra.ini"

e2e_start_xvfb
e2e_launch "$APP_DIR/ZEPTRA"
e2e_locate_canvas 300
POINTS=(200,150 210,140 225,120 245,105)
e2e_drag "${POINTS[@]}"

for case in "${CASES[@]}"; do
    test_note "save to a file that cannot be written: ${case//_/ }"
    "prepare_$case"
    LISTING=$(ls -A "$(dirname "$TARGET")")
    e2e_save_as "$TARGET"
    e2e_dismiss_error_box Zeptra "ファイル $TARGET を作成できません."
    [ "$(e2e_file_hex "$TARGET")" = "$OLD_HEX" ] || test_fail "$case: the old file changed"
    [ "$(ls -A "$(dirname "$TARGET")")" = "$LISTING" ] || test_fail "$case: the folder now holds $(ls -A "$(dirname "$TARGET")" | tr '\n' ' ')"
    e2e_expect_running
    e2e_expect_title "zeptra - 4 (245:105)"
done

test_note "the program goes on: save the same recording where it can be written"
mkdir -p "$E2E_TMP/out"
e2e_save_as "$E2E_TMP/out/path.zep"
e2e_expect_no_box Zeptra
WANT=$(e2e_point_file_hex "${POINTS[@]}")
[ "$(e2e_file_hex "$E2E_TMP/out/path.zep")" = "$WANT" ] || test_fail "saved $(e2e_file_hex "$E2E_TMP/out/path.zep"), expected $WANT"

e2e_menu_exit
e2e_expect_exit
# The cases for root: as an ordinary user, once more through sudo -n.
e2e_then_as_root "an immutable point file and a read-only disk need root" "$@"
echo "passed"
