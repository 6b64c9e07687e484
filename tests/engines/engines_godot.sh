#!/usr/bin/env bash
# A path exported for Godot is what Godot's own runtime loads: the headless
# engine (godot3-server) gives a Path2D each exported Curve2D resource and
# prints the curve's points and handles; they are the recording's points with zero handles,
# the 16-bit extremes and a full recording included. What Godot loaded
# also comes back unchanged through import.
# Usage: engines_godot.sh ZEPTOOL
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
need godot3-server godot3-server
make_recordings

project=$WORK/project
mkdir -p "$project"
printf 'config_version=4\n' >"$project/project.godot"
cat >"$project/check.gd" <<'GD'
extends SceneTree
# Gives a Path2D the curve res://<name>.tres for each rec=<name> on the
# command line after "--" and writes the curve's points as x,y lines to
# res://<name>.points.
func _init():
    for name in OS.get_cmdline_args():
        if not name.begins_with("rec="):
            continue
        name = name.substr(4, name.length() - 4)
        # The two lines the manual gives a user.
        var path = Path2D.new()
        path.curve = load("res://" + name + ".tres")
        var curve = path.curve
        path.free()
        if curve == null or not (curve is Curve2D):
            printerr("not a Curve2D: " + name)
            continue
        var out = File.new()
        out.open("res://" + name + ".points", File.WRITE)
        var handles = 0
        for i in range(curve.get_point_count()):
            var p = curve.get_point_position(i)
            out.store_string("%d,%d\n" % [p.x, p.y])
            if curve.get_point_in(i) != Vector2() or curve.get_point_out(i) != Vector2():
                handles += 1
        out.close()
        print(name, ": ", curve.get_point_count(), " points, ", handles, " with handles")
    quit()
GD

args=()
for r in "${RECORDINGS[@]}"; do
    "$ZEPTOOL" export "$WORK/$r.zep" --format godot -o "$project/$r.tres" || fail "zeptool export $r --format godot"
    args+=("rec=$r")
done
note "godot3-server loads the curves"
timeout 120 godot3-server --path "$project" -s check.gd -- "${args[@]}" >"$WORK/godot.out" 2>"$WORK/godot.err" ||
    { cat "$WORK/godot.out" "$WORK/godot.err" >&2; fail "godot3-server ended with an error"; }
cat "$WORK/godot.out"
for r in "${RECORDINGS[@]}"; do
    count=$(points_of "$r" | wc -l)
    grep -qx "$r: $count points, 0 with handles" "$WORK/godot.out" ||
        { cat "$WORK/godot.err" >&2; fail "Godot did not load $r.tres as $count points without handles"; }
    same_points "Godot's $r.tres" "$r" "$project/$r.points"
    # What Godot loaded is what comes back.
    "$ZEPTOOL" import "$project/$r.tres" -o "$WORK/$r.back.zep" || fail "zeptool import $r.tres"
    cmp -s "$WORK/$r.zep" "$WORK/$r.back.zep" || fail "$r.tres imported back differs from $r.zep"
done
echo "PASS"
