#!/usr/bin/env bash
# zeptool play under Xvfb with real X key presses: the title counts the
# points as they are stamped, Space pauses and resumes, Right steps one
# point while paused, Home starts again from the empty canvas, Escape ends
# the program. Then, under a window manager, the window's close request
# (Alt+F4 in openbox, as the close box sends it) ends it too.
# Usage: e2e_zeptool_play.sh PATH_TO_BUILT_ZEPTOOL
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "${1:-}"
for tool in openbox xprop; do
    command -v "$tool" >/dev/null || e2e_fail "$tool is missing (scripts/packages.txt installs it)"
done
e2e_start_xvfb

# 3000 points take 96 s at one point per 32 ms tick, far longer than this
# test runs. The first point is (100,100), so its dot's centre lands on
# pixel (99,99); no other point comes near it.
N=3000
{
    echo "x,y"
    echo "100,100"
    for ((i = 1; i < N; i++)); do echo "$((200 + i % 100)),$((40 + i / 100))"; done
} >"$E2E_TMP/path.csv"
"$E2E_PROGRAM" import "$E2E_TMP/path.csv" -o "$E2E_TMP/path.zep" || e2e_fail "import failed"

# Starts the playback; sets APP_PID and MAIN_WID.
start_play() {
    local i wid
    : >"$E2E_TMP/app.log"
    "$E2E_PROGRAM" play "$E2E_TMP/path.zep" >>"$E2E_TMP/app.log" 2>&1 &
    APP_PID=$!
    e2e_on_exit "e2e_stop_program $APP_PID '$E2E_PROGRAM'"
    for i in $(seq 100); do
        for wid in $(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null || true); do
            if [[ "$(xdotool getwindowname "$wid" 2>/dev/null)" =~ ^zeptool\ -\ [0-9]+/$N$ ]]; then
                MAIN_WID=$wid
                return 0
            fi
        done
        sleep 0.1
    done
    e2e_fail "the playback window did not appear"
}

# The number of points shown, from the title "zeptool - k/N".
shown() {
    local title
    title=$(e2e_title)
    [[ "$title" =~ ^zeptool\ -\ ([0-9]+)/$N$ ]] || e2e_fail "title '$title' is not 'zeptool - k/$N'"
    echo "${BASH_REMATCH[1]}"
}

# The colour of one canvas pixel as #RRGGBB, from a photograph of the window.
pixel() {
    import -window "$MAIN_WID" "$E2E_TMP/shot.png"
    convert "$E2E_TMP/shot.png" -depth 8 txt:- | sed -n "s/^$1,$2: .*\(#[0-9A-F]\{6\}\).*/\1/p"
}

# Waits until canvas pixel (X,Y) shows COLOUR; fails with MESSAGE otherwise.
expect_pixel() {
    local x=$1 y=$2 colour=$3 message=$4 i got
    for i in $(seq 50); do
        got=$(pixel "$x" "$y")
        [ "$got" = "$colour" ] && return 0
        sleep 0.1
    done
    e2e_fail "$message: pixel ($x,$y) is $got, expected $colour"
}

# Waits until the count holds still for 0.3 s, as it does once a pause has
# arrived; a count that never stops fails.
wait_until_still() {
    local i a b
    for i in $(seq 30); do
        a=$(shown)
        sleep 0.3
        b=$(shown)
        [ "$a" -eq "$b" ] && return 0
    done
    e2e_fail "$1: the title kept counting, now $(shown)"
}

start_play
e2e_focus "$MAIN_WID"
first=$(shown)
sleep 0.6
second=$(shown)
[ "$second" -gt "$first" ] || e2e_fail "the title did not count on: $first, then $second"
e2e_note "playing: $first, then $second points"

xdotool key space
wait_until_still "Space did not pause"
paused=$(shown)
sleep 0.6
[ "$(shown)" -eq "$paused" ] || e2e_fail "Space did not pause: $paused, then $(shown)"
e2e_note "paused at $paused"

xdotool key Right
e2e_expect_title "zeptool - $((paused + 1))/$N"
xdotool key Right
e2e_expect_title "zeptool - $((paused + 2))/$N"

# Home while paused: back to the empty canvas, still paused.
xdotool key Home
e2e_expect_title "zeptool - 0/$N"
expect_pixel 99 99 "#000000" "after Home the first dot is still there"
# The frame is drawn: the default border is 30, so column 29 is grey.
expect_pixel 29 100 "#808080" "no frame after Home"
sleep 0.4
[ "$(shown)" -eq 0 ] || e2e_fail "playback went on after Home while paused"
xdotool key Right
e2e_expect_title "zeptool - 1/$N"
expect_pixel 99 99 "#F2F2F2" "the first step shows no dot centre"
# Only the first dot: the second point's dot is not there yet.
expect_pixel 200 40 "#000000" "a step stamped more than one point"

xdotool key space
sleep 0.6
[ "$(shown)" -gt 1 ] || e2e_fail "Space did not resume"
e2e_note "resumed: $(shown) points"

xdotool key Escape
e2e_expect_exit
e2e_note "Escape ended it"

# The close request a window manager sends for the close box.
openbox --sm-disable >"$E2E_TMP/openbox.log" 2>&1 &
OPENBOX_PID=$!
e2e_on_exit "kill $OPENBOX_PID; wait $OPENBOX_PID"
for i in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    [ "$i" -eq 100 ] && e2e_fail "openbox did not start: $(cat "$E2E_TMP/openbox.log")"
    sleep 0.1
done
start_play
for i in $(seq 50); do
    xprop -id "$MAIN_WID" _NET_FRAME_EXTENTS 2>/dev/null | grep -q ' = ' && break
    sleep 0.1
done
e2e_focus "$MAIN_WID"
xdotool key alt+F4
e2e_expect_exit
e2e_note "the window manager's close ended it"
echo "PASS"
