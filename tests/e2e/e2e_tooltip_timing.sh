#!/usr/bin/env bash
# The Option dialog's tooltips: with the pointer resting on an edit the tip
# appears after 500 ms and goes after 2500 ms on its own. Each round is
# measured from the X server's side (the tip window's mapping and unmapping)
# and printed. A precise timer never ends early, so no round may show the
# tip before 495 ms; a coarse timer, allowed 5 %, shows it as early as
# 475 ms in some of the rounds. Late rounds are allowed for (a loaded
# machine delays any timer), up to bounds that only catch a tip that comes
# or goes at quite another time.
# Usage: e2e_tooltip_timing.sh PROGRAM
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "${1:-}"
TOOLTIP_TIMING=$(dirname "${BASH_SOURCE[0]}")/tooltip_timing.py
/usr/bin/python3 -c 'import Xlib' 2>/dev/null || test_fail "python3-xlib is missing (scripts/packages.txt installs it)"

e2e_start_xvfb
e2e_install_copy "$E2E_TMP/app" zeptra
e2e_launch "$E2E_TMP/app/zeptra"
e2e_focus "$MAIN_WID"
xdotool key F3
DIALOG=$(e2e_wait_window option "$MAIN_WID") || test_fail "F3 opened no option dialog"
e2e_focus "$DIALOG"
eval "$(xdotool getwindowgeometry --shell "$DIALOG")"
# Rounds over each edit: the second edit's tip only needs to be seen.
for edit in EdtL EdtSp; do
    # The middle of the edit, and a resting place in the dialog off the edits.
    case $edit in
    EdtL) target="$((X + 60)) $((Y + 18))" ROUNDS=8 ;;
    EdtSp) target="$((X + 60)) $((Y + 50))" ROUNDS=2 ;;
    esac
    # shellcheck disable=SC2086
    times=$(/usr/bin/python3 "$TOOLTIP_TIMING" "$ROUNDS" $target $((X + 150)) $((Y + 5))) ||
        test_fail "$edit: $times"
    test_note "$edit, shown and hidden after (ms): $(tr '\n' ';' <<<"$times")"
    while read -r shown hidden; do
        awk -v s="$shown" 'BEGIN { exit !(s >= 495 && s < 1500) }' ||
            test_fail "$edit: the tip showed after $shown ms, expected 500"
        awk -v h="$hidden" 'BEGIN { exit !(h >= 2000 && h < 4000) }' ||
            test_fail "$edit: the tip hid after $hidden ms, expected 2500"
    done <<<"$times"
done
e2e_focus "$DIALOG"
xdotool key alt+F4
e2e_wait_gone "$DIALOG" || test_fail "Alt+F4 left the option dialog open"
e2e_menu_exit
e2e_expect_exit
echo "ok"
