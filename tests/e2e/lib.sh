# shellcheck shell=bash
# Shared helpers of the end-to-end scripts (sourced, not run): a private X
# server, a private copy of the program, and the moves a user makes with the
# pointer and the keyboard. Everything started or mounted here is undone when
# the script exits, also after a failure.
#
# There is no window manager under Xvfb: nothing gives a new window the
# keyboard focus, so every helper that types first focuses the window itself.

set -euo pipefail

E2E_LIB_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# Debian's own Python, which has Debian's Python packages, whatever else the
# PATH offers first.
E2E_PYTHON=/usr/bin/python3

source "$E2E_LIB_DIR/../support/lib.sh"

# After a failure with the program running: its windows, its output and the
# window manager's.
e2e_report_state() {
    [ -n "${APP_PID:-}" ] && [ -n "${DISPLAY:-}" ] || return 0
    echo "windows of the program now:"
    e2e_list_windows || true
    [ -s "${E2E_TMP:-/nonexistent}/app.log" ] && { echo "program output:"; cat "$E2E_TMP/app.log"; }
    [ -s "${E2E_TMP:-/nonexistent}/openbox.log" ] && { echo "openbox output:"; cat "$E2E_TMP/openbox.log"; }
    return 0
}
test_on_failure e2e_report_state

# e2e_wait_for [--or-return] [--while-running PID] SECONDS DESCRIPTION COMMAND [ARG...]
# Waits until COMMAND succeeds: tries it at once, then every tenth of a
# second, for at most SECONDS (whole seconds) by the clock. When the time is
# up, or PID has ended, it fails the test with "waited SECONDS s for
# DESCRIPTION"; with --or-return it returns 1 instead and the caller says
# what went wrong. COMMAND runs in this shell: it may set variables for the
# caller, and it should print nothing.
e2e_wait_for() {
    local fatal=yes watched="" seconds description deadline
    while :; do
        case $1 in
            --or-return) fatal="" && shift ;;
            --while-running) watched=$2 && shift 2 ;;
            *) break ;;
        esac
    done
    seconds=$1 description=$2
    shift 2
    deadline=$((${EPOCHREALTIME//[!0-9]/} + seconds * 1000000))
    until "$@"; do
        if [ -n "$watched" ] && ! kill -0 "$watched" 2>/dev/null; then
            [ -z "$fatal" ] || test_fail "process $watched ended while waiting for $description"
            return 1
        fi
        if [ "${EPOCHREALTIME//[!0-9]/}" -ge "$deadline" ]; then
            [ -z "$fatal" ] || test_fail "waited $seconds s for $description"
            return 1
        fi
        sleep 0.1
    done
}

# e2e_wait_still [--or-return] [--while-running PID] SECONDS DESCRIPTION PAUSE COMMAND [ARG...]
# Waits until what COMMAND prints holds still: the same twice in a row,
# PAUSE seconds apart (a count that has stopped, a picture that has been
# painted). Fails, or returns 1, as e2e_wait_for does.
e2e_wait_still() {
    local options=() seconds description pause
    while :; do
        case $1 in
            --or-return) options+=("$1") && shift ;;
            --while-running) options+=("$1" "$2") && shift 2 ;;
            *) break ;;
        esac
    done
    seconds=$1 description=$2 pause=$3
    shift 3
    E2E_STILL=$("$@")
    e2e_wait_for "${options[@]}" "$seconds" "$description" e2e_holds_still "$pause" "$@"
}
# Succeeds when COMMAND prints, PAUSE seconds on, what E2E_STILL holds;
# otherwise keeps the new output there for the next try.
e2e_holds_still() {
    local pause=$1 now
    shift
    sleep "$pause"
    now=$("$@")
    [ "$now" = "$E2E_STILL" ] && return 0
    E2E_STILL=$now
    return 1
}

