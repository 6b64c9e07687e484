#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "core/base/CurvePath.h"
#include "core/base/PointStore.h"

namespace zeptra {

// The two text resource formats: Godot 3's (format=2, PoolVector2Array),
// which Godot 4 loads as well, and Godot 4's own (format=3,
// PackedVector2Array, and the point_count it writes after the points).
enum class GodotFormat { Godot3, Godot4 };

// A curve as the Godot engine keeps one: a text resource (.tres) of type
// Curve2D whose points are the curve's nodes in order, each its in handle,
// its out handle and its position, every number an exact decimal or, for
// thirds and sixths, the digits Godot's 32-bit float reads back as the
// nearest value (core/formats/CurveDecimals.h).
std::string CurveToGodot(const CurvePath& curve, GodotFormat format);
// The path's points in order without handles, in Godot 3's format.
std::string PointsToGodotCurve(const PointStore& store);

// What a Curve2D resource holds: its positions rounded, the nodes as
// written, and how many handles (in and out counted apart) are not zero.
struct GodotCurveContents {
    PointStore Points;
    std::vector<RealCurveNode> Nodes;
    std::size_t Handles = 0;
};

// The points of a Curve2D text resource as Godot 3 or Godot 4 writes it
// (PoolVector2Array or PackedVector2Array), handles dropped and
// coordinates rounded to the nearest integer, halves away from zero.
// Anything else - another resource type, a fault in the syntax, a second
// [resource] section or _data (Godot keeps one), a _data without "points",
// a point list that is not whole (in, out, position) triples, a coordinate
// outside the point file's range, more points than the store holds -
// throws FormatError (FormatError.h) placed at the line and column.
PointStore PointsFromGodotCurve(const std::string& name, const std::string& text);
// The same, with the nodes and the count of handles.
GodotCurveContents CurveFromGodot(const std::string& name, const std::string& text);

}  // namespace zeptra
