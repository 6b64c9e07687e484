#pragma once
// Helpers for tests that work on real files: a private folder, whole-file
// reads and writes, a tiny file system that fills up, and running a piece of
// code as an ordinary user (the tests usually run as root, for whom the
// kernel ignores permission bits).
#include <fcntl.h>
#include <grp.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/base/Errors.h"

namespace zeptra::testing {

// A fresh folder under /tmp, removed with everything in it at the end.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = "/tmp/zeptra-test-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        // Folders a test made read-only must be writable again to be emptied.
        for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
            if (it->is_directory(ignored) && !it->is_symlink(ignored)) {
                ::chmod(it->path().c_str(), 0700);
            }
        }
        ::chmod(path_.c_str(), 0700);
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

// The bytes of a regular file, or nothing when there is none to read (a
// named pipe is never opened: that would wait for a writer).
inline std::optional<std::string> ReadBytes(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The names in a folder, sorted: shows a temporary file left behind.
inline std::vector<std::string> EntryNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

inline mode_t PermissionBits(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return static_cast<mode_t>(-1);
    return info.st_mode & 07777;
}

// A tmpfs of a few kilobytes mounted on a folder, for a disk that is full.
// Needs root; Mounted() says whether it worked.
class SmallDisk {
public:
    // options as for mount -o, such as "size=64k" or "size=64k,nr_inodes=16".
    SmallDisk(const std::string& folder, const std::string& options) : folder_(folder) {
        mounted_ = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
        if (!mounted_) error_ = std::strerror(errno);
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& Error() const { return error_; }

    // Creates empty files until the disk can name no further file.
    void UseUpFileEntries() const {
        for (int i = 0; i < 100000; ++i) {
            const int fd = ::open((folder_ + "/entry" + std::to_string(i)).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
            if (fd < 0) return;
            ::close(fd);
        }
    }

    // Writes a filler file until the disk takes no more.
    void Fill() const {
        const int fd = ::open((folder_ + "/filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const std::string block(4096, 'f');
        while (fd >= 0 && ::write(fd, block.data(), block.size()) > 0) {}
        if (fd >= 0) ::close(fd);
    }

private:
    std::string folder_;
    bool mounted_ = false;
    std::string error_;
};

// A character device to save to: a node of our own in folder (root may make
// one), so that a fault could never replace the system's /dev entries; or,
// for a user who may not make nodes, the system's own node of that device
// (/dev/null, /dev/full), which only where /dev cannot be written to, so a
// save could not replace it either. Nothing when neither is possible.
inline std::optional<std::string> DeviceToSaveTo(const ScratchFolder& folder, const std::string& name, dev_t device,
                                                 const std::string& systemNode) {
    const std::string own = folder / name;
    if (::mknod(own.c_str(), S_IFCHR | 0666, device) == 0) return own;
    struct stat info {};
    if (::access("/dev", W_OK) != 0 && ::stat(systemNode.c_str(), &info) == 0 && S_ISCHR(info.st_mode) &&
        info.st_rdev == device && ::access(systemNode.c_str(), W_OK) == 0) {
        return systemNode;
    }
    return std::nullopt;
}

// What a piece of code ended with: the message of the error it raised, or
// empty text when it finished.
using Outcome = std::string;

template <typename Action>
Outcome OutcomeOf(Action&& action) {
    try {
        action();
    } catch (const Exception& error) {
        return error.Message();
    } catch (const std::exception& error) {
        return error.what();
    }
    return {};
}

// Runs body in a forked child process and gives back the text it returned,
// so that what the child changes about itself (its user, its system calls)
// never reaches the test process.
inline std::string RunInChildProcess(const std::function<std::string()>& body) {
    int channel[2];
    if (::pipe(channel) != 0) throw std::runtime_error("pipe failed");
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        ::close(channel[0]);
        std::string text = "the child process raised an unknown error";
        try {
            text = body();
        } catch (...) {
            // Never unwind into the test runner's copy in the child.
        }
        if (::write(channel[1], text.data(), text.size()) < 0) ::_exit(2);
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string text;
    char buffer[512];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return text;
}

// Runs action as the user "nobody" in a child process when the tests run as
// root, or in place otherwise, so that permission bits really apply.
inline Outcome RunWithoutRoot(const std::function<void()>& action) {
    if (::geteuid() != 0) return OutcomeOf(action);
    return RunInChildProcess([&]() -> Outcome {
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) {
            return "cannot become nobody";
        }
        return OutcomeOf(action);
    });
}

}  // namespace zeptra::testing
