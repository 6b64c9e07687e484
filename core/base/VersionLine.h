#pragma once
#include <string>
#include <string_view>

namespace zeptra {

// What --version prints for both programs: "zeptool 1.1.0 (4cc13e7)", the
// release from CHANGELOG.md and, when the build came from a git checkout,
// the commit it was built from; without one "zeptool 1.1.0".
std::string VersionLine(std::string_view program);

}  // namespace zeptra
