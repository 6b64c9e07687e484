#pragma once
#include <string>
#include <string_view>

namespace zeptool {

// A file name or argument as a message shows it. Names are bytes and may
// hold anything but '/' and NUL: valid UTF-8 is shown as it stands, while a
// control character (a newline would split the one-line message) and every
// byte that is not part of valid UTF-8 (Latin-1 'é' is 0xE9) is shown as
// \n, \t or \xNN, so that the line stays readable on any terminal.
std::string ShownName(std::string_view bytes);

}  // namespace zeptool
