#pragma once
#include <string>
#include <vector>

#include "core/base/PointStore.h"
#include "tool/ToolCommandLine.h"

namespace zeptool {

// import's reader of each format it takes, the Read of its row in
// tool/CommandTable.cpp. Each reads request.File itself (ReadInput, "-" as
// standard input) and throws CommandError with the reader's one-line
// message; an empty input is refused, as it is most often what a failed
// command left. Lines for standard error after the file is written (a Godot
// curve's dropped handles) go to warnings.

// CSV, read line by line as it arrives: a bad line is refused when it
// comes, and an endless stream costs no more memory than one line.
zeptra::PointStore ReadCsvPoints(const ToolRequest& request, std::vector<std::string>& warnings);
// Point JSON, or a Tiled map or template that is a .json.
zeptra::PointStore ReadJsonPoints(const ToolRequest& request, std::vector<std::string>& warnings);
// A Godot curve: its points, or with --curve sample:STEP points along it.
zeptra::PointStore ReadGodotPoints(const ToolRequest& request, std::vector<std::string>& warnings);
// A Tiled template or map, JSON or XML whichever the text is (a map may
// name templates of both); its templates are read beside the map.
zeptra::PointStore ReadTiledPoints(const ToolRequest& request, std::vector<std::string>& warnings);

}  // namespace zeptool
