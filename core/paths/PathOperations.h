#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "core/canvas/CanvasExtent.h"
#include "core/paths/ArgumentNumbers.h"
#include "core/paths/OperationList.h"
#include "core/paths/Path.h"

namespace zeptra {

// zeptool's edits of a path. Coordinates stay integers: where an edit
// computes a fraction it rounds to the nearest integer, halves away from
// zero. Every edit takes and gives an empty path too. Indices count from 0.

// The points in reverse order.
Path Reversed(const Path& path);
// Points FROM up to but not including TO, as a Python slice: a missing end
// is the start / the end, a negative one counts from the end, and ends out
// of range are clamped.
Path Sliced(const Path& path, std::optional<std::int64_t> from, std::optional<std::int64_t> to);
// Points 0, n, 2n, ..., and the last point when its index is not among them.
Path EveryNth(const Path& path, std::int64_t n);
// Every point moved by (dx, dy). Throws PathResultError naming the first
// point that would leave -32768..32767 and what (the operation's text).
Path Shifted(const Path& path, std::int64_t dx, std::int64_t dy, const std::string& what);
// Without the points equal to the point before them.
Path WithoutRepeats(const Path& path);
// Ramer-Douglas-Peucker: the first and the last point stay; between two kept
// points the one farthest from the segment joining them (the first of
// equally far ones) is kept when it is more than eps away, and both halves
// are treated alike. Distances and EPS are compared exactly
// (core/paths/Simplification.cpp, which also says how the farthest point is
// found without scanning every span).
Path Simplified(const Path& path, const Decimal& eps);
// The first point, then a point at every whole multiple k * step of the
// length along the path (zero-length steps skipped), each worked out from
// k * step, then the last point when the last one written differs from it.
// Every position and its rounding is worked out exactly
// (core/paths/Resampling.cpp). Throws PathResultError naming what when the
// result would exceed 32767 points, before it is built.
Path Resampled(const Path& path, const Decimal& step, const std::string& what);
// Each point the mean of itself and the h points on either side,
// h = min(n, its index, the number of points after it).
Path Smoothed(const Path& path, std::int64_t n);
// The first point appended when the last differs from it.
Path Closed(const Path& path);
// Without the points outside the picture, 0 <= x < W and 0 <= y < H.
Path Clipped(const Path& path, CanvasExtent picture);

// The operations one after the other, each on the result of the one before.
// picture is what --clip keeps. Throws PathResultError when a result has a
// coordinate outside -32768..32767 or more than 32767 points.
Path ApplyOperations(Path path, const std::vector<Operation>& operations, CanvasExtent picture);

// The points of all paths one after the other. Throws PathResultError when
// they are more than 32767.
Path Joined(const std::vector<Path>& paths);

}  // namespace zeptra
