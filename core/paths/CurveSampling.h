#pragma once
#include <string>
#include <vector>

#include "core/base/CurvePath.h"
#include "core/base/PointStore.h"

namespace zeptra {

// Points along a curve of cubic Bezier segments, step pixels apart along
// it (step above 0), as --resample spaces them along straight steps: the
// first node, a point at every whole multiple k * step of the length along
// the curve, each worked out from k * step and rounded to the nearest
// integer (halves away from zero), then the last node when the last point
// written differs from it. Lengths are measured on each segment cut into
// straight pieces that stay within 1/100 pixel of it (at most 8192 a
// segment). Throws PathResultError naming what when a handle is no finite
// number, when a point falls outside -32768..32767, or when there would be
// more than 32767 points.
PointStore SampledCurve(const std::vector<RealCurveNode>& nodes, double step, const std::string& what);

}  // namespace zeptra
