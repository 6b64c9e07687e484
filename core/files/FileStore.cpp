#include "core/files/FileStore.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <vector>

#include "core/base/Errors.h"
#include "core/files/ExtendedAttributes.h"
#include "core/files/FileDescriptor.h"
#include "core/files/Paths.h"
#include "core/files/TemporaryFiles.h"

namespace zeptra {
namespace {

// What a path finally names, and whether it exists.
struct Target {
    std::string path;
    bool exists = false;
    struct stat info {};
};

// Follows a chain of symbolic links to the entry they finally name, because a
// link is how a user keeps a file elsewhere: the file it names is replaced
// and the link stays a link. A dangling link yields the path its last link
// points to, which is then created. Only the final component is followed:
// the folders on the way may be links themselves, which is harmless because
// the temporary file is made beside the target through the same folder path.
Target ResolveLinkChain(const std::string& path) {
    Target target{path};
    for (int hop = 0; hop < 40; ++hop) {  // the kernel's own limit for a chain
        if (::lstat(target.path.c_str(), &target.info) != 0) {
            if (errno == ENOENT) return target;  // created by the rename
            throw EFCreateError(path, FileCause::FromErrno());
        }
        if (!S_ISLNK(target.info.st_mode)) {
            target.exists = true;
            return target;
        }
        std::vector<char> buffer(static_cast<std::size_t>(target.info.st_size) + 1 > PATH_MAX
                                     ? static_cast<std::size_t>(target.info.st_size) + 1
                                     : PATH_MAX);
        const ssize_t length = ::readlink(target.path.c_str(), buffer.data(), buffer.size());
        if (length < 0) throw EFCreateError(path, FileCause::FromErrno());
        if (static_cast<std::size_t>(length) >= buffer.size()) throw EFCreateError(path, {ENAMETOOLONG});
        std::string next(buffer.data(), static_cast<std::size_t>(length));
        if (next.empty()) throw EFCreateError(path, {ENOENT});  // as the kernel answers for an empty link
        target.path = next[0] == '/' ? next : FolderPart(target.path) + next;
    }
    throw EFCreateError(path, {ELOOP});  // a loop of links
}

// fsync, again when a signal interrupted it: an interrupted sync has not
// failed, and a save must not be refused for it.
bool SyncFile(int fd) {
    for (;;) {
        if (::fsync(fd) == 0) return true;
        if (errno != EINTR) return false;
    }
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
        if (n == 0) {
            errno = 0;  // no reason given: the caller says "not all written"
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A device or a pipe is written as any other program writing to it would:
// there is no file whose old content could be kept, and a rename would put a
// regular file in the place of the device.
void WriteToSpecialFile(const std::string& target, const std::string& shownPath, const std::string& data) {
    // O_NONBLOCK only for the open: a FIFO nobody reads would otherwise block
    // the program forever; it fails with ENXIO instead.
    FileDescriptor fd(::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!fd.IsOpen()) throw EFCreateError(shownPath, FileCause::FromErrno());
    const int flags = ::fcntl(fd.Get(), F_GETFL);
    if (flags < 0 || ::fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        throw EFCreateError(shownPath, FileCause::FromErrno());
    if (!WriteAll(fd.Get(), data)) throw EWriteError(FileCause::FromErrno());
    if (!fd.Close()) throw EWriteError(FileCause::FromErrno());
}

// A file size limit (RLIMIT_FSIZE, "ulimit -f") is met before the first
// byte is written: a write beyond it would kill the program with SIGXFSZ
// (or fail half-way where the signal is ignored), leaving a cut file
// behind. A limit that cannot be read is no limit to this save.
void RefuseBeyondSizeLimit(off_t size) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        static_cast<rlim_t>(size) > limit.rlim_cur) {
        throw EWriteError({EFBIG});  // what the kernel answers a write beyond the limit
    }
}

// A full disk or quota is a write failure wherever it shows up first, so the
// caller hears "write error", not "cannot create".
bool IsOutOfSpace(int error) { return error == ENOSPC || error == EDQUOT; }

// Makes sure the disk holds the blocks for newSize bytes before anything of
// the old content changes, so a full disk or quota fails the save with the
// old file whole. FALLOC_FL_KEEP_SIZE: the length stays the old one until the
// new bytes are written. A file system without fallocate rewrites the blocks
// a file already has where they are, so there only the growth is reserved,
// by appending zeros (taken back again when they do not fit).
void ReserveSpace(int fd, off_t oldSize, off_t newSize) {
    if (newSize == 0) return;
    // fallocate with FALLOC_FL_KEEP_SIZE does not hold the file size limit:
    // the kernel would cut the write at the limit, with the new bytes over
    // part of the old ones.
    RefuseBeyondSizeLimit(newSize);
    for (;;) {
        if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, newSize) == 0) return;
        if (errno != EINTR) break;
    }
    if (errno != EOPNOTSUPP && errno != ENOSYS) throw EWriteError(FileCause::FromErrno());
    static const std::string kZeros(65536, '\0');
    for (off_t at = oldSize; at < newSize;) {
        const std::size_t chunk =
            static_cast<std::size_t>(std::min<off_t>(newSize - at, static_cast<off_t>(kZeros.size())));
        const ssize_t n = ::pwrite(fd, kZeros.data(), chunk, at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const FileCause cause = n < 0 ? FileCause::FromErrno() : FileCause{};
            while (::ftruncate(fd, oldSize) != 0 && errno == EINTR) {}
            throw EWriteError(cause);
        }
        at += n;
    }
}

// For a file that a rename cannot replace without changing what it is (its
// links, owner, group, ACLs, extended attributes, or a folder that may not be
// written): the same file gets the new bytes. Reserve first, then write from
// the start, cut to the new length, sync. fd is open for writing at offset 0.
void OverwriteInPlace(FileDescriptor& fd, off_t oldSize, const std::string& data) {
    const auto newSize = static_cast<off_t>(data.size());
    ReserveSpace(fd.Get(), oldSize, newSize);
    if (!WriteAll(fd.Get(), data)) throw EWriteError(FileCause::FromErrno());
    for (;;) {
        if (::ftruncate(fd.Get(), newSize) == 0) break;
        if (errno != EINTR) throw EWriteError(FileCause::FromErrno());
    }
    if (!SyncFile(fd.Get())) throw EWriteError(FileCause::FromErrno());
    if (!fd.Close()) throw EWriteError(FileCause::FromErrno());
}

// The usual way: the new content goes to a file of its own beside the
// target, so the old file is untouched until the new one is complete on disk,
// then the rename swaps them at once. False, with nothing left behind, when
// the new file could not be made the same as the old one (the folder may not
// be written, the owner or group cannot be given, extended attributes differ):
// the caller then writes in place.
bool ReplaceByRename(const Target& target, FileDescriptor& existing, const std::string& shownPath,
                     const std::string& data) {
    RefuseBeyondSizeLimit(static_cast<off_t>(data.size()));
    const std::string folder = FolderPart(target.path);
    std::string temporaryPath;
    const int created = CreateTemporary(folder, TemporaryPrefix(target.path), temporaryPath);
    if (created < 0) {
        if (target.exists && (created == -EACCES || created == -EPERM)) return false;
        if (IsOutOfSpace(-created)) throw EWriteError({-created});
        throw EFCreateError(shownPath, {-created});
    }
    FileDescriptor temporary(created);
    TemporaryFileGuard guard(temporaryPath);

    if (target.exists) {
        // Owner and group first, because a change of owner clears set-id bits.
        if (::fchown(temporary.Get(), target.info.st_uid, target.info.st_gid) != 0) {
            if (errno == EPERM) return false;  // not ours to give
            throw EFCreateError(shownPath, FileCause::FromErrno());
        }
        if (::fchmod(temporary.Get(), target.info.st_mode & 07777) != 0)
            throw EFCreateError(shownPath, FileCause::FromErrno());
        const auto oldAttributes = ExtendedAttributes(existing.Get());
        if (!oldAttributes) throw EFCreateError(shownPath, FileCause::FromErrno());
        const auto newAttributes = ExtendedAttributes(temporary.Get());
        if (!newAttributes) throw EFCreateError(shownPath, FileCause::FromErrno());
        if (*oldAttributes != *newAttributes) return false;
    }

    if (!WriteAll(temporary.Get(), data)) throw EWriteError(FileCause::FromErrno());
    if (!SyncFile(temporary.Get())) throw EWriteError(FileCause::FromErrno());
    if (!temporary.Close()) throw EWriteError(FileCause::FromErrno());

    if (::rename(temporaryPath.c_str(), target.path.c_str()) != 0) {
        if (IsOutOfSpace(errno)) throw EWriteError(FileCause::FromErrno());
        throw EFCreateError(shownPath, FileCause::FromErrno());
    }
    guard.Release();
    existing.Close();

    // Make the rename itself durable, as far as the folder lets us. The result
    // is ignored on purpose: the rename has already put the complete new file
    // in place of the old one, so a failure here (a folder that cannot be
    // opened for reading, a file system that does not sync folders, an I/O
    // error) must not tell the user that a save which happened has failed.
    FileDescriptor folderFd(::open(FolderForCalls(target.path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folderFd.IsOpen()) static_cast<void>(SyncFile(folderFd.Get()));
    return true;
}

}  // namespace

std::optional<FileCause> WhyNoFile(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return FileCause::FromErrno();
    if (S_ISDIR(info.st_mode)) return FileCause{EISDIR};
    return std::nullopt;
}

std::string ReadWholeFile(const std::string& path) {
    // O_NONBLOCK keeps a FIFO of that name from stalling the start-up; only a
    // regular file is read, because a device such as /dev/zero never ends.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!fd.IsOpen()) throw EFOpenError(path, FileCause::FromErrno());
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) throw EFOpenError(path, FileCause::FromErrno());
    if (S_ISDIR(info.st_mode)) throw EFOpenError(path, {EISDIR});
    if (!S_ISREG(info.st_mode)) throw EFOpenError(path, FileCause::Of(FileRefusal::NotRegularFile));
    // Others may read beside us; a writer holding it exclusively makes the
    // read fail rather than see half a file.
    if (!LockUnlessHeldByAnother(fd.Get(), LOCK_SH)) throw EFOpenError(path, FileCause::Of(FileRefusal::HeldByAnother));

    std::string data;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw EFOpenError(path, FileCause::FromErrno());
        }
        if (n == 0) break;
        data.append(buffer, static_cast<std::size_t>(n));
    }
    return data;
}

