#pragma once
#include "tool/ToolCommandLine.h"

namespace zeptool {

// zeptool edit: the input's points through the operations in the order
// given, written as a point file to -o. A result the point file cannot hold
// is refused (CommandError, exit 1) and nothing is written.
void RunEdit(const ToolRequest& request);

// zeptool join: the points of every input one after the other, written as
// a point file to -o; more than 32767 points are refused and nothing is
// written.
void RunJoin(const ToolRequest& request);

}  // namespace zeptool
