#!/usr/bin/env bash
# Saving over files that a rename would split from their other names: the
# point file and the settings file each have a second hard link. Both saves
# rewrite the file itself, so every name shows the new content and the file
# keeps its identity (inode, mode). Run as an ordinary user, a writable point
# file in a folder without write permission is saved the same way (root may
# write every folder, so it takes the rename there).
# Usage: e2e_in_place_save.sh PROGRAM
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "${1:-}"

inode() { stat -c %i "$1"; }

APP_DIR=$E2E_TMP/app
e2e_install_copy "$APP_DIR" ZEPTRA  # its error box is titled "Zeptra"
# Unsorted, so the close visibly writes it (sorted).
printf 'zz=kept\r\nSCX=320\r\nSCY=240\r\nll=1\r\nsp=8\r\nZEPBRD=30\r\n' >"$APP_DIR/zeptra.ini"
ln "$APP_DIR/zeptra.ini" "$E2E_TMP/settings-second-name.ini"
SETTINGS_INODE=$(inode "$APP_DIR/zeptra.ini")

mkdir -p "$E2E_TMP/out"
e2e_point_file_hex 1,1 2,2 3,3 4,4 5,5 6,6 | xxd -r -p >"$E2E_TMP/out/path.zep"  # longer than the new one
chmod 640 "$E2E_TMP/out/path.zep"
ln "$E2E_TMP/out/path.zep" "$E2E_TMP/out/second-name.zep"
POINT_INODE=$(inode "$E2E_TMP/out/path.zep")

e2e_start_xvfb
e2e_launch "$APP_DIR/ZEPTRA"
e2e_locate_canvas 300
POINTS=(200,150 210,140 225,120 245,105)
e2e_drag "${POINTS[@]}"
e2e_expect_title "zeptra - 4 (245:105)"

test_note "save over a point file with a second name"
e2e_save_as "$E2E_TMP/out/path.zep"
e2e_expect_no_box Zeptra
WANT=$(e2e_point_file_hex "${POINTS[@]}")
for name in path.zep second-name.zep; do
    [ "$(e2e_file_hex "$E2E_TMP/out/$name")" = "$WANT" ] ||
        test_fail "$name holds $(e2e_file_hex "$E2E_TMP/out/$name"), expected $WANT"
done
[ "$(inode "$E2E_TMP/out/path.zep")" = "$POINT_INODE" ] || test_fail "another file took the point file's place"
[ "$(stat -c %a "$E2E_TMP/out/path.zep")" = 640 ] || test_fail "the point file's mode changed"
[ "$(ls -A "$E2E_TMP/out" | tr '\n' ' ')" = "path.zep second-name.zep " ] ||
    test_fail "the folder now holds $(ls -A "$E2E_TMP/out" | tr '\n' ' ')"

if ! e2e_is_root; then
    test_note "save over a writable file in a folder without write permission"
    mkdir -p "$E2E_TMP/locked"
    e2e_point_file_hex 9,9 | xxd -r -p >"$E2E_TMP/locked/path.zep"
    chmod 555 "$E2E_TMP/locked"
    test_on_exit "chmod 755 '$E2E_TMP/locked'"
    e2e_save_as "$E2E_TMP/locked/path.zep"
    e2e_expect_no_box Zeptra
    [ "$(e2e_file_hex "$E2E_TMP/locked/path.zep")" = "$WANT" ] ||
        test_fail "the file in the locked folder holds $(e2e_file_hex "$E2E_TMP/locked/path.zep")"
fi

test_note "close: the settings file with a second name"
e2e_menu_exit
e2e_expect_exit
WANT_INI=$(printf 'll=1\r\nSCX=320\r\nSCY=240\r\nsp=8\r\nZEPBRD=30\r\nzz=kept\r\n' | xxd -p | tr -d '\n')
for file in "$APP_DIR/zeptra.ini" "$E2E_TMP/settings-second-name.ini"; do
    [ "$(e2e_file_hex "$file")" = "$WANT_INI" ] || test_fail "$file holds $(e2e_file_hex "$file")"
done
[ "$(inode "$APP_DIR/zeptra.ini")" = "$SETTINGS_INODE" ] || test_fail "another file took the settings file's place"
echo "passed"
