#pragma once
#include <string>
#include <string_view>

#include "core/base/ShownName.h"

namespace zeptool {

// An argument as a message shows it between quotes of its own ("not
// '3\n4'"): the core's escaping of control characters and of bytes that
// are not valid UTF-8. File names go through zeptra::ShownName, which
// quotes them where needed.
inline std::string ShownName(std::string_view bytes) { return zeptra::EscapedText(bytes); }

}  // namespace zeptool
