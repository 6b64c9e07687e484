#!/usr/bin/env bash
# Closing while the settings file cannot be written: the error box is shown,
# the window stays open and working, the file is untouched; once the file can
# be written again, the next close ends the program and writes the settings.
# Usage: e2e_fault_settings_close.sh PROGRAM
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "${1:-}"

# Unsorted, with a line of another program: the write sorts every line and
# ends each with CR LF, so the result cannot be mistaken for the old file.
OLD_INI='SCY=240\r\nzz=kept\r\nll=2\r\nSCX=320\r\nsp=8\r\nZEPBRD=30\r\n'
NEW_INI='ll=2\r\nSCX=320\r\nSCY=240\r\nsp=8\r\nZEPBRD=30\r\nzz=kept\r\n'

# Each way installs the program into a fresh folder (APP_DIR), locks its
# settings file, and defines unlock. Root writes through permission bits, so
# the folder without write permission only stops other users; an ordinary
# user then runs the root cases through sudo -n if it may.
install_into() {
    APP_DIR=$1
    e2e_install_copy "$APP_DIR" ZEPTRA  # its error box is titled "Zeptra"
    printf '%b' "$OLD_INI" >"$APP_DIR/zeptra.ini"
}
lock_read_only_file() {
    # A quote and a comma in the folder's name reach the error box's text.
    install_into "$E2E_TMP/it's read-only, \"locked\""
    chmod 444 "$APP_DIR/zeptra.ini"
    unlock() { chmod 644 "$APP_DIR/zeptra.ini"; }
}
lock_immutable_file() {
    install_into "$E2E_TMP/immutable_file"
    chattr +i "$APP_DIR/zeptra.ini" || test_fail "chattr +i is not supported here"
    test_on_exit "chattr -i '$APP_DIR/zeptra.ini'"
    unlock() { chattr -i "$APP_DIR/zeptra.ini"; }
}
lock_read_only_disk() {
    e2e_mount_tmpfs 256m  # room for the program itself
    install_into "$MOUNT_DIR"
    mount -o remount,ro "$APP_DIR"
    unlock() { mount -o remount,rw "$APP_DIR"; }
}
lock_folder_without_write_permission() {
    install_into "$E2E_TMP/locked_folder"
    chmod 444 "$APP_DIR/zeptra.ini"  # a writable file there is rewritten in place
    chmod 555 "$APP_DIR"
    test_on_exit "chmod 755 '$APP_DIR'"
    unlock() { chmod 755 "$APP_DIR"; chmod 644 "$APP_DIR/zeptra.ini"; }
}
if e2e_is_root; then
    CASES=(read_only_file immutable_file read_only_disk)
else
    CASES=(read_only_file folder_without_write_permission)
fi

e2e_start_xvfb
for case in "${CASES[@]}"; do
    test_note "close with a settings file that cannot be written: ${case//_/ }"
    "lock_$case"
    e2e_launch "$APP_DIR/ZEPTRA"
    e2e_locate_canvas 300

    e2e_menu_exit
    # Named as every message names a file: between quotes, with the quote
    # escaped, when the name holds a blank or a quote.
    shown=$APP_DIR/zeptra.ini
    case $shown in *[\ \'\"]*) shown="'${shown//\'/\\\'}'" ;; esac
    e2e_dismiss_error_box Zeptra "ファイル $shown を作成できません."
    e2e_expect_running
    [ "$(e2e_file_hex "$APP_DIR/zeptra.ini")" = "$(printf '%b' "$OLD_INI" | xxd -p | tr -d '\n')" ] ||
        test_fail "$case: the settings file changed on a failed close"
    [ "$(ls -A "$APP_DIR")" = "$(printf 'ZEPTRA\nzeptra.ini')" ] ||
        test_fail "$case: the folder now holds $(ls -A "$APP_DIR" | tr '\n' ' ')"

    # Still working: a left press shows its position in the title.
    e2e_pointer_to 70,80
    xdotool click 1
    e2e_expect_title "zeptra - (70:80)"

    unlock
    e2e_menu_exit
    e2e_expect_exit
    [ "$(e2e_file_hex "$APP_DIR/zeptra.ini")" = "$(printf '%b' "$NEW_INI" | xxd -p | tr -d '\n')" ] ||
        test_fail "$case: the settings file holds $(e2e_file_hex "$APP_DIR/zeptra.ini")"
done
# The cases for root: as an ordinary user, once more through sudo -n.
e2e_then_as_root "an immutable settings file and a read-only disk need root" "$@"
echo "passed"
