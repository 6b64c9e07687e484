#pragma once
#include <string>

#include "core/recorder/PointStore.h"

namespace zeptra {

// The text forms of the point file, for other tools.
//
// CSV: the line "x,y", then one "x,y" line per point, LF line ends.
std::string PointsToCsv(const PointStore& store);
// JSON: {"points":[[x,y],...]} and a final LF.
std::string PointsToJson(const PointStore& store);

// Read exactly what the two writers write. CSV: the "x,y" line is optional,
// CR LF line ends are accepted and blank lines ignored. JSON: whitespace is
// free between tokens. Any other text, a coordinate outside -32768..32767
// or more than 32767 points throws Exception with one line that starts with
// name and the line (CSV) or line and column (JSON) of the fault.
PointStore PointsFromCsv(const std::string& name, const std::string& text);
PointStore PointsFromJson(const std::string& name, const std::string& text);

}  // namespace zeptra
