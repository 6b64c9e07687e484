#include "tool/ToolInput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "core/base/ShownName.h"
#include "core/files/FileDescriptor.h"
#include "core/formats/FormatError.h"
#include "core/formats/PointFile.h"
#include "tool/FileFailureReason.h"
#include "tool/StandardStreams.h"
#include "tool/ToolErrors.h"

namespace zeptool {

namespace {

[[noreturn]] void Fail(const std::string& path, const std::string& reason) {
    throw CommandError(ShownInputName(path) + ": " + reason);
}

[[noreturn]] void TooLarge(const std::string& path, const std::string& size, std::size_t limit) {
    Fail(path, size + " bytes, but " +
                   (limit == LargestPointFile ? "a point file holds at most " : "zeptool reads at most ") +
                   std::to_string(limit));
}

// Reads to the end, or to the first byte beyond limit.
std::size_t ReadPieces(int fd, const std::string& path, const std::function<void(std::string_view)>& take,
                       std::size_t limit) {
    std::size_t total = 0;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail(path, SystemReason(errno));
        }
        if (n == 0) return total;
        total += static_cast<std::size_t>(n);
        if (total > limit) TooLarge(path, "more than " + std::to_string(limit), limit);
        take(std::string_view(buffer, static_cast<std::size_t>(n)));
    }
}

bool IsPipe(const std::string& path) {
    struct stat info {};
    const int got = path == "-" ? ::fstat(STDIN_FILENO, &info) : ::stat(path.c_str(), &info);
    return got == 0 && S_ISFIFO(info.st_mode);
}

// A point file that a pipe brought only part of (or nothing of): its writer
// stopped before the end, and its own message says why.
bool CutShort(const std::string& image) {
    if (image.size() < 2) return true;
    const auto count = static_cast<std::int16_t>(
        static_cast<std::uint16_t>(static_cast<std::uint8_t>(image[0]) | static_cast<std::uint8_t>(image[1]) << 8));
    return count >= 0 && image.size() < 2 + 4 * static_cast<std::size_t>(count);
}

}  // namespace

std::string ShownInputName(const std::string& path) { return path == "-" ? "standard input" : zeptra::ShownName(path); }

bool InputIsTerminal(const std::string& path) {
    return path == "-" && !StandardStreamClosed(STDIN_FILENO) && ::isatty(STDIN_FILENO) == 1;
}

std::size_t ReadInputInPieces(const std::string& path, const std::function<void(std::string_view)>& take,
                              std::size_t limit) {
    if (path == "-" && StandardStreamClosed(STDIN_FILENO)) Fail(path, SystemReason(EBADF));
    zeptra::FileDescriptor opened;
    if (path != "-") {
        // A FIFO is opened as any reader opens one, waiting for its writer;
        // anything else without waiting (a regular file another program
        // holds a mandatory lock on, a device that would block).
        struct stat named {};
        const bool fifo = ::stat(path.c_str(), &named) == 0 && S_ISFIFO(named.st_mode);
        opened.Reset(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | (fifo ? 0 : O_NONBLOCK)));
        if (!opened.IsOpen()) Fail(path, SystemReason(errno));
    }
    const int fd = path == "-" ? STDIN_FILENO : opened.Get();
    struct stat info {};
    if (::fstat(fd, &info) != 0) Fail(path, SystemReason(errno));
    if (S_ISDIR(info.st_mode)) Fail(path, SystemReason(EISDIR));
    if (S_ISREG(info.st_mode)) {
        if (static_cast<std::uintmax_t>(info.st_size) > limit) TooLarge(path, std::to_string(info.st_size), limit);
        if (path != "-" && !zeptra::LockUnlessHeldByAnother(fd, LOCK_SH))
            Fail(path, "the file is in use by another program");
    }
    if (path != "-") {
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) Fail(path, SystemReason(errno));
    }
    return ReadPieces(fd, path, take, limit);
}

std::string ReadInput(const std::string& path, std::size_t limit) {
    std::string data;
    ReadInputInPieces(
        path, [&](std::string_view piece) { data.append(piece); }, limit);
    return data;
}

zeptra::PointStore ReadPoints(const std::string& path) {
    // As gzip refuses to read compressed data from a terminal: nobody types
    // a point file, and waiting would look like a hang.
    if (InputIsTerminal(path))
        Fail(path, "is a terminal, and a point file is binary: redirect one (< FILE.zep) or pipe one in");
    const std::string image = ReadInput(path, LargestPointFile);
    try {
        return zeptra::PointsFromPointFile(ShownInputName(path), image);
    } catch (const zeptra::FormatError& error) {
        if (IsPipe(path) && CutShort(image))
            throw CommandError(
                error.Message() +
                "; the pipe ended there, so the program writing into it stopped early (see its message)");
        throw CommandError(error.Message());
    }
}

}  // namespace zeptool
