#!/usr/bin/env bash
# A path exported for Tiled is what Tiled makes of it: a tiny map places the
# exported object template at (0, 0), and Tiled's own command line
# (--detach-templates --export-map tmx) resolves it into a <polyline
# points=...> that holds the recording's points. A map that Tiled itself
# wrote (--export-map json), with the template instance and with it
# detached, imports back to the same point file.
# Usage: engines_tiled.sh ZEPTOOL
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
need tiled tiled
export QT_QPA_PLATFORM=offscreen
make_recordings

for r in "${RECORDINGS[@]}"; do
    mkdir -p "$WORK/$r/templates"
    "$ZEPTOOL" export "$WORK/$r.zep" --format tiled -o "$WORK/$r/templates/$r.tj" || fail "zeptool export $r --format tiled"
    cat >"$WORK/$r/map.json" <<JSON
{ "type": "map", "version": "1.8", "orientation": "orthogonal", "renderorder": "right-down",
  "width": 4, "height": 4, "tilewidth": 16, "tileheight": 16, "infinite": false,
  "nextlayerid": 2, "nextobjectid": 2, "tilesets": [],
  "layers": [ { "id": 1, "name": "paths", "type": "objectgroup", "visible": true, "opacity": 1, "x": 0, "y": 0,
                "objects": [ { "id": 1, "template": "templates/$r.tj", "x": 0, "y": 0 } ] } ] }
JSON
    note "$r: Tiled places the template and exports the map"
    ( cd "$WORK/$r" && timeout 120 tiled --detach-templates --export-map tmx map.json out.tmx ) ||
        fail "tiled could not export the map placing $r.tj"
    grep -q "<object id=\"1\" name=\"$r\" x=\"0\" y=\"0\">" "$WORK/$r/out.tmx" ||
        { cat "$WORK/$r/out.tmx" >&2; fail "$r: Tiled's map has no object named $r at (0, 0)"; }
    sed -n 's/.*<polyline points="\([^"]*\)".*/\1/p' "$WORK/$r/out.tmx" | tr ' ' '\n' | sed '/^$/d' >"$WORK/$r/tiled.points"
    grep -q '<polyline points=' "$WORK/$r/out.tmx" || fail "$r: Tiled's map has no polyline"
    same_points "Tiled's polyline of $r" "$r" "$WORK/$r/tiled.points"

    # Maps Tiled itself wrote come back as the same point file.
    ( cd "$WORK/$r" && timeout 120 tiled --export-map json map.json tiled-map.json &&
        timeout 120 tiled --detach-templates --export-map json map.json tiled-detached.tmj ) ||
        fail "tiled could not write $r's map as JSON"
    for map in tiled-map.json tiled-detached.tmj; do
        "$ZEPTOOL" import "$WORK/$r/$map" -o "$WORK/$r/$map.zep" || fail "zeptool import Tiled's $map of $r"
        cmp -s "$WORK/$r.zep" "$WORK/$r/$map.zep" || fail "Tiled's $map of $r imported back differs from $r.zep"
    done
done
echo "PASS"
