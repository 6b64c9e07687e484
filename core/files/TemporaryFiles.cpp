#include "core/files/TemporaryFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <optional>

#include "core/files/FileDescriptor.h"
#include "core/files/Paths.h"

namespace zeptra {
namespace {

// Temporary files are named "." + the target's name + ".zeptra-" + six
// letters or digits, beside the target: hidden, recognisable as this
// program's own for this target (other programs' mkstemp names lack the
// marker), and short enough for the folder even when the target's name is long.
constexpr char kTemporaryMarker[] = ".zeptra-";
constexpr std::size_t kUniqueLength = 6;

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
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    std::uint64_t bits = static_cast<std::uint64_t>(now.tv_nsec) ^ (static_cast<std::uint64_t>(now.tv_sec) << 30) ^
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

}  // namespace

std::string TemporaryPrefix(const std::string& target) {
    std::string name = NamePart(target);
    const std::size_t fixed = 1 + (sizeof kTemporaryMarker - 1) + kUniqueLength;
    if (name.size() + fixed > NAME_MAX) name.resize(NAME_MAX - fixed);
    return "." + name + kTemporaryMarker;
}

int CreateTemporary(const std::string& folder, const std::string& prefix, std::string& path) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = folder + prefix + UniqueLetters();
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666);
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
        if (!fd.IsOpen())
            fd.Reset(::openat(folderFd, name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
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

}  // namespace zeptra
