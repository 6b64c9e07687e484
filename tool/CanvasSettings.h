#pragma once
#include <string>
#include <vector>

#include "tool/ToolCommandLine.h"

namespace zeptool {

// The canvas of request.SettingsFile, if there is one, as the recorder
// shows it when it starts with that file: the recorder's own loader reads
// SCX, SCY and ZEPBRD in key order and keeps what it read before a failing
// key; a missing file or a folder of that name gives the first-run canvas,
// and so does a canvas that cannot be made. Never throws for the file's
// contents: returns one warning line for each place where the recorder
// shows an error box (and for a missing file, which the recorder takes
// silently but a name on the command line is rarely meant to be), naming
// the settings file and the key.
std::vector<std::string> LoadCanvasSettings(ToolRequest& request);

}  // namespace zeptool
