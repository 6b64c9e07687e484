#!/usr/bin/env bash
# zeptool play under Xvfb with real X key presses: the title counts the
# points as they are stamped, Space pauses and resumes, Right steps one
# point while paused and Left one point back, End jumps to the last point,
# Home starts again from the empty canvas, Escape ends the program; --loop
# starts again after the last point. Then, under a window manager, the window's close request
# (Alt+F4 in openbox, as the close box sends it) ends it too.
# Usage: e2e_zeptool_play.sh PATH_TO_BUILT_ZEPTOOL
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "${1:-}"
for tool in openbox xprop; do
    command -v "$tool" >/dev/null || test_fail "$tool is missing (scripts/packages.txt installs it)"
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
"$E2E_PROGRAM" import "$E2E_TMP/path.csv" -o "$E2E_TMP/path.zep" || test_fail "import failed"

# Starts the playback of FILE (default path.zep) with the options given;
# sets APP_PID and MAIN_WID.
start_play() {
    local file="${1:-$E2E_TMP/path.zep}"
    shift || true
    : >"$E2E_TMP/app.log"
    "$E2E_PROGRAM" play "$file" "$@" >>"$E2E_TMP/app.log" 2>&1 &
    APP_PID=$!
    test_on_exit "e2e_stop_program $APP_PID '$E2E_PROGRAM'"
    e2e_wait_for --or-return --while-running "$APP_PID" 20 "the playback window" playback_window_shown ||
        test_fail "the playback window did not appear"
}
# Sets MAIN_WID to the window titled "zeptool - k/N" if it is shown now.
playback_window_shown() {
    local wid
    for wid in $(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null || true); do
        if [[ "$(xdotool getwindowname "$wid" 2>/dev/null)" =~ ^zeptool\ -\ [0-9]+/$N$ ]]; then
            MAIN_WID=$wid
            return 0
        fi
    done
    return 1
}

# The number of points shown, from the title "zeptool - k/N".
shown() {
    local title
    title=$(e2e_title)
    [[ "$title" =~ ^zeptool\ -\ ([0-9]+)/$N$ ]] || test_fail "title '$title' is not 'zeptool - k/$N'"
    echo "${BASH_REMATCH[1]}"
}

# The colour of one canvas pixel as #RRGGBB, from a photograph of the window.
pixel() {
    import -window "$MAIN_WID" "$E2E_TMP/shot.png"
    convert "$E2E_TMP/shot.png" -depth 8 txt:- | sed -n "s/^$1,$2: .*\(#[0-9A-F]\{6\}\).*/\1/p"
}

# Sets GOT to the colour of canvas pixel (X,Y); succeeds when it is COLOUR.
pixel_is() {
    GOT=$(pixel "$1" "$2")
    [ "$GOT" = "$3" ]
}
# Waits until canvas pixel (X,Y) shows COLOUR; fails with MESSAGE otherwise.
expect_pixel() {
    local x=$1 y=$2 colour=$3 message=$4
    GOT=""
    e2e_wait_for --or-return 20 "pixel ($x,$y) to be $colour" pixel_is "$x" "$y" "$colour" ||
        test_fail "$message: pixel ($x,$y) is $GOT, expected $colour"
}

# Waits until the count holds still for 0.3 s, as it does once a pause has
# arrived; a count that never stops fails.
wait_until_still() {
    e2e_wait_still --or-return 20 "the count to hold still" 0.3 shown ||
        test_fail "$1: the title kept counting, now $(shown)"
}
# Succeeds when the title counts more than COUNT points.
shows_more_than() { [ "$(shown)" -gt "$1" ]; }

start_play
e2e_focus "$MAIN_WID"
first=$(shown)
e2e_wait_for --or-return 20 "the title to count on" shows_more_than "$first" ||
    test_fail "the title did not count on: $first, then $(shown)"
second=$(shown)
test_note "playing: $first, then $second points"

xdotool key space
wait_until_still "Space did not pause"
paused=$(shown)
# Paused, it must not count on for a while.
e2e_expect_unchanged_for 0.6 "Space did not pause: the count" shown
test_note "paused at $paused"

xdotool key Right
e2e_expect_title "zeptool - $((paused + 1))/$N"
xdotool key Right
e2e_expect_title "zeptool - $((paused + 2))/$N"
xdotool key Left
e2e_expect_title "zeptool - $((paused + 1))/$N"
# End: every point, still paused.
xdotool key End
e2e_expect_title "zeptool - $N/$N"
sleep 0.4
[ "$(shown)" -eq "$N" ] || test_fail "End did not stay at the last point"

# Home while paused: back to the empty canvas, still paused.
xdotool key Home
e2e_expect_title "zeptool - 0/$N"
expect_pixel 99 99 "#000000" "after Home the first dot is still there"
# The frame is drawn: the default border is 30, so column 29 is grey.
expect_pixel 29 100 "#808080" "no frame after Home"
# Still paused: nothing is stamped for a while.
e2e_expect_unchanged_for 0.4 "playback went on after Home while paused: the count" shown
xdotool key Right
e2e_expect_title "zeptool - 1/$N"
expect_pixel 99 99 "#F2F2F2" "the first step shows no dot centre"
# Only the first dot: the second point's dot is not there yet.
expect_pixel 200 40 "#000000" "a step stamped more than one point"

xdotool key space
e2e_wait_for --or-return 20 "the title to count on" shows_more_than 1 ||
    test_fail "Space did not resume"
test_note "resumed: $(shown) points"

xdotool key Escape
e2e_expect_exit
test_note "Escape ended it"

# --loop on a path of 5 points: after 5/5 the title shows 1/5 again, then
# counts on.
N=5
printf 'x,y\n100,100\n110,100\n120,100\n130,100\n140,100\n' >"$E2E_TMP/short.csv"
"$E2E_PROGRAM" import "$E2E_TMP/short.csv" -o "$E2E_TMP/short.zep" || test_fail "import failed"
start_play "$E2E_TMP/short.zep" --loop --speed 0.5
e2e_focus "$MAIN_WID"
shows_less_than_before() {
    local now
    now=$(shown)
    if [ "$now" -lt "$LAST" ]; then return 0; fi
    LAST=$now
    return 1
}
LAST=0
e2e_wait_for --or-return 20 "the title to count round the end" shows_less_than_before ||
    test_fail "--loop did not start again: the title stays at $(shown)"
test_note "looped: back to $(shown) after $LAST"
xdotool key Escape
e2e_expect_exit
N=3000

# The close request a window manager sends for the close box.
e2e_start_openbox
start_play
# Alt+F4 is openbox's once it manages the window.
e2e_wait_for --or-return 20 "the playback window's frame" e2e_framed "$MAIN_WID" ||
    test_fail "openbox put no frame around the playback window"
e2e_focus "$MAIN_WID"
xdotool key alt+F4
e2e_expect_exit
test_note "the window manager's close ended it"
echo "PASS"
