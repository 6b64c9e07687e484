#pragma once
#include <string>

#include "core/base/PointStore.h"
#include "tool/CanvasGeometry.h"

namespace zeptool {

// The canvas as an SVG picture of its size: the black background, the grey
// frame, the path as a polyline through the dot centres and, over it, the
// 7 x 7 dot of every point in placing order, pixel for pixel as on the
// canvas (the dot's top-left at (x - 4, y - 4)). What falls outside the
// canvas is clipped by the picture's own edges.
std::string SvgPicture(const zeptra::PointStore& store, const CanvasGeometry& geometry);

}  // namespace zeptool