# e2e_expect_unchanged_for SECONDS WHAT COMMAND [ARG...]
# The check that something does not happen (a moved window is not put back,
# a paused playback does not count on, a key leaves a dialog open): what
# COMMAND prints now must still be what it prints SECONDS later, or the test
# fails naming WHAT. Nothing marks the moment by which a wrong change would
# have happened, so here the fixed wait is the check itself; SECONDS is the
# time a late change is given to show.
e2e_expect_unchanged_for() {
    local seconds=$1 what=$2 before after
    shift 2
    before=$("$@")
    sleep "$seconds"
    after=$("$@")
    [ "$after" = "$before" ] || test_fail "$what: '$before' became '$after' within $seconds s"
}
# "X Y" of a window's client area on the screen.
e2e_client_position() {
    e2e_client_geometry "$1"
    echo "$X $Y"
}

# The program under test, the scratch folder and the tools.
e2e_init() {
    E2E_PROGRAM=${1:?the built program is the first argument}
    [ -x "$E2E_PROGRAM" ] || test_fail "no program at $E2E_PROGRAM"
    local tool
    for tool in Xvfb xdpyinfo xdotool xwininfo import convert xxd dbus-daemon gdbus /usr/libexec/at-spi-bus-launcher "$E2E_PYTHON"; do
        command -v "$tool" >/dev/null || test_fail "$tool is missing (scripts/packages.txt installs it)"
    done
    "$E2E_PYTHON" -c 'import pyatspi, Xlib' 2>/dev/null ||
        test_fail "$E2E_PYTHON cannot import pyatspi and Xlib (python3-pyatspi, python3-xlib; scripts/packages.txt installs them)"
    # Qt keeps dialog history and runtime files in the home; keep it private.
    test_scratch_folder E2E_TMP zeptra-e2e
    unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING
}

e2e_is_root() { [ "$(id -u)" -eq 0 ]; }

# e2e_need_root REASON "$@" (before e2e_init)
# For a script that needs root only to mount or to switch user: as root it
# goes on; a user whose sudo asks no password runs the script again as root
# (with this environment: the sanitizers' options, the display variables);
# anyone else skips it with REASON.
e2e_need_root() {
    local reason=$1
    shift
    e2e_is_root && return 0
    if command -v sudo >/dev/null && sudo -n --preserve-env true 2>/dev/null; then
        echo "-- not root: running again through sudo -n"
        exec sudo -n --preserve-env bash "$0" "$@"
    fi
    test_skip "$reason; run as root, or as a user whose sudo needs no password"
}

# e2e_then_as_root REASON "$@" (at the end of a script that passed)
# For a script whose cases differ for root (who writes through permission
# bits) and for other users: an ordinary user whose sudo asks no password then
# runs the script once more as root, for the root cases, as e2e_need_root
# does; anyone else reports them skipped with REASON. As root it does nothing.
e2e_then_as_root() {
    local reason=$1
    shift
    e2e_is_root && return 0
    if command -v sudo >/dev/null && sudo -n --preserve-env true 2>/dev/null; then
        echo "-- the cases for root: running again through sudo -n"
        sudo -n --preserve-env bash "$0" "$@" || test_fail "the cases for root failed"
        return 0
    fi
    test_skip "$reason; run as root, or as a user whose sudo needs no password"
}

# Mounts a small tmpfs of SIZE on a new folder; sets MOUNT_DIR to it.
e2e_mount_tmpfs() {
    local size=$1
    MOUNT_DIR=$(mktemp -d "$E2E_TMP/mnt.XXXXXX")
    mount -t tmpfs -o "size=$size,mode=0755" tmpfs "$MOUNT_DIR" || test_fail "cannot mount a tmpfs on $MOUNT_DIR"
    # Lazy unmount: a file the program still holds open must not keep it.
    test_on_exit "umount -l '$MOUNT_DIR'"
}

e2e_start_xvfb() {
    local displayfile=$E2E_TMP/display
    Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$displayfile" >"$E2E_TMP/xvfb.log" 2>&1 &
    E2E_XVFB_PID=$!
    test_on_exit "kill $E2E_XVFB_PID; wait $E2E_XVFB_PID"
    e2e_wait_for --or-return --while-running "$E2E_XVFB_PID" 20 "Xvfb" e2e_xvfb_answers "$displayfile" || {
        cat "$E2E_TMP/xvfb.log" >&2
        test_fail "Xvfb did not start"
    }
    e2e_start_accessibility
}
# Xvfb has written its display number to DISPLAYFILE and answers there.
e2e_xvfb_answers() {
    [ -s "$1" ] || return 1
    DISPLAY=:$(tr -d '[:space:]' <"$1")
    export DISPLAY
    xdpyinfo >/dev/null 2>&1
}

