#include "FileStore.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "Errors.h"
#include "SettingsPath.h"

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
    // Hands the descriptor over without closing it.
    int Release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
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
    ~TemporaryFileGuard() { Remove(); }
    TemporaryFileGuard(const TemporaryFileGuard&) = delete;
    TemporaryFileGuard& operator=(const TemporaryFileGuard&) = delete;
    void Release() { path_.clear(); }
    void Remove() {
        if (!path_.empty()) ::unlink(path_.c_str());
        path_.clear();
    }

private:
    std::string path_;
};

// The folder for a system call: an empty folder part is the current one.
std::string FolderForCalls(const std::string& path) {
    const std::string folder = FolderPart(path);
    return folder.empty() ? std::string(".") : folder;
}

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
            throw EFCreateError(path);
        }
        if (!S_ISLNK(target.info.st_mode)) {
            target.exists = true;
            return target;
        }
        std::vector<char> buffer(static_cast<std::size_t>(target.info.st_size) + 1 > PATH_MAX
                                     ? static_cast<std::size_t>(target.info.st_size) + 1
                                     : PATH_MAX);
        const ssize_t length = ::readlink(target.path.c_str(), buffer.data(), buffer.size());
        if (length < 0 || static_cast<std::size_t>(length) >= buffer.size()) throw EFCreateError(path);
        std::string next(buffer.data(), static_cast<std::size_t>(length));
        if (next.empty()) throw EFCreateError(path);
        target.path = next[0] == '/' ? next : FolderPart(target.path) + next;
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

// A device or a pipe is written as any other program writing to it would:
// there is no file whose old content could be kept, and a rename would put a
// regular file in the place of the device.
void WriteToSpecialFile(const std::string& target, const std::string& shownPath, const std::string& data) {
    // O_NONBLOCK only for the open: a FIFO nobody reads would otherwise block
    // the program forever; it fails with ENXIO instead.
    FileDescriptor fd(::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!fd.IsOpen()) throw EFCreateError(shownPath);
    const int flags = ::fcntl(fd.Get(), F_GETFL);
    if (flags < 0 || ::fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0) throw EFCreateError(shownPath);
    if (!WriteAll(fd.Get(), data)) throw EWriteError();
    if (!fd.Close()) throw EWriteError();
}

// Temporary files are named "." + the target's name + ".zeptra-" + six
// letters or digits, beside the target: hidden, recognisable as this
// program's own for this target (other programs' mkstemp names lack the
// marker), and short enough for the folder even when the target's name is long.
constexpr char kTemporaryMarker[] = ".zeptra-";
constexpr std::size_t kUniqueLength = 6;

std::string TemporaryPrefix(const std::string& target) {
    std::string name = target.substr(FolderPart(target).size());
    const std::size_t fixed = 1 + (sizeof kTemporaryMarker - 1) + kUniqueLength;
    if (name.size() + fixed > NAME_MAX) name.resize(NAME_MAX - fixed);
    return "." + name + kTemporaryMarker;
}

bool IsTemporaryName(const std::string& entry, const std::string& prefix) {
    if (entry.size() != prefix.size() + kUniqueLength || entry.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    for (std::size_t i = prefix.size(); i < entry.size(); ++i) {
        const char c = entry[i];
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    }
    return true;
}

// Six letters or digits that differ from call to call. They need not be
// unpredictable: O_EXCL refuses a name that exists and another is tried.
// Made without a system call (the clock is read in user space), so that a
// save makes the same calls every time.
std::string UniqueLetters() {
    static std::atomic<std::uint64_t> counter{0};
    timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    std::uint64_t bits = static_cast<std::uint64_t>(now.tv_nsec) ^
                         (static_cast<std::uint64_t>(now.tv_sec) << 30) ^
                         (counter.fetch_add(1) * 0x9E3779B97F4A7C15ull) ^
                         reinterpret_cast<std::uintptr_t>(&counter);  // differs between runs
    bits *= 0xBF58476D1CE4E5B9ull;
    bits ^= bits >> 31;
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string letters;
    for (std::size_t i = 0; i < kUniqueLength; ++i) {
        letters += kAlphabet[bits % 62];
        bits /= 62;
    }
    return letters;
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

// Creates a new temporary file beside the target with mode 0666, so that the
// kernel applies the umask and the folder's default ACL as for any new file.
// It stays locked while it exists under its name, which tells a later save
// that a live writer is using it. The descriptor, or -errno.
int CreateTemporary(const std::string& folder, const std::string& prefix, std::string& path) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = folder + prefix + UniqueLetters();
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd < 0) {
            if (errno == EEXIST || errno == EINTR) continue;
            return -errno;
        }
        FileDescriptor temporary(fd);
        if (!LockUnlessHeldByAnother(fd, LOCK_EX)) {
            // Only a clean-up of stale files locks a temporary it did not make;
            // it is about to remove this one, so take another name.
            ::unlink(path.c_str());
            continue;
        }
        struct stat info {};
        if (::fstat(fd, &info) != 0) {
            const int error = errno;
            ::unlink(path.c_str());
            return -error;
        }
        // Removed by a clean-up between the open and the lock.
        if (info.st_nlink == 0) continue;
        return temporary.Release();
    }
    return -EEXIST;
}

