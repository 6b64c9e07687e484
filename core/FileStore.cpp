#include "FileStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fstream>
#include <vector>

#include "Errors.h"

namespace zeptra {
namespace {

// A descriptor that is closed however the function leaves.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    ~FileDescriptor() { Close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    void Reset(int fd) {
        Close();
        fd_ = fd;
    }
    int Get() const { return fd_; }
    bool IsOpen() const { return fd_ >= 0; }
    // Closes now and reports whether the kernel accepted the close (some
    // file systems report delayed write errors only here).
    bool Close() {
        if (fd_ < 0) return true;
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0;
    }

private:
    int fd_;
};

// Removes the temporary file unless it has been renamed into place, so no
// failure leaves one behind.
class TemporaryFileGuard {
public:
    explicit TemporaryFileGuard(std::string path) : path_(std::move(path)) {}
    ~TemporaryFileGuard() {
        if (!path_.empty()) ::unlink(path_.c_str());
    }
    TemporaryFileGuard(const TemporaryFileGuard&) = delete;
    TemporaryFileGuard& operator=(const TemporaryFileGuard&) = delete;
    void Release() { path_.clear(); }

private:
    std::string path_;
};

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Follows a chain of symbolic links to the entry they finally name, so that
// the target is replaced and the link stays a link. A dangling link yields
// the path its last link points to, which is then created. Only the final
// component is followed: the folders on the way may be links themselves,
// which is harmless because the temporary file is made beside the target
// through the same folder path.
std::string ResolveLinkChain(const std::string& path) {
    std::string current = path;
    for (int hop = 0; hop < 40; ++hop) {  // the kernel's own limit for a chain
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0) {
            if (errno == ENOENT) return current;  // created by the rename
            throw EFCreateError(path);
        }
        if (!S_ISLNK(info.st_mode)) return current;

        std::vector<char> buffer(static_cast<std::size_t>(info.st_size) + 1 > PATH_MAX
                                     ? static_cast<std::size_t>(info.st_size) + 1
                                     : PATH_MAX);
        const ssize_t length = ::readlink(current.c_str(), buffer.data(), buffer.size());
        if (length < 0 || static_cast<std::size_t>(length) >= buffer.size()) throw EFCreateError(path);
        std::string target(buffer.data(), static_cast<std::size_t>(length));
        if (target.empty()) throw EFCreateError(path);
        if (target[0] != '/') {
            const auto slash = current.rfind('/');
            target = (slash == std::string::npos ? std::string() : current.substr(0, slash + 1)) + target;
        }
        current = target;
    }
    throw EFCreateError(path);  // a loop of links
}

// Writes all of data, going on after partial writes and interruptions.
// False when the device takes fewer bytes (a full disk, a quota, an I/O error).
bool WriteAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Devices and pipes cannot be replaced by a rename; they are written in place
// as any other program writing to them would.
void WriteInPlace(const std::string& target, const std::string& shownPath, const std::string& data) {
    // O_NONBLOCK only for the open: a FIFO nobody reads would otherwise block
    // the program forever; it fails with ENXIO instead.
    FileDescriptor fd(::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!fd.IsOpen()) throw EFCreateError(shownPath);
    const int flags = ::fcntl(fd.Get(), F_GETFL);
    if (flags < 0 || ::fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0) throw EFCreateError(shownPath);
    if (!WriteAll(fd.Get(), data)) throw EWriteError();
    if (!fd.Close()) throw EWriteError();
}

mode_t CurrentUmask() {
    // The kernel shows the mask in /proc/self/status; reading it there leaves
    // the mask alone, so no other thread ever creates a file under a mask of 0.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        unsigned int mask = 0;
        if (std::sscanf(line.c_str(), "Umask: %o", &mask) == 1) return static_cast<mode_t>(mask);
    }
    // Older kernels: umask can only be read by setting it.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// The temporary file's name: beside the target, recognisable as belonging to
// it, and short enough for the folder even when the target's name is long.
std::string TemporaryPattern(const std::string& target) {
    const auto slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    constexpr std::size_t kSuffix = 8;  // "." before the name, ".XXXXXX" after it
    if (name.size() + kSuffix > NAME_MAX) name.resize(NAME_MAX - kSuffix);
    return folder + "." + name + ".XXXXXX";
}

// A full disk or quota is a write failure wherever it shows up first, so the
// caller hears "write error", not "cannot create".
bool IsOutOfSpace(int error) { return error == ENOSPC || error == EDQUOT; }

