#pragma once
// The temporary files of the file replacement: their names beside the
// target, their creation, the guard that removes one on failure, and the
// clean-up of those a killed save left behind.
#include <unistd.h>

#include <string>
#include <utility>

namespace zeptra {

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

// The hidden name prefix of the target's temporary files ("." + the target's
// name + ".zeptra-"), shortened so that a whole name fits in the folder.
std::string TemporaryPrefix(const std::string& target);

// Creates a new temporary file beside the target with mode 0666, so that the
// kernel applies the umask and the folder's default ACL as for any new file.
// It stays locked while it exists under its name, which tells a later save
// that a live writer is using it. Sets path; returns the descriptor, or -errno.
int CreateTemporary(const std::string& folder, const std::string& prefix, std::string& path);

// A save that was killed or lost its power between creating its temporary
// file and the rename leaves that file behind. The next save of the same
// target removes such files, but only what a save of this target by this
// user could have made and nobody is using: its own name pattern, a regular
// file of one name owned by this user, not locked by a live writer. Best
// effort: whatever fails here is left as it was and the save goes on.
void RemoveStaleTemporaries(const std::string& folder, const std::string& prefix);

}  // namespace zeptra
