# Shared helpers of the end-to-end scripts (sourced, not run): a private X
# server, a private copy of the program, and the moves a user makes with the
# pointer and the keyboard. Everything started or mounted here is undone when
# the script exits, also after a failure.
#
# There is no window manager under Xvfb: nothing gives a new window the
# keyboard focus, so every helper that types first focuses the window itself.

set -euo pipefail

E2E_CLEANUPS=()
# Registers a shell command to run at exit; the last registered runs first.
e2e_on_exit() { E2E_CLEANUPS+=("$*"); }
e2e_run_cleanups() {
    local i
    for ((i = ${#E2E_CLEANUPS[@]} - 1; i >= 0; i--)); do
        eval "${E2E_CLEANUPS[i]}" >/dev/null 2>&1 || true
    done
}
trap e2e_run_cleanups EXIT

e2e_fail() {
    echo "FAIL: $*" >&2
    if [ -n "${APP_PID:-}" ] && [ -n "${DISPLAY:-}" ]; then
        echo "windows of the program now:" >&2
        e2e_list_windows >&2 || true
        [ -s "${E2E_TMP:-/nonexistent}/app.log" ] && { echo "program output:" >&2; cat "$E2E_TMP/app.log" >&2; }
    fi
    exit 1
}
e2e_skip() { echo "skipped: $*"; exit 0; }
e2e_note() { echo "-- $*"; }

# The program under test, the scratch folder and the tools.
e2e_init() {
    E2E_PROGRAM=${1:?the built program is the first argument}
    [ -x "$E2E_PROGRAM" ] || e2e_fail "no program at $E2E_PROGRAM"
    local tool
    for tool in Xvfb xdotool xwininfo import convert xxd; do
        command -v "$tool" >/dev/null || e2e_fail "$tool is missing (scripts/packages.txt installs it)"
    done
    E2E_TMP=$(mktemp -d /tmp/zeptra-e2e.XXXXXX)
    e2e_on_exit "rm -rf '$E2E_TMP'"
    # Qt keeps dialog history and runtime files under these; keep them private.
    export HOME=$E2E_TMP/home XDG_CONFIG_HOME=$E2E_TMP/home/.config XDG_RUNTIME_DIR=$E2E_TMP/runtime
    mkdir -p "$XDG_CONFIG_HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
    unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING
}

e2e_is_root() { [ "$(id -u)" -eq 0 ]; }

# Mounts a small tmpfs of SIZE on a new folder; sets MOUNT_DIR to it.
e2e_mount_tmpfs() {
    local size=$1
    MOUNT_DIR=$(mktemp -d "$E2E_TMP/mnt.XXXXXX")
    mount -t tmpfs -o "size=$size,mode=0755" tmpfs "$MOUNT_DIR" || e2e_fail "cannot mount a tmpfs on $MOUNT_DIR"
    # Lazy unmount: a file the program still holds open must not keep it.
    e2e_on_exit "umount -l '$MOUNT_DIR'"
}

e2e_start_xvfb() {
    local displayfile=$E2E_TMP/display i
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$displayfile" >"$E2E_TMP/xvfb.log" 2>&1 &
    E2E_XVFB_PID=$!
    e2e_on_exit "kill $E2E_XVFB_PID; wait $E2E_XVFB_PID"
    for i in $(seq 100); do
        if [ -s "$displayfile" ]; then
            export DISPLAY=:$(tr -d '[:space:]' <"$displayfile")
            xdpyinfo >/dev/null 2>&1 && return 0
        fi
        kill -0 "$E2E_XVFB_PID" 2>/dev/null || break
        sleep 0.1
    done
    cat "$E2E_TMP/xvfb.log" >&2
    e2e_fail "Xvfb did not start"
}

# Copies the program into FOLDER under NAME, so that the settings file beside
# it is private to this test.
e2e_install_copy() {
    local folder=$1 name=$2
    mkdir -p "$folder"
    cp "$E2E_PROGRAM" "$folder/$name"
}

# Starts a copy and waits for its main window; sets APP_PID and MAIN_WID.
e2e_launch() {
    local exe=$1
    : >"$E2E_TMP/app.log"
    "$exe" >>"$E2E_TMP/app.log" 2>&1 &
    APP_PID=$!
    e2e_on_exit "kill $APP_PID"
    MAIN_WID=$(e2e_wait_window "zeptra") || e2e_fail "the main window did not appear"
}

e2e_list_windows() {
    local wid
    for wid in $(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null || true); do
        echo "$wid '$(xdotool getwindowname "$wid" 2>/dev/null || true)'"
    done
}

# Prints the id of a visible window of the program whose title is exactly
# TITLE (xdotool's own name search ignores case), other than EXCEPT.
e2e_wait_window() {
    local title=$1 except=${2:-} i wid
    for i in $(seq 100); do
        for wid in $(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null || true); do
            [ "$wid" = "$except" ] && continue
            if [ "$(xdotool getwindowname "$wid" 2>/dev/null || true)" = "$title" ]; then
                echo "$wid"
                return 0
            fi
        done
        kill -0 "$APP_PID" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

e2e_window_visible() { xwininfo -id "$1" 2>/dev/null | grep -q "Map State: IsViewable"; }

e2e_wait_gone() {
    local wid=$1 i
    for i in $(seq 50); do
        e2e_window_visible "$wid" || return 0
        sleep 0.1
    done
    return 1
}

e2e_title() { xdotool getwindowname "$MAIN_WID"; }

# Waits until the main window's title is TEXT.
e2e_expect_title() {
    local want=$1 i
    for i in $(seq 30); do
        [ "$(e2e_title)" = "$want" ] && return 0
        sleep 0.1
    done
    e2e_fail "title is '$(e2e_title)', expected '$want'"
}

e2e_focus() { xdotool windowfocus --sync "$1"; }

# Sets CANVAS_X, CANVAS_Y: the screen position of the canvas's top-left
# pixel. The canvas fills the window below the menu bar, so its top is the
# window's bottom minus the canvas height.
e2e_locate_canvas() {
    local canvas_height=$1 X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$MAIN_WID")"
    CANVAS_X=$X
    CANVAS_Y=$((Y + HEIGHT - canvas_height))
}

# A left-button drag through canvas points "x,y" ...; each move is given time
# to be handled on its own.
e2e_drag() {
    local first=$1 point
    shift
    xdotool mousemove --sync $((CANVAS_X + ${first%,*})) $((CANVAS_Y + ${first#*,}))
    sleep 0.05
    xdotool mousedown 1
    sleep 0.05
    for point in "$@"; do
        xdotool mousemove --sync $((CANVAS_X + ${point%,*})) $((CANVAS_Y + ${point#*,}))
        sleep 0.04
    done
    xdotool mouseup 1
    sleep 0.05
}

# Hex of the point file for the points "x,y" ...: the count, then all x, then
# all y, each a little-endian signed 16-bit number.
e2e_point_file_hex() {
    local point out
    le16() { printf '%02x%02x' $(($1 & 0xff)) $((($1 >> 8) & 0xff)); }
    out=$(le16 $#)
    for point in "$@"; do out+=$(le16 "${point%,*}"); done
    for point in "$@"; do out+=$(le16 "${point#*,}"); done
    echo "$out"
}

e2e_file_hex() { xxd -p "$1" | tr -d '\n'; }

# Opens the save dialog with F2 and confirms PATH in it.
e2e_save_as() {
    local path=$1 dialog
    e2e_focus "$MAIN_WID"
    xdotool key F2
    dialog=$(e2e_wait_window "Save As") || e2e_fail "F2 opened no save dialog"
    e2e_focus "$dialog"
    # The file name field has the focus and may hold the last path.
    xdotool key ctrl+a
    xdotool type --delay 15 "$path"
    sleep 0.2
    xdotool key Return
    e2e_wait_gone "$dialog" || e2e_fail "the save dialog stayed open after confirming $path"
}

# Chooses File > Exit: a click on the menu title, then the last item.
e2e_menu_exit() {
    local X Y WIDTH HEIGHT SCREEN WINDOW
    e2e_focus "$MAIN_WID"
    eval "$(xdotool getwindowgeometry --shell "$MAIN_WID")"
    xdotool mousemove --sync $((X + 15)) $((Y + 8)) click 1
    sleep 0.3
    xdotool key Up
    sleep 0.1
    xdotool key Return
}

# Waits for the error box (a window titled CAPTION besides the main window),
# checks that it shows the red error icon, and dismisses it with Return.
e2e_dismiss_error_box() {
    local caption=$1 box X Y WIDTH HEIGHT SCREEN WINDOW red
    box=$(e2e_wait_window "$caption" "$MAIN_WID") || e2e_fail "no error box titled '$caption' appeared"
    sleep 0.2  # let it paint before it is photographed
    eval "$(xdotool getwindowgeometry --shell "$box")"
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$E2E_TMP/box.png"
    red=$(convert "$E2E_TMP/box.png" -depth 8 txt:- |
        sed -n 's/^[0-9]*,[0-9]*: (\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p' |
        awk '$1 > 170 && $2 < 100 && $3 < 100 { n++ } END { print n + 0 }')
    [ "$red" -ge 100 ] || e2e_fail "the box titled '$caption' shows no error icon ($red red pixels)"
    e2e_focus "$box"
    xdotool key Return
    e2e_wait_gone "$box" || e2e_fail "Return did not close the error box"
}

# No error box may be open (a short wait lets a late one show up).
e2e_expect_no_box() {
    local caption=$1 wid
    sleep 0.5
    for wid in $(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null || true); do
        [ "$wid" = "$MAIN_WID" ] && continue
        [ "$(xdotool getwindowname "$wid" 2>/dev/null || true)" = "$caption" ] && e2e_fail "an unexpected box '$caption' is open"
    done
    return 0
}

# Waits for the program to end; fails unless it ended with status 0.
e2e_expect_exit() {
    local i status
    for i in $(seq 50); do
        if ! kill -0 "$APP_PID" 2>/dev/null; then
            status=0
            wait "$APP_PID" || status=$?
            [ "$status" -eq 0 ] || e2e_fail "the program ended with status $status"
            APP_PID=
            return 0
        fi
        sleep 0.1
    done
    e2e_fail "the program did not end"
}

e2e_expect_running() {
    sleep 0.3
    kill -0 "$APP_PID" 2>/dev/null || e2e_fail "the program ended"
    e2e_window_visible "$MAIN_WID" || e2e_fail "the main window is gone"
}
