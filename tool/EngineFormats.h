#pragma once
#include <string>

#include "core/base/CurvePath.h"
#include "core/base/PointStore.h"
#include "tool/ToolCommandLine.h"

namespace zeptool {

// zeptool's side of the game engines' formats (Godot, Tiled, C): the names
// the results get and where a map's templates are found. The formats
// themselves are the core's (core/formats/GodotCurve.h, TiledJson.h,
// CHeader.h).

// The name of the path when --name gives none: the input's file name
// without its folder and its last ending ("laps/lap 1.zep" gives "lap 1"),
// "path" for standard input.
std::string PathBaseName(const std::string& input);

// The curve export writes through the points: --curve's, or the polyline.
zeptra::CurvePath ExportedCurve(const zeptra::PointStore& store, const ToolRequest& request);

}  // namespace zeptool
