#include "tool/FileFailureReason.h"

#include <cerrno>
#include <cstring>

namespace zeptool {

std::string FileFailureReason(const zeptra::FileError& error) {
    const zeptra::FileCause& cause = error.Cause();
    switch (cause.Refusal) {
        case zeptra::FileRefusal::ReadOnly: return std::strerror(EACCES);
        case zeptra::FileRefusal::HeldByAnother: return "the file is in use by another program";
        case zeptra::FileRefusal::NotRegularFile: return "not a regular file";
        case zeptra::FileRefusal::None: break;
    }
    if (cause.Errno != 0) return std::strerror(cause.Errno);
    // A call that failed without saying why: a write that took no bytes.
    if (dynamic_cast<const zeptra::EWriteError*>(&error)) return "not all of the data could be written";
    if (dynamic_cast<const zeptra::EFCreateError*>(&error)) return "cannot be created";
    return "cannot be read";
}

}  // namespace zeptool
