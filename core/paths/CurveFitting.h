#pragma once
#include "core/base/CurvePath.h"
#include "core/base/PointStore.h"

namespace zeptra {

// As few cubic Bezier segments as the classic fitting method needs so that
// every point lies within tolerance pixels of the curve (tolerance 0 or
// more): a least-squares fit of one segment to a run of points, its end
// tangents taken from the neighbouring points, refined by Newton steps on
// the points' parameters, and split at the point of the largest error
// until every run fits.
//
// The guarantee, measured on the handles as returned (1/256ths, Scale 256,
// exact in decimal and in a 32-bit float below 65536): every point P of
// the path lies within tolerance of Q(u), the point of its segment at the
// parameter u the fit gave it, so within tolerance of the curve. The kept
// points are points of the path, so the curve passes through them; points
// equal to the one before are left out first. A closed path (the last
// point equal to the first) leaves and reaches its start along one tangent.
CurvePath FittedCurve(const PointStore& store, double tolerance);

}  // namespace zeptra
