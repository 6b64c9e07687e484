#pragma once
#include <string>

#include "core/base/Errors.h"

namespace zeptool {

// A command line zeptool does not understand: the message, then the usage
// on standard error, exit status 2.
class UsageError : public zeptra::Exception {
public:
    using zeptra::Exception::Exception;
};

// Everything else that stops a command (a file that cannot be read or
// written, a file that is no point file): one line, exit status 1. The
// message is the line after the "zeptool: " that main() puts before every
// line, usually starting with the file's name.
class CommandError : public zeptra::Exception {
public:
    using zeptra::Exception::Exception;
};

}  // namespace zeptool
