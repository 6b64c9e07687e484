#pragma once
#include <string>

#include "core/base/PointStore.h"

namespace zeptra {

// The text forms of the point file, for other tools.
//
// CSV: the line "x,y", then one "x,y" line per point, LF line ends.
std::string PointsToCsv(const PointStore& store);
// JSON: {"points":[[x,y],...]} and a final LF.
std::string PointsToJson(const PointStore& store);

// Read what the two writers write, and what spreadsheets and other tools
// make of it. Both: a UTF-8 byte order mark at the start is skipped. CSV:
// the "x,y" line is optional, CR LF line ends are accepted and blank lines
// ignored. JSON: any JSON text whose top object holds "points" (other keys
// and their values are passed over); each point an array of two integers.
// Any other text, a coordinate outside the point file's range or more
// points than the store holds throws Exception with one line that starts
// with name and the line (CSV) or line and column (JSON) of the fault.
PointStore PointsFromCsv(const std::string& name, const std::string& text);
PointStore PointsFromJson(const std::string& name, const std::string& text);

}  // namespace zeptra
