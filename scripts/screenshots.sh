#!/usr/bin/env bash
# Re-takes the README's screenshots from the built program under Xvfb with
# openbox (so the windows have their frames): docs/zeptra.png (a recorded
# spiral), docs/option-dialog.png (F3), docs/size-dialog.png (F4) and
# docs/background.png (a flight recorded over a stage picture drawn here).
#   scripts/screenshots.sh [PROGRAM]     (default build/app/zeptra)
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/tests/e2e/lib.sh"
e2e_init "${1:-$root/build/app/zeptra}"
e2e_start_xvfb
e2e_start_openbox

# Default settings, except that every drag event places a point.
e2e_install_copy "$E2E_TMP/app" zeptra
printf 'll=1\r\nSCX=320\r\nSCY=240\r\nsp=8\r\nZEPBRD=30\r\n' >"$E2E_TMP/app/zeptra.ini"
e2e_launch "$E2E_TMP/app/zeptra"

# Sets X, Y, WIDTH, HEIGHT of a window without its frame, in screen
# coordinates (under a window manager xdotool's own geometry is off by the
# frame), and FRAME to the crop geometry of the window with its frame.
geometry_of() {
    local extents left right top bottom
    e2e_client_geometry "$1"
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ' ')
    IFS=, read -r left right top bottom <<<"${extents:-0,0,0,0}"
    FRAME="$((WIDTH + left + right))x$((HEIGHT + top + bottom))+$((X - left))+$((Y - top))"
}
# The window WID with its frame, photographed into FILE; prints the
# picture's pixel signature.
picture_of() {
    geometry_of "$1"
    import -window root -crop "$FRAME" +repage "$2" && identify -format '%#' "$2"
}
# Photographs window WID into docs/FILE once openbox has framed it and the
# picture holds still (the window and its frame painted).
shoot() {
    e2e_wait_for 20 "openbox to frame window $1" e2e_framed "$1"
    e2e_wait_still 20 "window $1 to be painted" 0.3 picture_of "$1" "$root/docs/$2"
    geometry_of "$1"
    echo "docs/$2 ($FRAME)"
}

# A spiral drag from the centre of the 380 x 300 canvas outwards, each point
# waited for in the title (a point the same as the one before is left out:
# the pointer would not move).
e2e_focus "$MAIN_WID"
e2e_wait_for 20 "openbox to frame the main window" e2e_framed "$MAIN_WID"
geometry_of "$MAIN_WID"
# shellcheck disable=SC2034  # e2e_drag reads them
CANVAS_X=$X CANVAS_Y=$((Y + HEIGHT - 300))
mapfile -t points < <(awk 'BEGIN { for (i = 0; i <= 150; i++) { a = i * 0.09; r = 4 + i * 0.75;
    p = sprintf("%d,%d", 190 + r * cos(a), 150 + r * sin(a)); if (p != last) print p; last = p } }')
e2e_drag "${points[@]}"
shoot "$MAIN_WID" zeptra.png

# key | dialog caption | file | Tab presses from the first edit to Cancel
for dialog in "F3|option|option-dialog.png|3" "F4|Size|size-dialog.png|4"; do
    IFS='|' read -r key caption file tabs <<<"$dialog"
    e2e_focus "$MAIN_WID"
    xdotool key "$key"
    wid=$(e2e_wait_window "$caption" "$MAIN_WID") || test_fail "$key opened no '$caption' dialog"
    e2e_focus "$wid"
    shoot "$wid" "$file"
    for ((i = 0; i < tabs; i++)); do xdotool key Tab; done
    xdotool key Return
    e2e_wait_gone "$wid" || test_fail "Cancel did not close the $caption dialog"
done

# A flight recorded over a stage: sky, ground, three platforms with two
# enemies and a coin, a wall with a door, drawn here at the size of the
# drawable area (320 x 240), so that the canvas matches it.
# Escape held in a key mode closes the first one.
e2e_focus "$MAIN_WID"
xdotool key ctrl+2
xdotool keydown Escape
e2e_expect_exit
xdotool keyup Escape
convert -size 320x240 gradient:'#1c2b55'-'#5b7fbf' \
    -fill '#3b2a1a' -draw 'rectangle 0,205 319,239' -fill '#4f8a2b' -draw 'rectangle 0,200 319,206' \
    -fill '#6b4a2a' -draw 'rectangle 40,150 110,160' -draw 'rectangle 150,110 220,120' \
    -draw 'rectangle 240,160 300,170' -fill '#7a7a86' -draw 'rectangle 290,60 319,200' \
    -fill '#c89a3a' -draw 'rectangle 296,160 312,200' -fill '#d04040' -draw 'circle 75,140 81,140' \
    -draw 'circle 185,100 191,100' -fill '#f0e060' -draw 'circle 270,150 274,150' \
    -fill '#ffffff' -draw 'circle 40,40 52,40' -draw 'circle 56,44 66,44' "$E2E_TMP/stage.png"
e2e_launch "$E2E_TMP/app/zeptra" --background "$E2E_TMP/stage.png"
e2e_focus "$MAIN_WID"
e2e_wait_for 20 "openbox to frame the main window" e2e_framed "$MAIN_WID"
geometry_of "$MAIN_WID"
# shellcheck disable=SC2034  # e2e_drag reads them
CANVAS_X=$X CANVAS_Y=$((Y + HEIGHT - 300))
# From the left over the first enemy and the high platform, down past the
# coin to the door: canvas pixels, the picture's plus the border of 30.
mapfile -t points < <(awk 'BEGIN { for (i = 0; i <= 90; i++) { x = 20 + i * 3; y = 95 - 45 * sin(i * 0.07) + i * 0.9;
    p = sprintf("%d,%d", 30 + x, 30 + y); if (p != last) print p; last = p } }')
e2e_drag "${points[@]}"
shoot "$MAIN_WID" background.png
