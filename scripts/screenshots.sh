#!/usr/bin/env bash
# Re-takes the README's screenshots from the built program under Xvfb with
# openbox (so the windows have their frames): docs/zeptra.png (a recorded
# spiral), docs/option-dialog.png (F3) and docs/size-dialog.png (F4).
#   scripts/screenshots.sh [PROGRAM]     (default build/app/zeptra)
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/tests/e2e/lib.sh"
e2e_init "${1:-$root/build/app/zeptra}"
e2e_start_xvfb
openbox --sm-disable >"$E2E_TMP/openbox.log" 2>&1 &
e2e_on_exit "kill $!"
for i in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    [ "$i" -eq 100 ] && e2e_fail "openbox did not start: $(cat "$E2E_TMP/openbox.log")"
    sleep 0.1
done

# Default settings, except that every drag event places a point.
e2e_install_copy "$E2E_TMP/app" zeptra
printf 'll=1\r\nSCX=320\r\nSCY=240\r\nsp=8\r\nZEPBRD=30\r\n' >"$E2E_TMP/app/zeptra.ini"
e2e_launch "$E2E_TMP/app/zeptra"

# Sets X, Y, WIDTH, HEIGHT of a window without its frame, in screen
# coordinates (under a window manager xdotool's own geometry is off by the
# frame), and FRAME to the crop geometry of the window with its frame.
geometry_of() {
    local info extents left right top bottom
    info=$(xwininfo -id "$1")
    X=$(sed -n 's/ *Absolute upper-left X: *//p' <<<"$info")
    Y=$(sed -n 's/ *Absolute upper-left Y: *//p' <<<"$info")
    WIDTH=$(sed -n 's/ *Width: *//p' <<<"$info")
    HEIGHT=$(sed -n 's/ *Height: *//p' <<<"$info")
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ' ')
    IFS=, read -r left right top bottom <<<"${extents:-0,0,0,0}"
    FRAME="$((WIDTH + left + right))x$((HEIGHT + top + bottom))+$((X - left))+$((Y - top))"
}
shoot() {
    sleep 0.5  # let the window paint
    geometry_of "$1"
    import -window root -crop "$FRAME" +repage "$root/docs/$2"
    echo "docs/$2 ($FRAME)"
}

# A spiral drag from the centre of the 380 x 300 canvas outwards.
e2e_focus "$MAIN_WID"
geometry_of "$MAIN_WID"
left=$X top=$((Y + HEIGHT - 300))
points=$(awk 'BEGIN { for (i = 0; i <= 150; i++) { a = i * 0.09; r = 4 + i * 0.75;
    printf "%d %d\n", 190 + r * cos(a), 150 + r * sin(a) } }')
first=1
while read -r px py; do
    xdotool mousemove --sync $((left + px)) $((top + py)) 2>/dev/null || xdotool mousemove $((left + px)) $((top + py))
    if [ -n "$first" ]; then xdotool mousedown 1; first=; fi
    sleep 0.02
done <<<"$points"
xdotool mouseup 1
shoot "$MAIN_WID" zeptra.png

# key | dialog caption | file | Tab presses from the first edit to Cancel
for dialog in "F3|option|option-dialog.png|3" "F4|Size|size-dialog.png|4"; do
    IFS='|' read -r key caption file tabs <<<"$dialog"
    e2e_focus "$MAIN_WID"
    xdotool key "$key"
    wid=$(e2e_wait_window "$caption" "$MAIN_WID") || e2e_fail "$key opened no '$caption' dialog"
    e2e_focus "$wid"
    shoot "$wid" "$file"
    for ((i = 0; i < tabs; i++)); do xdotool key Tab; done
    xdotool key Return
    e2e_wait_gone "$wid" || e2e_fail "Cancel did not close the $caption dialog"
done