// A save that was killed or lost its power between creating its temporary
// file and the rename leaves that file behind. The next save of the same
// target removes such files, but only what a save of this target by this
// user could have made and nobody is using: its own name pattern, a regular
// file of one name owned by this user, not locked by a live writer. Best
// effort: whatever fails here is left as it was and the save goes on.
void RemoveStaleTemporaries(const std::string& folder, const std::string& prefix) {
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr) return;
    const int folderFd = ::dirfd(listing);
    std::optional<uid_t> user;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (!IsTemporaryName(name, prefix)) continue;
        // O_NOFOLLOW: a link of that name is not ours; O_NONBLOCK: a FIFO
        // of that name must not stall the save.
        FileDescriptor fd(::openat(folderFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
        if (!fd.IsOpen()) fd.Reset(::openat(folderFd, name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
        if (!fd.IsOpen()) continue;
        struct stat info {};
        if (!user) user = ::geteuid();
        if (::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != *user || info.st_nlink != 1) {
            continue;
        }
        // A real lock only: where locks do not work, a live writer cannot be told apart.
        if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) continue;
        struct stat named {};
        if (::fstatat(folderFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 || named.st_dev != info.st_dev ||
            named.st_ino != info.st_ino) {
            continue;  // replaced under that name meanwhile
        }
        ::unlinkat(folderFd, name.c_str(), 0);
    }
    ::closedir(listing);
}

// Names and values of a file's extended attributes (ACLs are kept in them).
// Empty where the file system has none; nothing when they cannot be read.
std::optional<std::map<std::string, std::string>> ExtendedAttributes(int fd) {
    std::map<std::string, std::string> attributes;
    std::vector<char> names;
    for (;;) {
        const ssize_t size = ::flistxattr(fd, nullptr, 0);
        if (size < 0) {
            if (errno == ENOTSUP) return attributes;
            return std::nullopt;
        }
        if (size == 0) return attributes;
        names.resize(static_cast<std::size_t>(size));
        const ssize_t got = ::flistxattr(fd, names.data(), names.size());
        if (got >= 0) {
            names.resize(static_cast<std::size_t>(got));
            break;
        }
        if (errno != ERANGE) return std::nullopt;  // ERANGE: it grew meanwhile
    }
    for (std::size_t at = 0; at < names.size();) {
        const std::string name(names.data() + at);
        at += name.size() + 1;
        std::string value;
        for (;;) {
            const ssize_t size = ::fgetxattr(fd, name.c_str(), nullptr, 0);
            if (size < 0) return std::nullopt;
            value.resize(static_cast<std::size_t>(size));
            const ssize_t got = ::fgetxattr(fd, name.c_str(), value.data(), value.size());
            if (got >= 0) {
                value.resize(static_cast<std::size_t>(got));
                break;
            }
            if (errno != ERANGE) return std::nullopt;
        }
        attributes.emplace(name, std::move(value));
    }
    return attributes;
}

// Makes sure the disk holds the blocks for newSize bytes before anything of
// the old content changes, so a full disk or quota fails the save with the
// old file whole. FALLOC_FL_KEEP_SIZE: the length stays the old one until the
// new bytes are written. A file system without fallocate rewrites the blocks
// a file already has where they are, so there only the growth is reserved,
// by appending zeros (taken back again when they do not fit).
void ReserveSpace(int fd, off_t oldSize, off_t newSize) {
    if (newSize == 0) return;
    for (;;) {
        if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, newSize) == 0) return;
        if (errno != EINTR) break;
    }
    if (errno != EOPNOTSUPP && errno != ENOSYS) throw EWriteError();
    static const std::string kZeros(65536, '\0');
    for (off_t at = oldSize; at < newSize;) {
        const std::size_t chunk = static_cast<std::size_t>(std::min<off_t>(newSize - at, static_cast<off_t>(kZeros.size())));
        const ssize_t n = ::pwrite(fd, kZeros.data(), chunk, at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            while (::ftruncate(fd, oldSize) != 0 && errno == EINTR) {
            }
            throw EWriteError();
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
    if (!WriteAll(fd.Get(), data)) throw EWriteError();
    for (;;) {
        if (::ftruncate(fd.Get(), newSize) == 0) break;
        if (errno != EINTR) throw EWriteError();
    }
    if (::fsync(fd.Get()) != 0) throw EWriteError();
    if (!fd.Close()) throw EWriteError();
}

// The usual way: the new content goes to a file of its own beside the
// target, so the old file is untouched until the new one is complete on disk,
// then the rename swaps them at once. False, with nothing left behind, when
// the new file could not be made the same as the old one (the folder may not
// be written, the owner or group cannot be given, extended attributes differ):
// the caller then writes in place.
bool ReplaceByRename(const Target& target, FileDescriptor& existing, const std::string& shownPath,
                     const std::string& data) {
    const std::string folder = FolderPart(target.path);
    std::string temporaryPath;
    const int created = CreateTemporary(folder, TemporaryPrefix(target.path), temporaryPath);
    if (created < 0) {
        if (target.exists && (created == -EACCES || created == -EPERM)) return false;
        if (IsOutOfSpace(-created)) throw EWriteError();
        throw EFCreateError(shownPath);
    }
    FileDescriptor temporary(created);
    TemporaryFileGuard guard(temporaryPath);

    if (target.exists) {
        // Owner and group first, because a change of owner clears set-id bits.
        if (::fchown(temporary.Get(), target.info.st_uid, target.info.st_gid) != 0) {
            if (errno == EPERM) return false;  // not ours to give
            throw EFCreateError(shownPath);
        }
        if (::fchmod(temporary.Get(), target.info.st_mode & 07777) != 0) throw EFCreateError(shownPath);
        const auto oldAttributes = ExtendedAttributes(existing.Get());
        const auto newAttributes = ExtendedAttributes(temporary.Get());
        if (!oldAttributes || !newAttributes) throw EFCreateError(shownPath);
        if (*oldAttributes != *newAttributes) return false;
    }

    if (!WriteAll(temporary.Get(), data)) throw EWriteError();
    if (::fsync(temporary.Get()) != 0) throw EWriteError();
    if (!temporary.Close()) throw EWriteError();

    if (::rename(temporaryPath.c_str(), target.path.c_str()) != 0) {
        if (IsOutOfSpace(errno)) throw EWriteError();
        throw EFCreateError(shownPath);
    }
    guard.Release();
    existing.Close();

    // Make the rename itself durable, as far as the folder lets us. The result
    // is ignored on purpose: the rename has already put the complete new file
    // in place of the old one, so a failure here (a folder that cannot be
    // opened for reading, a file system that does not sync folders, an I/O
    // error) must not tell the user that a save which happened has failed.
    FileDescriptor folderFd(::open(FolderForCalls(target.path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folderFd.IsOpen()) static_cast<void>(::fsync(folderFd.Get()));
    return true;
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
    const Target target = ResolveLinkChain(path);

    FileDescriptor existing;
    if (target.exists) {
        const mode_t mode = target.info.st_mode;
        if (S_ISDIR(mode)) throw EFCreateError(path);
        if (!S_ISREG(mode)) {
            WriteToSpecialFile(target.path, path, data);
            return;
        }
        // A file without any write bit is read-only for everybody, root
        // included, as a read-only attribute would be.
        if ((mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) throw EFCreateError(path);
        // Replacing is only allowed to whoever may also write the file itself:
        // opening it for writing (without truncating) asks the kernel, which
        // knows about ACLs, read-only mounts and immutable files. Any lock
        // another process holds means it is using the file; ours is kept
        // until the save is done so nobody takes one in between.
        existing.Reset(::open(target.path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
        if (!existing.IsOpen()) throw EFCreateError(path);
        if (!LockUnlessHeldByAnother(existing.Get(), LOCK_EX)) throw EFCreateError(path);
    }

    RemoveStaleTemporaries(FolderForCalls(target.path), TemporaryPrefix(target.path));

    // A file with other names would be split from them by a rename.
    const bool keepsLinks = !target.exists || target.info.st_nlink == 1;
    if (keepsLinks && ReplaceByRename(target, existing, path, data)) return;
    OverwriteInPlace(existing, target.info.st_size, data);
}

}  // namespace zeptra
