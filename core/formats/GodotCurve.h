#pragma once
#include <string>

#include "core/base/PointStore.h"

namespace zeptra {

// A path as the Godot engine keeps a curve: a text resource (.tres) of
// type Curve2D whose points are the path's points in order, without in and
// out handles. Written in the resource format that Godot 3 writes
// (format=2, PoolVector2Array), which Godot 4 loads as well.
std::string PointsToGodotCurve(const PointStore& store);

// The points of a Curve2D text resource as Godot 3 or Godot 4 writes it
// (PoolVector2Array or PackedVector2Array), handles dropped and
// coordinates rounded to the nearest integer, halves away from zero.
// Anything else - another resource type, a fault in the syntax, a point
// list that is not whole (in, out, position) triples, a coordinate outside
// the point file's range, more points than the store holds - throws
// Exception with one line: "name: line L, column C: what".
PointStore PointsFromGodotCurve(const std::string& name, const std::string& text);

}  // namespace zeptra
