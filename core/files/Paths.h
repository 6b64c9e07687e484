#pragma once
// The parts of a path that the file layer and the settings location both
// need. Paths are byte strings: no encoding is assumed.
#include <string>

namespace zeptra {

// Everything up to and including the last separator of path; empty when it
// has none.
std::string FolderPart(const std::string& path);
// Everything after the folder part: the entry's own name.
std::string NamePart(const std::string& path);
// The folder to hand to a system call (open, fsync, opendir): an empty
// folder part is the current folder.
std::string FolderForCalls(const std::string& path);

}  // namespace zeptra
