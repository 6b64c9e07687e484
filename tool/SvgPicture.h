#pragma once
#include <cstdint>
#include <string>

#include "core/base/CurvePath.h"
#include "core/base/PointStore.h"
#include "tool/CanvasGeometry.h"

namespace zeptool {

// The canvas as an SVG picture of its size: the black background, the grey
// frame, the path as a polyline through the dot centres and, over it, the
// 7 x 7 dot of every point in placing order, pixel for pixel as on the
// canvas (the dot's top-left at (x - 4, y - 4)). What falls outside the
// canvas is clipped by the picture's own edges. With a curve, the path is
// that curve's Bezier segments, one <path d="M ... C ...">, through the
// same dot centres.
//
// With a background, the picture lies under the frame and the path as an
// <image> of its own size with its top-left at (Border, Border), clipped to
// the drawable area, as the recorder shows it.
struct SvgBackground {
    std::string Href;  // a URI reference: a relative path, percent-encoded, or a data: URI
    std::int64_t Width = 0;
    std::int64_t Height = 0;
};
std::string SvgPicture(const zeptra::PointStore& store, const CanvasGeometry& geometry,
                       const zeptra::CurvePath* curve = nullptr, const SvgBackground* background = nullptr);

}  // namespace zeptool
