#!/usr/bin/env bash
# export --format svg --curve, drawn by a real SVG renderer (rsvg-convert):
# the path line follows the curve, not the straight steps. Three points
# (30, 130), (130, 30), (230, 130): the Catmull-Rom segment from the first
# to the second has the control points (30, 130) + (100, -100) / 6 and
# (130, 30) - (200, 0) / 6, so its middle is at (73.75, 73.75), drawn as
# the dot centres are, half a pixel up and left: pixel (73, 73). The
# straight step's middle is pixel (79, 79), 8.8 px off the curve.
# Usage: test_svg_curve.sh ZEPTOOL
set -uo pipefail
zeptool=${1:?zeptool is the first argument}
for program in rsvg-convert convert; do
    command -v "$program" >/dev/null || { echo "FAIL: $program is missing (scripts/packages.txt installs it)"; exit 1; }
done
source "$(dirname "${BASH_SOURCE[0]}")/../support/lib.sh"
test_scratch_folder work
cd "$work" || exit 1
pixel() { convert "$1" -format "%[pixel:p{$2}]" info:; }

printf 'x,y\n30,130\n130,30\n230,130\n' >three.csv
"$zeptool" import three.csv -o three.zep || test_count_failure "import three.csv"
# curve options | a pixel the line covers | a pixel it leaves black
while IFS='|' read -r curve grey black; do
    read -r -a options <<<"$curve"
    "$zeptool" export three.zep --format svg "${options[@]}" -o three.svg || { test_count_failure "export $curve"; continue; }
    rsvg-convert three.svg -o drawn.png || { test_count_failure "$curve: rsvg-convert could not draw the SVG"; continue; }
    [ "$(pixel drawn.png "$grey")" = "srgb(128,128,128)" ] || test_count_failure "$curve: pixel $grey is not on the line"
    [ "$(pixel drawn.png "$black")" = "srgb(0,0,0)" ] || test_count_failure "$curve: pixel $black is not black"
done <<'TABLE'
--curve catmull-rom|73,73|79,79
|79,79|73,73
TABLE
[ "$TEST_FAILURES" -eq 0 ] && echo "PASS"
exit $((TEST_FAILURES > 0))
