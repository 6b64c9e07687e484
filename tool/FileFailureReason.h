#pragma once
#include <string>

#include "core/base/Errors.h"

namespace zeptool {

// zeptool's messages are English whatever the locale: the system's reason
// for an errno as the C locale words it ("No such file or directory",
// "Bad file descriptor"), never the translation the user's locale would
// give, so that one line never mixes two languages.
std::string SystemReason(int error);

// The reason zeptool's one-line message gives for a file the core could not
// read or write, from the cause the error carries: SystemReason for an
// errno ("No space left on device", "Permission denied"), else the
// refusal's. A file with no write bit reads "Permission denied", as the
// system says for any file this user may not write.
std::string FileFailureReason(const zeptra::FileError& error);
// The same for a file that could not be read, from its cause alone.
std::string ReadFailureReason(const zeptra::FileCause& cause);

}  // namespace zeptool
