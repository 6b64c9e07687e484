#pragma once
#include <cstdint>
#include <string>

namespace zeptra {

// Leading blanks, one sign, decimal or hexadecimal ($, x, X, 0x, 0X), nothing
// after the number, no wrap-around. Throws EConvertError with the whole text.
std::int32_t TextToInt(const std::string& text);

}  // namespace zeptra
