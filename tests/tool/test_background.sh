#!/usr/bin/env bash
# zeptool with a background picture: the SVG export, drawn by a real SVG
# renderer (rsvg-convert), shows the very pixels render writes, with the
# picture referenced or embedded; --origin picture gives the points in the
# picture's pixels; every refusal is one line with exit 1 for a picture that
# cannot be shown and 2 for a bad argument, and writes nothing.
# Usage: test_background.sh ZEPTOOL PATTERN_SCRIPT
set -uo pipefail
zeptool=${1:?zeptool is the first argument}
pattern=${2:?background_pattern.py is the second argument}
for program in rsvg-convert compare convert python3; do
    command -v "$program" >/dev/null || { echo "FAIL: $program is missing (scripts/packages.txt installs it)"; exit 1; }
done
source "$(dirname "${BASH_SOURCE[0]}")/../support/lib.sh"
test_scratch_folder work
cd "$work" || exit 1

mkdir -p "stage folder" out
python3 "$pattern" make "stage folder/the stage.png" 90 70
# One point: the SVG's path line is drawn for two or more, and render has none.
printf '\x01\x00\x32\x00\x28\x00' >one.zep
printf '\x02\x00\x28\x00\xe4\x00\x3c\x00\xb2\x00' >two.zep

# The pixels rsvg-convert draws for an SVG, against render's PNG.
same_pixels() {
    local what=$1 svg=$2 png=$3 differ
    rsvg-convert "$svg" -o "$work/drawn.png" || {
        test_count_failure "$what: rsvg-convert could not draw $svg"
        return
    }
    differ=$(compare -metric AE "$work/drawn.png" "$png" null: 2>&1)
    [ "$differ" = "0" ] || test_count_failure "$what: $differ pixels differ between the SVG drawn and render's PNG"
}
# canvas options | where the SVG goes (-o)
while IFS='|' read -r canvas where; do
    read -r -a options <<<"$canvas"
    "$zeptool" render one.zep --background "stage folder/the stage.png" "${options[@]}" -o render.png ||
        test_count_failure "render $canvas"
    "$zeptool" export one.zep --format svg --background "stage folder/the stage.png" "${options[@]}" -o "$where" ||
        test_count_failure "export $canvas"
    same_pixels "linked, $canvas, in $where" "$where" render.png
    "$zeptool" export one.zep --format svg --background "stage folder/the stage.png" --embed "${options[@]}" \
        -o embedded.svg || test_count_failure "export --embed $canvas"
    grep -q 'xlink:href="data:image/png;base64,' embedded.svg || test_count_failure "$canvas: the embedded SVG holds no PNG"
    # Moved elsewhere, the embedded SVG still shows its picture.
    mv embedded.svg out/moved.svg
    same_pixels "embedded, $canvas" out/moved.svg render.png
done <<'TABLE'
--size 320x240 --border 30|linked.svg
--size 60x40 --border 10|linked.svg
--size 100x80 --border 0|linked.svg
TABLE
# The reference is relative to the SVG and percent-encoded. (librsvg loads
# only pictures in the SVG's folder or below: not drawn from here.)
"$zeptool" export one.zep --format svg --background "stage folder/the stage.png" -o out/linked.svg
grep -q 'xlink:href="../stage%20folder/the%20stage.png"' out/linked.svg ||
    test_count_failure "the SVG does not reference ../stage%20folder/the%20stage.png: $(grep -o '<image[^>]*>' out/linked.svg)"
# The picture darkened by render's --dim is not the one in the SVG.
"$zeptool" render one.zep --background "stage folder/the stage.png" --dim 50 -o dim.png || test_count_failure "render --dim 50"
[ "$(compare -metric AE dim.png render.png null: 2>&1)" != "0" ] || test_count_failure "--dim 50 changed no pixel"

# --origin picture: the points less the border; the default and
# --origin canvas are the canvas's own. two.zep holds (40, 60) and (228, 178).
origin_arrays() {
    "$zeptool" export two.zep --format c "$@" | tr -d ' \n' | grep -o 'two_[xy]\[\]={[^}]*}' | tr '\n' ' '
}
# options | the arrays
while IFS='|' read -r given want; do
    read -r -a options <<<"$given"
    got=$(origin_arrays "${options[@]}")
    [ "$got" = "$want" ] || test_count_failure "export --format c $given: $got, want $want"
done <<'TABLE'
|two_x[]={40,228} two_y[]={60,178} 
--origin canvas|two_x[]={40,228} two_y[]={60,178} 
--origin picture|two_x[]={10,198} two_y[]={30,148} 
--origin picture --border 0|two_x[]={40,228} two_y[]={60,178} 
--origin picture --border -5|two_x[]={45,233} two_y[]={65,183} 
TABLE
printf 'SCX=100\r\nSCY=100\r\nZEPBRD=12\r\n' >z.ini
[ "$(origin_arrays --origin picture --settings z.ini)" = "two_x[]={28,216} two_y[]={48,166} " ] ||
    test_count_failure "--origin picture --settings does not take the border from the file: $(origin_arrays --origin picture --settings z.ini)"
