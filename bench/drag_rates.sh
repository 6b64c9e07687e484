#!/usr/bin/env bash
# How zeptra keeps up with a fast mouse: the real program under Xvfb, dragged
# through XTEST by drag_sender at 1000, 2000, 4000 and 8000 moves a second
# with the drag interval 1, a fresh program (its first drag) for each rate.
# Prints a table: the moves sent, the points the title shows and the saved
# point file holds, the moves lost (goal 0), whether the file holds the points
# in the order they were sent, and how long after the last move the title
# showed the last point. Each rate runs twice, in the same run: with the
# accessibility bridge on (QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1, as with a
# screen reader) and off. Exits with 1 when a move was lost or a point is out
# of order; the catch-up is only reported (goal: within 50 ms at 8000 Hz on an
# idle machine). With --listener a screen reader's listener is registered on
# the accessibility bus while the bridge is on: the "heard" column counts the
# window names it was sent during the drag, and the title a screen reader
# reads from the bus afterwards must be the window's last title. With --instructions the program runs under
# callgrind and the table shows the instructions it spent per placed point,
# from the press to the last point shown: a figure that, unlike the
# catch-up, does not follow what else the machine is doing.
#
# Usage: drag_rates.sh [--slow] [--busy N] [--burst N] [--seconds S] [--rates "R ..."] [--bus on|off|both] [--listener] [--instructions] PROGRAM [SENDER]
#   --slow     a slow machine: the program pinned to one core that a busy
#              loop shares with it, so it gets about half of that core
#   --busy N   N busy loops on that core instead of one (a third with 2,
#              a quarter with 3)
#   --burst N  N moves back to back at a time (default 1), as a busy
#              machine or a high-rate mouse delivers them
#   --seconds  length of each drag (default 3)
#   --bus      the accessibility bridge on, off, or both (default both)
#   --listener a listening screen reader (read_accessible.py listen) while
#              the bridge is on
#   --instructions  under callgrind (valgrind); use a low rate and few
#              seconds, e.g. --rates 1000 --seconds 2
#   SENDER     the built drag_sender (default: the bench folder of PROGRAM's
#              build)
# Run by hand; it takes about half a minute.
set -euo pipefail
BENCH_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
slow="" busy=1 burst=1 seconds=3 rates="1000 2000 4000 8000" buses=both listener="" instructions=""
while [ $# -gt 0 ]; do
    case $1 in
        --slow) slow=yes && shift ;;
        --busy) busy=$2 && shift 2 ;;
        --burst) burst=$2 && shift 2 ;;
        --seconds) seconds=$2 && shift 2 ;;
        --rates) rates=$2 && shift 2 ;;
        --bus) buses=$2 && shift 2 ;;
        --listener) listener=yes && shift ;;
        --instructions) instructions=yes && shift ;;
        -*) echo "drag_rates.sh: unknown option $1" >&2 && exit 2 ;;
        *) break ;;
    esac
done
[ $# -ge 1 ] || { sed -n 's/^# Usage: //p' "$0" >&2; exit 2; }
program=$(realpath "$1")
sender=$(realpath "${2:-$(dirname "$program")/../bench/drag_sender}")
if [ ! -x "$sender" ]; then
    echo "drag_rates.sh: no drag_sender at $sender (cmake --build build --target drag_sender)" >&2
    exit 2
fi

source "$BENCH_DIR/../tests/e2e/lib.sh"
e2e_init "$program"
e2e_start_xvfb

if [ -n "$slow" ]; then
    command -v taskset >/dev/null || e2e_fail "taskset is missing (util-linux)"
    core=$(($(nproc) - 1))
    for _ in $(seq "$busy"); do
        taskset -c "$core" bash -c 'while :; do :; done' &
        e2e_on_exit "kill $!"
    done
fi

# Compares the saved point file with the one the sender expected: prints
# "POINTS IN_ORDER", IN_ORDER "yes" when the saved points are the sent ones
# in their order, some perhaps missing.
compare_files() {
    "$E2E_PYTHON" - "$1" "$2" <<'EOF'
import struct, sys

def points(name):
    data = open(name, "rb").read()
    count = struct.unpack_from("<h", data)[0]
    values = struct.unpack_from("<%dh" % (2 * count), data, 2)
    return list(zip(values[:count], values[count:]))

sent, saved = points(sys.argv[1]), points(sys.argv[2])
left = iter(sent)
in_order = all(any(point == candidate for candidate in left) for point in saved)
print(len(saved), "yes" if in_order else "NO")
EOF
}

# Saves through the save dialog without reading its name box over the
# accessibility bus, which a program without the bridge does not answer.
save_points() {
    local dialog
    e2e_focus "$MAIN_WID"
    xdotool key F2
    dialog=$(e2e_wait_window "Save As") || e2e_fail "F2 opened no save dialog"
    e2e_focus "$dialog"
    e2e_wait_handled "$dialog"
    xdotool key ctrl+a
    xdotool type --delay 15 "$1"
    e2e_wait_handled "$dialog"
    xdotool key Return
    e2e_wait_gone "$dialog" || e2e_fail "the save dialog stayed open after confirming $1"
}

case $buses in both) buses="on off" ;; on | off) ;; *) echo "drag_rates.sh: --bus on, off or both" >&2 && exit 2 ;; esac
# The instructions the program spent while callgrind collected, from its
# dump (the "totals:" line of each part).
dumped_instructions() {
    cat "$1".* | awk '/^totals:/ { total += $2 } END { print total + 0 }'
}

