#pragma once
#include <cstdint>
#include <vector>

#include "core/base/PointStore.h"

namespace zeptra {

// A path of cubic Bezier segments as Godot's Curve2D keeps one: a node per
// kept point, each with an in and an out handle relative to its position;
// the segment from node i to node i + 1 has the control points position(i),
// position(i) + out(i), position(i + 1) + in(i + 1), position(i + 1).
//
// Every coordinate is a whole number of 1/Scale pixels, so that a writer
// prints exactly the curve that was computed (and measured): a polyline has
// Scale 1, Catmull-Rom handles are sixths, fitted handles 1/256ths.
struct CurveNode {
    std::int64_t X = 0, Y = 0;
    std::int64_t InX = 0, InY = 0;
    std::int64_t OutX = 0, OutY = 0;
    friend bool operator==(const CurveNode&, const CurveNode&) = default;
};

struct CurvePath {
    std::int64_t Scale = 1;
    std::vector<CurveNode> Nodes;
};

// The points with zero handles: the polyline through them.
CurvePath PolylineCurve(const PointStore& store);

// A curve node as another program wrote it, in pixels.
struct RealCurveNode {
    double X = 0, Y = 0;
    double InX = 0, InY = 0;
    double OutX = 0, OutY = 0;
};

// How a curve's node in pixels reads: the exact values divided by Scale.
RealCurveNode InPixels(const CurveNode& node, std::int64_t scale);

}  // namespace zeptra
