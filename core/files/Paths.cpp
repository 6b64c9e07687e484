#include "core/files/Paths.h"

namespace zeptra {

// No multi-byte encoding in use on Linux has "/" inside a character, so
// every "/" byte separates.
std::string FolderPart(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string NamePart(const std::string& path) { return path.substr(FolderPart(path).size()); }

std::string FolderForCalls(const std::string& path) {
    const std::string folder = FolderPart(path);
    return folder.empty() ? std::string(".") : folder;
}

}  // namespace zeptra
