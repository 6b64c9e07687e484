#pragma once
#include <string>

namespace zeptra {

// Everything up to and including the last separator of path; empty when it
// has none.
std::string FolderPart(const std::string& path);
// The folder of exePath plus "zeptra.ini".
std::string SettingsPathFor(const std::string& exePath);
// The running executable's full path (target of /proc/self/exe).
std::string ExecutablePath();

}  // namespace zeptra
