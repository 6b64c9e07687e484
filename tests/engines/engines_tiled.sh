#!/usr/bin/env bash
# A path exported for Tiled is what Tiled makes of it: a tiny map places the
# exported object template at (0, 0), and Tiled's own command line
# (--detach-templates --export-map tmx) resolves it into a <polyline
# points=...> that holds the recording's points. A map that Tiled itself
# wrote (--export-map json), with the template instance and with it
# detached, imports back to the same point file. The same for Tiled's XML:
# a .tmx map placing the exported .tx template, which Tiled converts to
# JSON (its polyline holds the recording's points) and to .tmx; a map of
# layer offsets, group layers and rotated instances, whose points are
# worked out by hand; and files that Tiled itself wrote and ships.
# Usage: engines_tiled.sh ZEPTOOL
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
test_need tiled tiled
test_need jq jq
export QT_QPA_PLATFORM=offscreen
make_recordings

# A .tmx map of one object layer that places template $1 at (0, 0).
xml_map() {
    cat <<TMX
<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" orientation="orthogonal" renderorder="right-down" width="4" height="4" tilewidth="16" tileheight="16" infinite="0" nextlayerid="2" nextobjectid="2">
 <objectgroup id="1" name="paths">
  <object id="1" template="$1" x="0" y="0"/>
 </objectgroup>
</map>
TMX
}

for r in "${RECORDINGS[@]}"; do
    mkdir -p "$WORK/$r/templates"
    "$ZEPTOOL" export "$WORK/$r.zep" --format tiled -o "$WORK/$r/templates/$r.tj" || test_fail "zeptool export $r --format tiled"
    cat >"$WORK/$r/map.json" <<JSON
{ "type": "map", "version": "1.8", "orientation": "orthogonal", "renderorder": "right-down",
  "width": 4, "height": 4, "tilewidth": 16, "tileheight": 16, "infinite": false,
  "nextlayerid": 2, "nextobjectid": 2, "tilesets": [],
  "layers": [ { "id": 1, "name": "paths", "type": "objectgroup", "visible": true, "opacity": 1, "x": 0, "y": 0,
                "objects": [ { "id": 1, "template": "templates/$r.tj", "x": 0, "y": 0 } ] } ] }
JSON
    test_note "$r: Tiled places the template and exports the map"
    ( cd "$WORK/$r" && timeout 120 tiled --detach-templates --export-map tmx map.json out.tmx ) ||
        test_fail "tiled could not export the map placing $r.tj"
    grep -q "<object id=\"1\" name=\"$r\" x=\"0\" y=\"0\">" "$WORK/$r/out.tmx" ||
        { cat "$WORK/$r/out.tmx" >&2; test_fail "$r: Tiled's map has no object named $r at (0, 0)"; }
    sed -n 's/.*<polyline points="\([^"]*\)".*/\1/p' "$WORK/$r/out.tmx" | tr ' ' '\n' | sed '/^$/d' >"$WORK/$r/tiled.points"
    grep -q '<polyline points=' "$WORK/$r/out.tmx" || test_fail "$r: Tiled's map has no polyline"
    same_points "Tiled's polyline of $r" "$r" "$WORK/$r/tiled.points"

    # Maps Tiled itself wrote come back as the same point file.
    ( cd "$WORK/$r" && timeout 120 tiled --export-map json map.json tiled-map.json &&
        timeout 120 tiled --detach-templates --export-map json map.json tiled-detached.tmj ) ||
        test_fail "tiled could not write $r's map as JSON"
    for map in tiled-map.json tiled-detached.tmj; do
        "$ZEPTOOL" import "$WORK/$r/$map" -o "$WORK/$r/$map.zep" || test_fail "zeptool import Tiled's $map of $r"
        cmp -s "$WORK/$r.zep" "$WORK/$r/$map.zep" || test_fail "Tiled's $map of $r imported back differs from $r.zep"
    done

    # Tiled's XML: a .tmx map placing the exported .tx template at (0, 0).
    "$ZEPTOOL" export "$WORK/$r.zep" --format tiled-xml -o "$WORK/$r/templates/$r.tx" ||
        test_fail "zeptool export $r --format tiled-xml"
    xml_map "templates/$r.tx" >"$WORK/$r/map.tmx"
    test_note "$r: Tiled converts a .tmx map placing $r.tx to JSON and to .tmx"
    ( cd "$WORK/$r" && timeout 120 tiled --detach-templates --export-map json map.tmx xml-detached.json &&
        timeout 120 tiled --export-map tmx map.tmx tiled-map.tmx &&
        timeout 120 tiled --detach-templates --export-map tmx map.tmx tiled-detached.tmx ) ||
        test_fail "tiled could not convert the .tmx map placing $r.tx"
    jq -e --arg name "$r" '.layers[0].objects[0] | .name == $name and .x == 0 and .y == 0' \
        "$WORK/$r/xml-detached.json" >/dev/null || test_fail "$r: Tiled's JSON has no object named $r at (0, 0)"
    jq -r '.layers[0].objects[0].polyline[] | "\(.x),\(.y)"' "$WORK/$r/xml-detached.json" >"$WORK/$r/xml.points" ||
        test_fail "$r: Tiled's JSON of the .tmx map has no polyline"
    same_points "Tiled's polyline of $r.tx" "$r" "$WORK/$r/xml.points"
    for map in map.tmx xml-detached.json tiled-map.tmx tiled-detached.tmx; do
        "$ZEPTOOL" import "$WORK/$r/$map" -o "$WORK/$r/$map.zep" || test_fail "zeptool import $map of $r"
        cmp -s "$WORK/$r.zep" "$WORK/$r/$map.zep" || test_fail "$map of $r imported back differs from $r.zep"
    done
