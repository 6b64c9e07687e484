#include "core/recorder/WindowTitle.h"

#include <charconv>

namespace zeptra {

namespace {

// Signed decimal: a leading "-" for negative values, no blanks or zeros.
void AppendDecimal(std::string& out, std::int32_t value) {
    char digits[12];
    char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

// The longest title, "zeptra - 32767 (-2147483648:-2147483648)", has 40
// bytes: reserved at once, a title costs one allocation however it grows.
constexpr std::size_t LongestTitle = 40;

// "zeptra - ", with room for the longest title.
std::string TitleStart() {
    std::string title;
    title.reserve(LongestTitle);
    title += "zeptra - ";
    return title;
}

// "(<x>:<y>)"
void AppendPosition(std::string& title, std::int32_t x, std::int32_t y) {
    title += '(';
    AppendDecimal(title, x);
    title += ':';
    AppendDecimal(title, y);
    title += ')';
}

}  // namespace

// "zeptra - <count> (<x>:<y>)"
std::string PlacedPointTitle(std::int32_t count, std::int32_t x, std::int32_t y) {
    std::string title = TitleStart();
    AppendDecimal(title, count);
    title += ' ';
    AppendPosition(title, x, y);
    return title;
}

// "zeptra - (<x>:<y>)"
std::string PressTitle(std::int32_t x, std::int32_t y) {
    std::string title = TitleStart();
    AppendPosition(title, x, y);
    return title;
}

}  // namespace zeptra
