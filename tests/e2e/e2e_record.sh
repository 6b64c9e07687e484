#!/usr/bin/env bash
# zeptra under Xvfb with real X input from xdotool: a mouse drag on the
# canvas, Save through the real save dialog, Ctrl+2 and Escape held to close.
# Checks the point file and the settings file byte for byte.
# Usage: e2e_record.sh PATH_TO_BUILT_ZEPTRA
set -euo pipefail

program="$1"
# A real X display, whatever the caller's environment asks for.
unset QT_QPA_PLATFORM
work="$(mktemp -d)"
xvfb_pid=""
app_pid=""

cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && wait "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Runs "$@" until it succeeds, for at most about ten seconds.
retry() {
    local i
    for i in $(seq 1 100); do
        if "$@" >/dev/null 2>&1; then return 0; fi
        sleep 0.1
    done
    return 1
}

# The program runs from a folder of its own, so that its zeptra.ini (beside
# the executable) is private to this test.
cp "$program" "$work/zeptra"

# Xvfb picks a free display and writes its number to fd 3.
Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
retry test -s "$work/display" || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"

"$work/zeptra" >"$work/zeptra.log" 2>&1 &
app_pid=$!

main_window() { xdotool search --onlyvisible --name '^zeptra' | head -n1; }
retry main_window || fail "the main window did not appear"
wid="$(main_window)"
# No window manager: give the window the focus as one would.
xdotool windowfocus --sync "$wid"

eval "$(xdotool getwindowgeometry --shell "$wid")"
# The canvas (380 x 300 for the first-run settings) fills the client area
# below the menu bar.
canvas_x=$X
canvas_y=$((Y + HEIGHT - 300))
[ "$WIDTH" -eq 380 ] || fail "window width $WIDTH, expected 380"

title() { xdotool getwindowname "$wid"; }
expect_title() {
    local want="$1" i
    for i in $(seq 1 50); do
        [ "$(title)" = "$want" ] && return 0
        sleep 0.1
    done
    fail "title '$(title)', expected '$want'"
}

# The drag: a press at (50,50), then twelve moves; with the drag interval 4
# the press counts as the first event, so the 3rd, 7th and 11th moves place
# the points.
xdotool mousemove $((canvas_x + 50)) $((canvas_y + 50))
sleep 0.1
xdotool mousedown 1
expect_title "zeptra - (50:50)"
for i in $(seq 1 12); do
    xdotool mousemove $((canvas_x + 50 + 2 * i)) $((canvas_y + 50 + i))
    sleep 0.1
done
xdotool mouseup 1
expect_title "zeptra - 3 (72:61)"

# Save through the real dialog: type a name without extension.
xdotool key F2
save_dialog() { xdotool search --onlyvisible --name '^Save As$' | head -n1; }
retry save_dialog || fail "the save dialog did not appear"
dialog="$(save_dialog)"
xdotool windowfocus --sync "$dialog"
sleep 0.3
xdotool type --delay 30 "$work/track"
sleep 0.3
xdotool key Return
retry test -s "$work/track.zep" || fail "no point file written"

# Key(inertia), then Escape held for a few ticks closes the program.
xdotool windowfocus --sync "$wid"
sleep 0.2
xdotool key ctrl+2
sleep 0.2
xdotool keydown Escape
sleep 0.3
xdotool keyup Escape

for i in $(seq 1 100); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$app_pid" 2>/dev/null && fail "the program did not end on Escape"
status=0
wait "$app_pid" || status=$?
app_pid=""
[ "$status" -eq 0 ] || fail "the program ended with $status"

# Little-endian 16-bit value as printf escapes.
le16() { printf '\\x%02x\\x%02x' $(($1 & 255)) $((($1 >> 8) & 255)); }

expected_points="$(le16 3)$(le16 56)$(le16 64)$(le16 72)$(le16 53)$(le16 57)$(le16 61)"
printf "$expected_points" >"$work/expected.zep"
cmp "$work/track.zep" "$work/expected.zep" || {
    od -An -tx1 "$work/track.zep" >&2
    fail "point file differs"
}

printf 'll=4\r\nSCX=320\r\nSCY=240\r\nsp=8\r\nZEPBRD=30\r\n' >"$work/expected.ini"
cmp "$work/zeptra.ini" "$work/expected.ini" || {
    od -c "$work/zeptra.ini" >&2
    fail "settings file differs"
}

echo "e2e_record: drag, save and close checked"