done

test_note "offsets, groups and rotations: Tiled's conversions import to the points worked out by hand"
mkdir -p "$WORK/placed/templates"
printf 'x,y\n30,31\n-5,7\n' >"$WORK/placed.csv"
"$ZEPTOOL" import "$WORK/placed.csv" -o "$WORK/placed.zep" || test_fail "zeptool import placed.csv"
"$ZEPTOOL" export "$WORK/placed.zep" --format tiled-xml --name lap -o "$WORK/placed/templates/lap.tx" ||
    test_fail "zeptool export placed --format tiled-xml"
cat >"$WORK/placed/map.tmx" <<'TMX'
<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" orientation="orthogonal" renderorder="right-down" width="4" height="4" tilewidth="16" tileheight="16" infinite="0" nextlayerid="5" nextobjectid="6">
 <objectgroup id="1" name="plain">
  <object id="1" name="flipped" template="templates/lap.tx" x="99.5" y="50" rotation="180"/>
  <object id="2" name="slanted" template="templates/lap.tx" x="0" y="0" rotation="45"/>
 </objectgroup>
 <group id="2" name="moved" offsetx="10" offsety="-2">
  <objectgroup id="3" name="inner" offsetx="3" offsety="4">
   <object id="3" name="quarter" template="templates/lap.tx" x="100.5" y="20" rotation="90"/>
   <object id="4" name="back" template="templates/lap.tx" x="0.5" y="-0.5" rotation="-90"/>
  </objectgroup>
 </group>
 <objectgroup id="4" name="after" offsety="0.5">
  <object id="5" name="plain" template="templates/lap.tx" x="0.5" y="0"/>
 </objectgroup>
</map>
TMX
# name: the points, each turned clockwise about the object's position,
# then moved by the position and the offsets, halves away from zero.
#   flipped  (-30,-31) (5,-7)   + (99.5,50)           = (69.5,19) (104.5,43)
#   slanted  (30,31) (-5,7) by 45 degrees = (-0.707,43.134) (-8.485,1.414)
#   quarter  (-31,30) (-7,-5)   + (113.5,22)          = (82.5,52) (106.5,17)
#   back     (31,-30) (7,5)     + (13.5,1.5)          = (44.5,-28.5) (20.5,6.5)
#   plain    (30,31) (-5,7)     + (0.5,0.5)           = (30.5,31.5) (-4.5,7.5)
expected_flipped=$'70,19\n105,43'
expected_slanted=$'-1,43\n-8,1'
expected_quarter=$'83,52\n107,17'
expected_back=$'45,-29\n21,7'
expected_plain=$'31,32\n-5,8'
( cd "$WORK/placed" && timeout 120 tiled --detach-templates --export-map tmx map.tmx tiled-detached.tmx &&
    timeout 120 tiled --detach-templates --export-map json map.tmx tiled-detached.json &&
    timeout 120 tiled --export-map json map.tmx tiled-map.json ) || test_fail "tiled could not convert the placed map"
for map in map.tmx tiled-detached.tmx tiled-detached.json tiled-map.json; do
    for name in flipped slanted quarter back plain; do
        "$ZEPTOOL" import "$WORK/placed/$map" --name "$name" -o "$WORK/placed/$name.zep" ||
            test_fail "zeptool import $map --name $name"
        "$ZEPTOOL" export "$WORK/placed/$name.zep" --format csv | tail -n +2 >"$WORK/placed/$name.points"
        expected=expected_$name
        diff <(printf '%s\n' "${!expected}") "$WORK/placed/$name.points" >&2 ||
            test_fail "$map: the object $name imports to other points than worked out by hand"
    done
done

# Files Tiled itself wrote and ships with its examples: a .tmx map whose
# polyline objects are read, and .tx templates of tile objects.
examples=/usr/share/doc/tiled/examples
if [ -f "$examples/orthogonal-outside.tmx.gz" ] && [ -d "$examples/sticker-knight/map/templates" ]; then
    test_note "Tiled's own example map and templates"
    gzip -dc "$examples/orthogonal-outside.tmx.gz" >"$WORK/outside.tmx"
    "$ZEPTOOL" import "$WORK/outside.tmx" --name guard -o "$WORK/guard.zep" || test_fail "zeptool import Tiled's example map"
    # <object name="guard" x="22" y="361"> <polyline points="-3,120 87,91 154,96 181,16 273,-1"/>
    diff <(printf '19,481\n109,452\n176,457\n203,377\n295,360\n') \
        <("$ZEPTOOL" export "$WORK/guard.zep" --format csv | tail -n +2) >&2 ||
        test_fail "Tiled's example map: the guard's polyline imports to other points"
    mkdir -p "$WORK/knight"
    cp -r "$examples/sticker-knight/map/templates" "$WORK/knight/"
    xml_map templates/hero.tx >"$WORK/knight/map.tmx"
    message=$("$ZEPTOOL" import "$WORK/knight/map.tmx" --name hero -o "$WORK/knight/hero.zep" 2>&1) &&
        test_fail "a tile object imported as a path"
    [ "$message" = "zeptool: $WORK/knight/map.tmx: the object named \"hero\" has no polyline" ] ||
        test_fail "Tiled's hero.tx: unexpected message: $message"
else
    test_note "Tiled's examples are not installed: their rows are left out"
fi
echo "PASS"