# Starts openbox, a window manager that adds a title bar and borders, and
# waits until it has taken over the screen.
e2e_start_openbox() {
    local tool
    for tool in openbox xprop; do
        command -v "$tool" >/dev/null || test_fail "$tool is missing (scripts/packages.txt installs it)"
    done
    openbox --sm-disable >"$E2E_TMP/openbox.log" 2>&1 &
    OPENBOX_PID=$!
    test_on_exit "kill $OPENBOX_PID; wait $OPENBOX_PID"
    e2e_wait_for --or-return --while-running "$OPENBOX_PID" 20 "openbox" e2e_window_manager_running ||
        test_fail "openbox did not start: $(cat "$E2E_TMP/openbox.log")"
}
e2e_window_manager_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
# Sets E2E_FRAME_EXTENTS to "left,right,top,bottom", the frame the window
# manager has put around window WID; fails while it has put none.
e2e_framed() {
    E2E_FRAME_EXTENTS=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.* = //p' | tr -d ' ')
    [ -n "$E2E_FRAME_EXTENTS" ]
}

# A private session bus with the accessibility bus on it. Qt's own message
# box on Linux offers no way to copy its text, but it tells its text to
# screen readers; the tests read it there, as a screen reader would.
e2e_start_accessibility() {
    dbus-daemon --session --fork --print-address=3 --print-pid=4 \
        3>"$E2E_TMP/bus.address" 4>"$E2E_TMP/bus.pid" 2>>"$E2E_TMP/bus.log" || test_fail "no session bus"
    export DBUS_SESSION_BUS_ADDRESS
    DBUS_SESSION_BUS_ADDRESS=$(head -1 "$E2E_TMP/bus.address")
    test_on_exit "kill $(cat "$E2E_TMP/bus.pid")"
    /usr/libexec/at-spi-bus-launcher --launch-immediately >>"$E2E_TMP/bus.log" 2>&1 &
    test_on_exit "kill $!"
    e2e_wait_for --or-return 20 "the accessibility bus" e2e_a11y_bus_address || {
        cat "$E2E_TMP/bus.log" >&2
        test_fail "the accessibility bus did not start"
    }
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}
# Sets E2E_A11Y_BUS once the launcher tells the accessibility bus's address
# (a reply "('unix:path=...,guid=...',)": an address holds no quote).
e2e_a11y_bus_address() {
    local reply
    reply=$(gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
        --method org.a11y.Bus.GetAddress 2>/dev/null) || return 1
    E2E_A11Y_BUS=$(echo "$reply" | sed "s/^('\(.*\)',)$/\1/")
}
# Runs the accessibility reader (read_accessible.py) on the accessibility bus.
e2e_read_accessible() {
    AT_SPI_BUS_ADDRESS=$E2E_A11Y_BUS "$E2E_PYTHON" "$E2E_LIB_DIR/read_accessible.py" "$@"
}
# Starts a listening screen reader (read_accessible.py listen) for the
# program APP_PID, its lines going to FILE, and waits until it listens; sets
# E2E_LISTENER_PID. It ends with the program, or at exit.
e2e_start_listener() {
    AT_SPI_BUS_ADDRESS=$E2E_A11Y_BUS "$E2E_PYTHON" "$E2E_LIB_DIR/read_accessible.py" listen "$APP_PID" >"$1" &
    E2E_LISTENER_PID=$!
    test_on_exit "kill $E2E_LISTENER_PID 2>/dev/null"
    e2e_wait_for 20 "the screen reader's listener" grep -q '^listening$' "$1"
}

