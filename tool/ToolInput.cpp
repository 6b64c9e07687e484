#include "tool/ToolInput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/files/FileDescriptor.h"
#include "core/files/FileStore.h"
#include "core/formats/PointFile.h"
#include "tool/FileFailureReason.h"
#include "tool/ShownName.h"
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

// Reads a stream of unknown length (a pipe, a FIFO, a terminal) to its end,
// or to the first byte beyond limit.
std::string ReadStream(int fd, const std::string& path, std::size_t limit) {
    std::string data;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail(path, std::strerror(errno));
        }
        if (n == 0) return data;
        data.append(buffer, static_cast<std::size_t>(n));
        if (data.size() > limit) TooLarge(path, "more than " + std::to_string(limit), limit);
    }
}

}  // namespace

std::string ShownInputName(const std::string& path) { return path == "-" ? "standard input" : ShownName(path); }

std::string ReadInput(const std::string& path, std::size_t limit) {
    if (path == "-") {
        struct stat info {};
        if (::fstat(STDIN_FILENO, &info) != 0) Fail(path, std::strerror(errno));
        if (S_ISDIR(info.st_mode)) Fail(path, std::strerror(EISDIR));
        if (S_ISREG(info.st_mode) && static_cast<std::uintmax_t>(info.st_size) > limit)
            TooLarge(path, std::to_string(info.st_size), limit);
        return ReadStream(STDIN_FILENO, path, limit);
    }
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) Fail(path, std::strerror(errno));
    if (S_ISREG(info.st_mode)) {
        if (static_cast<std::uintmax_t>(info.st_size) > limit) TooLarge(path, std::to_string(info.st_size), limit);
        // The recorder's reader: a writer holding the file makes the read
        // fail rather than see half a file.
        try {
            return zeptra::ReadWholeFile(path);
        } catch (const zeptra::FileError& error) {
            Fail(path, FileFailureReason(error));
        }
    }
    if (S_ISDIR(info.st_mode)) Fail(path, std::strerror(EISDIR));
    // A FIFO or a device such as /dev/stdin on a pipe: read as a stream,
    // blocking as any reader of a FIFO does.
    zeptra::FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    if (!fd.IsOpen()) Fail(path, std::strerror(errno));
    return ReadStream(fd.Get(), path, limit);
}

zeptra::PointStore ReadPoints(const std::string& path) {
    const std::string image = ReadInput(path, LargestPointFile);
    try {
        return zeptra::ParsePointFileImage(ShownInputName(path), image);
    } catch (const zeptra::Exception& error) {
        throw CommandError(error.Message());
    }
}

}  // namespace zeptool