"$zeptool" export two.zep --format c --origin picture | grep -q "in the background picture's pixels" ||
    test_count_failure "the C header does not say its points are the picture's pixels"
"$zeptool" export two.zep --format godot --origin picture --border 30 | grep -q ' 10, 30, ' ||
    test_count_failure "--format godot --origin picture does not move the points"

# Refusals: exit status, one line naming the fault (usage errors are
# followed by the usage), nothing written.
mkdir -p folder.png
echo "no picture" >text.png
head -c 300 "stage folder/the stage.png" >cut.png
python3 "$pattern" huge huge.png
# exit status | the first line | arguments (blank-separated)
while IFS='|' read -r status line arguments; do
    read -r -a words <<<"$arguments"
    rm -f written.png written.svg
    "$zeptool" "${words[@]}" >stdout 2>stderr
    got=$?
    [ "$got" = "$status" ] || test_count_failure "zeptool $arguments: exit status $got, want $status"
    [ "$(head -n 1 stderr)" = "$line" ] || test_count_failure "zeptool $arguments: says '$(head -n 1 stderr)', want '$line'"
    [ "$status" = 2 ] || [ "$(wc -l <stderr)" -eq 1 ] || test_count_failure "zeptool $arguments: more than one line: $(cat stderr)"
    [ ! -e written.png ] && [ ! -e written.svg ] && [ ! -s stdout ] || test_count_failure "zeptool $arguments wrote something"
done <<'TABLE'
1|zeptool: missing.png: No such file or directory|render one.zep --background missing.png -o written.png
1|zeptool: folder.png: Is a directory|render one.zep --background folder.png -o written.png
1|zeptool: text.png: not a picture zeptra can read|render one.zep --background text.png -o written.png
1|zeptool: cut.png: not a picture zeptra can read|render one.zep --background cut.png -o written.png
1|zeptool: huge.png: larger than 256 MB decoded|render one.zep --background huge.png -o written.png
1|zeptool: text.png: not a picture zeptra can read|export one.zep --format svg --background text.png -o written.svg
1|zeptool: huge.png: larger than 256 MB decoded|export one.zep --format svg --background huge.png --embed -o written.svg
1|zeptool: missing.png: No such file or directory|play one.zep --background missing.png
1|zeptool: --origin picture moves point 0 (40, 60) outside -32768..32767|export two.zep --format c --origin picture --border -32800
2|zeptool: --dim takes a whole number from 0 to 100, not '101'|render one.zep --background text.png --dim 101 -o written.png
2|zeptool: --dim takes a whole number from 0 to 100, not '-1'|render one.zep --background text.png --dim -1 -o written.png
2|zeptool: --dim takes a whole number from 0 to 100, not '2.5'|play one.zep --background text.png --dim 2.5
2|zeptool: --dim darkens a picture: give one with --background PICTURE|render one.zep --dim 5 -o written.png
2|zeptool: --background takes a file, not standard input|render one.zep --background - -o written.png
2|zeptool: export takes --background only with --format svg|export one.zep --format csv --background text.png
2|zeptool: export takes no --dim|export one.zep --format svg --background text.png --dim 5
2|zeptool: --embed puts the --background picture into the SVG: give one|export one.zep --format svg --embed
2|zeptool: export takes --origin only with --format godot, godot4, tiled, tiled-xml or c|export one.zep --format svg --origin picture
2|zeptool: --origin takes canvas or picture, not 'stage'|export one.zep --format c --origin stage
2|zeptool: export takes no canvas options without --format svg or --origin picture|export one.zep --format c --border 3
2|zeptool: --origin picture takes the border alone: --border or --settings, no --size|export one.zep --format c --origin picture --size 3x3
2|zeptool: info takes no --background|info one.zep --background text.png
TABLE

# A picture this user may not read gives the system's reason. Root reads
# every file, so root asks as nobody (the folder opened up for it).
cp "stage folder/the stage.png" locked.png
chmod 000 locked.png
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    chmod 755 "$work"
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
"${as_user[@]}" "$zeptool" render one.zep --background locked.png -o written.png >stdout 2>stderr
got=$?
[ "$got" = 1 ] && [ "$(cat stderr)" = "zeptool: locked.png: Permission denied" ] && [ ! -e written.png ] ||
    test_count_failure "an unreadable picture: exit status $got, says '$(cat stderr)'"

[ "$TEST_FAILURES" -eq 0 ] || exit 1
echo "PASS: zeptool's background picture"
