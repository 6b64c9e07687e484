#!/usr/bin/env bash
# A path exported for Godot is what Godot's own runtime loads: the headless
# engine (godot3-server) gives a Path2D each exported Curve2D resource and
# prints the curve's points and handles; they are the recording's points with zero handles,
# the 16-bit extremes and a full recording included. What Godot loaded
# also comes back unchanged through import. Curves (--curve catmull-rom,
# fit:TOL) are baked by Godot and measured against the recorded points.
# Usage: engines_godot.sh ZEPTOOL
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
test_need godot3-server godot3-server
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
    "$ZEPTOOL" export "$WORK/$r.zep" --format godot -o "$project/$r.tres" || test_fail "zeptool export $r --format godot"
    args+=("rec=$r")
done
test_note "godot3-server loads the curves"
timeout 120 godot3-server --path "$project" -s check.gd -- "${args[@]}" >"$WORK/godot.out" 2>"$WORK/godot.err" ||
    { cat "$WORK/godot.out" "$WORK/godot.err" >&2; test_fail "godot3-server ended with an error"; }
cat "$WORK/godot.out"
for r in "${RECORDINGS[@]}"; do
    count=$(points_of "$r" | wc -l)
    grep -qx "$r: $count points, 0 with handles" "$WORK/godot.out" ||
        { cat "$WORK/godot.err" >&2; test_fail "Godot did not load $r.tres as $count points without handles"; }
    same_points "Godot's $r.tres" "$r" "$project/$r.points"
    # What Godot loaded is what comes back.
    "$ZEPTOOL" import "$project/$r.tres" -o "$WORK/$r.back.zep" || test_fail "zeptool import $r.tres"
    cmp -s "$WORK/$r.zep" "$WORK/$r.back.zep" || test_fail "$r.tres imported back differs from $r.zep"
done

# Curves: Godot bakes each exported curve with a bake interval of 1 pixel,
# and the largest distance from a recorded point to the baked polyline is
# measured. The paths: a hand's stroke (a slow curve with a pixel or two of
# jitter and rests, from a fixed seed), a closed circle, a zigzag of sharp
# corners, and the 16-bit extremes.
awk 'BEGIN { print "x,y"; seed = 7;
             for (i = 0; i < 400; i++) {
                 seed = (seed * 1103515245 + 12345) % 2147483648; jx = int(seed / 65536) % 5 - 2;
                 seed = (seed * 1103515245 + 12345) % 2147483648; jy = int(seed / 65536) % 5 - 2;
                 p = int(150 + 100 * cos(i * 0.05) + jx) "," int(120 + 80 * sin(1.5 * i * 0.05) + jy);
                 print p; if (i % 17 == 0) print p } }' >"$WORK/stroke.csv"
awk 'BEGIN { print "x,y"; for (i = 0; i <= 90; i++) { a = 2 * 3.14159265358979 * (i % 90) / 90;
             printf "%d,%d\n", (100 * cos(a) >= 0 ? int(100 * cos(a) + 0.5) : -int(-100 * cos(a) + 0.5)),
                    (100 * sin(a) >= 0 ? int(100 * sin(a) + 0.5) : -int(-100 * sin(a) + 0.5)) } }' >"$WORK/circle.csv"
printf 'x,y\n0,0\n10,10\n20,0\n30,10\n40,0\n40,0\n50,10\n60,0\n' >"$WORK/zigzag.csv"
cat >"$project/bake.gd" <<'GD'
extends SceneTree
# For each name=<curve>,<points> after "--": bakes res://<curve>.tres at an
# interval of 1 and prints the largest distance from the points of
# res://<points>.csv (x,y lines after a header) to the baked polyline, and
# whether every handle is the sixth (next - previous) / 6 of the points'
# neighbours as a 32-bit float holds it.
func distance_to_segment(p, a, b):
    var ab = b - a
    var t = 0.0
    if ab.length_squared() > 0:
        t = clamp((p - a).dot(ab) / ab.length_squared(), 0.0, 1.0)
    return p.distance_to(a + ab * t)

