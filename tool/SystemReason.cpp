/*
 * Finds words for a read or write that has already failed by probing the path afresh with system
 * calls. The likely causes are tested in a fixed order and the first that holds is returned, so
 * the order decides which message a user sees. The result is empty when no probe finds a cause.
 */
#include "tool/SystemReason.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zeptool {

namespace {

std::string Reason(int error) { return std::strerror(error); }

const char* const HeldByAnother = "the file is in use by another program";

// "a/lap.zep" gives "a", "/lap.zep" gives "/", and a bare "lap.zep" gives ".", the current folder.
std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// True when another process holds a lock on the open file that conflicts
// with operation.
bool LockedByAnother(int fd, int operation) {
    // LOCK_NB makes flock answer at once instead of waiting for the holder; a lock gained by the
    // test is dropped again.
    if (::flock(fd, operation | LOCK_NB) == 0) {
        ::flock(fd, LOCK_UN);
        return false;
    }
    return errno == EWOULDBLOCK;
}

}  // namespace

std::string ReadFailureReason(const std::string& path) {
    // O_NONBLOCK keeps the open from waiting on a FIFO without a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return Reason(errno);
    std::string reason;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        reason = Reason(errno);
    } else if (S_ISDIR(info.st_mode)) {
        reason = Reason(EISDIR);
    } else if (!S_ISREG(info.st_mode)) {
        reason = "not a regular file";
    } else if (LockedByAnother(fd, LOCK_SH)) {
        reason = HeldByAnother;
    } else {
        // One byte is enough to bring up a read error; an empty file returns 0, which is none.
        char byte = 0;
        if (::read(fd, &byte, 1) < 0) reason = Reason(errno);
    }
    ::close(fd);
    return reason;
}

std::string WriteFailureReason(const std::string& path, bool writeError) {
    const std::string folder = FolderOf(path);
    if (writeError) {
        struct statvfs space {};
        if (::statvfs(folder.c_str(), &space) == 0 && space.f_bavail == 0) return Reason(ENOSPC);
        return "not all of the data could be written";
    }
    struct stat info {};
    const bool exists = ::stat(path.c_str(), &info) == 0;
    if (exists && S_ISDIR(info.st_mode)) return Reason(EISDIR);
    struct stat folderInfo {};
    if (::stat(folder.c_str(), &folderInfo) != 0) return Reason(errno);
    if (!S_ISDIR(folderInfo.st_mode)) return Reason(ENOTDIR);
    if (exists) {
        // A file without any write bit is read-only for everybody, root
        // included, and the core refuses to replace it.
        if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return Reason(EACCES);
        if (::access(path.c_str(), W_OK) != 0) return Reason(errno);
    }
    // Creating a name in a folder takes both write and search permission.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return Reason(errno);
    if (exists) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        if (fd < 0) return Reason(errno);
        const bool held = LockedByAnother(fd, LOCK_EX);
        ::close(fd);
        if (held) return HeldByAnother;
    }
    return {};
}

}  // namespace zeptool
