// The folder rule on arbitrary bytes: the folder is the input up to and
// including its last "/", or empty when it has none, and the settings file
// is "zeptra.ini" in that folder; the name is what follows the folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/files/Paths.h"
#include "core/files/SettingsPath.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path(reinterpret_cast<const char*>(data), size);
    const std::string folder = zeptra::FolderPart(path);

    if (path.compare(0, folder.size(), folder) != 0) std::abort();  // a prefix
    if (!folder.empty() && folder.back() != '/') std::abort();
    // Nothing after the folder holds another separator, so it was the last.
    if (path.find('/', folder.size()) != std::string::npos) std::abort();
    if (folder + zeptra::NamePart(path) != path) std::abort();
    if (zeptra::SettingsPathFor(path) != folder + "zeptra.ini") std::abort();
    return 0;
}