// Takes an advisory lock without waiting. False only when another program
// holds a conflicting lock. A file system that cannot lock at all (ENOLCK,
// EOPNOTSUPP, EINVAL: some network and FUSE mounts) answers every attempt so;
// refusing there would make every start and every close fail, so the file is
// used unlocked, as any other program on that file system uses it.
bool LockUnlessHeldByAnother(int fd, int operation) {
    for (;;) {
        if (::flock(fd, operation | LOCK_NB) == 0) return true;
        if (errno == EINTR) continue;
        return errno != EWOULDBLOCK;
    }
}

}  // namespace

bool FileExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

std::string ReadWholeFile(const std::string& path) {
    const std::string failure = "ファイル " + path + " を開けません";
    // O_NONBLOCK keeps a FIFO of that name from stalling the start-up; only a
    // regular file is read, because a device such as /dev/zero never ends.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!fd.IsOpen()) throw Exception(failure);
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) throw Exception(failure);
    // Others may read beside us; a writer holding it exclusively makes the
    // read fail rather than see half a file.
    if (!LockUnlessHeldByAnother(fd.Get(), LOCK_SH)) throw Exception(failure);

    std::string data;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw Exception(failure);
        }
        if (n == 0) break;
        data.append(buffer, static_cast<std::size_t>(n));
    }
    return data;
}

void ReplaceFile(const std::string& path, const std::string& data) {
    const std::string target = ResolveLinkChain(path);

    struct stat old {};
    bool exists = false;
    if (::lstat(target.c_str(), &old) == 0) {
        exists = true;
    } else if (errno != ENOENT) {
        throw EFCreateError(path);
    }

    FileDescriptor lockHolder;
    if (exists) {
        if (S_ISDIR(old.st_mode)) throw EFCreateError(path);
        if (!S_ISREG(old.st_mode)) {
            WriteInPlace(target, path, data);
            return;
        }
        // A file without any write bit is read-only for everybody, root
        // included, as a read-only attribute would be.
        if ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) throw EFCreateError(path);
        // Replacing is only allowed to whoever may also write the file itself:
        // opening it for writing (without truncating) asks the kernel, which
        // knows about ACLs, read-only mounts and immutable files. Any lock
        // another process holds means it is using the file; ours is kept
        // until the rename so nobody takes one in between.
        lockHolder.Reset(::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
        if (!lockHolder.IsOpen()) throw EFCreateError(path);
        if (!LockUnlessHeldByAnother(lockHolder.Get(), LOCK_EX)) throw EFCreateError(path);
    }

    // The new contents go to a file of their own beside the target, so that
    // the old file is untouched until the new one is complete on disk.
    std::string temporaryPath = TemporaryPattern(target);
    FileDescriptor temporary(::mkostemp(temporaryPath.data(), O_CLOEXEC));
    if (!temporary.IsOpen()) {
        if (IsOutOfSpace(errno)) throw EWriteError();
        throw EFCreateError(path);
    }
    TemporaryFileGuard guard(temporaryPath);

    if (exists) {
        // Keep owner and group where we may (root, or a group of our own);
        // before fchmod, because a change of owner clears set-id bits.
        if (::fchown(temporary.Get(), old.st_uid, old.st_gid) != 0) {
            // Not ours to give away: the file becomes ours, as a new file would.
        }
    }
    const mode_t mode = exists ? (old.st_mode & 07777) : (0666 & ~CurrentUmask());
    if (::fchmod(temporary.Get(), mode) != 0) throw EFCreateError(path);

    if (!WriteAll(temporary.Get(), data)) throw EWriteError();
    if (::fsync(temporary.Get()) != 0) throw EWriteError();
    if (!temporary.Close()) throw EWriteError();

    if (::rename(temporaryPath.c_str(), target.c_str()) != 0) {
        if (IsOutOfSpace(errno)) throw EWriteError();
        throw EFCreateError(path);
    }
    guard.Release();
    lockHolder.Close();

    // Make the rename itself durable, as far as the folder lets us. The result
    // is ignored on purpose: the rename has already put the complete new file
    // in place of the old one, so a failure here (a folder that cannot be
    // opened for reading, a file system that does not sync folders, an I/O
    // error) must not tell the user that a save which happened has failed.
    FileDescriptor folder(::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.IsOpen()) static_cast<void>(::fsync(folder.Get()));
}

}  // namespace zeptra