[ -z "$instructions" ] || command -v vgdb >/dev/null || e2e_fail "valgrind is missing"
faults=0
printf '%-4s %-6s %6s %8s %7s %7s %5s %5s %8s %12s %6s\n' bus rate burst achieved sent points lost order "catch-up" "instructions" heard
printf '%-4s %-6s %6s %8s %7s %7s %5s %5s %8s %12s %6s\n' "" Hz "" Hz moves "" moves "" ms "per point" names
for rate in $rates; do
    for bus in $buses; do
        APP_DIR=$E2E_TMP/app-$rate-$bus
        e2e_install_copy "$APP_DIR" zeptra
        printf 'll=1\r\nSCX=320\r\nSCY=240\r\nsp=8\r\nZEPBRD=30\r\n' >"$APP_DIR/zeptra.ini"
        if [ "$bus" = on ]; then
            export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
        else
            unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON
        fi
        if [ -n "$instructions" ]; then
            e2e_launch valgrind --tool=callgrind --instr-atstart=no \
                --callgrind-out-file="$APP_DIR/callgrind.out" "$APP_DIR/zeptra"
        else
            e2e_launch "$APP_DIR/zeptra"
        fi
        [ -z "$slow" ] || taskset -a -p -c "$core" "$APP_PID" >/dev/null
        e2e_focus "$MAIN_WID"
        e2e_locate_canvas 300
        e2e_wait_handled "$MAIN_WID"
        heard=""
        if [ -n "$listener" ] && [ "$bus" = on ]; then
            heard=$APP_DIR/heard.txt
            e2e_start_listener "$heard"
            sleep 1 # the program learns of the listener through the registry
        fi
        [ -z "$instructions" ] || vgdb --pid="$APP_PID" instrumentation on >/dev/null 2>&1
        read -r _ sent _ achieved _ points _ catch_up < <("$sender" "$MAIN_WID" "$CANVAS_X,$CANVAS_Y" "$rate" \
            "$seconds" "$burst" "$APP_DIR/sent.zep")
        per_point=-
        if [ -n "$instructions" ]; then
            vgdb --pid="$APP_PID" instrumentation off >/dev/null 2>&1
            vgdb --pid="$APP_PID" dump >/dev/null 2>&1
            per_point=$(($(dumped_instructions "$APP_DIR/callgrind.out") / points))
        fi
        names_heard=-
        if [ -n "$heard" ]; then
            kill "$E2E_LISTENER_PID" 2>/dev/null || true
            names_heard=$(($(wc -l <"$heard") - 1))
            last_title=$(xdotool getwindowname "$MAIN_WID")
            bus_title=$(e2e_read_accessible title "$APP_PID")
            [ "$bus_title" = "$last_title" ] || {
                e2e_note "a screen reader reads the title '$bus_title', the window shows '$last_title'"
                faults=$((faults + 1))
            }
        fi
        save_points "$APP_DIR/saved.zep"
        e2e_wait_for 20 "the point file $APP_DIR/saved.zep" test -s "$APP_DIR/saved.zep"
        read -r saved in_order < <(compare_files "$APP_DIR/sent.zep" "$APP_DIR/saved.zep")
        [ "$saved" = "$points" ] || e2e_note "the title shows $points points, the file holds $saved"
        printf '%-4s %-6s %6s %8s %7s %7s %5s %5s %8s %12s %6s\n' "$bus" "$rate" "$burst" "$achieved" "$sent" "$saved" \
            $((sent + 1 - saved)) "$in_order" "$catch_up" "$per_point" "$names_heard"
        [ $((sent + 1)) -eq "$saved" ] && [ "$in_order" = yes ] || faults=$((faults + 1))
        kill "$APP_PID" 2>/dev/null || true
        wait "$APP_PID" 2>/dev/null || true
    done
done
[ "$faults" -eq 0 ] || { echo "moves lost or out of order at $faults of the rates" >&2; exit 1; }
