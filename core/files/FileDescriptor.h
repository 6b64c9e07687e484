#pragma once
// The file replacement's own tools for one open file: a descriptor closed
// however a function leaves, and the non-blocking advisory lock.
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace zeptra {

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
    // Hands the descriptor over without closing it.
    int Release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    // Closes now and reports whether the kernel accepted the close (some
    // file systems report delayed write errors only here). Never retried:
    // Linux releases the descriptor even when close is interrupted, and a
    // second close could hit a descriptor another thread has opened since.
    // EINTR is no failure: every save syncs before it closes, so the bytes
    // are on disk already.
    bool Close() {
        if (fd_ < 0) return true;
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0 || errno == EINTR;
    }

private:
    int fd_;
};

// Takes an advisory lock without waiting. False only when another program
// holds a conflicting lock. A file system that cannot lock at all (ENOLCK,
// EOPNOTSUPP, EINVAL: some network and FUSE mounts) answers every attempt so;
// refusing there would make every start and every close fail, so the file is
// used unlocked, as any other program on that file system uses it.
inline bool LockUnlessHeldByAnother(int fd, int operation) {
    for (;;) {
        if (::flock(fd, operation | LOCK_NB) == 0) return true;
        if (errno == EINTR) continue;
        return errno != EWOULDBLOCK;
    }
}

}  // namespace zeptra
