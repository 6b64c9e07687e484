#pragma once
#include "tool/ToolCommandLine.h"

namespace zeptool {

// Takes SCX, SCY and ZEPBRD from request.SettingsFile, if there is one,
// through the recorder's own settings loader. Throws CommandError when the
// file cannot be read or a setting is not an integer.
void LoadCanvasSettings(ToolRequest& request);

}  // namespace zeptool