# One call on the accessibility bus: DEST PATH METHOD ARGS...
e2e_a11y() {
    local dest=$1 path=$2 method=$3
    shift 3
    gdbus call --address "$E2E_A11Y_BUS" --dest "$dest" --object-path "$path" --method "$method" "$@" 2>/dev/null
}
# The text of a reply "(<'text'>,)" or "('text',)". A quote in the text
# comes back escaped: read names with e2e_a11y_name.
e2e_a11y_text() { sed -e "s/^(<\?[\"']//" -e "s/[\"']>\?,)$//"; }
e2e_a11y_name() { e2e_read_accessible name "$1" "$2"; }
e2e_a11y_role() { e2e_a11y "$1" "$2" org.a11y.atspi.Accessible.GetRoleName | e2e_a11y_text; }
e2e_a11y_children() {
    local dest=$1 path=$2 count i
    count=$(e2e_a11y "$dest" "$path" org.freedesktop.DBus.Properties.Get org.a11y.atspi.Accessible ChildCount |
        grep -o '[0-9]\+' | head -1)
    for ((i = 0; i < ${count:-0}; i++)); do
        e2e_a11y "$dest" "$path" org.a11y.atspi.Accessible.GetChildAtIndex "$i" |
            grep -o "objectpath '[^']*'" | sed "s/objectpath '\(.*\)'/\1/"
    done
}
# "role|name" of PATH and everything below it, one line each.
e2e_a11y_tree() {
    local dest=$1 path=$2 child
    echo "$(e2e_a11y_role "$dest" "$path")|$(e2e_a11y_name "$dest" "$path")"
    for child in $(e2e_a11y_children "$dest" "$path"); do e2e_a11y_tree "$dest" "$child"; done
}
# The program's own connection on the accessibility bus.
e2e_a11y_application() {
    local bus pid
    for bus in $(e2e_a11y org.a11y.atspi.Registry /org/a11y/atspi/accessible/root \
        org.a11y.atspi.Accessible.GetChildren | grep -o "'[:.0-9]*'" | tr -d "'"); do
        pid=$(e2e_a11y org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.GetConnectionUnixProcessID "$bus" | grep -o '[0-9]\+' | tail -1)
        [ "$pid" = "$APP_PID" ] && { echo "$bus"; return 0; }
    done
    return 1
}
# Prints "role|name" lines of the program's alert box titled CAPTION, the
# box first ("alert message|CAPTION"), then what it holds ("label|TEXT",
# "push button|OK"). A backslash in a name is written \\ and a line break \n
# (e2e_a11y_line makes the line to look for). Returns 1 when no such box
# shows up.
e2e_alert_contents() {
    e2e_wait_for --or-return 20 "an alert box titled '$1'" e2e_read_alert "$1" || return 1
    printf '%s\n' "$E2E_ALERT"
}
e2e_read_alert() { E2E_ALERT=$(e2e_read_accessible alert "$APP_PID" "$1"); }
# The line "ROLE|NAME" as e2e_alert_contents prints it.
e2e_a11y_line() {
    local name=${2//\\/\\\\}
    printf '%s|%s\n' "$1" "${name//$'\n'/\\n}"
}

# Copies the program into FOLDER under NAME, so that the settings file beside
# it is private to this test.
e2e_install_copy() {
    local folder=$1 name=$2
    mkdir -p "$folder"
    cp "$E2E_PROGRAM" "$folder/$name"
}

# Starts a copy with ARGUMENTS and waits for its main window; sets APP_PID
# and MAIN_WID.
e2e_launch() {
    e2e_start_program "$@"
    MAIN_WID=$(e2e_wait_window "zeptra") || test_fail "the main window did not appear"
}
# Starts a copy with ARGUMENTS and sets APP_PID, without waiting for a window.
e2e_start_program() {
    local exe=$1
    shift
    : >"$E2E_TMP/app.log"
    "$exe" "$@" >>"$E2E_TMP/app.log" 2>&1 &
    APP_PID=$!
    test_on_exit "e2e_stop_program $APP_PID '$exe'"
}

# Ends a copy still running at exit; a process id that has been reused by
# now belongs to another program and is left alone.
e2e_stop_program() {
    local pid=$1 exe=$2
    [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$(readlink -f "$exe")" ] && kill "$pid"
}

# Every window of the program, shown or not: id, title and map state.
e2e_list_windows() {
    local wid
    for wid in $(xdotool search --pid "$APP_PID" 2>/dev/null || true); do
        echo "$wid '$(xdotool getwindowname "$wid" 2>/dev/null || true)'" \
            "$(xwininfo -id "$wid" 2>/dev/null | sed -n 's/ *Map State: *//p')"
    done
}

# Waits for a visible window of the program whose title is exactly TITLE
# (xdotool's own name search ignores case), other than EXCEPT, and prints its
# id. Returns 1 when none shows up or the program ends.
e2e_wait_window() {
    local title=$1 except=${2:-}
    e2e_wait_for --or-return --while-running "$APP_PID" 20 "a window titled '$title'" \
        e2e_find_window "$title" "$except" || return 1
    echo "$E2E_WINDOW"
}
# Sets E2E_WINDOW to such a window if one is open now.
e2e_find_window() {
    local title=$1 except=${2:-} wid
    for wid in $(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null || true); do
        [ "$wid" = "$except" ] && continue
        if [ "$(xdotool getwindowname "$wid" 2>/dev/null || true)" = "$title" ]; then
            E2E_WINDOW=$wid
            return 0
        fi
    done
    return 1
}

e2e_window_visible() { xwininfo -id "$1" 2>/dev/null | grep -q "Map State: IsViewable"; }
e2e_window_hidden() { ! e2e_window_visible "$1"; }

# Waits until window WID is no longer shown; returns 1 if it stays.
e2e_wait_gone() { e2e_wait_for --or-return 20 "window $1 to close" e2e_window_hidden "$1"; }

# Sets WIDTH to the main window's width; succeeds when it is PIXELS.
e2e_main_width_is() {
    local X Y HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$MAIN_WID")"
    [ "$WIDTH" -eq "$1" ]
}

e2e_title() { xdotool getwindowname "$MAIN_WID"; }
e2e_title_is() { [ "$(e2e_title 2>/dev/null)" = "$1" ]; }

# Waits until the main window's title is TEXT.
e2e_expect_title() {
    e2e_wait_for --or-return 20 "the title '$1'" e2e_title_is "$1" ||
        test_fail "title is '$(e2e_title)', expected '$1'"
}

# Waits until the program has taken every X event sent to it so far, the
# ones that change nothing to be seen included (a pointer move between two
# placed points): it answers a ping on window WID (the main window if none
# is named) only after them, so a check that follows sees their effect (or
# that they had none).
e2e_wait_handled() {
    "$E2E_PYTHON" "$E2E_LIB_DIR/ping_window.py" "${1:-$MAIN_WID}" 20 ||
        test_fail "the program did not answer a ping within 20 s"
}

e2e_focus() { xdotool windowfocus --sync "$1"; }

# Sets X, Y, WIDTH, HEIGHT of window WID without its frame, in screen
# coordinates (under a window manager xdotool's own geometry is off by the
# frame offset).
e2e_client_geometry() {
    local info
    info=$(xwininfo -id "$1")
    X=$(sed -n 's/ *Absolute upper-left X: *//p' <<<"$info")
    Y=$(sed -n 's/ *Absolute upper-left Y: *//p' <<<"$info")
    WIDTH=$(sed -n 's/ *Width: *//p' <<<"$info")
    HEIGHT=$(sed -n 's/ *Height: *//p' <<<"$info")
}
# Sets FRAME="x y width height" of window WID's outer frame, as the window
# manager reports it; fails while the window has no frame yet.
e2e_outer_frame() {
    local extents left right top bottom
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ' ')
    [ -n "$extents" ] || return 1
    IFS=, read -r left right top bottom <<<"$extents"
    e2e_client_geometry "$1"
    FRAME="$((X - left)) $((Y - top)) $((WIDTH + left + right)) $((HEIGHT + top + bottom))"
}

# Opens a dialog of the main window (MAIN_WID) with KEY, waits for its window
# titled CAPTION, gives it the focus as a window manager would and sets
# DIALOG to it once it has taken its first events.
e2e_open_dialog() {
    local key=$1 caption=$2
    e2e_focus "$MAIN_WID"
    xdotool key "$key"
    DIALOG=$(e2e_wait_window "$caption" "$MAIN_WID") || test_fail "$key opened no '$caption' dialog"
    e2e_focus "$DIALOG"
    e2e_wait_handled "$DIALOG"
}

# The colour "r,g,b" of the screen pixel X Y.
e2e_screen_pixel() {
    import -window root -crop "1x1+$1+$2" +repage "$E2E_TMP/pixel.png"
    convert "$E2E_TMP/pixel.png" -depth 8 txt:- |
        sed -n 's/^0,0: (\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'
}
e2e_screen_pixel_is() { [ "$(e2e_screen_pixel "$1" "$2")" = "$3" ]; }

# Checks the empty first-run canvas (320 x 240, border 30) at CANVAS_X,
# CANVAS_Y once it has painted: the frame's corners grey, black just outside
# them, and the canvas's top row right below the menu bar. PREFIX starts
# every failure message.
e2e_expect_first_run_canvas() {
    local prefix=$1
    e2e_wait_for --or-return 20 "the painted frame" \
        e2e_screen_pixel_is $((CANVAS_X + 29)) $((CANVAS_Y + 29)) "128,128,128" ||
        test_fail "${prefix}the frame corner (29,29) is not grey"
    [ "$(e2e_screen_pixel $((CANVAS_X + 28)) $((CANVAS_Y + 28)))" = "0,0,0" ] ||
        test_fail "${prefix}(28,28) outside the frame is not black"
    [ "$(e2e_screen_pixel $((CANVAS_X + 349)) $((CANVAS_Y + 269)))" = "128,128,128" ] ||
        test_fail "${prefix}the frame corner (349,269) is not grey"
    [ "$(e2e_screen_pixel $((CANVAS_X + 100)) "$CANVAS_Y")" = "0,0,0" ] ||
        test_fail "${prefix}the canvas does not fill the window below the menu bar"
}

# Sets CANVAS_X, CANVAS_Y: the screen position of the canvas's top-left
# pixel. The canvas fills the window below the menu bar, so its top is the
# window's bottom minus the canvas height.
e2e_locate_canvas() {
    local canvas_height=$1 X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$MAIN_WID")"
    CANVAS_X=$X
    CANVAS_Y=$((Y + HEIGHT - canvas_height))
}

# A left-button drag through canvas points "x,y" ... that starts a recording
# (nothing recorded yet) with a drag interval of 1, so that the press and
# every move place a point. Each step waits for the title that confirms it,
# so that a failure names the step that went wrong.
e2e_drag() {
    local point count=1
    e2e_pointer_to "$1"
    xdotool mousedown 1
    e2e_expect_title "zeptra - (${1%,*}:${1#*,})"
    shift
    for point in "$@"; do
        e2e_pointer_to "$point"
        count=$((count + 1))
        e2e_expect_title "zeptra - $count (${point%,*}:${point#*,})"
    done
    xdotool mouseup 1
}
e2e_pointer_to() { e2e_mouse_to $((CANVAS_X + ${1%,*})) $((CANVAS_Y + ${1#*,})); }
# Moves the pointer to a screen position. "mousemove --sync" waits for a
# move, so it would hang for a while when the pointer is there already.
e2e_mouse_to() {
    local X Y SCREEN WINDOW
    eval "$(xdotool getmouselocation --shell)"
    [ "$X,$Y" = "$1,$2" ] || xdotool mousemove --sync "$1" "$2"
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

# e2e_expect_point_file FILE POINT...: FILE holds exactly these points ("x,y").
e2e_expect_point_file() {
    local file=$1 want got
    shift
    want=$(e2e_point_file_hex "$@")
    got=$(e2e_file_hex "$file")
    [ "$got" = "$want" ] || test_fail "the point file $file is $got, expected $want"
}

# Opens the save dialog with F2 and confirms PATH in it.
e2e_save_as() {
    local path=$1 dialog
    e2e_focus "$MAIN_WID"
    xdotool key F2
    dialog=$(e2e_wait_window "Save As") || test_fail "F2 opened no save dialog"
    e2e_focus "$dialog"
    # The file name field has the focus and may hold the last path.
    xdotool key ctrl+a
    xdotool type --delay 15 "$path"
    E2E_FIELD=""
    e2e_wait_for --or-return 20 "the typed file name" e2e_field_holds "Save As" "$path" ||
        test_fail "the save dialog's file name field holds '$E2E_FIELD', not '$path'"
    xdotool key Return
    e2e_wait_gone "$dialog" || test_fail "the save dialog stayed open after confirming $path"
}

# Sets E2E_FIELD to the text of the focused field in the program's window
# titled CAPTION; succeeds when it is TEXT.
e2e_field_holds() {
    E2E_FIELD=$(e2e_read_accessible field "$APP_PID" "$1") && [ "$E2E_FIELD" = "$2" ]
}

e2e_window_count() { xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | wc -l; }
e2e_more_windows_than() { [ "$(e2e_window_count)" -gt "$1" ]; }

# Chooses File > Exit: a click on the menu title, then, once the menu is
# open, Up (which wraps to the last item) and Return.
e2e_menu_exit() {
    local X Y WIDTH HEIGHT SCREEN WINDOW before
    e2e_focus "$MAIN_WID"
    eval "$(xdotool getwindowgeometry --shell "$MAIN_WID")"
    before=$(e2e_window_count)
    e2e_mouse_to $((X + 15)) $((Y + 8))
    xdotool click 1
    e2e_wait_for 20 "the File menu to open" e2e_more_windows_than "$before"
    e2e_wait_handled "$MAIN_WID"
    xdotool key Up
    e2e_wait_handled "$MAIN_WID"
    xdotool key Return
}

# Waits for the error box (a window titled CAPTION besides the main window),
# checks that it says TEXT with the red error icon and one OK button, and
# dismisses it with Return.
e2e_dismiss_error_box() {
    local caption=$1 text=$2 box contents
    box=$(e2e_wait_window "$caption" "$MAIN_WID") || test_fail "no error box titled '$caption' appeared"
    contents=$(e2e_alert_contents "$caption") || test_fail "the box titled '$caption' is no alert"
    grep -qxF "$(e2e_a11y_line label "$text")" <<<"$contents" ||
        test_fail "the error box does not say '$text'; it holds: $(grep '^label|' <<<"$contents")"
    [ "$(grep '^push button|' <<<"$contents")" = "push button|OK" ] ||
        test_fail "the error box's buttons are: $(grep '^push button|' <<<"$contents" | tr '\n' ' ')"
    # Photographed until it has painted its icon.
    e2e_wait_for --or-return 20 "the error icon" e2e_shows_error_icon "$box" ||
        test_fail "the box titled '$caption' shows no error icon ($E2E_RED red pixels)"
    e2e_focus "$box"
    xdotool key Return
    e2e_wait_gone "$box" || test_fail "Return did not close the error box"
}

# Sets E2E_RED to the number of red pixels window WID shows; succeeds when
# they are enough for the error icon.
e2e_shows_error_icon() {
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$1")"
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$E2E_TMP/box.png"
    E2E_RED=$(convert "$E2E_TMP/box.png" -depth 8 txt:- |
        sed -n 's/^[0-9]*,[0-9]*: (\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p' |
        awk '$1 > 170 && $2 < 100 && $3 < 100 { n++ } END { print n + 0 }')
    [ "$E2E_RED" -ge 100 ]
}

# No error box may be open, nor open within half a second.
e2e_expect_no_box() {
    e2e_expect_unchanged_for 0.5 "an unexpected box '$1'" e2e_find_window_id "$1"
    [ -z "$(e2e_find_window_id "$1")" ] || test_fail "an unexpected box '$1' is open"
}
# The window e2e_find_window would find for NAME, or nothing.
e2e_find_window_id() { e2e_find_window "$1" "$MAIN_WID" && echo "$E2E_WINDOW" || true; }

e2e_program_ended() { ! kill -0 "$APP_PID" 2>/dev/null; }

# Waits for the program to end; fails unless it ended with status 0.
e2e_expect_exit() {
    local status=0
    e2e_wait_for 20 "the program to end" e2e_program_ended
    wait "$APP_PID" || status=$?
    [ "$status" -eq 0 ] || test_fail "the program ended with status $status"
    APP_PID=
}

# The program must still be running, its main window shown, a moment on.
e2e_expect_running() {
    e2e_expect_unchanged_for 0.3 "the program and its main window" e2e_running_and_shown
    [ "$(e2e_running_and_shown)" = "running, shown" ] || test_fail "the program or its main window is gone"
}
e2e_running_and_shown() {
    local state=ended
    kill -0 "$APP_PID" 2>/dev/null && state=running
    e2e_window_visible "$MAIN_WID" && echo "$state, shown" || echo "$state, not shown"
}
