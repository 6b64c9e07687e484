#!/usr/bin/env bash
# A copy installed into a folder that belongs to root, run by an ordinary
# user: the window closes at once, and the settings go to the user's
# configuration folder (made at the first close, private to the user);
# nothing is written beside the program. The next start reads them there.
# Usage: e2e_installed_settings.sh PROGRAM BUILD_DIR
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_need_root "installing into root's folder and running as another user need root" "$@"
e2e_init "${1:-}"
BUILD_DIR=${2:?the build folder is the second argument}
command -v setpriv >/dev/null || test_fail "setpriv is missing"

# The prefix is root's, as /usr/local is; the user may only read it.
chmod 755 "$E2E_TMP"
PREFIX=$E2E_TMP/prefix
# The install rewrites the build's install_manifest.txt, which the user's own
# install may need for uninstalling (and which must stay the user's when this
# runs through sudo): keep it as it was.
MANIFEST=$BUILD_DIR/install_manifest.txt
[ -f "$MANIFEST" ] && cp -p "$MANIFEST" "$E2E_TMP/manifest"
install_status=0
cmake --install "$BUILD_DIR" --prefix "$PREFIX" >"$E2E_TMP/install.log" 2>&1 || install_status=$?
if [ -f "$E2E_TMP/manifest" ]; then mv "$E2E_TMP/manifest" "$MANIFEST"; else rm -f "$MANIFEST"; fi
[ "$install_status" -eq 0 ] || { cat "$E2E_TMP/install.log" >&2; test_fail "cmake --install failed"; }
PROGRAM=$PREFIX/bin/zeptra
[ -x "$PROGRAM" ] || test_fail "nothing installed at $PROGRAM"
BIN_BEFORE=$(ls -A "$PREFIX/bin")
USER_HOME=$E2E_TMP/user
USER_RUNTIME=$E2E_TMP/user-runtime
mkdir -m 755 "$USER_HOME" && mkdir -m 700 "$USER_RUNTIME" && chown nobody:nogroup "$USER_HOME" "$USER_RUNTIME"

# The user's own session: its home and runtime folder, not root's bus.
AS_USER=(setpriv --reuid=nobody --regid=nogroup --clear-groups
    env -u DBUS_SESSION_BUS_ADDRESS -u QT_LINUX_ACCESSIBILITY_ALWAYS_ON -u XDG_CONFIG_HOME
    HOME="$USER_HOME" XDG_RUNTIME_DIR="$USER_RUNTIME")
# Starts the installed copy as the user, with the variables NAME=VALUE
# given, and waits for its main window.
launch_as_user() {
    : >"$E2E_TMP/app.log"
    "${AS_USER[@]}" "$@" "$PROGRAM" >>"$E2E_TMP/app.log" 2>&1 &
    APP_PID=$!
    test_on_exit "e2e_stop_program $APP_PID '$PROGRAM'"
    MAIN_WID=$(e2e_wait_window "zeptra") || test_fail "the main window did not appear"
}
hex_of() { printf '%b' "$1" | xxd -p | tr -d '\n'; }
check_nothing_beside_the_program() {
    [ "$(ls -A "$PREFIX/bin")" = "$BIN_BEFORE" ] ||
        test_fail "the program's folder now holds: $(ls -A "$PREFIX/bin" | tr '\n' ' ')"
}

e2e_start_xvfb

test_note "first close without XDG_CONFIG_HOME: ~/.config/zeptra/zeptra.ini holds the defaults"
INI=$USER_HOME/.config/zeptra/zeptra.ini
"${AS_USER[@]}" "$PROGRAM" --help | grep -qxF "Settings file of this copy: $INI" ||
    test_fail "zeptra --help names another settings file: $("${AS_USER[@]}" "$PROGRAM" --help | grep -i 'settings file of')"
launch_as_user
e2e_menu_exit
e2e_expect_exit
[ -f "$INI" ] || test_fail "no settings file at $INI; the home holds: $(cd "$USER_HOME" && find . | tr '\n' ' ')"
[ "$(e2e_file_hex "$INI")" = "$(hex_of 'll=4\r\nSCX=320\r\nSCY=240\r\nsp=8\r\nZEPBRD=30\r\n')" ] ||
    test_fail "the settings file holds $(e2e_file_hex "$INI")"
[ "$(stat -c %s "$INI")" -eq 41 ] || test_fail "the settings file is not 41 bytes"
for folder in "$USER_HOME/.config" "$USER_HOME/.config/zeptra"; do
    [ "$(stat -c '%U %a' "$folder")" = "nobody 700" ] ||
        test_fail "$folder is $(stat -c '%U %a' "$folder"), should be the user's, mode 700"
done
[ "$(stat -c %U "$INI")" = nobody ] || test_fail "the settings file belongs to $(stat -c %U "$INI")"
check_nothing_beside_the_program

test_note "with XDG_CONFIG_HOME: the file there is read at start and written back at close"
CONFIG=$USER_HOME/cfg
mkdir -p "$CONFIG/zeptra" && chown -R nobody:nogroup "$CONFIG"
printf '%b' 'SCX=400\r\nSCY=200\r\nZEPBRD=10\r\nsp=3\r\nkept=yes\r\nll=1\r\n' >"$CONFIG/zeptra/zeptra.ini"
chown nobody:nogroup "$CONFIG/zeptra/zeptra.ini"
launch_as_user XDG_CONFIG_HOME="$CONFIG"
e2e_menu_exit
e2e_expect_exit
[ "$(e2e_file_hex "$CONFIG/zeptra/zeptra.ini")" = "$(hex_of 'kept=yes\r\nll=1\r\nSCX=400\r\nSCY=200\r\nsp=3\r\nZEPBRD=10\r\n')" ] ||
    test_fail "the settings file holds $(e2e_file_hex "$CONFIG/zeptra/zeptra.ini")"
check_nothing_beside_the_program
echo "passed"
