#pragma once
#include <string>

#include "core/base/Errors.h"

namespace zeptool {

// The reason zeptool's one-line message gives for a file the core could not
// read or write, from the cause the error carries: the system's own words
// for an errno ("No space left on device", "Permission denied"), else the
// refusal's. A file with no write bit reads "Permission denied", as the
// system says for any file this user may not write.
std::string FileFailureReason(const zeptra::FileError& error);

}  // namespace zeptool
