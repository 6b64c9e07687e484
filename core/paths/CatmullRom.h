#pragma once
#include "core/base/CurvePath.h"
#include "core/base/PointStore.h"

namespace zeptra {

// The uniform Catmull-Rom spline through the points as Bezier handles: for
// point i, out = (P[i+1] - P[i-1]) / 6 and in = -out. An open path takes
// P[-1] = P[0] and P[n] = P[n-1]; a closed one (three points or more, the
// last equal to the first) wraps around, so it has no corner where it
// starts. The handles are exact sixths (Scale 6). Points equal to the one
// before make a small loop, as the spline does: drop repeats first.
CurvePath CatmullRomCurve(const PointStore& store);

}  // namespace zeptra
