#pragma once
#include "tool/ToolCommandLine.h"

namespace zeptool {

// zeptool play: the file and the canvas are checked first, then the
// playback window opens on the recorder's display rules, and the exit
// status is the window's. A display that cannot be opened ends with one
// line (CommandError, exit 1) rather than Qt's abort.
int RunPlay(const ToolRequest& request);

}  // namespace zeptool
