/*
 * Appends the release and commit macros to the program name; an empty commit leaves out its
 * parentheses too.
 */
#include "core/base/VersionLine.h"

#include "BuildCommit.h"

namespace zeptra {

std::string VersionLine(std::string_view program) {
    std::string line = std::string(program) + " " ZEPTRA_VERSION;
    const std::string_view commit = ZEPTRA_BUILD_COMMIT;
    if (!commit.empty()) line += " (" + std::string(commit) + ")";
    return line;
}

}  // namespace zeptra