void ReplaceFile(const std::string& path, const std::string& data) {
    const Target target = ResolveLinkChain(path);

    FileDescriptor existing;
    if (target.exists) {
        const mode_t mode = target.info.st_mode;
        if (S_ISDIR(mode)) throw EFCreateError(path, {EISDIR});
        if (!S_ISREG(mode)) {
            WriteToSpecialFile(target.path, path, data);
            return;
        }
        // A file without any write bit is read-only for everybody, root
        // included, as a read-only attribute would be.
        if ((mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
            throw EFCreateError(path, FileCause::Of(FileRefusal::ReadOnly));
        // Replacing is only allowed to whoever may also write the file itself:
        // opening it for writing (without truncating) asks the kernel, which
        // knows about ACLs, read-only mounts and immutable files. Any lock
        // another process holds means it is using the file; ours is kept
        // until the save is done so nobody takes one in between.
        existing.Reset(::open(target.path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
        if (!existing.IsOpen()) throw EFCreateError(path, FileCause::FromErrno());
        if (!LockUnlessHeldByAnother(existing.Get(), LOCK_EX))
            throw EFCreateError(path, FileCause::Of(FileRefusal::HeldByAnother));
    }

    RemoveStaleTemporaries(FolderForCalls(target.path), TemporaryPrefix(target.path));

    // A file with other names would be split from them by a rename.
    const bool keepsLinks = !target.exists || target.info.st_nlink == 1;
    if (keepsLinks && ReplaceByRename(target, existing, path, data)) return;
    OverwriteInPlace(existing, target.info.st_size, data);
}

}  // namespace zeptra
