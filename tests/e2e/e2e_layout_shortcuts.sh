#!/usr/bin/env bash
# Ctrl+1, Ctrl+2 and Ctrl+3 select Mouse, Key(inertia) and Key(fixed) by the
# key, not by the character it types: on the French layout the main
# keyboard's digit keys give "&", "é" and '"' unshifted, and Ctrl with them
# still selects the modes. Ctrl+Shift with those keys, Ctrl with keypad
# digits (Num Lock on or off), Ctrl+Alt and the bare key select nothing. The
# US layout behaves the same. The mode shows in what the arrow keys do.
# Usage: e2e_layout_shortcuts.sh PROGRAM
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "${1:-}"
PRESS_KEYS=$(dirname "${BASH_SOURCE[0]}")/press_keys.py
command -v setxkbmap >/dev/null || test_fail "setxkbmap is missing (scripts/packages.txt installs it)"
/usr/bin/python3 -c 'import Xlib' 2>/dev/null || test_fail "python3-xlib is missing (scripts/packages.txt installs it)"

# Physical keys by their key codes (evdev): the keys themselves, whatever
# the layout makes of them.
CTRL=37 SHIFT=50 ALT=64 NUM_LOCK=77
MAIN_1=10 MAIN_2=11 MAIN_3=12 PAD_1=87 PAD_2=88

e2e_start_xvfb
[ "$(setxkbmap -query | sed -n 's/^rules: *//p')" = evdev ] || test_skip "the X server's key codes are not evdev's"
APP_DIR=$E2E_TMP/app
e2e_install_copy "$APP_DIR" zeptra
printf 'll=4\r\nSCX=320\r\nSCY=240\r\nsp=8\r\nZEPBRD=30\r\n' >"$APP_DIR/zeptra.ini"
e2e_launch "$APP_DIR/zeptra"
e2e_locate_canvas 300
e2e_focus "$MAIN_WID"
# A left press puts the cursor at (190,150); the key modes steer it from there.
e2e_pointer_to 190,150
xdotool click 1
e2e_expect_title "zeptra - (190:150)"

# Sets COUNT, X and Y from the title "zeptra - N (x:y)" or "zeptra - (x:y)".
read_title() {
    local title
    title=$(e2e_title)
    [[ $title =~ ^zeptra\ -\ ([0-9]+\ )?\((-?[0-9]+):(-?[0-9]+)\)$ ]] || test_fail "unexpected title '$title'"
    COUNT=${BASH_REMATCH[1]:-0} X=${BASH_REMATCH[2]} Y=${BASH_REMATCH[3]}
}
# Waits until the title has not changed for half a second.
wait_title_still() {
    e2e_wait_still --or-return 25 "the title to hold still" 0.5 e2e_title ||
        test_fail "the title keeps changing"
}
# Prints the mode in force, from what holding an arrow key does: Mouse mode
# places nothing; Key(fixed) moves exactly sp = 8 pixels for every point it
# places; Key(inertia) speeds up from 1 and coasts, so it covers less.
mode_now() {
    local arrow before_count before_x moved placed
    read_title
    before_count=$COUNT before_x=$X
    arrow=Right
    [ "$X" -gt 190 ] && arrow=Left  # stay well inside the canvas
    e2e_focus "$MAIN_WID"
    # Held across several 32 ms ticks on purpose.
    xdotool keydown "$arrow"
    sleep 0.25
    xdotool keyup "$arrow"
    wait_title_still
    read_title
    placed=$((COUNT - before_count)) moved=$((X - before_x))
    moved=${moved#-}
    if [ "$placed" -eq 0 ]; then
        echo Mouse
    elif [ "$moved" -eq $((8 * placed)) ]; then
        echo "Key(fixed)"
    else
        echo "Key(inertia)"
    fi
}
# Presses the chords (key codes joined by +) on the main window and checks
# the mode that follows.
expect_mode_after() {
    local want=$1 got
    shift
    e2e_focus "$MAIN_WID"
    /usr/bin/python3 "$PRESS_KEYS" "$@" || test_fail "could not press $*"
    e2e_wait_handled "$MAIN_WID"
    got=$(mode_now)
    [ "$got" = "$want" ] || test_fail "layout $LAYOUT, keys $*: the mode is $got, expected $want"
}

for LAYOUT in fr us; do
    test_note "layout $LAYOUT"
    setxkbmap "$LAYOUT" || test_fail "setxkbmap $LAYOUT failed"
    e2e_wait_handled "$MAIN_WID"  # the program has taken the new layout
    expect_mode_after Mouse "$CTRL+$MAIN_1"
    expect_mode_after "Key(inertia)" "$CTRL+$MAIN_2"
    expect_mode_after "Key(fixed)" "$CTRL+$MAIN_3"
    # From Key(fixed), nothing of these may pick another mode.
    expect_mode_after "Key(fixed)" "$CTRL+$SHIFT+$MAIN_1"
    expect_mode_after "Key(fixed)" "$CTRL+$SHIFT+$MAIN_2"
    expect_mode_after "Key(fixed)" "$CTRL+$ALT+$MAIN_1"
    expect_mode_after "Key(fixed)" "$MAIN_2"
    expect_mode_after "Key(fixed)" "$CTRL+$PAD_1" "$CTRL+$PAD_2"
    expect_mode_after "Key(fixed)" "$NUM_LOCK" "$CTRL+$PAD_1" "$CTRL+$PAD_2" "$NUM_LOCK"
    expect_mode_after "Key(inertia)" "$CTRL+$MAIN_2"
    expect_mode_after Mouse "$CTRL+$MAIN_1"
    # Ctrl+Shift with the key of 3 is not Ctrl+3 either.
    expect_mode_after Mouse "$CTRL+$SHIFT+$MAIN_3"
done
e2e_menu_exit
e2e_expect_exit
echo "ok"
