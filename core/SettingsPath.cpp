#include "SettingsPath.h"

#include <unistd.h>

#include <vector>

#include "Errors.h"

namespace zeptra {

// Paths are byte strings to the kernel and no multi-byte encoding in use on
// Linux has "/" inside a character, so every "/" byte separates.
std::string FolderPart(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string SettingsPathFor(const std::string& exePath) {
    return FolderPart(exePath) + "zeptra.ini";
}

std::string ExecutablePath() {
    // readlink does not say how long the link is; grow until it fits.
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0) throw Exception("実行ファイルのパスを取得できません");
        if (static_cast<std::size_t>(length) < buffer.size()) {
            return std::string(buffer.data(), static_cast<std::size_t>(length));
        }
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace zeptra
