#pragma once
#include <string>

namespace zeptool {

// The core's file layer reports that a read or a replacement failed, not
// why. These ask the system again, without changing anything, for the
// reason a user can act on ("No space left on device", "Permission
// denied"); an empty result means no reason was found.
std::string ReadFailureReason(const std::string& path);
// writeError: the data could not all be written, rather than the file not
// being created.
std::string WriteFailureReason(const std::string& path, bool writeError);

}  // namespace zeptool
