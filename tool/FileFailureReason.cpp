#include "tool/FileFailureReason.h"

#include <locale.h>

#include <cerrno>
#include <cstring>
#include <optional>

namespace zeptool {

std::string SystemReason(int error) {
    // The C locale's texts are the untranslated ones; made once and kept.
    static const locale_t english = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    if (english == static_cast<locale_t>(nullptr)) return "error " + std::to_string(error);
    return ::strerror_l(error, english);
}

namespace {

// The reason the cause itself gives, if it gives one.
std::optional<std::string> StatedReason(const zeptra::FileCause& cause) {
    switch (cause.Refusal) {
        case zeptra::FileRefusal::ReadOnly: return SystemReason(EACCES);
        case zeptra::FileRefusal::HeldByAnother: return "the file is in use by another program";
        case zeptra::FileRefusal::NotRegularFile: return "not a regular file";
        case zeptra::FileRefusal::None: break;
    }
    if (cause.Errno != 0) return SystemReason(cause.Errno);
    return std::nullopt;
}

}  // namespace

std::string FileFailureReason(const zeptra::FileError& error) {
    if (std::optional<std::string> reason = StatedReason(error.Cause())) return *reason;
    // A call that failed without saying why: a write that took no bytes.
    if (dynamic_cast<const zeptra::EWriteError*>(&error)) return "not all of the data could be written";
    if (dynamic_cast<const zeptra::EFCreateError*>(&error)) return "cannot be created";
    return "cannot be read";
}

std::string ReadFailureReason(const zeptra::FileCause& cause) { return StatedReason(cause).value_or("cannot be read"); }

}  // namespace zeptool
