#!/usr/bin/env bash
# Recording over a background picture, under Xvfb with real X input: a test
# pattern (distinct corners and edges, an alpha ramp) on canvases larger and
# smaller than the picture, border 0 and --dim included; every pixel of the
# window's canvas is compared with the pixel rule. A drag stamps its dots
# over the picture, Reset and Canvas Size draw it anew. Then every picture
# that cannot be shown: one error box naming the file and the cause, and the
# plain canvas after it.
# Usage: e2e_background.sh PROGRAM
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "${1:-}"
e2e_start_xvfb
PATTERN="$E2E_PYTHON $E2E_LIB_DIR/background_pattern.py"
APP_DIR=$E2E_TMP/app
# Named so that its error box is titled "Zeptra", apart from the main window.
e2e_install_copy "$APP_DIR" ZEPTRA
STAGE=$E2E_TMP/stage.png
$PATTERN make "$STAGE" 200 150

# settings WIDTH HEIGHT BORDER: the settings file the next start reads, with
# a drag interval of 1.
settings() {
    printf 'll=1\r\nSCX=%s\r\nSCY=%s\r\nsp=8\r\nZEPBRD=%s\r\n' "$1" "$2" "$3" >"$APP_DIR/zeptra.ini"
}
# canvas_is WHAT CW CH BORDER PW PH DIM [X,Y ...]: the window's whole canvas
# is, pixel for pixel, what the rule gives (PW 0: no picture).
canvas_is() {
    local what=$1 cw=$2 ch=$3 border=$4
    shift
    local width=$((2 * border + cw)) height=$((2 * border + ch))
    e2e_wait_handled
    import -window root -crop "${width}x${height}+${CANVAS_X}+${CANVAS_Y}" +repage -depth 8 "rgb:$E2E_TMP/shot.rgb"
    $PATTERN check "$E2E_TMP/shot.rgb" "$@" >"$E2E_TMP/check.txt" ||
        test_fail "$what: $(cat "$E2E_TMP/check.txt")"
}
close_program() {
    e2e_focus "$MAIN_WID"
    xdotool key ctrl+2
    xdotool keydown Escape
    e2e_expect_exit
    xdotool keyup Escape
}

test_note "the first-run canvas, larger than the picture; a drag; Reset; Canvas Size"
settings 320 240 30
e2e_launch "$APP_DIR/ZEPTRA" --background "$STAGE"
e2e_locate_canvas 300
e2e_wait_for 20 "the picture's corner at (30,30)" e2e_screen_pixel_is $((CANVAS_X + 30)) $((CANVAS_Y + 30)) "255,0,0"
canvas_is "first-run canvas" 320 240 30 200 150 0
# A stroke over the picture, over its edge and onto the black beyond it.
e2e_drag 40,40 44,42 48,44 120,100 228,178 240,190
canvas_is "after the drag" 320 240 30 200 150 0 40,40 44,42 48,44 120,100 228,178 240,190
e2e_save_as "$APP_DIR/stroke"
e2e_wait_for 20 "the point file" test -s "$APP_DIR/stroke.zep"
# The points are canvas pixels: picture pixel (10,10) is saved as (40,40).
e2e_expect_point_file "$APP_DIR/stroke.zep" 40,40 44,42 48,44 120,100 228,178 240,190
e2e_focus "$MAIN_WID"
xdotool key F1
canvas_is "after Reset" 320 240 30 200 150 0

# Canvas Size: a drawable area smaller than the picture, border 0.
e2e_open_dialog F4 Size
xdotool type --delay 30 "120"
xdotool key Tab
xdotool type --delay 30 "90"
xdotool key Tab
xdotool type --delay 30 "0"
xdotool key Tab Return
e2e_wait_gone "$DIALOG" || test_fail "Enter on OK left the size dialog open"
e2e_wait_for 20 "the window's new width" e2e_main_width_is 120
e2e_locate_canvas 90
canvas_is "Canvas Size 120 x 90, border 0" 120 90 0 200 150 0
close_program
# The picture is no setting: the settings file holds the five keys alone.
want=$(printf 'll=1\r\nSCX=120\r\nSCY=90\r\nsp=8\r\nZEPBRD=0\r\n' | xxd -p | tr -d '\n')
[ "$(e2e_file_hex "$APP_DIR/zeptra.ini")" = "$want" ] || test_fail "zeptra.ini is $(e2e_file_hex "$APP_DIR/zeptra.ini")"

test_note "the picture's name alone, as a file manager passes it, with --dim"
settings 150 100 7
e2e_launch "$APP_DIR/ZEPTRA" --dim 35 "$STAGE"
e2e_locate_canvas 114
canvas_is "picture larger than a 150 x 100 canvas, dim 35" 150 100 7 200 150 35
close_program

test_note "pictures that cannot be shown: one error box, then the plain canvas"
BAD=$E2E_TMP/bad
mkdir -p "$BAD/folder.png"
echo "no picture here" >"$BAD/text.png"
head -c 20000 "$STAGE" >"$BAD/cut.png"
convert "$STAGE" -quality 90 "$BAD/whole.jpg"
head -c $(($(stat -c %s "$BAD/whole.jpg") / 2)) "$BAD/whole.jpg" >"$BAD/cut.jpg"
$PATTERN huge "$BAD/huge.png"
cp "$STAGE" "$BAD/locked.png"
chmod 000 "$BAD/locked.png"
settings 320 240 30
# the picture | the box's text after the name
while IFS='|' read -r name cause; do
    if [ "$name" = locked.png ] && e2e_is_root; then
        test_note "skipped the unreadable file: root reads every file"
        continue
    fi
    e2e_start_program "$APP_DIR/ZEPTRA" --background "$BAD/$name"
    MAIN_WID=
    e2e_dismiss_error_box Zeptra "$BAD/$name: $cause."
    MAIN_WID=$(e2e_wait_window "zeptra") || test_fail "$name: the main window did not appear after the box"
    e2e_locate_canvas 300
    e2e_expect_first_run_canvas "$name: "
    canvas_is "$name: the plain canvas" 320 240 30 0 0 0
    close_program
done <<'TABLE'
missing.png|No such file or directory
locked.png|Permission denied
folder.png|Is a directory
text.png|not a picture zeptra can read
cut.png|not a picture zeptra can read
cut.jpg|not a picture zeptra can read
huge.png|larger than 256 MB decoded
TABLE
# A name with a blank is quoted, as every message of both programs names a file.
e2e_start_program "$APP_DIR/ZEPTRA" --background "$BAD/no such.png"
MAIN_WID=
e2e_dismiss_error_box Zeptra "'$BAD/no such.png': No such file or directory."
MAIN_WID=$(e2e_wait_window "zeptra") || test_fail "no such.png: the main window did not appear after the box"
e2e_locate_canvas 300
close_program
# The whole JPEG is a picture: the rows above fail for the cut alone.
e2e_launch "$APP_DIR/ZEPTRA" --background "$BAD/whole.jpg"
e2e_expect_no_box Zeptra
close_program

echo "e2e_background: the picture on the canvas and every refusal checked"