func _init():
    for arg in OS.get_cmdline_args():
        if not arg.begins_with("name="):
            continue
        var names = arg.substr(5, arg.length() - 5).split(",")
        var curve = load("res://" + names[0] + ".tres")
        curve.bake_interval = 1
        var baked = curve.get_baked_points()
        var file = File.new()
        file.open("res://" + names[1] + ".csv", File.READ)
        file.get_line()
        var points = []
        while not file.eof_reached():
            var line = file.get_line()
            if line != "":
                var xy = line.split(",")
                points.append(Vector2(int(xy[0]), int(xy[1])))
        file.close()
        var largest = 0.0
        for p in points:
            var nearest = INF
            for i in range(baked.size() - 1):
                nearest = min(nearest, distance_to_segment(p, baked[i], baked[i + 1]))
            if baked.size() == 1:
                nearest = p.distance_to(baked[0])
            largest = max(largest, nearest)
        var sixths = "exact"
        var n = curve.get_point_count()
        var closed = n >= 3 and curve.get_point_position(0) == curve.get_point_position(n - 1)
        for i in range(n):
            var before = i - 1 if i > 0 else (n - 2 if closed else 0)
            var after = i + 1 if i + 1 < n else (1 if closed else n - 1)
            var d = curve.get_point_position(after) - curve.get_point_position(before)
            var out = Vector2(d.x / 6.0, d.y / 6.0)
            if curve.get_point_out(i) != out or curve.get_point_in(i) != -out:
                sixths = "not sixths"
        print(names[0], ": ", n, " nodes, ", baked.size(), " baked, largest distance ", "%.4f" % largest, ", ", sixths)
    quit()
GD
curves=(stroke circle zigzag extremes)
args=()
for r in "${curves[@]}"; do
    [ -f "$WORK/$r.zep" ] || "$ZEPTOOL" import "$WORK/$r.csv" -o "$WORK/$r.zep" || test_fail "zeptool import $r.csv"
    cp "$WORK/$r.csv" "$project/$r.csv"
    "$ZEPTOOL" export "$WORK/$r.zep" --format godot --curve catmull-rom -o "$project/$r.cr.tres" ||
        test_fail "zeptool export $r --curve catmull-rom"
    args+=("name=$r.cr,$r")
    for tol in 0.5 1 3; do
        "$ZEPTOOL" export "$WORK/$r.zep" --format godot --curve "fit:$tol" -o "$project/$r.fit$tol.tres" ||
            test_fail "zeptool export $r --curve fit:$tol"
        args+=("name=$r.fit$tol,$r")
    done
done
test_note "godot3-server bakes the curves"
timeout 240 godot3-server --path "$project" -s bake.gd -- "${args[@]}" >"$WORK/bake.out" 2>"$WORK/bake.err" ||
    { cat "$WORK/bake.out" "$WORK/bake.err" >&2; test_fail "godot3-server ended with an error"; }
cat "$WORK/bake.out"
for r in "${curves[@]}"; do
    points=$(points_of "$r" | wc -l)
    # Catmull-Rom: every point is a node, every handle the sixth Godot's
    # float holds, and the baked curve passes through every point, give or
    # take what a polyline of 1-pixel chords cuts off a curve (less than the
    # interval; the jitter's sharp turns in the stroke lose most).
    grep -qE "^$r.cr: $points nodes, [0-9]+ baked, largest distance 0\.[0-9]+, exact$" "$WORK/bake.out" ||
        test_fail "Godot's Catmull-Rom curve of $r: not every point a node with exact sixths, within 1 px"
    for tol in 0.5 1 3; do
        line=$(grep "^$r.fit$tol: " "$WORK/bake.out") || test_fail "Godot did not bake $r.fit$tol"
        awk -v tol="$tol" -v line="$line" 'BEGIN { n = split(line, w, " "); d = w[8] + 0;
                exit !(d <= tol + 0.5) }' || test_fail "$line: farther than $tol + 0.5 px from a point"
    done
done
kept=$(sed -n 's/^stroke.fit1: \([0-9]*\) nodes.*/\1/p' "$WORK/bake.out")
test_note "fit:1 keeps $kept of the stroke's $(points_of stroke | wc -l) points"
echo "PASS"
