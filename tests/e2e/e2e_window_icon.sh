#!/usr/bin/env bash
# The main window carries the program's icon (_NET_WM_ICON, read by window
# managers and task bars), every size built into the program, each pixel as
# in the icon's image; the dialogs, the error box and the save dialog, with
# a caption and a close box only, carry none.
# Usage: e2e_window_icon.sh PROGRAM
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "${1:-}"
command -v xprop >/dev/null || test_fail "xprop is missing (scripts/packages.txt installs it)"
ICONS=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../app/icons" && pwd)

# The icon property of WID as numbers, one a line: width, height, then
# width x height pixels as ARGB, for each size in turn.
icon_numbers() {
    xprop -id "$1" -notype -f _NET_WM_ICON 32c ' = $0+\n' _NET_WM_ICON |
        sed -n 's/^_NET_WM_ICON = //p' | tr -d ' ' | tr ',' '\n'
}
# The sizes the property holds, "16 32 ..." (all are square).
icon_sizes() {
    awk 'BEGIN { at = 1 } NR == at { w = $1 } NR == at + 1 { printf "%s%dx%d", sep, w, $1; sep = " "; at += 2 + w * $1 }'
}
# The pixels of the SIZE entry as rrggbbaa hex, one a line.
icon_pixels() {
    local size=$1
    awk -v want="$size" 'BEGIN { at = 1 }
        NR == at { w = $1 } NR == at + 1 { h = $1; first = at + 2; last = at + 1 + w * h; keep = (w == want); at = last + 1; next }
        keep && NR >= first && NR <= last {
            v = $1 + 0; a = int(v / 16777216) % 256; r = int(v / 65536) % 256; g = int(v / 256) % 256; b = v % 256
            printf "%02x%02x%02x%02x\n", r, g, b, a }'
}
# The image's pixels the same way.
image_pixels() { convert "$1" -depth 8 rgba:- | xxd -p -c 4; }
# Whether two pixel lists show the same picture: the same count, each alpha
# equal and each colour, weighted by its alpha, within 1 (Qt keeps icons
# premultiplied, so a nearly transparent pixel's own colour is not kept).
same_picture() {
    paste -d ' ' "$1" "$2" | awk '
        function v(s, i) { return 16 * (index(H, substr(s, i, 1)) - 1) + index(H, substr(s, i + 1, 1)) - 1 }
        BEGIN { H = "0123456789abcdef" }
        NF != 2 { bad = 1; exit }
        { if (v($1, 7) != v($2, 7)) { bad = 1; exit }
          for (i = 1; i <= 5; i += 2) {
              d = (v($1, i) - v($2, i)) * v($1, 7) / 255
              if (d > 1 || d < -1) { bad = 1; exit } } }
        END { exit bad }'
}

check_icon() {
    local wid=$1 what=$2 numbers size
    numbers=$(icon_numbers "$wid")
    [ -n "$numbers" ] || test_fail "the $what has no _NET_WM_ICON"
    [ "$(icon_sizes <<<"$numbers")" = "16x16 32x32 48x48 64x64 128x128" ] ||
        test_fail "the $what's icon has the sizes $(icon_sizes <<<"$numbers")"
    for size in 16 32 128; do
        same_picture <(icon_pixels "$size" <<<"$numbers") <(image_pixels "$ICONS/zeptra-$size.png") ||
            test_fail "the $what's ${size}x$size icon differs from app/icons/zeptra-$size.png"
    done
    test_note "the $what carries the icon"
}

e2e_start_xvfb

expect_no_icon() {
    local property
    property=$(xprop -id "$1" _NET_WM_ICON)
    [[ $property == *"not found"* ]] || test_fail "the $2 carries an icon: ${property:0:80}"
    test_note "the $2 carries no icon"
}

e2e_install_copy "$E2E_TMP/app" ZEPTRA  # its error box is titled "Zeptra"
e2e_launch "$E2E_TMP/app/ZEPTRA"
check_icon "$MAIN_WID" "main window"

for dialog in "F3 option" "F4 Size"; do
    read -r key caption <<<"$dialog"
    e2e_open_dialog "$key" "$caption"
    expect_no_icon "$DIALOG" "$caption dialog"
    xdotool key alt+F4
    e2e_wait_gone "$DIALOG" || test_fail "Alt+F4 left the $caption dialog open"
done

# An error box: a text that is no number, confirmed.
e2e_open_dialog F3 option
xdotool type x
xdotool key Tab Tab Return
BOX=$(e2e_wait_window Zeptra "$MAIN_WID") || test_fail "no error box appeared"
expect_no_icon "$BOX" "error box"
e2e_focus "$BOX"
xdotool key Return
e2e_wait_gone "$BOX" || test_fail "Return left the error box open"

e2e_focus "$MAIN_WID"
xdotool key F2
SAVE=$(e2e_wait_window "Save As") || test_fail "F2 opened no save dialog"
expect_no_icon "$SAVE" "save dialog"
echo "passed"
