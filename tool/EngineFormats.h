#pragma once
#include <string>
#include <vector>

#include "core/base/CurvePath.h"
#include "core/base/PointStore.h"
#include "tool/ToolCommandLine.h"

namespace zeptool {

// zeptool's side of the game engines' formats (Godot, Tiled, C): the names
// the results get and where a map's templates are found. The formats
// themselves are the core's (core/formats/GodotCurve.h, TiledObject.h,
// CHeader.h).

// The name of the path when --name gives none: the input's file name
// without its folder and its last ending ("laps/lap 1.zep" gives "lap 1"),
// "path" for standard input.
std::string PathBaseName(const std::string& input);

// The curve export writes through the points: --curve's, or the polyline.
zeptra::CurvePath ExportedCurve(const zeptra::PointStore& store, const ToolRequest& request);

// What export writes for --format godot, godot4, tiled, tiled-xml or c.
std::string EngineExportText(const zeptra::PointStore& store, const ToolRequest& request);

// The points import reads from text for every format it takes: CSV, point
// JSON, a Godot curve, a Tiled template or map, JSON or XML (a .json of
// "type" "map" or "template" included), whose templates are read beside the map. name is
// how messages name the input. Throws CommandError with the reader's
// one-line message. A Godot curve's handles are dropped with a warning
// line added to warnings, unless --curve sample:STEP follows the curve.
zeptra::PointStore ImportedPoints(const ToolRequest& request, const std::string& name, const std::string& text,
                                  std::vector<std::string>& warnings);

}  // namespace zeptool
